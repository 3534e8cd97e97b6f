/*
 * Binds the shared satellite-set page to the row selected by IDD_GPS and registers the class for
 * context help.
 */
#include "tessanlib/satellites/Satellites_GPSPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kSatellitesGPSPPHelp(typeid(CSatellites_GPSPP));
}  // namespace

CSatellites_GPSPP::CSatellites_GPSPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver),
                        tessanlib::satellites::SatellitePageOf(tessanlib::satellites::IDD_GPS)) {}
