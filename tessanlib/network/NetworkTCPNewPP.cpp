/*
 * Sets up the TCP page for a receiver with several server ports by passing false for singlePort,
 * so the base leaves port and authentication alone.
 */
#include "tessanlib/network/NetworkTCPNewPP.h"

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
const quilmet::CContextHelpRegistar kNetworkTCPNewPPHelp(typeid(CNetworkTCPNewPP));
}  // namespace

CNetworkTCPNewPP::CNetworkTCPNewPP(ReceiverPtr receiver, bool* resetRequired)
    : CNetworkTCPServerPage(std::move(receiver), tessanlib::network::IDD_NET_TCP_NEW, resetRequired, false,
                            L"NetworkTCPNewPP", kLineRead, kLineWrite) {}
