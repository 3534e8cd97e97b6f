#include "simulator/lib/sky/skymodel.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "pellard/systime.h"
#include "rcvlib/zqv/convert.h"
#include "simulator/lib/sky/wgs84.h"
#include "simulator/lib/streams/stream_bodies.h"
#include "simulator/lib/wire/almanac_bodies.h"
#include "simulator/lib/wire/vocabulary.h"

namespace ferrox::sim {

namespace {

namespace C = corvel::zqv::Constellation;

constexpr double kPi = std::numbers::pi;
constexpr std::int64_t kWeekMs = 604'800'000;
constexpr std::int64_t kGpsEpochMs = 315'964'800'000;

// Faster than any satellite of the almanacs' orbits climbs in a receiver's sky (those of
// navigation satellites, from 19,000 km up, climb at most about 0.02 degrees a second).
constexpr double kMostClimbDegPerS = 1.0;

// The base the corrections come from: north, east and up of the receiver, metres.
constexpr double kBaseNorth = -842.0, kBaseEast = 1'215.0, kBaseUp = -12.5;

// The signal slots each constellation's satellites carry a level in.
std::span<const std::uint8_t> SlotsOf(int constellation) {
  static constexpr std::uint8_t kGps[] = {0, 1, 2, 3}, kGlonass[] = {0, 1, 2, 3}, kGalileo[] = {0, 4, 5, 6},
                                kBeiDou[] = {0, 1, 2, 3}, kSbas[] = {0, 5}, kQzss[] = {0, 1, 3, 4};
  switch (constellation) {
    case C::GPS:
      return kGps;
    case C::GLONASS:
      return kGlonass;
    case C::GALILEO:
      return kGalileo;
    case C::BEIDOU:
      return kBeiDou;
    case C::SBAS:
      return kSbas;
    default:
      return kQzss;
  }
}

// Reproducible noise: a hash of seed, time and purpose, turned into a normal deviate.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
// A value as the receiver's little-endian message bytes.
template <class T>
std::array<std::uint8_t, sizeof(T)> SkyBytes(T value) {
  std::array<std::uint8_t, sizeof(T)> bytes;
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

double Normal(std::uint64_t seed, std::uint64_t t, std::uint64_t purpose) {
  const std::uint64_t h1 = Mix(seed ^ Mix(t ^ Mix(purpose)));
  const std::uint64_t h2 = Mix(h1);
  const double u1 = (static_cast<double>(h1 >> 11) + 1.0) / 9007199254740993.0;
  const double u2 = static_cast<double>(h2 >> 11) / 9007199254740992.0;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2 * kPi * u2);
}

// A north, east, up offset at the latitude and longitude, in Earth-fixed axes.
std::array<double, 3> FromLocal(double lat, double lon, double north, double east, double up) {
  const double sp = std::sin(lat), cp = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
  return {-sp * cl * north - sl * east + cp * cl * up, -sp * sl * north + cl * east + cp * sl * up,
          cp * north + sp * up};
}

// Each solution: its scenario name, the type number the receiver sends, and the horizontal
// one-sigma of its position noise in metres.
struct SolutionRow {
  CSkyModel::Solution solution;
  const char* name;
  std::uint8_t type;
  double sigma;
};
constexpr SolutionRow kSolutionRows[] = {
    {CSkyModel::Solution::None, "none", 0, 0.0},
    {CSkyModel::Solution::Standalone, "standalone", 1, 1.5},
    {CSkyModel::Solution::Float, "float", 3, 0.2},
    {CSkyModel::Solution::Fixed, "fixed", 4, 0.01},
};

const SolutionRow& RowOf(CSkyModel::Solution s) {
  for (const SolutionRow& r : kSolutionRows)
    if (r.solution == s) return r;
  return kSolutionRows[0];
}

// A name the scenario reader did not refuse; "base-lost" goes standalone.
CSkyModel::Solution SolutionNamed(const std::string& name) {
  for (const SolutionRow& r : kSolutionRows)
    if (name == r.name) return r.solution;
  return CSkyModel::Solution::Standalone;
}

// Millimetres, whatever the locale.
std::string Decimal(double v) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 3);
  return std::string(text, r.ptr);
}

}  // namespace

