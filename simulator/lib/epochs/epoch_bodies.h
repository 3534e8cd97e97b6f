// The bodies the simulated receiver sends for an epoch model, and the epoch's messages in the
// order the receiver writes them: the RT marker, the epoch's messages, then the ET and || markers.
//
// Bodies are little-endian and exclude id, length field and checksum (simulator/lib/frames.h
// frames them). The compact forms are packed the way the receiver packs them: rd and rD hold at
// most 63 satellite blocks per part and 16 records per satellite; rL at most 8 groups of 31
// satellites.
//
// Header-only so that benchmarks, which do not link the simulator, can build the same bodies.
//
// Thread safety: pure functions.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "rcvlib/zqv/convert.h"
#include "simulator/lib/epochs/epoch_model.h"
#include "simulator/lib/wire/channels.h"
#include "simulator/lib/wire/writer.h"

namespace ferrox::sim {

using Message = std::pair<std::uint16_t, Bytes>;

namespace body {

inline Bytes Time(std::uint32_t timeOfDay) {
  Bytes b;
  U32(b, timeOfDay);
  return b;
}

inline Bytes Date(const std::array<std::uint16_t, 3>& d) {
  Bytes b;
  U16(b, d[0]);
  U8(b, d[1]);
  U8(b, d[2]);
  U8(b, 0);
  return b;
}

inline Bytes PO(const XyzModel& p) {
  Bytes b;
  F64(b, p.x);
  F64(b, p.y);
  F64(b, p.z);
  F32(b, p.sigma);
  U8(b, p.solutionType);
  return b;
}

inline Bytes PV(const XyzModel& p, const VelocityModel& v) {
  Bytes b;
  F64(b, p.x);
  F64(b, p.y);
  F64(b, p.z);
  F32(b, p.sigma);
  F32(b, v.vx);
  F32(b, v.vy);
  F32(b, v.vz);
  F32(b, v.sigma);
  U8(b, p.solutionType);
  return b;
}

inline Bytes PG(const GeoModel& g) {
  Bytes b;
  F64(b, g.latitude);
  F64(b, g.longitude);
  F64(b, g.height);
  F32(b, g.sigma);
  U8(b, g.solutionType);
  return b;
}

inline Bytes DP(const std::array<float, 3>& d) {
  Bytes b;
  for (float f : d) F32(b, f);
  U8(b, 0);
  return b;
}

inline Bytes SG(const std::array<float, 4>& r) {
  Bytes b;
  for (float f : r) F32(b, f);
  U8(b, 0);
  return b;
}

inline Bytes Floats(const std::vector<float>& values) {
  Bytes b;
  for (float f : values) F32(b, f);
  return b;
}

template <std::size_t N>
Bytes Raw(const std::array<std::uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}

inline Bytes BL(const std::array<double, 3>& v) {
  Bytes b;
  for (double d : v) F64(b, d);
  for (int i = 0; i < 9; ++i) U8(b, 0);
  return b;
}

// The receiver's satellite masks of the used satellites.
struct Masks {
  std::uint32_t gps = 0, glonass = 0, qzss = 0, irnss = 0;
  std::uint64_t galileo = 0, beidou = 0, sbas = 0;
};

inline Masks UsedMasks(const std::vector<SatelliteModel>& sats) {
  namespace C = corvel::zqv::Constellation;
  Masks m;
  for (const SatelliteModel& s : sats) {
    if (!s.used) continue;
    std::int16_t n = 0;
    C::EConstellation c = C::OTHER;
    if (!corvel::zqv::FromReceiverSatNumber(s.number, n, c)) continue;
    const auto set32 = [](std::uint32_t& mask, int bit) {
      if (bit >= 0 && bit < 32) mask |= 1u << bit;
    };
    const auto set64 = [](std::uint64_t& mask, int bit) {
      if (bit >= 0 && bit < 64) mask |= std::uint64_t{1} << bit;
    };
    switch (c) {
      case C::GPS:
        set32(m.gps, n - 1);
        break;
      case C::GLONASS:
        set32(m.glonass, s.number - 38);
        break;
      case C::GALILEO:
        set64(m.galileo, n - 1);
        break;
      case C::BEIDOU:
        set64(m.beidou, n - 1);
        break;
      case C::SBAS:
        set64(m.sbas, n - 120);
        break;
      case C::QZSS:
        set32(m.qzss, n - 1);
        break;
      case C::IRNSS:
        set32(m.irnss, n - 1);
        break;
      default:
        break;
    }
  }
  return m;
}

inline Bytes V3(const Masks& m, std::uint16_t statusWord) {
  Bytes b;
  U32(b, 0);
  U32(b, m.gps);
  U32(b, m.glonass);
  U16(b, statusWord);
  return b;
}

inline Bytes V5(const Masks& m, std::uint16_t statusWord) {
  Bytes b;
  U32(b, 0);
  U16(b, statusWord);
  U32(b, m.gps);
  U32(b, m.glonass);
  U64(b, m.galileo);
  U64(b, m.beidou);
  U64(b, m.sbas);
  U32(b, m.qzss);
  U32(b, m.irnss);
  return b;
}

inline bool IsGlonass(std::uint8_t number) {
  return number >= 38 && number <= 70;
}

// The channel code the receiver uses for a slot of the satellite's constellation; 0 (no slot in
// any constellation) when there is none.
inline unsigned ChannelFor(std::uint8_t number, std::uint8_t slot) {
  std::int16_t n = 0;
  corvel::zqv::Constellation::EConstellation c = corvel::zqv::Constellation::OTHER;
  if (!corvel::zqv::FromReceiverSatNumber(number, n, c)) return 0;
  return wire::ChannelOf(c, slot);
}

inline std::size_t CompactRecordSize(unsigned kind) {
  return kind == 0 ? 14 : kind == 1 ? 10 : 6;
}
inline unsigned CompactSizeCheck(unsigned kind) {
  return kind < 2 ? 4 : 0;
}

// Splits a value into whole units (at most 63) and parts of 1/denominator, as the compact forms
// carry them.
inline std::pair<unsigned, unsigned> Split(float value, int denominator) {
  const long units = std::lround(std::max(0.0f, value) * static_cast<float>(denominator));
  if (units / denominator > 63) return {63u, static_cast<unsigned>(denominator - 1)};
  return {static_cast<unsigned>(units / denominator), static_cast<unsigned>(units % denominator)};
}

// One compact signal record as the receiver lays it out at its longest (14 bytes): the shorter
// record kinds send its first bytes. Filled in place: a sky sends one per signal per epoch.
struct CompactRecord {
  std::array<std::uint8_t, 14> bytes{};
  void Put16(std::size_t at, unsigned v) {
    bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  void Put32(std::size_t at, std::uint32_t v) {
    Put16(at, v & 0xFFFF);
    Put16(at + 2, v >> 16);
  }
  void AppendTo(Bytes& b, std::size_t size) const {
    b.insert(b.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  }
};

// One rd/rD satellite block.
inline void RdSatellite(Bytes& b, const SatelliteModel& s, unsigned kind) {
  // At most 16 records: channel, snr.
  std::array<std::pair<unsigned, float>, 16> signals{};
  std::size_t count = 0;
  for (const auto& [slot, snr] : s.snr) {
    if (count == signals.size()) break;
    if (unsigned ch = ChannelFor(s.number, slot)) signals[count++] = {ch, snr};
  }
  if (count == 0) signals[count++] = {0u, 0.0f};  // a block carries at least one record
  for (int i = 0; i < 4; ++i) U8(b, 0);
  U8(b, s.number);
  U8(b, static_cast<unsigned>(count - 1));
  const std::size_t size = CompactRecordSize(kind);
  const unsigned tracking = std::min(1023u, s.trackingTime * 10u);
  for (std::size_t i = 0; i < count; ++i) {
    const auto [channel, snr] = signals[i];
    const auto [whole, sixteenths] = Split(snr, 16);
    CompactRecord r;
    r.Put16(0, (s.navigationStatus & 0x3Fu) | ((s.systemNumber & 0x3Fu) << 10));
    r.Put32(2, whole | (channel << 7));
    r.Put16(6, tracking | 0x400u | (sixteenths << 12));
    r.AppendTo(b, size);
  }
}

// rd or rD: one body per part, all of one instance.
inline std::vector<Bytes> Rd(const std::vector<SatelliteModel>& sats, std::uint32_t timeOfDay,
                             std::uint16_t instance, unsigned parts, unsigned kind) {
  std::vector<Bytes> out;
  const std::size_t perPart =
      std::max<std::size_t>(1, std::min<std::size_t>(63, (sats.size() + parts - 1) / std::max(1u, parts)));
  std::size_t next = 0;
  do {
    const std::size_t count = std::min(perPart, sats.size() - next);
    const bool last = next + count >= sats.size();
    Bytes b;
    U16(b, instance);
    U16(b, last ? 0x8000u : 0u);
    U32(b, timeOfDay);
    U32(b, (CompactSizeCheck(kind) << 13) | (static_cast<std::uint32_t>(count) << 21) | (kind << 27));
    U32(b, 0);  // no words after the header
    for (std::size_t i = 0; i < count; ++i) RdSatellite(b, sats[next + i], kind);
    next += count;
    out.push_back(std::move(b));
  } while (next < sats.size());
  return out;
}

inline Bytes RL(const std::vector<SatelliteModel>& sats, std::uint32_t timeOfDay, std::uint16_t instance,
                unsigned kind) {
  unsigned groups = 1;
  for (const SatelliteModel& s : sats) groups = std::max(groups, std::min(8u, s.rlGroup + 1u));
  Bytes b;
  U16(b, instance);
  U16(b, 0);
  U32(b, timeOfDay);
  U16(b, 0);
  U8(b, groups - 1);
  const std::size_t size = CompactRecordSize(kind);
  for (unsigned g = 0; g < groups; ++g) {
    std::vector<const SatelliteModel*> members;
    for (const SatelliteModel& s : sats)
      if (std::min(7u, unsigned{s.rlGroup}) == g && members.size() < 31) members.push_back(&s);
    U16(b, CompactSizeCheck(kind) | (static_cast<unsigned>(members.size()) << 8) | (kind << 13));
    for (const SatelliteModel* s : members) {
      for (int i = 0; i < 4; ++i) U8(b, 0);
      U8(b, s->number);
      U8(b, static_cast<unsigned>(std::max<std::size_t>(s->snr.size(), 1) - 1));
      const unsigned tracking = std::min(1023u, s->trackingTime * 10u);
      const auto record = [&](std::uint8_t slot, float snr) {
        const auto [whole, tenths] = Split(snr, 10);
        CompactRecord r;
        r.Put16(0, (s->navigationStatus & 0x3Fu) | ((s->systemNumber & 0x1Fu) << 11));
        r.Put32(2, whole | 0x40u | ((slot & 0x7u) << 9));
        r.Put16(6, 0);
        r.Put16(8, tracking | (tenths << 12));
        r.AppendTo(b, size);
      };
      if (s->snr.empty()) record(0, 0.0f);
      for (const auto& [slot, snr] : s->snr) record(slot, snr);
    }
  }
  return b;
}

inline Bytes RS(const std::vector<SatelliteModel>& sats, unsigned kind) {
  const std::size_t size = kind == 0 ? 15 : kind == 1 ? 11 : 7;
  std::vector<const SatelliteModel*> withSignals;
  for (const SatelliteModel& s : sats)
    if (!s.snr.empty()) withSignals.push_back(&s);
  const unsigned n = static_cast<unsigned>(std::min<std::size_t>(withSignals.size(), 255 + 31));
  Bytes b;
  const unsigned low = std::min(n, 255u);
  U16(b, low | ((n - low) << 8) | ((kind & 3u) << 13));
  for (unsigned i = 0; i < n; ++i) {
    const SatelliteModel& s = *withSignals[i];
    U16(b, s.number | (static_cast<unsigned>(s.snr.size() - 1) << 8));
    for (const auto& [slot, snr] : s.snr) {
      const auto [whole, tenths] = Split(snr, 10);
      std::array<std::uint8_t, 15> r{};
      r[0] = slot;
      r[3] = static_cast<std::uint8_t>(whole);
      r[10] = static_cast<std::uint8_t>(tenths << 4);
      b.insert(b.end(), r.begin(), r.begin() + static_cast<std::ptrdiff_t>(size));
    }
  }
  return b;
}

inline Bytes XS(const std::map<std::int32_t, std::array<std::uint8_t, 3>>& table) {
  static constexpr std::int32_t kCodes[] = {1, 2, 5, 3, 4, 7, 8};  // mask bit to constellation code
  Bytes b = {4, 0, 0, 3, 0};
  for (unsigned bit = 0; bit < std::size(kCodes); ++bit) {
    auto it = table.find(kCodes[bit]);
    if (it == table.end()) continue;
    b[2] = static_cast<std::uint8_t>(b[2] | (1u << bit));
    b.insert(b.end(), it->second.begin(), it->second.end());
  }
  return b;
}

}  // namespace body

// Every message of the epoch in the receiver's order, markers included. `instance` numbers the
// compact messages' epochs.
inline std::vector<Message> EpochMessages(const EpochModel& m, std::uint32_t timeOfDay,
                                          std::uint16_t instance) {
  using body::Id;
  std::vector<Message> out;
  std::vector<std::uint16_t> composed;
  out.reserve(48 + m.extra.size());
  composed.reserve(48);
  const auto add = [&](std::uint16_t id, Bytes b) {
    if (std::find(composed.begin(), composed.end(), id) != composed.end() && m.overrides.count(id)) return;
    composed.push_back(id);
    auto o = m.overrides.find(id);
    out.emplace_back(id, o != m.overrides.end() ? o->second : std::move(b));
  };
  const std::vector<SatelliteModel>& sats = m.satellites;
  const std::size_t n = sats.size();

  add(Id('~', '~'), body::Time(timeOfDay));
  if (m.date) add(Id('R', 'D'), body::Date(*m.date));
  if ((m.forms & (FORM_CLASSIC | FORM_RS)) && n) {
    Bytes si;
    for (const SatelliteModel& s : sats) si.push_back(s.number);
    add(Id('S', 'I'), std::move(si));
  }
  if ((m.forms & FORM_CLASSIC) && n) {
    Bytes nn, ss, el, az, tc;
    Bytes e[4];
    for (const SatelliteModel& s : sats) {
      if (body::IsGlonass(s.number)) nn.push_back(s.systemNumber);
      ss.push_back(s.navigationStatus);
      el.push_back(static_cast<std::uint8_t>(s.elevation));
      az.push_back(s.azimuth == 0xFFFF ? 255 : static_cast<std::uint8_t>(s.azimuth / 2));
      body::U16(tc, s.trackingTime);
      for (std::uint8_t k = 0; k < 4; ++k) {
        auto it = s.snr.find(k);
        e[k].push_back(it == s.snr.end() ? 255 : static_cast<std::uint8_t>(std::lround(it->second)));
      }
    }
    ss.push_back(0);
    if (!nn.empty()) add(Id('N', 'N'), std::move(nn));
    add(Id('S', 'S'), std::move(ss));
    add(Id('E', 'C'), std::move(e[0]));
    add(Id('E', '1'), std::move(e[1]));
    add(Id('E', '2'), std::move(e[2]));
    add(Id('E', '3'), std::move(e[3]));
    add(Id('E', 'L'), std::move(el));
    add(Id('A', 'Z'), std::move(az));
    add(Id('T', 'C'), std::move(tc));
  }
  if (m.forms & FORM_RS) add(Id('r', 'S'), body::RS(sats, m.recordKind));
  if (m.forms & FORM_RD)
    for (Bytes& part : body::Rd(sats, timeOfDay, instance, m.rdParts, m.recordKind))
      add(Id('r', 'd'), std::move(part));
  if (m.forms & FORM_RD_UPPER)
    for (Bytes& part : body::Rd(sats, timeOfDay, instance, m.rdParts, m.recordKind))
      add(Id('r', 'D'), std::move(part));
  if (m.forms & FORM_RL) add(Id('r', 'L'), body::RL(sats, timeOfDay, instance, m.recordKind));
  if (!m.constellations.empty()) add(Id('X', 'S'), body::XS(m.constellations));
  if (n) {
    const body::Masks masks = body::UsedMasks(sats);
    if (m.fullMasks)
      add(Id('V', '5'), body::V5(masks, m.statusWord));
    else
      add(Id('V', '3'), body::V3(masks, m.statusWord));
  }
  if (m.pi) add(Id('P', 'I'), Bytes{*m.pi});
  if (m.xyz) {
    add(Id('P', 'O'), body::PO(*m.xyz));
    if (m.velocity) add(Id('P', 'V'), body::PV(*m.xyz, *m.velocity));
  }
  if (m.geo) add(Id('P', 'G'), body::PG(*m.geo));
  if (m.dop) add(Id('D', 'P'), body::DP(*m.dop));
  if (m.rms) add(Id('S', 'G'), body::SG(*m.rms));
  if (m.tt) add(Id('T', 'T'), body::Raw(*m.tt));
  if (m.oo) add(Id('O', 'O'), body::Raw(*m.oo));
  if (m.to) add(Id('T', 'O'), body::Raw(*m.to));
  if (m.doValue) add(Id('D', 'O'), body::Raw(*m.doValue));
  if (!m.heading.empty()) add(Id('h', 'a'), body::Floats(m.heading));
  if (m.xx) add(Id('X', 'X'), body::Text(*m.xx));
  if (m.rk) add(Id('R', 'K'), body::Text(*m.rk));
  if (m.baseline) add(Id('B', 'L'), body::BL(*m.baseline));
  if (m.ab) add(Id('A', 'B'), body::Text(*m.ab));
  if (m.av) add(Id('A', 'V'), Bytes{*m.av});
  // Replacement bodies of messages the model does not compose go out as they are.
  for (const auto& [id, b] : m.overrides)
    if (std::find(composed.begin(), composed.end(), id) == composed.end()) out.emplace_back(id, b);
  for (const Message& e : m.extra) out.push_back(e);
  out.emplace_back(Id(':', ':'), body::Time(timeOfDay));
  // The epoch end carries the time as well: an empty body would never reach a listener.
  out.emplace_back(Id('|', '|'), body::Time(timeOfDay));
  return out;
}

}  // namespace ferrox::sim
