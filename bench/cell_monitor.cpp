// The cellular page's background task against the simulated receiver over a pseudo-terminal, on
// the real clock: four slots (slot b running its driver), one selected or none, the page active
// or another page shown. Counters: requests per cycle and per second, and the process's CPU time
// per wall second while the receiver stays idle (no record changes).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "paced_sim_rig.h"
#include "pellard/event.h"
#include "pellard/lock.h"
#include "simulator/lib/paramtree.h"
#include "tessanlib/network/NetworkCellMonitor.h"

namespace {

using tessanlib::network::CNetworkCellMonitor;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The commands the receiver got (the end markers of replies in pieces left out).
std::size_t Requests(const ferrox::sim::CSimReceiver& sim) {
  std::size_t n = 0;
  for (const auto& record : sim.GetLog()) n += record.tag.rfind("etx?", 0) != 0;
  return n;
}

// Arguments: the selected slot (-1 none), whether the page is active.
void BM_CellMonitor(benchmark::State& state) {
  ferrox::bench::PtySimRig rig([](ferrox::sim::CSimReceiver& sim) {
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/cellular.xml");
  });
  pellard::CEvent stop(nullptr, true, false);
  pellard::CEvent refresh(nullptr, false, false);
  pellard::CCriticalSection lock;
  CNetworkCellMonitor::SHARED shared;
  shared.selected = static_cast<int>(state.range(0));
  shared.active = state.range(1) != 0;
  std::atomic<std::uint64_t> cycles{0};
  std::thread worker([&] {
    CNetworkCellMonitor monitor(rig.receiver, stop, refresh, lock, shared, [&](unsigned code, std::intptr_t) {
      if (code == CNetworkCellMonitor::CycleDone) ++cycles;
    });
    monitor.Run();
  });
  // The enumeration and the first cycle's full reads are over before measuring.
  while (shared.active ? cycles.load() < 2 : Requests(rig.sim) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::uint64_t requests = 0, counted = 0;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const std::size_t log = Requests(rig.sim);
    const std::uint64_t before = cycles.load();
    const double cpu0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += CpuSeconds() - cpu0;
    requests += Requests(rig.sim) - log;
    counted += cycles.load() - before;
  }
  stop.Set();
  worker.join();
  state.counters["requests_per_s"] = wall > 0 ? double(requests) / wall : 0;
  state.counters["requests_per_cycle"] = counted ? double(requests) / double(counted) : 0;
  state.counters["cpu_per_s"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_CellMonitor)->Args({1, 1})->Args({-1, 1})->Args({1, 0})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
