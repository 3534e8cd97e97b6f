/*
 * Checks the decoders of the compact satellite messages and the queues that hold their epochs
 * until they are used. A body is decoded into an epoch object, AddEpoch joins it to a waiting part
 * or appends it, and UseEpoch takes the epoch of a given time out of the queue and fills the
 * satellite map. The signal list and the constellation table have no queue and go straight into
 * the caller's map.
 */
#include <gtest/gtest.h>

#include "status_fixtures.h"
#include "tavrin/listeners/compact_messages.h"

namespace {

using namespace corvel::compact;
using corvel::IStatusListener;
using ferrox::test::Bytes;
using ferrox::test::LE;
using Sats = std::map<std::int32_t, IStatusListener::SatelliteGroup>;
using Slot = IStatusListener::SatelliteInfo::ESlot;

// Packs the header's format word: the size check from bit 13, reserved bits from 18, the block
// count from 21 and the record kind from 27. Nothing is masked, so a value too wide for its field
// would spill into the next one; 63 blocks is the most that fits.
std::uint32_t Format(unsigned sizeCheck, unsigned blocks, unsigned kind, unsigned zeroBits = 0) {
  return (sizeCheck << 13) | (zeroBits << 18) | (blocks << 21) | (kind << 27);
}

// The header takes 16 bytes. The top six bits of its last field announce how many 2-byte words
// follow it.
LE RdHeader(std::uint16_t id, std::uint16_t flags, std::uint32_t time, std::uint32_t format,
            unsigned words = 0) {
  LE b;
  b.u16(id).u16(flags).u32(time).u32(format).u32(words << 26);
  return b;
}

// A GLONASS satellite (receiver number 40) with two full-size records: channel 8 (slot 2) and
// channel 7 (slot 3).
Bytes GlonassRd(std::uint32_t time, std::uint16_t id = 0x0101, std::uint16_t flags = 0x8000) {
  // The first record gives status 5, system number 3, channel 8 and 41 + 8/16 = 41.5; the second
  // gives channel 7 and 38 + 4/16 = 38.25. Tracking time is 987 tenths, cut to 98; bit 10 (0x400)
  // is not part of it. The count byte holds one less than the number of records, so its low 1
  // means two.
  LE b = RdHeader(id, flags, time, Format(4, 1, 0));
  b.zeros(4).u8(40).u8(0xF1);  // upper bits of byte 5 are not the count
  b.u16(5 | (3 << 10)).u32(41 | (8 << 7)).u16(987 | 0x400 | (8 << 12)).zeros(6);
  b.u16(0x3F).u32(38 | (7 << 7)).u16(999 | (4 << 12)).zeros(6);
  return b;
}

TEST(CompactRd, DecodesSatelliteRecordsIntoGroupZero) {
  const Bytes body = GlonassRd(1000);
  COMPACT_EPOCH e;
  ASSERT_TRUE(DecodeRd(body.data(), body.size(), e));
  EXPECT_EQ(e.id, 0x0101);
  EXPECT_EQ(e.TimeOfDay(), 1000u);
  std::deque<COMPACT_EPOCH> q;
  AddEpoch(q, std::move(e));
  Sats sats;
  UseEpoch(q, 1000, sats);
  EXPECT_TRUE(q.empty());
  ASSERT_EQ(sats.size(), 1u);
  // The status and tracking time come from the first record: the second one carries 0x3F and 999
  // tenths, and neither appears here.
  const IStatusListener::SatelliteInfo& s = sats[0].at(40);
  EXPECT_EQ(s.number, 40);
  EXPECT_EQ(s.navigationStatus, 5);
  EXPECT_EQ(s.systemNumber, 3);
  EXPECT_EQ(s.trackingTime, 98);
  EXPECT_EQ(s.snr, (std::map<Slot, float>{{Slot::SLOT_2, 41.5f}, {Slot::SLOT_3, 38.25f}}));
}

TEST(CompactRd, LayoutChecks) {
  struct Case {
    const char* what;
    Bytes body;
    bool ok;
  };
  const Case cases[] = {
      {"16-byte epoch without satellites", RdHeader(1, 0, 5, Format(4, 0, 0)), true},
      {"15 bytes", Bytes(15, 0), false},
      {"10-byte records, size check 4", RdHeader(1, 0, 5, Format(4, 1, 1)).zeros(4).u8(1).u8(0).zeros(10),
       true},
      {"10-byte records, size check 0", RdHeader(1, 0, 5, Format(0, 1, 1)).zeros(4).u8(1).u8(0).zeros(10),
       false},
      {"6-byte records, size check 0", RdHeader(1, 0, 5, Format(0, 1, 2)).zeros(4).u8(1).u8(0).zeros(6),
       true},
      {"6-byte records, size check 4", RdHeader(1, 0, 5, Format(4, 1, 3)).zeros(4).u8(1).u8(0).zeros(6),
       false},
      {"reserved bits set with a block", RdHeader(1, 0, 5, Format(0, 1, 2, 1)).zeros(4).u8(1).u8(0).zeros(6),
       false},
      {"two words after the header", RdHeader(1, 0, 5, Format(4, 0, 0), 2).u16(1).u16(2), true},
      {"words missing", RdHeader(1, 0, 5, Format(4, 0, 0), 2).u16(1), false},
      {"a byte after the blocks", RdHeader(1, 0, 5, Format(4, 0, 0)).u8(0), false},
      {"a record cut short", RdHeader(1, 0, 5, Format(0, 1, 2)).zeros(4).u8(1).u8(0).zeros(5), false},
      {"a block announced but missing", RdHeader(1, 0, 5, Format(4, 2, 0)).zeros(4).u8(1).u8(0).zeros(14),
       false},
  };
  // The record kind decides both the record size and the size check that goes with it: kind 1
  // passes with 4 and not with 0, while kind 2 passes with 0. A body must also end exactly where
  // its last block does.
  for (const Case& c : cases) {
    COMPACT_EPOCH e;
    EXPECT_EQ(DecodeRd(c.body.data(), c.body.size(), e), c.ok) << c.what;
  }
}

TEST(CompactRd, PartsOfOneInstanceJoin) {
  std::deque<COMPACT_EPOCH> q;
  COMPACT_EPOCH a, b, other;
  const Bytes first = GlonassRd(1000, 9, 0x0000);
  // Same id and time as the first part, so it joins, although its records are 6 bytes long and
  // those of the first are 14.
  LE second = RdHeader(9, 0x8000, 1000, Format(0, 1, 2));
  second.zeros(4).u8(7).u8(0).u16(0).u32(20 | (1 << 7));
  const Bytes secondBody = second;
  ASSERT_TRUE(DecodeRd(first.data(), first.size(), a));
  ASSERT_TRUE(DecodeRd(secondBody.data(), secondBody.size(), b));
  AddEpoch(q, std::move(a));
  AddEpoch(q, std::move(b));
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q.front().blocks.size(), 2u);
  EXPECT_EQ(q.front().header[3] & 0x80, 0x80) << "the last part's bit 15 is carried";

