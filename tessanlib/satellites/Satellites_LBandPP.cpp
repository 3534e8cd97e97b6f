#include "tessanlib/satellites/Satellites_LBandPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kHelp(typeid(CSatellites_LBandPP));

qwl::UINT Template() {
  tessanlib::satellites::EnsureSatellitesResources();
  return tessanlib::satellites::IDD_LBAND;
}
}  // namespace

CSatellites_LBandPP::CSatellites_LBandPP(ReceiverPtr receiver) : CStatusPendingPP(std::move(receiver), Template()) {}
