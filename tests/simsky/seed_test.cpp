// The sky's random figures come from the scenario's seed and the epoch's time: the same scenario
// gives the same bytes on every port and every run, another seed other noise on the same sky.
#include <gtest/gtest.h>

#include <string>

#include "simulator/lib/epochs/epoch_stream.h"
#include "simulator/lib/sky/sky.h"
#include "simulator/lib/sky/skymodel.h"

namespace {

constexpr std::uint64_t kStartMs = 1'797'847'200'000;  // 2026-12-21 10:00 UTC
constexpr std::uint64_t kDayMs = 86'400'000;

std::string Streamed(std::uint64_t seed, const wchar_t* outputs) {
  ferrox::sim::Scenario scenario;
  scenario.startUtcMs = static_cast<std::int64_t>(kStartMs);
  scenario.seed = seed;
  const auto sky = ferrox::sim::MakeSkyModel(scenario, kStartMs);
  ferrox::sim::CEpochStream stream(kStartMs, static_cast<std::uint32_t>(kStartMs % kDayMs));
  stream.SetOutputs(outputs);
  stream.SetSource([sky](std::uint64_t clockMs, std::span<const std::uint16_t> due) {
    return sky->SharedEpoch(clockMs, ferrox::sim::CSkyModel::kDefaultMaskDeg, due);
  });
  std::string out;
  for (std::uint64_t t = kStartMs + 1000; t <= kStartMs + 30'000; t += 1000) stream.Advance(t, out);
  return out;
}

constexpr const wchar_t* kPosition =
    L"{wyn/RT={1.00,0.00,0,0x0},wyn/PO={1.00,0.00,0,0x0},wyn/EE={1.00,0.00,0,0x0}}";
constexpr const wchar_t* kGeometry =
    L"{wyn/RT={1.00,0.00,0,0x0},wyn/SI={1.00,0.00,0,0x0},wyn/EL={1.00,0.00,0,0x0},"
    L"wyn/AZ={1.00,0.00,0,0x0},wyn/EE={1.00,0.00,0,0x0}}";

TEST(SkySeed, SameScenarioSameBytesOtherSeedOtherNoise) {
  const std::string a = Streamed(11, kPosition);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(Streamed(11, kPosition), a) << "a run repeats";
  EXPECT_NE(Streamed(12, kPosition), a) << "another seed, other position noise";
  EXPECT_EQ(Streamed(11, kGeometry), Streamed(12, kGeometry)) << "the sky itself does not depend on the seed";
}

}  // namespace
