// The USB stick files page's watch against the simulated receiver over a pseudo-terminal at
// 115200 baud, on the real clock: one look at a plugged stick holding a few files (its mount state
// and its listing), and one at a pulled stick (the mount state only).
#include <benchmark/benchmark.h>

#include "paced_sim_rig.h"
#include "simulator/lib/files/stick.h"
#include "simulator/lib/paramtree.h"
#include "tessanlib/explorer/UMSFilesLook.h"

namespace {

void BM_StickPoll(benchmark::State& st) {
  const bool plugged = st.range(0) != 0;
  ferrox::bench::PtySimRig rig([plugged](ferrox::sim::CSimReceiver& sim) {
    sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/explorer.xml"));
    std::vector<ferrox::sim::STICK_FILE> files;
    for (int i = 0; i < 8; ++i) {
      files.push_back({L"site" + std::to_wstring(i) + L".zqv", 3000000000ull + std::uint64_t(i), L"2026Y03M01D08h00m00s"});
    }
    if (plugged) {
      ferrox::sim::PlugStick(sim, files);
    } else {
      ferrox::sim::PullStick(sim);
    }
  });
  corvel::CZqvReceiverMate mate(rig.receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  std::size_t files = 0;
  for (auto _ : st) files = LookAtStick(mate).files.size();
  st.counters["files"] = double(files);
}
BENCHMARK(BM_StickPoll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
