#include "tessanlib/satellites/Satellites_SBAS_LegacyPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kHelp(typeid(CSatellites_SBAS_LegacyPP));

qwl::UINT Template() {
  tessanlib::satellites::EnsureSatellitesResources();
  return tessanlib::satellites::IDD_SBAS_LEGACY;
}
}  // namespace

CSatellites_SBAS_LegacyPP::CSatellites_SBAS_LegacyPP(ReceiverPtr receiver) : CStatusPendingPP(std::move(receiver), Template()) {}
