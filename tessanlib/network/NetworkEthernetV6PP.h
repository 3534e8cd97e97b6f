// The "Eth.IPv6" page of the network sheet: settings obtained automatically or a static address,
// prefix length (0 to 128), gateway and DNS server, checked when the user leaves the page and
// written on OK. The page never asks for a reset, and a read the receiver refuses ends the sheet.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/network/NetworkAddressPage.h"

class CNetworkEthernetV6PP : public CNetworkAddressPage {
 public:
  explicit CNetworkEthernetV6PP(ReceiverPtr receiver);

  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 88;
  static constexpr int kLineWrite = 163;
  static constexpr unsigned kMaxPrefix = 128;

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  unsigned m_prefix = 0;
  pellard::ustring m_addrText, m_gwText, m_dnsText;
};
