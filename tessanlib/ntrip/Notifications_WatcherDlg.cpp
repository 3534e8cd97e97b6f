#include "tessanlib/ntrip/Notifications_WatcherDlg.h"

#include <algorithm>
#include <cwctype>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ntrip/NotificationsResources.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using namespace tessanlib::notifications;
using corvel::zqv::NotificationLevel::ENotificationLevel;

constexpr int kEmailLimit = 64;

const quilmet::CContextHelpRegistar kNotificationsWatcherDlgHelp(typeid(CNotifications_WatcherDlg));

qwl::UINT NotificationsWatcherDlgTemplate() {
  EnsureNotificationsResources();
  return IDD_NOTIF_WATCHER;
}

pellard::ustring LevelText(int value) {
  return corvel::zqv::CNotificationLevelWrapper(static_cast<ENotificationLevel>(value)).GetDisplayName();
}

}  // namespace

bool IsWatcherEmail(std::wstring_view text) {
  const std::size_t at = text.find(L'@');
  if (at == std::wstring_view::npos || at == 0 || at + 1 == text.size()) return false;
  if (text.find(L'@', at + 1) != std::wstring_view::npos) return false;
  return std::none_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
}

CNotifications_WatcherDlg::CNotifications_WatcherDlg(NOTIF_WATCHER* watcher, qwl::Window* parent)
    : CResizableDialog(NotificationsWatcherDlgTemplate(), parent), m_watcher(watcher) {
  for (const int id : {IDC_NOTIF_WATCHER_ID_LABEL, IDC_NOTIF_WATCHER_EMAIL_LABEL, IDC_NOTIF_WATCHER_LEVEL_LABEL})
    AddControl(id, 0, 0, 0.1, 0);
  for (const int id : {IDC_NOTIF_WATCHER_ID, IDC_NOTIF_WATCHER_EMAIL, IDC_NOTIF_WATCHER_LEVEL})
    AddControl(id, 0.1, 0, 0.9, 0);
}

void CNotifications_WatcherDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NOTIF_WATCHER_EMAIL, m_editEmail);
  qwl::DDX_Control(pDX, IDC_NOTIF_WATCHER_LEVEL, m_comboLevel);
  DDX_Text(pDX, IDC_NOTIF_WATCHER_ID, m_number);
  DDX_Text(pDX, IDC_NOTIF_WATCHER_EMAIL, m_email);
  qwl::DDV_MaxChars(pDX, m_email, kEmailLimit);
}

qwl::BOOL CNotifications_WatcherDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_number = m_watcher->number;
  m_email = m_watcher->email;
  FillEnumCombo(m_comboLevel, corvel::zqv::ReceiverEnumTraits<ENotificationLevel>::Table(), &LevelText,
                m_watcher->level);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CNotifications_WatcherDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (!IsWatcherEmail(m_email)) {
    MessageBox(g_TessanLibApp.XLoadString(IDS_NOTIF_WRONG_EMAIL), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    return;
  }
  m_watcher->email = m_email;
  m_watcher->level = m_comboLevel.GetCurSel() < 0 ? corvel::zqv::NotificationLevel::LEVEL_3
                                                  : static_cast<ENotificationLevel>(GetComboValue(m_comboLevel));
  CResizableDialog::OnOK();
}
