// CMessageListDlg: "Messages", a list of messages its caller keeps (a port's output, a caster's
// mountpoint): add messages through the picker, edit one's schedule, delete some or all. The
// caller's list changes only on OK; nothing is sent to the receiver here.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "qwl/draw.h"
#include "qwl/listctrl.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"

class CMessageListDlg : public CTessanDialog {
 public:
  CMessageListDlg(ReceiverPtr receiver, qwl::Window* parent, std::vector<corvel::zqv::MSG>& messages);

  const std::vector<corvel::zqv::MSG>& WorkingCopy() const { return m_working; }
  qwl::ListCtrl& List() { return m_list; }

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  void OnAddNewMessages();
  void OnEditSchedule();
  void OnDeleteMessages();
  void OnDeleteAllMessages();
  void OnUpdateEditSchedule(qwl::CCmdUI* ui);
  void OnUpdateDeleteMessages(qwl::CCmdUI* ui);
  void OnUpdateDeleteAll(qwl::CCmdUI* ui);
  void OnListActivate(qwl::NMHDR* hdr, qwl::LRESULT* result);

  std::vector<corvel::zqv::MSG>& m_messages;
  std::vector<corvel::zqv::MSG> m_working;
  pellard::CImageList m_images;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
};
