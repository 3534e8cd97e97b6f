#include "tessanlib/tracking/TrackingPositioning_ObsPP.h"

#include "quilmet/ResizableWnd.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
const quilmet::CContextHelpRegistar kTrackingPositioningObsPPHelp(typeid(CTrackingPositioning_ObsPP));
constexpr CTrackingObservablesPage::VARIANT_INFO kPlain{false, L"TrackingPositioning_ObsPP", 69, 96};
}  // namespace

CTrackingPositioning_ObsPP::CTrackingPositioning_ObsPP(ReceiverPtr receiver)
    : CTrackingObservablesPage(std::move(receiver), tessanlib::tracking::IDD_TP_OBS,
                               tessanlib::tracking::IDD_TP_OBS_WIDE, kPlain) {}
