// The satellites sheet's drop-down lists bound to receiver enums: the SBAS channels' ionospheric
// corrections, the L-band services and the L-band symbol rates. Filled in the enum's order with
// the display texts, the value as each entry's item data, the current value selected (none when
// no entry has it).
//
// Thread safety: the functions belong to the UI thread.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>
#include <optional>

#include "rcvlib/zqv/enums.h"

void FillIonoCorrectionsCombo(qwl::ComboBox& combo, corvel::zqv::IonoCorrections::EIonoCorrections current);
corvel::zqv::IonoCorrections::EIonoCorrections GetIonoCorrectionsFromCombo(const qwl::ComboBox& combo);

// The services "None", "OmniSTAR", "Calyra Live" (translated).
void FillLBandServiceCombo(qwl::ComboBox& combo, corvel::zqv::LBandService::ELBandService current);
// The selected service, "None" when nothing is selected.
corvel::zqv::LBandService::ELBandService GetLBandServiceFromCombo(const qwl::ComboBox& combo);

// The five symbol rates the receiver takes (609 ... 9752), each entry's text and item data the
// rate itself; a current rate that is none of them selects nothing.
void FillSymbolRateCombo(qwl::ComboBox& combo, std::optional<int> current);
// The selected rate; none when nothing is selected.
std::optional<std::uint16_t> GetSymbolRateFromCombo(const qwl::ComboBox& combo);
// The rate of an OmniSTAR symbol-rate value, and the value of a rate (none for another rate).
int SymbolRateOf(corvel::zqv::OmniSymbolRate::EOmniSymbolRate value);
std::optional<corvel::zqv::OmniSymbolRate::EOmniSymbolRate> OmniSymbolRateOf(int rate);

// The symbol-rate value a reply text names exactly; none for any other text.
std::optional<corvel::zqv::OmniSymbolRate::EOmniSymbolRate> OmniSymbolRateOfText(std::wstring_view text);
// The five OmniSTAR symbol rates, each entry's text the rate and its item data the value; none
// selected when the current value is none.
void FillOmniSymbolRateCombo(qwl::ComboBox& combo,
                             std::optional<corvel::zqv::OmniSymbolRate::EOmniSymbolRate> current);
// The selected value; none when nothing is selected.
std::optional<corvel::zqv::OmniSymbolRate::EOmniSymbolRate> GetComboSelectedOmniSymbolRate(
    const qwl::ComboBox& combo);
