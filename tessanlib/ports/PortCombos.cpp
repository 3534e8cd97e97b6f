/*
 * Binds the shared combo templates to the receiver's enums, and fills the port list directly
 * because its items come from the caller's array instead of an enum table. Fill and read functions
 * meet only in the item data, so a display name can change without affecting the value read back.
 */
#include "tessanlib/ports/PortCombos.h"

using namespace corvel::zqv;
using tessanlib::ports::FillWrapperCombo;
using tessanlib::ports::WrapperFromCombo;

void FillInputModeCombo(qwl::ComboBox& combo, IMode::EIMode current) {
  FillWrapperCombo<CInputModeWrapper>(combo, current);
}

CInputModeWrapper GetInputModeFromCombo(const qwl::ComboBox& combo) {
  return WrapperFromCombo<CInputModeWrapper>(combo, IMode::none);
}

void FillAIMModeCombo(qwl::ComboBox& combo, AIMMode::EAIMMode current) {
  FillWrapperCombo<CAIMModeWrapper>(combo, current);
}

CAIMModeWrapper GetAIMModeFromCombo(const qwl::ComboBox& combo) {
  return WrapperFromCombo<CAIMModeWrapper>(combo, AIMMode::none);
}

void FillPortCombo(qwl::ComboBox& combo, const EDev* ports, std::size_t count, EDev current) {
  combo.ResetContent();
  for (std::size_t i = 0; i < count; ++i) {
    const int item = combo.AddString(DevToName(ports[i]));
    // The index comes from AddString and not from i, so the data and the selection go to the item
    // just added, whatever position it got.
    combo.SetItemData(item, static_cast<std::uintptr_t>(ports[i]));
    if (ports[i] == current) combo.SetCurSel(item);
  }
}

EDev GetPortFromCombo(const qwl::ComboBox& combo) {
  const int item = combo.GetCurSel();
  return item < 0 ? DEV_NULL : static_cast<EDev>(combo.GetItemData(item));
}

void FillStopBitsCombo(qwl::ComboBox& combo, EStopBits current) { FillWrapperCombo<CStopBitsWrapper>(combo, current); }
void FillParityCombo(qwl::ComboBox& combo, EParity current) { FillWrapperCombo<CParityWrapper>(combo, current); }
void FillByteSizeCombo(qwl::ComboBox& combo, EByteSize current) { FillWrapperCombo<CByteSizeWrapper>(combo, current); }

CBaudRateWrapper GetBaudRateFromCombo(const qwl::ComboBox& combo) {
  // The fallback looks the same as a real choice of 115200; a caller that must tell them apart has
  // to ask the combo itself.
  return WrapperFromCombo<CBaudRateWrapper>(combo, BAUD_115200);
}
CStopBitsWrapper GetStopBitsFromCombo(const qwl::ComboBox& combo) {
  return WrapperFromCombo<CStopBitsWrapper>(combo, STOPBITS_1);
}
CParityWrapper GetParityFromCombo(const qwl::ComboBox& combo) {
  return WrapperFromCombo<CParityWrapper>(combo, PARITY_NONE);
}
CByteSizeWrapper GetByteSizeFromCombo(const qwl::ComboBox& combo) {
  return WrapperFromCombo<CByteSizeWrapper>(combo, BYTESIZE_8);
}
