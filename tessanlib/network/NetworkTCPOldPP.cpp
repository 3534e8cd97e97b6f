/*
 * Configures the shared TCP page with singlePort true and routes clicks on the authentication box
 * to the base class.
 */
#include "tessanlib/network/NetworkTCPOldPP.h"

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
const quilmet::CContextHelpRegistar kNetworkTCPOldPPHelp(typeid(CNetworkTCPOldPP));
}  // namespace

// OnAuthenticationClicked is protected in the base, so its address must be taken through this
// class's name.
QWL_BEGIN_MESSAGE_MAP(CNetworkTCPOldPP, CNetworkTCPServerPage)
m.Control(qwl::BN_CLICKED, tessanlib::network::IDC_TCP_AUTH, &CNetworkTCPOldPP::OnAuthenticationClicked);
QWL_END_MESSAGE_MAP()

CNetworkTCPOldPP::CNetworkTCPOldPP(ReceiverPtr receiver, bool* resetRequired)
    : CNetworkTCPServerPage(std::move(receiver), tessanlib::network::IDD_NET_TCP_OLD, resetRequired, true,
                            L"NetworkTCPOldPP", kLineRead, kLineWrite) {}
