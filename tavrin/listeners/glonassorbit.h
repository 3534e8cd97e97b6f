// The GLONASS almanac orbit: mean elements from the almanac, secular drift of node and perigee
// under the second zonal harmonic, an iterated osculating period, and the long-period corrections
// taken at the start and the end of the prediction interval. Lengths are kilometres until the
// final radius; the result is metres in the almanac's Earth-fixed frame.
//
// Almanac bytes arrive unvalidated, so both iterations (semi-major axis and Kepler's equation) are
// bounded, and inputs that cannot give an orbit are refused with false: non-finite fields, an
// eccentricity outside [0, 1) before or after the corrections, a period that is not positive, and
// a prediction interval too long to count its orbits.
//
// Thread safety: pure functions over values.
#pragma once

#include <cstdint>

#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/almanackepler.h"

namespace corvel::almanac {

inline constexpr double kGlonassMeanPeriod = 43200.0;  // s
inline constexpr double kGlonassMeanInclinationDeg = 63.0;
inline constexpr double kGlonassGM = 398600.4418;             // km^3/s^2
inline constexpr double kGlonassEarthRadius = 6378.136;       // km
inline constexpr double kGlonass15J2 = 0.001623938625;        // 1.5 J2
inline constexpr double kGlonass075J2 = 0.0008119693125;      // 0.75 J2
inline constexpr double kGlonassEarthRotation = 7.292115e-5;  // rad/s
inline constexpr double kGlonassAxisTolerance = 1e-5;         // km
inline constexpr int kMaxGlonassAxisRounds = 50;

// Position at GLONASS day `day` of the four-year interval, `secondsOfDay` into it. The health flag
// is not looked at here.
bool GlonassPosition(const zqv::GLONASSAlmanac& almanac, std::int16_t day, float secondsOfDay,
                     Ecef& position);

}  // namespace corvel::almanac
