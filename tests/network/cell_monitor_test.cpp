// The cellular page's background task on its own, without a window, against the simulated
// receiver over a pty: which notices each cycle posts, in order, and what the records hold.
// Cycles start through the refresh event (the manual clock stands still, so the task's 100 ms
// wait never ends on its own); a test ends by setting the stop event and joining the worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "pellard/event.h"
#include "pellard/lock.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/network/NetworkCellMonitor.h"

namespace {

using tessanlib::network::CNetworkCellMonitor;
using Notice = std::pair<unsigned, std::intptr_t>;
using Notices = std::vector<Notice>;
namespace zqv = corvel::zqv;

constexpr auto kGuard = std::chrono::seconds(20);

std::string ProfileFile(const char* name) {
  const std::string tree = ferrox::sim::CParamTree::DefaultFile();
  return tree.substr(0, tree.rfind('/')) + "/profiles/" + name;
}

class CellMonitorRig {
 public:
  // Four slots: com/a with a driver but no profile, com/b running its cellular driver, com/c and
  // com/d empty.
  explicit CellMonitorRig(const char* profile = "cellular.xml") {
    rig.sim.LoadTree(ProfileFile(profile));
    shared.active = true;
  }
  ~CellMonitorRig() { Stop(); }

  void Start() {
    rig.sim.ClearLog();
    worker = std::thread([this] {
      // The driver's id from the slot's own id over the wire: the version file's block transfer
      // paces itself on the clock, which stands still here.
      const auto driverId = [this](int slot) {
        return corvel::CZqvReceiverMate(rig.receiver, stop, CNetworkCellMonitor::kMateFlags,
                                        CNetworkCellMonitor::kMateFactor)
            .GetComId(slot);
      };
      CNetworkCellMonitor monitor(
          rig.receiver, stop, refresh, lock, shared,
          [this](unsigned code, std::intptr_t arg) {
            std::lock_guard<std::mutex> g(mutex);
            notices.emplace_back(code, arg);
            changed.notify_all();
          },
          driverId);
      monitor.Run();
      std::lock_guard<std::mutex> g(mutex);
      ended = true;
      changed.notify_all();
    });
  }
  // Runs the action on the nth arrival of the command, before the receiver answers it.
  void OnCommand(std::wstring text, std::function<void()> action, int nth = 1) {
    rig.sim.SetObserver([text = std::move(text), action = std::move(action), nth, seen = 0](
                            const ferrox::sim::CommandRecord& record) mutable {
      if (record.text == text && ++seen == nth) action();
    });
  }
  // The notices after the first `from` once `count` of them have come.
  Notices Cycle(std::size_t from, std::size_t count) {
    std::unique_lock<std::mutex> g(mutex);
    EXPECT_TRUE(changed.wait_for(g, kGuard, [&] { return notices.size() >= from + count; })) << "the cycle did not end";
    return Notices(notices.begin() + static_cast<std::ptrdiff_t>(std::min(from, notices.size())), notices.end());
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> g(mutex);
    return notices.size();
  }
  bool WaitEnded() {
    std::unique_lock<std::mutex> g(mutex);
    return changed.wait_for(g, kGuard, [&] { return ended; });
  }
  void Stop() {
    stop.Set();
    if (worker.joinable()) worker.join();
  }
  CNetworkCellMonitor::SLOT_INFO Record(int slot) {
    pellard::CLocker l(lock);
    return shared.records.at(slot);
  }
  template <class F>
  void Locked(F f) {
    pellard::CLocker l(lock);
    f(shared);
  }

