#include "tessanlib/ports/ReceiverPortTCP_PP.h"

#include <qwl/ddx.h>

#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;

namespace {
constexpr wchar_t kReceiverPortTCPPPSource[] = L"ReceiverPortTCP_PP";
constexpr int kReceiverPortTCPPPLineRead = 66;
constexpr int kReceiverPortTCPPPLineWrite = 90;
constexpr int kReceiverPortTCPPPLowest = 1;
constexpr int kReceiverPortTCPPPHighest = 65535;
}  // namespace

CReceiverPortTCP_PP::CReceiverPortTCP_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly)
    : CReceiverPortBasePP(std::move(receiver), port, readOnly, IDD_PORT_TCP) {
  for (const qwl::UINT id : {IDC_TCP_PORT, IDC_TCP_AUTH}) AddControl(int(id), 0, 0, 1, 0);
}

void CReceiverPortTCP_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_TCP_PORT), m_edPort);
  qwl::DDX_Text(pDX, int(IDC_TCP_PORT), m_tcpPort);
  qwl::DDV_MinMaxInt(pDX, m_tcpPort, kReceiverPortTCPPPLowest, kReceiverPortTCPPPHighest);
  qwl::DDX_Check(pDX, int(IDC_TCP_AUTH), m_authEnabled);
}

qwl::BOOL CReceiverPortTCP_PP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  DisableWhenReadOnly({IDC_TCP_PORT, IDC_TCP_AUTH});
  if (ReadWith(kReceiverPortTCPPPSource, kReceiverPortTCPPPLineRead, [this](corvel::CZqvReceiverMate& mate) {
        m_tcpPort = mate.GetPortTcpPort(m_port);
        m_authEnabled = mate.IsPortAuthRequired(m_port) ? 1 : 0;
      })) {
    UpdateData(qwl::FALSE);
  }
  return qwl::TRUE;
}

void CReceiverPortTCP_PP::OnOK() {
  WriteOnOK(kReceiverPortTCPPPSource, kReceiverPortTCPPPLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    mate.SetPortTcpPort(m_port, m_tcpPort);
    mate.SetPortAuthRequired(m_port, m_authEnabled != 0);
  });
}
