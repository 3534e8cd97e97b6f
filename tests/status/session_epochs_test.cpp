// Scripted epochs from the simulated receiver, through a real receiver object and session, into
// the status, base distance, short-term base and line listeners.
//
// The session's message-output update switches on what its listeners want ("dm" and "em" to the
// simulated receiver); messages the listeners do not ask for (PV, rD, XS, AB) are switched on with
// an "em" of the test's own, as another client would. After the epochs, an empty command's reply
// proves that every earlier byte went through the session: replies and messages share the one
// stream.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "corvel/IBaseDistanceListener.h"
#include "corvel/IShortTermBaseListener.h"
#include "corvel/IStatusListener.h"
#include "corvel/IStringListener.h"
#include "rcvlib/zqv/schedule.h"
#include "support_sim/session_rig.h"
#include "simulator/lib/epochs/epoch_bodies.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "support_sim/epoch_models.h"
#include "status_fixtures.h"

namespace {

using ferrox::test::Epoch;
using ferrox::test::Sat;
using corvel::IStatusListener;
using ferrox::sim::EpochModel;
using ferrox::sim::SatelliteModel;
using ferrox::test::Id;
using STATUS = IStatusListener::STATUS;
using Slot = IStatusListener::SatelliteInfo::ESlot;
using Snr = std::map<Slot, float>;

constexpr double kSessionEpochsNaN = std::numeric_limits<double>::quiet_NaN();
using ferrox::test::kNoon;

// One simulated receiver, the pump that plays epochs into its port, and one session on it. The
// calls have an order: Attach, SwitchOutput, AlsoOn for extra messages, then Send. SwitchOutput
// works from the listeners attached so far, and it starts with a dm, so an AlsoOn made before it
// would be undone.
class EpochSession {
 public:
  // The pump starts at the rig's current clock with noon as its time of day, so the first epoch
  // falls at kNoon + 1000.
  EpochSession() : m_pump(m_rig.m_sim, L"dev/ser/a", m_rig.m_clock->NowMs(), kNoon) {
    m_rig.Open();
    m_session = m_rig.NewSession();
  }

  void Attach(const std::shared_ptr<corvel::IListener>& listener) {
    ASSERT_TRUE(m_session->AddListener(listener));
  }
  // The session switches the receiver's output to what its listeners want ("dm", then one "em"
  // per message).
  void SwitchOutput() { m_session->UpdateMessageOutput(false); }
  // A message switched on for another client.
  void AlsoOn(const std::wstring& name) {
    ASSERT_EQ(ferrox::test::Exec(*m_session, L"em,/cur/term," + name).status, 0)
        << pellard::ustring(name).toUtf8();
  }

  // Sends the epochs one second apart (the receiver's default period) and waits until the
  // session has passed every byte on.
  void Send(const std::vector<EpochModel>& epochs) {
    // The models wait in the stream until their epochs are due, so the clock must move one second
    // for each, and before the Pump: three models need 3000 ms. The Pending check catches a model
    // that was never due. The empty command must come last, since its reply has to follow the
    // epochs in the stream.
    for (const EpochModel& e : epochs) m_pump.Stream().Append(e);
    m_rig.m_clock->Advance(1000 * epochs.size());
    m_pump.Pump(m_rig.m_clock->NowMs());
    ASSERT_EQ(m_pump.Stream().Pending(), 0u);
    ASSERT_EQ(ferrox::test::Exec(*m_session, L"").status, 0);
  }

