/*
 * Binds the shared satellite-set page to the row selected by IDD_GLONASS and registers the class
 * for context help by type.
 */
#include "tessanlib/satellites/Satellites_GLONASSPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kSatellitesGLONASSPPHelp(typeid(CSatellites_GLONASSPP));
}  // namespace

CSatellites_GLONASSPP::CSatellites_GLONASSPP(ReceiverPtr receiver)
    : CSatelliteSetPage(std::move(receiver),
                        tessanlib::satellites::SatellitePageOf(tessanlib::satellites::IDD_GLONASS)) {}
