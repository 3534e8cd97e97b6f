// File copies with the file copier to and from the simulated receiver over an in-memory link paced
// at 115200 baud (8 data bits, no parity, one stop bit: 11520 bytes a second), on the real clock.
// Each block of B data bytes costs B + 6 bytes on the line, so the best a block protocol can do is
// 11520 * B / (B + 6) bytes a second; the counters give the rate of the block transfer itself
// (the copier's figures: data bytes over the transfer's elapsed time), that ideal, and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IReceiver.h"
#include "paced_sim_rig.h"
#include "pellard/wait.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"

namespace {

constexpr unsigned kBaud = 115200;
constexpr double kBytesPerSecond = kBaud / 10.0;
constexpr std::size_t kFileBytes = 40000;

struct Rig : ferrox::bench::PacedSimRig {
  Rig() : PacedSimRig(kBaud) {}
};

void BM_DtpCopy(benchmark::State& state) {
  const auto block = static_cast<unsigned>(state.range(0));
  const bool upload = state.range(1) != 0;
  Rig rig;
  std::vector<std::uint8_t> data(kFileBytes);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
  rig.sim.Files().Write(L"/log/bench.zqv", data);
  auto copier = corvel::IFileCopier::CreateInstance(rig.receiver);
  auto ended = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  copier->Subscribe(ended, corvel::IFileCopier::EVENT_THREAD_ENDED);

  double rateSum = 0;
  double wallSum = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> local = upload ? data : std::vector<std::uint8_t>{};
    ended->Reset();
    const auto start = std::chrono::steady_clock::now();
    copier->Start(corvel::IDataAccessor::CreateInstance(local), L"/log/bench.zqv", 10, block,
                  upload ? corvel::IFileCopier::TO_RECEIVER : corvel::IFileCopier::FROM_RECEIVER,
                  corvel::IFileCopier::MODE_OVERWRITE);
    pellard::WaitFor(*ended, pellard::INFINITE);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    try {
      copier->RethrowError();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    const corvel::CDTPLoader::STATISTICS s = copier->GetStatistics();
    const double seconds = static_cast<double>(s.transfer.elapsed) / 1000.0;
    rateSum += seconds > 0 ? static_cast<double>(s.transfer.bytes) / seconds : 0;
    wallSum += wall;
    state.SetIterationTime(seconds);
  }
  const double n = static_cast<double>(state.iterations());
  const double ideal = kBytesPerSecond * block / (block + 6.0);
  const double rate = n > 0 ? rateSum / n : 0;
  state.counters["rate_Bps"] = rate;
  state.counters["ideal_Bps"] = ideal;
  state.counters["efficiency"] = ideal > 0 ? rate / ideal : 0;
  state.counters["copy_wall_s"] = n > 0 ? wallSum / n : 0;
  state.SetBytesProcessed(static_cast<std::int64_t>(n * kFileBytes));
}

BENCHMARK(BM_DtpCopy)
    ->ArgNames({"block", "upload"})
    ->Args({512, 1})
    ->Args({512, 0})
    ->Args({4096, 1})
    ->Args({4096, 0})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
