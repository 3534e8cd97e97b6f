// The notifications sheet's "Watchers" page: the receiver's ten watcher slots, those in use listed
// in slot order, added, edited (Watcher dialog) and deleted from the tap-and-hold menu. The slots
// are read when the page is first shown; OK writes only the slots changed here, e-mail then level,
// a deleted slot with an empty address.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <qwl/listctrl.h>

#include <cstdint>
#include <map>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ntrip/Notifications_WatcherDlg.h"

class CNotifications_WatchersPP : public CTessanPropertyPage {
 public:
  explicit CNotifications_WatchersPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  // Rebuilds the list from the slots, in slot order.
  virtual void FillList();

  void OnAdd();
  void OnUpdateAdd(qwl::CCmdUI* cmd);
  void OnEdit();
  void OnUpdateEdit(qwl::CCmdUI* cmd);
  void OnDelete();
  void OnUpdateDelete(qwl::CCmdUI* cmd);
  void OnActivated(qwl::NMHDR* header, qwl::LRESULT* result);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  NOTIF_WATCHER* FreeSlot();
  int FocusedRow() const;
  void SetRow(int row, const NOTIF_WATCHER& watcher);

  std::map<std::uint8_t, NOTIF_WATCHER> m_watchers;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
  bool m_bLoaded = false;
};
