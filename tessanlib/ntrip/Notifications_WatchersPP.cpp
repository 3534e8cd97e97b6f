#include "tessanlib/ntrip/Notifications_WatchersPP.h"

#include <qwl/waitcursor.h>

#include <pellard/translator.h>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace {

using namespace tessanlib::notifications;

constexpr unsigned kNotificationsWatchersPPMateFactor = 5;
constexpr unsigned kSlots = 10;
constexpr int kNotificationsWatchersPPColumnWidth = 100;
constexpr wchar_t kNotificationsWatchersPPSource[] = L"Notifications_WatchersPP";
constexpr int kNotificationsWatchersPPReadLine = 148;
constexpr int kNotificationsWatchersPPWriteLine = 188;

const quilmet::CContextHelpRegistar kNotificationsWatchersPPHelp(typeid(CNotifications_WatchersPP));

qwl::UINT NotificationsWatchersPPTemplate() {
  EnsureNotificationsResources();
  return IDD_NOTIF_WATCHERS;
}

pellard::ustring NotificationsWatchersPPXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

qwl::BOOL Enabled(bool on) {
  return on ? qwl::TRUE : qwl::FALSE;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNotifications_WatchersPP, CTessanPropertyPage)
m.Command(ID_NOTIF_WATCHER_ADD, &CNotifications_WatchersPP::OnAdd);
m.UpdateCommand(ID_NOTIF_WATCHER_ADD, &CNotifications_WatchersPP::OnUpdateAdd);
m.Command(ID_NOTIF_WATCHER_EDIT, &CNotifications_WatchersPP::OnEdit);
m.UpdateCommand(ID_NOTIF_WATCHER_EDIT, &CNotifications_WatchersPP::OnUpdateEdit);
m.Command(ID_NOTIF_WATCHER_DELETE, &CNotifications_WatchersPP::OnDelete);
m.UpdateCommand(ID_NOTIF_WATCHER_DELETE, &CNotifications_WatchersPP::OnUpdateDelete);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_NOTIF_WATCHERS, &CNotifications_WatchersPP::OnActivated);
QWL_END_MESSAGE_MAP()

CNotifications_WatchersPP::CNotifications_WatchersPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), NotificationsWatchersPPTemplate()) {
  AddControl(IDC_NOTIF_WATCHERS, 0, 0, 1, 1);
}

void CNotifications_WatchersPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NOTIF_WATCHERS, m_list);
}

qwl::BOOL CNotifications_WatchersPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, NotificationsWatchersPPXlate(L"Id"), qwl::LVCFMT_LEFT, kNotificationsWatchersPPColumnWidth);
  m_list.InsertColumn(1, NotificationsWatchersPPXlate(L"Email"), qwl::LVCFMT_LEFT, kNotificationsWatchersPPColumnWidth);
  m_list.InsertColumn(2, NotificationsWatchersPPXlate(L"Level"), qwl::LVCFMT_LEFT, kNotificationsWatchersPPColumnWidth);
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_NOTIF_WATCHERS_MENU));
  m_bLoaded = false;
  return qwl::TRUE;
}

qwl::BOOL CNotifications_WatchersPP::OnSetActive() {
  if (!m_bLoaded) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kNotificationsWatchersPPMateFactor);
      m_watchers.clear();
      for (unsigned slot = 1; slot <= kSlots; ++slot) {
        NOTIF_WATCHER watcher;
        watcher.number = static_cast<int>(slot);
        watcher.email = mate.GetWatcherEmail(slot);
        watcher.level = mate.GetWatcherLevel(slot);
        m_watchers[static_cast<std::uint8_t>(slot)] = watcher;
      }
      FillList();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNotificationsWatchersPPSource, kNotificationsWatchersPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    UpdateData(qwl::FALSE);
    m_bLoaded = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CNotifications_WatchersPP::SetRow(int row, const NOTIF_WATCHER& watcher) {
  m_list.SetItemText(row, 0, pellard::ustring::format(L"%d", watcher.number));
  m_list.SetItemText(row, 1, watcher.email);
  m_list.SetItemText(row, 2, corvel::zqv::CNotificationLevelWrapper(watcher.level).GetDisplayName());
  m_list.SetItemData(row, static_cast<std::size_t>(watcher.number));
}

void CNotifications_WatchersPP::FillList() {
  m_list.DeleteAllItems();
  for (const auto& [slot, watcher] : m_watchers) {
    if (watcher.email.empty()) continue;
    SetRow(m_list.InsertItem(m_list.GetItemCount(), pellard::ustring()), watcher);
  }
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
}

NOTIF_WATCHER* CNotifications_WatchersPP::FreeSlot() {
  for (auto& [slot, watcher] : m_watchers) {
    if (watcher.email.empty()) return &watcher;
  }
  return nullptr;
}

int CNotifications_WatchersPP::FocusedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
}

void CNotifications_WatchersPP::OnUpdateAdd(qwl::CCmdUI* cmd) {
  cmd->Enable(Enabled(FreeSlot() != nullptr));
}

void CNotifications_WatchersPP::OnUpdateEdit(qwl::CCmdUI* cmd) {
  cmd->Enable(Enabled(m_list.m_hWnd && FocusedRow() >= 0));
}

void CNotifications_WatchersPP::OnUpdateDelete(qwl::CCmdUI* cmd) {
  cmd->Enable(Enabled(m_list.m_hWnd && m_list.GetNextItem(-1, qwl::LVNI_SELECTED) >= 0));
}

void CNotifications_WatchersPP::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnEdit();
}

void CNotifications_WatchersPP::OnAdd() {
  NOTIF_WATCHER* watcher = FreeSlot();
  if (!watcher) return;
  CNotifications_WatcherDlg dialog(watcher, this);
  if (dialog.DoModal() != qwl::IDOK) return;
  watcher->changed = true;
  FillList();
}

void CNotifications_WatchersPP::OnEdit() {
  const int row = FocusedRow();
  if (row < 0) return;
  const auto found = m_watchers.find(static_cast<std::uint8_t>(m_list.GetItemData(row)));
  if (found == m_watchers.end()) return;
  CNotifications_WatcherDlg dialog(&found->second, this);
  if (dialog.DoModal() != qwl::IDOK) return;
  found->second.changed = true;
  SetRow(row, found->second);
}

void CNotifications_WatchersPP::OnDelete() {
  if (MessageBox(g_TessanLibApp.XLoadString(IDS_NOTIF_CONFIRM_DELETION), {},
                 pellard::MB_YESNO | pellard::MB_ICONQUESTION) != pellard::IDYES) {
    return;
  }
  for (int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0;
       row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED)) {
    const auto found = m_watchers.find(static_cast<std::uint8_t>(m_list.GetItemData(row)));
    if (found != m_watchers.end()) {
      found->second.changed = true;
      found->second.email.clear();
    }
    m_list.DeleteItem(row);
  }
}

void CNotifications_WatchersPP::OnOK() {
  if (m_bLoaded) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kNotificationsWatchersPPMateFactor);
      for (const auto& [slot, watcher] : m_watchers) {
        if (!watcher.changed) continue;
        mate.SetWatcherEmail(slot, watcher.email);
        mate.SetWatcherLevel(slot, watcher.level);
      }
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNotificationsWatchersPPSource, kNotificationsWatchersPPWriteLine);
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}
