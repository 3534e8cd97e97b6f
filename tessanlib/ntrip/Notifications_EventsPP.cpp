#include "tessanlib/ntrip/Notifications_EventsPP.h"

#include <qwl/waitcursor.h>

#include <pellard/translator.h>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace {

using namespace tessanlib::notifications;

constexpr unsigned kNotificationsEventsPPMateFactor = 5;
constexpr wchar_t kNotificationsEventsPPSource[] = L"Notifications_EventsPP";
constexpr int kNotificationsEventsPPReadLine = 186;
constexpr int kNotificationsEventsPPWriteLine = 250;

const quilmet::CContextHelpRegistar kNotificationsEventsPPHelp(typeid(CNotifications_EventsPP));

qwl::UINT NotificationsEventsPPTemplate() {
  EnsureNotificationsResources();
  return IDD_NOTIF_EVENTS;
}

pellard::ustring NotificationsEventsPPXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNotifications_EventsPP, CTessanPropertyPage)
m.Command(ID_NOTIF_EDIT, &CNotifications_EventsPP::OnEdit);
m.UpdateCommand(ID_NOTIF_EDIT, &CNotifications_EventsPP::OnUpdateEdit);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_NOTIF_EVENTS, &CNotifications_EventsPP::OnActivated);
QWL_END_MESSAGE_MAP()

CNotifications_EventsPP::CNotifications_EventsPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), NotificationsEventsPPTemplate()) {
  AddControl(IDC_NOTIF_EVENTS, 0, 0, 1, 1);
}

void CNotifications_EventsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NOTIF_EVENTS, m_list);
}

qwl::BOOL CNotifications_EventsPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_NOTIF_EVENTS_MENU));
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, NotificationsEventsPPXlate(L"Description"));
  m_list.InsertColumn(1, NotificationsEventsPPXlate(L"Threshold"), qwl::LVCFMT_LEFT);
  m_list.InsertColumn(2, NotificationsEventsPPXlate(L"Notify Periodically"), qwl::LVCFMT_LEFT);
  m_bLoaded = false;
  return qwl::TRUE;
}

qwl::BOOL CNotifications_EventsPP::OnSetActive() {
  if (!m_bLoaded) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kNotificationsEventsPPMateFactor);
      for (const NOTIF_EVENT_ROW& row : NotificationEventRows()) {
        NOTIF_EVENT event;
        event.row = &row;
        try {
          const corvel::mate::ParamValue value = mate.GetValue(*row.threshold);
          event.threshold =
              event.IsReal() ? std::get<double>(value) : static_cast<double>(std::get<std::int64_t>(value));
          if (row.period) event.period = static_cast<int>(mate.Get<std::int64_t>(*row.period));
        } catch (const pellard::CCommException&) {
          continue;  // the receiver lacks the event
        }
        m_events.push_back(event);
      }
      for (std::size_t i = 0; i < m_events.size(); ++i) {
        const int item = m_list.InsertItem(m_list.GetItemCount(), NotificationsEventsPPXlate(m_events[i].row->description));
        UpdateRow(item, m_events[i]);
        m_list.SetItemData(item, i);
      }
      quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNotificationsEventsPPSource, kNotificationsEventsPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    m_bLoaded = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CNotifications_EventsPP::UpdateRow(int listRow, const NOTIF_EVENT& event) {
  m_list.SetItemText(listRow, 1,
                     event.IsReal() ? pellard::ustring::fcvt(event.threshold, 10, true)
                                    : pellard::ustring::format(L"%d", static_cast<int>(event.threshold)));
  m_list.SetItemText(listRow, 2, NotificationsEventsPPXlate(event.period == 0 ? L"No" : event.period == 1 ? L"Yes" : L"N/A"));
}

int CNotifications_EventsPP::FocusedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
}

void CNotifications_EventsPP::OnUpdateEdit(qwl::CCmdUI* cmd) {
  cmd->Enable(m_list.m_hWnd && FocusedRow() >= 0 ? qwl::TRUE : qwl::FALSE);
}

void CNotifications_EventsPP::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnEdit();
}

void CNotifications_EventsPP::OnEdit() {
  const int row = FocusedRow();
  if (row < 0) return;
  const std::size_t index = m_list.GetItemData(row);
  if (index >= m_events.size()) return;
  CNotifications_EventDlg dialog(&m_events[index], this);
  if (dialog.DoModal() == qwl::IDOK) UpdateRow(row, m_events[index]);
}

void CNotifications_EventsPP::OnOK() {
  if (m_bLoaded) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kNotificationsEventsPPMateFactor);
      for (const NOTIF_EVENT& event : m_events) {
        if (event.IsReal()) {
          mate.SetValue(*event.row->threshold, {}, event.threshold);
        } else {
          mate.SetValue(*event.row->threshold, {}, static_cast<std::int64_t>(event.threshold));
        }
        if (event.row->period) mate.SetValue(*event.row->period, {}, static_cast<std::int64_t>(event.period));
      }
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNotificationsEventsPPSource, kNotificationsEventsPPWriteLine);
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}
