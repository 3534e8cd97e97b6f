// The simulated receiver's almanac message bodies, one per satellite: GA (GPS) and QA (QZSS) share
// one layout, NA (GLONASS), LA (Galileo), BA (BeiDou), WA (SBAS); and UO, the GPS-UTC parameters
// that go with them. Each writer takes the fields as
// the message carries them (scaled, relative to the reference values the receiver uses) and lays
// them out little-endian; bytes the simulated receiver has nothing for (clock terms) are zero.
//
// Header-only (see vocabulary.h).
//
// Thread safety: pure functions and values.
#pragma once

#include <cstdint>

#include "simulator/lib/wire/writer.h"

namespace ferrox::sim::wire {

inline constexpr std::uint16_t kGA = Id('G', 'A');
inline constexpr std::uint16_t kNA = Id('N', 'A');
inline constexpr std::uint16_t kLA = Id('L', 'A');
inline constexpr std::uint16_t kBA = Id('B', 'A');
inline constexpr std::uint16_t kWA = Id('W', 'A');
inline constexpr std::uint16_t kQA = Id('Q', 'A');
inline constexpr std::uint16_t kUO = Id('U', 'O');

// Angles in semicircles, rates in semicircles per second.
struct KeplerBody {
  std::uint8_t number = 0;
  std::uint16_t week = 0;  // as the message counts it (complete for LA)
  std::int32_t almanacTime = 0;
  float sqrtA = 0;         // LA: relative to the nominal orbit's
  float eccentricity = 0;  // QA: relative to 0.06
  float meanAnomaly = 0, nodeLongitude = 0, perigeeArgument = 0, inclinationOffset = 0, nodeRate = 0;
};

struct GlonassBody {
  std::uint8_t slot = 0;
  std::int8_t channel = 0;
  std::int16_t day = 0;  // of the four-year interval
  float nodeTime = 0;    // seconds of that day
  bool healthy = true;
  float eccentricity = 0;
  float nodeLongitude = 0, perigeeArgument = 0;  // semicircles
  float periodCorrection = 0;                    // seconds, to 43,200
  float periodRate = 0;
  float inclinationOffset = 0;  // semicircles, to 63 degrees
};

struct SbasBody {
  std::uint8_t number = 0;
  std::int32_t x = 0, y = 0, z = 0;  // metres, Earth-fixed
  float vx = 0, vy = 0, vz = 0;
  std::int32_t epochTime = 0;
  std::uint16_t epochWeek = 0;
};

namespace detail {
inline void Zeros(Bytes& b, std::size_t n) {
  b.insert(b.end(), n, 0);
}
}  // namespace detail

// GA or QA: 46 bytes.
inline Bytes GpsLayoutAlmanac(const KeplerBody& k) {
  using namespace body;
  Bytes b;
  U8(b, k.number);
  U16(b, k.week);
  I32(b, k.almanacTime);
  U8(b, 0);  // health, both bytes
  U8(b, 0);
  detail::Zeros(b, 9);  // clock terms
  F32(b, k.sqrtA);
  F32(b, k.eccentricity);
  F32(b, k.meanAnomaly);
  F32(b, k.nodeLongitude);
  F32(b, k.perigeeArgument);
  F32(b, k.inclinationOffset);
  F32(b, k.nodeRate);
  return b;
}

// LA: 47 bytes.
inline Bytes GalileoAlmanac(const KeplerBody& k) {
  using namespace body;
  Bytes b;
  U8(b, k.number);
  F32(b, k.sqrtA);
  F32(b, k.eccentricity);
  F32(b, k.inclinationOffset);
  F32(b, k.nodeLongitude);
  F32(b, k.nodeRate);
  F32(b, k.perigeeArgument);
  F32(b, k.meanAnomaly);
  detail::Zeros(b, 9);  // clock terms and health
  I32(b, k.almanacTime);
  U8(b, 0);
  U8(b, k.week % 4);
  U8(b, 0);
  I16(b, k.week / 4);
  return b;
}

// BA: 45 bytes.
inline Bytes BeiDouAlmanac(const KeplerBody& k) {
  using namespace body;
  Bytes b;
  U8(b, k.number);
  I32(b, k.almanacTime);
  F32(b, k.sqrtA);
  F32(b, k.eccentricity);
  F32(b, k.perigeeArgument);
  F32(b, k.meanAnomaly);
  F32(b, k.nodeLongitude);
  F32(b, k.nodeRate);
  F32(b, k.inclinationOffset);
  detail::Zeros(b, 8);  // clock terms
  U8(b, k.week & 0xFF);
  detail::Zeros(b, 3);  // health
  return b;
}

// NA: 45 bytes.
inline Bytes GlonassAlmanac(const GlonassBody& g) {
  using namespace body;
  Bytes b;
  U8(b, g.slot);
  U8(b, static_cast<std::uint8_t>(g.channel));
  I16(b, g.day);
  F32(b, g.nodeTime);
  U8(b, g.healthy ? 1 : 0);
  detail::Zeros(b, 4);  // clock term
  F64(b, 0.0);          // interval correction
  F32(b, g.eccentricity);
  F32(b, g.nodeLongitude);
  F32(b, g.perigeeArgument);
  F32(b, g.periodCorrection);
  F32(b, g.periodRate);
  F32(b, g.inclinationOffset);
  return b;
}

// WA: 38 bytes.
inline Bytes SbasAlmanac(const SbasBody& s) {
  using namespace body;
  Bytes b;
  U8(b, s.number);
  detail::Zeros(b, 7);  // identity and health
  I32(b, s.x);
  I32(b, s.y);
  I32(b, s.z);
  F32(b, s.vx);
  F32(b, s.vy);
  F32(b, s.vz);
  I32(b, s.epochTime);
  U16(b, s.epochWeek);
  return b;
}

// UO: 23 bytes. The receiver keeps UTC in step with GPS (no offset or drift terms) and announces
// no coming leap second: the future count is the current one.
inline Bytes UtcParameters(std::uint16_t week, std::int8_t leapSeconds) {
  using namespace body;
  Bytes b;
  detail::Zeros(b, 12);  // a0 (f64), a1 (f32)
  U32(b, 0);             // reference time of week, s
  U16(b, week);          // reference week
  U8(b, static_cast<std::uint8_t>(leapSeconds));
  U8(b, 7);  // day of the future leap second
  U16(b, week);
  U8(b, static_cast<std::uint8_t>(leapSeconds));
  return b;
}

}  // namespace ferrox::sim::wire
