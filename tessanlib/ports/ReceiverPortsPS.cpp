#include "tessanlib/ports/ReceiverPortsPS.h"

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

using namespace tessanlib::ports;

namespace {
constexpr wchar_t kReceiverPortsPSSource[] = L"ReceiverPortsPS";

pellard::ustring ReceiverPortsPSText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }
}  // namespace

CReceiverPortsPS::CReceiverPortsPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet((EnsurePortsResources(), receiver), IDS_PORTS_CAPTION, parent, 0, IDI_PORTS, nullptr),
      m_serial(receiver),
      m_usb(receiver, L"dev/usb", ReceiverPortsPSText(IDS_TAB_USB), IDI_USB),
      m_tcp(receiver, L"dev/tcp,dev/tcpc", ReceiverPortsPSText(IDS_TAB_TCP), IDI_NETWORK),
      m_icomm(receiver, L"dev/icomm_loc,dev/icomm_ext", ReceiverPortsPSText(IDS_TAB_ICOMM), IDI_NETWORK),
      m_udp(receiver, L"dev/udp", ReceiverPortsPSText(IDS_TAB_UDP), IDI_NETWORK),
      // dev/ble counts too: a receiver whose only Bluetooth ports are BLE ports reaches them here.
      m_bluetooth(receiver, L"dev/bth,dev/btsp,dev/btc,dev/btsvc,dev/ble", ReceiverPortsPSText(IDS_TAB_BLUETOOTH), IDI_BLUETOOTH),
      m_ntrip(receiver, L"dev/ntrip", ReceiverPortsPSText(IDS_TAB_NTRIP), IDI_LINK),
      m_mvp(receiver, L"dev/mvp", ReceiverPortsPSText(IDS_TAB_MVP), IDI_LINK),
      m_modem(receiver, L"dev/modem", ReceiverPortsPSText(IDS_TAB_MODEM), IDI_MODEM) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  m_dwFlags &= ~qwl::DWORD{4};
}

CReceiverPortsPS::~CReceiverPortsPS() = default;

qwl::INT_PTR CReceiverPortsPS::DoModal() {
  CReceiverPorts_BasePP* const tabs[] = {&m_serial,    &m_usb,   &m_tcp,   &m_icomm, &m_udp,
                                         &m_bluetooth, &m_ntrip, &m_modem, &m_mvp};
  const bool asked = CReceiverPortBasePP::OnNewMate(
      m_pReceiver, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, kReceiverPortsPSSource, kLineFamilies,
      [&](corvel::CZqvReceiverMate& mate) {
        while (GetPageCount() != 0) RemovePage(0);
        std::vector<corvel::zqv::EDev> ports;
        for (CReceiverPorts_BasePP* tab : tabs) {
          tab->CollectPorts(mate, ports);
          if (!ports.empty()) AddPage(tab);
        }
      });
  // A receiver without any port the sheet knows has nothing to show.
  if (!asked || GetPageCount() == 0) return qwl::IDCANCEL;
  return CTessanPropertySheet::DoModal();
}
