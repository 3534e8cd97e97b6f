#include "tessanlib/satellites/Satellites_OmniSTARPP.h"

#include "tessanlib/satellites/SatellitesResources.h"

namespace {
const quilmet::CContextHelpRegistar kHelp(typeid(CSatellites_OmniSTARPP));

qwl::UINT Template() {
  tessanlib::satellites::EnsureSatellitesResources();
  return tessanlib::satellites::IDD_OMNISTAR;
}
}  // namespace

CSatellites_OmniSTARPP::CSatellites_OmniSTARPP(ReceiverPtr receiver) : CStatusPendingPP(std::move(receiver), Template()) {}
