// The network sheet's page choice against the simulated receiver over a pty at 115200 baud, on
// the real clock, with a receiver that serves every page: the requests and the time of one
// CollectPages with nothing cached, and of the shell's page count right after a run of the sheet
// (the listings then come from the cache).
#include <benchmark/benchmark.h>

#include <QTimer>
#include <atomic>
#include <vector>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/messages.h"
#include "simulator/lib/paramtree.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/network/NetworkPS.h"

namespace {

struct PtyRig : ferrox::bench::PtySimRig {
  PtyRig() {
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/network.xml");
    sim.SetLogLimit(0);
    sim.SetObserver([this](const ferrox::sim::CommandRecord&) { ++commands; });
  }
  ~PtyRig() { sim.SetObserver({}); }
  std::atomic<std::size_t> commands{0};
};

void BM_NetworkCollectPagesCold(benchmark::State& state) {
  bench::OffscreenApp();
  PtyRig rig;
  std::size_t requests = 0;
  std::size_t pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.receiver->InvalidateCache(L"");
    CNetworkPS sheet(rig.receiver, nullptr);
    const std::size_t before = rig.commands;
    state.ResumeTiming();
    std::vector<qwl::PropertyPage*> list;
    sheet.CollectPages(list);
    requests = rig.commands - before;
    pages = list.size();
  }
  state.counters["requests"] = benchmark::Counter(static_cast<double>(requests));
  state.counters["pages"] = benchmark::Counter(static_cast<double>(pages));
}
BENCHMARK(BM_NetworkCollectPagesCold)->Unit(benchmark::kMillisecond);

void BM_NetworkPageCountAfterRun(benchmark::State& state) {
  bench::OffscreenApp();
  PtyRig rig;
  std::size_t requests = 0;
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CNetworkPS sheet(rig.receiver, nullptr);
      QTimer::singleShot(0, [&sheet] {
        sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
      });
      sheet.DoModal();
    }
    const std::size_t before = rig.commands;
    state.ResumeTiming();
    pages = run_NetworkPS_PageCount(rig.receiver, nullptr);
    requests = rig.commands - before;
  }
  state.counters["requests"] = benchmark::Counter(static_cast<double>(requests));
  state.counters["pages"] = benchmark::Counter(static_cast<double>(pages));
}
BENCHMARK(BM_NetworkPageCountAfterRun)->Unit(benchmark::kMillisecond);

}  // namespace
