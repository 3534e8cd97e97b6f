// The Satel SL radios' drivers against the simulated Satel radio over a pty at 9600 baud, on the
// tests' auto-advancing clock: a full parameter read of each model (its queries, the bytes sent
// and the virtual time on the line), the read of a radio that has fallen silent, and the
// frequency options of the AddChannel command over a wide range.
#include <benchmark/benchmark.h>

#include <string>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "sendrel/satel/easy35w.h"
#include "sendrel/satel/m3r3.h"
#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/slcommands.h"
#include "support_sim/satel_rig.h"

namespace {

template <class Driver>
void FullRead(benchmark::State& state, const char* model) {
  ferrox::test::SlRadioRig<Driver> rig(model, {}, {}, true);
  double queries = 0, bytes = 0, virtualMs = 0;
  for (auto _ : state) {
    const std::size_t before = rig.modem.Wire().Received().size();
    const std::uint64_t start = pellard::NowMs();
    benchmark::DoNotOptimize(rig.Read());
    virtualMs = static_cast<double>(pellard::NowMs() - start);
    bytes = static_cast<double>(rig.modem.Wire().Received().size() - before);
    queries = static_cast<double>(rig.Queries(before).size());
  }
  state.counters["queries"] = queries;
  state.counters["bytes_sent"] = bytes;
  state.counters["virtual_ms"] = virtualMs;
}

void BM_FullRead_SATELLINE_3AS(benchmark::State& state) {
  FullRead<corvel::SATELLINE_3AS::CSATELLINE_3AS>(state, "SATELLINE-3AS");
}
BENCHMARK(BM_FullRead_SATELLINE_3AS)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullRead_EASy_35W(benchmark::State& state) {
  FullRead<corvel::EASy_35W::CEASy35Modem>(state, "EASy-35W");
}
BENCHMARK(BM_FullRead_EASy_35W)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullRead_SATELLINE_M3_R3(benchmark::State& state) {
  FullRead<corvel::SATELLINE_M3_R3::CSATELLINE_M3_R3>(state, "SATELLINE_M3-R3");
}
BENCHMARK(BM_FullRead_SATELLINE_M3_R3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every query after the radio has answered its identify command goes unanswered: each gives up
// after its five tries.
void BM_ReadOfASilentRadio(benchmark::State& state) {
  std::string error;
  ferrox::test::SatelRig rig;
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("silence@SL!", error),
                         *ferrox::sim::ParseModemFault("silence@SL@", error),
                         *ferrox::sim::ParseModemFault("silence@SL&", error),
                         *ferrox::sim::ParseModemFault("silence@SL#", error),
                         *ferrox::sim::ParseModemFault("silence@SL%B", error),
                         *ferrox::sim::ParseModemFault("silence@SL%V", error)});
  double virtualMs = 0;
  for (auto _ : state) {
    const std::uint64_t start = pellard::NowMs();
    benchmark::DoNotOptimize(rig.Read());
    virtualMs = static_cast<double>(pellard::NowMs() - start);
  }
  state.counters["virtual_ms"] = virtualMs;
}
BENCHMARK(BM_ReadOfASilentRadio)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 403 to 473 MHz at 6.25 kHz: 11,201 options (goal: under 50 ms).
void BM_FrequencyOptions403To473(benchmark::State& state) {
  corvel::SATELLINE_3AS::SoftVersion v;
  v.major = 3;
  v.minor = 59;
  std::size_t count = 0;
  for (auto _ : state) {
    const auto options =
        corvel::SATELLINE_3AS::BuildFrequencyOptions(403000000u, 473000000u, 403000000u, 473000000u, 12500u, v);
    count = options.size();
    benchmark::DoNotOptimize(options.data());
  }
  state.counters["options"] = static_cast<double>(count);
}
BENCHMARK(BM_FrequencyOptions403To473)->Unit(benchmark::kMillisecond);

}  // namespace
