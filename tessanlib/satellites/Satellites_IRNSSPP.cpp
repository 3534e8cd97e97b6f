/*
 * Binds the shared satellite-set page to the row selected by IDD_IRNSS and registers the class for
 * context help by type.
 */
#include "tessanlib/satellites/Satellites_IRNSSPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kSatellitesIRNSSPPHelp(typeid(CSatellites_IRNSSPP));
}  // namespace

CSatellites_IRNSSPP::CSatellites_IRNSSPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver),
                        tessanlib::satellites::SatellitePageOf(tessanlib::satellites::IDD_IRNSS)) {}
