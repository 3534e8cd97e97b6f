// What the simulated receiver reports in one epoch: its time, date, solution, quality figures,
// satellites with their signals, baseline and texts, and the forms in which it sends them. The
// epoch stream turns a model into WYN frames; a test scripts a list of models to get a known
// message stream, and may replace any body (a wrong length, say) or add messages of its own.
//
// Thread safety: values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ferrox::sim {

using Bytes = std::vector<std::uint8_t>;  // as simulator/lib/wire/writer.h

struct SatelliteModel {
  std::uint8_t number = 0;            // the receiver's satellite number
  std::int8_t elevation = 127;        // degrees; 127 = none (EL)
  std::uint16_t azimuth = 0xFFFF;     // degrees, sent in units of 2; 0xFFFF = none (AZ)
  std::map<std::uint8_t, float> snr;  // signal slot (0-7) to signal-to-noise
  std::uint16_t trackingTime = 0;     // seconds (TC; the compact forms send tenths)
  std::uint8_t navigationStatus = 0;
  std::uint8_t systemNumber = 255;  // GLONASS slot number (NN); compact forms carry it too
  bool used = false;                // set in the V3/V5 masks
  std::uint8_t rlGroup = 0;         // the rL group the satellite is reported in
};

// The ways the receiver reports its satellites; any combination.
enum SatelliteForm : unsigned {
  FORM_CLASSIC = 1,   // SI with NN, SS, EC, E1, E2, E3, EL, AZ, TC
  FORM_RD = 2,        // rd
  FORM_RD_UPPER = 4,  // rD
  FORM_RL = 8,        // rL
  FORM_RS = 16,       // rS
};

struct XyzModel {
  double x = 0, y = 0, z = 0;
  float sigma = 0;
  std::uint8_t solutionType = 0;
};
struct GeoModel {
  double latitude = 0, longitude = 0, height = 0;  // radians, metres
  float sigma = 0;
  std::uint8_t solutionType = 0;
};
struct VelocityModel {
  float vx = 0, vy = 0, vz = 0, sigma = 0;
};

struct EpochModel {
  // Unset: the stream's own clock gives the time of day.
  std::optional<std::uint32_t> timeOfDay;
  std::optional<std::array<std::uint16_t, 3>> date;  // year, month, day (RD)

  std::optional<XyzModel> xyz;              // PO; with velocity also PV
  std::optional<VelocityModel> velocity;    // PV carries xyz and velocity
  std::optional<GeoModel> geo;              // PG
  std::optional<std::array<float, 3>> dop;  // hdop, vdop, tdop (DP)
  std::optional<std::array<float, 4>> rms;  // SG
  std::optional<std::uint8_t> pi;
  std::optional<std::array<std::uint8_t, 4>> tt, oo, doValue;
  std::optional<std::array<std::uint8_t, 8>> to;
  std::vector<float> heading;  // ha: up to four floats

  std::vector<SatelliteModel> satellites;
  unsigned forms = FORM_CLASSIC;
  unsigned rdParts = 1;     // rd and rD split into this many parts of one instance
  unsigned recordKind = 0;  // compact record kind: 0, 1 or 2 (14, 10 or 6 bytes)
  bool fullMasks = true;    // V5, else V3
  std::uint16_t statusWord = 0;
  std::map<std::int32_t, std::array<std::uint8_t, 3>> constellations;  // XS, when not empty

  std::optional<std::string> xx, rk, ab;          // UTF-8 texts
  std::optional<std::array<double, 3>> baseline;  // BL
  std::optional<std::uint8_t> av;

  // Bodies sent instead of the composed ones (message id to body), e.g. a wrong length.
  std::map<std::uint16_t, Bytes> overrides;
  // Further messages after the composed ones, before the end markers.
  std::vector<std::pair<std::uint16_t, Bytes>> extra;
  // Plain text the receiver writes before the epoch's frames (lines for a text reader).
  std::string text;
};

// A plausible sky of `count` satellites (up to 150) spread over the constellations, with signals
// in the slots each constellation uses, and a fixed solution; the same count gives the same sky.
inline EpochModel MakeSky(unsigned count) {
  // Receiver numbers per constellation: first number, how many, slots with a signal.
  struct Range {
    std::uint8_t first, size;
    std::vector<std::uint8_t> slots;
  };
  const Range ranges[] = {
      {1, 32, {0, 1, 2, 3}},    // GPS
      {38, 24, {0, 1, 2, 3}},   // GLONASS
      {71, 30, {0, 4, 5, 6}},   // Galileo
      {203, 30, {0, 1, 2, 3}},  // BeiDou
      {120, 10, {0, 5}},        // SBAS
      {193, 10, {0, 1, 3, 4}},  // QZSS
      {183, 4, {0}},            // QZSS L1-SAIF
      {169, 10, {0}},           // IRNSS
  };
  EpochModel m;
  m.date = std::array<std::uint16_t, 3>{2026, 12, 21};
  m.xyz = XyzModel{2'843'121.125, 2'203'310.5, 5'251'890.25, 0.012f, 4};
  m.geo = GeoModel{0.9735, 0.6591, 145.25, 0.012f, 4};
  m.dop = std::array<float, 3>{0.8f, 1.2f, 0.9f};
  m.rms = std::array<float, 4>{0.01f, 0.02f, 0.003f, 0.004f};
  m.statusWord = 0x0101;
  unsigned made = 0;
  for (const Range& r : ranges) {
    for (unsigned i = 0; i < r.size && made < count; ++i, ++made) {
      SatelliteModel s;
      s.number = static_cast<std::uint8_t>(r.first + i);
      s.elevation = static_cast<std::int8_t>(5 + (made * 37) % 85);
      s.azimuth = static_cast<std::uint16_t>(((made * 53) % 180) * 2);
      for (std::uint8_t slot : r.slots)
        s.snr[slot] = 30.0f + static_cast<float>((made + slot * 3) % 20) + 0.5f;
      s.trackingTime = static_cast<std::uint16_t>(100 + made);
      s.navigationStatus = static_cast<std::uint8_t>(made % 4);
      if (r.first == 38) s.systemNumber = static_cast<std::uint8_t>(1 + i);
      s.used = made % 5 != 0;
      s.rlGroup = static_cast<std::uint8_t>(made % 2);
      m.satellites.push_back(std::move(s));
    }
  }
  return m;
}

}  // namespace ferrox::sim
