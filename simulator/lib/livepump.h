// The simulated receiver's output on the real clock, for the program: one timer thread for every
// port. For each receiver port a link is attached to it keeps an epoch pump (with the sky of the
// scenario and every stream registered), so whatever "em" switched on streams on the port that
// asked, at its period and phase. The receiver's time is its start time plus the real time since
// Start, times the rate; epochs carry that time, and so do the receiver's UTC and real-time clock
// parameters from each step.
//
// Faults in their written form (faultrule.h) hold from the start or from their time: at a fault's
// time every epoch before it has gone out first (a link dropped at 3 s drops after the last epoch
// before 3 s).
//
// The thread sleeps until the next epoch in which some port has a message due (one deadline for
// every port), a timed fault, or Wake; at the latest it looks again kIdleMs after it last did, so
// an output list changed other than by a command is taken up then.
//
// Thread safety: AddFault before Start; Step, Wake, Wakeups and the getters from any thread (Step calls
// take turns). The receiver must outlive the pump.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/faultrule.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/sky/sky.h"

namespace ferrox::sim {

class CLivePump {
 public:
  static constexpr unsigned kIdleMs = 250;

  // startUtcMs: the receiver's time at Start.
  CLivePump(CSimReceiver& receiver, Scenario scenario, std::int64_t startUtcMs);
  ~CLivePump();
  CLivePump(const CLivePump&) = delete;
  CLivePump& operator=(const CLivePump&) = delete;

  void AddFault(const FaultRule& fault);
  // Starts the timer thread (real time from now).
  void Start();
  void Stop();

  // Wakes the timer thread at once (a command may have switched messages on: they start from
  // now rather than at the end of an idle wait). Safe under the receiver's lock.
  void Wake();

  // Everything due up to the receiver time (UTC ms): faults at their times, then epochs. Returns
  // whether some port has messages switched on.
  bool Step(std::int64_t receiverUtcMs);
  // Times the thread woke.
  std::uint64_t Wakeups() const;

 private:
  struct Timed {
    std::int64_t atMs;
    FaultRule fault;
  };
  void Run();
  void Apply(const FaultRule& fault);
  bool PumpAll(std::int64_t receiverUtcMs);
  // The receiver time of the next epoch due on a linked port, or of the next timed fault.
  std::optional<std::int64_t> NextDue() const;
  void Corrupt(std::string& frames);

  CSimReceiver& m_receiver;
  const Scenario m_scenario;
  const std::int64_t m_startUtcMs;

  std::mutex m_stepMutex;  // pumps, timed faults, checksum fault state
  struct Port {
    std::unique_ptr<CEpochPump> pump;
    std::wstring outputs;  // the output list the stream was last given
  };
  std::map<std::wstring, Port> m_pumps;
  std::vector<std::wstring> m_linked;  // the ports linked at the last pass
  std::shared_ptr<const CSkyModel> m_sky;  // one sky for every port, made with the first
  std::vector<Timed> m_timed;  // in time order
  unsigned m_badSumEvery = 0;
  std::uint64_t m_frames = 0;

  mutable std::mutex m_mutex;  // stop flag, wake count
  std::condition_variable m_wake;
  bool m_stop = false;
  bool m_woken = false;
  std::uint64_t m_wakeups = 0;
  std::thread m_thread;
};

}  // namespace ferrox::sim
