// The built-in caster's lists read by the mate through the simulated receiver on an in-memory
// port: three casters of three streams each, and 255 users (µs per read, the round trip included).
#include <benchmark/benchmark.h>

#include <string>

#include "paced_sim_rig.h"
#include "rcvlib/mate/mate.h"

namespace {

// Three casters of three streams each and 255 users, given before the port opens.
void FillCaster(ferrox::sim::CSimReceiver& sim) {
  for (int c = 1; c <= 3; ++c) {
    const std::wstring caster = L"/app/ntrip/caster/" + std::to_wstring(c);
    sim.SetValue(caster + L"/port", std::to_wstring(2100 + c));
    for (int s = 1; s <= 3; ++s) {
      const std::wstring stream = caster + L"/" + std::to_wstring(s);
      sim.SetValue(stream + L"/name", L"\"MP" + std::to_wstring(c) + std::to_wstring(s) + L"\"");
      sim.SetValue(stream + L"/msgset", L"\"RTCM 3.2;1004(1),1006(10),1012(1),1033(10)\"");
    }
  }
  for (int u = 1; u <= 255; ++u) {
    wchar_t number[8];
    std::swprintf(number, 8, L"%02d", u);
    const std::wstring user = std::wstring(L"/app/ntrip/caster/usr/") + number;
    sim.SetValue(user + L"/name", L"\"user" + std::to_wstring(u) + L"\"");
    sim.SetValue(user + L"/passwd", L"\"pass\\\"word\"");
    sim.SetValue(user + L"/grpnum", std::to_wstring(u % 4));
    sim.SetValue(user + L"/startat", L"\"2026Y01M01D00h00m00s\"");
    sim.SetValue(user + L"/expireat", L"\"2030Y12M31D23h59m00s\"");
  }
}

struct Rig : ferrox::bench::PacedSimRig {
  Rig() : PacedSimRig(0, FillCaster), mate(std::make_unique<corvel::CZqvReceiverMate>(receiver)) {}
  ~Rig() { mate.reset(); }
  std::unique_ptr<corvel::CZqvReceiverMate> mate;
};

Rig& SharedRig() {
  static Rig rig;
  return rig;
}

void BM_GetCasterConfig(benchmark::State& state) {
  corvel::NtripCasterList casters;
  for (auto _ : state) {
    SharedRig().mate->GetCasterConfig(casters);
    benchmark::DoNotOptimize(casters.size());
  }
  state.counters["streams"] = static_cast<double>(casters.size() * casters.begin()->second.streams.size());
}
BENCHMARK(BM_GetCasterConfig)->Unit(benchmark::kMicrosecond);

void BM_GetCasterUsers(benchmark::State& state) {
  corvel::NtripCasterUsers users;
  for (auto _ : state) {
    SharedRig().mate->GetCasterUsers(users);
    benchmark::DoNotOptimize(users.size());
  }
  state.counters["users"] = static_cast<double>(users.size());
}
BENCHMARK(BM_GetCasterUsers)->Unit(benchmark::kMicrosecond);

}  // namespace
