// The network sheet's page choice against the simulated receiver over a pty at 115200 baud, on
// the real clock, with a receiver that serves every page: the requests and the time of one
// CollectPages with nothing cached, and of the shell's page count right after a run of the sheet
// (the listings then come from the cache); and, with the Wi-Fi and PPP pages both open and idle,
// the requests per second of their polls and the CPU the sheet spends meanwhile.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <ctime>
#include <vector>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/messages.h"
#include "simulator/lib/paramtree.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/network/NetworkPPPPP.h"
#include "tessanlib/network/NetworkPS.h"
#include "tessanlib/network/NetworkWlanPP.h"

namespace {

struct PtyRig : ferrox::bench::PtySimRig {
  PtyRig() {
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/network.xml");
    sim.SetLogLimit(0);
    sim.SetObserver([this](const ferrox::sim::CommandRecord& record) {
      ++commands;
      if (record.text == L"print,wlan/client/addr" || record.text == L"print,ppp/state") ++polls;
    });
  }
  ~PtyRig() { sim.SetObserver({}); }
  std::atomic<std::size_t> commands{0};
  std::atomic<std::size_t> polls{0};
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class P>
P* PageOf(qwl::PropertySheet& sheet) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    if (auto* p = dynamic_cast<P*>(sheet.GetPage(i))) return p;
  }
  return nullptr;
}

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

// The Wi-Fi and PPP pages both shown once (so both workers poll), then the sheet left idle on the
// PPP page for kIdleMs: the polls per second, the CPU of the sheet's UI thread, and that of the
// whole process (the two workers, the receiver's I/O and the simulated receiver with it), each as
// a share of one core.
void BM_NetworkLivePagesIdle(benchmark::State& state) {
  bench::OffscreenApp();
  PtyRig rig;
  constexpr int kIdleMs = 5000;
  double pollsPerSecond = 0;
  double uiCpu = 0;
  double processCpu = 0;
  for (auto _ : state) {
    CNetworkPS sheet(rig.receiver, nullptr);
    std::size_t polls = 0;
    double ui = 0, process = 0;
    std::chrono::steady_clock::time_point start;
    QTimer::singleShot(0, [&] {
      sheet.SetActivePage(PageOf<CNetworkWlanPP>(sheet));
      sheet.SetActivePage(PageOf<CNetworkPPPPP>(sheet));
      polls = rig.polls;
      ui = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      start = std::chrono::steady_clock::now();
      QTimer::singleShot(kIdleMs, [&] {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pollsPerSecond = double(rig.polls - polls) / seconds;
        uiCpu = 100 * (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui) / seconds;
        processCpu = 100 * (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process) / seconds;
        sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
      });
    });
    sheet.DoModal();
  }
  state.counters["polls_per_s"] = benchmark::Counter(pollsPerSecond);
  state.counters["ui_cpu_pct"] = benchmark::Counter(uiCpu);
  state.counters["process_cpu_pct"] = benchmark::Counter(processCpu);
}
BENCHMARK(BM_NetworkLivePagesIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
