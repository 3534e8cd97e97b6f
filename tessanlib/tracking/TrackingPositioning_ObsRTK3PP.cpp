#include "tessanlib/tracking/TrackingPositioning_ObsRTK3PP.h"

#include "quilmet/ResizableWnd.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
const quilmet::CContextHelpRegistar kTrackingPositioningObsRTK3PPHelp(typeid(CTrackingPositioning_ObsRTK3PP));
constexpr CTrackingObservablesPage::VARIANT_INFO kRtk3{true, L"TrackingPositioning_ObsRTK3PP", 93, 122};
}  // namespace

CTrackingPositioning_ObsRTK3PP::CTrackingPositioning_ObsRTK3PP(ReceiverPtr receiver)
    : CTrackingObservablesPage(std::move(receiver), tessanlib::tracking::IDD_TP_OBS_RTK3,
                               tessanlib::tracking::IDD_TP_OBS_RTK3_WIDE, kRtk3) {}
