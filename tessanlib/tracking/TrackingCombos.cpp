#include "tessanlib/tracking/TrackingCombos.h"

#include <vector>

#include "tessanlib/ComboItem.h"

namespace {

template <class Wrapper>
pellard::ustring DisplayTextOf(int value) {
  using E = decltype(std::declval<const Wrapper&>().Get());
  return Wrapper(static_cast<E>(value)).GetDisplayName();
}

template <class Wrapper>
void FillWrapperCombo(qwl::ComboBox& combo, int current) {
  using E = decltype(std::declval<const Wrapper&>().Get());
  FillEnumCombo(combo, corvel::zqv::ReceiverEnumTraits<E>::Table(), &DisplayTextOf<Wrapper>, current);
}

}  // namespace

void FillTableCombo(qwl::ComboBox& combo, const corvel::zqv::CValueTableHandle& table,
                    std::optional<int> current) {
  std::vector<CComboItem> items;
  for (const corvel::zqv::VALUE_ENTRY& row : table.Rows())
    items.emplace_back(row.value, row.DisplayText(), false);
  FillComboFromItems(combo, items.data(), static_cast<unsigned>(items.size()), current.value_or(0));
  if (!current) combo.SetCurSel(-1);
}

void FillEnumCombo(qwl::ComboBox& combo, const corvel::zqv::CValueTable& table,
                   pellard::ustring (*displayText)(int value), int current) {
  std::vector<CComboItem> items;
  for (const corvel::zqv::VALUE_ENTRY& row : table.Rows())
    items.emplace_back(row.value, displayText(row.value), false);
  FillComboFromItems(combo, items.data(), static_cast<unsigned>(items.size()), current);
}

int GetComboValue(const qwl::ComboBox& combo) {
  return GetComboSelectedItemData(combo, 0);
}

void FillCodeMultipathCombo(qwl::ComboBox& combo, CMultipathValue current) {
  FillTableCombo(combo, corvel::zqv::MultipathTable, current.GetValue());
}
CMultipathValue GetCodeMultipathFromCombo(const qwl::ComboBox& combo) {
  return CMultipathValue(GetComboValue(combo));
}

void FillRtkDynamicsCombo(qwl::ComboBox& combo, corvel::zqv::RTKDynamic::ERTKDynamic current) {
  FillWrapperCombo<corvel::zqv::CRTKDynamicWrapper>(combo, current);
}
corvel::zqv::RTKDynamic::ERTKDynamic GetRtkDynamicsFromCombo(const qwl::ComboBox& combo) {
  return corvel::zqv::CRTKDynamicWrapper(
             static_cast<corvel::zqv::RTKDynamic::ERTKDynamic>(GetComboValue(combo)))
      .Get();
}

void FillAmbiguityFixingLevelCombo(qwl::ComboBox& combo,
                                   corvel::zqv::AmbiguityFixingLevel::EAmbiguityFixingLevel current) {
  FillWrapperCombo<corvel::zqv::CAmbiguityFixingLevelWrapper>(combo, current);
}

void FillAmpModeCombo(qwl::ComboBox& combo, std::optional<int> current) {
  FillTableCombo(combo, corvel::zqv::ProcessingModeTable, current);
}

void FillPppCorrectionSourceCombo(qwl::ComboBox& combo, CCorrectionSourceValue current) {
  FillTableCombo(combo, corvel::zqv::CorrectionSourceTable, current.GetValue());
}
CCorrectionSourceValue GetPppCorrectionSourceFromCombo(const qwl::ComboBox& combo) {
  return CCorrectionSourceValue(GetComboValue(combo));
}

void FillPppDynamicsCombo(qwl::ComboBox& combo, CDynamicsValue current) {
  FillTableCombo(combo, corvel::zqv::DynamicsTable, current.GetValue());
}
CDynamicsValue GetPppDynamicsFromCombo(const qwl::ComboBox& combo) {
  return CDynamicsValue(GetComboValue(combo));
}
