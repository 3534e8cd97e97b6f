// The notifications sheet's "Events" page: the events the receiver reports with their thresholds
// and notify-periodically choice, each edited in the Event dialog ("Edit" of the tap-and-hold
// menu, or a double tap). An event the receiver refuses to read is left out. OK writes every event
// shown, in the table's order.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <qwl/listctrl.h>

#include <vector>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ntrip/Notifications_EventDlg.h"

class CNotifications_EventsPP : public CTessanPropertyPage {
 public:
  explicit CNotifications_EventsPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  void OnEdit();
  void OnUpdateEdit(qwl::CCmdUI* cmd);
  void OnActivated(qwl::NMHDR* header, qwl::LRESULT* result);
  // The list row's threshold and notify-periodically texts from the event.
  void UpdateRow(int listRow, const NOTIF_EVENT& event);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  int FocusedRow() const;

  std::vector<NOTIF_EVENT> m_events;
  quilmet::CMFCBase<qwl::ListCtrl> m_list;
  bool m_bLoaded = false;
};
