// The Satel survey radio over a pty at 9600 baud on the tests' auto-advancing clock: a channel-file
// upload of 100 channels (commands and virtual time), a parameter read of a radio that stores 32
// channels (queries and virtual time), and the reading of a 100-channel file's bytes (real time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "support_sim/satel_rig.h"
#include "sendrel/satel/mcfupload.h"
#include "sendrel/satel/survey.h"

namespace {

using corvel::EASy_35W_SURV::CEASy35SURVModem;
using corvel::EASy_35W_SURV::MCF_CHANNEL;
using SurveyRig = ferrox::test::SlRadioRig<CEASy35SURVModem>;

// Channels numbered from 1, both frequencies equal, 12.5 kHz apart from 438 MHz. With n = 100 the
// last one is number 100 at 439237500.
std::vector<MCF_CHANNEL> Plan(std::size_t n) {
  std::vector<MCF_CHANNEL> plan;
  for (std::size_t i = 0; i < n; ++i) {
    const auto f = static_cast<std::uint32_t>(438000000 + i * 12500);
    plan.push_back({static_cast<std::int16_t>(i + 1), f, f, 12500, 500});
  }
  return plan;
}

// Wraps the document's characters unchanged as a binary Variant, the form in which both the upload
// command and ReadMCFFile are handed the file.
pellard::Variant Bytes(const std::string& text) { return pellard::Variant::Blob(pellard::ByteArray(text.begin(), text.end())); }

// The profile with n stored channels.
std::string ProfileWithChannels(std::size_t n) {
  // A comma goes before every entry but the first, which keeps the JSON array valid. The entries
  // differ only in name: "CH 1" and "CH 2" carry the same frequency and power.
  std::string list;
  for (std::size_t i = 0; i < n; ++i) {
    list += std::string(i ? "," : "") + "\"CH " + std::to_string(i + 1) + ", 438.12500 MHz, 500 mW\"";
  }
  std::string p = ferrox::test::Profile("easy35w-surv.json");
  // The 13 is the length of the searched text, so from points just behind the opening bracket. The
  // profile must contain that text with exactly this spacing.
  const std::size_t from = p.find("\"channels\": [") + 13;
  // Everything up to the next closing bracket is replaced, so the entries being dropped must not
  // contain one themselves.
  return p.replace(from, p.find(']', from) - from, list);
}

// Each iteration starts with a new rig, whose construction falls into the measured time. The
// counters leave it out: they start from the byte position and clock reading taken just before the
// upload.
void UploadOf100Channels(benchmark::State& state) {
  const pellard::Variant file = Bytes(sendrel::BuildMCFDocument(L"BASE1", Plan(100)));
  double commands = 0;
  double virtualMs = 0;
  for (auto _ : state) {
    SurveyRig rig("EASy-35W_SURV", {}, {}, true);
    const std::size_t before = rig.modem.Wire().Received().size();
    const std::uint64_t start = rig.clock->NowMs();
    rig.clock->Idle([&] { rig.satel->EscapeFunction(L"UploadMCFFile", ferrox::test::Set({{L"File", file}}), nullptr); });
    virtualMs = static_cast<double>(rig.clock->NowMs() - start);
    // Commands are counted as occurrences of "SL" among the bytes the radio received after the
    // upload began.
    commands = static_cast<double>(ferrox::test::Count(rig.modem.Wire().Received().substr(before), "SL"));
  }
  state.counters["commands"] = commands;
  state.counters["virtual_ms"] = virtualMs;
}

// Reads a radio whose profile lists 32 channels; queries are counted by the question marks it
// received during the read.
void ReadWith32Channels(benchmark::State& state) {
  const std::string profile = ProfileWithChannels(32);
  double queries = 0;
  double virtualMs = 0;
  for (auto _ : state) {
    SurveyRig rig("EASy-35W_SURV", profile, {}, true);
    const std::size_t before = rig.modem.Wire().Received().size();
    const std::uint64_t start = rig.clock->NowMs();
    const auto set = rig.Read();
    virtualMs = static_cast<double>(rig.clock->NowMs() - start);
    queries = static_cast<double>(ferrox::test::Count(rig.modem.Wire().Received().substr(before), "?"));
    // Proves that the altered profile took effect: without 32 options the query count would
    // describe some other radio.
    if (set->GetItemById(L"Channel")->GetOptions()->GetCount() != 32) state.SkipWithError("not 32 channels");
  }
  state.counters["queries"] = queries;
  state.counters["virtual_ms"] = virtualMs;
}

// Needs no rig or virtual clock. The outputs are created anew in each iteration, so every pass
// fills an empty vector, and the size check catches a partial read.
void ParseOf100ChannelFile(benchmark::State& state) {
  const pellard::Variant file = Bytes(sendrel::BuildMCFDocument(L"BASE1", Plan(100)));
  for (auto _ : state) {
    pellard::ustring sign;
    std::vector<MCF_CHANNEL> channels;
    const bool ok = corvel::EASy_35W_SURV::ReadMCFFile(file, sign, channels);
    benchmark::DoNotOptimize(ok);
    if (!ok || channels.size() != 100) state.SkipWithError("the file did not read");
  }
}

// One iteration is enough here, because the figures of interest are the command count and the
// virtual time, not the elapsed time. The parse below runs on real time, so the library chooses
// its iteration count.
BENCHMARK(UploadOf100Channels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWith32Channels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOf100ChannelFile)->Unit(benchmark::kMillisecond);

}  // namespace
