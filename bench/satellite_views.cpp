// The status sheet's satellite views, offscreen: one sky-plot paint with orbits in planning mode
// over a full set of the simulated receiver's almanacs (look-angle computations per paint, time),
// and merging, sorting and painting a page of the satellite list for a record of 100 satellites.
#include <benchmark/benchmark.h>

// Before any Qt header: the simulator's words are Qt's macros.
#include "simulator/lib/sky/almanacs.h"

#include "offscreen_app.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "tavrin/listeners/almanacstorage.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/status/SatListCtrl.h"
#include "tessanlib/status/SkyPlot.h"

namespace {

namespace C = corvel::zqv::Constellation;
using corvel::IStatusListener;
// Degrees to radians: 50.08 degrees becomes about 0.874.
constexpr double kDeg = std::numbers::pi / 180.0;
// One fixed moment for both the issued almanacs and the status record, so the plot does not depend
// on the day the benchmark is run.
const pellard::CSystemTime kAt(2027, 1, 3, 12, 0, 0);

// Fills the Cartesian and the geodetic position from the same latitude, longitude and height, so
// the two agree. Angles are in radians, and Geo2Xyz returns x, y and z through its last three
// arguments.
IStatusListener::STATUS Prague() {
  IStatusListener::STATUS s;
  double x = 0, y = 0, z = 0;
  CEllipsoid().Geo2Xyz(50.08 * kDeg, 14.42 * kDeg, 300.0, x, y, z);
  s.position.xyz = IStatusListener::XYZ_SOLUTION{x, y, z, 0, IStatusListener::ESolutionType(1)};
  s.position.geo = IStatusListener::GEO_SOLUTION{50.08 * kDeg, 14.42 * kDeg, 300.0, 0, IStatusListener::ESolutionType(1)};
  s.dateTime = kAt;
  return s;
}

void SkyPlotPlanningWithOrbits(benchmark::State& state) {
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
  bench::OffscreenApp();
  corvel::LeapSecondMap leapSeconds;
  corvel::CAlmanacStorage storage(leapSeconds);
  std::vector<ferrox::sim::IssuedAlmanac> issued;
  std::string error;
  if (!ferrox::sim::IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), {}, kAt.ToUnixMs(), issued, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Each issued almanac arrives as raw bytes with an id and is turned into an almanac object
  // before it is stored.
  for (const auto& a : issued) storage.AddAlmanac(corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size()));
  // The plot is given a pointer to the storage, which is declared earlier and therefore destroyed
  // later.
  CSkyPlot plot(&storage);
  CSkyPlot::Filter filter;
  // All seven constellations are switched on, so the filter holds back none of those listed.
  for (const auto c : {C::GPS, C::GLONASS, C::GALILEO, C::BEIDOU, C::SBAS, C::QZSS, C::IRNSS}) filter[c] = true;
  plot.SetConstellationFilter(filter);
  plot.SetPlanningMode(true);
  plot.SetShowOrbits(true);
  plot.SetStatus(Prague(), 10);
  QImage image(240, 260, QImage::Format_ARGB32);
  // Taken after the set-up, so computations caused by the calls above are not charged to the
  // paints.
  const std::size_t before = plot.Computations();
  for (auto _ : state) {
    // The painter is made and ended within each iteration, so that cost is part of the time. The
    // image is reused and not cleared between paints.
    QPainter p(&image);
    benchmark::DoNotOptimize(plot.Render(p, {image.width(), image.height()}));
  }
  // Counts what the storage really holds, which need not equal the number of almanacs issued.
  std::vector<IStatusListener::SatelliteInfo> stored;
  storage.EnumSatellites(stored);
  state.counters["almanacs"] = double(stored.size());
  state.counters["drawn"] = double(plot.DrawnSatellites().size());
  // An average over all paints; the lower bound of 1 keeps the division defined if no iteration
  // ran.
  state.counters["computations/paint"] =
      double(plot.Computations() - before) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(SkyPlotPlanningWithOrbits)->Unit(benchmark::kMillisecond);

void SatelliteListMergeSortPaint(benchmark::State& state) {
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
  bench::ScreenHost host;
  // The list receives the address of this variable, so it is declared first and outlives the list.
  // Its value 0 matches the index under which the satellites are stored below.
  int antenna = 0;
  CSatListCtrl list(&antenna);
  // With LVS_OWNERDATA the control keeps no row contents and asks for them when needed;
  // LVS_OWNERDRAWFIXED leaves the painting of rows to the program.
  host.Place(list, qwl::LVS_REPORT | qwl::LVS_OWNERDRAWFIXED | qwl::LVS_OWNERDATA | qwl::LVS_NOCOLUMNHEADER);
  IStatusListener::STATUS record;
  // The values stay in range and repeat, which gives the sort ties to deal with: satellites 1 and
  // 91 both have elevation 1. Satellite 100 gets elevation 10, azimuth 300 and a signal of 42.
  for (int usi = 1; usi <= 100; ++usi) {
    IStatusListener::SatelliteInfo sat;
    sat.number = static_cast<std::uint8_t>(usi);
    sat.elevation = static_cast<std::int8_t>(usi % 90);
    sat.azimuth = static_cast<std::uint16_t>(usi * 3);
    sat.snr[IStatusListener::SatelliteInfo::SLOT_0] = 40.0f + float(usi % 7);
    sat.navigationStatus = 0;
    record.satellites[0][sat.number] = sat;
  }
  const std::size_t drawnBefore = list.DrawnRowCount();
  for (auto _ : state) {
    // The same record is merged each time, so from the second iteration on the list is updated
    // with satellites it has already been given.
    list.UpdateSatellites(record);
    // grab() renders the widget at once into a pixmap, so the paint happens inside the iteration
    // and does not wait for the event loop.
    benchmark::DoNotOptimize(list.GetWidget()->grab());
  }
  state.counters["rows"] = double(list.Rows().size());
  state.counters["painted/page"] =
      double(list.DrawnRowCount() - drawnBefore) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(SatelliteListMergeSortPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
