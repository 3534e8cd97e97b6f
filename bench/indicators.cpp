// The tilt scale and the compass rose, offscreen: one frame of each at the UI scales 1, 1.5 and 2
// on the handheld screen's size, fed anew before every frame as a 20 Hz feed would (ms per frame;
// CPU at 20 frames a second is 20 times that per second).
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <cmath>

#include "qwl/draw.h"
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

}  // namespace
