// Small builders of the simulated receiver's epochs: a satellite with the usual tracking figures,
// an epoch of one day with its satellites in the chosen forms.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "simulator/lib/epochs/epoch_model.h"

namespace ferrox::test {

// Noon of the receiver's day, ms: where the scripted epochs start.
inline constexpr std::uint32_t kNoon = 43'200'000;

inline sim::SatelliteModel Sat(std::uint8_t number, std::int8_t elevation, std::uint16_t azimuth,
                               std::map<std::uint8_t, float> snr, bool used = false) {
  sim::SatelliteModel s;
  s.number = number;
  s.elevation = elevation;
  s.azimuth = azimuth;
  s.snr = std::move(snr);
  s.used = used;
  s.trackingTime = 90;
  s.navigationStatus = 2;
  return s;
}

inline sim::EpochModel Epoch(std::vector<sim::SatelliteModel> sats = {}, unsigned forms = sim::FORM_CLASSIC) {
  sim::EpochModel m;
  m.date = std::array<std::uint16_t, 3>{2026, 12, 21};
  m.satellites = std::move(sats);
  m.forms = forms;
  return m;
}

}  // namespace ferrox::test
