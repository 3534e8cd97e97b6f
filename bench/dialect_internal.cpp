// The internal UHF modems: the Sodrin2's 2001-entry frequency grid built, and its whole read
// behind the simulated "WQ2" on the internal modem port at 115200 baud, on the tests'
// auto-advancing clock: round trips, virtual and real time.
#include <benchmark/benchmark.h>

#include "dialect/dialect_rig.h"
#include "pellard/clock.h"
#include "sendrel/dialect/sodrin2.h"
#include "sendrel/dialect/sodrin2commands.h"

namespace {

void FrequencyGrid2001(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(corvel::Sodrin2::FrequencyGrid(4).size());
}

void WholeSodrin2ReadBehindReceiver(benchmark::State& state) {
  ferrox::sim::ModemSetup setup;
  setup.rate = 115200;
  ferrox::test::BehindReceiver rig(L"dev/modem/a", "Sodrin2", setup);
  auto modem = std::make_shared<corvel::Sodrin2::CSodrin2Modem>();
  modem->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { modem->Open(); });
  auto& peer = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
  double virtualMs = 0;
  double trips = 0;
  for (auto _ : state) {
    const std::size_t from = peer.Commands().size();
    const std::uint64_t start = pellard::NowMs();
    rig.clock->Idle([&] { benchmark::DoNotOptimize(modem->ReadParameters()); });
    virtualMs += static_cast<double>(pellard::NowMs() - start);
    trips += static_cast<double>(peer.Commands().size() - from);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["round_trips"] = trips / n;
  state.counters["virtual_ms"] = virtualMs / n;
  rig.clock->Idle([&] {
    modem->Close(false);
    modem.reset();
  });
}

}  // namespace

BENCHMARK(FrequencyGrid2001)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeSodrin2ReadBehindReceiver)->Unit(benchmark::kMillisecond)->Iterations(5);
