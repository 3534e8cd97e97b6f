/*
 * Moves the TCP server settings between the receiver, m_values and the controls. The first
 * activation calls Read, which also picks the time-out range that DoDataExchange enforces; OnOK
 * sends m_values back and compares them with m_firstRead to decide on the reset flag. OnInitDialog
 * clears m_readDone, so a recreated window reads afresh, and OnOK does nothing until a read is
 * done.
 */
#include "tessanlib/network/NetworkTCPServerPage.h"

#include <qwl/ddx.h>

#include <limits>

#include "rcvlib/zqv/fwversion.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
constexpr corvel::zqv::CReceiverVersion kIdleFirmware{3, 5, 0, 0};
constexpr int kIdleMax = 2000;
}  // namespace

// The comma expression makes EnsureNetworkResources run before the base constructor, which takes
// the template id, is entered.
CNetworkTCPServerPage::CNetworkTCPServerPage(ReceiverPtr receiver, qwl::UINT templateId, bool* resetRequired,
                                             bool singlePort, const wchar_t* source, int lineRead, int lineWrite)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), templateId),
      m_pResetRequired(resetRequired),
      m_singlePort(singlePort),
      m_source(source),
      m_lineRead(lineRead),
      m_lineWrite(lineWrite),
      m_timeoutMax(std::numeric_limits<int>::max()) {
  for (const qwl::UINT id : {IDC_TCP_TIMEOUT, IDC_TCP_PASSWORD, IDC_TCP_NODELAY, IDC_TCP_HIGHPRIO,
                             IDC_TCP_TIMEOUT_LABEL, IDC_TCP_PASSWORD_LABEL})
    AddControl(int(id), 0, 0, 1, 0);
  if (singlePort) {
    for (const qwl::UINT id : {IDC_TCP_PORT_LABEL, IDC_TCP_PORT, IDC_TCP_AUTH}) AddControl(int(id), 0, 0, 1, 0);
  }
}

qwl::BOOL CNetworkTCPServerPage::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  return qwl::TRUE;
}

void CNetworkTCPServerPage::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  // With several ports Read leaves m_values.port at 0, which the 1..65535 check would refuse, so
  // this exchange is skipped as a whole.
  if (m_singlePort) {
    qwl::DDX_Control(pDX, IDC_TCP_PORT, m_edPort);
    qwl::DDX_Text(pDX, IDC_TCP_PORT, m_values.port);
    qwl::DDV_MinMaxInt(pDX, m_values.port, 1, 65535);
  }
  qwl::DDX_Control(pDX, IDC_TCP_TIMEOUT, m_edTimeout);
  qwl::DDX_Control(pDX, IDC_TCP_PASSWORD, m_edPassword);
  qwl::DDX_Text(pDX, IDC_TCP_TIMEOUT, m_values.timeout);
  qwl::DDV_MinMaxInt(pDX, m_values.timeout, m_timeoutMin, m_timeoutMax);
  qwl::DDX_Text(pDX, IDC_TCP_PASSWORD, m_values.password);
  qwl::DDV_MaxChars(pDX, m_values.password, kMaxPassword);
  if (m_singlePort) qwl::DDX_Check(pDX, IDC_TCP_AUTH, m_values.auth);
  qwl::DDX_Check(pDX, IDC_TCP_NODELAY, m_values.noDelay);
  qwl::DDX_Check(pDX, IDC_TCP_HIGHPRIO, m_values.highPriority);
}

void CNetworkTCPServerPage::Read(corvel::CZqvReceiverMate& mate) {
  m_newFirmware = corvel::zqv::CReceiverVersion::Parse(mate.GetFirmwareVersionText()) >= kIdleFirmware;
  if (m_singlePort) m_values.port = mate.GetTcpServerPort();
  if (m_newFirmware) {
    m_values.timeout = mate.GetTcpServerIdle();
    m_timeoutMin = 0;
    m_timeoutMax = kIdleMax;
  } else {
    m_values.timeout = mate.GetTcpServerTimeout();
    m_timeoutMin = 1;
    m_timeoutMax = std::numeric_limits<int>::max();
  }
  m_values.password = mate.GetNetPassword();
  if (m_singlePort) m_values.auth = mate.IsTcpServerAuthRequired() ? 1 : 0;
  m_values.noDelay = mate.GetTcpNoDelayMode() ? 1 : 0;
  m_values.highPriority = mate.GetTcpHighPriority() ? 1 : 0;
  // Copied last, once every getter has returned. With several ports, port and auth stay 0 in both
  // copies and never count as a change.
  m_firstRead = m_values;
}

qwl::BOOL CNetworkTCPServerPage::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(m_readDone, m_source, m_lineRead, [this](auto& mate) { Read(mate); }, [this] {
    if (m_singlePort) OnAuthenticationClicked();
  });
  return active;
}

void CNetworkTCPServerPage::OnAuthenticationClicked() {
  EnableDlgItem(IDC_TCP_PASSWORD, IsDlgButtonChecked(IDC_TCP_AUTH) != 0);
}

void CNetworkTCPServerPage::OnOK() {
  if (!m_readDone) return;
  bool written = false;
  // written is set after the last setter, so an exception from any of them leaves it false.
  WriteOnOK(m_source, m_lineWrite, [this, &written](corvel::CZqvReceiverMate& mate) {
    if (m_singlePort) mate.SetTcpServerPort(m_values.port);
    // Reuses the firmware test made by Read, so the value goes back to the parameter it came from
    // and fits that one's range.
    if (m_newFirmware) {
      mate.SetTcpServerIdle(m_values.timeout);
    } else {
      mate.SetTcpServerTimeout(m_values.timeout);
    }
    mate.SetNetPassword(m_values.password);
    if (m_singlePort) mate.SetTcpServerAuthRequired(m_values.auth != 0);
    mate.SetTcpNoDelayMode(m_values.noDelay != 0);
    mate.SetTcpHighPriority(m_values.highPriority != 0);
    written = true;
  });
  // Ticking no-delay and clearing it again compares equal and raises nothing. The flag is only set
  // here, not cleared, so a true from elsewhere survives; a null pointer is allowed.
  if (written && !(m_values == m_firstRead) && m_pResetRequired) *m_pResetRequired = true;
}
