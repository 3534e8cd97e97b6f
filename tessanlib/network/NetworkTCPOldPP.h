// The "TCP" page of the network sheet for a receiver with a single TCP server port: also that
// port and whether clients authenticate (the password edit is enabled only while they do; the
// password is written either way).
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/network/NetworkTCPServerPage.h"

class CNetworkTCPOldPP : public CNetworkTCPServerPage {
 public:
  CNetworkTCPOldPP(ReceiverPtr receiver, bool* resetRequired);

  static constexpr int kLineRead = 111;
  static constexpr int kLineWrite = 160;

  QWL_DECLARE_MESSAGE_MAP()
};