 private:
  // Members are built from the top down, and the pump takes the simulator and the clock from
  // m_rig, so m_rig must stay first. Destruction runs the other way and lets go of the session
  // before the pump and the rig.
  ferrox::test::PairRig m_rig;
  ferrox::sim::CEpochPump m_pump;
  std::shared_ptr<corvel::ISession> m_session;
};

// Takes records, oldest first, until the listener has none left. This empties the listener's
// queue, so call it once and keep the result.
std::vector<STATUS> Drain(IStatusListener& l) {
  std::vector<STATUS> out;
  STATUS s;
  while (l.GetNextStatus(s)) out.push_back(s);
  return out;
}

// Looks up a satellite without throwing. A missing group or number gives a shared default object
// with unset values, such as number 255, so a check fails instead of the test ending. A satellite
// that is found is returned as a reference into s and lives no longer than s.
const IStatusListener::SatelliteInfo& At(const STATUS& s, std::uint8_t number, int group = 0) {
  static const IStatusListener::SatelliteInfo none;
  auto g = s.satellites.find(group);
  if (g == s.satellites.end()) return none;
  auto it = g->second.find(number);
  return it == g->second.end() ? none : it->second;
}

struct Case {
  const char* name;
  std::vector<EpochModel> script;
  std::vector<const wchar_t*> alsoOn;
  // The exact number of records. It is asserted before the check function runs, so that function
  // may index r[0] up to records - 1 without a test of its own.
  std::size_t records;
  std::function<void(const std::vector<STATUS>&)> check;
};

std::vector<Case> Cases() {
  using namespace ferrox::sim;
  std::vector<Case> cases;

  {
    // The arguments are number, elevation, azimuth, strength per slot and an optional used flag.
    // Satellite 40 is not flagged, so its used stays false.
    SatelliteModel glonass = Sat(40, 10, 300, {{0, 40}, {1, 33}});
    glonass.systemNumber = 7;
    cases.push_back({"classic lists",
                     {Epoch({Sat(5, 30, 120, {{0, 45}, {1, 38}, {2, 41}, {3, 36}}, true), glonass,
                             Sat(71, 60, 2, {{0, 47}})})},
                     {},
                     1,
                     [](const std::vector<STATUS>& r) {
                       const STATUS& s = r[0];
                       EXPECT_EQ(s.timeOfDay, kNoon + 1000);
                       EXPECT_EQ(s.dateTime->wHour, 12);
                       EXPECT_EQ(s.dateTime->wSecond, 1);
                       EXPECT_EQ(s.dateTime->wDay, 21);
                       ASSERT_EQ(s.satellites.size(), 1u);
                       EXPECT_EQ(s.satellites.at(0).size(), 3u);
                       const auto& gps = At(s, 5);
                       EXPECT_EQ(gps.number, 5);
                       EXPECT_EQ(gps.elevation, 30);
                       EXPECT_EQ(gps.azimuth, 120);
                       // Slot 3 is in the model with 36, but its list is not switched on for this
                       // listener.
                       EXPECT_EQ(gps.snr, (Snr{{Slot::SLOT_0, 45}, {Slot::SLOT_1, 38}, {Slot::SLOT_2, 41}}))
                           << "E3 is not asked for";
                       EXPECT_EQ(gps.trackingTime, 90);
                       EXPECT_EQ(gps.navigationStatus, 2);
                       EXPECT_EQ(gps.systemNumber, 255);
                       EXPECT_TRUE(gps.used);
                       EXPECT_EQ(At(s, 40).systemNumber, 7);
                       EXPECT_EQ(At(s, 40).azimuth, 300);
                       EXPECT_FALSE(At(s, 40).used);
                       EXPECT_EQ(At(s, 71).snr, (Snr{{Slot::SLOT_0, 47}}));
                       EXPECT_EQ(s.position.satelliteCounts->counts[0], 1);
                     }});
  }
  {
    // Strengths in rd are whole numbers plus sixteenths. 35.25, 30.5 and 39.0625 (39 + 1/16) fit
    // that exactly, so they can be compared with EXPECT_EQ.
    SatelliteModel glonass = Sat(40, 10, 300, {{2, 35.25f}, {3, 30.5f}}, true);
    glonass.systemNumber = 7;
    glonass.navigationStatus = 9;
    cases.push_back({"compact rd",
                     {Epoch({Sat(5, 30, 120, {{0, 45.5f}, {4, 39.0625f}}), glonass}, FORM_RD)},
                     {},
                     1,
                     [](const std::vector<STATUS>& r) {
                       const auto& gps = At(r[0], 5);
                       EXPECT_EQ(gps.snr, (Snr{{Slot::SLOT_0, 45.5f}, {Slot::SLOT_4, 39.0625f}}));
                       EXPECT_EQ(gps.trackingTime, 90) << "sent in tenths";
                       // 127 and 0xFFFF are the values of an elevation and an azimuth that never
                       // came.
                       EXPECT_EQ(gps.elevation, 127) << "rd carries no position";
                       EXPECT_EQ(gps.azimuth, 0xFFFF);
                       const auto& glo = At(r[0], 40);
                       EXPECT_EQ(glo.snr, (Snr{{Slot::SLOT_2, 35.25f}, {Slot::SLOT_3, 30.5f}}));
                       EXPECT_EQ(glo.systemNumber, 7);
                       EXPECT_EQ(glo.navigationStatus, 9);
                       EXPECT_TRUE(glo.used);
                     }});
  }
  {
    // The block count of an rd header has six bits, at most 63, so 120 satellites cannot fit in
    // one message. The two parts must be joined before the record is made, or the single record
    // would hold a short list.
    EpochModel m = MakeSky(120);
    m.forms = FORM_RD;
    m.recordKind = 1;
    cases.push_back(
        {"rd of 120 satellites in two parts, 10-byte records", {m}, {}, 1, [](const std::vector<STATUS>& r) {
           ASSERT_EQ(r[0].satellites.at(0).size(), 120u);
           const auto& s = At(r[0], 203);
           EXPECT_EQ(s.number, 203);
           EXPECT_EQ(s.snr.size(), 4u);
         }});
  }
  // rD has to be switched on separately, yet it fills group 0 just as rd does. 42.125 is 42 +
  // 2/16.
  cases.push_back({"rD, sent for another client",
                   {Epoch({Sat(7, 0, 0, {{1, 42.125f}})}, FORM_RD_UPPER)},
                   {L"wyn/rD"},
                   1,
                   [](const std::vector<STATUS>& r) {
                     EXPECT_EQ(At(r[0], 7).snr, (Snr{{Slot::SLOT_1, 42.125f}}));
                   }});
  {
    SatelliteModel a = Sat(5, 30, 120, {{3, 44.7f}});
    SatelliteModel b = Sat(71, 30, 120, {{7, 30.0f}, {0, 41.2f}});
    // rlGroup 1 comes out under key 2 and the default under key 1, so key 0 stays unused.
    b.rlGroup = 1;
    b.systemNumber = 12;
    cases.push_back({"rL groups", {Epoch({a, b}, FORM_RL)}, {}, 1, [](const std::vector<STATUS>& r) {
                       ASSERT_EQ(r[0].satellites.size(), 2u);
                       EXPECT_FALSE(r[0].satellites.count(0));
                       EXPECT_FLOAT_EQ(At(r[0], 5, 1).snr.at(Slot::SLOT_3), 44.7f);
                       EXPECT_EQ(At(r[0], 5, 1).trackingTime, 90);
                       const auto& galileo = At(r[0], 71, 2);
                       EXPECT_EQ(galileo.snr.at(Slot::SLOT_7), 30.0f);
                       EXPECT_FLOAT_EQ(galileo.snr.at(Slot::SLOT_0), 41.2f);
                       EXPECT_EQ(galileo.systemNumber, 12);
                     }});
  }
  // The same signal reaches the listener twice, as 45.5 in rS and rounded to 46 in EC. The finer
  // value must stay, while the elevation still comes from the classic list.
  cases.push_back({"rS signals with the SI list, ahead of EC",
                   {Epoch({Sat(5, 30, 120, {{0, 45.5f}, {6, 30.1f}})}, FORM_CLASSIC | FORM_RS)},
                   {},
                   1,
                   [](const std::vector<STATUS>& r) {
                     const auto& s = At(r[0], 5);
                     EXPECT_EQ(s.snr.at(Slot::SLOT_0), 45.5f) << "EC (46) does not replace the rS value";
                     EXPECT_FLOAT_EQ(s.snr.at(Slot::SLOT_6), 30.1f);
                     EXPECT_EQ(s.elevation, 30);
                   }});
  // The second epoch lists 5 and 12 and has rS as its form, so no new SS body comes with it.
  // Satellite 5 is in both sets, but values tied to the old list must not be carried over: its
  // status goes from 2 back to 255.
  cases.push_back({"a change of the satellite set",
                   {Epoch({Sat(5, 30, 120, {{0, 45}}), Sat(40, 10, 20, {{0, 40}})}),
                    Epoch({Sat(5, 30, 120, {{0, 45}}), Sat(12, 50, 60, {{0, 39.5f}})}, FORM_RS)},
                   {},
                   2,
                   [](const std::vector<STATUS>& r) {
                     EXPECT_EQ(At(r[0], 40).number, 40);
                     EXPECT_EQ(At(r[0], 5).navigationStatus, 2);
                     EXPECT_EQ(r[1].satellites.at(0).size(), 2u);
                     EXPECT_EQ(At(r[1], 40).number, 255) << "gone with the old set";
                     EXPECT_EQ(At(r[1], 12).snr.at(Slot::SLOT_0), 39.5f);
                     EXPECT_EQ(At(r[1], 5).navigationStatus, 255) << "SS went with the old set";
                   }});
  {
    EpochModel with = Epoch();
    with.xyz = XyzModel{100.5, 200.25, 300.125, 0.02f, 4};
    with.velocity = VelocityModel{1, 2, 3, 0.1f};
    // Copied before the PO override is set below, so this epoch keeps the PO body made from its
    // own xyz. Without a velocity there is no PV to prefer.
    EpochModel PO_only = with;
    PO_only.velocity.reset();
    PO_only.xyz->solutionType = 25;
    // PO of another position in the same epoch as PV: PV wins.
    with.overrides[Id('P', 'O')] = ferrox::sim::body::PO(XyzModel{1, 1, 1, 0, 1});
    cases.push_back({"position with and without velocity",
                     {with, PO_only},
                     {L"wyn/PV"},
                     2,
                     [](const std::vector<STATUS>& r) {
                       ASSERT_TRUE(r[0].position.xyz);
                       EXPECT_EQ(r[0].position.xyz->x, 100.5);
                       EXPECT_EQ(r[0].position.xyz->solutionType, 4);
                       ASSERT_TRUE(r[1].position.xyz);
                       EXPECT_EQ(r[1].position.xyz->z, 300.125);
                       // Compared with 0.02f because the value travels as a 32-bit float; 0.02 as
                       // a double would differ.
                       EXPECT_EQ(r[1].position.xyz->sigma, 0.02f);
                       EXPECT_EQ(r[1].position.xyz->solutionType, 0) << "25 is no solution type";
                     }});
  }
  {
    EpochModel m = Epoch();
    // One NaN is enough to drop the whole position or the whole heading, but not the DOP values:
    // there hdop is NaN and vdop is still 2. The second epoch shows that good values get through
    // afterwards.
    m.xyz = XyzModel{kSessionEpochsNaN, 2, 3, 0, 1};
    m.geo = GeoModel{0.5, kSessionEpochsNaN, 3, 0, 1};
    m.dop = std::array<float, 3>{std::nanf(""), 2, 0};
    m.heading = {std::nanf(""), 1, 2, 3};
    EpochModel good = Epoch();
    good.geo = GeoModel{0.5, 0.25, 3, 0.5f, 2};
    good.heading = {10, 20};
    cases.push_back({"NaN values", {m, good}, {}, 2, [](const std::vector<STATUS>& r) {
                       EXPECT_FALSE(r[0].position.xyz);
                       EXPECT_FALSE(r[0].position.geo);
                       EXPECT_FALSE(r[0].position.heading);
                       ASSERT_TRUE(r[0].position.dop);
                       EXPECT_TRUE(std::isnan(r[0].position.dop->hdop));
                       EXPECT_EQ(r[0].position.dop->vdop, 2.0);
                       EXPECT_EQ(r[1].position.geo->longitude, 0.25);
                       ASSERT_TRUE(r[1].position.heading);
                       EXPECT_EQ((*r[1].position.heading)[1], 20.0f);
                       EXPECT_TRUE(std::isnan((*r[1].position.heading)[2]));
                     }});
  }
  // The twin's number is 10 higher: 183 takes elevation and azimuth from 193. 184 would look at
  // 194, which is not in the sky, so its own 20 and the unset azimuth stay.
  cases.push_back(
      {"L1-SAIF takes the position of its QZSS twin",
       {Epoch({Sat(183, 127, 0xFFFF, {{0, 40}}), Sat(193, 50, 100, {{0, 44}}), Sat(184, 20, 0xFFFF, {})})},
       {},
       1,
       [](const std::vector<STATUS>& r) {
         EXPECT_EQ(At(r[0], 183).elevation, 50);
         EXPECT_EQ(At(r[0], 183).azimuth, 100);
         EXPECT_EQ(At(r[0], 184).elevation, 20) << "no twin 194: nothing to take";
         EXPECT_EQ(At(r[0], 184).azimuth, 0xFFFF);
       }});
  {
    const std::vector<SatelliteModel> sky = {
        Sat(5, 1, 2, {{0, 40}}, true),   Sat(6, 1, 2, {{0, 40}}, false),  Sat(40, 1, 2, {{0, 40}}, true),
        Sat(106, 1, 2, {{0, 40}}, true), Sat(240, 1, 2, {{0, 40}}, true), Sat(193, 1, 2, {{0, 40}}, true),
        Sat(170, 1, 2, {{0, 40}}, true), Sat(125, 1, 2, {{0, 40}}, true)};
    EpochModel v5 = Epoch(sky);
    v5.statusWord = 0xA5;
    EpochModel v3 = Epoch(sky);
    // V3 carries masks for GPS and GLONASS alone, so satellites 106, 240, 193 and 170 lose their
    // used mark in the second record though the sky is the same.
    v3.fullMasks = false;
    cases.push_back(
        {"used-satellite masks of V5, then V3", {v5, v3}, {}, 2, [](const std::vector<STATUS>& r) {
           struct Use {
             std::uint8_t number;
             bool v5, v3;
           };
           // SBAS numbers (120 and up) lie beyond the 64-bit mask as the listener
           // indexes it, so an SBAS satellite is never marked used.
           const Use uses[] = {{5, true, true},    {6, false, false},  {40, true, true},
                               {106, true, false}, {240, true, false}, {193, true, false},
                               {170, true, false}, {125, false, false}};
           for (const Use& u : uses) {
             EXPECT_EQ(At(r[0], u.number).used, u.v5) << int(u.number);
             EXPECT_EQ(At(r[1], u.number).used, u.v3) << int(u.number);
           }
           // Satellite 6 is in the sky but not flagged as used, so the GPS count is 1 and not 2.
           EXPECT_EQ(r[0].position.satelliteCounts->counts,
                     (std::array<std::uint8_t, 8>{1, 1, 1, 1, 1, 1, 1, 0}));
           EXPECT_EQ(r[0].position.satelliteCounts->statusWord, 0xA5);
           EXPECT_EQ(r[1].position.satelliteCounts->counts,
                     (std::array<std::uint8_t, 8>{1, 1, 0, 0, 0, 0, 0, 0}));
         }});
  }
  {
    EpochModel late = Epoch();
    // One day plus 1 h 2 min 3.004 s. timeOfDay keeps the whole sum, while dateTime drops the day
    // and shows 01:02:03.004.
    late.timeOfDay = 86'400'000 + 3'723'004;
    cases.push_back({"time of day past midnight", {late}, {}, 1, [](const std::vector<STATUS>& r) {
                       EXPECT_EQ(r[0].timeOfDay, 86'400'000u + 3'723'004u);
                       EXPECT_EQ(r[0].dateTime->wHour, 1);
                       EXPECT_EQ(r[0].dateTime->wMinute, 2);
                       EXPECT_EQ(r[0].dateTime->wSecond, 3);
                       EXPECT_EQ(r[0].dateTime->wMilliseconds, 4);
                     }});
  }
  {
    // A table belongs to the epoch that brought it: the second epoch has none, and its record is
    // empty there instead of repeating the first.
    EpochModel xs = Epoch();
    xs.constellations = {{1, {1, 2, 3}}, {3, {4, 5, 6}}};
    cases.push_back(
        {"XS table", {xs, Epoch()}, {L"wyn/XS"}, 2, [](const std::vector<STATUS>& r) {
           EXPECT_EQ(r[0].constellations, (IStatusListener::Constellations{{1, {1, 2, 3}}, {3, {4, 5, 6}}}));
           EXPECT_TRUE(r[1].constellations.empty());
         }});
  }
  {
    // The model itself is good; the overrides then replace single bodies. DP, V5 and PO are one
    // byte short of 13, 46 and 29. The V5 bytes are 0xFF, so a decoder that took them anyway would
    // mark satellite 5 as used. A bad body costs its own values and no others: the azimuth and the
    // classic strength, whose bodies are untouched, still arrive.
    EpochModel bad = Epoch({Sat(5, 30, 120, {{0, 45}}, true)}, FORM_CLASSIC | FORM_RD);
    bad.xyz = XyzModel{1, 2, 3, 0, 1};
    bad.dop = std::array<float, 3>{1, 1, 1};
    bad.overrides = {{Id('D', 'P'), Bytes(12, 0)},      {Id('V', '5'), Bytes(45, 0xFF)},
                     {Id('P', 'O'), Bytes(28, 0)},      {Id('E', 'L'), Bytes{10, 20}},
                     {Id('T', 'C'), Bytes{1, 0, 2}},    {Id('r', 'd'), Bytes(17, 0)},
                     {Id('R', 'D'), Bytes{0xE9, 0x07}}, {Id('P', 'I'), Bytes{}}};
    cases.push_back({"bodies of the wrong length", {bad}, {}, 1, [](const std::vector<STATUS>& r) {
                       const STATUS& s = r[0];
                       EXPECT_FALSE(s.position.dop);
                       EXPECT_FALSE(s.position.satelliteCounts);
                       EXPECT_FALSE(s.position.xyz);
                       EXPECT_EQ(s.dateTime->wYear, 0) << "the date store was cleared";
                       const auto& gps = At(s, 5);
                       EXPECT_EQ(gps.elevation, 127);
                       EXPECT_EQ(gps.azimuth, 120);
                       // Without a usable list the tracking time reads 0 here, whereas a 6-byte
                       // compact record leaves 0xFFFF.
                       EXPECT_EQ(gps.trackingTime, 0);
                       EXPECT_FALSE(gps.used);
                       EXPECT_EQ(gps.snr, (Snr{{Slot::SLOT_0, 45}})) << "nothing from the broken rd";
                     }});
  }
  {
    EpochModel t = Epoch();
    t.xx = "XX,5,1h2m3s";
    t.rk = "RK,RTKPAR,V,1,2,N,3,4,D,7,1";
    t.pi = 9;
    t.tt = std::array<std::uint8_t, 4>{1, 2, 3, 4};
    t.to = std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8};
    cases.push_back({"texts and byte values", {t}, {}, 1, [](const std::vector<STATUS>& r) {
                       EXPECT_EQ(r[0].duration, 3'723'000);
                       ASSERT_TRUE(r[0].position.rtkParameters);
                       EXPECT_EQ(r[0].position.rtkParameters->tag, L'D');
                       EXPECT_EQ(r[0].position.rtkParameters->value, 7);
                       EXPECT_TRUE(r[0].position.rtkParameters->flag);
                       EXPECT_EQ(r[0].position.piValue, 9);
                       EXPECT_EQ(r[0].position.ttValue, (IStatusListener::Bytes4{1, 2, 3, 4}));
                       EXPECT_EQ(r[0].position.toValue, (IStatusListener::Bytes8{1, 2, 3, 4, 5, 6, 7, 8}));
                     }});
  }
  return cases;
}

