// How the frequency editors show and take their numbers: frequencies in MHz with six decimals,
// spacings in kHz with one, powers in milliwatts, all through pellard::fcvt (locale-free), and
// the Soren2 radios' spacing table that the channel codes and the band masks share.
//
// Thread safety: the table is constant; the combo helpers belong to the UI thread.
#pragma once

#include <qwl/combobox.h>

#include <pellard/ustring.h>

#include <array>
#include <cstdint>
#include <span>

namespace tessanlib::frequency {

// One spacing of the Soren2 radios: its channel code, its band mask bit and its width.
struct Soren2Spacing {
  int code;
  std::uint32_t maskBit;
  double kHz;
};
inline constexpr std::array<Soren2Spacing, 3> kSoren2Spacings = {{{0, 1, 25.0}, {1, 2, 12.5}, {2, 4, 20.0}}};

// Rounds half away from zero.
int RoundToInt(double value);
// MHz as typed to whole Hz, halves away from zero.
std::uint32_t HzFromMHz(double mhz);
double MHzFromHz(std::uint32_t hz);
// "433.500000"
pellard::ustring MHzText(std::uint32_t hz);
// "25.0", "12.5"
pellard::ustring KHzText(double kHz);
// The spacing text of a channel code; empty for a code outside the table.
pellard::ustring Soren2SpacingText(int code);

// Fills a power drop-down with the codes (text in mW, item data the code) and selects the item
// of selected; none matching selects the last item.
void FillPowerCombo(qwl::ComboBox& combo, std::span<const int> codes, int selected);

}  // namespace tessanlib::frequency
