// The level-and-compass and heading pages inside the status sheet on the simulated receiver: the
// one level-range query, the distance poll on the page's worker (judged by the command log and the
// polled values on the test clock), the record rates and what the pages' compass and tilt controls
// hold and show.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The simulator's headers before Qt's, whose keywords would clash with their names.
#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/streams/stream_bodies.h"
#include "simulator/lib/streams/stream_messages.h"
#include "support_sim/epoch_models.h"
#include "plot_rig.h"
#include "support_windows/stepping_clock.h"
#include "tessanlib/status/StatusELCPP.h"
#include "tessanlib/status/StatusHeadingPP.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;
using qwl::testing::ModalScript;

constexpr int kAttitudeTab = 2;  // after Position and Misc
constexpr wchar_t kLevelRange[] = L"/par/ins/elc/level/range";
constexpr wchar_t kDistance[] = L"/par/pos/rtk/kelda/distval";

std::size_t CountOf(const std::vector<std::wstring>& commands, std::wstring_view text) {
  return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), text));
}

class StatusLevelPage : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    rig.sim.SetValue(L"/par/ins/elc/mode", L"on");
    rig.sim.SetValue(kLevelRange, L"37");
  }
};

TEST_F(StatusLevelPage, TheLevelRangeReachesTheCompassUnchangedFromOneQuery) {
  WithPage<CStatusELCPP>(kAttitudeTab, [&](CStatusELCPP& page, qwl::PropertySheet& sheet) {
    EXPECT_EQ(page.Compass().Snapshot().levelRange, 37);
    sheet.SetActivePage(0);
    sheet.SetActivePage(kAttitudeTab);
  });
  EXPECT_EQ(CountOf(ferrox::test::Commands(rig.sim), L"print,ins/elc/level/range"), 1u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(StatusLevelPage, RecordsReachTheCompassAtMostEveryFiftyMilliseconds) {
  WithPage<CStatusELCPP>(kAttitudeTab, [&](CStatusELCPP& page, qwl::PropertySheet&) {
    page.OnHIMU(1.0f, 0.1f, -0.2f, 48, 31);
    const auto first = page.Compass().Snapshot();
    EXPECT_EQ(first.heading, 1.0f);
    EXPECT_EQ(first.tiltX, 0.1f);
    EXPECT_EQ(first.tiltY, -0.2f);
    EXPECT_TRUE(std::isnan(first.headingAccuracy));
    EXPECT_TRUE(std::isnan(first.fifth));
    EXPECT_TRUE(std::isnan(first.distance));
    EXPECT_EQ(first.field, 48);
    EXPECT_FALSE(first.calibration) << "status 31";
    EXPECT_TRUE(first.fresh);
    EXPECT_EQ(page.Compass().GetText(), L"Heading:\r\n57.30\u00B0") << "no accuracy given";
    rig.clock->Advance(30);
    page.OnHIMU(2.0f, 0, 0, 48, 32);
    const auto dropped = page.Compass().Snapshot();
    EXPECT_EQ(dropped.heading, 1.0f) << "30 ms later: dropped";
    EXPECT_EQ(dropped.tiltX, 0.1f);
    EXPECT_FALSE(dropped.calibration);
    rig.clock->Advance(30);
    page.OnHIMU(3.0f, 0, 0, 50, 32);
    const auto second = page.Compass().Snapshot();
    EXPECT_EQ(second.heading, 3.0f);
    EXPECT_EQ(second.tiltX, 0.0f);
    EXPECT_EQ(second.field, 50);
    EXPECT_TRUE(second.calibration) << "status 32";
    rig.clock->Advance(50);
    page.OnHIMU(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0, 0, 0);
    const auto third = page.Compass().Snapshot();
    EXPECT_TRUE(std::isnan(third.heading));
    EXPECT_EQ(third.tiltX, std::numeric_limits<float>::infinity());
    EXPECT_EQ(third.field, 0);
    EXPECT_FALSE(third.calibration);
    EXPECT_EQ(page.Compass().GetText(), L"Heading:\r\n----") << "no heading to show";
  });
}

TEST_F(StatusLevelPage, AnErrorToTheLevelRangeIsReportedAndEndsTheSheet) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, kLevelRange, L"", L"RE003"));
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) { dynamic_cast<qwl::PropertySheet&>(w).SetActivePage(kAttitudeTab); })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(StatusLevelPage, AnyOtherErrorOfTheFirstQueryIsReportedTheSameWay) {
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) {
        // No session can be opened on a closed receiver (not a communication error).
        rig.receiver->Close();
        dynamic_cast<qwl::PropertySheet&>(w).SetActivePage(kAttitudeTab);
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(StatusLevelPage, AnInertialSampleFromTheReceiverReachesTheCompassThroughTheBytes) {
  ferrox::sim::CEpochPump pump(rig.sim, L"dev/ser/a", rig.clock->NowMs(), ferrox::test::kNoon);
  ferrox::sim::RegisterStreamMessages(pump);
  WithPage<CStatusELCPP>(kAttitudeTab, [&](CStatusELCPP& page, qwl::PropertySheet&) {
    ferrox::sim::EpochModel epoch = ferrox::test::Epoch();
    ferrox::sim::StreamsModel streams;
    streams.imu = ferrox::sim::ImuModel{32, 0.1f, -0.2f, 0.5f, 48};
    ferrox::sim::AddStreams(epoch, streams);
    pump.Stream().SetScene(epoch);
    rig.clock->Advance(1000);
    pump.Pump(rig.clock->NowMs());
    // Waits for the bytes to pass the I/O thread and the notice to arrive, under a guard.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return !std::isnan(page.Compass().Snapshot().heading); }));
    const auto v = page.Compass().Snapshot();
    EXPECT_FLOAT_EQ(v.heading, static_cast<float>(std::numbers::pi - double{0.5f}));
    // The bubble's first axis is the message's third angle, its second axis the second angle.
    EXPECT_FLOAT_EQ(v.tiltX, 0.2f);
    EXPECT_FLOAT_EQ(v.tiltY, -0.1f);
    EXPECT_EQ(v.field, 48);
    EXPECT_TRUE(v.calibration);
    EXPECT_TRUE(v.fresh);
  });
}

class StatusHeadingPage : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    rig.sim.SetValue(L"/par/hd/mode", L"on");
  }
  std::size_t Polls() const { return CountOf(ferrox::test::Commands(rig.sim), L"print,pos/rtk/kelda/distval"); }
  // The worker has stored a distance and waits for its next second (the receiver's I/O thread
  // sleeps as well).
  bool Polled(CStatusHeadingPP& page, double metres) {
    return qwl::testing::RunUntil([&] {
      const double d = page.GetDistance();
      return (std::isnan(metres) ? std::isnan(d) : d == metres) && rig.clock->SleeperCount() >= 2;
    });
  }
  void WithHeading(const std::function<void(CStatusHeadingPP&, qwl::PropertySheet&)>& body) {
    WithPage<CStatusHeadingPP>(kAttitudeTab, body);
  }
};

