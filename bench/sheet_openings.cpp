// Opening each sheet of the device-action view on a healthy simulated receiver over a pty at
// 115200 baud, on the real clock, under the UI gap watch: the time from the launcher's call until
// the sheet runs (shown, its opening's queries answered), and the longest real time the UI
// thread's loop went without a turn meanwhile (the watch's heartbeat, which also beats inside the
// paint-only waits of an opening). The sheet is closed as soon as it runs; the close is not
// measured. A box an opening shows is answered at once and counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/dialog.h"
#include "qwl/modal.h"
#include "qwl/msgbox.h"
#include "qwl/services.h"
#include "qwl/sheet.h"
#include "support_windows/ui_gap_watch.h"
#include "tessanlib/Launchers.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sheet {
  const char* name;
  int (*run)(ReceiverPtr receiver, qwl::Window* parent);
};

const Sheet kSheets[] = {
    {"Status", &run_ReceiverStatusPS},
    {"Satellites", &run_SatellitesPS},
    {"TrackingPositioning", &run_TrackingPositioningPS},
    {"Ports", &run_ReceiverPortsPS},
    {"Network", &run_NetworkPS},
    {"Ntrip", &run_NtripPS},
    {"Notifications", &run_NotificationsPS},
    {"FileExplorer", &run_ReceiverFileExplorerPS},
    {"PulsesEventFrequency", &run_PPSEventFrqPS},
};

// Answers every box with its first button, so that an opening that reports never waits for a tap.
class CountedBoxes final : public qwl::MessageBoxService {
 public:
  int Show(const qwl::MessageBoxRequest&) override {
    ++shown;
    return qwl::IDOK;
  }
  int shown = 0;
};

void EndWindow(qwl::Window& window) {
  if (auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window)) {
    sheet->EndDialog(qwl::IDCANCEL);
  } else if (auto* dialog = dynamic_cast<qwl::Dialog*>(&window)) {
    dialog->EndDialog(qwl::IDCANCEL);
  }
}

void BM_SheetOpening(benchmark::State& state, const Sheet& sheet) {
  bench::OffscreenApp();
  ferrox::bench::PtySimRig rig;  // the simulated receiver's default tree
  auto boxes = std::make_shared<CountedBoxes>();
  const qwl::ScopedService<qwl::MessageBoxService> boxService(boxes);
  double longestGapMs = 0;
  double totalOpenMs = 0;
  double longestOpenMs = 0;
  int opened = 0;
  for (auto _ : state) {
    bool running = false;
    Clock::time_point start;
    Clock::duration open{};
    std::chrono::microseconds gap{};
    tessanlib::testing::UiGapWatch watch([] { return true; }, std::chrono::milliseconds(1));
    const qwl::ModalHook previous = qwl::SetModalHook([&](qwl::Window& window) {
      if (running) return;  // a window the sheet opens itself
      running = true;
      open = Clock::now() - start;
      gap = watch.Get().longestGap;
      EndWindow(window);
    });
    start = Clock::now();
    sheet.run(rig.receiver, nullptr);
    qwl::SetModalHook(previous);
    const double openMs = std::chrono::duration<double, std::milli>(open).count();
    state.SetIterationTime(openMs / 1000.0);
    if (!running) continue;
    ++opened;
    totalOpenMs += openMs;
    longestOpenMs = std::max(longestOpenMs, openMs);
    longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(gap).count());
  }
  state.counters["open_ms"] = benchmark::Counter(opened ? totalOpenMs / opened : 0);
  state.counters["longest_open_ms"] = benchmark::Counter(longestOpenMs);
  state.counters["longest_ui_gap_ms"] = benchmark::Counter(longestGapMs);
  state.counters["boxes"] = benchmark::Counter(boxes->shown);
  if (opened == 0) state.SkipWithError("the sheet did not open");
}

const bool kRegistered = [] {
  for (const Sheet& sheet : kSheets) {
    benchmark::RegisterBenchmark((std::string("BM_SheetOpening/") + sheet.name).c_str(), &BM_SheetOpening, sheet)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  }
  return true;
}();

}  // namespace
