// CRcvMessageMulListDlg: "Receiver Message List", the message picker. Above, the messages the
// receiver offers by family (a family it refuses to list has no branch); below, the list being
// built. Messages are added from the tree (menu, double click, space), edited, deleted and moved
// by cut and paste or by dragging rows. On OK the rows, top to bottom, replace the caller's
// messages; Cancel leaves them. Nothing is changed on the receiver.
//
// Thread safety: UI thread only; the receiver is asked on the UI thread under the wait cursor.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "qwl/draw.h"
#include "qwl/listctrl.h"
#include "qwl/treectrl.h"
#include "quilmet/ResizableWnd.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"

class QObject;

namespace corvel {
class CZqvReceiverMate;
}

class CRcvMessageMulListDlg : public CTessanDialog {
 public:
  // The families in the order they are read and shown.
  static constexpr const wchar_t* kFamilies[] = {L"wyn", L"nmea", L"rtcm", L"rtcm3", L"cmr", L"binex", L"misc"};

  // The list control: its rows' mouse messages drive dragging.
  class CDragList : public quilmet::CMFCBase<qwl::ListCtrl> {
   public:
    explicit CDragList(CRcvMessageMulListDlg& dialog) : m_dialog(dialog) {}
    QWL_DECLARE_MESSAGE_MAP()

   protected:
    void PreSubclassWindow() override;

   private:
    void OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);
    void OnMouseMove(qwl::UINT flags, qwl::CPoint pt);
    void OnLButtonUp(qwl::UINT flags, qwl::CPoint pt);
    CRcvMessageMulListDlg& m_dialog;
    std::unique_ptr<QObject> m_mouse;
    bool m_pressed = false;
  };

  CRcvMessageMulListDlg(ReceiverPtr receiver, qwl::Window* parent, std::vector<corvel::zqv::MSG>& messages);
  ~CRcvMessageMulListDlg() override;

  // The rows' messages, top to bottom.
  std::vector<corvel::zqv::MSG> ListedMessages() const;
  qwl::TreeCtrl& Tree() { return m_tree; }
  qwl::ListCtrl& List() { return m_list; }

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  friend class CDragList;
  void FillFamily(corvel::CZqvReceiverMate& mate, const wchar_t* family);
  void AddRow(const corvel::zqv::MSG& message);
  void AddFromTree(qwl::HTREEITEM item);
  void UpdateOk();
  int KeyOf(int row) const { return static_cast<int>(m_list.GetItemData(row)); }
  void Paste(int position);
  void EndDrag(qwl::CPoint pt);

  void OnContextMenu(qwl::Window* wnd, qwl::CPoint pt);
  void OnAddMessage();
  void OnEditMessage();
  void OnDeleteMessages();
  void OnDeleteAllMessages();
  void OnCut();
  void OnPaste();
  void OnUpdateAddMessage(qwl::CCmdUI* ui);
  void OnUpdateEditMessage(qwl::CCmdUI* ui);
  void OnUpdateSelection(qwl::CCmdUI* ui);
  void OnUpdateDeleteAll(qwl::CCmdUI* ui);
  void OnUpdatePaste(qwl::CCmdUI* ui);
  void OnTreeDoubleClick(qwl::NMHDR* hdr, qwl::LRESULT* result);
  void OnTreeKeyDown(qwl::NMHDR* hdr, qwl::LRESULT* result);
  void OnListActivate(qwl::NMHDR* hdr, qwl::LRESULT* result);

  std::vector<corvel::zqv::MSG>& m_messages;
  std::map<int, pellard::ustring> m_treeMap;
  std::map<int, corvel::zqv::MSG> m_listMap;
  pellard::CImageList m_images;
  int m_nextKey = 0;
  std::vector<int> m_cut;
  bool m_dragging = false;
  quilmet::CMFCBase<qwl::TreeCtrl> m_tree;
  CDragList m_list;
};