  const Bytes third = GlonassRd(1000, 10);
  ASSERT_TRUE(DecodeRd(third.data(), third.size(), other));
  AddEpoch(q, std::move(other));
  EXPECT_EQ(q.size(), 2u);

  Sats sats;
  UseEpoch(q, 1000, sats);
  EXPECT_EQ(q.size(), 1u) << "one epoch used per record";
  EXPECT_EQ(sats[0].at(7).snr.at(Slot::SLOT_0), 20.0f);
  EXPECT_EQ(sats[0].at(7).trackingTime, 0xFFFF) << "a 6-byte record has no tracking time";
}

TEST(CompactRd, EpochsOfAnotherTimeAreDropped) {
  std::deque<COMPACT_EPOCH> q;
  // 900 is not the wanted time and is thrown away. 86,401,000 is 1000 ms into the next day and
  // matches 1000 once the day is taken off.
  for (std::uint32_t t : {900u, 86'401'000u}) {
    const Bytes b = GlonassRd(t, static_cast<std::uint16_t>(t));
    COMPACT_EPOCH e;
    ASSERT_TRUE(DecodeRd(b.data(), b.size(), e));
    AddEpoch(q, std::move(e));
  }
  Sats sats;
  UseEpoch(q, 1000, sats);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(sats[0].size(), 1u) << "the time is compared within the day";
}