CSkyModel::CSkyModel(const Scenario& scenario, std::vector<IssuedAlmanac> almanacs, std::uint64_t startMs)
    : m_scenario(scenario),
      m_almanacs(std::move(almanacs)),
      m_startMs(startMs),
      m_storage(m_leapSeconds),
      m_seen(m_almanacs.size()) {
  m_trackedSince.fill(kNotTracked);
  const std::int64_t week = (static_cast<std::int64_t>(startMs) - kGpsEpochMs) / kWeekMs;
  for (std::int64_t w = week - 8; w < week + 520; ++w)
    if (w >= 0) m_leapSeconds[static_cast<std::uint16_t>(w)] = kLeapSeconds;
  for (const IssuedAlmanac& a : m_almanacs)
    m_storage.AddAlmanac(corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size()));
  const double lat = scenario.latitudeDeg * kPi / 180, lon = scenario.longitudeDeg * kPi / 180;
  const auto xyz = ToEcef(lat, lon, scenario.heightM);
  m_observer.xyz = corvel::IStatusListener::XYZ_SOLUTION{xyz[0], xyz[1], xyz[2], 0, {}};
  m_observer.geo = corvel::IStatusListener::GEO_SOLUTION{lat, lon, scenario.heightM, 0, {}};
  const auto d = FromLocal(lat, lon, kBaseNorth, kBaseEast, kBaseUp);
  for (int i = 0; i < 3; ++i) m_base[i] = xyz[i] + d[i];
}

CSkyModel::State CSkyModel::StateAt(double seconds) const {
  static const std::vector<Scenario::SolutionStep> kDefault = {
      {0, "standalone"}, {15, "float"}, {40, "fixed"}};
  const auto& steps = m_scenario.solution.empty() ? kDefault : m_scenario.solution;
  State state;
  for (std::size_t i = 0; i < steps.size() && steps[i].atSeconds <= seconds; ++i) {
    const bool lost = steps[i].solution == "base-lost";
    if (lost && !state.baseLost) state.baseLostSince = steps[i].atSeconds;
    if (state.baseLost && !lost) state.withoutBase += steps[i].atSeconds - state.baseLostSince;
    state.baseLost = lost;
    state.solution = lost ? Solution::Standalone : SolutionNamed(steps[i].solution);
  }
  if (state.baseLost) state.withoutBase += seconds - state.baseLostSince;
  return state;
}

void CSkyModel::Place(std::uint64_t utcMs, double maskDeg, std::vector<Tracked>& out) const {
  const pellard::SYSTEMTIME gps =
      pellard::CSystemTime::FromUnixMs(static_cast<std::int64_t>(utcMs) + kLeapSeconds * 1000);
  // By satellite number, so that they are reported in its order.
  std::array<Tracked, 256> byNumber{};
  std::bitset<256> up;
  for (std::size_t i = 0; i < m_almanacs.size(); ++i) {
    const IssuedAlmanac& a = m_almanacs[i];
    Seen& seen = m_seen[i];
    if (seen.placed) {
      const std::uint64_t apartMs = utcMs > seen.atMs ? utcMs - seen.atMs : seen.atMs - utcMs;
      if (seen.elevationDeg + kMostClimbDegPerS * static_cast<double>(apartMs) / 1000.0 < maskDeg) continue;
    }
    double az = 0, el = 0;
    seen.placed = false;
    if (!m_storage.CalculateAZ_EL(static_cast<corvel::CAlmanacStorage::EConstellation>(a.constellation),
                                  a.firstByte, gps, m_observer, az, el))
      continue;
    const Tracked t{&a, az * 180 / kPi, el * 180 / kPi};
    seen = Seen{true, utcMs, t.elevationDeg};
    if (t.elevationDeg < maskDeg) continue;
    // GLONASS satellites on one frequency channel share a number; only one of them is up.
    if (!up[a.number] || t.elevationDeg > byNumber[a.number].elevationDeg) byNumber[a.number] = t;
    up[a.number] = true;
  }
  out.clear();
  out.reserve(up.count());
  for (std::size_t number = 0; number < byNumber.size(); ++number)
    if (up[number]) out.push_back(byNumber[number]);
}

