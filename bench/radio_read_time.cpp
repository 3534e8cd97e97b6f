// A radio's whole parameter read in real time against the line time of its bytes: the simulated
// radio on a pty at 9600 baud, the real driver on the slave, the real clock. Each read is timed
// from the call to its return; the bytes both ways are counted and timed (each write of the host,
// each arrival the port reports), so the counters give the read's time, the time its bytes take
// on a 9600 baud line (10 bits a byte), the Part-given pauses of the read's identify check, and
// the longest stretch in which nothing moved on the line.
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
#include "sendrel/modem/commandmodeswitch.h"
#include "sendrel/modem/escapescript.h"
#include "sendrel/satel/satelline3as.h"
#include "simulator/lib/modems/peertable.h"
#include "support_sim/counting_port.h"
#include "support_sim/modem_rig.h"

namespace {

using Clock = std::chrono::steady_clock;

// When bytes moved, and how many.
class Timeline {
 public:
  void Mark(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.push_back(Clock::now());
    m_bytes += bytes;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.clear();
    m_bytes = 0;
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
  std::size_t Bytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
  }

 private:
  std::mutex m_mutex;
  std::vector<Clock::time_point> m_marks;
  std::size_t m_bytes = 0;
};

// The host's end of the pty, marking its writes and the arrivals its port reports.
class TimedPort final : public corvel::IPort {
 public:
  TimedPort(std::shared_ptr<corvel::IPort> port, Timeline& timeline) : m_port(std::move(port)), m_timeline(timeline) {}
  bool Subscribe(const corvel::INoticePtr& n, unsigned e) override { return m_port->Subscribe(n, e); }
  bool Unsubscribe(const corvel::INoticePtr& n, unsigned e) override { return m_port->Unsubscribe(n, e); }
  bool IsOpen() const override { return m_port->IsOpen(); }
  void Close() override { m_port->Close(); }
  bool SetOption(unsigned o, std::uint32_t v) override { return m_port->SetOption(o, v); }
  void Purge(std::uint32_t flags) override { m_port->Purge(flags); }
  unsigned Write(const void* d, unsigned n) override {
    const unsigned k = m_port->Write(d, n);
    if (k) m_timeline.Mark(k);
    return k;
  }
  bool Drain(std::uint32_t timeoutMs) override { return m_port->Drain(timeoutMs); }
  unsigned Read(void* b, unsigned n) override {
    const unsigned k = m_port->Read(b, n);
    if (b && k) m_timeline.Mark(k);
    return k;
  }
  void CallFunction(std::shared_ptr<corvel::IPropertySet>& r, const wchar_t* name,
                    const std::shared_ptr<corvel::IPropertySet>& a) override {
    m_port->CallFunction(r, name, a);
  }
  std::shared_ptr<const corvel::IPortAddr> GetAddress() const override { return m_port->GetAddress(); }
  void Open() override { m_port->Open(); }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return m_port->GetSettings(); }
  void SetSettings(const std::shared_ptr<corvel::IPropertySet>& s) override { m_port->SetSettings(s); }
  std::shared_ptr<corvel::IPropertySet> GetLineStatus() const override { return m_port->GetLineStatus(); }

 private:
  std::shared_ptr<corvel::IPort> m_port;
  Timeline& m_timeline;
};

// An arrival marks the moment the port's reader took the bytes off the pty.
class ArrivalNotice final : public corvel::INotice {
 public:
  explicit ArrivalNotice(Timeline& timeline) : m_timeline(timeline) {}
  void Signal(unsigned, std::uint32_t) override { m_timeline.Mark(0); }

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
  auto arrivals = std::make_shared<ArrivalNotice>(timeline);
  raw->Subscribe(arrivals, corvel::IPort::EVENT_DATA);
  auto port = std::make_shared<TimedPort>(raw, timeline);
  auto driver = std::make_shared<Driver>();
  driver->Attach(port, nullptr, ferrox::test::IdentityDescription(*driver, std::string(row->probe.expect)));
  driver->Open();
  double realMs = 0, lineMs = 0, gapMs = 0;
  for (auto _ : state) {
    timeline.Clear();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(driver->ReadParameters());
    const auto end = Clock::now();
    realMs += std::chrono::duration<double, std::milli>(end - start).count();
    lineMs += static_cast<double>(timeline.Bytes()) * 10 * 1000 / 9600;
    gapMs = std::max(gapMs, timeline.LongestGapMs(start, end));
  }
  driver->Close(false);
  raw->Unsubscribe(arrivals, 0);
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
