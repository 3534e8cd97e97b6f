#include "tessanlib/ports/ReceiverPortUDP_PP.h"

#include <qwl/ddx.h>

#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;

namespace {
constexpr wchar_t kReceiverPortUDPPPSource[] = L"ReceiverPortUDP_PP";
constexpr int kReceiverPortUDPPPLineRead = 60;
constexpr int kReceiverPortUDPPPLineWrite = 83;
constexpr int kReceiverPortUDPPPLowest = 1;
constexpr int kReceiverPortUDPPPHighest = 65535;
}  // namespace

CReceiverPortUDP_PP::CReceiverPortUDP_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly)
    : CReceiverPortBasePP(std::move(receiver), port, readOnly, IDD_PORT_UDP) {
  AddControl(int(IDC_UDP_PORT), 0, 0, 1, 0);
}

void CReceiverPortUDP_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_UDP_PORT), m_edPort);
  qwl::DDX_Text(pDX, int(IDC_UDP_PORT), m_udpPort);
  qwl::DDV_MinMaxInt(pDX, m_udpPort, kReceiverPortUDPPPLowest, kReceiverPortUDPPPHighest);
}

qwl::BOOL CReceiverPortUDP_PP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  DisableWhenReadOnly({IDC_UDP_PORT});
  if (ReadWith(kReceiverPortUDPPPSource, kReceiverPortUDPPPLineRead, [this](corvel::CZqvReceiverMate& mate) { m_udpPort = mate.GetUdpPort(); })) {
    UpdateData(qwl::FALSE);
  }
  return qwl::TRUE;
}

void CReceiverPortUDP_PP::OnOK() {
  WriteOnOK(kReceiverPortUDPPPSource, kReceiverPortUDPPPLineWrite, [this](corvel::CZqvReceiverMate& mate) { mate.SetUdpPort(m_udpPort); });
}
