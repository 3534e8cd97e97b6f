// CNotifications_WatcherDlg: "Watcher", one watcher slot's e-mail address and warning level. OK
// stores an address with exactly one "@", text on both sides of it and no blanks (at most 64
// characters); anything else is refused with "Wrong EMail." and the dialog stays open. Cancel
// leaves the slot as it was.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <string_view>

#include "pellard/ustring.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/enums.h"

// One watcher slot as the page holds it; an empty address means the slot is free.
struct NOTIF_WATCHER {
  int number = 0;
  pellard::ustring email;
  corvel::zqv::NotificationLevel::ENotificationLevel level = corvel::zqv::NotificationLevel::LEVEL_3;
  bool changed = false;
};

// An address the receiver can send to: one "@" with text on each side, no blanks.
bool IsWatcherEmail(std::wstring_view text);

class CNotifications_WatcherDlg : public quilmet::CResizableDialog {
 public:
  CNotifications_WatcherDlg(NOTIF_WATCHER* watcher, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  NOTIF_WATCHER* m_watcher;
  quilmet::CSipEdit m_editEmail;
  qwl::ComboBox m_comboLevel;
  int m_number = 0;
  pellard::ustring m_email;
};
