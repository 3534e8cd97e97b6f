// Completing one status record as the status sheet does: both position forms, and azimuth,
// elevation and trend of 100 satellites reported on 3 antennas, from a full set of the simulated
// receiver's almanacs. The receiver sends a record per heading period, 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "simulator/lib/sky/almanacs.h"
#include "tessanlib/status/StatusRecordCompleter.h"

namespace {

using corvel::IStatusListener;

const pellard::CSystemTime kAt(2027, 1, 3, 12, 0, 0);

void CompleteOneRecord(benchmark::State& state) {
  CStatusRecordCompleter completer;
  std::vector<ferrox::sim::IssuedAlmanac> issued;
  std::string error;
  if (!ferrox::sim::IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), {}, kAt.ToUnixMs(), issued, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  IStatusListener::STATUS prototype;
  prototype.dateTime = kAt;
  prototype.position.geo = IStatusListener::GEO_SOLUTION{0.87, 0.25, 300.0, 0.0, IStatusListener::ESolutionType(4)};
  for (const auto& a : issued) {
    completer.Almanacs().AddAlmanac(corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size()));
    if (prototype.satellites[0].size() >= 100) continue;
    IStatusListener::SatelliteInfo sat;
    sat.number = a.number;
    sat.systemNumber = a.slot;
    for (int antenna : {0, 1, 2}) prototype.satellites[antenna][a.number] = sat;
  }
  IStatusListener::STATUS first = prototype;
  completer.Complete(first);  // the position from here on
  for (auto _ : state) {
    IStatusListener::STATUS record = prototype;
    completer.Complete(record);
    benchmark::DoNotOptimize(record);
  }
  state.counters["satellites"] = double(prototype.satellites[0].size());
  state.counters["heading_period_ms"] = 100;
}
BENCHMARK(CompleteOneRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
