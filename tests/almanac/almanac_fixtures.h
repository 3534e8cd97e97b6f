// Helpers of the almanac tests: message bodies written field by field at their byte offsets, GPS
// times, WGS-84 geodetic conversions, a notice that records events, and an independent evaluation
// of the Keplerian almanac equations.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "corvel/INotifier.h"
#include "pellard/systime.h"
#include "support/recording_notice.h"

namespace almanac_test {

constexpr double kPi = std::numbers::pi;

// A body of N bytes written little-endian at the offsets of the message layout.
template <std::size_t N>
struct Body {
  std::array<std::uint8_t, N> bytes{};

  template <class T>
  Body& Put(std::size_t offset, T value) {
    using U = std::make_unsigned_t<std::conditional_t<
        std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    const U raw = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bytes.at(offset + i) = static_cast<std::uint8_t>(raw >> (8 * i));
    return *this;
  }
  const std::uint8_t* data() const { return bytes.data(); }
  static constexpr std::size_t size() { return N; }
};

constexpr std::uint16_t Id(char a, char b) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(a) | (static_cast<unsigned char>(b) << 8));
}

// The SYSTEMTIME (on the GPS scale) of a GPS week and seconds of week.
inline pellard::SYSTEMTIME GpsTime(int week, double secondsOfWeek) {
  const pellard::CSystemTime epoch(1980, 1, 6);
  return epoch + pellard::CSystemTimeSpan(static_cast<std::int64_t>(week) * 604800000LL +
                                          static_cast<std::int64_t>(std::llround(secondsOfWeek * 1000)));
}

using Vec = std::array<double, 3>;

inline double Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Norm(const Vec& a) {
  return std::sqrt(Dot(a, a));
}

// WGS-84.
constexpr double kA = 6378137.0;
constexpr double kF = 1.0 / 298.257223563;
constexpr double kE2 = kF * (2 - kF);

inline Vec GeodeticToEcef(double lat, double lon, double h) {
  const double n = kA / std::sqrt(1 - kE2 * std::sin(lat) * std::sin(lat));
  return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
          (n * (1 - kE2) + h) * std::sin(lat)};
}

// Latitude, longitude and height of a point, by fixed-point rounds on the latitude.
inline Vec EcefToGeodetic(const Vec& p) {
  const double lon = std::atan2(p[1], p[0]);
  const double rho = std::hypot(p[0], p[1]);
  double lat = std::atan2(p[2], rho * (1 - kE2)), h = 0;
  for (int i = 0; i < 50; ++i) {
    const double n = kA / std::sqrt(1 - kE2 * std::sin(lat) * std::sin(lat));
    h = rho / std::cos(lat) - n;
    lat = std::atan2(p[2], rho * (1 - kE2 * n / (n + h)));
  }
  return {lat, lon, h};
}

// Azimuth and elevation from the observer's local vertical: elevation as the angle of the line of
// sight above the tangent plane, azimuth from the north and east axes.
inline void LookAngles(const Vec& sat, double lat, double lon, double h, double& az, double& el) {
  const Vec o = GeodeticToEcef(lat, lon, h);
  const Vec d{sat[0] - o[0], sat[1] - o[1], sat[2] - o[2]};
  const Vec up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  const Vec north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const Vec east = Cross(north, up);
  el = std::asin(Dot(d, up) / Norm(d));
  az = std::fmod(std::atan2(Dot(d, east), Dot(d, north)) + 2 * kPi, 2 * kPi);
}

// The almanac orbit of the GPS interface document IS-GPS-200, evaluated as a rotation of the orbital-
// plane position: Kepler's equation by Newton's method, the true anomaly from the eccentric anomaly
// by its sine and cosine, then R3(-node) R1(-i) applied to (r cos u, r sin u, 0). The inputs are
// the common elements (angles in semicircles, the reference inclination in radians).
struct Elements {
  double A;  // m
  double e;
  double M0, node0, omega, deltaI, nodeRate;  // semicircles, semicircles per second
  double i0;                                  // rad
  double toa;                                 // s
};

inline Vec ReferenceKepler(const Elements& k, double tk) {
  constexpr double mu = 3.986004418e14, earthRate = 7.2921151467e-5;
  const double n = std::sqrt(mu / (k.A * k.A * k.A));
  const double M = k.M0 * kPi + n * tk;
  double E = M;
  for (int i = 0; i < 30; ++i) E -= (E - k.e * std::sin(E) - M) / (1 - k.e * std::cos(E));
  const double nu = std::atan2(std::sqrt(1 - k.e * k.e) * std::sin(E), std::cos(E) - k.e);
  const double u = nu + k.omega * kPi;
  const double r = k.A * (1 - k.e * std::cos(E));
  const double i = k.i0 + k.deltaI * kPi;
  const double node = k.node0 * kPi + (k.nodeRate * kPi - earthRate) * tk - earthRate * k.toa;
  const Vec inPlane{r * std::cos(u), r * std::sin(u), 0};
  // R1(-i)
  const Vec tilted{inPlane[0], inPlane[1] * std::cos(i), inPlane[1] * std::sin(i)};
  // R3(-node)
  return {tilted[0] * std::cos(node) - tilted[1] * std::sin(node),
          tilted[0] * std::sin(node) + tilted[1] * std::cos(node), tilted[2]};
}

using ferrox::test::RecordingNotice;

}  // namespace almanac_test
