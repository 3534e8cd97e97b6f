// The simulated receiver's Earth: geodetic positions (radians, metres above the WGS-84
// ellipsoid) to Earth-centred Cartesian ones and back, for its sky and its base positions.
//
// Thread safety: pure functions.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace ferrox::sim {

inline constexpr double kWgs84A = 6'378'137.0;
inline constexpr double kWgs84E2 = 6.69437999014e-3;

inline std::array<double, 3> ToEcef(double lat, double lon, double h) {
  const double n = kWgs84A / std::sqrt(1 - kWgs84E2 * std::sin(lat) * std::sin(lat));
  return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
          (n * (1 - kWgs84E2) + h) * std::sin(lat)};
}

// Latitude by fixed-point iteration (converges to well below a micrometre within ten steps
// anywhere off the poles; on the polar axis the latitude is +-pi/2 by the sign of z).
inline std::array<double, 3> FromEcef(double x, double y, double z) {
  const double p = std::hypot(x, y);
  if (p < 1e-9) {
    const double b = kWgs84A * std::sqrt(1 - kWgs84E2);
    return {z >= 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2, 0.0, std::fabs(z) - b};
  }
  double lat = std::atan2(z, p * (1 - kWgs84E2));
  double h = 0;
  for (int i = 0; i < 10; ++i) {
    const double n = kWgs84A / std::sqrt(1 - kWgs84E2 * std::sin(lat) * std::sin(lat));
    h = p / std::cos(lat) - n;
    lat = std::atan2(z, p * (1 - kWgs84E2 * n / (n + h)));
  }
  return {lat, std::atan2(y, x), h};
}

}  // namespace ferrox::sim
