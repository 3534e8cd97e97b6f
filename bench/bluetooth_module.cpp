// The Bluetooth LE engine behind a simulated "PLC6" on the tests' auto-advancing clock: the CPU
// the waiting thread uses while a quiet command waits its 5 s for a module that stays silent (a
// wait that polled would never let that clock move), and Open against a module that never answers
// (virtual and real time).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

#include "pellard/clock.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/bluetooth/BluetoothSmartEngine.h"

namespace {

using tessanlib::bluetooth::CBluetoothSmartEngine;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_QuietWaitForASilentModule(benchmark::State& state) {
  ferrox::sim::BleModuleState module;
  module.answers["BT SILENT"] = "";
  ferrox::test::BehindReceiver rig{ferrox::test::BehindReceiver::Plc6{}, module};
  CBluetoothSmartEngine engine(rig.receiver);
  engine.Open();
  double cpuMs = 0, virtualMs = 0;
  for (auto _ : state) {
    const double cpu = ThreadCpuMs();
    const std::uint64_t start = pellard::NowMs();
    pellard::ustring reply;
    engine.SendCommand(L"BT SILENT\r\n", reply, true, 5000);
    virtualMs = static_cast<double>(pellard::NowMs() - start);
    cpuMs = ThreadCpuMs() - cpu;
  }
  state.counters["virtual_ms"] = virtualMs;
  state.counters["waiting_thread_cpu_ms"] = cpuMs;
  engine.Close();
}
BENCHMARK(BM_QuietWaitForASilentModule)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAgainstASilentModule(benchmark::State& state) {
  ferrox::sim::BleModuleState module;
  module.inBootLoader = true;  // answers nothing
  double virtualMs = 0;
  for (auto _ : state) {
    ferrox::test::BehindReceiver rig{ferrox::test::BehindReceiver::Plc6{}, module};
    CBluetoothSmartEngine engine(rig.receiver);
    const std::uint64_t start = pellard::NowMs();
    try {
      engine.Open();
    } catch (const pellard::CStdException&) {
      // Expected: the module is not available.
    }
    virtualMs = static_cast<double>(pellard::NowMs() - start);
  }
  state.counters["virtual_ms"] = virtualMs;
}
BENCHMARK(BM_OpenAgainstASilentModule)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
