/*
 * Feeds hand-built message bodies to the status decoders and checks the positions, quality
 * figures, satellite masks, texts and times that come out. A body decoder gets a raw pointer and a
 * length and answers with an optional, so a refused body shows as an empty result. The tests lean
 * on exact lengths, NaN values and codes at the edge of their range, and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "status_fixtures.h"
#include "tavrin/listeners/status_bodies.h"
#include "tavrin/listeners/status_listener.h"

namespace {

using namespace corvel::bodies;
using corvel::IStatusListener;
using ferrox::test::Bytes;
using ferrox::test::LE;

constexpr double kBodiesNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SignalSlot, TableOfChannels) {
  struct Case {
    unsigned constellation;
    int channel;
    int slot;
  };
  const Case cases[] = {
      {1, 1, 0},  {1, 3, 1},   {1, 9, 2},   {1, 16, 3},   {1, 23, 4},   {1, 31, 5},   {1, 2, 255},
      {2, 8, 2},  {2, 7, 3},   {2, 14, 4},  {3, 4, 0},    {3, 19, 6},   {3, 10, 7},   {4, 29, 1},
      {4, 24, 2}, {4, 22, 5},  {5, 23, 5},  {6, 5, 0},    {6, 1, 255},  {7, 2, 0},    {7, 12, 6},
      {8, 21, 0}, {0, 1, 255}, {9, 1, 255}, {10, 1, 255}, {1, 32, 255}, {1, -1, 255},
  };
  // 255 means no slot. The answer depends on both arguments: channel 2 gives 255 for constellation
  // 1 but 0 for constellation 7.
  for (const Case& c : cases) {
    EXPECT_EQ(corvel::CStatusListener::SignalSlotFromChannel(c.constellation, c.channel), c.slot)
        << c.constellation << "/" << c.channel;
  }
}

// Three doubles and a float take 28 bytes and the type byte makes 29. A nonzero padTo moves the
// type to that offset: 44 adds 16 zeros, for 45 bytes. It must be at least 28, since the unsigned
// subtraction would wrap.
Bytes BodiesXyz(double x, double y, double z, float sigma, unsigned type, std::size_t padTo = 0) {
  LE b;
  b.f64(x).f64(y).f64(z).f32(sigma);
  if (padTo) b.zeros(padTo - 28);
  return b.u8(type);
}

TEST(PositionBodies, DecodeOnlyExactLengthsWithoutNaN) {
  const Bytes po = BodiesXyz(1.5, -2.25, 3e6, 0.25f, 4);
  ASSERT_EQ(po.size(), 29u);
  const auto s = DecodePO(po.data(), po.size());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->x, 1.5);
  EXPECT_EQ(s->y, -2.25);
  EXPECT_EQ(s->z, 3e6);
  EXPECT_EQ(s->sigma, 0.25);
  EXPECT_EQ(s->solutionType, 4);

  // Types above 18 become 0 without the body being refused.
  EXPECT_EQ(DecodePO(BodiesXyz(1, 2, 3, 0, 19).data(), 29)->solutionType, 0) << "a type of 19 or more is 0";
  EXPECT_EQ(DecodePO(BodiesXyz(1, 2, 3, 0, 18).data(), 29)->solutionType, 18);
  EXPECT_FALSE(DecodePO(po.data(), 28));
  EXPECT_FALSE(DecodePO(BodiesXyz(1, kBodiesNaN, 3, 0, 1).data(), 29));

  const Bytes pv = BodiesXyz(7, 8, 9, 0.5f, 3, 44);
  ASSERT_EQ(pv.size(), 45u);
  ASSERT_TRUE(DecodePV(pv.data(), pv.size()));
  EXPECT_EQ(DecodePV(pv.data(), pv.size())->solutionType, 3);
  EXPECT_FALSE(DecodePV(po.data(), po.size()));

  // NaN in the third double, the height, loses the latitude and longitude as well.
  const Bytes pg = BodiesXyz(0.9, 0.6, kBodiesNaN, 0, 1);
  EXPECT_FALSE(DecodePG(pg.data(), pg.size()));
  const Bytes pg2 = BodiesXyz(0.9, 0.6, 120.5, 1.5f, 2);
  const auto g = DecodePG(pg2.data(), pg2.size());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->latitude, 0.9);
  EXPECT_EQ(g->height, 120.5);
  EXPECT_EQ(g->solutionType, 2);
}

TEST(QualityBodies, DopRmsAndHeading) {
  // pdop is worked out from the first two floats, sqrt(9 + 16) = 5; the third float, 9, would show
  // if it were copied instead.
  const Bytes dp = LE().f32(3).f32(4).f32(9).u8(1);
  const auto d = DecodeDP(dp.data(), dp.size());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->pdop, 5.0);
  EXPECT_EQ(d->hdop, 3.0);
  EXPECT_EQ(d->vdop, 4.0);
  EXPECT_FALSE(DecodeDP(dp.data(), 12));

  const Bytes sg = LE().f32(0.5f).f32(1.5f).f32(2.5f).f32(3.5f).u8(0);
  const auto r = DecodeSG(sg.data(), sg.size());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->verticalVelocity, 3.5);
  EXPECT_FALSE(DecodeSG(sg.data(), 16));

  // Fewer than four floats are allowed, and entries not sent read as NaN, so a reader must test
  // for that. Six bytes are no whole number of floats and are refused.
  const Bytes two = LE().f32(10).f32(20);
  const auto h = DecodeHeading(two.data(), two.size());
  ASSERT_TRUE(h);
  EXPECT_EQ((*h)[1], 20.0f);
  EXPECT_TRUE(std::isnan((*h)[2]) && std::isnan((*h)[3]));
  const Bytes five = LE().f32(1).f32(2).f32(3).f32(4).f32(5);
  EXPECT_EQ((*DecodeHeading(five.data(), five.size()))[3], 4.0f);
  EXPECT_FALSE(DecodeHeading(two.data(), 6));
  const Bytes nan = LE().f32(1).f32(std::nanf(""));
  EXPECT_FALSE(DecodeHeading(nan.data(), nan.size()));
}

// The status word is the last parameter but the second field in the bytes. The 64-bit masks go out
// low half first, so bit 35 becomes bit 3 of the second half.
Bytes V5(std::uint32_t gps, std::uint32_t glonass, std::uint64_t galileo, std::uint64_t beidou,
         std::uint64_t sbas, std::uint32_t qzss, std::uint32_t irnss, std::uint16_t status) {
  LE b;
  b.u32(0xDEADBEEF).u16(status).u32(gps).u32(glonass);
  for (std::uint64_t w : {galileo, beidou, sbas})
    b.u32(static_cast<std::uint32_t>(w)).u32(static_cast<std::uint32_t>(w >> 32));
  return b.u32(qzss).u32(irnss);
}

TEST(SatelliteMasks, CountsAndUsedBits) {
  const Bytes v5 =
      V5(0x8000'0005, 0x1, std::uint64_t{1} << 35, std::uint64_t{1} << 58, 0xFF, 0x1, 0x2, 0x1234);
  ASSERT_EQ(v5.size(), 46u);
  const auto m = DecodeV5(v5.data(), v5.size());
  ASSERT_TRUE(m);
  // Set bits per mask: 0x80000005 has bits 0, 2 and 31, so the GPS count is 3, and 0xFF gives 8
  // for SBAS.
  const auto counts = CountSatellites(*m);
  EXPECT_EQ(counts.statusWord, 0x1234);
  EXPECT_EQ(counts.counts, (std::array<std::uint8_t, 8>{3, 1, 1, 1, 8, 1, 1, 0}));

  struct Case {
    std::uint8_t number;
    bool used;
  };
  const Case cases[] = {
      {1, true},    {2, false},   {3, true},    {32, true},  // GPS bits 0, 2, 31
      {33, false},                                           // bit 32 lies beyond the 32-bit mask
      {38, true},   {39, false},                             // GLONASS: number - 38
      {106, true},  {105, false},                            // Galileo 36: bit 35, in the high word
      {240, true},                                           // BeiDou 59: bit 58
      {193, true},  {170, true},  {169, false},              // QZSS 1, IRNSS 2
      {183, false}, {0, false},   {255, false}, {110, false},
  };
  // The offset from number to bit differs by constellation: 106 - 71 = 35, 240 - 182 = 58, 170 -
  // 169 = 1. A number outside the ranges must give false.
  for (const Case& c : cases) EXPECT_EQ(IsUsed(*m, c.number), c.used) << int(c.number);

  const Bytes v3 = LE().u32(0).u32(0x1).u32(0x2).u16(7);
  const auto m3 = DecodeV3(v3.data(), v3.size());
  ASSERT_TRUE(m3);
  EXPECT_EQ(CountSatellites(*m3).counts, (std::array<std::uint8_t, 8>{1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(IsUsed(*m3, 1));
  EXPECT_TRUE(IsUsed(*m3, 39));
  EXPECT_FALSE(DecodeV3(v3.data(), 13));
  EXPECT_FALSE(DecodeV5(v5.data(), 45));
}

TEST(Texts, RtkParameters) {
  struct Case {
    const wchar_t* text;
    bool parsed;
    wchar_t tag = 0;
    int value = 0;
    bool flag = false;
  };
  const Case cases[] = {
      {L"RK,RTKPAR,V,1,2,N,3,4,D,7,1", true, L'D', 7, true},
      {L"RK,RTKPAR,N,1,D,2,V,-12,0,9", true, L'V', -12, false},
      {L"RK,RTKPAR,V,1,N,2,D,5", false},      // the third group has one value
      {L"RK,OTHER,V,1,N,2,D,5,1", false},     // another name
      {L"RK,RTKPAR,9,V,1,N,2,D,5,1", false},  // a value before any group
      {L"RK,RTKPAR,V,1,N,2", false},          // two groups
      {L"RTKPAR", false},
      {L"", false},
  };
  // The third group supplies the result whatever its letter is: V, -12, 0 gives the tag V, the
  // value -12 and a false flag, and the 9 behind it is ignored.
  for (const Case& c : cases) {
    const auto p = ParseRtkParameters(c.text);
    ASSERT_EQ(p.has_value(), c.parsed) << testing::PrintToString(std::wstring(c.text));
    if (!p) continue;
    EXPECT_EQ(p->tag, c.tag);
    EXPECT_EQ(p->value, c.value);
    EXPECT_EQ(p->flag, c.flag);
  }
}

TEST(Texts, DurationIsTheFirstIntervalField) {
  // In milliseconds: 3,600,000 + 120,000 + 3,500 = 3,723,500. The plain 5 is skipped because it
  // has no unit.
  EXPECT_EQ(ParseDuration(L"XX,5,1h2m3.5s,2h0m0s"), 3'723'500);
  EXPECT_EQ(ParseDuration(L"1d0h0m1s"), 86'401'000);
  EXPECT_FALSE(ParseDuration(L"XX,none,12"));
  EXPECT_FALSE(ParseDuration(L""));
}

TEST(DateTime, HoursWrapAtTheEndOfTheDay) {
  const std::optional<DATE> date = DATE{2026, 12, 21};
  struct Case {
    std::uint32_t time;
    int hour, minute, second, ms;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {86'399'999, 23, 59, 59, 999},
      {86'400'000, 0, 0, 0, 0},
      {86'401'234, 0, 0, 1, 234},
      {4'294'967'295u, 17, 2, 47, 295},
  };
  // The time wraps modulo 86,400,000 ms. The largest 32-bit value loses 49 whole days and leaves
  // 61,367,295 ms, which is 17:02:47.295.
  for (const Case& c : cases) {
    const pellard::SYSTEMTIME st = MakeDateTime(date, c.time);
    EXPECT_EQ(st.wHour, c.hour) << c.time;
    EXPECT_EQ(st.wMinute, c.minute) << c.time;
    EXPECT_EQ(st.wSecond, c.second) << c.time;
    EXPECT_EQ(st.wMilliseconds, c.ms) << c.time;
    EXPECT_TRUE(pellard::CSystemTime::IsValid(st)) << c.time;
  }
  // Without a date the year stays 0, which makes the time not valid.
  const pellard::SYSTEMTIME none = MakeDateTime(std::nullopt, 1000);
  EXPECT_EQ(none.wYear, 0);
  EXPECT_FALSE(pellard::CSystemTime::IsValid(none));
}

}  // namespace
