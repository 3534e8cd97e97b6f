// The status listener fed message by message: epoch boundaries, what survives them, the
// requests it makes, its queue and events, and bodies of the wrong length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <thread>

#include "support/recording_notice.h"
#include "rcvlib/zqv/schedule.h"
#include "status_fixtures.h"
#include "tavrin/listeners/status_listener.h"

namespace {

using corvel::IStatusListener;
using ferrox::test::Bytes;
using ferrox::test::Id;
using ferrox::test::LE;
using STATUS = IStatusListener::STATUS;

// Id puts the first character in the low byte. Each of these markers can end an epoch in the tests
// below.
constexpr std::uint16_t RT = Id('~', '~'), ET = Id(':', ':'), EE = Id('|', '|');

Bytes Time(std::uint32_t t) {
  return LE().u32(t);
}
// The doubles and the float fill 28 bytes, and the closing 2 makes 29. A length of 45 puts 16
// zeros before that last byte. A length of 28 works through unsigned wraparound: 28 - 29 added to
// the 28 bytes present gives 27, so zeros drops one byte before the 2 is appended.
Bytes StatusListenerXyz(double x, double y, double z, std::size_t length = 29) {
  LE b;
  b.f64(x).f64(y).f64(z).f32(0.5f);
  b.zeros(length - 29);
  return b.u8(2);
}
Bytes Date() {
  return LE().u16(2026).u8(12).u8(21).u8(0);
}

class StatusListenerTest : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no open epoch, date or satellite set carries
  // over. After the capacity come the satellite, position and heading periods; the empty list
  // selects no particular position message.
  std::shared_ptr<IStatusListener> listener = IStatusListener::CreateInstance(10, 0, 0, 0.1, {});

  // An empty body goes in as a null pointer with length zero.
  int Feed(std::uint16_t id, const Bytes& body) {
    return listener->OnMessage(id, body.empty() ? nullptr : body.data(), body.size());
  }
  // This empties the queue, so a later call returns just the records finished since the previous
  // one.
  std::vector<STATUS> Drain() {
    std::vector<STATUS> out;
    STATUS s;
    while (listener->GetNextStatus(s)) out.push_back(s);
    return out;
  }
};

TEST_F(StatusListenerTest, NextEpochMarkerQueuesThePreviousEpoch) {
  Feed(RT, Time(1000));
  Feed(Id('P', 'O'), StatusListenerXyz(1, 2, 3));
  EXPECT_TRUE(Drain().empty());
  // The marker closes the open epoch before starting its own, which is why the record below
  // carries 1000 and not 2000.
  Feed(RT, Time(2000));
  auto records = Drain();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].timeOfDay, 1000u);
  ASSERT_TRUE(records[0].position.xyz);
  EXPECT_EQ(records[0].position.xyz->z, 3.0);
  // The second epoch has only a time and no date: empty, so never queued.
  Feed(EE, Time(2000));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(StatusListenerTest, EtAfterRtUsesTheRtTimeAndEndsTheEpoch) {
  // An epoch with only a time is not queued, so the date is what lets the bare markers below
  // produce records.
  Feed(Id('R', 'D'), Date());
  Feed(RT, Time(5000));
  Feed(ET, Time(5100));
  auto records = Drain();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].timeOfDay, 5000u);
  EXPECT_EQ(records[0].dateTime->wYear, 2026);
  // The time of day is in milliseconds, so 5000 becomes second 5; the 5100 of the closing ET is
  // not used.
  EXPECT_EQ(records[0].dateTime->wSecond, 5);
  // The date outlives the epoch, so a time left behind by ET would produce a second record here.
  Feed(EE, Time(5100));
  EXPECT_TRUE(Drain().empty()) << "both times were cleared";
  // ET alone gives the time.
  Feed(ET, Time(7000));
  records = Drain();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].timeOfDay, 7000u);
}

