// The "TCP" page of the network sheet for a receiver with several TCP server ports, whose port
// numbers and authentication are set on the port pages.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/network/NetworkTCPServerPage.h"

class CNetworkTCPNewPP : public CNetworkTCPServerPage {
 public:
  CNetworkTCPNewPP(ReceiverPtr receiver, bool* resetRequired);

  static constexpr int kLineRead = 95;
  static constexpr int kLineWrite = 139;
};
