// CSkyModel: what the simulated receiver sees at a moment: the satellites of its almanacs placed
// by the client library's own almanac code (so a client fed the same almanacs agrees), those above
// the elevation mask tracked with levels that follow elevation, and a solution that develops along
// the scenario's timeline with position noise of its quality, the base line and the correction
// link that go with it.
//
// Random figures come from the scenario's seed and the epoch's time alone, so a run repeats and
// two ports see the same sky. Tracking times count from the first epoch asked for in which the
// satellite was up. The ports of one receiver share one model: the models of the latest epoch asked
// for are kept, so an epoch that several ports ask for alike is composed once.
//
// Thread safety: Epoch may be called from any thread (the almanac storage has its own lock, the
// tracking record one of its own).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "simulator/lib/epochs/epoch_model.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/sky/almanacs.h"
#include "tavrin/listeners/almanacstorage.h"

namespace ferrox::sim {

class CSkyModel {
 public:
  // The solution at a moment of the timeline.
  enum class Solution { None, Standalone, Float, Fixed };
  struct State {
    Solution solution = Solution::Standalone;
    bool baseLost = false;
    double baseLostSince = 0;  // seconds after start
    double withoutBase = 0;    // seconds the base was lost for, up to the moment
  };

  static constexpr double kDefaultMaskDeg = 5.0;

  // startMs: receiver UTC milliseconds at the scenario's start.
  CSkyModel(const Scenario& scenario, std::vector<IssuedAlmanac> almanacs, std::uint64_t startMs);

  const std::vector<IssuedAlmanac>& Almanacs() const { return m_almanacs; }
  State StateAt(double secondsAfterStart) const;
  // The epoch at receiver UTC milliseconds utcMs, seen above maskDeg; almanac messages only when
  // their ids are among `due`, and so the UTC parameters (UO).
  EpochModel Epoch(std::uint64_t utcMs, double maskDeg, std::span<const std::uint16_t> due) const;
  // The same model as the ports that ask for it alike share it, without a copy each.
  std::shared_ptr<const EpochModel> SharedEpoch(std::uint64_t utcMs, double maskDeg,
                                                std::span<const std::uint16_t> due) const;

 private:
  struct Tracked {
    const IssuedAlmanac* almanac;
    double azimuthDeg, elevationDeg;
  };
  // Under m_keptMutex.
  void Place(std::uint64_t utcMs, double maskDeg, std::vector<Tracked>& out) const;

  Scenario m_scenario;
  std::vector<IssuedAlmanac> m_almanacs;
  std::uint64_t m_startMs;
  corvel::LeapSecondMap m_leapSeconds;
  corvel::CAlmanacStorage m_storage;
  corvel::IStatusListener::POSITION m_observer;
  std::array<double, 3> m_base{};  // the correction base's Earth-fixed position
  EpochModel Compose(std::uint64_t utcMs, double maskDeg, std::span<const std::uint16_t> due) const;

  // Since when each satellite has been tracked without a break (receiver UTC ms).
  mutable std::mutex m_trackingMutex;
  // By satellite number; kNotTracked for those not up in the latest epoch composed.
  using TrackedSince = std::array<std::uint64_t, 256>;
  static constexpr std::uint64_t kNotTracked = ~std::uint64_t{0};
  mutable TrackedSince m_trackedSince;
  // The models composed for the latest epoch asked for, by mask and messages due.
  struct Kept {
    double maskDeg;
    std::vector<std::uint16_t> due;
    std::shared_ptr<const EpochModel> model;
  };
  mutable std::mutex m_keptMutex;
  mutable std::uint64_t m_keptMs = 0;
  mutable std::vector<Kept> m_kept;
  // Where each almanac's satellite was last placed (by index), under m_keptMutex: one far below
  // the mask cannot be above it before its elevation could have risen that far, and is not placed
  // again until then.
  struct Seen {
    bool placed = false;
    std::uint64_t atMs = 0;
    double elevationDeg = 0;
  };
  mutable std::vector<Seen> m_seen;
};

}  // namespace ferrox::sim