TEST_F(StatusListenerTest, TimeOfDayPastMidnightStillMakesAValidRecord) {
  Feed(Id('R', 'D'), Date());
  // The excess over one day is 3,600,000 + 120,000 + 3,000 + 4 ms, which is 01:02:03.004. The raw
  // time of day is kept as sent, and just the clock fields are reduced to a valid range.
  Feed(RT, Time(86'400'000 + 3'723'004));
  Feed(EE, Time(0));
  auto records = Drain();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].timeOfDay, 86'400'000u + 3'723'004u);
  const pellard::SYSTEMTIME& t = *records[0].dateTime;
  EXPECT_EQ(t.wHour, 1);
  EXPECT_EQ(t.wMinute, 2);
  EXPECT_EQ(t.wSecond, 3);
  EXPECT_EQ(t.wMilliseconds, 4);
}

TEST_F(StatusListenerTest, PositionMessagesWithinOneEpoch) {
  Feed(RT, Time(1));
  Feed(Id('P', 'O'), StatusListenerXyz(1, 2, 3));
  // A refused position leaves the earlier one in place instead of clearing it, so the epoch still
  // goes out with x = 1.
  Feed(Id('P', 'O'), StatusListenerXyz(std::numeric_limits<double>::quiet_NaN(), 2, 3));
  Feed(Id('P', 'O'), StatusListenerXyz(9, 9, 9, 28));
  // Cartesian and geodetic positions are stored side by side, so one record can hold both. In the
  // next line a NaN height alone is enough to refuse the whole geodetic body.
  Feed(Id('P', 'G'), StatusListenerXyz(0.5, 0.25, 100));
  Feed(Id('P', 'G'), StatusListenerXyz(0.5, 0.25, std::numeric_limits<double>::quiet_NaN()));
  Feed(EE, Time(1));
  auto records = Drain();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].position.xyz->x, 1.0) << "NaN and wrong lengths are ignored";
  EXPECT_EQ(records[0].position.geo->height, 100.0);

  Feed(RT, Time(2));
  Feed(Id('P', 'O'), StatusListenerXyz(1, 2, 3));
  Feed(Id('P', 'V'), StatusListenerXyz(4, 5, 6, 45));
  Feed(EE, Time(2));
  records = Drain();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].position.xyz->x, 4.0) << "PV wins over PO";
}

TEST(StatusListenerSelection, OnlySelectedPositionMessagesAreTaken) {
  // The list names PG alone, so the valid PO body below must leave xyz unset. The -1 periods
  // switch off the satellite and heading groups.
  auto l = IStatusListener::CreateInstance(5, -1, 0, -1, {Id('P', 'G')});
  const Bytes po = StatusListenerXyz(1, 2, 3), pg = StatusListenerXyz(0.1, 0.2, 3), t = Time(1);
  l->OnMessage(RT, t.data(), t.size());
  l->OnMessage(Id('P', 'O'), po.data(), po.size());
  l->OnMessage(Id('P', 'G'), pg.data(), pg.size());
  l->OnMessage(EE, t.data(), t.size());
  STATUS s;
  ASSERT_TRUE(l->GetNextStatus(s));
  EXPECT_FALSE(s.position.xyz);
  EXPECT_TRUE(s.position.geo);
}

