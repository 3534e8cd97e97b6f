// The command-line script sender through its launcher over a pseudo-terminal whose far end reads
// everything: unthrottled, and with the far end paced to a 115200-baud line (a pty itself has no
// rate); the process's peak resident memory after the run (the sender holds the whole file).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "corvelport/pty.h"
#include "offscreen_app.h"
#include "pellard/file.h"
#include "support_windows/scripted_detector.h"
#include "tavrin/detector/detectorseams.h"
#include "tessanlib/Launchers.h"

namespace {

constexpr std::size_t kPacedBytesPerS = 115200 / 10;

double PeakRssMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Reads n bytes from the master, at most perSecond of them each second (0: as fast as they come).
void ReadFar(corvel::CPty& pty, std::size_t n, std::size_t perSecond) {
  std::vector<std::uint8_t> chunk(4096);
  const auto start = std::chrono::steady_clock::now();
  std::size_t got = 0;
  while (got < n) {
    if (perSecond) {
      const auto due = start + std::chrono::microseconds(got * 1000000 / perSecond);
      std::this_thread::sleep_until(due);
    }
    const std::size_t want = perSecond ? std::min<std::size_t>(64, n - got) : std::min(chunk.size(), n - got);
    const ssize_t k = ::read(pty.MasterFd(), chunk.data(), want);
    if (k <= 0) break;
    got += static_cast<std::size_t>(k);
  }
}

void Send(benchmark::State& state, std::size_t perSecond) {
  bench::OffscreenApp();
  const std::vector<corvelui::testing::DetectorStep> found = {
      {8, corvelui::testing::Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX\";", L"Id=\"BaudRate\",vt=VT_UI4,Value=115200;"),
       nullptr}};
  corvel::test::ScopedReceiverDetectorFactory seam(corvel::test::ReceiverDetectorFactory{
      [found](std::shared_ptr<corvel::IPort>) { return std::make_shared<corvelui::testing::ScriptedDetector>(found); },
      {}});
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string path = "/tmp/bench-script-" + std::to_string(::getpid()) + ".txt";
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 80 == 79 ? '\n' : 'a' + i % 26);
  pellard::CFile::WriteReplacing(pellard::ustring::fromUtf8(path), bytes);
  corvel::CPty pty;
  const CommandLineArguments arguments{{L"p", pellard::ustring::fromUtf8(pty.SlavePath())},
                                       {L"f", pellard::ustring::fromUtf8(path)}};
  int exitCode = -1;
  for (auto _ : state) {
    std::thread far([&] { ReadFar(pty, size, perSecond); });
    benchmark::DoNotOptimize(run_CLTRcvSendScript(nullptr, exitCode, arguments));
    far.join();
  }
  std::remove(path.c_str());
  if (exitCode != 0) state.SkipWithError("the sender failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["peak_rss_MB"] = PeakRssMb();
}

void BM_ScriptSenderUnthrottled(benchmark::State& state) { Send(state, 0); }
void BM_ScriptSender115200(benchmark::State& state) { Send(state, kPacedBytesPerS); }

BENCHMARK(BM_ScriptSenderUnthrottled)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScriptSender115200)->Arg(32 << 10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
