#include "tessanlib/satellites/Satellites_SBAS_NewPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kHelp(typeid(CSatellites_SBAS_NewPP));

qwl::UINT Template() {
  tessanlib::satellites::EnsureSatellitesResources();
  return tessanlib::satellites::IDD_SBAS_NEW;
}
}  // namespace

CSatellites_SBAS_NewPP::CSatellites_SBAS_NewPP(ReceiverPtr receiver) : CStatusPendingPP(std::move(receiver), Template()) {}
