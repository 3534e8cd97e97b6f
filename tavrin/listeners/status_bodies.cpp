#include "tavrin/listeners/status_bodies.h"

#include <bit>
#include <cmath>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/convert.h"
#include "rcvlib/zqv/text.h"

namespace corvel::bodies {

namespace {

using SL = IStatusListener;

SL::ESolutionType SolutionType(std::uint8_t b) {
  return b < SL::kSolutionTypeCount ? static_cast<SL::ESolutionType>(b) : SL::SOLUTION_NONE;
}

std::optional<SL::XYZ_SOLUTION> DecodeXyz(const std::uint8_t* body, std::size_t length, std::size_t expected,
                                          std::size_t typeOffset) {
  if (!body || length != expected) return std::nullopt;
  SL::XYZ_SOLUTION s;
  s.x = F64(body);
  s.y = F64(body + 8);
  s.z = F64(body + 16);
  if (std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z)) return std::nullopt;
  s.sigma = F32(body + 24);
  s.solutionType = SolutionType(body[typeOffset]);
  return s;
}

struct SlotRow {
  std::uint8_t constellation;
  std::uint8_t channel;
  std::uint8_t slot;
};

// Receiver channel codes per constellation and the slot their values are shown in.
constexpr SlotRow kSlots[] = {
    // GPS
    {1, 1, 0},
    {1, 3, 1},
    {1, 9, 2},
    {1, 15, 3},
    {1, 16, 3},
    {1, 22, 4},
    {1, 23, 4},
    {1, 29, 5},
    {1, 31, 5},
    // GLONASS: channels 7 and 8 cross over
    {2, 1, 0},
    {2, 2, 1},
    {2, 8, 2},
    {2, 7, 3},
    {2, 12, 4},
    {2, 14, 4},
    // Galileo
    {3, 3, 0},
    {3, 4, 0},
    {3, 21, 4},
    {3, 23, 4},
    {3, 13, 5},
    {3, 15, 5},
    {3, 18, 6},
    {3, 19, 6},
    {3, 9, 7},
    {3, 10, 7},
    // BeiDou
    {4, 1, 0},
    {4, 29, 1},
    {4, 31, 1},
    {4, 24, 2},
    {4, 13, 3},
    {4, 7, 4},
    {4, 21, 5},
    {4, 22, 5},
    {4, 23, 5},
    // SBAS
    {5, 1, 0},
    {5, 21, 5},
    {5, 23, 5},
    // QZSS L1-SAIF
    {6, 5, 0},
    // QZSS
    {7, 1, 0},
    {7, 2, 0},
    {7, 29, 1},
    {7, 31, 1},
    {7, 15, 3},
    {7, 16, 3},
    {7, 22, 4},
    {7, 23, 4},
    {7, 12, 6},
    {7, 9, 7},
    // IRNSS
    {8, 21, 0},
};

// The whole table expanded for look-up by index: 10 constellation codes by 32 channel codes.
struct SlotTable {
  std::uint8_t slot[10][32];
  constexpr SlotTable() : slot{} {
    for (auto& row : slot)
      for (auto& s : row) s = 255;
    for (const SlotRow& r : kSlots) slot[r.constellation][r.channel] = r.slot;
  }
};
constexpr SlotTable kSlotTable;

int LeadingInt(std::wstring_view text) {
  int v = 0;
  return pellard::scan(text, L"%d", &v) == 1 ? v : 0;
}

}  // namespace

std::optional<std::uint32_t> DecodeTime(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kTimeLength) return std::nullopt;
  return U32(body);
}

std::optional<DATE> DecodeRD(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kRDLength) return std::nullopt;
  return DATE{U16(body), body[2], body[3]};
}

std::optional<SL::XYZ_SOLUTION> DecodePO(const std::uint8_t* body, std::size_t length) {
  return DecodeXyz(body, length, kPOLength, 28);
}

std::optional<SL::XYZ_SOLUTION> DecodePV(const std::uint8_t* body, std::size_t length) {
  return DecodeXyz(body, length, kPVLength, 44);
}