TEST_F(StatusHeadingPage, TheDistanceIsAskedOnceASecondOnlyWhileThePageIsShown) {
  WithHeading([&](CStatusHeadingPP& page, qwl::PropertySheet& sheet) {
    rig.sim.SetValue(kDistance, L"1.5");
    // The worker's first round starts with the page and may still be on its way (or have read the
    // distance before it was set): a second passed at once could come before its pause begins and
    // be lost to it, so time runs until the distance is in.
    ASSERT_TRUE(RunSteppingUntil(rig.clock.clock(), [&] {
      return page.GetDistance() == 1.5 && rig.clock->SleeperCount() >= 2;
    }));
    const std::size_t first = Polls();
    ASSERT_GE(first, 1u);
    for (int second = 1; second <= 3; ++second) {
      rig.sim.SetValue(kDistance, pellard::ustring::format(L"%d.25", second));
      rig.clock->Advance(1000);
      ASSERT_TRUE(Polled(page, second + 0.25)) << second;
      EXPECT_EQ(Polls(), first + std::size_t(second));
    }
    sheet.SetActivePage(0);
    const std::size_t hidden = Polls();
    for (int second = 0; second < 3; ++second) {
      rig.clock->Advance(1000);
      ASSERT_TRUE(qwl::testing::RunUntil([&] { return rig.clock->SleeperCount() >= 2; }));
    }
    EXPECT_EQ(Polls(), hidden) << "no requests while another page is shown";
    EXPECT_EQ(page.GetDistance(), 3.25) << "the last distance stays";
    sheet.SetActivePage(kAttitudeTab);
    rig.sim.SetValue(kDistance, L"7.5");
    rig.clock->Advance(1000);
    EXPECT_TRUE(Polled(page, 7.5)) << "resumed within a second";
    EXPECT_EQ(Polls(), hidden + 1);
  });
}

