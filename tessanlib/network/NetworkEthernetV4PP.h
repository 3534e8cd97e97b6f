// The "Eth.IPv4" page of the network sheet: DHCP or a static address, mask, gateway and DNS
// server. Static values are checked when the user leaves the page; OK writes what the page shows
// and raises the sheet's reset flag when a written value differs from what was read (a receiver
// without a DHCP switch is static; one that refuses its DNS server leaves it alone).
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/network/NetworkAddressPage.h"

class CNetworkEthernetV4PP : public CNetworkAddressPage {
 public:
  CNetworkEthernetV4PP(ReceiverPtr receiver, bool* resetRequired);

  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 119;
  static constexpr int kLineWrite = 218;

 private:
  void Read(corvel::CZqvReceiverMate& mate);
  void Write(corvel::CZqvReceiverMate& mate);
  bool DhcpChoice() const;  // the list is enabled: the receiver has the switch
  bool DnsEnabled() const;

  bool* m_resetRequired;
  bool m_dhcpPresent = false;
  bool m_dhcpRead = false;
  pellard::ustring m_addrRead, m_maskRead, m_gwRead, m_dnsRead;
  pellard::ustring m_addrText, m_maskText, m_gwText, m_dnsText;
};
