// The program's Status sheet while the simulated receiver streams at 20 Hz what the sheet asked
// for, over a pseudo-terminal (which does not pace) with the scenario's full sky, with one page
// shown (the Sky Plot, the SVs list, the Heading page; found by kind, as the receiver's answers
// decide which pages come before them): the UI thread's share of a core (its thread CPU time) over
// FERROX_BENCH_SECONDS (default 20) and how many events the UI thread's loop handled a second.
// The whole process (the simulated receiver's threads too) is given as process_core_pct, the
// simulated receiver's own threads (named so) as sim_core_pct, and the rest, the program's share,
// as program_core_pct.
#include <benchmark/benchmark.h>

// The simulator's headers before Qt's, whose keyword macros they would meet otherwise.
#include "paced_sim_rig.h"
#include "simulator/lib/livepump.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "measured_span.h"
#include "offscreen_app.h"
#include "qwl/modal.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "simulator/lib/threadname.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "tessanlib/status/StatusHeadingPP.h"
#include "tessanlib/status/StatusSatListPP.h"
#include "tessanlib/status/StatusSatPlotPP.h"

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

// The CPU time of the simulated receiver's threads (those its names mark), in seconds: the run
// time the scheduler counts for each (nanoseconds), else its user and system ticks. Its threads
// live through the measured span, so what this process spent apart from them is the program's.
double SimulatorCpuSeconds() {
  double seconds = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind(ferrox::sim::kThreadNamePrefix, 0) != 0) continue;
    unsigned long long ns = 0;
    if (std::ifstream(task.path() / "schedstat") >> ns) {
      seconds += static_cast<double>(ns) * 1e-9;
      continue;
    }
    std::string stat;
    std::getline(std::ifstream(task.path() / "stat"), stat);
    // The name may hold spaces: the fields after it start past the last ')'; user and system
    // time are the 14th and 15th.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i >= 14) ticks += std::stoull(field);
    }
    seconds += static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  return seconds;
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

// The index of the sheet's first page of a kind, -1 when it has none.
template <class Page>
int PageOf(const CReceiverStatusPS& sheet) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    if (dynamic_cast<Page*>(sheet.GetPage(i))) return i;
  }
  return -1;
}

// page: the page shown.
void BM_StatusSheetAt20Hz(benchmark::State& state, int (*page)(const CReceiverStatusPS&)) {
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
      const int shown = page(sheet);
      if (shown < 0) {
        state.SkipWithError("the sheet has no such page");
        sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
        return;
      }
      sheet.SetActivePage(shown);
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
      const double simulator = SimulatorCpuSeconds();
      const auto begin = std::chrono::steady_clock::now();
      RunFor(seconds);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      state.counters["ui_core_pct"] = 100.0 * (ThreadCpuSeconds() - ui) / wall;
      const double processPct = 100.0 * (ProcessCpuSeconds() - process) / wall;
      const double simulatorPct = 100.0 * (SimulatorCpuSeconds() - simulator) / wall;
      state.counters["process_core_pct"] = processPct;
      state.counters["sim_core_pct"] = simulatorPct;
      state.counters["program_core_pct"] = processPct - simulatorPct;
      state.counters["ui_events_per_s"] = static_cast<double>(counter.events) / wall;
      sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
    };
    sheet.DoModal();
    qwl::SetModalHook(previous);
  }
  state.counters["boxes"] = boxes->shown;
  pump.Stop();
}
BENCHMARK_CAPTURE(BM_StatusSheetAt20Hz, SkyPlot, &PageOf<CStatusSatPlotPP>)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StatusSheetAt20Hz, SVs, &PageOf<CStatusSatListPP>)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StatusSheetAt20Hz, Heading, &PageOf<CStatusHeadingPP>)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
