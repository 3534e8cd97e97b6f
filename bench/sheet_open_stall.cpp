// How long the UI thread goes without a turn of its event loop while a sheet opens against the
// simulated receiver (current firmware) over a link paced at 115200 baud (every character takes
// its line time; a pseudo-terminal would not pace), on the real clock:
// a heartbeat timer of the UI thread's loop beats every 2 ms from just before DoModal until the
// sheet has shown its first page and settled for a moment, and the longest real time between two
// beats is the figure (ui_stall_ms). Satellites, Tracking and Network, each opened anew per
// repetition.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/messages.h"
#include "qwl/modal.h"
#include "qwl/screen.h"
#include "tessanlib/network/NetworkPS.h"
#include "tessanlib/satellites/SatellitesPS.h"
#include "tessanlib/tracking/TrackingPositioningPS.h"

namespace {

struct LineRig : ferrox::bench::PacedSimRig {
  LineRig() : PacedSimRig(115200, ferrox::bench::CurrentFirmware) { sim.SetLogLimit(0); }
};

// The longest real time between two beats of the UI thread's loop while it lives.
class Heartbeat {
 public:
  Heartbeat() : m_last(std::chrono::steady_clock::now()) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Beat(); });
    m_timer.start();
  }
  double LongestMs() {
    Beat();
    return std::chrono::duration<double, std::milli>(m_longest).count();
  }

 private:
  void Beat() {
    const auto now = std::chrono::steady_clock::now();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
  }
  QTimer m_timer;
  std::chrono::steady_clock::time_point m_last;
  std::chrono::steady_clock::duration m_longest{};
};

// Opens a sheet made by make, lets it settle once it runs, cancels it; the longest gap.
template <class Sheet>
double OpenAndCancel(LineRig& rig) {
  Sheet sheet(rig.receiver, nullptr);
  const qwl::ModalHook previous = qwl::SetModalHook([&](qwl::Window&) {
    QTimer::singleShot(300, [&sheet] {
      sheet.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
    });
  });
  Heartbeat beat;
  // The heartbeat runs from the loop's next turn on: DoModal starts inside that turn.
  double longest = 0;
  QTimer::singleShot(0, [&] {
    sheet.DoModal();
    longest = beat.LongestMs();
  });
  QTimer::singleShot(5, [] {});
  while (longest == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  qwl::SetModalHook(previous);
  return longest;
}

template <class Sheet>
void BM_SheetOpenStall(benchmark::State& state) {
  bench::OffscreenApp();
  qwl::ScopedService<qwl::ScreenMetrics> screen(std::make_shared<qwl::FixedScreenMetrics>(240, 320, 1.0));
  LineRig rig;
  OpenAndCancel<Sheet>(rig);  // the caches and resources a first opening fills
  for (auto _ : state) {
    const double ms = OpenAndCancel<Sheet>(rig);
    state.SetIterationTime(ms / 1000.0);
    state.counters["ui_stall_ms"] = ms;
  }
}
BENCHMARK_TEMPLATE(BM_SheetOpenStall, CSatellitesPS)->Name("BM_SheetOpenStall/Satellites")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SheetOpenStall, CTrackingPositioningPS)->Name("BM_SheetOpenStall/Tracking")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SheetOpenStall, CNetworkPS)->Name("BM_SheetOpenStall/Network")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