TEST_F(StatusListenerTest, SatelliteListsAndWhatSurvivesAnEpoch) {
  // GPS 5, GLONASS 40 and 41, QZSS L1-SAIF 183 and its QZSS twin 193.
  const Bytes si = {5, 40, 41, 183, 193};
  Feed(RT, Time(1));
  // SI fixes the order for the lists that follow: entry 2 of SS, EL, AZ, EC or TC belongs to
  // satellite 41, the third number here. Lists are matched by position, so SI has to come first.
  Feed(Id('S', 'I'), si);
  Feed(Id('N', 'N'), {7});  // two GLONASS satellites: ignored
  // SS carries one byte more than there are satellites; the last one belongs to no satellite.
  Feed(Id('S', 'S'), {1, 2, 3, 4, 5, 0xEE});
  // Elevations are signed bytes, so -5 travels as 251 and must come back negative.
  Feed(Id('E', 'L'), {10, 20, 30, 127, static_cast<std::uint8_t>(-5)});
  // Azimuths are sent in steps of two degrees: 1 becomes 2 and 100 becomes 200. The 255 stands for
  // no value and is reported as 0xFFFF.
  Feed(Id('A', 'Z'), {1, 2, 255, 255, 100});
  Feed(Id('E', 'C'), {40, 255, 41, 42, 43});
  Feed(Id('E', '1'), {30, 31});  // wrong length: not used
  Feed(Id('T', 'C'), LE().u16(11).u16(12).u16(13).u16(14).u16(15));
  Feed(EE, Time(1));
  auto records = Drain();
  ASSERT_EQ(records.size(), 1u);
  const auto& g = records[0].satellites.at(0);
  ASSERT_EQ(g.size(), 5u);
  EXPECT_EQ(g.at(5).elevation, 10);
  EXPECT_EQ(g.at(5).azimuth, 2);
  EXPECT_EQ(g.at(5).snr, (std::map<IStatusListener::SatelliteInfo::ESlot, float>{
                             {IStatusListener::SatelliteInfo::SLOT_0, 40.0f}}));
  EXPECT_EQ(g.at(40).snr.size(), 0u) << "255 is no value";
  EXPECT_EQ(g.at(41).azimuth, 0xFFFF);
  // The one-byte NN above was ignored, so the number keeps its unknown value of 255.
  EXPECT_EQ(g.at(40).systemNumber, 255);
  EXPECT_EQ(g.at(41).navigationStatus, 3);
  EXPECT_EQ(g.at(41).trackingTime, 13);
  EXPECT_EQ(g.at(193).elevation, -5);
  EXPECT_EQ(g.at(183).elevation, -5) << "L1-SAIF takes the elevation of number + 10";
  EXPECT_EQ(g.at(183).azimuth, 200) << "and its azimuth";

  // Next epoch: the same SI keeps SS; NN of the right length is taken; the lists start empty.
  Feed(RT, Time(2));
  Feed(Id('S', 'I'), si);
  // NN has entries for the GLONASS satellites alone: 7 goes to 40 and 8 to 41, while GPS 5 stays
  // at 255.
  Feed(Id('N', 'N'), {7, 8});
  Feed(Id('E', 'C'), {1, 2, 3, 4, 5});
  Feed(EE, Time(2));
  records = Drain();
  ASSERT_EQ(records.size(), 1u);
  const auto& g2 = records[0].satellites.at(0);
  EXPECT_EQ(g2.at(41).navigationStatus, 3);
  EXPECT_EQ(g2.at(40).systemNumber, 7);
  EXPECT_EQ(g2.at(41).systemNumber, 8);
  EXPECT_EQ(g2.at(5).systemNumber, 255);
  // EL and TC were not sent again, so elevation falls back to 127 and tracking time to 0 instead
  // of keeping the first epoch's 10 and 11.
  EXPECT_EQ(g2.at(5).elevation, 127);
  EXPECT_EQ(g2.at(5).trackingTime, 0);

  // A different SI drops SS and NN.
  Feed(RT, Time(3));
  Feed(Id('S', 'I'), {5, 40});
  Feed(EE, Time(3));
  records = Drain();
  ASSERT_EQ(records.size(), 1u) << "a changed set makes a record even without lists";
  EXPECT_EQ(records[0].satellites.at(0).at(40).systemNumber, 255);
  EXPECT_EQ(records[0].satellites.at(0).at(40).navigationStatus, 255);

  // The unchanged set without lists gives no satellites (and no record: nothing else is there).
  Feed(RT, Time(4));
  Feed(Id('S', 'I'), {5, 40});
  Feed(EE, Time(4));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(StatusListenerTest, UsedFlagsFromTheMasks) {
  Feed(RT, Time(1));
  Feed(Id('S', 'I'), {1, 2, 33, 38, 71});
  Feed(Id('E', 'C'), {40, 40, 40, 40, 40});
  // V3: GPS 1 and 33 (bit 32 cannot exist), GLONASS 38; Galileo has no mask in V3.
  Feed(Id('V', '3'), LE().u32(0).u32(0x1).u32(0x1).u16(0x55));
  Feed(EE, Time(1));
  auto records = Drain();
  ASSERT_EQ(records.size(), 1u);
  const auto& g = records[0].satellites.at(0);
  EXPECT_TRUE(g.at(1).used);
  EXPECT_FALSE(g.at(2).used);
  // Satellite 33 would need bit 32 of a 32-bit mask. If the shift count wrapped round to bit 0,
  // which is set, 33 would wrongly show as used.
  EXPECT_FALSE(g.at(33).used);
  EXPECT_TRUE(g.at(38).used);
  EXPECT_FALSE(g.at(71).used);
  EXPECT_EQ(records[0].position.satelliteCounts->statusWord, 0x55);
}

TEST_F(StatusListenerTest, XsTableGoesOutWithTheEpoch) {
  Feed(Id('R', 'D'), Date());
  Feed(RT, Time(1));
  Feed(Id('X', 'S'), LE().u8(4).u8(0).u8(0x02).u8(3).u8(0).bytes({7, 8, 9}));
  Feed(EE, Time(1));
  // The date is kept, so this epoch also makes a record even though it has nothing but a time.
  // That lets the test see an empty table in a real record.
  Feed(RT, Time(2));
  Feed(EE, Time(2));
  auto records = Drain();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].constellations, (IStatusListener::Constellations{{2, {7, 8, 9}}}));
  EXPECT_TRUE(records[1].constellations.empty()) << "the table belongs to one epoch";
}

