// What the status sheet adds to each status record before its pages see it: the missing form of
// the position (geodetic from Cartesian or the reverse, same solution type), and azimuth,
// elevation and trend of every satellite from the almanacs, seen from the last complete position
// at the last valid receiver time. It owns the almanac storage and the leap-second table the
// storage reads.
//
// The look angles cost three orbit solutions a satellite; a record whose satellites no page takes
// need not have them, so they can be added apart (Take, then CompleteSatellites before the next
// Take and before the almanacs or leap seconds change: the same angles as Complete gives).
//
// Thread safety: UI thread only (the storage locks itself for its own sake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "corvel/IStatusListener.h"
#include "corvel/IUTCParametersListener.h"
#include "pellard/systime.h"
#include "tavrin/listeners/almanacstorage.h"

class CStatusRecordCompleter {
 public:
  using STATUS = corvel::IStatusListener::STATUS;

  CStatusRecordCompleter() : m_almanacs(m_leapSeconds) {}
  CStatusRecordCompleter(const CStatusRecordCompleter&) = delete;
  CStatusRecordCompleter& operator=(const CStatusRecordCompleter&) = delete;

  // Forgets the last time and position (the sheet's start).
  void Reset();
  void Complete(STATUS& record);
  // Complete in two steps: the position and what the record tells of time and place, then the
  // satellites' look angles from them.
  void Take(STATUS& record);
  void CompleteSatellites(STATUS& record);

  corvel::CAlmanacStorage& Almanacs() { return m_almanacs; }
  // The week's leap seconds; a later record for the same week replaces them.
  void AddUtcParameters(const corvel::IUTCParametersListener::UTC_PARAMETERS& parameters);
  const corvel::LeapSecondMap& LeapSeconds() const { return m_leapSeconds; }
  const corvel::IStatusListener::POSITION& LastPosition() const { return m_lastPosition; }
  // Satellites whose look angles were computed from the almanacs so far (one per distinct
  // satellite and record).
  std::size_t Computations() const { return m_computations; }

  // An inertial unit's heading brought into [0, 2 pi); a value that is not finite is NaN.
  static float NormaliseAngle(float radians);

 private:
  void CompletePosition(corvel::IStatusListener::POSITION& position) const;

  corvel::LeapSecondMap m_leapSeconds;  // before the storage, which keeps a reference to it
  corvel::CAlmanacStorage m_almanacs;
  pellard::SYSTEMTIME m_lastTime{};
  corvel::IStatusListener::POSITION m_lastPosition;
  std::size_t m_computations = 0;
  // The satellites of the record being completed whose look angles are known, by USI (one
  // buffer for every record).
  std::vector<std::pair<std::uint8_t, const corvel::IStatusListener::SatelliteInfo*>> m_done;
};
