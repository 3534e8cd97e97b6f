// The Keplerian almanac model shared by GPS, QZSS, Galileo, BeiDou and IRNSS, and the straight-line
// model of SBAS almanacs.
//
// Each kind's fields are first brought into one common form (KeplerElements); the propagation then
// works on that form alone. Almanac bytes are not validated on the way in, so every step here
// refuses what cannot give an orbit: a non-finite field, an eccentricity outside [0, 1), a
// semi-major axis that is zero, negative or not finite, and Kepler's equation not converging within
// a fixed number of rounds. Refusal is a false result, never an exception or a hang.
//
// Thread safety: pure functions over values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tavrin/listeners/almanac.h"

namespace corvel::almanac {

// Earth-centred, Earth-fixed coordinates, metres.
using Ecef = std::array<double, 3>;

inline constexpr double kGM = 3.986004418e14;              // m^3/s^2
inline constexpr double kEarthRotation = 7.2921151467e-5;  // rad/s
inline constexpr double kKeplerTolerance = 1e-9;           // rad
inline constexpr int kMaxKeplerRounds = 200;
inline constexpr std::int32_t kSecondsPerWeek = 604800;

// The week counts against which almanac weeks are compared.
enum class TimeScale { GPS, Galileo, BeiDou, IRNSS };

// Thread safety: a value.
struct KeplerElements {
  TimeScale scale = TimeScale::GPS;
  // The reference week as the almanac gives it, and the modulus it is compared under (0: the
  // week is complete and compared without a modulus, with no limit on the difference).
  std::uint16_t week = 0;
  std::uint16_t weekModulus = 0;
  std::int32_t almanacTime = 0;  // seconds of week
  float sqrtA = 0;               // m^0.5
  double eccentricity = 0;
  // Semicircles (units of pi radians).
  double meanAnomaly = 0;
  double nodeLongitude = 0;
  double perigeeArgument = 0;
  double inclinationOffset = 0;
  double nodeRate = 0;              // semicircles per second
  double referenceInclination = 0;  // radians
};

// The common form of a GPS, QZSS, Galileo, BeiDou or IRNSS record; empty for any other kind.
std::optional<KeplerElements> ToKeplerElements(const zqv::Almanac& almanac);

// Solves M = E - e sin E by fixed-point rounds E' = M + e sin E until two rounds differ by less
// than the tolerance. False when e is outside [0, 1), an input is not finite, or the rounds do not
// settle within kMaxKeplerRounds.
bool SolveKepler(double meanAnomaly, double eccentricity, double& eccentricAnomaly);

// Position tk seconds after the almanac's reference time.
bool KeplerPosition(const KeplerElements& elements, double tk, Ecef& position);

// Seconds from the reference time (week and seconds of week) to a time given as a week difference
// and milliseconds of week, counted in whole seconds. False when the result leaves the 32-bit
// range that the almanac times are given in.
bool SecondsSinceReference(std::int32_t weekDifference, std::int64_t millisecondsOfWeek,
                           std::int32_t referenceTime, double& seconds);

// SBAS: the almanac position moved along its velocity for dt seconds.
bool SbasPosition(const zqv::WAASAlmanac& almanac, double dt, Ecef& position);

}  // namespace corvel::almanac
