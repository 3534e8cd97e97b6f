// Painting the status sheet's position plots offscreen into an image of the handheld's plot size:
// the scatter plot with 1,000, 10,000 and 100,000 points (a random walk round one place, lines
// on), and one position-in-time graph with 36,000 points (5 hours at 2 Hz) and 100,000 points in
// a five-hour window.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QImage>
#include <QPainter>

#include "offscreen_app.h"
#include "tessanlib/status/PositionInTimeCtrl.h"
#include "tessanlib/status/ScatterPlot.h"
#include "tessanlib/status/res/PlotResources.h"

namespace {

constexpr qwl::SIZE kScatterSize{232, 220};
constexpr qwl::SIZE kGraphSize{232, 73};
// A fixed "now" for both the points' times and Render, so every pass draws the same window.
constexpr std::int64_t kNow = 1'800'000'000'000;

void BM_ScatterPaint(benchmark::State& state) {
  bench::OffscreenApp();
  CScatterPlot plot;
  // The limit and the line setting are static, shared by all plots, and must be set before the
  // points go in: 100000 lets the largest argument keep every point.
  CScatterPlot::SetMaxPoints(100000);
  CScatterPlot::SetDrawLines(true);
  corvel::IStatusListener::POSITION p;
  p.geo = corvel::IStatusListener::GEO_SOLUTION{0.87, 0.25, 300.0, 0.0, corvel::IStatusListener::ESolutionType(4)};
  for (int i = 0; i < state.range(0); ++i) {
    // The two rates differ, so the points trace a looping curve instead of a line. It closes after
    // about 6283 points (10 turns of latitude, 13 of longitude); larger counts go over it again.
    p.geo->latitude = 0.87 + 1e-7 * std::sin(i * 0.01);
    p.geo->longitude = 0.25 + 1e-7 * std::cos(i * 0.013);
    // Types run 1, 2, 3, 4, 1 and so on, so neighbouring points always differ in type.
    p.geo->solutionType = corvel::IStatusListener::ESolutionType(1 + i % 4);
    plot.AddPoint(p);
  }
  plot.CenterOnPoints(true);
  QImage image(kScatterSize.cx, kScatterSize.cy, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter dc(&image);
    benchmark::DoNotOptimize(plot.Render(dc, kScatterSize));
  }
  state.counters["points"] = static_cast<double>(plot.Points().size());
  // Static settings outlive this plot, so they are put back for the benchmarks that run after it.
  CScatterPlot::SetDrawLines(false);
  CScatterPlot::SetMaxPoints(CScatterPlot::kDefaultMaxPoints);
}
BENCHMARK(BM_ScatterPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PositionInTimePaint(benchmark::State& state) {
  bench::OffscreenApp();
  CPositionInTimeCtrl graph(tessanlib::status::IDS_LATITUDE);
  graph.SetWindowLength(CPositionInTimeCtrl::kMaxWindow);
  const std::int64_t n = state.range(0);
  // Milliseconds between points that spread n of them over the whole window: five hours is
  // 18,000,000 ms, which gives 500 ms for 36000 points and 180 ms for 100000.
  const std::int64_t spacing = CPositionInTimeCtrl::kMaxWindow * 1000LL / n;
  for (std::int64_t i = 0; i < n; ++i) {
    // Times rise with i and the last point falls exactly on kNow. The type changes every 5000
    // points: 1 up to i = 4999, 2 from 5000, back to 1 at 20000.
    graph.AddPoint(0.02 * std::sin(static_cast<double>(i) * 0.001), kNow - (n - 1 - i) * spacing, 1 + int(i / 5000) % 4,
                   L"50\u00B0 5' 15.00000\" N");
  }
  QImage image(kGraphSize.cx, kGraphSize.cy, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter dc(&image);
    benchmark::DoNotOptimize(graph.Render(dc, kGraphSize, kNow));
  }
  // Describes the latest Render, so it is read after the loop.
  state.counters["points"] = static_cast<double>(graph.LastDrawn().points);
}
BENCHMARK(BM_PositionInTimePaint)->Arg(36000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
