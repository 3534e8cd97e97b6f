/*
 * Turns stored almanacs and a time into satellite coordinates, and those into the angles at which
 * an observer sees them. AddAlmanac sorts a record by kind and prepares its elements once; a
 * position request then finds it by key, converts the time to the week or day count of that kind,
 * takes the offset from the reference time and runs the matching model. CalculateAZ_EL builds on
 * CalculateSatellieCoordinates and rotates the line of sight into north, east and up. The record
 * map is shared and used under m_lock, and GLONASS requests need the leap-second table filled
 * first.
 */
#include "tavrin/listeners/almanacstorage.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <numbers>

#include "pellard/matrix.h"
#include "tavrin/listeners/glonassorbit.h"

namespace corvel {

namespace {

using pellard::CSystemTime;
using pellard::CSystemTimeSpan;

constexpr std::int64_t kMsPerWeek = 604800000;
constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kGlonassOffsetMs = 3 * 3600 * 1000;
constexpr std::int64_t kBeiDouBehindGpsMs = 14 * 1000;
// Days by which a computed day may miss the almanac day. It exceeds half of a 1461-day interval,
// so one step cannot overshoot: a gap of 1001 days becomes -460, which is accepted.
constexpr int kGlonassDayWindow = 1000;
constexpr int kMaxWeekDifference = 4;
// The day window moves the interval by four years a round; an almanac day of any 16-bit value is
// reached in fewer rounds than this.
constexpr int kMaxIntervalRounds = 64;

namespace C = zqv::Constellation;

// The code fills the high byte and the satellite the low one, so the records of one constellation
// are neighbours in the map. Code 1 with satellite 5 gives 261.
std::uint16_t Key(int code, unsigned satellite) {
  return static_cast<std::uint16_t>(((code & 0xFF) << 8) | (satellite & 0xFF));
}

// The code follows from the record's dynamic type, not from its contents. 0 means no known kind,
// and AddAlmanac drops such a record.
int CodeOf(const zqv::Almanac& a) {
  if (dynamic_cast<const zqv::GPSAlmanac*>(&a)) return C::GPS;
  if (dynamic_cast<const zqv::GLONASSAlmanac*>(&a)) return C::GLONASS;
  if (dynamic_cast<const zqv::GalileoAlmanac*>(&a)) return C::GALILEO;
  if (dynamic_cast<const zqv::BeiDouAlmanac*>(&a)) return C::BEIDOU;
  if (dynamic_cast<const zqv::WAASAlmanac*>(&a)) return C::SBAS;
  if (dynamic_cast<const zqv::QZSSAlmanac*>(&a)) return C::QZSS;
  if (dynamic_cast<const zqv::IRNSSAlmanac*>(&a)) return C::IRNSS;
  return 0;
}

// The week count of a GPS time on a scale whose week 0 began at `epoch` on the GPS time scale;
// a time before that has no week.
bool WeeksSince(const CSystemTime& epoch, const pellard::SYSTEMTIME& time, std::uint16_t& week,
                long& milliseconds) {
  if (!CSystemTime::IsValid(time)) return false;
  try {
    const std::int64_t total = (CSystemTime(time) - epoch).GetTotalMilliseconds();
    // Division truncates towards zero, so without this test a time one second before the epoch
    // would pass as week 0 with -1000 ms.
    if (total < 0) return false;
    week = static_cast<std::uint16_t>(total / kMsPerWeek);
    milliseconds = static_cast<long>(total % kMsPerWeek);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

const CSystemTime& GpsEpoch() {
  static const CSystemTime epoch(1980, 1, 6);
  return epoch;
}

bool ConvertTo(almanac::TimeScale scale, const pellard::SYSTEMTIME& time, std::uint16_t& week, long& ms) {
  switch (scale) {
    case almanac::TimeScale::GPS:
      return CAlmanacStorage::ConvertSystemTimeToGPS(time, week, ms);
    case almanac::TimeScale::Galileo:
      return CAlmanacStorage::ConvertSystemTimeToGalileo(time, week, ms);
    case almanac::TimeScale::BeiDou:
      return CAlmanacStorage::ConvertSystemTimeToBeiDou(time, week, ms);
    case almanac::TimeScale::IRNSS:
      return CAlmanacStorage::ConvertSystemTimeToIRNSS(time, week, ms);
  }
  // Reached only by a value outside the enumerators, since every case returns.
  return false;
}

// The week difference of a time to an almanac week compared under a modulus, limited to four
// weeks either way.
bool LimitedWeekDifference(std::uint16_t week, std::uint16_t almanacWeek, std::uint16_t modulus,
                           std::int32_t& difference) {
  // The modulus must not be 0 because the week is divided by it; Position handles complete weeks
  // itself for that reason. On refusal the caller's difference stays as it was.
  std::int16_t d = 0;
  CAlmanacStorage::CalculateDifference(static_cast<std::uint16_t>(week % modulus), almanacWeek, modulus, d);
  if (std::abs(int{d}) > kMaxWeekDifference) return false;
  difference = d;
  return true;
}

}  // namespace

// --- time helpers -----------------------------------------------------------------------------

bool CAlmanacStorage::IsLeapYear(std::uint16_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The countdown ends at the latest at year 0, which passes the divisible-by-400 test.
std::uint16_t CAlmanacStorage::GetPrevLeapYear(std::uint16_t year) {
  while (!IsLeapYear(year)) --year;
  return year;
}

// Counting up past 65535 wraps to 0, which counts as a leap year, so this loop ends for any input
// too.
std::uint16_t CAlmanacStorage::GetNextLeapYear(std::uint16_t year) {
  while (!IsLeapYear(year)) ++year;
  return year;
}

bool CAlmanacStorage::ConvertSystemTimeToGPS(const SYSTEMTIME& time, std::uint16_t& week,
                                             long& milliseconds) {
  return WeeksSince(GpsEpoch(), time, week, milliseconds);
}

bool CAlmanacStorage::ConvertSystemTimeToGalileo(const SYSTEMTIME& time, std::uint16_t& week,
                                                 long& milliseconds) {
  // This date is exactly 1024 weeks after the GPS epoch, so the week number differs from the GPS
  // one by 1024 while the milliseconds of week are equal.
  static const CSystemTime epoch(1999, 8, 22);
  return WeeksSince(epoch, time, week, milliseconds);
}

bool CAlmanacStorage::ConvertSystemTimeToBeiDou(const SYSTEMTIME& time, std::uint16_t& week,
                                                long& milliseconds) {
  // BeiDou time runs 14 s behind GPS time (it began at UTC 2006-01-01, when GPS time was 14 s
  // ahead of UTC), so its week 0 began at 2006-01-01 00:00:14 on the GPS scale.
  static const CSystemTime epoch =
      CSystemTime(2006, 1, 1) + CSystemTimeSpan(kBeiDouBehindGpsMs);
  return WeeksSince(epoch, time, week, milliseconds);
}

bool CAlmanacStorage::ConvertSystemTimeToIRNSS(const SYSTEMTIME& time, std::uint16_t& week,
                                               long& milliseconds) {
  static const CSystemTime epoch(1999, 8, 22);
  return WeeksSince(epoch, time, week, milliseconds);
}

bool CAlmanacStorage::CalculateDifference(std::uint16_t currentWeek, std::uint16_t almanacWeek,
                                          std::uint16_t modulus, std::int16_t& difference) {
  if (modulus != 0) {
    if (currentWeek >= modulus) currentWeek = static_cast<std::uint16_t>(currentWeek % modulus);
    if (almanacWeek >= modulus) almanacWeek = static_cast<std::uint16_t>(almanacWeek % modulus);
  }
  // With modulus 0 the narrowing makes this a comparison modulo 65536: week 1 against week 65535
  // gives -65534, which becomes 2.
  int d = static_cast<std::int16_t>(currentWeek - almanacWeek);
  // Takes the shorter way round the rollover: week 2 against week 1023 under 1024 gives -1021, and
  // adding 1024 makes it 3. A difference of exactly half the modulus keeps its sign.
  if (modulus != 0 && std::abs(d) > modulus / 2) d += d > 0 ? -int{modulus} : int{modulus};
  difference = static_cast<std::int16_t>(d);
  return true;
}

bool CAlmanacStorage::ConvertSystemTimeToGLONASS(const SYSTEMTIME& time, std::int16_t almanacDay,
                                                 std::int16_t& day, float& secondsOfDay) const {
  if (!CSystemTime::IsValid(time)) return false;
  try {
    std::uint16_t week = 0;
    long ms = 0;
    if (!ConvertSystemTimeToGPS(time, week, ms)) return false;
    std::int8_t leapSeconds = 0;
    if (!FindLeapSeconds(m_leapSeconds, week, leapSeconds)) return false;
    // GLONASS time is UTC(SU) + 3 h, and UTC is GPS time less the leap seconds.
    const std::int64_t offset = kGlonassOffsetMs - std::int64_t{leapSeconds} * 1000;

    const CSystemTime t(time);
    // Starts with the interval that holds the calendar year; the loop moves it only if the
    // resulting day is too far from the almanac day.
    std::uint16_t year = GetPrevLeapYear(time.wYear);
    for (int round = 0; round < kMaxIntervalRounds; ++round) {
      const std::int64_t m = (t - CSystemTime(year, 1, 1)).GetTotalMilliseconds() + offset;
      const std::int64_t magnitude = m < 0 ? -m : m;
      // Days count from 1, so the first instant of 1 January of the interval's leap year is day 1,
      // second 0.
      std::int64_t d = magnitude / kMsPerDay + 1;
      float s = static_cast<float>(static_cast<double>(magnitude % kMsPerDay) * 0.001);
      // Negative once the interval start has moved past the time. One second before it, the
      // magnitude gives day 1 and second 1, which turn into day 0 and second 86399. A whole number
      // of days before it comes out as second 86400 of the preceding day, the same instant.
      if (m < 0) {
        d = 1 - d;
        s = 86400.0f - s;
      }
      // An earlier start makes the day larger. With almanac day 1400 and day 5 of a new interval
      // the gap is 1395, so going back 1461 days gives day 1466, only 66 away.
      if (almanacDay - d > kGlonassDayWindow) {
        year = GetPrevLeapYear(static_cast<std::uint16_t>(year - 1));
      } else if (d - almanacDay > kGlonassDayWindow) {
        // The opposite case: day 1450 against almanac day 3 becomes day -11 of the next interval.
        year = GetNextLeapYear(static_cast<std::uint16_t>(year + 1));
      } else if (d < INT16_MIN || d > INT16_MAX) {
        return false;  // an almanac day at the end of the 16-bit range
      } else {
        day = static_cast<std::int16_t>(d);
        secondsOfDay = s;
        return true;
      }
    }
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// --- almanacs ---------------------------------------------------------------------------------

void CAlmanacStorage::AddAlmanac(std::shared_ptr<zqv::Almanac> almanac) {
  if (!almanac) return;
  const int code = CodeOf(*almanac);
  if (code == 0) return;
  Record record;
  // These raw pointers look into the object that record.almanac comes to own, so they stay valid
  // as long as the record does.
  record.glonass = dynamic_cast<const zqv::GLONASSAlmanac*>(almanac.get());
  record.sbas = dynamic_cast<const zqv::WAASAlmanac*>(almanac.get());
  if (!record.glonass && !record.sbas) {
    // A record whose elements cannot be formed is still stored: it can be found and counted, but
    // Position refuses it.
    try {
      record.kepler = almanac::ToKeplerElements(*almanac);
    } catch (const std::exception&) {
      // No orbit: its positions fail as they would have.
    }
  }
  // The key has to be read before the move on the next line empties the pointer.
  const std::uint16_t key = Key(code, almanac->FirstByte());
  record.almanac = std::move(almanac);
  pellard::CLocker lock(m_lock);
  m_almanacs[key] = std::move(record);
}

std::shared_ptr<const zqv::Almanac> CAlmanacStorage::FindAlmanac(EConstellation constellation,
                                                                 std::uint8_t satellite) const {
  // The returned pointer shares ownership, so the almanac outlives a later replacement or Clear.
  pellard::CLocker lock(m_lock);
  const auto it = m_almanacs.find(Key(constellation, satellite));
  return it == m_almanacs.end() ? nullptr : it->second.almanac;
}

bool CAlmanacStorage::IsHealthy(EConstellation constellation, std::uint8_t satellite) const {
  // With no almanac stored the casts below work on a null pointer and give null, so the answer is
  // false.
  const auto almanac = FindAlmanac(constellation, satellite);
  if (const auto* gps = dynamic_cast<const zqv::GPSAlmanac*>(almanac.get())) {
    return gps->health1() == 0 && gps->health2() == 0;
  }
  if (const auto* glo = dynamic_cast<const zqv::GLONASSAlmanac*>(almanac.get()))
    return (glo->flags() & 1) != 0;
  return false;
}

unsigned CAlmanacStorage::GetNumberOfSatellites(EConstellation constellation) const {
  int code = constellation;
  if (code < C::GPS || code > C::IRNSS) return 0;
  if (code == C::SAIF) code = C::QZSS;
  pellard::CLocker lock(m_lock);
  const auto first = m_almanacs.lower_bound(Key(code, 0));
  // The first key of the next code closes the range: for code 1 it covers keys 256 to 511.
  const auto last = m_almanacs.lower_bound(Key(code + 1, 0));
  return static_cast<unsigned>(std::distance(first, last));
}

void CAlmanacStorage::EnumSatellites(std::vector<IStatusListener::SatelliteInfo>& satellites) const {
  satellites.clear();
  pellard::CLocker lock(m_lock);
  satellites.reserve(m_almanacs.size());
  for (const auto& [key, record] : m_almanacs) {
    IStatusListener::SatelliteInfo info;
    const zqv::Almanac& a = *record.almanac;
    if (const auto* gps = dynamic_cast<const zqv::GPSLayoutAlmanac*>(&a)) {
      info.number = gps->svNumber();
    } else if (const auto* sbas = dynamic_cast<const zqv::WAASAlmanac*>(&a)) {
      info.number = sbas->svNumber();
    } else if (const auto* glo = dynamic_cast<const zqv::GLONASSAlmanac*>(&a)) {
      // The number carries the frequency channel shifted by 45, so channel -7 gives 38; the slot
      // goes into systemNumber.
      info.number = static_cast<std::uint8_t>(glo->frequencyChannel() + 45);
      info.systemNumber = glo->slotNumber();
    } else {
      std::uint8_t number = 0;
      // The high byte of the key is the constellation code. The number starts at 0, which is
      // reported if the conversion sets nothing.
      zqv::ToReceiverSatNumber(key >> 8, a.FirstByte(), number);
      info.number = number;
    }
    satellites.push_back(std::move(info));
  }
}

void CAlmanacStorage::Clear() {
  pellard::CLocker lock(m_lock);
  m_almanacs.clear();
}

// --- positions --------------------------------------------------------------------------------

bool CAlmanacStorage::Position(const Record& record, const SYSTEMTIME& time, almanac::Ecef& position) const {
  if (const zqv::GLONASSAlmanac* glo = record.glonass) {
    // The same flag bit that IsHealthy tests. For the other kinds health is not consulted before a
    // position is given.
    if ((glo->flags() & 1) == 0) return false;
    std::int16_t day = 0;
    float secondsOfDay = 0;
    if (!ConvertSystemTimeToGLONASS(time, glo->almanacDay(), day, secondsOfDay)) return false;
    return almanac::GlonassPosition(*glo, day, secondsOfDay, position);
  }
  std::uint16_t week = 0;
  long ms = 0;
  std::int32_t d = 0;
  double dt = 0;
  if (const zqv::WAASAlmanac* sbas = record.sbas) {
    // The order matters: each step uses the output of the one before, and the first failure skips
    // the rest.
    return ConvertSystemTimeToGPS(time, week, ms) &&
           LimitedWeekDifference(week, sbas->epochWeek(), 1024, d) &&
           almanac::SecondsSinceReference(d, ms, sbas->epochTime(), dt) &&
           almanac::SbasPosition(*sbas, dt, position);
  }
  const std::optional<almanac::KeplerElements>& k = record.kepler;
  if (!k || !ConvertTo(k->scale, time, week, ms)) return false;
  // Modulus 0 must not reach LimitedWeekDifference, so complete weeks are subtracted directly.
  if (k->weekModulus == 0) {
    d = static_cast<std::int16_t>(week - k->week);
  } else if (!LimitedWeekDifference(week, k->week, k->weekModulus, d)) {
    return false;
  }
  return almanac::SecondsSinceReference(d, ms, k->almanacTime, dt) &&
         almanac::KeplerPosition(*k, dt, position);
}

bool CAlmanacStorage::CalculateSatellieCoordinates(EConstellation constellation, std::uint8_t satellite,
                                                   const SYSTEMTIME& time, double& x, double& y,
                                                   double& z) const {
  if (time.wYear == 0) return false;
  // Held through the propagation as well, because the iterator refers to a record that AddAlmanac
  // could replace or Clear could remove.
  pellard::CLocker lock(m_lock);
  // The number as given is tried first. If it misses, QZSS satellite 1 is looked up as 193, and
  // SAIF number 183 also as 193. CodeOf never returns the SAIF code, so SAIF requests depend on
  // the second lookup.
  auto it = m_almanacs.find(Key(constellation, satellite));
  if (it == m_almanacs.end() && constellation == C::QZSS)
    it = m_almanacs.find(Key(C::QZSS, (satellite + 192) % 256));
  if (it == m_almanacs.end() && constellation == C::SAIF)
    it = m_almanacs.find(Key(C::QZSS, (satellite + 10) % 256));
  if (it == m_almanacs.end()) return false;
  try {
    // The result is collected locally so that x, y and z stay untouched when the model fails or
    // gives a non-finite value.
    almanac::Ecef p{};
    if (!Position(it->second, time, p)) return false;
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    x = p[0];
    y = p[1];
    z = p[2];
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CAlmanacStorage::CalculateAZ_EL(EConstellation constellation, std::uint8_t satellite,
                                     const SYSTEMTIME& time, const IStatusListener::POSITION& position,
                                     double& azimuth, double& elevation) const {
  if (time.wYear == 0 || !position.xyz || !position.geo) return false;
  almanac::Ecef s{};
  // This call takes the lock itself and releases it on return; the angles are then computed from
  // the local copy without it.
  if (!CalculateSatellieCoordinates(constellation, satellite, time, s[0], s[1], s[2])) return false;
  try {
    return almanac::AzimuthElevation(s, {position.xyz->x, position.xyz->y, position.xyz->z},
                                     position.geo->latitude, position.geo->longitude, azimuth, elevation);
  } catch (const std::exception&) {
    return false;
  }
}

namespace almanac {

bool AzimuthElevation(const Ecef& satellite, const Ecef& observerXyz, double latitude, double longitude,
                      double& azimuth, double& elevation) {
  const double sp = std::sin(latitude), cp = std::cos(latitude);
  const double sl = std::sin(longitude), cl = std::cos(longitude);
  // The rotation into north, east and up, row by row, summed from zero in column order (a sky
  // asks this for every satellite at every epoch: no matrix on the heap).
  const double rows[3][3] = {{-sp * cl, -sp * sl, cp}, {-sl, cl, 0.0}, {cp * cl, cp * sl, sp}};
  // The line of sight from observer to satellite, still in Earth-fixed axes.
  const double d[3] = {satellite[0] - observerXyz[0], satellite[1] - observerXyz[1],
                       satellite[2] - observerXyz[2]};
  double local[3];
  for (int r = 0; r < 3; ++r) {
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) sum += rows[r][c] * d[c];
    local[r] = sum;
  }
  const double n = local[0], e = local[1], u = local[2];
  // East comes first in atan2, so the angle is 0 at north and grows towards east. Due west gives
  // -pi/2, which the next line turns into 3 pi/2. Straight overhead both parts are 0 and so is the
  // azimuth.
  double az = std::atan2(e, n);
  if (az < 0) az += 2 * std::numbers::pi;
  // The horizontal length is never negative, so the elevation stays within -pi/2 to pi/2, negative
  // below the horizon, and needs no division that could fail at the zenith.
  const double el = std::atan2(u, std::sqrt(e * e + n * n));
  if (!std::isfinite(az) || !std::isfinite(el)) return false;
  azimuth = az;
  elevation = el;
  return true;
}

}  // namespace almanac

}  // namespace corvel