TEST_F(StatusListenerTest, CompactMessageOfANewTimeClosesTheEpoch) {
  // Builds a 28-byte body for one satellite in which only the time and the satellite number vary.
  // The 33 in the low bits of the last word is the signal value read back as 33.0f; bit 7 lies
  // above it and does not change it.
  const auto rd = [](std::uint32_t time, std::uint8_t number) {
    return Bytes(LE().u16(1)
                     .u16(0)
                     .u32(time)
                     .u32((1u << 21) | (2u << 27))
                     .u32(0)
                     .zeros(4)
                     .u8(number)
                     .u8(0)
                     .u16(0)
                     .u32(33 | (1 << 7)));
  };
  Feed(RT, Time(1000));
  // Its time equals that of the open epoch, so the satellite joins it.
  Feed(Id('r', 'd'), rd(1000, 3));
  // A different time makes the listener finish epoch 1000 first and then store satellite 4 under
  // 2000. In the other order satellite 4 would end up in the first record.
  Feed(Id('r', 'd'), rd(2000, 4));  // no marker between the epochs
  Feed(EE, Time(0));
  auto records = Drain();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].timeOfDay, 1000u);
  EXPECT_EQ(records[0].satellites.at(0).size(), 1u);
  EXPECT_EQ(records[0].satellites.at(0).at(3).snr.at(IStatusListener::SatelliteInfo::SLOT_0), 33.0f);
  EXPECT_EQ(records[1].timeOfDay, 2000u);
  EXPECT_EQ(records[1].satellites.at(0).count(4), 1u);
}

TEST(StatusListenerRequests, PeriodsPerGroup) {
  using corvel::zqv::MSG_REQUEST;
  // RT is asked for every 0.2, the shorter of the two nonzero periods; the zero satellite period
  // does not count as shorter still.
  auto l = IStatusListener::CreateInstance(1, 0.0, 0.5, 0.2, {});
  EXPECT_EQ(l->GetMessageCount(), 29u);
  EXPECT_EQ(l->GetKind(), 1);
  MSG_REQUEST r;
  ASSERT_TRUE(l->GetMessage(1, r));
  EXPECT_EQ(r.name, L"wyn/RT");
  EXPECT_EQ(r.schedule.period, 0.2f);
  EXPECT_FALSE(r.schedule.phase || r.schedule.count || r.schedule.flags);
  ASSERT_TRUE(l->GetMessage(2, r));
  EXPECT_EQ(r.name, L"wyn/SI");
  EXPECT_FALSE(r.schedule.period) << "a zero period asks without one";
  ASSERT_TRUE(l->GetMessage(28, r));
  EXPECT_EQ(r.name, L"wyn/ET");
  EXPECT_FALSE(l->GetMessage(29, r));

  // A negative period switches a group off, but the remaining messages keep their indexes. A false
  // from GetMessage at 2 or 25 therefore does not mean the end of the list, and a caller must go
  // on to the next index.
  auto positionOnly = IStatusListener::CreateInstance(1, -1.0, 1.0, -1.0, {});
  EXPECT_FALSE(positionOnly->GetMessage(25, r)) << "ha with the heading group off";
  EXPECT_FALSE(positionOnly->GetMessage(2, r)) << "SI with the satellite group off";
  ASSERT_TRUE(positionOnly->GetMessage(0, r));
  EXPECT_EQ(r.name, L"wyn/RD");
  EXPECT_EQ(r.schedule.period, 1.0f);
}

