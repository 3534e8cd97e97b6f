// The detecting dialog offscreen over the real receiver detector probing a port where nothing
// answers (one end of an in-memory port pair). Figures: the time from Cancel to the launcher's
// return (the detector is stopped inside), and the CPU the process uses per second of wall time
// while the dialog animates over the probing detector (the detector's probing included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "offscreen_app.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

#include "corvel/AuxConnectionInfo.h"
#include "corvelport/portpair.h"
#include "corvelui/Launchers.h"
#include "qwl/dialog.h"
#include "qwl/modal.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the dialog; after runMs of detection presses Cancel. Returns the ms from Cancel to the
// launcher's return, and the CPU seconds used while it ran.
std::pair<double, double> RunOnce(int runMs) {
  bench::OffscreenApp();
  corvel::test::PortPair pair;
  pair.SystemPort()->Open();
  AuxConnectionInfo info{};
  info.bSilent = true;
  Clock::time_point cancelled;
  auto previous = qwl::SetModalHook([&](qwl::Window& w) {
    QTimer::singleShot(runMs, [&, hwnd = w.m_hWnd] {
      if (auto* dlg = qwl::Window::FromHandle(hwnd)) {
        cancelled = Clock::now();
        static_cast<qwl::Dialog*>(dlg)->EndDialog(qwl::IDCANCEL);
      }
    });
  });
  const double cpu0 = CpuSeconds();
  DeviceDescriptionPtr description;
  run_DetectingReceiverDlg(nullptr, info, pair.SystemPort(), description);
  const auto returned = Clock::now();
  const double cpu = CpuSeconds() - cpu0;
  qwl::SetModalHook(previous);
  pair.SystemPort()->Close();
  return {std::chrono::duration<double, std::milli>(returned - cancelled).count(), cpu};
}

void BM_CancelLatency(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) total += RunOnce(200).first;
  state.counters["cancel_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CancelLatency)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_AnimationCpu(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) cpu += RunOnce(1000).second;
  state.counters["cpu_ms_per_s"] = cpu * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimationCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