std::optional<SL::GEO_SOLUTION> DecodePG(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kPOLength) return std::nullopt;
  SL::GEO_SOLUTION g;
  g.latitude = F64(body);
  g.longitude = F64(body + 8);
  g.height = F64(body + 16);
  if (std::isnan(g.latitude) || std::isnan(g.longitude) || std::isnan(g.height)) return std::nullopt;
  g.sigma = F32(body + 24);
  g.solutionType = SolutionType(body[28]);
  return g;
}

std::optional<SL::DOP> DecodeDP(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kDPLength) return std::nullopt;
  const float h = F32(body);
  const float v = F32(body + 4);
  // Every step rounds to single precision, as the receiver's own figure does.
  const float h2 = static_cast<float>(std::pow(h, 2));
  const float v2 = static_cast<float>(std::pow(v, 2));
  const float sum = h2 + v2;
  SL::DOP d;
  d.pdop = static_cast<double>(static_cast<float>(std::sqrt(sum)));
  d.hdop = h;
  d.vdop = v;
  return d;
}

std::optional<SL::RMS> DecodeSG(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kSGLength) return std::nullopt;
  return SL::RMS{F32(body), F32(body + 4), F32(body + 8), F32(body + 12)};
}

std::optional<SATELLITE_MASKS> DecodeV3(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kV3Length) return std::nullopt;
  SATELLITE_MASKS m;
  m.gps = U32(body + 4);
  m.glonass = U32(body + 8);
  m.statusWord = U16(body + 12);
  return m;
}

std::optional<SATELLITE_MASKS> DecodeV5(const std::uint8_t* body, std::size_t length) {
  if (!body || length != kV5Length) return std::nullopt;
  const auto wide = [body](std::size_t at) {
    return U32(body + at) | (std::uint64_t{U32(body + at + 4)} << 32);
  };
  SATELLITE_MASKS m;
  m.full = true;
  m.statusWord = U16(body + 4);
  m.gps = U32(body + 6);
  m.glonass = U32(body + 10);
  m.galileo = wide(14);
  m.beidou = wide(22);
  m.sbas = wide(30);
  m.qzss = U32(body + 38);
  m.irnss = U32(body + 42);
  return m;
}

std::optional<std::array<float, 4>> DecodeHeading(const std::uint8_t* body, std::size_t length) {
  if (!body || length == 0 || length % 4 != 0) return std::nullopt;
  std::array<float, 4> h;
  h.fill(std::nanf(""));
  const std::size_t n = length < 16 ? length / 4 : 4;
  for (std::size_t i = 0; i < n; ++i) h[i] = F32(body + 4 * i);
  if (std::isnan(h[0]) || std::isnan(h[1])) return std::nullopt;
  return h;
}

SL::SATELLITE_COUNTS CountSatellites(const SATELLITE_MASKS& m) {
  SL::SATELLITE_COUNTS c;
  c.statusWord = m.statusWord;
  c.counts[0] = static_cast<std::uint8_t>(std::popcount(m.gps));
  c.counts[1] = static_cast<std::uint8_t>(std::popcount(m.glonass));
  if (m.full) {
    c.counts[2] = static_cast<std::uint8_t>(std::popcount(m.galileo));
    c.counts[3] = static_cast<std::uint8_t>(std::popcount(m.beidou));
    c.counts[4] = static_cast<std::uint8_t>(std::popcount(m.sbas));
    c.counts[5] = static_cast<std::uint8_t>(std::popcount(m.qzss));
    c.counts[6] = static_cast<std::uint8_t>(std::popcount(m.irnss));
  }
  return c;
}

