// The modem detector's full failing scan on a silent handheld pty, with the library's models and a
// deaf test model that takes every rate, on the tests' auto-advancing clock: tries, bytes sent,
// virtual and real time. And the time and memory to construct a registry of every model.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "silent_scan.h"
#include "support_sim/counting_port.h"
#include "support_sim/modem_rig.h"
#include "sendrel/detector/modemdetector.h"
#include "sendrel/registry/modemregistry.h"

namespace {

using corvel::CModem;
using corvel::CModemRegistry;

// Every rate, never accepts an answer, on the handheld's own port.
class DeafRadio : public ferrox::test::TestRadio {
 public:
  DeafRadio() : TestRadio(InfoOf()) {}
  static MODEMINFO InfoOf() {
    MODEMINFO info = Info();
    info.id = L"Bench|Deaf";
    return info;
  }
  CModem* Clone() const override { return new DeafRadio(); }
  void GetPortCapabilities(PORT_CAPABILITIES& c) const override {
    c.baudRates = 0xFFFFFFFFu;
    c.dataBits = 0x8;
    c.stopParity = 0x101;
  }
  std::shared_ptr<corvel::IPropertySet> CreateIdentityProperties(const std::string&) const override { return nullptr; }
  bool IsSupportedBy(const wchar_t* model, bool) const override { return std::wstring(model) == L"EXT"; }
};

void FailingScan(benchmark::State& state) {
  std::vector<CModemRegistry::ModelRow> rows(CModemRegistry::ModelTable().begin(), CModemRegistry::ModelTable().end());
  rows.push_back({L"Bench|Deaf", [] { return static_cast<CModem*>(new DeafRadio()); }});
  ferrox::bench::SilentScan(state, std::make_shared<const CModemRegistry>(rows));
}

void ConstructRegistry(benchmark::State& state) {
  double heap = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    auto registry = std::make_unique<CModemRegistry>();
    heap += static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(registry->GetCount());
  }
  state.counters["heap_bytes"] = heap / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(FailingScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ConstructRegistry)->Unit(benchmark::kMicrosecond);
