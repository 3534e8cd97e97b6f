#include "tessanlib/satellites/SatelliteCombos.h"

#include <vector>

#include "tessanlib/ComboItem.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using corvel::zqv::IonoCorrections::EIonoCorrections;
using corvel::zqv::LBandService::ELBandService;
using corvel::zqv::OmniSymbolRate::EOmniSymbolRate;

pellard::ustring SatelliteCombosServiceText(int value) {
  return corvel::zqv::CLBandServiceWrapper(static_cast<ELBandService>(value)).GetDisplayName();
}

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

void FillLBandServiceCombo(qwl::ComboBox& combo, ELBandService current) {
  FillEnumCombo(combo, corvel::zqv::ReceiverEnumTraits<ELBandService>::Table(), &SatelliteCombosServiceText, current);
}

ELBandService GetLBandServiceFromCombo(const qwl::ComboBox& combo) {
  return corvel::zqv::CLBandServiceWrapper(static_cast<ELBandService>(GetComboValue(combo))).Get();
}

int SymbolRateOf(EOmniSymbolRate value) {
  return static_cast<int>(pellard::strtod(corvel::zqv::COmniSymbolRateWrapper(value).ToString()));
}

std::optional<EOmniSymbolRate> OmniSymbolRateOf(int rate) {
  std::vector<EOmniSymbolRate> values;
  corvel::zqv::GetEnumValues(values);
  for (const EOmniSymbolRate value : values) {
    if (SymbolRateOf(value) == rate) return value;
  }
  return std::nullopt;
}

void FillSymbolRateCombo(qwl::ComboBox& combo, std::optional<int> current) {
  std::vector<EOmniSymbolRate> values;
  corvel::zqv::GetEnumValues(values);
  std::vector<CComboItem> items;
  for (const EOmniSymbolRate value : values) {
    const int rate = SymbolRateOf(value);
    items.emplace_back(rate, pellard::ustring::format(L"%d", rate), false);
  }
  FillComboFromItems(combo, items.data(), static_cast<unsigned>(items.size()), current.value_or(-1));
  if (!current || !OmniSymbolRateOf(*current)) combo.SetCurSel(-1);
}

std::optional<std::uint16_t> GetSymbolRateFromCombo(const qwl::ComboBox& combo) {
  const int rate = GetComboSelectedItemData(combo, -1);
  if (rate < 0) return std::nullopt;
  return static_cast<std::uint16_t>(rate);
}

std::optional<EOmniSymbolRate> OmniSymbolRateOfText(std::wstring_view text) {
  std::vector<EOmniSymbolRate> values;
  corvel::zqv::GetEnumValues(values);
  for (const EOmniSymbolRate value : values) {
    if (corvel::zqv::COmniSymbolRateWrapper(value).ToString() == text) return value;
  }
  return std::nullopt;
}

void FillOmniSymbolRateCombo(qwl::ComboBox& combo, std::optional<EOmniSymbolRate> current) {
  std::vector<EOmniSymbolRate> values;
  corvel::zqv::GetEnumValues(values);
  std::vector<CComboItem> items;
  for (const EOmniSymbolRate value : values) {
    items.emplace_back(value, corvel::zqv::COmniSymbolRateWrapper(value).ToString(), false);
  }
  FillComboFromItems(combo, items.data(), static_cast<unsigned>(items.size()), current ? *current : -1);
  if (!current) combo.SetCurSel(-1);
}

std::optional<EOmniSymbolRate> GetComboSelectedOmniSymbolRate(const qwl::ComboBox& combo) {
  const int value = GetComboSelectedItemData(combo, -1);
  if (value < 0) return std::nullopt;
  return static_cast<EOmniSymbolRate>(value);
}
