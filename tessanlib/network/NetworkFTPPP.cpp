#include "tessanlib/network/NetworkFTPPP.h"

#include <qwl/ddx.h>

#include <limits>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkFTPPPSource[] = L"NetworkFTPPP";
const quilmet::CContextHelpRegistar kNetworkFTPPPHelp(typeid(CNetworkFTPPP));
}  // namespace

CNetworkFTPPP::CNetworkFTPPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_FTP) {
  for (const qwl::UINT id : {IDC_FTP_PORT, IDC_FTP_TIMEOUT, IDC_FTP_LOGIN, IDC_FTP_PASSWORD}) AddControl(int(id), 0, 0, 1, 0);
}

qwl::BOOL CNetworkFTPPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  return qwl::TRUE;
}

void CNetworkFTPPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FTP_PORT, m_edPort);
  qwl::DDX_Control(pDX, IDC_FTP_TIMEOUT, m_edTimeout);
  qwl::DDX_Control(pDX, IDC_FTP_LOGIN, m_edLogin);
  qwl::DDX_Control(pDX, IDC_FTP_PASSWORD, m_edPassword);
  qwl::DDX_Text(pDX, IDC_FTP_PORT, m_port);
  qwl::DDV_MinMaxInt(pDX, m_port, 1, 65535);
  qwl::DDX_Text(pDX, IDC_FTP_TIMEOUT, m_timeout);
  qwl::DDV_MinMaxInt(pDX, m_timeout, 1, std::numeric_limits<int>::max());
  qwl::DDX_Text(pDX, IDC_FTP_LOGIN, m_login);
  qwl::DDX_Text(pDX, IDC_FTP_PASSWORD, m_password);
}

void CNetworkFTPPP::Read(corvel::CZqvReceiverMate& mate) {
  m_port = mate.GetFtpPort();
  m_timeout = mate.GetFtpTimeout();
  m_loginShown = IfPresent([&] { m_login = mate.GetFtpLogin(); });
  ShowDlgItem(IDC_FTP_LOGIN_LABEL, m_loginShown);
  ShowDlgItem(IDC_FTP_LOGIN, m_loginShown);
  m_passwordShown = IfPresent([&] { m_password = mate.GetFtpPassword(); });
  ShowDlgItem(IDC_FTP_PASSWORD_LABEL, m_passwordShown);
  ShowDlgItem(IDC_FTP_PASSWORD, m_passwordShown);
}

qwl::BOOL CNetworkFTPPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(m_readDone, kNetworkFTPPPSource, kLineRead, [this](auto& mate) { Read(mate); }, [] {});
  return active;
}

void CNetworkFTPPP::OnOK() {
  if (!m_readDone) return;
  WriteOnOK(kNetworkFTPPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    mate.SetFtpPort(m_port);
    mate.SetFtpTimeout(m_timeout);
    if (m_loginShown) mate.SetFtpLogin(m_login);
    if (m_passwordShown) mate.SetFtpPassword(m_password);
  });
}
