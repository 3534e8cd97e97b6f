// The modem detector's failing scan on a silent handheld pty with a registry of the bench's
// choosing, on the tests' auto-advancing clock, as benchmark counters: tries, bytes sent and
// virtual seconds per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

#include "sendrel/detector/modemdetector.h"
#include "sendrel/registry/modemregistry.h"
#include "support_sim/counting_port.h"
#include "support_sim/modem_rig.h"

namespace ferrox::bench {

class ScanTries : public corvel::INotice {
 public:
  void Signal(unsigned event, std::uint32_t) override {
    if (event == 1) ++count;
  }
  std::atomic<unsigned> count{0};
};

inline void SilentScan(benchmark::State& state, const std::shared_ptr<const corvel::CModemRegistry>& registry) {
  double tries = 0, bytes = 0, virtualMs = 0;
  for (auto _ : state) {
    ferrox::test::OnPty rig(std::vector<ferrox::sim::CSimModem::Rule>{});
    auto detector = std::make_shared<corvel::CModemDetector>(rig.port, 0, nullptr, registry);
    auto counter = std::make_shared<ScanTries>();
    auto done = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
    detector->Subscribe(counter, 1);
    detector->Subscribe(done, 8);
    const std::size_t sentBefore = rig.port->Written();
    const std::uint64_t start = pellard::NowMs();
    detector->Start();
    pellard::WaitAny({done.get()}, pellard::INFINITE);
    virtualMs += static_cast<double>(pellard::NowMs() - start);
    rig.clock->Idle([&] { detector->Stop(); });
    tries += counter->count;
    bytes += static_cast<double>(rig.port->Written() - sentBefore);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["tries"] = tries / n;
  state.counters["bytes_sent"] = bytes / n;
  state.counters["virtual_s"] = virtualMs / n / 1000.0;
}

}  // namespace ferrox::bench
