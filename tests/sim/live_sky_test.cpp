// The simulated receiver program's sky through the SDK over TCP: the status listener assembles its
// epochs with the solution reaching fixed; every satellite stands where the almanacs the program
// sends put it; a rise the shipped almanacs predict is tracked from its epoch on. Time is the
// receivers': the tests only wait, under a guard, for epochs up to a receiver time.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <thread>

#include "corvel/IAlmanacListener.h"
#include "corvel/ISession.h"
#include "corvel/IStatusListener.h"
#include "sdk_client.h"
#include "simrcv_process.h"
#include "simulator/lib/simreceiver.h"
#include "support_sim/client_almanacs.h"
#include "support_sim/session_rig.h"

namespace {

using corvel::IStatusListener;
using ferrox::test::AzimuthGap;
using ferrox::test::ClientAlmanacs;
using ferrox::test::UtcOf;
using ferrox::test::UtcMs;

constexpr std::uint8_t kFixed = 4;
constexpr unsigned kLiveSkyGuardMs = 60000;
// The wire carries elevations in whole degrees and azimuths in units of two: agreement is to half
// a unit, with 0.1 degree to spare.
constexpr double kElevationSlack = 0.5 + 0.1;
constexpr double kAzimuthSlack = 1.0 + 0.1;

std::string IsoTime(std::uint64_t utcMs) {
  const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}


// The SDK on the program's TCP port with a status listener (and any others) switched on.
struct SkyClient {
  SkyClient(std::uint16_t tcpPort, std::vector<std::shared_ptr<corvel::IListener>> more = {})
      : sdk(ferrox::test::SdkClient::Tcp(tcpPort)),
        session(sdk->receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{})),
        status(IStatusListener::CreateInstance(100000, 0, 0, 0, {})) {
    more.push_back(status);
    for (const auto& l : more) EXPECT_TRUE(session->AddListener(l));
    session->UpdateMessageOutput(false);
  }

  // Epochs until `enough` says so; false when the guard ends the wait first.
  bool Collect(std::vector<IStatusListener::STATUS>& epochs,
               const std::function<bool(const IStatusListener::STATUS&)>& enough) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLiveSkyGuardMs);
    while (std::chrono::steady_clock::now() < deadline) {
      IStatusListener::STATUS s;
      if (!status->GetNextStatus(s)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a poll: nothing is judged by it
        continue;
      }
      if (!s.dateTime) continue;
      epochs.push_back(s);
      if (enough(s)) return true;
    }
    return false;
  }

  std::unique_ptr<ferrox::test::SdkClient> sdk;
  std::shared_ptr<corvel::ISession> session;
  std::shared_ptr<IStatusListener> status;
};

TEST(SimLiveSky, TheStatusReachesFixedAndEverySatelliteStandsWhereTheSentAlmanacsPutIt) {
  const std::uint64_t start = UtcMs(2026, 12, 27, 9, 30, 0);
  ferrox::sim::Scenario where;  // the program's default place
  // Sixty receiver seconds a second: the default timeline is fixed 40 s after the start.
  ferrox::test::SimProcess sim({"--quiet", "--no-pty", "--start", IsoTime(start), "--rate", "60"});
  auto almanacs = corvel::IAlmanacListener::CreateInstance(1000);
  SkyClient client(sim.TcpPort(), {almanacs});
  std::vector<IStatusListener::STATUS> epochs;
  std::size_t fixedEpochs = 0;
  ASSERT_TRUE(client.Collect(epochs, [&](const IStatusListener::STATUS& s) {
    if (s.position.xyz && s.position.xyz->solutionType == kFixed) ++fixedEpochs;
    return fixedEpochs >= 10 && UtcOf(s) >= start + 60'000;
  })) << "no fixed solution within the guard: " << epochs.size() << " epochs";
  EXPECT_GE(UtcOf(epochs.front()), start);
  std::uint64_t firstFixed = 0;
  for (const auto& e : epochs)
    if (!firstFixed && e.position.xyz && e.position.xyz->solutionType == kFixed) firstFixed = UtcOf(e);
  EXPECT_GE(firstFixed, start + 40'000) << "fixed no earlier than the timeline says";

  ClientAlmanacs sky(start);
  std::shared_ptr<corvel::zqv::Almanac> a;
  unsigned records = 0;
  while (almanacs->GetNextAlmanac(a)) {
    sky.Storage().AddAlmanac(a);
    ++records;
  }
  ASSERT_GT(records, 100u) << "the almanacs of every constellation arrive";
  std::size_t compared = 0;
  for (const IStatusListener::STATUS& e : epochs) {
    const std::uint64_t t = UtcOf(e);
    const auto group = e.satellites.find(0);
    if (group == e.satellites.end()) continue;  // an epoch before the satellite list was on
    for (const auto& [number, info] : group->second) {
      // The listener switches its messages on one command after another: the epoch in which it
      // does may carry the satellite list before elevations and azimuths.
      if (info.elevation > 90 || info.azimuth > 360) continue;
      double az = 0, el = 0;
      ASSERT_TRUE(sky.AzEl(number, info.systemNumber, t, where, az, el)) << int{number};
      EXPECT_LE(std::fabs(info.elevation - el), kElevationSlack) << int{number} << " at " << t;
      EXPECT_LE(AzimuthGap(info.azimuth, az), kAzimuthSlack) << int{number} << " at " << t;
      ++compared;
    }
  }
  EXPECT_GT(compared, epochs.size() * 8);
}

TEST(SimLiveSky, ARiseTheShippedAlmanacsPredictIsTrackedFromItsEpochOn) {
  ferrox::sim::Scenario where;
  const double mask = std::stod(ferrox::sim::CSimReceiver().GetValue(L"/par/pos/elev").value_or(L"-1"));
  ASSERT_GE(mask, 0) << "the default tree has an elevation mask";
  ferrox::sim::IssuedAlmanac riser;
  std::uint64_t rise = 0;
  std::string error;
  ASSERT_TRUE(ferrox::test::FindRise(UtcMs(2026, 12, 28, 10, 0, 0), where, mask, riser, rise, error)) << error;

  // Two minutes before the rise, sixty receiver seconds a second.
  ferrox::test::SimProcess sim({"--quiet", "--no-pty", "--start", IsoTime(rise - 120'000), "--rate", "60"});
  SkyClient client(sim.TcpPort());
  std::vector<IStatusListener::STATUS> epochs;
  // Thirty epochs with a satellite list after the rise, however many a loaded machine lets the
  // simulator skip on the way.
  std::size_t listedAfter = 0;
  ASSERT_TRUE(client.Collect(epochs, [&](const IStatusListener::STATUS& s) {
    if (UtcOf(s) >= rise && s.satellites.count(0) != 0) ++listedAfter;
    return listedAfter >= 30;
  }));
  std::size_t before = 0, after = 0;
  for (const IStatusListener::STATUS& e : epochs) {
    const std::uint64_t t = UtcOf(e);
    const auto group = e.satellites.find(0);
    if (group == e.satellites.end()) continue;  // an epoch before the satellite list was on
    const auto it = group->second.find(riser.number);
    const bool tracked = it != group->second.end() && (riser.slot == 255 || it->second.systemNumber == riser.slot);
    if (t < rise) {
      EXPECT_FALSE(tracked) << "before the rise, at " << (rise - t) << " ms";
      ++before;
    } else {
      EXPECT_TRUE(tracked) << "after the rise, at " << (t - rise) << " ms";
      ++after;
    }
  }
  EXPECT_GE(before, 10u);
  EXPECT_GE(after, 30u);
}

}  // namespace
