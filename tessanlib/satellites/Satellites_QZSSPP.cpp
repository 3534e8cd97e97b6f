/*
 * Picks the member-table row of the IDD_QZSS template and hands it to the shared satellite-set
 * page, overriding nothing.
 */
#include "tessanlib/satellites/Satellites_QZSSPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kSatellitesQZSSPPHelp(typeid(CSatellites_QZSSPP));
}  // namespace

CSatellites_QZSSPP::CSatellites_QZSSPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver),
                        tessanlib::satellites::SatellitePageOf(tessanlib::satellites::IDD_QZSS)) {}
