// The firmware wizard's receiver-based load (image copy, then the install command) into the
// simulated receiver over an in-memory link paced at 115200 baud on the real clock, per packet
// size the wizard offers (512 to 4096). A pty carries no line rate, so the paced link stands in
// for the handheld's serial cable. Counters: the image bytes per second of the whole load (from
// Start to the loader's end) and the loader's progress notices per load.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "corvel/IFirmwareLoader.h"
#include "corvel/INotice.h"
#include "paced_sim_rig.h"
#include "pellard/ustring.h"
#include "pellard/wait.h"

namespace {

constexpr unsigned kBaud = 115200;
constexpr std::size_t kImageBytes = 40000;
constexpr unsigned kDtpTimeLimitS = 60;  // the wizard's

// Counts the notices it gets.
class Counter : public corvel::INotice {
 public:
  void Signal(unsigned, std::uint32_t) override { ++count; }
  std::atomic<int> count{0};
};

void BM_FirmwareUpload(benchmark::State& state) {
  const auto packet = static_cast<unsigned>(state.range(0));
  ferrox::bench::PacedSimRig rig(kBaud);
  const std::filesystem::path image = std::filesystem::temp_directory_path() / "ferrox-bench-firmware.ldp";
  {
    std::ofstream out(image, std::ios::binary);
    for (std::size_t i = 0; i < kImageBytes; ++i) out.put(static_cast<char>(i * 13 + 5));
  }
  const pellard::ustring path = pellard::ustring::fromUtf8(image.string());
  double bytesPerSecond = 0;
  double notices = 0;
  for (auto _ : state) {
    auto loader = corvel::IFirmwareLoader::CreateInstance(rig.receiver, path.c_str(), kDtpTimeLimitS, packet, false);
    auto ended = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
    auto progress = std::make_shared<Counter>();
    loader->Subscribe(ended, corvel::IFirmwareLoader::EVENT_THREAD_ENDED);
    loader->Subscribe(progress, corvel::IFirmwareLoader::EVENT_PROGRESS);
    const auto start = std::chrono::steady_clock::now();
    loader->Start();
    pellard::WaitFor(*ended, pellard::INFINITE);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    try {
      loader->RethrowError();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    state.SetIterationTime(seconds);
    bytesPerSecond += seconds > 0 ? kImageBytes / seconds : 0;
    notices += progress->count;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_Bps"] = n > 0 ? bytesPerSecond / n : 0;
  state.counters["line_Bps"] = kBaud / 10.0;
  state.counters["progress_notices"] = n > 0 ? notices / n : 0;
  std::error_code ec;
  std::filesystem::remove(image, ec);
}

BENCHMARK(BM_FirmwareUpload)
    ->ArgName("packet")
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
