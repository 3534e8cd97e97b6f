// The simulated receiver's output on the real clock: the epoch rate a port gets against the
// period it asked for, and how often the timer thread wakes while nothing is switched on.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "simulator/lib/livepump.h"
#include "simulator/lib/simreceiver.h"

namespace {

// Counts the epoch markers (RT frames, "~~") the receiver sends on the port.
class CountingLink : public ferrox::sim::ISimLink {
 public:
  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override {
    // The search resumes two bytes after a match, so "~~~~" counts as two markers and "~~~" as
    // one. Each call is searched alone: a marker counts only if both its bytes arrive in the same
    // call.
    for (std::size_t at = bytes.find("~~"); at != std::string_view::npos; at = bytes.find("~~", at + 2)) ++epochs;
  }
  void Drop() override {}
  // Atomic because the benchmark thread reads it while the running pump may still be sending.
  std::atomic<std::uint64_t> epochs{0};

 private:
  std::wstring m_port = L"dev/ser/a";
};

constexpr auto kRun = std::chrono::seconds(2);

void EpochRate(benchmark::State& state) {
  // The argument is in milliseconds and the receiver takes seconds: 50 becomes 0.05, so
  // asked_per_s is 20 and a two-second run should count about 40 markers.
  const double period = static_cast<double>(state.range(0)) / 1000.0;
  for (auto _ : state) {
    ferrox::sim::CSimReceiver sim;
    CountingLink link;
    sim.Attach(link);
    ferrox::sim::CLivePump pump(sim, {}, 1'700'000'000'000);
    // The path must end in the name the link returns from PortName, or the epochs would go to
    // another port.
    sim.SetValue(L"/par/out/dev/ser/a", L"{wyn/RT={" + std::to_wstring(period) + L",0.00,0,0x0}}");
    pump.Start();
    // Both baselines are taken after Start, so only the differences over the sleep are reported.
    const std::uint64_t wakeBefore = pump.Wakeups();
    const std::uint64_t before = link.epochs;
    std::this_thread::sleep_for(kRun);
    const std::uint64_t got = link.epochs - before;
    const std::uint64_t woke = pump.Wakeups() - wakeBefore;
    // Stopped while the link is still attached and alive, since the pump's output ends up there.
    pump.Stop();
    sim.Detach(link);
    const double seconds = std::chrono::duration<double>(kRun).count();
    state.counters["epochs_per_s"] = static_cast<double>(got) / seconds;
    state.counters["asked_per_s"] = 1.0 / period;
    state.counters["wakeups_per_s"] = static_cast<double>(woke) / seconds;
  }
}
// One iteration already lasts two seconds, nearly all of it asleep, so real time is reported
// instead of this thread's CPU time.
BENCHMARK(EpochRate)->Arg(50)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void IdleWakeups(benchmark::State& state) {
  for (auto _ : state) {
    ferrox::sim::CSimReceiver sim;
    CountingLink link;
    sim.Attach(link);
    ferrox::sim::CLivePump pump(sim, {}, 1'700'000'000'000);
    // No output was set on the port, so the wake-ups counted here are the pump's own.
    pump.Start();
    const std::uint64_t before = pump.Wakeups();
    std::this_thread::sleep_for(kRun);
    const std::uint64_t woke = pump.Wakeups() - before;
    pump.Stop();
    sim.Detach(link);
    state.counters["wakeups_per_s"] = static_cast<double>(woke) / std::chrono::duration<double>(kRun).count();
  }
}
BENCHMARK(IdleWakeups)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