TEST(StatusThroughSession, ScriptedEpochs) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    EpochSession rig;
    // Ten places are more than the longest script needs, so no record is pushed out.
    auto listener = IStatusListener::CreateInstance(10, 0.0, 0.0, 0.0, {});
    rig.Attach(listener);
    rig.SwitchOutput();
    for (const wchar_t* name : c.alsoOn) rig.AlsoOn(name);
    rig.Send(c.script);
    const std::vector<STATUS> records = Drain(*listener);
    ASSERT_EQ(records.size(), c.records);
    c.check(records);
  }
}

TEST(StatusThroughSession, QueueKeepsTheNewestUpToCapacityForTheClientThread) {
  EpochSession rig;
  // Room for two records against five epochs: the third, fourth and fifth each push out the oldest
  // and signal event 3 once. What remains are the epochs at 4 and 5 seconds.
  auto listener = IStatusListener::CreateInstance(2, 0.0, 0.0, 0.0, {});
  auto events = std::make_shared<ferrox::test::RecordingNotice>();
  listener->Subscribe(events, corvel::IListener::EVENT_OVERFLOW);
  rig.Attach(listener);
  rig.SwitchOutput();
  std::vector<EpochModel> script(5, Epoch());
  rig.Send(script);
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{3, 3, 3}));
  std::vector<std::uint32_t> times;
  // Reads the queue from a thread other than the one that attached the listener. The vector is
  // written there and read after join, so it needs no lock.
  std::thread client([&] {
    for (const STATUS& s : Drain(*listener)) times.push_back(*s.timeOfDay);
  });
  client.join();
  EXPECT_EQ(times, (std::vector<std::uint32_t>{kNoon + 4000, kNoon + 5000}));
}