TEST(StatusListenerQueue, CapacityEventsAndClientThreadPulls) {
  auto l = IStatusListener::CreateInstance(2, 0, 0, 0, {});
  auto events = ferrox::test::RecordingNotice::On(*l);
  const Bytes date = Date();
  l->OnMessage(Id('R', 'D'), date.data(), date.size());
  for (std::uint32_t t = 1; t <= 4; ++t) {
    const Bytes b = Time(t * 1000);
    l->OnMessage(RT, b.data(), b.size());
  }
  // Records for t = 1, 2, 3 (the fourth epoch is still open); capacity 2 drops the first.
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1, 1, 3, 1}));
  STATUS s;
  std::vector<std::uint32_t> times;
  // Records are pulled on a second thread after being queued on this one. Both s and times are
  // captured by reference, so the join has to come before they are touched again here.
  std::thread client([&] {
    while (l->GetNextStatus(s)) times.push_back(*s.timeOfDay);
  });
  client.join();
  EXPECT_EQ(times, (std::vector<std::uint32_t>{2000, 3000}));
  // The first pull leaves a record behind and raises 1 again; the second empties the queue and
  // raises 2. The last, failing pull raises nothing.
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1, 2}));

  const Bytes b = Time(9000);
  // This marker finishes the epoch opened at 4000, which accounts for the single event 1 below,
  // and opens one at 9000. Reset then has both a queued record and an open epoch to discard.
  l->OnMessage(RT, b.data(), b.size());
  l->Reset();
  EXPECT_FALSE(l->GetNextStatus(s));
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1})) << "Reset raises nothing";
  l->OnMessage(EE, b.data(), b.size());
  EXPECT_FALSE(l->GetNextStatus(s)) << "Reset dropped the open epoch and the date";

  auto none = IStatusListener::CreateInstance(0, 0, 0, 0, {});
  auto noneEvents = ferrox::test::RecordingNotice::On(*none);
  none->OnMessage(Id('R', 'D'), date.data(), date.size());
  none->OnMessage(RT, b.data(), b.size());
  none->OnMessage(EE, b.data(), b.size());
  // With capacity 0 the finished record still raises both events, 3 before 1, but there is nothing
  // to pull.
  EXPECT_EQ(noneEvents->Take(), (std::vector<unsigned>{3, 1}));
  EXPECT_FALSE(none->GetNextStatus(s));
}