TEST_F(StatusHeadingPage, AFailedDistanceShowsHeadingAndPitchWithoutIt) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, kDistance, L"", L"RE003"));
  WithHeading([&](CStatusHeadingPP& page, qwl::PropertySheet&) {
    rig.clock->Advance(1000);
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return Polls() >= 1 && rig.clock->SleeperCount() >= 2; }));
    page.OnHeading({0.5f, 0.1f, 0.01f, 0.02f});
    const auto v = page.Compass().Snapshot();
    EXPECT_EQ(v.heading, 0.5f);
    EXPECT_TRUE(std::isnan(v.tiltX));
    EXPECT_EQ(v.tiltY, 0.1f) << "the pitch";
    EXPECT_EQ(v.headingAccuracy, 0.01f);
    EXPECT_EQ(v.fifth, 0.02f);
    EXPECT_TRUE(std::isnan(v.distance)) << "no distance is shown";
    EXPECT_EQ(v.field, 0);
    EXPECT_FALSE(v.calibration);
    EXPECT_EQ(page.Tilt().Snapshot().angle, 0.1f);
    EXPECT_EQ(page.Tilt().Snapshot().accuracy, 0.02f);
    EXPECT_EQ(page.Compass().GetText(), L"Heading:\r\n28.65\u00B10.57\u00B0");
    EXPECT_EQ(page.Tilt().GetText(), L"Inclination:\r\n5.73\u00B11.15\u00B0");
  });
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "nothing is reported";
}

TEST_F(StatusHeadingPage, RecordsTwentyMillisecondsApartReachTheControlsEveryOtherTimeAtMost) {
  rig.sim.SetValue(kDistance, L"2.125");
  WithHeading([&](CStatusHeadingPP& page, qwl::PropertySheet&) {
    rig.clock->Advance(1000);
    ASSERT_TRUE(Polled(page, 2.125));
    // Every record differs from the last in heading and pitch, so each one taken shows as a change.
    std::vector<int> taken;
    for (int i = 0; i <= 10; ++i) {
      const float heading = page.Compass().Snapshot().heading;
      const float pitch = page.Tilt().Snapshot().angle;
      page.OnHeading({0.1f * float(i), 0.01f * float(i + 1), 0, 0});
      const bool compassTook = page.Compass().Snapshot().heading != heading;
      EXPECT_EQ(page.Tilt().Snapshot().angle != pitch, compassTook) << i << ": both controls or neither";
      if (compassTook) taken.push_back(i);
      rig.clock->Advance(20);
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 3, 6, 9})) << "at 0, 60, 120 and 180 ms";
    EXPECT_EQ(page.Compass().Snapshot().heading, 0.1f * 9.0f);
    EXPECT_EQ(page.Tilt().Snapshot().angle, 0.01f * 10.0f);
    EXPECT_EQ(page.Compass().Snapshot().distance, 2.125);
  });
}

TEST_F(StatusHeadingPage, TheHeadingPartOfAReceiverRecordReachesTheControlsThroughTheBytes) {
  ferrox::sim::CEpochPump pump(rig.sim, L"dev/ser/a", rig.clock->NowMs(), ferrox::test::kNoon);
  rig.sim.SetValue(kDistance, L"0.875");
  WithHeading([&](CStatusHeadingPP& page, qwl::PropertySheet&) {
    rig.clock->Advance(1000);
    ASSERT_TRUE(Polled(page, 0.875));
    ferrox::sim::EpochModel epoch = ferrox::test::Epoch();
    epoch.heading = {1.25f, -0.05f, 0.003f, 0.004f};
    pump.Stream().SetScene(epoch);
    rig.clock->Advance(1000);
    pump.Pump(rig.clock->NowMs());
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return !std::isnan(page.Compass().Snapshot().heading); }));
    const auto v = page.Compass().Snapshot();
    EXPECT_EQ(v.heading, 1.25f);
    EXPECT_EQ(v.tiltY, -0.05f);
    EXPECT_EQ(v.headingAccuracy, 0.003f);
    EXPECT_EQ(v.fifth, 0.004f);
    EXPECT_EQ(v.distance, 0.875);
    EXPECT_TRUE(v.fresh);
    EXPECT_EQ(page.Tilt().Snapshot().angle, -0.05f);
    EXPECT_EQ(page.Tilt().Snapshot().accuracy, 0.004f);
  });
}

TEST_F(StatusHeadingPage, ClosingWhileASlowDistanceRequestIsOutReturnsAtOnce) {
  // No answer within the reply time-out (a late answer would hold up the ones behind it).
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, kDistance));
  rig.sim.SetValue(kDistance, L"1.0");
  WithHeading([&](CStatusHeadingPP&, qwl::PropertySheet&) {
    rig.clock->Advance(1000);
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return Polls() >= 1; }));
  });
  // The sheet has closed without the clock moving on and without a time-out to report.
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