TEST(CompactRL, GroupsFillTheFollowingGroups) {
  // The lead-in is 11 bytes, so the first group word starts at offset 11. In that word, bits 8 to
  // 12 count blocks and the bits from 13 give the record kind. The signal slot is sent directly,
  // from bit 9 of a record's strength field, without the channel table that rd needs. The strength
  // is 44 + 7/10 = 44.7.
  LE b;
  b.u16(7).u16(0).u32(2000).u16(0).u8(0xF9);  // two groups (low 3 bits 1)
  b.u16(4 | (1 << 8) | (0 << 13));
  b.zeros(4).u8(5).u8(0);
  b.u16(2 | (9 << 11)).u32(44 | 0x40 | (3 << 9)).u16(0).u16(500 | (7 << 12)).zeros(4);
  b.u16(0 | (1 << 8) | (2 << 13));
  b.zeros(4).u8(71).u8(0);
  b.u16(1).u32(30 | (7 << 9));
  const Bytes body = b;
  COMPACT_GROUP_EPOCH e;
  ASSERT_TRUE(DecodeRL(body.data(), body.size(), e));
  ASSERT_EQ(e.groups.size(), 2u);
  std::deque<COMPACT_GROUP_EPOCH> q;
  AddEpoch(q, std::move(e));
  Sats sats;
  UseEpoch(q, 2000, sats);
  ASSERT_EQ(sats.size(), 2u);
  // The message's first group goes to key 1 and its second to key 2, which leaves key 0 for rd
  // epochs.
  const auto& gps = sats[1].at(5);
  EXPECT_EQ(gps.navigationStatus, 2);
  EXPECT_EQ(gps.systemNumber, 9);
  EXPECT_EQ(gps.trackingTime, 50);
  EXPECT_FLOAT_EQ(gps.snr.at(Slot::SLOT_3), 44.7f);
  const auto& galileo = sats[2].at(71);
  EXPECT_EQ(galileo.trackingTime, 0xFFFF);
  EXPECT_EQ(galileo.snr.at(Slot::SLOT_7), 30.0f);

  COMPACT_GROUP_EPOCH bad;
  EXPECT_FALSE(DecodeRL(body.data(), body.size() - 1, bad));
  Bytes reserved = body;
  reserved[11] |= 0x20;  // bit 5 of the first group word
  EXPECT_FALSE(DecodeRL(reserved.data(), reserved.size(), bad));
  EXPECT_FALSE(DecodeRL(body.data(), 10, bad));
}

TEST(CompactRL, PartsJoinGroupByGroup) {
  // A group here has one block with one 6-byte record, and the satellite number rises by one per
  // group. The calls below give satellite 1, then 10, 11 and 12, so the first group ends with two
  // blocks and the third with one.
  const auto part = [](unsigned groups, std::uint8_t number) {
    LE b;
    b.u16(3).u16(0).u32(10).u16(0).u8(groups - 1);
    for (unsigned g = 0; g < groups; ++g)
      b.u16(0 | (1 << 8) | (2 << 13)).zeros(4).u8(number + g).u8(0).zeros(6);
    return Bytes(b);
  };
  std::deque<COMPACT_GROUP_EPOCH> q;
  for (auto [groups, number] : {std::pair{1u, 1}, std::pair{3u, 10}}) {
    const Bytes body = part(groups, static_cast<std::uint8_t>(number));
    COMPACT_GROUP_EPOCH e;
    ASSERT_TRUE(DecodeRL(body.data(), body.size(), e));
    AddEpoch(q, std::move(e));
  }
  ASSERT_EQ(q.size(), 1u);
  ASSERT_EQ(q.front().groups.size(), 3u);
  EXPECT_EQ(q.front().groups[0].size(), 2u);
  EXPECT_EQ(q.front().groups[2].size(), 1u);
}

