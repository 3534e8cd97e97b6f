// The "Network" sheet: it asks the receiver to drop its cached network values, probes which
// network pages the receiver can serve, adds those in a fixed order (Ethernet, IPv4, IPv6, Wi-Fi,
// TCP server, TCP client, web server, FTP server, PPP, cellular profiles) and runs them with the
// parameter cache on. A page whose written values need a soft reset raises the sheet's flag; after
// the sheet closed the user is asked once, and a reset asked for returns 4 (reconnect). A refused
// reset is told to the user; a reset that gets no answer is not (a resetting receiver is silent).
//
// CollectPages probes without touching the cache switch, so the shell's page count may be
// answered from values the cache already holds. The probes wait while the UI thread repaints; once
// one has gone unanswered the rest are not sent and CollectPages raises 1460 with the lost
// connection's text, so a silent receiver costs one reply time-out.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <vector>

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/network/NetworkCellPP.h"
#include "tessanlib/network/NetworkEthernetPP.h"
#include "tessanlib/network/NetworkEthernetV4PP.h"
#include "tessanlib/network/NetworkEthernetV6PP.h"
#include "tessanlib/network/NetworkFTPPP.h"
#include "tessanlib/network/NetworkHTTPPP.h"
#include "tessanlib/network/NetworkPPPPP.h"
#include "tessanlib/network/NetworkTCPNewPP.h"
#include "tessanlib/network/NetworkTCPOldPP.h"
#include "tessanlib/network/NetworkTCPClientPP.h"
#include "tessanlib/network/NetworkWlanPP.h"

class CNetworkPS : public CTessanPropertySheet {
 public:
  static constexpr int kResetResult = 4;
  static constexpr int kLineProbe = 154;

  CNetworkPS(ReceiverPtr receiver, qwl::Window* parent);
  ~CNetworkPS() override;

  // Clears pages, then appends every page the receiver serves, in tab order. pellard::CStdException
  // leaves (a receiver error in the PPP and cellular steps only leaves that page out).
  void CollectPages(std::vector<qwl::PropertyPage*>& pages);
  qwl::INT_PTR DoModal() override;

 private:
  void ResetReceiver();

  bool m_bResetRequired = false;
  // In construction order; destroyed in reverse.
  CNetworkEthernetPP m_ethernet;
  CNetworkEthernetV4PP m_ipv4;
  CNetworkEthernetV6PP m_ipv6;
  CNetworkWlanPP m_wlan;
  CNetworkTCPNewPP m_tcpNew;
  CNetworkTCPOldPP m_tcpOld;
  CNetworkTCPClientPP m_tcpClient;
  CNetworkHTTPPP m_http;
  CNetworkFTPPP m_ftp;
  CNetworkPPPPP m_ppp;
  CNetworkCellPP m_cell;
};
