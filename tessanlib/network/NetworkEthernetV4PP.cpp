/*
 * Reads the IPv4 setup once, lets the user edit it and writes it on OK. Each value is held twice:
 * the Read members keep what the receiver reported, the Text members follow the controls, and
 * Write compares the two to decide on a reset. Whether the DHCP list and the DNS edit are enabled
 * doubles as state, steering both the checks on leaving and the writes.
 */
#include "tessanlib/network/NetworkEthernetV4PP.h"

#include <qwl/ddx.h>

#include <pellard/net.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkEthernetV4PPSource[] = L"NetworkEthernetV4PP";
const quilmet::CContextHelpRegistar kNetworkEthernetV4PPHelp(typeid(CNetworkEthernetV4PP));
constexpr wchar_t kNoAddress[] = L"0.0.0.0";

const std::array<CComboItem, 2>& NetworkEthernetV4PPSetupItems() {
  static const std::array<CComboItem, 2> items = {CComboItem(0, nullptr, IDS_STATIC_IP),
                                                  CComboItem(1, nullptr, IDS_DHCP)};
  return items;
}

// Besides giving an unset address a visible form, this keeps m_dnsRead from being empty after a
// successful read, so empty can mean that the DNS server was refused.
pellard::ustring OrNoAddress(pellard::ustring text) {
  return text.empty() ? pellard::ustring(kNoAddress) : text;
}
}  // namespace

// DnsEnabled takes the DNS edit as m_edits[3], so its id must stay fourth here. The flag belongs
// to the caller, is dereferenced without a null check and must outlive the page.
CNetworkEthernetV4PP::CNetworkEthernetV4PP(ReceiverPtr receiver, bool* resetRequired)
    : CNetworkAddressPage(std::move(receiver), IDD_NET_IPV4, {IDC_IP_ADDR, IDC_IP_MASK, IDC_IP_GW, IDC_IP_DNS}),
      m_resetRequired(resetRequired) {}

void CNetworkEthernetV4PP::DoDataExchange(qwl::DataExchange* pDX) {
  CNetworkAddressPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_IP_ADDR, m_addrText);
  qwl::DDX_Text(pDX, IDC_IP_MASK, m_maskText);
  qwl::DDX_Text(pDX, IDC_IP_GW, m_gwText);
  qwl::DDX_Text(pDX, IDC_IP_DNS, m_dnsText);
}

bool CNetworkEthernetV4PP::DhcpChoice() const {
  return m_cbSetup.m_hWnd && m_cbSetup.IsWindowEnabled();
}

bool CNetworkEthernetV4PP::DnsEnabled() const {
  return m_edits[3].m_hWnd && m_edits[3].IsWindowEnabled();
}

void CNetworkEthernetV4PP::Read(corvel::CZqvReceiverMate& mate) {
  m_dhcpPresent = IfPresent([&] { m_dhcpRead = mate.GetIpDhcp(); });
  if (!m_dhcpPresent) {
    m_dhcpRead = false;
    EnableDlgItem(IDC_IP_SETUP_LABEL, false);
    EnableDlgItem(IDC_IP_SETUP, false);
  }
  FillSetup(NetworkEthernetV4PPSetupItems(), m_dhcpRead);
  // Address, mask and gateway are read without IfPresent, unlike DHCP and DNS, so they are treated
  // as required.
  m_addrRead = OrNoAddress(mate.GetIpAddr());
  m_maskRead = OrNoAddress(mate.GetIpMask());
  m_gwRead = OrNoAddress(mate.GetIpGw());
  IfPresent([&] { m_dnsRead = OrNoAddress(mate.GetIpDns()); });
  m_addrText = m_addrRead;
  m_maskText = m_maskRead;
  m_gwText = m_gwRead;
  if (m_dnsRead.empty()) {
    EnableDlgItem(IDC_IP_DNS, false);
  } else {
    m_dnsText = m_dnsRead;
  }
}

qwl::BOOL CNetworkEthernetV4PP::OnSetActive() {
  const qwl::BOOL active = CNetworkAddressPage::OnSetActive();
  ReadOnce(kNetworkEthernetV4PPSource, kLineRead, [this](auto& mate) { Read(mate); });
  return active;
}

qwl::BOOL CNetworkEthernetV4PP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  // With DHCP chosen the static fields are neither checked here nor written later, so leftovers in
  // them cannot hold the user on the page.
  if (!DhcpChoice() || !Automatic()) {
    std::vector<FIELD> fields = {{&m_addrText, IDS_FIELD_ADDRESS, IDC_IP_ADDR},
                                 {&m_maskText, IDS_FIELD_MASK, IDC_IP_MASK},
                                 {&m_gwText, IDS_FIELD_GATEWAY, IDC_IP_GW}};
    if (DnsEnabled()) fields.push_back({&m_dnsText, IDS_FIELD_DNS, IDC_IP_DNS});
    if (!CheckFields(fields, &pellard::ValidateIPv4)) return qwl::FALSE;
  }
  return CNetworkAddressPage::OnKillActive();
}

void CNetworkEthernetV4PP::Write(corvel::CZqvReceiverMate& mate) {
  bool dhcp = false;
  if (DhcpChoice()) {
    dhcp = Automatic();
    mate.SetIpDhcp(dhcp);
    // The flag is only ever raised here, so a request already set stays. Example: DHCP read as
    // true and static picked gives false != true, and a reset is requested.
    if (dhcp != m_dhcpRead) *m_resetRequired = true;
  }
  if (dhcp) return;
  mate.SetIpAddr(m_addrText);
  mate.SetIpMask(m_maskText);
  mate.SetIpGw(m_gwText);
  if (m_addrText != m_addrRead || m_maskText != m_maskRead || m_gwText != m_gwRead) *m_resetRequired = true;
  if (DnsEnabled()) {
    mate.SetIpDns(m_dnsText);
    if (m_dnsText != m_dnsRead) *m_resetRequired = true;
  }
}

void CNetworkEthernetV4PP::OnOK() {
  WriteRead(kNetworkEthernetV4PPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) { Write(mate); });
}
