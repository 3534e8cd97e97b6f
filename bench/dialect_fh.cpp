// The TolvanPlus frequency-hopping radio against the simulated dialect radio on a pty at 9600 baud,
// on the tests' auto-advancing clock: a whole read (round trips: the settings, the link rate's two,
// the identify check; virtual and real time), and the switch to the cellular module behind the
// radio with the module answering at once and with it silent (virtual time of the switch; for the
// silent module the way back into command mode after the 15 s is counted apart).
#include <benchmark/benchmark.h>

#include <string>

#include "dialect/dialect_rig.h"
#include "pellard/clock.h"

namespace {

using Rig = ferrox::test::DialectRig<corvel::TolvanPlus::CTolvanPlusModem>;

void WholeTolvanPlusRead(benchmark::State& state) {
  Rig rig("Tolvan+");
  rig.clock->Idle([&] { rig.driver->SetIdentification(pellard::ustring::fromUtf8(rig.Radio().IdentifyAnswer())); });
  double virtualMs = 0;
  double trips = 0;
  double bytes = 0;
  for (auto _ : state) {
    const std::size_t from = rig.Radio().Commands().size();
    const std::size_t moved = rig.modem.ReadCount() + rig.modem.WrittenCount();
    const std::uint64_t start = pellard::NowMs();
    benchmark::DoNotOptimize(rig.Read());
    virtualMs += static_cast<double>(pellard::NowMs() - start);
    trips += static_cast<double>(rig.Radio().Commands().size() - from);
    bytes += static_cast<double>(rig.modem.ReadCount() + rig.modem.WrittenCount() - moved);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["round_trips"] = trips / n;
  state.counters["virtual_ms"] = virtualMs / n;
  // A pty moves bytes at once: what both directions cost on a 9600-baud line (10 bits a byte)
  // comes on top.
  state.counters["line_ms_9600"] = bytes / n * 10.0 / 9600.0 * 1000.0;
}

// The profile with the module behind the radio answering after behindMs, or never.
std::string Behind(bool answers, unsigned behindMs) {
  std::string p = ferrox::test::DialectProfile("tolvan-plus.json");
  const auto put = [&](const std::string& key, const std::string& value) {
    const std::string at = "\"" + key + "\": ";
    const std::size_t from = p.find(at) + at.size();
    p.replace(from, p.find_first_of(",\n}", from) - from, value);
  };
  put("behindAnswers", answers ? "true" : "false");
  put("behindMs", std::to_string(behindMs));
  return p;
}

void SwitchToModule(benchmark::State& state) {
  const bool answers = state.range(0) != 0;
  Rig rig("Tolvan+", Behind(answers, 0));
  rig.Read();
  double virtualMs = 0;
  double recoveryMs = 0;
  for (auto _ : state) {
    bool switched = false;
    const std::uint64_t start = pellard::NowMs();
    rig.clock->Idle([&] { switched = rig.driver->SwitchToSecondary(); });
    const auto took = static_cast<double>(pellard::NowMs() - start);
    virtualMs += took;
    if (switched != answers) state.SkipWithError("the switch did not end as the module behaves");
    // The silent module's bound: the settling second, then polls of 1 s until 15 s have passed
    // since the first; what is left is the radio taken back with its mode written.
    if (!answers) recoveryMs += took - 16000.0;
    rig.clock->Idle([&] { rig.driver->SwitchToPrimary(); });
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["virtual_ms"] = virtualMs / n;
  if (!answers) state.counters["recovery_ms"] = recoveryMs / n;
}

}  // namespace

BENCHMARK(WholeTolvanPlusRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SwitchToModule)->ArgName("answers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
