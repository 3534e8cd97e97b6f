// What the sky tests share: a simulated receiver whose epoch output reports the scenario's sky, on
// an in-memory port pair with the client library's receiver and session at the other end, and the
// receiver's clock moved by the test (the pump's readings are receiver UTC milliseconds).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "corvel/IListener.h"
#include "pellard/systime.h"
#include "support_sim/session_rig.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/sky/almanacs.h"
#include "simulator/lib/sky/sky.h"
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

// The simulated receiver with the scenario's sky on its port a, seen through a session.
class SkyRig {
 public:
  explicit SkyRig(const sim::Scenario& scenario)
      : m_start(static_cast<std::uint64_t>(*scenario.startUtcMs)),
        m_pump(m_rig.m_sim, L"dev/ser/a", m_start, static_cast<std::uint32_t>(m_start % kDayMs)) {
    sim::InstallSky(m_pump, scenario);
    m_rig.Open();
    m_session = m_rig.NewSession();
  }

  void Attach(const std::shared_ptr<corvel::IListener>& listener) {
    ASSERT_TRUE(m_session->AddListener(listener));
  }
  // The receiver's output switched to what the listeners want.
  void SwitchOutput() { m_session->UpdateMessageOutput(false); }
  int Command(const std::wstring& text) { return Exec(*m_session, text).status; }

  // Moves the receiver's clock to msAfterStart in steps of a second, pumping at each, and waits
  // until the session has passed every byte on (a command's reply follows the frames).
  void RunTo(std::uint64_t msAfterStart) {
    while (m_now < msAfterStart) {
      m_now = std::min(msAfterStart, m_now + 1000);
      m_pump.Pump(m_start + m_now);
    }
    ASSERT_EQ(Command(L""), 0);
  }

  std::uint64_t Start() const { return m_start; }

 private:
  PairRig m_rig;
  const std::uint64_t m_start;
  sim::CEpochPump m_pump;
  std::shared_ptr<corvel::ISession> m_session;
  std::uint64_t m_now = 0;
};

}  // namespace ferrox::test