bool IsUsed(const SATELLITE_MASKS& m, std::uint8_t satelliteNumber) {
  std::int16_t number = 0;
  zqv::Constellation::EConstellation constellation = zqv::Constellation::OTHER;
  const bool decoded = zqv::FromReceiverSatNumber(satelliteNumber, number, constellation);
  if (!decoded) constellation = zqv::Constellation::OTHER;
  int bit = 0;
  if (constellation == zqv::Constellation::GLONASS)
    bit = satelliteNumber - 38;
  else if (decoded && number != zqv::kNoSatNumber)
    bit = number - 1;
  if (bit < 0) return false;
  const auto test32 = [bit](std::uint32_t mask) { return bit < 32 && ((mask >> bit) & 1u) != 0; };
  const auto test64 = [bit](std::uint64_t mask) { return bit < 64 && ((mask >> bit) & 1u) != 0; };
  switch (constellation) {
    case zqv::Constellation::GPS:
      return test32(m.gps);
    case zqv::Constellation::GLONASS:
      return test32(m.glonass);
    case zqv::Constellation::GALILEO:
      return m.full && test64(m.galileo);
    case zqv::Constellation::BEIDOU:
      return m.full && test64(m.beidou);
    case zqv::Constellation::SBAS:
      return m.full && test64(m.sbas);
    case zqv::Constellation::QZSS:
      return m.full && test32(m.qzss);
    case zqv::Constellation::IRNSS:
      return m.full && test32(m.irnss);
    default:
      return false;
  }
}

std::optional<SL::RTK_PARAMETERS> ParseRtkParameters(std::wstring_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<pellard::ustring> fields;
  if (!zqv::SplitList(text, fields, L',') || fields.size() < 2) return std::nullopt;
  struct Group {
    wchar_t letter;
    std::vector<std::wstring_view> values;
  };
  std::vector<Group> groups;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const pellard::ustring& f = fields[i];
    if (f == L"V" || f == L"N" || f == L"D") {
      groups.push_back(Group{f[0], {}});
    } else {
      if (groups.empty()) return std::nullopt;
      groups.back().values.push_back(f);
    }
  }
  if (fields[1] != L"RTKPAR" || groups.size() < 3 || groups[2].values.size() < 2) return std::nullopt;
  SL::RTK_PARAMETERS p;
  p.tag = static_cast<std::uint16_t>(groups[2].letter);
  p.value = LeadingInt(groups[2].values[0]);
  p.flag = LeadingInt(groups[2].values[1]) != 0;
  return p;
}

std::optional<std::int64_t> ParseDuration(std::wstring_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<pellard::ustring> fields;
  if (!zqv::SplitList(text, fields, L',')) return std::nullopt;
  for (const pellard::ustring& f : fields) {
    std::uint64_t ms = 0;
    if (zqv::ParseTimeInterval(f, ms)) return static_cast<std::int64_t>(ms);
  }
  return std::nullopt;
}

int SignalSlotFromChannel(unsigned constellation, int channel) {
  if (constellation >= 10 || channel < 0 || channel >= 32) return 255;
  return kSlotTable.slot[constellation][channel];
}

int ConstellationOf(std::uint8_t satelliteNumber) {
  std::int16_t number = 0;
  zqv::Constellation::EConstellation constellation = zqv::Constellation::OTHER;
  if (!zqv::FromReceiverSatNumber(satelliteNumber, number, constellation)) return zqv::Constellation::OTHER;
  return constellation;
}

pellard::SYSTEMTIME MakeDateTime(const std::optional<DATE>& date, std::uint32_t timeOfDay) {
  pellard::SYSTEMTIME st;
  if (date) {
    st.wYear = date->year;
    st.wMonth = date->month;
    st.wDay = date->day;
  }
  // A receiver may report a time of day at or past 24 h (around a leap second or a day change);
  // the hour wraps so the record keeps a valid time.
  st.wHour = static_cast<pellard::WORD>(timeOfDay / 3'600'000 % 24);
  st.wMinute = static_cast<pellard::WORD>(timeOfDay / 60'000 % 60);
  st.wSecond = static_cast<pellard::WORD>(timeOfDay / 1'000 % 60);
  st.wMilliseconds = static_cast<pellard::WORD>(timeOfDay % 1'000);
  return st;
}

}  // namespace corvel::bodies
