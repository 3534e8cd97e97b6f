/*
 * Binds the shared satellite-set page to the row selected by IDD_BEIDOU and registers the class
 * for context help by type.
 */
#include "tessanlib/satellites/Satellites_BeiDouPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kSatellitesBeiDouPPHelp(typeid(CSatellites_BeiDouPP));
}  // namespace

CSatellites_BeiDouPP::CSatellites_BeiDouPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver),
                        tessanlib::satellites::SatellitePageOf(tessanlib::satellites::IDD_BEIDOU)) {}
