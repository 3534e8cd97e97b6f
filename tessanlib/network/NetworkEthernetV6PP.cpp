#include "tessanlib/network/NetworkEthernetV6PP.h"

#include <qwl/ddx.h>

#include <pellard/net.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkEthernetV6PPSource[] = L"NetworkEthernetV6PP";
const quilmet::CContextHelpRegistar kNetworkEthernetV6PPHelp(typeid(CNetworkEthernetV6PP));

const std::array<CComboItem, 2>& NetworkEthernetV6PPSetupItems() {
  static const std::array<CComboItem, 2> items = {CComboItem(0, nullptr, IDS_USE_FOLLOWING),
                                                  CComboItem(1, nullptr, IDS_OBTAIN_AUTOMATICALLY)};
  return items;
}
}  // namespace

CNetworkEthernetV6PP::CNetworkEthernetV6PP(ReceiverPtr receiver)
    : CNetworkAddressPage(std::move(receiver), IDD_NET_IPV6, {IDC_IP_ADDR, IDC_IP_PREFIX, IDC_IP_GW, IDC_IP_DNS}) {}

void CNetworkEthernetV6PP::DoDataExchange(qwl::DataExchange* pDX) {
  CNetworkAddressPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_IP_ADDR, m_addrText);
  qwl::DDX_Text(pDX, IDC_IP_PREFIX, m_prefix);
  qwl::DDV_MinMaxUInt(pDX, m_prefix, 0, kMaxPrefix);
  qwl::DDX_Text(pDX, IDC_IP_GW, m_gwText);
  qwl::DDX_Text(pDX, IDC_IP_DNS, m_dnsText);
}

void CNetworkEthernetV6PP::Read(corvel::CZqvReceiverMate& mate) {
  FillSetup(NetworkEthernetV6PPSetupItems(), mate.GetIpv6Dhcp());
  m_addrText = mate.GetIpv6Addr();
  m_prefix = mate.GetIpv6Prefix();
  m_gwText = mate.GetIpv6Gw();
  m_dnsText = mate.GetIpv6Dns();
}

qwl::BOOL CNetworkEthernetV6PP::OnSetActive() {
  const qwl::BOOL active = CNetworkAddressPage::OnSetActive();
  ReadOnce(kNetworkEthernetV6PPSource, kLineRead, [this](auto& mate) { Read(mate); });
  return active;
}

qwl::BOOL CNetworkEthernetV6PP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  if (!Automatic()) {
    const FIELD fields[] = {{&m_addrText, IDS_FIELD_ADDRESS, IDC_IP_ADDR},
                            {&m_gwText, IDS_FIELD_GATEWAY, IDC_IP_GW},
                            {&m_dnsText, IDS_FIELD_DNS, IDC_IP_DNS}};
    if (!CheckFields(fields, &pellard::ValidateIPv6)) return qwl::FALSE;
  }
  return CNetworkAddressPage::OnKillActive();
}

void CNetworkEthernetV6PP::OnOK() {
  WriteRead(kNetworkEthernetV6PPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    const bool automatic = Automatic();
    mate.SetIpv6Dhcp(automatic);
    if (automatic) return;
    mate.SetIpv6Addr(m_addrText);
    mate.SetIpv6Prefix(m_prefix);
    mate.SetIpv6Gw(m_gwText);
    mate.SetIpv6Dns(m_dnsText);
  });
}
