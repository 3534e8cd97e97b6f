// The tilt scale and the compass rose, offscreen: one frame of each at the UI scales 1, 1.5 and 2
// on the handheld screen's size, fed anew before every frame as a 20 Hz feed would (ms per frame;
// CPU at 20 frames a second is 20 times that per second). And the handheld compass's reading
// thread on the fake handheld, paused and reading: the process's CPU share over real time.
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "brackel/fake.h"
#include "qwl/dialog.h"
#include "qwl/dialogtemplate.h"
#include "qwl/draw.h"
#include "tessanlib/sensors/CompassCtrlLumo.h"
#include "tessanlib/sensors/CompassCtrl.h"
#include "tessanlib/sensors/TiltCtrl.h"

namespace {

void CompassFrame(benchmark::State& state) {
  bench::OffscreenApp();
  const double scale = static_cast<double>(state.range(0)) / 10.0;
  CCompassCtrl compass;
  compass.SetMode(30);
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) * 0.05f;
    compass.SetValues(t, 0.1f * std::sin(t), 0.1f * std::cos(t), 0.01f, 0.0f, 1.25, 48, false);
    pellard::CCompatibleDC dc(static_cast<int>(240 * scale), static_cast<int>(240 * scale));
    compass.Render(dc, scale);
    benchmark::DoNotOptimize(dc.GetImage().constBits());
  }
}
BENCHMARK(CompassFrame)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

void TiltFrame(benchmark::State& state) {
  bench::OffscreenApp();
  const double scale = static_cast<double>(state.range(0)) / 10.0;
  CTiltCtrl tilt;
  int frame = 0;
  for (auto _ : state) {
    tilt.SetValues(0.2f * std::sin(static_cast<float>(frame++) * 0.05f), 0.01f);
    pellard::CCompatibleDC dc(static_cast<int>(60 * scale), static_cast<int>(240 * scale));
    tilt.Render(dc, scale);
    benchmark::DoNotOptimize(dc.GetImage().constBits());
  }
}
BENCHMARK(TiltFrame)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Arg 0: paused (the calibration dialog is open); 1: reading at its pace.
void HandheldCompassReader(benchmark::State& state) {
  bench::OffscreenApp();
  brackel::test::ScopedFakeHandheld fake(brackel::EModel::Lumo);
  brackel::CUniversalLumo lumo;
  CCompassCtrlLumo compass(&lumo);
  compass.SetPaused(state.range(0) == 0);
  qwl::Dialog host;
  qwl::DialogTemplate t = qwl::tmpl::Dialog(9000, 150, 180, L"Host");
  t.controls.push_back(qwl::tmpl::Control(L"", 1001, L"STATIC", qwl::tmpl::kChild, 0, 0, 150, 180));
  if (!host.CreateIndirect(t, nullptr) || !compass.SubclassDlgItem(1001, &host)) {
    state.SkipWithError("no host window");
    return;
  }
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuMs();
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    cpu += ProcessCpuMs() - cpu0;
    wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  }
  state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
  host.DestroyWindow();
}
BENCHMARK(HandheldCompassReader)->Arg(0)->Arg(1)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
