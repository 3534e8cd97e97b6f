// The ArWest AW401 driver against the simulated ArWest radio over a pty at 9600 baud, on the
// tests' auto-advancing clock: a full parameter read (lines and bytes sent, virtual time), a 64 KiB
// ".ccx" upload at 9600 and 115200 baud with and without refused blocks (seconds, and the share of
// the time the frames would take on a real line at that rate, 10 bits a byte: above 1 the pty is
// faster than the line), and the 9601-row channel list an empty channel map gives.
//
// The Soren2 on the same pty: its frequency parameter from the band list of one 70 MHz band with
// 12.5 and 20 kHz spacings (16801 choices with their power links; ms per build, the "STATE BAND"
// exchange included), the property editor's allowed powers after one frequency change (the
// dependency look-ups and checks its list makes, ms per change), and the upload of a 254-block
// country file at 9600 and 115200 baud with a block refused once in ten (blocks per second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "arwest/arwest_rig.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/arwest/arwestparameter.h"
#include "sendrel/modem/modemstream.h"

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
      nakBlock ? "\"faults\": {\"nakBlock\": " + std::to_string(nakBlock) + ", \"nakTimes\": 3}"
               : std::string();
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
BENCHMARK(CcxUpload)
    ->Args({9600, 0})
    ->Args({9600, 10})
    ->Args({115200, 0})
    ->Args({115200, 10})
    ->Unit(benchmark::kMillisecond);

void ChannelList(benchmark::State& state) {
  const corvel::arwest::ParamRow* row = nullptr;
  for (const auto& r : corvel::arwest::kRows) {
    if (r.kind == corvel::arwest::RowKind::Channels) row = &r;
  }
  for (auto _ : state) {
    std::vector<corvel::CModemParameter::ValueEntry> rows;
    rows.reserve(corvel::arwest::kChannels);
    for (unsigned n = 1; n <= corvel::arwest::kChannels; ++n) {
      rows.push_back(
          {pellard::Variant::Int(static_cast<std::int32_t>(n)), corvel::arwest::ChannelText(n), L"", 2});
    }
    auto parameter = corvel::arwest::MakeParameter(*row, rows, false);
    benchmark::DoNotOptimize(parameter);
  }
}
BENCHMARK(ChannelList)->Unit(benchmark::kMillisecond);

using ferrox::test::Soren2Rig;

// One 70 MHz band whose frequencies take 12.5 and 20 kHz spacings, at power code 27.
std::string WideBand() {
  return ferrox::test::ArWestState("soren2", {}, {}, {{"bands", R"(["403000000 - 473000000;27;1, 2"])"}});
}

void Soren2BandList(benchmark::State& state) {
  Soren2Rig rig("Soren2", WideBand());
  rig.Read();  // the echo off, as every read leaves it
  double choices = 0, links = 0;
  for (auto _ : state) {
    std::shared_ptr<corvel::arwest::CUhfParameter> spacing;
    std::shared_ptr<corvel::arwest::CUhfParameter> frequency;
    rig.clock->Idle([&] {
      corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
      frequency = rig.driver->BuildFrequencyParameter(stream, spacing);
    });
    choices = frequency && frequency->GetOptions() ? frequency->GetOptions()->GetCount() : 0;
    const auto dependencies = frequency ? frequency->GetDependencies() : nullptr;
    const auto power = dependencies ? dependencies->GetItemById(L"Power, mW") : nullptr;
    links = power ? power->GetCount() : 0;
  }
  if (choices != 16801) state.SkipWithError("not the 16801 choices");
  state.counters["choices"] = choices;
  state.counters["power_links"] = links;
}
BENCHMARK(Soren2BandList)->Unit(benchmark::kMillisecond);

// What the property list does when a person picks another frequency: every listed setting is
// looked up in the frequency's dependencies and checked against it, then the power's options are
// filtered by every setting that restricts the power.
void Soren2PowersAfterAFrequencyChange(benchmark::State& state) {
  Soren2Rig rig("Soren2", WideBand());
  const auto set = rig.Read();
  const auto frequency = set->GetItemById(L"Frequency, MHz");
  const auto power = set->GetItemById(L"Power, mW");
  const corvel::IOptionSet* choices = frequency->GetOptions();
  const pellard::Variant first = choices->GetAt(0)->GetValue();
  const pellard::Variant last = choices->GetAt(choices->GetCount() - 1)->GetValue();
  bool toLast = true;
  double allowed = 0;
  for (auto _ : state) {
    frequency->SetValue(toLast ? last : first, pellard::LCID_EN_US);
    toLast = !toLast;
    const auto changed = frequency->GetDependencies();
    for (unsigned i = 0; i < set->GetCount(); ++i) {
      const auto item = set->GetItem(i);
      if (const auto d = changed->GetItemById(item->GetId()))
        benchmark::DoNotOptimize(d->IsAllowed(frequency->GetValue(), item->GetValue()));
    }
    std::vector<std::shared_ptr<corvel::IDependency>> filters;
    std::vector<pellard::Variant> controlling;
    for (unsigned i = 0; i < set->GetCount(); ++i) {
      const auto item = set->GetItem(i);
      const auto deps = item->GetDependencies();
      if (const auto d = deps ? deps->GetItemById(L"Power, mW") : nullptr) {
        filters.push_back(d);
        controlling.push_back(item->GetValue());
      }
    }
    allowed = 0;
    const corvel::IOptionSet* powers = power->GetOptions();
    for (unsigned o = 0; o < powers->GetCount(); ++o) {
      bool ok = true;
      for (std::size_t k = 0; k < filters.size() && ok; ++k)
        ok = filters[k]->IsAllowed(controlling[k], powers->GetAt(o)->GetValue());
      allowed += ok ? 1 : 0;
    }
  }
  state.counters["allowed_powers"] = allowed;
}
BENCHMARK(Soren2PowersAfterAFrequencyChange)->Unit(benchmark::kMillisecond);

// Arg: the line rate.
void Soren2Upload(benchmark::State& state) {
  const auto rate = static_cast<unsigned>(state.range(0));
  std::vector<std::uint8_t> file(254 * 128, 0x5A);
  const char mark[] = "CCFG";
  std::copy(mark, mark + 4, file.begin());
  double blocksPerSecond = 0, virtualMs = 0, packets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Soren2Rig rig("Soren2", ArWestState("soren2", {"410125000,0,30"}, R"("faults": {"nakEvery": 10})"));
    rig.port->SetSettings(ferrox::test::WithRate(rig.port, rate));
    rig.Radio().SetRate(rate);
    auto arguments = ferrox::test::Set({{L"File", pellard::Variant::Blob(file)}});
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t virtualStart = rig.clock->NowMs();
    const auto outcome = ferrox::test::Call(rig, L"UploadFile", arguments);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    virtualMs = static_cast<double>(rig.clock->NowMs() - virtualStart);
    blocksPerSecond = seconds > 0 ? 254.0 / seconds : 0;
    packets = static_cast<double>(rig.Radio().Packets().size());
    if (outcome.failed) state.SkipWithError("the upload failed");
  }
  state.counters["blocks_per_s"] = blocksPerSecond;
  state.counters["packets"] = packets;
  state.counters["virtual_ms"] = virtualMs;
}
BENCHMARK(Soren2Upload)->Arg(9600)->Arg(115200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
