/*
 * Fills the gaps of a status record in place: the absent form of its position, then the angles and
 * trend marks of its satellites. Take keeps the newest valid time and the newest position with
 * both forms as members, and CompleteSatellites works from these rather than from the record, so a
 * record without time or place is served by an earlier one. Reset drops both but leaves the leap
 * seconds and almanacs alone.
 */
#include "tessanlib/status/StatusRecordCompleter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "tessanlib/coordinates.h"

namespace {

using SatelliteInfo = corvel::IStatusListener::SatelliteInfo;
namespace C = corvel::zqv::Constellation;

constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr std::int64_t kTrendSpanMs = 120000;

long RoundHalfAway(double v) { return std::lround(v); }

struct Look {
  double azimuth = 0, elevation = 0, before = 0, after = 0;
};

// Compares the elevation now with those at both ends of the trend span: 30, 31, 32 degrees gives 2
// (rising), 32, 31, 30 gives 3 (sinking), 60, 61, 60 gives 1 (highest point) and 31, 30, 31 gives
// 5 (lowest point). When just one neighbour equals the present value, as in 30, 30, 31, no case
// fits and the current mark stays.
int Trend(const Look& l, int current) {
  const double e = l.elevation, eb = l.before, ea = l.after;
  if (e > eb && e < ea) return 2;
  if (e < eb && e > ea) return 3;
  if (e > eb && e > ea) return 1;
  if (e == eb && e == ea) return 4;
  if (e < eb && e < ea) return 5;
  return current;
}

}  // namespace

void CStatusRecordCompleter::Reset() {
  m_lastTime = pellard::CSystemTime();
  m_lastPosition = {};
}

void CStatusRecordCompleter::AddUtcParameters(const corvel::IUTCParametersListener::UTC_PARAMETERS& parameters) {
  m_leapSeconds[parameters.weekNumber()] = parameters.leapSeconds();
}

float CStatusRecordCompleter::NormaliseAngle(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double a = std::fmod(static_cast<double>(radians), kTwoPi);
  // fmod keeps the sign of its dividend: -1.0 is still -1.0 here and becomes about 5.283.
  if (a < 0.0) a += kTwoPi;
  float result = static_cast<float>(a);
  // Rounding to float may land on 2 pi itself.
  if (static_cast<double>(result) >= kTwoPi) result = 0.0f;
  return result;
}

// Acts when exactly one form is present; with both or neither the position stays as it came.
void CStatusRecordCompleter::CompletePosition(corvel::IStatusListener::POSITION& position) const {
  static const CEllipsoid wgs84;
  if (position.xyz && !position.geo) {
    // Built from a value: clang 14 does not count a nested record with member initialisers as
    // default constructible inside the listener that declares it.
    auto& geo = position.geo.emplace(corvel::IStatusListener::GEO_SOLUTION{});
    wgs84.Xyz2Geo(position.xyz->x, position.xyz->y, position.xyz->z, geo.latitude, geo.longitude, geo.height);
    geo.solutionType = position.xyz->solutionType;
  } else if (position.geo && !position.xyz) {
    auto& xyz = position.xyz.emplace(corvel::IStatusListener::XYZ_SOLUTION{});
    wgs84.Geo2Xyz(position.geo->latitude, position.geo->longitude, position.geo->height, xyz.x, xyz.y, xyz.z);
    xyz.solutionType = position.geo->solutionType;
  }
}

void CStatusRecordCompleter::Complete(STATUS& record) {
  Take(record);
  CompleteSatellites(record);
}

void CStatusRecordCompleter::Take(STATUS& record) {
  CompletePosition(record.position);
  // Tested after CompletePosition, so one received form is enough; a position with neither leaves
  // the stored one in force.
  if (record.position.xyz && record.position.geo) m_lastPosition = record.position;
  if (record.dateTime && pellard::CSystemTime::IsValid(*record.dateTime)) m_lastTime = *record.dateTime;
}

void CStatusRecordCompleter::CompleteSatellites(STATUS& record) {
  // Without a valid time and a complete position no look angle can be computed.
  if (!pellard::CSystemTime::IsValid(m_lastTime) || !m_lastPosition.xyz || !m_lastPosition.geo) return;
  pellard::SYSTEMTIME before{}, after{};
  try {
    before = pellard::CSystemTime(m_lastTime) - pellard::CSystemTimeSpan(kTrendSpanMs);
    after = pellard::CSystemTime(m_lastTime) + pellard::CSystemTimeSpan(kTrendSpanMs);
  } catch (const std::exception&) {
    // If the time arithmetic throws, the satellites keep the values they came with.
    return;
  }

  // The record's groups are not touched but through their satellites, so the pointers hold.
  m_done.clear();
  for (auto& [antenna, group] : record.satellites) {
    for (auto& [usi, sat] : group) {
      // A satellite may be listed under several antennas. The first entry computed lends its
      // angles and mark to the later ones, over what they carried, which saves their orbit
      // solutions.
      const auto it = std::find_if(m_done.begin(), m_done.end(), [usi = usi](const auto& d) { return d.first == usi; });
      if (it != m_done.end()) {
        sat.elevationMark = it->second->elevationMark;
        sat.elevation = it->second->elevation;
        sat.azimuth = it->second->azimuth;
        continue;
      }
      std::int16_t n = 0;
      C::EConstellation constellation = C::NONE;
      if (!corvel::zqv::FromReceiverSatNumber(usi, n, constellation)) {
        constellation = C::OTHER;
        n = usi;
      }
      if (constellation == C::GLONASS) n = sat.systemNumber;
      const auto number = static_cast<std::uint8_t>(n);
      Look look;
      double unused = 0;
      ++m_computations;
      if (!m_almanacs.CalculateAZ_EL(constellation, number, m_lastTime, m_lastPosition, look.azimuth,
                                     look.elevation) ||
          !m_almanacs.CalculateAZ_EL(constellation, number, before, m_lastPosition, unused, look.before) ||
          !m_almanacs.CalculateAZ_EL(constellation, number, after, m_lastPosition, unused, look.after)) {
        // One failed solution of the three leaves the satellite's fields as received. It is not
        // entered in m_done, so its entry under another antenna is tried afresh.
        continue;
      }
      const long az = RoundHalfAway(look.azimuth * kDeg);
      const long el = RoundHalfAway(look.elevation * kDeg);
      long dA = 0, dE = 0;
      if (sat.azimuth != 0xFFFF) {
        dA = std::labs(az - long(sat.azimuth));
        if (dA > 359) dA -= 360;
      }
      if (sat.elevation != 127) dE = std::labs(el - long(sat.elevation));
      // Runs before the gaps are filled, because it compares with the received angles. A received
      // elevation of 45 against a computed 48 differs by 3, so the mark is 0; an absent angle
      // (0xFFFF or 127) counts as no difference.
      sat.elevationMark = dA > 2 || dE > 2 ? 0 : Trend(look, sat.elevationMark);
      if (sat.azimuth == 0xFFFF) sat.azimuth = static_cast<std::uint16_t>(az);
      if (sat.elevation == 127) sat.elevation = static_cast<std::int8_t>(el);
      m_done.emplace_back(usi, &sat);
    }
  }
}
