// The drop-down lists of the port windows, each filled from its receiver enum or from a list of
// ports, with the value as every item's data and the current value selected (none when no item
// has it); the readers give the selected item's value, or the list's default when nothing is
// selected. The NTRIP pages fill and read their input mode lists here too.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include <cstddef>

#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

// The fourteen input modes from "None" to "SNP".
void FillInputModeCombo(qwl::ComboBox& combo, corvel::zqv::IMode::EIMode current);
// None (0) when nothing is selected.
corvel::zqv::CInputModeWrapper GetInputModeFromCombo(const qwl::ComboBox& combo);

void FillAIMModeCombo(qwl::ComboBox& combo, corvel::zqv::AIMMode::EAIMMode current);
corvel::zqv::CAIMModeWrapper GetAIMModeFromCombo(const qwl::ComboBox& combo);

// The ports by display name (their path when the table names none), in the given order.
void FillPortCombo(qwl::ComboBox& combo, const corvel::zqv::EDev* ports, std::size_t count,
                   corvel::zqv::EDev current);
// dev/null when nothing is selected.
corvel::zqv::EDev GetPortFromCombo(const qwl::ComboBox& combo);

// A serial line's lists; with nothing selected: 115200, one stop bit, no parity, 8 bits.
void FillStopBitsCombo(qwl::ComboBox& combo, corvel::zqv::EStopBits current);
void FillParityCombo(qwl::ComboBox& combo, corvel::zqv::EParity current);
void FillByteSizeCombo(qwl::ComboBox& combo, corvel::zqv::EByteSize current);
corvel::zqv::CBaudRateWrapper GetBaudRateFromCombo(const qwl::ComboBox& combo);
corvel::zqv::CStopBitsWrapper GetStopBitsFromCombo(const qwl::ComboBox& combo);
corvel::zqv::CParityWrapper GetParityFromCombo(const qwl::ComboBox& combo);
corvel::zqv::CByteSizeWrapper GetByteSizeFromCombo(const qwl::ComboBox& combo);

namespace tessanlib::ports {

// Every value of the wrapper's enum in its table order, by display name.
template <class W>
void FillWrapperCombo(qwl::ComboBox& combo, int current) {
  std::vector<decltype(W().Get())> values;
  corvel::zqv::GetEnumValues(values);
  combo.ResetContent();
  for (const auto value : values) {
    const int item = combo.AddString(W(value).GetDisplayName());
    combo.SetItemData(item, static_cast<std::uintptr_t>(static_cast<int>(value)));
    if (static_cast<int>(value) == current) combo.SetCurSel(item);
  }
}

// The selected item's value; fallback when nothing is selected.
template <class W>
W WrapperFromCombo(const qwl::ComboBox& combo, decltype(W().Get()) fallback) {
  const int item = combo.GetCurSel();
  if (item < 0) return W(fallback);
  return W(static_cast<decltype(W().Get())>(static_cast<int>(combo.GetItemData(item))));
}

}  // namespace tessanlib::ports