TEST(StatusListenerBadData, WrongLengthsClearOrAreIgnoredAndNeverThrow) {
  // A good epoch with every fixed-size message, then the same epoch with one body cut short.
  struct Fixed {
    std::uint16_t id;
    Bytes good;
  };
  // Each body has the exact length the listener accepts, so removing one byte is enough to make it
  // wrong.
  const std::vector<Fixed> fixed = {
      {Id('D', 'P'), LE().f32(3).f32(4).f32(0).u8(0)},
      {Id('S', 'G'), LE().f32(1).f32(2).f32(3).f32(4).u8(0)},
      {Id('V', '5'), LE().zeros(46)},
      {Id('V', '3'), LE().zeros(14)},
      {Id('T', 'T'), LE().u32(1)},
      {Id('O', 'O'), LE().u32(2)},
      {Id('T', 'O'), LE().u32(3).u32(4)},
      {Id('D', 'O'), LE().u32(5)},
      {Id('P', 'I'), LE().u8(6)},
      {Id('P', 'O'), StatusListenerXyz(1, 2, 3)},
      {Id('h', 'a'), LE().f32(1).f32(2)},
  };
  // Maps a message id to the field it should fill; V5 and V3 share one field. An id without a case
  // reads as absent, so a new row in the table needs a case here too.
  const auto present = [](const STATUS& s, std::uint16_t id) {
    const auto& p = s.position;
    switch (id) {
      case Id('D', 'P'):
        return p.dop.has_value();
      case Id('S', 'G'):
        return p.rms.has_value();
      case Id('V', '5'):
      case Id('V', '3'):
        return p.satelliteCounts.has_value();
      case Id('T', 'T'):
        return p.ttValue.has_value();
      case Id('O', 'O'):
        return p.ooValue.has_value();
      case Id('T', 'O'):
        return p.toValue.has_value();
      case Id('D', 'O'):
        return p.doValue.has_value();
      case Id('P', 'I'):
        return p.piValue.has_value();
      case Id('P', 'O'):
        return p.xyz.has_value();
      case Id('h', 'a'):
        return p.heading.has_value();
    }
    return false;
  };
  for (const Fixed& f : fixed) {
    // A new listener for each row keeps a value stored by one message from hiding the result of
    // another.
    auto l = IStatusListener::CreateInstance(4, 0, 0, 0, {});
    const Bytes t = Time(1);
    Bytes cut = f.good;
    cut.pop_back();
    const Bytes date = Date();
    // The date ensures that a record goes out even if the short body clears the one value under
    // test; without it the pull below could fail for that reason alone.
    l->OnMessage(Id('R', 'D'), date.data(), date.size());
    l->OnMessage(RT, t.data(), t.size());
    // The good body goes first, so an absent field afterwards shows that it was cleared, not that
    // it was never stored.
    l->OnMessage(f.id, f.good.data(), f.good.size());
    // A body of the wrong length is still reported as fully consumed.
    EXPECT_EQ(l->OnMessage(f.id, cut.data(), cut.size()), static_cast<int>(cut.size()));
    l->OnMessage(EE, t.data(), t.size());
    STATUS s;
    ASSERT_TRUE(l->GetNextStatus(s));
    // Fixed-size stores are cleared by a wrong length; PO and ha keep the earlier value.
    const bool kept = f.id == Id('P', 'O') || f.id == Id('h', 'a');
    EXPECT_EQ(present(s, f.id), kept) << char(f.id & 0xFF) << char(f.id >> 8);
  }

  // Random bodies of every id the listener reads, at random lengths: never a throw or a crash.
  const std::uint16_t ids[] = {
      RT,           ET,           EE,           Id('R', 'D'), Id('P', 'O'), Id('P', 'V'), Id('P', 'G'),
      Id('D', 'P'), Id('S', 'G'), Id('P', 'I'), Id('T', 'T'), Id('O', 'O'), Id('T', 'O'), Id('D', 'O'),
      Id('V', '3'), Id('V', '5'), Id('h', 'a'), Id('S', 'I'), Id('N', 'N'), Id('S', 'S'), Id('E', 'C'),
      Id('E', '1'), Id('E', '2'), Id('E', '3'), Id('E', 'L'), Id('A', 'Z'), Id('T', 'C'), Id('X', 'X'),
      Id('R', 'K'), Id('r', 'd'), Id('r', 'D'), Id('r', 'L'), Id('r', 'S'), Id('X', 'S')};
  // A single listener takes all 20000 messages, so odd combinations of lists, sets and open epochs
  // can build up. Nothing is pulled meanwhile, so the three-record queue has to cope with being
  // full.
  auto l = IStatusListener::CreateInstance(3, 0, 0, 0, {});
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(7);
  Bytes body(600);
  for (int i = 0; i < 20000; ++i) {
    for (auto& b : body) b = static_cast<std::uint8_t>(random());
    // About half the lengths fall in 0 to 47, which covers the fixed sizes in the table above, the
    // largest being 46. The others range from 0 to 599 and exercise the variable-length messages.
    const std::size_t length = random() % 2 ? random() % 48 : random() % body.size();
    const std::uint16_t id = ids[random() % std::size(ids)];
    EXPECT_NO_THROW(l->OnMessage(id, body.data(), length));
  }
  EXPECT_EQ(l->OnMessage(RT, nullptr, 0), -1);
}

}  // namespace
