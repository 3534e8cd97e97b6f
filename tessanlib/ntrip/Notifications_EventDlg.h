// CNotifications_EventDlg: "Event", one notification event's threshold and, where it has one, its
// notify-once or notify-periodically choice. OK stores a threshold within the event's limits,
// compared as entered; without a choice made the period stays as it was.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableDialog.h"
#include "tessanlib/ntrip/NotificationEvents.h"

// One event as the page holds it: its table row, the threshold and the period (-1: none).
struct NOTIF_EVENT {
  const tessanlib::notifications::NOTIF_EVENT_ROW* row = nullptr;
  double threshold = 0;
  int period = -1;
  bool IsReal() const;
};

class CNotifications_EventDlg : public quilmet::CResizableDialog {
 public:
  CNotifications_EventDlg(NOTIF_EVENT* event, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  NOTIF_EVENT* m_event;
  pellard::ustring m_description;
  int m_intThreshold = 0;
  double m_realThreshold = 0;
  int m_period = -1;
};
