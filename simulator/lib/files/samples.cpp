#include "simulator/lib/files/samples.h"

#include <chrono>
#include <cmath>
#include <string>

#include "pellard/ustring.h"
#include "simulator/lib/epochs/epoch_stream.h"
#include "simulator/lib/sky/sky.h"
#include "simulator/lib/sky/skymodel.h"

namespace ferrox::sim {

namespace {

constexpr std::uint64_t kSamplesDayMs = 86'400'000;

// What a receiver logging for a survey writes every second.
constexpr const wchar_t* kLogged =
    L"{wyn/RT={1.00,0.00,0,0x0},wyn/RD={1.00,0.00,0,0x0},wyn/SI={1.00,0.00,0,0x0},"
    L"wyn/NN={1.00,0.00,0,0x0},wyn/SS={1.00,0.00,0,0x0},wyn/EC={1.00,0.00,0,0x0},"
    L"wyn/E1={1.00,0.00,0,0x0},wyn/E2={1.00,0.00,0,0x0},wyn/EL={1.00,0.00,0,0x0},"
    L"wyn/AZ={1.00,0.00,0,0x0},wyn/TC={1.00,0.00,0,0x0},wyn/V5={1.00,0.00,0,0x0},"
    L"wyn/PO={1.00,0.00,0,0x0},wyn/PG={1.00,0.00,0,0x0},wyn/DP={1.00,0.00,0,0x0},"
    L"wyn/SG={1.00,0.00,0,0x0},wyn/BL={1.00,0.00,0,0x0},wyn/AB={1.00,0.00,0,0x0},"
    L"wyn/DL={1.00,0.00,0,0x0},wyn/ET={1.00,0.00,0,0x0},wyn/EE={1.00,0.00,0,0x0}}";

std::uint64_t StartOf(const Scenario& scenario) {
  if (scenario.startUtcMs && *scenario.startUtcMs > 0)
    return static_cast<std::uint64_t>(*scenario.startUtcMs);
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

// The stream of a receiver that logged from beginMs for the given seconds, as the log holds it:
// its frames and text, and none of the replies to commands.
std::string SamplesRecord(const Scenario& scenario, std::uint64_t beginMs, double seconds) {
  // Whole seconds of the receiver's clock, so the log's epochs fall on them.
  beginMs -= beginMs % 1000;
  const std::shared_ptr<const CSkyModel> sky = MakeSkyModel(scenario, beginMs);
  CEpochStream stream(beginMs, static_cast<std::uint32_t>(beginMs % kSamplesDayMs));
  stream.SetOutputs(kLogged);
  stream.SetSource([sky](std::uint64_t clockMs, std::span<const std::uint16_t> due) {
    return sky->SharedEpoch(clockMs, CSkyModel::kDefaultMaskDeg, due);
  });
  std::string out;
  const std::uint64_t endMs = beginMs + static_cast<std::uint64_t>(std::llround(seconds * 1000));
  for (std::uint64_t t = beginMs + 1000; t <= endMs; t += 1000) stream.Advance(t, out);
  return out;
}

}  // namespace

void FillFileStore(CFileStore& store, const Scenario& scenario) {
  // The logs lie one after another before the start, the last ending a minute before it.
  std::uint64_t endMs = StartOf(scenario) - 60'000;
  for (auto it = scenario.files.rbegin(); it != scenario.files.rend(); ++it) {
    const std::uint64_t lengthMs = static_cast<std::uint64_t>(std::llround(it->seconds * 1000));
    const std::uint64_t beginMs = endMs - lengthMs;
    const std::string bytes = SamplesRecord(scenario, beginMs, it->seconds);
    // Each log was written when its recording ended, not when the program started.
    store.Write(pellard::ustring::fromUtf8(it->name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                CFileStore::FormatTime(static_cast<std::int64_t>(endMs)));
    endMs = beginMs - 60'000;
  }
}

}  // namespace ferrox::sim
