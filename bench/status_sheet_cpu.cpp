// The program's Status sheet while the simulated receiver streams at 20 Hz what the sheet asked
// for, over a pseudo-terminal (which does not pace) with the scenario's full sky: the UI thread's share of a core (its thread CPU time)
// over FERROX_BENCH_SECONDS (default 20) with the sky plot or the satellite list shown, and how
// many events the UI thread's loop handled a second. The whole process (the simulated receiver's
// threads too) is given as process_core_pct.
#include <benchmark/benchmark.h>

// The simulator's headers before Qt's, whose keyword macros they would meet otherwise.
#include "paced_sim_rig.h"
#include "simulator/lib/livepump.h"

#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "measured_span.h"
#include "offscreen_app.h"
#include "qwl/modal.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "tessanlib/status/ReceiverStatusPS.h"

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Counts the events the UI thread's loop hands out.
class EventCounter : public QObject {
 public:
  EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent*) override {
    ++events;
    return false;
  }
  std::uint64_t events = 0;
};

// The boxes the sheet shows are answered at once and counted; their texts go to stderr (the sky
// plot page asks for "lock/elm", which the default simulated tree does not have).
class CountedBoxes : public qwl::MessageBoxService {
 public:
  int Show(const qwl::MessageBoxRequest& request) override {
    std::fprintf(stderr, "bench_status_sheet_cpu: box: %s\n", request.text.toUtf8().c_str());
    ++shown;
    return qwl::IDOK;
  }
  int shown = 0;
};

void RunFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000.0), &loop, &QEventLoop::quit);
  loop.exec();
}

// state.range(0): the page shown (3 the sky plot, 2 the satellite list).
void BM_StatusSheetAt20Hz(benchmark::State& state) {
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
  bench::OffscreenApp();
  qwl::ScopedService<qwl::ScreenMetrics> screen(std::make_shared<qwl::FixedScreenMetrics>(240, 320, 1.0));
  const auto boxes = std::make_shared<CountedBoxes>();
  qwl::ScopedService<qwl::MessageBoxService> boxService(boxes);
  // The current firmware's tree: the sheet's start asks for what the default tree lacks.
  ferrox::bench::PtySimRig rig(ferrox::bench::CurrentFirmware);
  const std::int64_t start =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  ferrox::sim::CLivePump pump(rig.sim, {}, start);
  pump.Start();
  const double seconds = bench::MeasuredSeconds();
  std::function<void()> measure;
  for (auto _ : state) {
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    // Once the sheet's loop runs: its start waits for the receiver in nested loops of its own.
    const qwl::ModalHook previous = qwl::SetModalHook([&](qwl::Window&) { QTimer::singleShot(0, measure); });
    measure = [&] {
      sheet.SetActivePage(static_cast<int>(state.range(0)));
      // What the sheet switched on, every message at 20 Hz. The sheet asks for its messages from
      // a worker: the list is taken once it has stood still for half a second.
      const std::wstring port = L"/par/out/dev/ser/a";
      std::wstring asked;
      for (int still = 0, looks = 0; still < 5 && looks < 100; ++looks) {
        RunFor(0.1);
        const std::wstring now = rig.sim.GetValue(port).value_or(L"{}");
        still = now == asked && now != L"{}" ? still + 1 : 0;
        asked = now;
      }
      if (asked == L"{}") state.SkipWithError("the sheet switched no message on");
      rig.sim.SetValue(port, std::regex_replace(asked, std::wregex(L"=\\{[0-9.]+,"), L"={0.05,"));
      pump.Wake();
      RunFor(1.0);
      EventCounter counter;
      const double ui = ThreadCpuSeconds();
      const double process = ProcessCpuSeconds();
      const auto begin = std::chrono::steady_clock::now();
      RunFor(seconds);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      state.counters["ui_core_pct"] = 100.0 * (ThreadCpuSeconds() - ui) / wall;
      state.counters["process_core_pct"] = 100.0 * (ProcessCpuSeconds() - process) / wall;
      state.counters["ui_events_per_s"] = static_cast<double>(counter.events) / wall;
      sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
    };
    sheet.DoModal();
    qwl::SetModalHook(previous);
  }
  state.counters["boxes"] = boxes->shown;
  pump.Stop();
}
BENCHMARK(BM_StatusSheetAt20Hz)->ArgName("page")->Arg(3)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
