#include "tessanlib/satellites/SatelliteCombos.h"

#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using corvel::zqv::IonoCorrections::EIonoCorrections;

pellard::ustring IonoText(int value) {
  return corvel::zqv::CIonoCorrectionsWrapper(static_cast<EIonoCorrections>(value)).GetDisplayName();
}

}  // namespace

void FillIonoCorrectionsCombo(qwl::ComboBox& combo, EIonoCorrections current) {
  FillEnumCombo(combo, corvel::zqv::ReceiverEnumTraits<EIonoCorrections>::Table(), &IonoText, current);
}

EIonoCorrections GetIonoCorrectionsFromCombo(const qwl::ComboBox& combo) {
  return corvel::zqv::CIonoCorrectionsWrapper(static_cast<EIonoCorrections>(GetComboValue(combo))).Get();
}
