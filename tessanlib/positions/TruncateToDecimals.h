// What the coordinate editors show: a value cut toward zero to n decimals, never rounded, so a
// position shown and confirmed never moves outward by a rounding step.
//
// Thread safety: no state.
#pragma once

namespace tessanlib::positions {

// value x 10^n cut to a whole number (64-bit), divided back. A product that lies within a
// millionth of a step below a whole step counts as that step: the binary form of a typed decimal
// ("1.2345") may fall just short of it, and cutting that would take a digit off what the user typed.
// Values beyond the 64-bit range and NaN come back unchanged.
double TruncateToDecimals(double value, unsigned n);

}  // namespace tessanlib::positions
