// The satellites sheet against the simulated receiver (current firmware) over a pseudo-terminal at
// 115200 baud, on the real clock: opening it, visiting every page and pressing OK, with no reply
// delay and with every reply 20 ms late, and the commands that costs; and the probe phase against
// a receiver that has stopped answering, until the sheet would show.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/modal.h"
#include "qwl/screen.h"
#include "simulator/lib/faults.h"
#include "tessanlib/satellites/SatellitesPS.h"

namespace {

// The current firmware's tree.
struct PtyRig : ferrox::bench::PtySimRig {
  PtyRig() : PtySimRig(ferrox::bench::CurrentFirmware) {}
};

// state.range(0): the reply delay in ms.
void BM_SatellitesVisitEveryPageAndOk(benchmark::State& state) {
  bench::OffscreenApp();
  qwl::ScopedService<qwl::ScreenMetrics> screen(std::make_shared<qwl::FixedScreenMetrics>(240, 320, 1.0));
  PtyRig rig;
  if (state.range(0) > 0) {
    ferrox::sim::Fault late;
    late.kind = ferrox::sim::Fault::Kind::Delay;
    late.delayMs = static_cast<unsigned>(state.range(0));
    rig.sim.AddFault(late);
  }
  std::atomic<std::size_t> commands{0};
  rig.sim.SetLogLimit(0);
  rig.sim.SetObserver([&](const ferrox::sim::CommandRecord&) { ++commands; });
  int pages = 0;
  const qwl::ModalHook previous = qwl::SetModalHook([&](qwl::Window& w) {
    auto& sheet = static_cast<CSatellitesPS&>(w);
    pages = sheet.GetPageCount();
    for (int i = 0; i < pages; ++i) sheet.SetActivePage(i);
    sheet.PressButton(qwl::PSBTN_OK);
  });
  for (auto _ : state) {
    CSatellitesPS sheet(rig.receiver, nullptr);
    if (sheet.DoModal() != qwl::IDOK) {
      state.SkipWithError("the sheet did not end with OK");
      break;
    }
  }
  qwl::SetModalHook(previous);
  rig.sim.SetObserver({});
  state.counters["commands_per_sheet"] =
      benchmark::Counter(static_cast<double>(commands.load()) / static_cast<double>(state.iterations()));
  state.counters["pages"] = benchmark::Counter(pages);
}
BENCHMARK(BM_SatellitesVisitEveryPageAndOk)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

// From building the sheet to the end of its probes when the receiver no longer answers: every
// probe waits out its time-out.
void BM_SatellitesProbesOfASilentReceiver(benchmark::State& state) {
  bench::OffscreenApp();
  PtyRig rig;
  ferrox::sim::Fault silent;
  silent.kind = ferrox::sim::Fault::Kind::Silence;
  rig.sim.AddFault(silent);
  int pages = 0;
  for (auto _ : state) {
    CSatellitesPS sheet(rig.receiver, nullptr);
    sheet.ChoosePages();
    pages = sheet.GetPageCount();
  }
  state.counters["pages"] = benchmark::Counter(pages);
}
BENCHMARK(BM_SatellitesProbesOfASilentReceiver)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
