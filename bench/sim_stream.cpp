// The simulated receiver's epoch output: one simulated second of 20 epochs a second on two
// ports, each port's pump composing and framing its epochs. "Scene" streams a fixed sky of 120
// satellites in every form the status listener reads; "MovingSky" places all the shipped
// almanacs' satellites every epoch with the client's almanac code and streams those above the
// mask with the solution, base line and link messages. The "core_pct" counter is the percentage
// of one core that a simulated second costs in real time (thread CPU time per iteration).
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

#include "simulator/lib/epochs/epoch_bodies.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/link.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/sky/sky.h"

namespace {

constexpr std::uint64_t kStartMs = 1'798'020'000'000;  // 2026-12-23 10:00 UTC
constexpr std::uint64_t kDayMs = 86'400'000;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Where the frames go: counted, as a port's writer would take them.
class CSink : public ferrox::sim::ISimLink {
 public:
  explicit CSink(std::wstring port) : m_port(std::move(port)) {}
  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override { m_bytes += bytes.size(); }
  void Drop() override {}
  std::size_t m_bytes = 0;

 private:
  std::wstring m_port;
};

std::wstring Outputs(const wchar_t* period) {
  std::wstring list = L"{";
  for (const wchar_t* name : {L"RT", L"RD", L"SI", L"NN", L"SS", L"EC", L"E1", L"E2", L"EL", L"AZ", L"TC",
                              L"rd", L"V5", L"PO", L"PG", L"DP", L"SG", L"BL", L"AB", L"DL", L"ET", L"EE"}) {
    if (list.size() > 1) list += L',';
    list += std::wstring(L"wyn/") + name + L"={" + period + L",0.00,0,0x0}";
  }
  return list + L"}";
}

void Stream(benchmark::State& state, bool movingSky) {
  ferrox::sim::CSimReceiver receiver;
  CSink sink(L"dev/ser/a");
  receiver.Attach(sink);
  const wchar_t* ports[] = {L"dev/ser/a", L"dev/ser/b"};
  std::vector<std::unique_ptr<ferrox::sim::CEpochPump>> pumps;
  ferrox::sim::Scenario scenario;
  scenario.startUtcMs = static_cast<std::int64_t>(kStartMs);
  for (const wchar_t* port : ports) {
    receiver.SetValue(std::wstring(L"/par/out/") + port, Outputs(L"0.05"));
    auto pump = std::make_unique<ferrox::sim::CEpochPump>(receiver, port, kStartMs,
                                                          static_cast<std::uint32_t>(kStartMs % kDayMs));
    if (movingSky) {
      ferrox::sim::InstallSky(*pump, scenario);
    } else {
      ferrox::sim::EpochModel scene = ferrox::sim::MakeSky(120);
      scene.forms = ferrox::sim::FORM_CLASSIC | ferrox::sim::FORM_RD;
      pump->Stream().SetScene(scene);
    }
    pumps.push_back(std::move(pump));
  }
  std::uint64_t now = kStartMs;
  const double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    now += 1000;
    // A program pumps on a timer; ten times a simulated second here.
    for (std::uint64_t t = now - 900; t <= now; t += 100)
      for (auto& pump : pumps) pump->Pump(t);
  }
  const double cpu = ThreadCpuSeconds() - cpuStart;
  receiver.Detach(sink);
  state.counters["core_pct"] = 100.0 * cpu / static_cast<double>(state.iterations());
  state.counters["bytes_per_s"] = static_cast<double>(sink.m_bytes) / static_cast<double>(state.iterations());
}

void BM_Scene120(benchmark::State& state) {
  Stream(state, false);
}
void BM_MovingSky(benchmark::State& state) {
  Stream(state, true);
}
BENCHMARK(BM_Scene120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingSky)->Unit(benchmark::kMillisecond);

}  // namespace
