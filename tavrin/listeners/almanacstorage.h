// CAlmanacStorage keeps the latest almanac of every satellite and answers where a satellite is
// (Earth-fixed coordinates, metres) and at which azimuth and elevation an observer sees it, for any
// satellite and time.
//
// Records are keyed by constellation code times 256 plus their first body byte, so iteration runs
// by constellation, then satellite number. GPS, QZSS, Galileo, BeiDou and IRNSS records are
// propagated by the Keplerian model, SBAS records along a straight line, GLONASS records by the
// GLONASS almanac model. Times are SYSTEMTIMEs on the GPS time scale, used unchanged for the
// week counts of GPS, Galileo and IRNSS; BeiDou time is GPS time less 14 s; GLONASS time is UTC
// plus three hours, so its conversion needs the leap-second table (GPS minus UTC) that the
// creator fills from the receiver's UTC parameters.
//
// No operation throws: a missing almanac, a zero year, a position without both its Cartesian and
// geodetic parts, a week difference beyond four weeks, a failed date conversion, almanac values
// that give no orbit and non-finite results all give false (or an empty pointer, or 0). Outputs
// are written only on success.
//
// Thread safety: every operation that touches the almanacs is serialised by the storage's lock;
// the static helpers are pure. The leap-second table is read without a lock: the creator fills it
// on the thread that asks for positions, and keeps it alive longer than the storage.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "corvel/IStatusListener.h"
#include "pellard/lock.h"
#include "pellard/systime.h"
#include "rcvlib/zqv/convert.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/almanackepler.h"
#include "tavrin/listeners/utcleapseconds.h"

namespace corvel {

class CAlmanacStorage {
 public:
  using EConstellation = zqv::Constellation::EConstellation;
  using SYSTEMTIME = pellard::SYSTEMTIME;

  explicit CAlmanacStorage(const LeapSecondMap& leapSeconds) : m_leapSeconds(leapSeconds) {}
  ~CAlmanacStorage() = default;
  CAlmanacStorage(const CAlmanacStorage&) = delete;
  CAlmanacStorage& operator=(const CAlmanacStorage&) = delete;

  // Stores the record under its kind's code and its first byte, replacing the one there. An empty
  // pointer or a record of no known kind is ignored. The record is read as it is now: change it
  // afterwards and the positions do not follow (store it again).
  void AddAlmanac(std::shared_ptr<zqv::Almanac> almanac);
  // The record stored under the code (its low 8 bits) and number, or empty; no redirection.
  std::shared_ptr<const zqv::Almanac> FindAlmanac(EConstellation constellation, std::uint8_t satellite) const;
  // GPS: both health bytes 0; GLONASS: bit 0 of the flags. Other kinds carry no rule here: false.
  bool IsHealthy(EConstellation constellation, std::uint8_t satellite) const;
  // Records of the code's kind (codes 6 and 7 both count QZSS); 0 outside codes 1 to 8.
  unsigned GetNumberOfSatellites(EConstellation constellation) const;
  // One default SatelliteInfo per record, in key order, with only its identity set.
  void EnumSatellites(std::vector<IStatusListener::SatelliteInfo>& satellites) const;
  void Clear();

  // Earth-fixed position in metres. QZSS requests by the constellation number (1-10) or by the
  // L1-SAIF code and number (183-192) find the QZSS record 193-202.
  bool CalculateSatellieCoordinates(EConstellation constellation, std::uint8_t satellite,
                                    const SYSTEMTIME& time, double& x, double& y, double& z) const;
  // Azimuth (0 to 2 pi, from north through east) and elevation in radians, seen from the position,
  // which must hold both its xyz and its geo part.
  bool CalculateAZ_EL(EConstellation constellation, std::uint8_t satellite, const SYSTEMTIME& time,
                      const IStatusListener::POSITION& position, double& azimuth, double& elevation) const;

  // --- time helpers ---------------------------------------------------------------------------
  static bool IsLeapYear(std::uint16_t year);
  // The year itself when it is a leap year, else the nearest one before / after it.
  static std::uint16_t GetPrevLeapYear(std::uint16_t year);
  static std::uint16_t GetNextLeapYear(std::uint16_t year);
  // Week and milliseconds of week since the scale's epoch (GPS 1980-01-06; Galileo and IRNSS
  // 1999-08-22; BeiDou 2006-01-01 on its own scale, 14 s behind GPS time). False for a time that
  // is not a valid date or lies before the epoch.
  static bool ConvertSystemTimeToGPS(const SYSTEMTIME& time, std::uint16_t& week, long& milliseconds);
  static bool ConvertSystemTimeToGalileo(const SYSTEMTIME& time, std::uint16_t& week, long& milliseconds);
  static bool ConvertSystemTimeToBeiDou(const SYSTEMTIME& time, std::uint16_t& week, long& milliseconds);
  static bool ConvertSystemTimeToIRNSS(const SYSTEMTIME& time, std::uint16_t& week, long& milliseconds);
  // current - almanac after reducing both under the modulus, brought within half a modulus.
  static bool CalculateDifference(std::uint16_t currentWeek, std::uint16_t almanacWeek, std::uint16_t modulus,
                                  std::int16_t& difference);
  // GLONASS day of the four-year interval (counted from 1 January of a leap year) and seconds of
  // that day, with the interval chosen so that the day lies within 1,000 days of the almanac day.
  // False when the time is not a valid date or the table has no leap seconds for its GPS week or
  // either neighbour.
  bool ConvertSystemTimeToGLONASS(const SYSTEMTIME& time, std::int16_t almanacDay, std::int16_t& day,
                                  float& secondsOfDay) const;

 private:
  // A stored almanac with what its propagation needs, found once when it is stored rather than at
  // every position asked for: its kind and, for the Keplerian kinds, its elements.
  struct Record {
    std::shared_ptr<const zqv::Almanac> almanac;
    const zqv::GLONASSAlmanac* glonass = nullptr;
    const zqv::WAASAlmanac* sbas = nullptr;
    std::optional<almanac::KeplerElements> kepler;
  };
  // The model for one record at one time; the caller holds the lock.
  bool Position(const Record& record, const SYSTEMTIME& time, almanac::Ecef& position) const;

  mutable pellard::CCriticalSection m_lock;
  std::map<std::uint16_t, Record> m_almanacs;
  const LeapSecondMap& m_leapSeconds;
};

namespace almanac {
// Azimuth and elevation of a satellite seen from an observer at observerXyz whose geodetic latitude
// and longitude (radians) are given; the observer's height plays no part.
bool AzimuthElevation(const Ecef& satellite, const Ecef& observerXyz, double latitude, double longitude,
                      double& azimuth, double& elevation);
}  // namespace almanac

}  // namespace corvel