EpochModel CSkyModel::Epoch(std::uint64_t utcMs, double maskDeg, std::span<const std::uint16_t> due) const {
  return *SharedEpoch(utcMs, maskDeg, due);
}

std::shared_ptr<const EpochModel> CSkyModel::SharedEpoch(std::uint64_t utcMs, double maskDeg,
                                                         std::span<const std::uint16_t> due) const {
  std::lock_guard lock(m_keptMutex);
  if (utcMs != m_keptMs) {
    m_kept.clear();
    m_keptMs = utcMs;
  }
  for (const Kept& kept : m_kept)
    if (kept.maskDeg == maskDeg && std::equal(kept.due.begin(), kept.due.end(), due.begin(), due.end()))
      return kept.model;
  m_kept.push_back(Kept{maskDeg, std::vector<std::uint16_t>(due.begin(), due.end()),
                        std::make_shared<const EpochModel>(Compose(utcMs, maskDeg, due))});
  return m_kept.back().model;
}

EpochModel CSkyModel::Compose(std::uint64_t utcMs, double maskDeg, std::span<const std::uint16_t> due) const {
  const double seconds = utcMs > m_startMs ? static_cast<double>(utcMs - m_startMs) / 1000.0 : 0.0;
  const State state = StateAt(seconds);
  const std::uint64_t seed = m_scenario.seed;
  const std::uint64_t tick = utcMs / 50;  // one draw per epoch of the finest grid

  const auto isDue = [due](char a, char b) {
    return std::find(due.begin(), due.end(), wire::Id(a, b)) != due.end();
  };
  EpochModel m;
  // The satellites in every form switched on; the masks in the full form unless only the short
  // one is asked for.
  m.forms = FORM_CLASSIC | (isDue('r', 'd') ? FORM_RD : 0u) | (isDue('r', 'D') ? FORM_RD_UPPER : 0u) |
            (isDue('r', 'L') ? FORM_RL : 0u) | (isDue('r', 'S') ? FORM_RS : 0u);
  m.fullMasks = isDue('V', '5') || !isDue('V', '3');
  const pellard::CSystemTime date = pellard::CSystemTime::FromUnixMs(static_cast<std::int64_t>(utcMs));
  m.date = std::array<std::uint16_t, 3>{date.wYear, date.wMonth, date.wDay};

  std::vector<Tracked> tracked;
  Place(utcMs, maskDeg, tracked);
  TrackedSince since;
  since.fill(kNotTracked);
  {
    // A satellite counts its tracking time from the first epoch it was up in after a break.
    std::lock_guard lock(m_trackingMutex);
    for (const Tracked& t : tracked) {
      const std::uint64_t before = m_trackedSince[t.almanac->number];
      since[t.almanac->number] = before == kNotTracked ? utcMs : std::min(before, utcMs);
    }
    m_trackedSince = since;
  }
  unsigned used = 0;
  m.satellites.reserve(tracked.size());
  for (const Tracked& t : tracked) {
    const IssuedAlmanac& a = *t.almanac;
    SatelliteModel s;
    s.number = a.number;
    s.systemNumber = a.slot;
    s.elevation = static_cast<std::int8_t>(std::lround(t.elevationDeg));
    s.azimuth = static_cast<std::uint16_t>((std::lround(t.azimuthDeg / 2) % 180) * 2);
    const double level = 35.0 + 15.0 * std::sin(t.elevationDeg * kPi / 180);
    unsigned k = 0;
    for (std::uint8_t slot : SlotsOf(a.constellation)) {
      const double noise = 0.6 * Normal(seed, tick, (std::uint64_t{a.number} << 8) | slot);
      s.snr[slot] = static_cast<float>(std::clamp(level - 2.0 * k++ + noise, 0.0, 63.0));
    }
    s.trackingTime =
        static_cast<std::uint16_t>(std::min<std::uint64_t>((utcMs - since[a.number]) / 1000, 65535));
    s.used = state.solution != Solution::None && a.constellation != C::SBAS;
    used += s.used;
    m.satellites.push_back(std::move(s));
  }

  // Fewer than four used satellites give no solution.
  const Solution solution = used >= 4 ? state.solution : Solution::None;
  if (solution == Solution::None)
    for (SatelliteModel& s : m.satellites) s.used = false;
  // The navigation status tells the program what the masks tell: used in the position or only
  // tracked.
  for (SatelliteModel& s : m.satellites) s.navigationStatus = s.used ? 0 : 1;
  m.statusWord = 0;
  if (solution != Solution::None) {
    const double lat = m_observer.geo->latitude, lon = m_observer.geo->longitude;
    const double sigma = RowOf(solution).sigma;
    const double north = sigma * Normal(seed, tick, 1), east = sigma * Normal(seed, tick, 2),
                 up = 1.5 * sigma * Normal(seed, tick, 3);
    const auto d = FromLocal(lat, lon, north, east, up);
    const std::uint8_t type = RowOf(solution).type;
    const float sig = static_cast<float>(sigma * 1.8);
    m.xyz = XyzModel{m_observer.xyz->x + d[0], m_observer.xyz->y + d[1], m_observer.xyz->z + d[2], sig, type};
    const double radius = kWgs84A + m_scenario.heightM;
    m.geo = GeoModel{lat + north / radius, lon + east / (radius * std::cos(lat)), m_scenario.heightM + up,
                     sig, type};
    const double dop = 4.0 / std::sqrt(static_cast<double>(used));
    m.dop = std::array<float, 3>{static_cast<float>(dop * 0.55), static_cast<float>(dop * 0.9),
                                 static_cast<float>(dop * 0.5)};
    m.rms = std::array<float, 4>{static_cast<float>(sigma), static_cast<float>(1.5 * sigma), 0.01f, 0.015f};
    if (solution == Solution::Float || solution == Solution::Fixed) {
      const std::array<double, 3> b{m.xyz->x - m_base[0], m.xyz->y - m_base[1], m.xyz->z - m_base[2]};
      m.baseline = b;
      m.ab = "AB,0,0,0,V,0," + Decimal(b[0]) + "," + Decimal(b[1]) + "," + Decimal(b[2]);
    }
  }

  // The receiver's clock: the time it has tracked, its oscillator's offset (a few tenths of a
  // ppm, slowly wandering), the clock's offset from GPS time and its derivative.
  m.tt = SkyBytes(static_cast<std::uint32_t>(seconds));
  m.oo = SkyBytes(static_cast<float>(0.25e-6 + 0.01e-6 * std::sin(seconds / 600.0) + 0.002e-6 * Normal(seed, tick, 4)));
  m.to = SkyBytes(1.5e-4 + 2e-9 * seconds + 5e-9 * Normal(seed, tick, 5));
  m.doValue = SkyBytes(static_cast<float>(0.002e-6 + 0.0005e-6 * Normal(seed, tick, 6)));
  // The attitude of a two-antenna receiver and the level and compass unit: a heading that turns
  // slowly through the circle, small level angles, their accuracies (radians), the field in uT.
  const double turning = std::fmod(seconds / 3600.0, 1.0) * 2 * kPi;
  m.heading = {static_cast<float>(turning), static_cast<float>(0.01 * std::sin(seconds / 60.0)), 0.002f, 0.004f};

  // The correction link: messages arrive every second until the base is lost, then age.
  StreamsModel streams;
  streams.imu = ImuModel{0, static_cast<float>(0.005 * std::sin(seconds / 45.0)),
                         static_cast<float>(0.004 * std::cos(seconds / 50.0)), static_cast<float>(kPi - turning), 48};
  DataLinkModel link;
  link.station = "0001";
  link.received = static_cast<int>(seconds - state.withoutBase);
  link.delay = state.baseLost ? static_cast<int>(seconds - state.baseLostSince) : 0;
  link.quality = state.baseLost ? "0" : "100";
  streams.links.push_back(link);
  AddStreams(m, streams);

  for (const IssuedAlmanac& a : m_almanacs)
    if (std::find(due.begin(), due.end(), a.id) != due.end()) m.extra.emplace_back(a.id, a.body);
  if (isDue('U', 'O')) {
    const std::int64_t gpsMs = static_cast<std::int64_t>(utcMs) + kLeapSeconds * 1000;
    const auto week = static_cast<std::uint16_t>((gpsMs - kGpsEpochMs) / kWeekMs);
    m.extra.emplace_back(wire::kUO, wire::UtcParameters(week, kLeapSeconds));
  }
  return m;
}

}  // namespace ferrox::sim