TEST(CompactRS, SlotsAsSentAndPartialFailure) {
  SignalMap m;
  // One block (counted in bits 8-12), 7-byte records: slot 7 on a GPS satellite.
  const Bytes shortRecords = LE().u16((1 << 8) | (2 << 13)).u16(12).u8(7).zeros(2).u8(40 | 0xC0).zeros(3);
  ASSERT_TRUE(DecodeRS(shortRecords.data(), shortRecords.size(), m));
  EXPECT_EQ(m.at(12).at(Slot::SLOT_7), 40.0f);

  // 15-byte records with tenths; a second block that does not fit.
  const Bytes full = LE().u16(2)
                         .u16(12 | (1 << 8))
                         .u8(0)
                         .zeros(2)
                         .u8(35)
                         .zeros(6)
                         .u8(3 << 4)
                         .zeros(4)
                         .u8(1)
                         .zeros(2)
                         .u8(36)
                         .zeros(6)
                         .u8(0x90)
                         .zeros(4)
                         .u16(13)
                         .zeros(3);
  // The first block is stored before the second is found too short, so a false result does not
  // mean that the map is untouched. The upper half of the tenths byte counts: 3 gives 35.3 and 9
  // gives 36.9.
  EXPECT_FALSE(DecodeRS(full.data(), full.size(), m));
  EXPECT_FLOAT_EQ(m.at(12).at(Slot::SLOT_0), 35.3f);
  EXPECT_FLOAT_EQ(m.at(12).at(Slot::SLOT_1), 36.9f);
  EXPECT_EQ(m.at(12).at(Slot::SLOT_7), 40.0f) << "the map is not emptied first";
  EXPECT_FALSE(m.count(13));

  const Bytes none = LE().u16(0);
  EXPECT_TRUE(DecodeRS(none.data(), none.size(), m));
  EXPECT_FALSE(DecodeRS(none.data(), 1, m));
  const Bytes trailing = LE().u16(0).u8(9);
  EXPECT_TRUE(DecodeRS(trailing.data(), trailing.size(), m)) << "bytes after the blocks are ignored";
}

TEST(CompactXS, ConstellationTable) {
  IStatusListener::Constellations t;
  // With no bit set in the constellation mask, the table gets the single key 9 with zeros.
  const Bytes empty = LE().u8(4).zeros(4);
  ASSERT_TRUE(DecodeXS(empty.data(), empty.size(), t));
  EXPECT_EQ(t, (IStatusListener::Constellations{{9, {0, 0, 0}}}));

  // GPS and Galileo (bits 0 and 3), 4-byte entries after a 6-byte lead-in.
  const Bytes two = LE().u8(5).u8(0).u8(0x09).u8(4).zeros(2).bytes({1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(DecodeXS(two.data(), two.size(), t));
  // Three bytes of each 4-byte entry are kept, so 4 and 8 are skipped. Bit 0 becomes key 1, but
  // bit 3 becomes key 3.
  EXPECT_EQ(t, (IStatusListener::Constellations{{1, {1, 2, 3}}, {3, {5, 6, 7}}}));

  const Bytes failures[] = {
      Bytes{},
      LE().u8(3).zeros(3),                                           // h below 4
      LE().u8(6).zeros(4),                                           // shorter than h + 1
      LE().u8(4).u8(0).u8(0x01).u8(2).zeros(1).bytes({1, 2}),        // entries below 3 bytes
      LE().u8(4).u8(0).u8(0x01).u8(3).zeros(1).bytes({1, 2, 3, 4}),  // a byte after the entries
      LE().u8(4).u8(0).u8(0x03).u8(3).zeros(1).bytes({1, 2, 3}),     // an entry missing
  };
  // Unlike the signal list, the table is replaced as a whole or not at all.
  for (const Bytes& f : failures) {
    EXPECT_FALSE(DecodeXS(f.data(), f.size(), t));
    EXPECT_EQ(t.size(), 2u) << "a failed table leaves the stored one";
  }
}

}  // namespace
