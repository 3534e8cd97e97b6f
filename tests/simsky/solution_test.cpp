// The simulated receiver's solution through the bytes: the client's status listener sees it go
// standalone, float, fixed within the first minute and fall back when the base is lost, with
// position noise of each solution's size; the base distance and the correction link agree.
#include <gtest/gtest.h>

#include <functional>

#include "corvel/IBaseDistanceListener.h"
#include "corvel/IDataLinkListener.h"
#include "corvel/IStatusListener.h"
#include "sky_rig.h"

namespace {

using corvel::IStatusListener;
using ferrox::test::ClientAlmanacs;
using ferrox::test::SkyRig;
using Step = ferrox::sim::Scenario::SolutionStep;

// Solution type numbers as the receiver sends them.
constexpr int kStandalone = 1, kFloat = 3, kFixed = 4;
// The correction base stands this far from the receiver.
constexpr double kBaseDistance = 1478.33;

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::function<int(double)> expected;  // solution type at seconds after start
  double lostAt, regainedAt;            // seconds; 0: the base stays
};

const Case kCases[] = {
    {"DefaultTimeline", {}, [](double t) { return t < 15   ? kStandalone
                                                  : t < 40 ? kFloat
                                                           : kFixed; }, 0, 0},
    {"BaseLostAndRegained",
     {{0, "standalone"}, {10, "float"}, {30, "fixed"}, {50, "base-lost"}, {70, "float"}},
     [](double t) {
       return t < 10 ? kStandalone : t < 30 ? kFloat : t < 50 ? kFixed : t < 70 ? kStandalone : kFloat;
     },
     50,
     70},
};

class SolutionTimeline : public testing::TestWithParam<Case> {};

TEST_P(SolutionTimeline, StatusBaseDistanceAndLinkFollowIt) {
  const Case& c = GetParam();
  ferrox::sim::Scenario scenario;
  scenario.startUtcMs = static_cast<std::int64_t>(ferrox::test::UtcMs(2026, 12, 29, 14, 0, 0));
  scenario.seed = 42;
  scenario.solution = c.steps;
  SkyRig rig(scenario);
  auto status = IStatusListener::CreateInstance(1000, 0, 0, 0, {});
  auto distance = corvel::IBaseDistanceListener::CreateInstance(1000, 0);
  auto links = corvel::IDataLinkListener::CreateInstance(1000, 0);
  rig.Attach(status);
  rig.Attach(distance);
  rig.Attach(links);
  rig.SwitchOutput();
  rig.RunTo(90'000);

  const auto truth = ClientAlmanacs::Observer(scenario);
  IStatusListener::STATUS s;
  std::size_t epochs = 0, withBase = 0;
  double firstFixed = -1;
  while (status->GetNextStatus(s)) {
    ++epochs;
    ASSERT_TRUE(s.dateTime);
    const double t =
        static_cast<double>(pellard::CSystemTime(*s.dateTime).ToUnixMs() - *scenario.startUtcMs) / 1000;
    const int expected = c.expected(t);
    // Used: every tracked satellite but the SBAS ones, which bring corrections, while there is a
    // solution.
    for (const auto& [number, info] : s.satellites.at(0))
      EXPECT_EQ(info.used, expected != 0 && (number < 120 || number > 158)) << int{number} << " at " << t;
    if (expected == 0) {
      EXPECT_FALSE(s.position.xyz) << "no solution, no position, at " << t;
      continue;
    }
    ASSERT_TRUE(s.position.xyz) << t;
    const auto& xyz = *s.position.xyz;
    EXPECT_EQ(int{xyz.solutionType}, expected) << "at " << t << " s";
    if (xyz.solutionType == kFixed && firstFixed < 0) firstFixed = t;
    withBase += xyz.solutionType == kFloat || xyz.solutionType == kFixed;
    const double error = std::hypot(xyz.x - truth.xyz->x, xyz.y - truth.xyz->y, xyz.z - truth.xyz->z);
    const double bound = xyz.solutionType == kFixed ? 0.1 : xyz.solutionType == kFloat ? 2.0 : 15.0;
    EXPECT_LE(error, bound) << "at " << t << " s";
    EXPECT_GT(error, 0.0) << "the position carries noise";
    EXPECT_GE(s.satellites.at(0).size(), 4u);
  }
  EXPECT_EQ(epochs, 90u);
  EXPECT_GE(firstFixed, 0.0);
  EXPECT_LT(firstFixed, 60.0) << "fixed within the first minute";

  std::size_t distances = 0;
  double d = 0;
  while (distance->GetNextBaseDistance(d)) {
    ++distances;
    EXPECT_NEAR(d, kBaseDistance, 20.0);
  }
  EXPECT_EQ(distances, withBase) << "a base line only with corrections";

  // One link table an epoch, the first at one second.
  std::vector<corvel::IDataLinkListener::DATA_LINK> table;
  int t = 0;
  while (links->GetNextDataLink(table)) {
    ++t;
    ASSERT_EQ(table.size(), 1u);
    const auto& link = table[0].link;
    ASSERT_TRUE(link.valid);
    const bool lost = c.lostAt > 0 && t >= c.lostAt && t < c.regainedAt;
    const int without =
        c.lostAt == 0 || t < c.lostAt ? 0 : static_cast<int>(std::min<double>(t, c.regainedAt) - c.lostAt);
    EXPECT_EQ(link.delay, lost ? t - static_cast<int>(c.lostAt) : 0)
        << "the link ages while the base is lost, at " << t;
    EXPECT_EQ(link.received, t - without) << "nothing arrives while the base is lost, at " << t;
  }
  EXPECT_EQ(t, 90);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolutionTimeline, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
