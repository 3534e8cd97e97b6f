// A radio's whole parameter read in real time against the line time of its bytes: the simulated
// radio on a pty at 9600 baud, the real driver on the slave, the real clock. Each read is timed
// from the call to its return; the bytes both ways are counted and the moments they moved are
// taken from the port's notices (the host's bytes taken, the radio's arrived), so the counters
// give the read's time, the time its bytes take on a 9600 baud line (10 bits a byte), and the
// longest stretch in which nothing moved on the line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "dialect/dialect_rig.h"
#include "pellard/ustring.h"
#include "sendrel/dialect/vimbrauhf.h"
#include "sendrel/satel/satelline3as.h"
#include "simulator/lib/modems/peertable.h"
#include "support_sim/counting_port.h"
#include "support_sim/modem_rig.h"

namespace {

using Clock = std::chrono::steady_clock;

// When bytes moved, and how many.
class Timeline {
 public:
  void Mark() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.push_back(Clock::now());
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.clear();
  }
  // The longest span between two moves, or between the bounds and the first or last move.
  double LongestGapMs(Clock::time_point from, Clock::time_point to) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Clock::time_point> points = m_marks;
    points.push_back(from);
    points.push_back(to);
    std::sort(points.begin(), points.end());
    double longest = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
      longest = std::max(longest, std::chrono::duration<double, std::milli>(points[i] - points[i - 1]).count());
    return longest;
  }
 private:
  std::mutex m_mutex;
  std::vector<Clock::time_point> m_marks;
};

// The moments bytes moved: the port's reader took some off the pty, or the pty took the host's.
class MoveNotice final : public corvel::INotice {
 public:
  explicit MoveNotice(Timeline& timeline) : m_timeline(timeline) {}
  void Signal(unsigned, std::uint32_t) override { m_timeline.Mark(); }

 private:
  Timeline& m_timeline;
};

template <class Driver>
void RadioRead(benchmark::State& state, const char* model) {
  std::string error;
  const ferrox::sim::PeerRow* row = ferrox::sim::FindPeer(model);
  auto radio = row ? ferrox::sim::StartModem(*row, {}, error) : nullptr;
  if (!radio) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& wire = radio->Wire();
  auto raw = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(wire.SlavePath())));
  raw->Open();
  raw->SetSettings(ferrox::test::WithRate(raw, 9600));
  Timeline timeline;
  auto moves = std::make_shared<MoveNotice>(timeline);
  raw->Subscribe(moves, corvel::IPort::EVENT_DATA);
  raw->Subscribe(moves, corvel::IPort::EVENT_OUTPUT);
  auto port = std::make_shared<ferrox::test::CountingPort>(raw);
  auto driver = std::make_shared<Driver>();
  driver->Attach(port, nullptr, ferrox::test::IdentityDescription(*driver, std::string(row->probe.expect)));
  driver->Open();
  double realMs = 0, lineMs = 0, gapMs = 0;
  for (auto _ : state) {
    timeline.Clear();
    const std::size_t before = port->Written() + port->Arrived();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(driver->ReadParameters());
    const auto end = Clock::now();
    realMs += std::chrono::duration<double, std::milli>(end - start).count();
    lineMs += static_cast<double>(port->Written() + port->Arrived() - before) * 10 * 1000 / 9600;
    gapMs = std::max(gapMs, timeline.LongestGapMs(start, end));
  }
  driver->Close(false);
  raw->Unsubscribe(moves, 0);
  const auto n = static_cast<double>(state.iterations());
  state.counters["real_ms"] = realMs / n;
  state.counters["line_ms"] = lineMs / n;
  state.counters["longest_silence_ms"] = gapMs;
}

void VimbraUhfRead(benchmark::State& state) { RadioRead<corvel::VIMBRA_UHF::CVimbraModem>(state, "VIMBRA_UHF"); }
void Satelline3asRead(benchmark::State& state) { RadioRead<corvel::SATELLINE_3AS::CSATELLINE_3AS>(state, "SATELLINE-3AS"); }

}  // namespace

BENCHMARK(VimbraUhfRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Satelline3asRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
