#include "tessanlib/ports/ReceiverPortUDP_PP.h"

#include <qwl/ddx.h>

#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;

namespace {
constexpr wchar_t kSource[] = L"ReceiverPortUDP_PP";
constexpr int kLineRead = 60;
constexpr int kLineWrite = 83;
constexpr int kLowest = 1;
constexpr int kHighest = 65535;
}  // namespace

CReceiverPortUDP_PP::CReceiverPortUDP_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly)
    : CReceiverPortBasePP(std::move(receiver), port, readOnly, IDD_PORT_UDP) {
  AddControl(int(IDC_UDP_PORT), 0, 0, 1, 0);
}

void CReceiverPortUDP_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_UDP_PORT), m_edPort);
  qwl::DDX_Text(pDX, int(IDC_UDP_PORT), m_udpPort);
  qwl::DDV_MinMaxInt(pDX, m_udpPort, kLowest, kHighest);
}

qwl::BOOL CReceiverPortUDP_PP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  DisableWhenReadOnly({IDC_UDP_PORT});
  if (ReadWith(kSource, kLineRead, [this](corvel::CZqvReceiverMate& mate) { m_udpPort = mate.GetUdpPort(); })) {
    UpdateData(qwl::FALSE);
  }
  return qwl::TRUE;
}

void CReceiverPortUDP_PP::OnOK() {
  WriteOnOK(kSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) { mate.SetUdpPort(m_udpPort); });
}
