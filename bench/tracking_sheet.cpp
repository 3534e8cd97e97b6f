// The tracking and positioning sheet against the simulated receiver over a pty at 115200 baud, on
// the real clock: open it, visit every page, OK, with the requests that costs, with no reply delay
// and with every reply 20 ms late; and the antenna page's poll while the sheet stays open: its
// requests per second and the process's CPU time per second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/messages.h"
#include "tessanlib/tracking/TrackingPositioningPS.h"

namespace {

struct PtyRig : ferrox::bench::PtySimRig {
  explicit PtyRig(unsigned delayMs) {
    ferrox::bench::CurrentFirmware(sim);
    DelayEveryReply(delayMs);
    sim.SetLogLimit(0);
    sim.SetObserver([this](const ferrox::sim::CommandRecord& r) {
      ++commands;
      if (r.text == L"print,ant/curinp") ++polls;
    });
  }
  ~PtyRig() { sim.SetObserver({}); }
  std::atomic<std::size_t> commands{0};
  std::atomic<std::size_t> polls{0};
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Once the sheet runs: work on it, then OK.
void WhenRunning(CTrackingPositioningPS& sheet, std::function<void()> work) {
  QTimer::singleShot(0, [&sheet, work = std::move(work)] {
    work();
    sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDOK, qwl::BN_CLICKED), 0);
  });
}

void BM_TrackingSheetVisitEveryPageOk(benchmark::State& state) {
  bench::OffscreenApp();
  PtyRig rig(static_cast<unsigned>(state.range(0)));
  std::size_t before = 0;
  for (auto _ : state) {
    before = rig.commands;
    CTrackingPositioningPS sheet(rig.receiver, nullptr);
    WhenRunning(sheet, [&sheet] {
      for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
    });
    if (sheet.DoModal() != qwl::IDOK) {
      state.SkipWithError("the sheet did not end with OK");
      break;
    }
  }
  state.counters["requests_per_run"] = benchmark::Counter(static_cast<double>(rig.commands - before));
}
BENCHMARK(BM_TrackingSheetVisitEveryPageOk)->Arg(0)->Arg(20)->ArgName("reply_delay_ms")->Unit(benchmark::kMillisecond);

// The sheet open on its antenna page for one second of real time.
void BM_TrackingAntennaPoll(benchmark::State& state) {
  bench::OffscreenApp();
  PtyRig rig(0);
  double polls = 0, cpu = 0;
  for (auto _ : state) {
    CTrackingPositioningPS sheet(rig.receiver, nullptr);
    std::size_t start = 0;
    double cpuStart = 0;
    auto begin = std::chrono::steady_clock::now();
    QTimer::singleShot(0, [&] {
      start = rig.polls;
      cpuStart = CpuSeconds();
      begin = std::chrono::steady_clock::now();
    });
    QTimer::singleShot(1000, [&] {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      polls = static_cast<double>(rig.polls - start) / seconds;
      cpu = (CpuSeconds() - cpuStart) / seconds;
      sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
    });
    sheet.DoModal();
  }
  state.counters["polls_per_s"] = benchmark::Counter(polls);
  state.counters["cpu_s_per_s"] = benchmark::Counter(cpu);
}
BENCHMARK(BM_TrackingAntennaPoll)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
