// The explorer's downloads and uploads: a 10 MB file through the file copier to and from the
// simulated receiver over a pty at 115200 baud and over TCP on the loopback, with 512- and
// 4096-byte blocks, on the real clock. A pty does not hold bytes to the line rate, so the rate is
// given against 115200 baud's 11520 bytes a second as a ratio, not as an efficiency. The progress
// overhead is what the copy dialogs pay per progress notice: the notices counted and the time of
// one progress read the dialog makes for each.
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

constexpr double kLineBytesPerSecond = 115200 / 10.0;
constexpr std::size_t kFileBytes = 10u * 1024 * 1024;

template <class Rig>
void Copy(benchmark::State& state) {
  const auto block = static_cast<unsigned>(state.range(0));
  const bool upload = state.range(1) != 0;
  Rig rig;
  std::vector<std::uint8_t> data(kFileBytes);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
  rig.sim.Files().Write(L"/log/bench.zqv", data);
  auto copier = corvel::IFileCopier::CreateInstance(rig.receiver);
  auto ended = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  auto progress = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  copier->Subscribe(ended, corvel::IFileCopier::EVENT_THREAD_ENDED);
  copier->Subscribe(progress, corvel::IFileCopier::EVENT_PROGRESS);

  double rateSum = 0;
  double notices = 0;
  double readNs = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> local = upload ? data : std::vector<std::uint8_t>{};
    ended->Reset();
    const auto start = std::chrono::steady_clock::now();
    copier->Start(corvel::IDataAccessor::CreateInstance(local), L"/log/bench.zqv", 10, block,
                  upload ? corvel::IFileCopier::TO_RECEIVER : corvel::IFileCopier::FROM_RECEIVER,
                  corvel::IFileCopier::MODE_OVERWRITE);
    // The dialog's loop: every progress notice is answered by one progress read.
    while (pellard::WaitFor(*ended, 0) != pellard::WAIT_OBJECT_0) {
      if (pellard::WaitFor(*progress, 50) != pellard::WAIT_OBJECT_0) continue;
      const auto before = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(copier->GetProgress());
      readNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - before).count();
      ++notices;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    try {
      copier->RethrowError();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    rateSum += wall > 0 ? static_cast<double>(kFileBytes) / wall : 0;
    state.SetIterationTime(wall);
  }
  const double n = static_cast<double>(state.iterations());
  const double rate = n > 0 ? rateSum / n : 0;
  state.counters["rate_Bps"] = rate;
  state.counters["line_ratio"] = rate / kLineBytesPerSecond;
  state.counters["notices"] = n > 0 ? notices / n : 0;
  state.counters["read_ns"] = notices > 0 ? readNs / notices : 0;
  state.SetBytesProcessed(static_cast<std::int64_t>(n * kFileBytes));
}

void BM_CopyOverPty(benchmark::State& state) {
  Copy<ferrox::bench::PtySimRig>(state);
}
void BM_CopyOverTcp(benchmark::State& state) {
  Copy<ferrox::bench::TcpSimRig>(state);
}

BENCHMARK(BM_CopyOverPty)
    ->ArgNames({"block", "upload"})
    ->ArgsProduct({{512, 4096}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOverTcp)
    ->ArgNames({"block", "upload"})
    ->ArgsProduct({{512, 4096}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
