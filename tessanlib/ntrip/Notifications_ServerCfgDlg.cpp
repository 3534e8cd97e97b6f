#include "tessanlib/ntrip/Notifications_ServerCfgDlg.h"

#include "tessanlib/ntrip/NotificationsResources.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using namespace tessanlib::notifications;
using corvel::zqv::EmailAuthentication::EEmailAuthentication;

constexpr int kHostLimit = 64;
constexpr int kHighestPort = 65535;

const quilmet::CContextHelpRegistar kNotificationsServerCfgDlgHelp(typeid(CNotifications_ServerCfgDlg));

qwl::UINT NotificationsServerCfgDlgTemplate() {
  EnsureNotificationsResources();
  return IDD_NOTIF_SERVER;
}

pellard::ustring AuthText(int value) {
  return corvel::zqv::CEmailAuthenticationWrapper(static_cast<EEmailAuthentication>(value)).GetDisplayName();
}

}  // namespace

CNotifications_ServerCfgDlg::CNotifications_ServerCfgDlg(EMAIL_SERVER* server, qwl::Window* parent)
    : CResizableDialog(NotificationsServerCfgDlgTemplate(), parent), m_server(server) {
  for (const int id : {IDC_NOTIF_HOST_LABEL, IDC_NOTIF_PORT_LABEL, IDC_NOTIF_AUTH_LABEL})
    AddControl(id, 0, 0, 0.1, 0);
  for (const int id : {IDC_NOTIF_HOST, IDC_NOTIF_PORT, IDC_NOTIF_AUTH}) AddControl(id, 0.1, 0, 0.9, 0);
  AddControl(IDC_NOTIF_TLS, 0, 0, 0.5, 0);
  AddControl(IDC_NOTIF_STARTTLS, 0.5, 0, 0.5, 0);
}

void CNotifications_ServerCfgDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NOTIF_HOST, m_editHost);
  qwl::DDX_Control(pDX, IDC_NOTIF_PORT, m_editPort);
  qwl::DDX_Control(pDX, IDC_NOTIF_AUTH, m_comboAuth);
  DDX_Text(pDX, IDC_NOTIF_HOST, m_host);
  qwl::DDV_MaxChars(pDX, m_host, kHostLimit);
  DDX_Text(pDX, IDC_NOTIF_PORT, m_port);
  qwl::DDV_MinMaxInt(pDX, m_port, 0, kHighestPort);
  qwl::DDX_Check(pDX, IDC_NOTIF_TLS, m_tls);
  qwl::DDX_Check(pDX, IDC_NOTIF_STARTTLS, m_starttls);
}

qwl::BOOL CNotifications_ServerCfgDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_host = m_server->host;
  m_port = m_server->port;
  m_tls = m_server->tls;
  m_starttls = m_server->starttls;
  FillEnumCombo(m_comboAuth, corvel::zqv::ReceiverEnumTraits<EEmailAuthentication>::Table(), &AuthText,
                m_server->auth);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CNotifications_ServerCfgDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_server->host = m_host;
  m_server->port = m_port;
  m_server->tls = m_tls != 0;
  m_server->starttls = m_starttls != 0;
  m_server->auth =
      corvel::zqv::CEmailAuthenticationWrapper(static_cast<EEmailAuthentication>(GetComboValue(m_comboAuth)))
          .Get();
  CResizableDialog::OnOK();
}
