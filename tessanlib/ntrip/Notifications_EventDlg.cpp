#include "tessanlib/ntrip/Notifications_EventDlg.h"

#include <pellard/translator.h>

#include "tessanlib/ntrip/NotificationsResources.h"

namespace {

using namespace tessanlib::notifications;

const quilmet::CContextHelpRegistar kNotificationsEventDlgHelp(typeid(CNotifications_EventDlg));

qwl::UINT NotificationsEventDlgTemplate() {
  EnsureNotificationsResources();
  return IDD_NOTIF_EVENT;
}

}  // namespace

bool NOTIF_EVENT::IsReal() const {
  return row && row->threshold->kind == corvel::mate::ValueKind::Number;
}

CNotifications_EventDlg::CNotifications_EventDlg(NOTIF_EVENT* event, qwl::Window* parent)
    : CResizableDialog(NotificationsEventDlgTemplate(), parent), m_event(event) {
  for (const int id : {IDC_NOTIF_EVENT_DESCRIPTION, IDC_NOTIF_EVENT_THRESHOLD, IDC_NOTIF_EVENT_ONCE,
                       IDC_NOTIF_EVENT_PERIODIC}) {
    AddControl(id, 0, 0, 1, 0);
  }
}

void CNotifications_EventDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NOTIF_EVENT_DESCRIPTION, m_description);
  if (m_event->IsReal()) {
    DDX_Text(pDX, IDC_NOTIF_EVENT_THRESHOLD, m_realThreshold);
    qwl::DDV_MinMaxDouble(pDX, m_realThreshold, m_event->row->minimum, m_event->row->maximum);
  } else {
    DDX_Text(pDX, IDC_NOTIF_EVENT_THRESHOLD, m_intThreshold);
    qwl::DDV_MinMaxInt(pDX, m_intThreshold, static_cast<int>(m_event->row->minimum),
                       static_cast<int>(m_event->row->maximum));
  }
  qwl::DDX_Radio(pDX, IDC_NOTIF_EVENT_ONCE, m_period);
}

qwl::BOOL CNotifications_EventDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_description = pellard::CTranslatorInstance::Ref().Xlate(m_event->row->description);
  m_intThreshold = static_cast<int>(m_event->threshold);
  m_realThreshold = m_event->threshold;
  m_period = m_event->period == 0 || m_event->period == 1 ? m_event->period : -1;
  if (!m_event->row->period) {
    GetDlgItem(IDC_NOTIF_EVENT_ONCE)->EnableWindow(qwl::FALSE);
    GetDlgItem(IDC_NOTIF_EVENT_PERIODIC)->EnableWindow(qwl::FALSE);
  }
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CNotifications_EventDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_event->threshold = m_event->IsReal() ? m_realThreshold : m_intThreshold;
  // Without a choice made the receiver's own period stays.
  if (m_event->row->period && m_period >= 0) m_event->period = m_period;
  CResizableDialog::OnOK();
}
