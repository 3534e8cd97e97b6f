/*
 * Binds the shared satellite-set page to the row selected by IDD_GALILEO and registers the class
 * for context help by type.
 */
#include "tessanlib/satellites/Satellites_GalileoPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kSatellitesGalileoPPHelp(typeid(CSatellites_GalileoPP));
}  // namespace

CSatellites_GalileoPP::CSatellites_GalileoPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver),
                        tessanlib::satellites::SatellitePageOf(tessanlib::satellites::IDD_GALILEO)) {}