  ferrox::test::PtyRig rig;
  pellard::CEvent stop{nullptr, true, false};
  pellard::CEvent refresh{nullptr, false, false};
  pellard::CCriticalSection lock;
  CNetworkCellMonitor::SHARED shared;
  std::mutex mutex;
  std::condition_variable changed;
  Notices notices;
  bool ended = false;
  std::thread worker;
};

Notices Slots(std::initializer_list<int> slots) {
  Notices n;
  for (int s : slots) n.emplace_back(1u, s);
  return n;
}
Notices operator+(Notices a, const Notices& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const Notices kDone = {{2u, 0}};
const Notices kVariablesOfB = {{3u, 1}, {3u, 2}, {3u, 3}, {3u, 4}};
const Notices kVariablesDone = {{4u, 0}};

// Each case: how the receiver and the page stand, what happens while the first cycle runs, and
// the notices of the first and the second cycle.
TEST(CellMonitor, NoticeSequencesOfTheFirstTwoCycles) {
  struct Case {
    const char* name;
    int selected;
    std::function<void(CellMonitorRig&)> before;  // before the task starts (faults, observers)
    std::function<void(CellMonitorRig&)> during;  // after the start, while the first cycle runs
    Notices first;
    Notices second;
    std::function<void(CellMonitorRig&)> check;  // after the second cycle
  };
  const auto refusedStateOfB = [](CellMonitorRig& r) {
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Error;
    fault.errorText = L"{2,,value missed}";
    fault.path = L"/par/com/b/cur/state";
    fault.count = 1;
    r.rig.sim.AddFault(fault);
  };
  const Case cases[] = {
      {"first cycle: every slot read is new, then only the cycle's end", -1, {}, {}, Slots({0, 1, 2, 3}) + kDone,
       kDone,
       [](CellMonitorRig& r) {
         const auto b = r.Record(1);
         EXPECT_FALSE(b.fullRead);
         EXPECT_EQ(b.state, zqv::ComState::RUNNING);
         EXPECT_EQ(b.hardware, L"Cinterion HC25");
         EXPECT_EQ(b.profile, L"GPRS");
         EXPECT_EQ(b.script, L"gprs");
         EXPECT_EQ(b.profiles, (std::vector<pellard::ustring>{L"CSD", L"GPRS"}));
         EXPECT_EQ(b.variables.size(), 4u);
         EXPECT_EQ(r.Record(0).hardware, L"") << "slot a's id names no cellular modem";
         EXPECT_EQ(r.Record(2).state, zqv::ComState::OFF) << "\"stopped\" reads as off";
       }},
      {"com/b's state refused: b left for the cycle, c and d still read", -1, refusedStateOfB, {},
       Slots({0, 2, 3}) + kDone, Slots({1}) + kDone,
       [](CellMonitorRig& r) { EXPECT_FALSE(r.Record(1).fullRead) << "read in full once it answered"; }},
      {"selection changed during the variable request: stored, not announced as done", 1,
       [](CellMonitorRig& r) {
         // The first request is slot b's full read, the second the selection's.
         r.OnCommand(L"print,com/b/var:on", [&r] { r.Locked([](auto& s) { s.selected = 0; }); }, 2);
       },
       {}, Slots({0, 1, 2, 3}) + kDone + kVariablesOfB, kDone + Notices{{3u, 1}} + kVariablesDone,
       [](CellMonitorRig& r) { EXPECT_EQ(r.Record(1).variables.size(), 4u); }},
      {"skip flag set during the variable request: that result dropped", 1,
       [](CellMonitorRig& r) {
         r.OnCommand(L"print,com/b/var:on", [&r] { r.Locked([](auto& s) { s.skipVariables = true; }); }, 2);
       },
       {}, Slots({0, 1, 2, 3}) + kDone + kVariablesDone, kDone + kVariablesOfB + kVariablesDone,
       [](CellMonitorRig& r) { r.Locked([](auto& s) { EXPECT_FALSE(s.skipVariables); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellMonitorRig r;
    r.shared.selected = c.selected;
    if (c.before) c.before(r);
    r.Start();
    if (c.during) c.during(r);
    EXPECT_EQ(r.Cycle(0, c.first.size()), c.first);
    const std::size_t mark = r.Count();
    r.refresh.Set();
    EXPECT_EQ(r.Cycle(mark, c.second.size()), c.second);
    r.Stop();
    EXPECT_EQ(r.Count(), mark + c.second.size()) << "nothing more than the cycles' notices";
    if (c.check) c.check(r);
  }
}

TEST(CellMonitor, AnInactivePageAsksNothingAndAShownPageCyclesAtOnce) {
  CellMonitorRig r;
  r.shared.active = false;
  r.Start();
  ASSERT_TRUE(r.rig.sim.WaitForLog(1));
  for (int i = 0; i < 10; ++i) r.rig.clock->Advance(CNetworkCellMonitor::kCycleMs);
  r.rig.clock->Advance(CNetworkCellMonitor::kCycleMs);
  EXPECT_EQ(ferrox::test::Commands(r.rig.sim), (std::vector<std::wstring>{L"list,/par/com"}))
      << "only the slots learnt at the start";
  EXPECT_EQ(r.Count(), 0u);
  r.Locked([](auto& s) { s.active = true; });
  r.refresh.Set();
  // A wait the clock ended may still be on its way to the next look at the flag, which then runs
  // the cycle and leaves the refresh for one more: the first cycle is the one to judge.
  Notices first = r.Cycle(0, 5);
  first.resize(std::min<std::size_t>(first.size(), 5));
  EXPECT_EQ(first, Slots({0, 1, 2, 3}) + kDone);
}

TEST(CellMonitor, AStopDuringARequestEndsTheCycleAtOnceAndTheTaskReturns) {
  CellMonitorRig r;
  r.shared.selected = 1;
  r.OnCommand(L"print,com/a/cur/report", [&r] { r.stop.Set(); });
  r.Start();
  ASSERT_TRUE(r.WaitEnded()) << "the task returned at the wait after the cycle, without the clock moving";
  EXPECT_EQ(r.Cycle(0, 2), kDone + kVariablesDone) << "no slot read after the stop";
  const auto sent = ferrox::test::Commands(r.rig.sim);
  EXPECT_EQ(sent.back(), L"print,com/a/cur/report") << "nothing sent after the stop";
}

TEST(CellMonitor, HardwareTextOfADriversCellularModem) {
  struct Case {
    const wchar_t* id;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"/dev/ser/b;Satel|EASy-35W@38400;Cinterion|HC25@115200", L"Cinterion HC25"},
      {L"/dev/ser/b;Orvanta|Soren2@38400;Motorola|G24@38400", L"Motorola G24"},
      {L"/dev/ser/d;;Orvanta|K77RX/UE866-EU@115200", L"Telit UE866-EU"},
      {L"/dev/ser/b;R1@9600;Acme|Cell_One@115200", L"Acme Cell One"},
      {L"/dev/ser/b;Satel|EASy-35W@38400", L""},
      {L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CNetworkCellMonitor::HardwareText(c.id), c.text) << pellard::ustring(c.id).toUtf8();
  }
}

}  // namespace
