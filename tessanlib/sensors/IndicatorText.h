// What the tilt and compass indicators share: angles in degrees as their texts show them, the
// "----" of a value that is not shown, pixel sizes at the UI scale, and the check that values are
// still fresh.
//
// Thread safety: pure functions.
#pragma once

#include <cmath>
#include <cstdint>

#include "pellard/ustring.h"

namespace tessanlib::sensors {

inline constexpr wchar_t kNoValue[] = L"----";
// Values older than this are not shown.
inline constexpr std::int64_t kIndicatorStaleMs = 1500;

inline bool IsFresh(std::int64_t ageMs) {
  return ageMs <= kIndicatorStaleMs;
}
// n pixels at the scale, rounded half away from zero.
inline int Scaled(double n, double scale) {
  return static_cast<int>(std::lround(n * scale));
}
inline double Degrees(double radians) {
  return radians * 180.0 / M_PI;
}
// "<label>:\r\n<value>°" with the accuracy as "±<accuracy>" when it is given, or "----" when the
// value is not shown.
pellard::ustring AngleText(const pellard::ustring& label, bool shown, float angle, float accuracy);

}  // namespace tessanlib::sensors
