// The simulated receiver's sky through the bytes: the almanacs it answers the client's almanac
// listener with, fed to the client's almanac storage, place every satellite it reports where it
// reports it; satellites below the mask are not reported, also after the mask changed while it
// streams; a predicted rise shows from its epoch.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "corvel/IAlmanacListener.h"
#include "corvel/IStatusListener.h"
#include "rcvlib/zqv/schedule.h"
#include "sky_rig.h"
#include "tavrin/listeners/almanac.h"

namespace {

using corvel::IStatusListener;
using ferrox::test::AzimuthGap;
using ferrox::test::ClientAlmanacs;
using ferrox::test::UtcOf;
using ferrox::test::SkyRig;
using ferrox::test::UtcMs;

constexpr double kMask = 15.0;
// The wire carries elevations in whole degrees and azimuths in units of two: agreement is to
// the nearest such unit, with 0.1 degree to spare.
constexpr double kElevationSlack = 0.5 + 0.1;
// An azimuth of 123 degrees may arrive as 122 or 124, 1 degree off either way.
constexpr double kAzimuthSlack = 1.0 + 0.1;

// The height and seed are fixed, so the cases differ only in time and place; the remaining fields
// keep their defaults.
ferrox::sim::Scenario At(std::uint64_t startMs, double lat, double lon) {
  ferrox::sim::Scenario s;
  s.startUtcMs = static_cast<std::int64_t>(startMs);
  s.latitudeDeg = lat;
  s.longitudeDeg = lon;
  s.heightM = 310;
  s.seed = 7;
  return s;
}

// Empties the listener, so a second call returns only the epochs that came in since the first.
std::vector<IStatusListener::STATUS> Drain(IStatusListener& l) {
  std::vector<IStatusListener::STATUS> out;
  IStatusListener::STATUS s;
  while (l.GetNextStatus(s)) out.push_back(s);
  return out;
}

// The satellites an epoch reports, by number.
std::map<std::uint8_t, const IStatusListener::SatelliteInfo*> Reported(const IStatusListener::STATUS& e) {
  // The pointers lead into the epoch passed in, so the map must not outlive it. An epoch without
  // group 0 gives an empty map, which reads as nothing reported.
  std::map<std::uint8_t, const IStatusListener::SatelliteInfo*> reported;
  const auto group = e.satellites.find(0);
  if (group != e.satellites.end())
    for (const auto& [number, info] : group->second) reported[number] = &info;
  return reported;
}

// Every satellite the almanacs put clearly above the mask at t is reported, none below it.
void ExpectReportedAboveTheMask(ClientAlmanacs& client,
                                const std::vector<IStatusListener::SatelliteInfo>& known,
                                const std::map<std::uint8_t, const IStatusListener::SatelliteInfo*>& reported,
                                std::uint64_t t, const ferrox::sim::Scenario& scenario, double mask) {
  // With a mask of 15, a satellite at 14.99 degrees must be absent and one at 15.2 present, while
  // one at 15.05 may be either, as rounding could decide it. Satellites the client cannot place at
  // t are passed over.
  for (const IStatusListener::SatelliteInfo& k : known) {
    double az = 0, el = 0;
    if (!client.AzEl(k.number, k.systemNumber, t, scenario, az, el)) continue;
    const auto it = reported.find(k.number);
    // The number alone may not settle which satellite it is, so the system number must agree too,
    // unless the known one is 255, which matches any.
    const bool shown =
        it != reported.end() && (k.systemNumber == 255 || it->second->systemNumber == k.systemNumber);
    if (el < mask) {
      EXPECT_FALSE(shown) << int{k.number} << " below the mask of " << mask << " at " << el;
    } else if (el > mask + 0.1) {
      EXPECT_TRUE(shown) << int{k.number} << " up at " << el << " over the mask of " << mask;
    }
  }
}

struct Place {
  const char* name;
  double lat, lon;
  std::uint64_t start;
};

const std::uint64_t kDecember = UtcMs(2026, 12, 27, 9, 30, 0);

class SkyThroughTheBytes : public testing::TestWithParam<Place> {};

// Checks both ways: each reported satellite must stand where the client computes it, and each one
// computed above the mask must be reported. The client works from the almanacs that came over the
// wire, not from the simulator's files.
TEST_P(SkyThroughTheBytes, EveryReportedSatelliteStandsWhereTheSentAlmanacsPutIt) {
  const Place place = GetParam();
  const ferrox::sim::Scenario scenario = At(place.start, place.lat, place.lon);
  SkyRig rig(scenario);
  auto status = IStatusListener::CreateInstance(1000, 0, 0, 0, {});
  auto almanacs = corvel::IAlmanacListener::CreateInstance(1000);
  rig.Attach(status);
  rig.Attach(almanacs);
  // Comes after both listeners are attached, because the output is chosen from what they ask for.
  rig.SwitchOutput();
  // Set before the clock first moves, so that one mask holds for the whole run. The cast makes the
  // command end in "15"; a double would be written as "15.000000".
  ASSERT_EQ(rig.Command(L"set,/par/pos/elev," + std::to_wstring(static_cast<int>(kMask))), 0);
  rig.RunTo(120'000);

  ClientAlmanacs client(rig.Start());
  std::set<std::uint16_t> kinds;
  std::shared_ptr<corvel::zqv::Almanac> a;
  unsigned records = 0;
  while (almanacs->GetNextAlmanac(a)) {
    client.Storage().AddAlmanac(a);
    ++records;
  }
  std::vector<IStatusListener::SatelliteInfo> known;
  client.Storage().EnumSatellites(known);
  EXPECT_GE(known.size(), 120u) << "every constellation's almanacs are answered";
  for (int c : {1, 2, 3, 4, 5, 7})
    EXPECT_GT(client.Storage().GetNumberOfSatellites(static_cast<corvel::CAlmanacStorage::EConstellation>(c)),
              0u)
        << c;

  const auto epochs = Drain(*status);
  // The run covers 120 s; the floor keeps the loop below from passing on a handful of epochs.
  ASSERT_GE(epochs.size(), 100u);
  std::size_t compared = 0;
  for (const IStatusListener::STATUS& e : epochs) {
    ASSERT_TRUE(e.dateTime);
    // The epoch's own time is used, since the satellites move during the run.
    const std::uint64_t t = UtcOf(e);
    const auto group = e.satellites.find(0);
    ASSERT_NE(group, e.satellites.end());
    for (const auto& [number, info] : group->second) {
      double az = 0, el = 0;
      ASSERT_TRUE(client.AzEl(number, info.systemNumber, t, scenario, az, el)) << int{number};
      EXPECT_LE(std::fabs(info.elevation - el), kElevationSlack) << int{number} << " at " << t;
      // A plain difference would put 359 and 1 degrees 358 apart instead of 2.
      EXPECT_LE(AzimuthGap(info.azimuth, az), kAzimuthSlack) << int{number} << " at " << t;
      // Tests the computed elevation, not the reported one: 14.8 would arrive rounded to 15 and
      // hide a satellite below the mask.
      EXPECT_GE(el, kMask) << int{number} << " is reported below the mask";
      ++compared;
    }
    ExpectReportedAboveTheMask(client, known, Reported(e), t, scenario, kMask);
  }
  // Asks for more than 8 satellites an epoch on average over 100 epochs.
  EXPECT_GT(compared, 100u * 8);
}

TEST(SkyMask, AMaskChangedWhileStreamingHoldsFromTheNextEpoch) {
  const ferrox::sim::Scenario scenario = At(kDecember, 50.0875, 14.4214);
  SkyRig rig(scenario);
  auto status = IStatusListener::CreateInstance(1000, 0, 0, 0, {});
  rig.Attach(status);
  rig.SwitchOutput();
  // High, then low: the satellites between the two masks show at once; then high again.
  const std::pair<std::uint64_t, double> steps[] = {{20'000, 60.0}, {40'000, 5.0}, {60'000, 45.0}};
  std::vector<IStatusListener::STATUS> epochs;
  std::vector<std::pair<std::uint64_t, double>> masks;  // after this receiver time
  std::uint64_t now = rig.Start();
  for (const auto& [until, mask] : steps) {
    ASSERT_EQ(rig.Command(L"set,/par/pos/elev," + std::to_wstring(static_cast<int>(mask))), 0);
    // The clock stands still while the mask is set, so now is the time of the last epoch under the
    // old mask. The list becomes start with 60, start + 20 s with 5 and start + 40 s with 45.
    masks.emplace_back(now, mask);
    rig.RunTo(until);
    now = rig.Start() + until;
    for (IStatusListener::STATUS& e : Drain(*status)) epochs.push_back(std::move(e));
  }

  std::vector<ferrox::sim::IssuedAlmanac> issued;
  std::string error;
  // No almanac listener is attached in this test, so the almanacs come straight from the
  // simulator's issuer, for the receiver's start moved on by the leap seconds.
  ASSERT_TRUE(ferrox::sim::IssueAlmanacs(
      ferrox::sim::DefaultAlmanacFolder(), {},
      static_cast<std::int64_t>(rig.Start()) + ferrox::sim::kLeapSeconds * 1000, issued, error))
      << error;
  ClientAlmanacs client(rig.Start());
  for (const auto& i : issued)
    client.Storage().AddAlmanac(corvel::zqv::MakeAlmanac(i.id, i.body.data(), i.body.size()));
  std::vector<IStatusListener::SatelliteInfo> known;
  client.Storage().EnumSatellites(known);

  // A double works as the key because the masks are copied from the steps and never computed.
  // Steps sharing a mask would share a count.
  std::map<double, std::size_t> seen;  // epochs per mask
  for (const IStatusListener::STATUS& e : epochs) {
    ASSERT_TRUE(e.dateTime);
    const std::uint64_t t = UtcOf(e);
    double mask = masks.front().second;
    // The last change before t wins, as the list is in time order. The comparison is strict: the
    // epoch at start + 20 s was sent before the second command and still belongs to 60, the one at
    // start + 21 s to 5.
    for (const auto& [after, m] : masks)
      if (t > after) mask = m;
    ExpectReportedAboveTheMask(client, known, Reported(e), t, scenario, mask);
    ++seen[mask];
  }
  // Each mask holds for 20 s. One without any epoch is created here with a count of 0 and fails.
  for (const auto& [until, mask] : steps) EXPECT_GE(seen[mask], 15u) << mask;
}

// The places lie on both hemispheres and near the equator. TokyoIn2024 starts 30 s before midnight
// on 29 February, so its 120 s run crosses into 1 March.
INSTANTIATE_TEST_SUITE_P(
    Places, SkyThroughTheBytes,
    testing::Values(Place{"Prague", 50.0875, 14.4214, kDecember}, Place{"Tokyo", 35.68, 139.77, kDecember},
                    Place{"Quito", -0.18, -78.47, kDecember}, Place{"Hobart", -42.88, 147.33, kDecember},
                    // Years from the almanac files' reference: issued anew.
                    Place{"PragueIn2029", 50.0875, 14.4214, UtcMs(2029, 6, 15, 21, 0, 0)},
                    Place{"TokyoIn2024", 35.68, 139.77, UtcMs(2024, 2, 29, 23, 59, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkyRise, APredictedRiseIsTrackedFromItsEpochOn) {
  // The shipped almanacs, issued as the receiver issues them, predict the first rise after 10:00.
  const std::uint64_t from = UtcMs(2026, 12, 28, 10, 0, 0);
  const ferrox::sim::Scenario probe = At(from, 50.0875, 14.4214);
  ferrox::sim::IssuedAlmanac rising;
  std::uint64_t rise = 0;
  std::string error;
  ASSERT_TRUE(ferrox::test::FindRise(from, probe, kMask, rising, rise, error)) << error;
  const ferrox::sim::IssuedAlmanac* riser = &rising;

  // A receiver started 20 s before the rise.
  ferrox::sim::Scenario scenario = probe;
  // With an epoch at each pumped second of the 60 s run, 19 fall before the rise and 41 from it
  // on, which leaves room above the floors of 10 and 30.
  scenario.startUtcMs = static_cast<std::int64_t>(rise - 20'000);
  SkyRig rig(scenario);
  auto status = IStatusListener::CreateInstance(1000, 0, 0, 0, {});
  rig.Attach(status);
  rig.SwitchOutput();
  ASSERT_EQ(rig.Command(L"set,/par/pos/elev," + std::to_wstring(static_cast<int>(kMask))), 0);
  rig.RunTo(60'000);
  std::size_t before = 0, after = 0;
  for (const IStatusListener::STATUS& e : Drain(*status)) {
    const std::uint64_t t = UtcOf(e);
    const auto& group = e.satellites.at(0);
    const auto it = group.find(riser->number);
    const bool tracked = it != group.end() && (riser->slot == 255 || it->second.systemNumber == riser->slot);
    // An epoch exactly at the rise counts as after it and must already show the satellite, with a
    // tracking time of 0.
    if (t < rise) {
      EXPECT_FALSE(tracked) << "before the rise, at " << (rise - t) << " ms";
      ++before;
    } else {
      EXPECT_TRUE(tracked) << "after the rise, at " << (t - rise) << " ms";
      // EXPECT does not stop the test, so this keeps a missing satellite's end iterator from being
      // read.
      if (tracked) {
        // Whole seconds, rounded down: 2500 ms after the rise gives 2.
        EXPECT_EQ(it->second.trackingTime, (t - rise) / 1000) << "tracked since the rise";
      }
      ++after;
    }
  }
  EXPECT_GE(before, 10u);
  EXPECT_GE(after, 30u);
}

TEST(SkyMessages, EveryMessageTheStatusAndAlmanacListenersAskForIsTakenByEm) {
  SkyRig rig(At(UtcMs(2026, 12, 27, 9, 30, 0), 50.0875, 14.4214));
  const std::shared_ptr<corvel::IListener> listeners[] = {IStatusListener::CreateInstance(10, 0, 0, 0, {}),
                                                          corvel::IAlmanacListener::CreateInstance(10)};
  for (const auto& l : listeners) {
    for (unsigned i = 0; i < l->GetMessageCount(); ++i) {
      corvel::zqv::MSG_REQUEST wish;
      ASSERT_TRUE(l->GetMessage(i, wish));
      // Each name is sent just as the listener gives it, so a message the simulator does not know
      // shows up as a status other than 0.
      EXPECT_EQ(rig.Command(L"em,/cur/term," + std::wstring(wish.name)), 0) << wish.name.toUtf8();
    }
  }
}

TEST(SkyMessages, AFamilySwitchedOnAsAFolderOutputsEachOfItsMessagesByItsFullName) {
  // The epoch stream makes a message by its full name: one stored as "RT" would never be sent.
  ferrox::test::PairRig rig;
  // A port pair without a sky is enough, as only the stored output list is read and no epoch is
  // sent.
  rig.Open();
  const auto session = rig.NewSession();
  ASSERT_EQ(ferrox::test::Exec(*session, L"dm,/cur/term").status, 0);
  ASSERT_EQ(ferrox::test::Exec(*session, L"em,/cur/term,wyn:{0.50}").status, 0);
  const std::wstring outputs = ferrox::test::Exec(*session, L"print,out/cur/term").text;
  // The brace in front asks for this message at the head of a list, the comma in the next check
  // for one further on; both must carry the period of 0.50 given for the family.
  EXPECT_NE(outputs.find(L"{wyn/RT={0.50,"), std::wstring::npos) << pellard::ustring(outputs).toUtf8();
  EXPECT_NE(outputs.find(L",wyn/SI={0.50,"), std::wstring::npos) << pellard::ustring(outputs).toUtf8();
  EXPECT_EQ(outputs.find(L"{RT="), std::wstring::npos) << "a message named without its family";
}

}  // namespace
