// The ArWest AW401 driver against the simulated ArWest radio over a pty at 9600 baud, on the
// tests' auto-advancing clock: a full parameter read (lines and bytes sent, virtual time), a 64 KiB
// ".ccx" upload at 9600 and 115200 baud with and without refused blocks (seconds, and the share of
// the time the frames would take on a real line at that rate, 10 bits a byte: above 1 the pty is
// faster than the line), and the 9601-row channel list an empty channel map gives.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "arwest/arwest_rig.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/arwest/arwestparameter.h"

namespace {

using ferrox::test::ArWestState;
using ferrox::test::Aw401Rig;

void FullRead(benchmark::State& state) {
  Aw401Rig rig("AW401");
  double lines = 0, bytes = 0, virtualMs = 0;
  for (auto _ : state) {
    const std::size_t mark = rig.Mark();
    const std::uint64_t start = rig.clock->NowMs();
    rig.Read();
    const std::string sent = rig.ReceivedSince(mark);
    lines = static_cast<double>(ferrox::test::Count(sent, "\r\n"));
    bytes = static_cast<double>(sent.size());
    virtualMs = static_cast<double>(rig.clock->NowMs() - start);
  }
  state.counters["lines_out"] = lines;
  state.counters["bytes_out"] = bytes;
  state.counters["virtual_ms"] = virtualMs;
}
BENCHMARK(FullRead)->Unit(benchmark::kMillisecond);

// Args: the line rate, and the block refused three times (0: none).
void CcxUpload(benchmark::State& state) {
  const auto rate = static_cast<unsigned>(state.range(0));
  const auto nakBlock = state.range(1);
  std::vector<std::uint8_t> file(64 * 1024);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 13 + i / 97);
  const std::string faults =
      nakBlock ? "\"faults\": {\"nakBlock\": " + std::to_string(nakBlock) + ", \"nakTimes\": 3}" : std::string();
  double seconds = 0, virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Aw401Rig rig("AW401", ArWestState("aw401", {"1,0,27"}, faults));
    rig.port->SetSettings(ferrox::test::WithRate(rig.port, rate));
    auto arguments = ferrox::test::Set({{L"CCXFile", pellard::Variant::Blob(file)}});
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t virtualStart = rig.clock->NowMs();
    int reboot = 0;
    bool failed = false;
    rig.clock->Idle([&] {
      try {
        rig.driver->EscapeFunction(L"UploadCCXFile", arguments, &reboot);
      } catch (const pellard::CStdException&) {
        failed = true;
      }
    });
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    virtualMs = static_cast<double>(rig.clock->NowMs() - virtualStart);
    if (failed || reboot != 1) state.SkipWithError("the upload failed");
  }
  const double frames = static_cast<double>((file.size() / 128 + (nakBlock ? 3 : 0)) * 132);
  state.counters["seconds"] = seconds;
  state.counters["line_share"] = seconds > 0 ? frames * 10.0 / rate / seconds : 0;
  state.counters["virtual_ms"] = virtualMs;
}
BENCHMARK(CcxUpload)->Args({9600, 0})->Args({9600, 10})->Args({115200, 0})->Args({115200, 10})->Unit(benchmark::kMillisecond);

void ChannelList(benchmark::State& state) {
  const corvel::arwest::ParamRow* row = nullptr;
  for (const auto& r : corvel::arwest::kRows) {
    if (r.kind == corvel::arwest::RowKind::Channels) row = &r;
  }
  for (auto _ : state) {
    std::vector<corvel::CModemParameter::ValueEntry> rows;
    rows.reserve(corvel::arwest::kChannels);
    for (unsigned n = 1; n <= corvel::arwest::kChannels; ++n) {
      rows.push_back({pellard::Variant::Int(static_cast<std::int32_t>(n)), corvel::arwest::ChannelText(n), L"", 2});
    }
    auto parameter = corvel::arwest::MakeParameter(*row, rows, false);
    benchmark::DoNotOptimize(parameter);
  }
}
BENCHMARK(ChannelList)->Unit(benchmark::kMillisecond);

}  // namespace