TEST(BaseAndLinesThroughSession, DistancesStatusBytesAndLines) {
  EpochSession rig;
  auto distances = corvel::IBaseDistanceListener::CreateInstance(5, 0.0);
  auto shortTerm = corvel::IShortTermBaseListener::CreateInstance(5);
  auto lines = corvel::IStringListener::CreateInstance(0, nullptr);
  rig.Attach(distances);
  rig.Attach(shortTerm);
  rig.SwitchOutput();
  rig.AlsoOn(L"wyn/AB");
  // Attached last: it would see the replies to the commands above as lines too.
  rig.Attach(lines);

  // The first epoch gives both distances: sqrt(9 + 16 + 144) = 13 from the baseline, then sqrt(36
  // + 64 + 576) = 26 from the last three numbers of the AB text.
  EpochModel first;
  first.baseline = std::array<double, 3>{3, 4, 12};
  first.ab = "AB,0,0,0,V,0,6,8,24";
  first.av = 2;
  first.text = "$A,1\r\n\xC3\xA9\r\n";
  EpochModel second;
  second.baseline = std::array<double, 3>{1, 1, 1};
  // Takes the place of the body made from the baseline, so no distance comes from 1, 1, 1. The AB
  // text with N in place of V gives none either.
  second.overrides[Id('B', 'L')] = ferrox::sim::Bytes(32, 0);
  second.ab = "AB,0,0,0,N,0,6,8,24";
  // 255 is not passed on as a status byte, but the 0 of the third epoch is.
  second.av = 255;
  EpochModel third;
  // Just -1.5 and 2 are left as components, one too few, so there is no distance.
  third.ab = "AB,0,0,0,V,0,-1.5,2";
  third.av = 0;
  rig.Send({first, second, third});

  std::vector<double> d;
  for (double v; distances->GetNextBaseDistance(v);) d.push_back(v);
  EXPECT_EQ(d, (std::vector<double>{13.0, 26.0}));
  std::vector<int> b;
  // Stored as int so that a failure prints numbers, not characters.
  for (unsigned char v; shortTerm->GetNextShortTermBase(v);) b.push_back(v);
  EXPECT_EQ(b, (std::vector<int>{2, 0}));
  pellard::ustring line;
  // The first line read is the epoch's text, so no frame or earlier reply arrives as a line ahead
  // of it. Line ends are cut off, and the bytes C3 A9 are read as UTF-8 and become the one
  // character U+00E9.
  ASSERT_TRUE(lines->GetNextString(line));
  EXPECT_EQ(line, L"$A,1");
  ASSERT_TRUE(lines->GetNextString(line));
  EXPECT_EQ(line, L"\u00E9");
}

}  // namespace
