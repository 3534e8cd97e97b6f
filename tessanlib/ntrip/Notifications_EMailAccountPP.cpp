#include "tessanlib/ntrip/Notifications_EMailAccountPP.h"

#include <qwl/waitcursor.h>

#include "rcvlib/mate/mate.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace {

using namespace tessanlib::notifications;

constexpr unsigned kNotificationsEMailAccountPPMateFactor = 5;
constexpr wchar_t kNotificationsEMailAccountPPSource[] = L"Notifications_EMailAccountPP";
constexpr int kNotificationsEMailAccountPPReadLine = 84;
constexpr int kNotificationsEMailAccountPPWriteLine = 123;
constexpr int kTextLimit = 32;

const quilmet::CContextHelpRegistar kNotificationsEMailAccountPPHelp(typeid(CNotifications_EMailAccountPP));

qwl::UINT NotificationsEMailAccountPPTemplate() {
  EnsureNotificationsResources();
  return IDD_NOTIF_ACCOUNT;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNotifications_EMailAccountPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_NOTIF_SERVER_EDIT, &CNotifications_EMailAccountPP::OnServerSettings);
QWL_END_MESSAGE_MAP()

CNotifications_EMailAccountPP::CNotifications_EMailAccountPP(ReceiverPtr receiver)
    : CTessanPropertyPage(std::move(receiver), NotificationsEMailAccountPPTemplate()) {
  for (const int id : {IDC_NOTIF_USER_GROUP, IDC_NOTIF_SERVER_GROUP, IDC_NOTIF_SERVER_SUMMARY}) {
    AddControl(id, 0, 0, 1, 0);
  }
  for (const int id : {IDC_NOTIF_USER_LABEL, IDC_NOTIF_PASSWORD_LABEL}) AddControl(id, 0, 0, 0.1, 0);
  for (const int id : {IDC_NOTIF_USER, IDC_NOTIF_PASSWORD}) AddControl(id, 0.1, 0, 0.9, 0);
  AddControl(IDC_NOTIF_SERVER_EDIT, 1, 0, 0, 0);
}

void CNotifications_EMailAccountPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NOTIF_USER, m_editUser);
  qwl::DDX_Control(pDX, IDC_NOTIF_PASSWORD, m_editPassword);
  DDX_Text(pDX, IDC_NOTIF_USER, m_user);
  qwl::DDV_MaxChars(pDX, m_user, kTextLimit);
  DDX_Text(pDX, IDC_NOTIF_PASSWORD, m_password);
  qwl::DDV_MaxChars(pDX, m_password, kTextLimit);
  DDX_Text(pDX, IDC_NOTIF_SERVER_SUMMARY, m_summary);
}

qwl::BOOL CNotifications_EMailAccountPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_bLoaded = false;
  return qwl::TRUE;
}

void CNotifications_EMailAccountPP::RefreshSummary() {
  m_summary =
      pellard::ustring::format(L"%ls : %u", m_server.host.c_str(), static_cast<unsigned>(m_server.port));
}

qwl::BOOL CNotifications_EMailAccountPP::OnSetActive() {
  if (!m_bLoaded) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kNotificationsEMailAccountPPMateFactor);
      m_user = mate.GetEmailUser();
      m_password = mate.GetEmailPassword();
      m_server.host = mate.GetEmailHost();
      m_server.port = mate.GetEmailPort();
      m_server.auth = mate.GetEmailAuth();
      m_server.tls = mate.GetEmailTls();
      m_server.starttls = mate.GetEmailStartTls();
      RefreshSummary();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNotificationsEMailAccountPPSource, kNotificationsEMailAccountPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    UpdateData(qwl::FALSE);
    m_bLoaded = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CNotifications_EMailAccountPP::OnServerSettings() {
  CNotifications_ServerCfgDlg dialog(&m_server, this);
  if (dialog.DoModal() != qwl::IDOK) return;
  UpdateData(qwl::TRUE);
  RefreshSummary();
  UpdateData(qwl::FALSE);
}

void CNotifications_EMailAccountPP::OnOK() {
  if (m_bLoaded) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kNotificationsEMailAccountPPMateFactor);
      mate.SetEmailUser(m_user);
      mate.SetEmailPassword(m_password);
      mate.SetEmailHost(m_server.host);
      mate.SetEmailPort(m_server.port);
      mate.SetEmailAuth(m_server.auth);
      mate.SetEmailTls(m_server.tls);
      mate.SetEmailStartTls(m_server.starttls);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNotificationsEMailAccountPPSource, kNotificationsEMailAccountPPWriteLine);
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}
