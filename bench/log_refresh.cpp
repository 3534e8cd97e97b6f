// One refresh pass of the explorer's Logs page over 26 receiver logs, all writing a file (name,
// size and output list of each), against the simulated receiver over a pty at 115200 baud and
// over TCP on the loopback. The page refreshes once a second, so a pass at 115200 must stay
// well under that.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "corvel/IReceiver.h"
#include "paced_sim_rig.h"
#include "tessanlib/logging/LogFileRefresh.h"

namespace {

std::set<corvel::zqv::EDev> AllWriting(ferrox::sim::CSimReceiver& sim) {
  std::set<corvel::zqv::EDev> ports;
  for (wchar_t x = L'a'; x <= L'z'; ++x) {
    const std::wstring letter(1, x);
    sim.SetValue(L"/cur/file/" + letter, L"/log/2026/log" + letter + L".zqv");
    sim.SetValue(L"/par/out/cur/file/" + letter, L"{wyn/RT={1.00,0.00,0,0x0},wyn/SI={1.00,0.00,0,0x0}}");
    sim.SetValue(L"/sim/file/" + letter + L"/rate", L"100");
    ports.insert(corvel::zqv::EDev(1200 + (x - L'a')));
  }
  return ports;
}

void Refresh(benchmark::State& state, const std::shared_ptr<corvel::IReceiver>& receiver,
             const std::set<corvel::zqv::EDev>& ports) {
  CLogFileRefresh refresh(receiver, nullptr);
  std::size_t logs = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto files = refresh.Pass(ports, [] { return true; });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    logs = files ? files->size() : 0;
  }
  state.counters["logs"] = double(logs);
  state.counters["commands/s"] = seconds > 0 ? double(3 * logs * state.iterations()) / seconds : 0.0;
}

void RefreshPty115200(benchmark::State& state) {
  std::set<corvel::zqv::EDev> ports;
  ferrox::bench::PtySimRig rig([&](ferrox::sim::CSimReceiver& sim) { ports = AllWriting(sim); }, 115200);
  Refresh(state, rig.receiver, ports);
}
BENCHMARK(RefreshPty115200)->Unit(benchmark::kMillisecond)->Iterations(5);

void RefreshTcp(benchmark::State& state) {
  std::set<corvel::zqv::EDev> ports;
  ferrox::bench::TcpSimRig rig([&](ferrox::sim::CSimReceiver& sim) { ports = AllWriting(sim); });
  Refresh(state, rig.receiver, ports);
}
BENCHMARK(RefreshTcp)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
