#include "tessanlib/network/NetworkHTTPPP.h"

#include <qwl/ddx.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkHTTPPPSource[] = L"NetworkHTTPPP";
constexpr wchar_t kAdmin[] = L"admin";
constexpr wchar_t kUser[] = L"user";
const quilmet::CContextHelpRegistar kNetworkHTTPPPHelp(typeid(CNetworkHTTPPP));
}  // namespace

CNetworkHTTPPP::CNetworkHTTPPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_HTTP) {
  AddControl(int(IDC_HTTP_ACCOUNTS), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_HTTP_LOGIN1, IDC_HTTP_LOGIN2}) AddControl(int(id), 0, 0, 0.5, 0);
  for (const qwl::UINT id : {IDC_HTTP_PASSWORD_HEADING, IDC_HTTP_PASSWORD1, IDC_HTTP_PASSWORD2})
    AddControl(int(id), 0.5, 0, 0.5, 0);
  AddControl(int(IDC_HTTP_PORTS), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_HTTP_PORT, IDC_HTTPS_PORT}) AddControl(int(id), 0, 0, 1, 0);
}

qwl::BOOL CNetworkHTTPPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  return qwl::TRUE;
}

void CNetworkHTTPPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_HTTP_LOGIN1, m_edLogin1);
  qwl::DDX_Control(pDX, IDC_HTTP_LOGIN2, m_edLogin2);
  qwl::DDX_Control(pDX, IDC_HTTP_PASSWORD1, m_edPassword1);
  qwl::DDX_Control(pDX, IDC_HTTP_PASSWORD2, m_edPassword2);
  qwl::DDX_Control(pDX, IDC_HTTP_PORT, m_edHttpPort);
  qwl::DDX_Control(pDX, IDC_HTTPS_PORT, m_edHttpsPort);
  const std::pair<qwl::UINT, pellard::ustring*> texts[] = {
      {IDC_HTTP_LOGIN1, &m_login1}, {IDC_HTTP_PASSWORD1, &m_password1},
      {IDC_HTTP_LOGIN2, &m_login2}, {IDC_HTTP_PASSWORD2, &m_password2}};
  for (const auto& [id, text] : texts) {
    qwl::DDX_Text(pDX, int(id), *text);
    qwl::DDV_MaxChars(pDX, *text, kMaxText);
  }
  qwl::DDX_Text(pDX, IDC_HTTP_PORT, m_httpPort);
  qwl::DDV_MinMaxUInt(pDX, m_httpPort, 0, kMaxPort);
  qwl::DDX_Text(pDX, IDC_HTTPS_PORT, m_httpsPort);
  qwl::DDV_MinMaxUInt(pDX, m_httpsPort, 0, kMaxPort);
}

void CNetworkHTTPPP::Read(corvel::CZqvReceiverMate& mate) {
  try {
    m_password1 = mate.GetHttpAdminPasswd();
    m_password2 = mate.GetHttpUserPasswd();
    m_login1 = kAdmin;
    m_login2 = kUser;
    m_twoAccounts = true;
  } catch (const pellard::CCommException&) {
    m_twoAccounts = false;
    m_login1 = mate.GetHttpLogin();
    m_password1 = mate.GetHttpPasswd();
    m_login2.clear();
    m_password2.clear();
    m_edLogin1.SetReadOnly(qwl::FALSE);
    m_edLogin1.ModifyStyle(0, qwl::WS_TABSTOP);
    for (const qwl::UINT id : {IDC_HTTP_LOGIN2, IDC_HTTP_PASSWORD2}) EnableDlgItem(int(id), false);
  }
  m_httpPort = mate.GetHttpPort();
  m_httpsPort = mate.GetHttpSport();
}

qwl::BOOL CNetworkHTTPPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  if (!m_readDone) UpdateData(qwl::FALSE);  // binds the edits the reads change
  ReadOnFirstActivation(m_readDone, kNetworkHTTPPPSource, kLineRead, [this](auto& mate) { Read(mate); }, [] {});
  return active;
}

void CNetworkHTTPPP::OnOK() {
  if (!m_readDone) return;
  WriteOnOK(kNetworkHTTPPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    if (m_twoAccounts) {
      mate.SetHttpAdminPasswd(m_password1);
      mate.SetHttpUserPasswd(m_password2);
    } else {
      mate.SetHttpLogin(m_login1);
      mate.SetHttpPasswd(m_password1);
    }
    mate.SetHttpSport(static_cast<std::uint16_t>(m_httpsPort));
    mate.SetHttpPort(static_cast<std::uint16_t>(m_httpPort));
  });
}
