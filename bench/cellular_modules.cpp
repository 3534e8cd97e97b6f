// The cellular modules: a G24 read against the simulated module on a pty at 115200 baud ("ATE0"
// and ten values, on the tests' auto-advancing clock: round trips, virtual time, CPU); the AT
// engine on a 4 KB answer holding 50 unsolicited lines; and the detector's failing pass over the
// nine handheld-port modules on a silent pty (tries, bytes sent, virtual time).
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "cellular/cellular_rig.h"
#include "silent_scan.h"

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void G24Read(benchmark::State& state) {
  double trips = 0, virtualMs = 0, cpuMs = 0;
  for (auto _ : state) {
    ferrox::test::CellRig rig(L"Motorola|G24");
    const std::size_t mark = rig.Mark();
    const std::uint64_t start = pellard::NowMs();
    const double cpu = CpuMs();
    benchmark::DoNotOptimize(rig.Read());
    cpuMs += CpuMs() - cpu;
    virtualMs += static_cast<double>(pellard::NowMs() - start);
    trips += static_cast<double>(ferrox::test::Lines(rig.Since(mark)).size());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["round_trips"] = trips / n;
  state.counters["virtual_ms"] = virtualMs / n;
  state.counters["cpu_ms"] = cpuMs / n;
}

void EngineOnALongAnswer(benchmark::State& state) {
  pellard::ustring reply = L"\r\n+CGMI: Motorola\r\n";
  for (int i = 0; i < 50; ++i) {
    reply += L"+CREG: 1,\"00C3\",\"A1B2\"\r\n";
    reply += pellard::ustring(48, L'x') + L"\r\n";
  }
  while (reply.size() < 4096) reply += L"y";
  reply += L"\r\n\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(corvel::CCellModem::CleanReply(L"AT+CGMI?", reply));
  state.counters["chars"] = static_cast<double>(reply.size());
}

void SilentPassOverTheHandheldModules(benchmark::State& state) {
  std::vector<corvel::CModemRegistry::ModelRow> rows;
  for (const auto& row : corvel::CModemRegistry::ModelTable()) {
    if (!row.make) continue;
    std::unique_ptr<corvel::CModem> model(row.make());
    if (dynamic_cast<corvel::CCellModem*>(model.get()) && model->IsSupportedBy(L"EXT", false)) rows.push_back(row);
  }
  ferrox::bench::SilentScan(state, std::make_shared<const corvel::CModemRegistry>(rows));
  state.counters["modules"] = static_cast<double>(rows.size());
}

}  // namespace

BENCHMARK(G24Read)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineOnALongAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(SilentPassOverTheHandheldModules)->Unit(benchmark::kMillisecond)->Iterations(1);
