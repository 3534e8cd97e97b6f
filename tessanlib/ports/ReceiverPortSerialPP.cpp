#include "tessanlib/ports/ReceiverPortSerialPP.h"

#include <qwl/ddx.h>

#include "tessanlib/ports/PortCombos.h"
#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;
using corvel::CZqvReceiverMate;

namespace {
const quilmet::CContextHelpRegistar kReceiverPortSerialPPHelp(typeid(CReceiverPortSerialPP));
constexpr wchar_t kReceiverPortSerialPPSource[] = L"ReceiverPortSerialPP";
constexpr int kReceiverPortSerialPPLineRead = 107;
constexpr int kReceiverPortSerialPPLineWrite = 148;
}  // namespace

CReceiverPortSerialPP::CReceiverPortSerialPP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly,
                                             bool* reconnect)
    : CReceiverPortBasePP((EnsurePortsResources(), std::move(receiver)), port, readOnly, IDD_PORT_SERIAL,
                          IDD_PORT_SERIAL_WIDE),
      m_reconnect(reconnect) {
  for (const qwl::UINT id : {IDC_SER_RATE, IDC_SER_BITS, IDC_SER_STOPS, IDC_SER_PARITY, IDC_SER_RTSCTS}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
}

void CReceiverPortSerialPP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_SER_RATE), m_cbRate);
  qwl::DDX_Control(pDX, int(IDC_SER_BITS), m_cbBits);
  qwl::DDX_Control(pDX, int(IDC_SER_STOPS), m_cbStops);
  qwl::DDX_Control(pDX, int(IDC_SER_PARITY), m_cbParity);
  qwl::DDX_Check(pDX, int(IDC_SER_RTSCTS), m_rtsctsCheck);
}

qwl::BOOL CReceiverPortSerialPP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  DisableWhenReadOnly({IDC_SER_RATE, IDC_SER_BITS, IDC_SER_STOPS, IDC_SER_PARITY, IDC_SER_RTSCTS});
  m_read = ReadWith(kReceiverPortSerialPPSource, kReceiverPortSerialPPLineRead, [this](CZqvReceiverMate& mate) {
    m_rate = mate.GetPortRate(m_port).Get();
    m_rtscts = mate.GetPortRtsCts(m_port);
    m_stops = mate.GetPortStops(m_port).Get();
    m_parity = mate.GetPortParity(m_port).Get();
    m_bits = mate.GetPortBits(m_port).Get();
  });
  if (m_read) {
    FillBaudRateCombo(m_cbRate, m_rate);
    FillStopBitsCombo(m_cbStops, m_stops);
    FillParityCombo(m_cbParity, m_parity);
    FillByteSizeCombo(m_cbBits, m_bits);
    m_rtsctsCheck = m_rtscts ? 1 : 0;
    UpdateData(qwl::FALSE);
  }
  return qwl::TRUE;
}

void CReceiverPortSerialPP::OnOK() {
  if (m_readOnly || !m_read) {
    CReceiverPortBasePP::OnOK();
    return;
  }
  if (!UpdateData(qwl::TRUE)) {
    KeepOpen();
    return;
  }
  const corvel::zqv::EBaudRate rate = GetBaudRateFromCombo(m_cbRate).Get();
  const bool rtscts = m_rtsctsCheck != 0;
  const corvel::zqv::EStopBits stops = GetStopBitsFromCombo(m_cbStops).Get();
  const corvel::zqv::EParity parity = GetParityFromCombo(m_cbParity).Get();
  const corvel::zqv::EByteSize bits = GetByteSizeFromCombo(m_cbBits).Get();
  bool connection = false;
  if (!OnNewMate(m_pReceiver, m_hWnd, kReceiverPortSerialPPSource, kReceiverPortSerialPPLineWrite, [&](CZqvReceiverMate& mate) {
        connection = mate.GetTerminalPort() == m_port;
        mate.SetSerialPortSettings(m_port, rate, rtscts, stops, parity, bits, connection);
      })) {
    return;
  }
  const bool changed = rate != m_rate || rtscts != m_rtscts || stops != m_stops || parity != m_parity || bits != m_bits;
  if (connection && changed && m_reconnect) *m_reconnect = true;
  CReceiverPortBasePP::OnOK();
}
