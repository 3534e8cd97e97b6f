#include "tessanlib/modems/frequency/FrequencyFormat.h"

#include <qwl/screen.h>

#include <vector>

#include "tessanlib/ComboItem.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace tessanlib::frequency {

int RoundToInt(double value) {
  return qwl::RoundHalfAway(value);
}

std::uint32_t HzFromMHz(double mhz) {
  return static_cast<std::uint32_t>(RoundToInt(mhz * 1000000.0));
}

double MHzFromHz(std::uint32_t hz) {
  return hz / 1000000.0;
}

pellard::ustring MHzText(std::uint32_t hz) {
  return pellard::fcvt(MHzFromHz(hz), 6);
}

pellard::ustring KHzText(double kHz) {
  return pellard::fcvt(kHz, 1);
}

pellard::ustring Soren2SpacingText(int code) {
  for (const Soren2Spacing& s : kSoren2Spacings) {
    if (s.code == code) return KHzText(s.kHz);
  }
  return {};
}

void FillPowerCombo(qwl::ComboBox& combo, std::span<const int> codes, int selected) {
  std::vector<CComboItem> items;
  items.reserve(codes.size());
  for (const int code : codes) items.emplace_back(code, pellard::ustring::i64toa(sendrel::DBm2MilliWatt(code)), false);
  FillComboFromItems(combo, items.data(), static_cast<unsigned>(items.size()), selected);
  if (combo.GetCurSel() < 0) combo.SetCurSel(combo.GetCount() - 1);
}

}  // namespace tessanlib::frequency
