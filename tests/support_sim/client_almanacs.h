// The client's view of the simulated receiver's sky: the SDK's almanac storage fed the almanacs
// the receiver sends, asked where a satellite stands, and the first rise the shipped almanacs
// predict, for the tests in process and those of the program.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "corvel/IStatusListener.h"
#include "pellard/systime.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/sky/almanacs.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/almanacstorage.h"

namespace ferrox::test {

inline constexpr std::uint64_t kDayMs = 86'400'000;

inline std::uint64_t UtcMs(int y, int mo, int d, int h, int mi, int s) {
  return static_cast<std::uint64_t>(
      pellard::CSystemTime(static_cast<pellard::WORD>(y), static_cast<pellard::WORD>(mo),
                           static_cast<pellard::WORD>(d), static_cast<pellard::WORD>(h),
                           static_cast<pellard::WORD>(mi), static_cast<pellard::WORD>(s))
          .ToUnixMs());
}

// The GPS-scale time the client's almanac code takes for a receiver UTC time.
inline pellard::SYSTEMTIME GpsTime(std::uint64_t utcMs) {
  return pellard::CSystemTime::FromUnixMs(static_cast<std::int64_t>(utcMs) + sim::kLeapSeconds * 1000);
}

// The client's almanac storage with the leap seconds the receiver's UTC parameters would give.
class ClientAlmanacs {
 public:
  explicit ClientAlmanacs(std::uint64_t utcMs) {
    std::uint16_t week = 0;
    long ms = 0;
    corvel::CAlmanacStorage::ConvertSystemTimeToGPS(GpsTime(utcMs), week, ms);
    for (int w = week - 2; w <= week + 2; ++w) m_leap[static_cast<std::uint16_t>(w)] = sim::kLeapSeconds;
  }
  corvel::CAlmanacStorage& Storage() { return m_storage; }

  // Azimuth and elevation in degrees of the receiver's satellite (GLONASS by its slot).
  bool AzEl(std::uint8_t number, std::uint8_t slot, std::uint64_t utcMs, const sim::Scenario& where,
            double& azimuthDeg, double& elevationDeg) const {
    std::int16_t n = 0;
    corvel::zqv::Constellation::EConstellation c = corvel::zqv::Constellation::OTHER;
    if (!corvel::zqv::FromReceiverSatNumber(number, n, c)) return false;
    const std::uint8_t key = c == corvel::zqv::Constellation::GLONASS ? slot : static_cast<std::uint8_t>(n);
    double az = 0, el = 0;
    if (!m_storage.CalculateAZ_EL(c, key, GpsTime(utcMs), Observer(where), az, el)) return false;
    azimuthDeg = az * 180 / std::numbers::pi;
    elevationDeg = el * 180 / std::numbers::pi;
    return true;
  }

  static corvel::IStatusListener::POSITION Observer(const sim::Scenario& s) {
    constexpr double a = 6'378'137.0, e2 = 6.69437999014e-3;
    const double lat = s.latitudeDeg * std::numbers::pi / 180, lon = s.longitudeDeg * std::numbers::pi / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    corvel::IStatusListener::POSITION p;
    p.xyz = corvel::IStatusListener::XYZ_SOLUTION{(n + s.heightM) * std::cos(lat) * std::cos(lon),
                                                  (n + s.heightM) * std::cos(lat) * std::sin(lon),
                                                  (n * (1 - e2) + s.heightM) * std::sin(lat),
                                                  0,
                                                  {}};
    p.geo = corvel::IStatusListener::GEO_SOLUTION{lat, lon, s.heightM, 0, {}};
    return p;
  }

 private:
  corvel::LeapSecondMap m_leap;
  corvel::CAlmanacStorage m_storage{m_leap};
};

// The receiver UTC time (ms) of an epoch the status listener assembled.
inline std::uint64_t UtcOf(const corvel::IStatusListener::STATUS& s) {
  return static_cast<std::uint64_t>(pellard::CSystemTime(*s.dateTime).ToUnixMs());
}

// Degrees between two azimuths, across north.
inline double AzimuthGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The first satellite to rise above maskDeg after fromUtcMs + 30 s and within the hour, as the
// shipped almanacs (issued as the receiver issues them) predict it to the second; false when none.
inline bool FindRise(std::uint64_t fromUtcMs, const sim::Scenario& where, double maskDeg,
                     sim::IssuedAlmanac& riser, std::uint64_t& riseUtcMs, std::string& error) {
  std::vector<sim::IssuedAlmanac> issued;
  if (!sim::IssueAlmanacs(sim::DefaultAlmanacFolder(), {},
                          static_cast<std::int64_t>(fromUtcMs) + sim::kLeapSeconds * 1000, issued, error))
    return false;
  ClientAlmanacs client(fromUtcMs);
  for (const auto& i : issued)
    client.Storage().AddAlmanac(corvel::zqv::MakeAlmanac(i.id, i.body.data(), i.body.size()));
  for (std::uint64_t t = fromUtcMs + 30'000; t < fromUtcMs + 3'600'000; t += 1000) {
    for (const auto& i : issued) {
      double az0, el0, az1, el1;
      if (client.AzEl(i.number, i.slot, t - 1000, where, az0, el0) &&
          client.AzEl(i.number, i.slot, t, where, az1, el1) && el0 < maskDeg && el1 >= maskDeg) {
        riser = i;
        riseUtcMs = t;
        return true;
      }
    }
  }
  error = "no rise within an hour";
  return false;
}

}  // namespace ferrox::test
