/*
 * Checks the conversions between the receiver's own numbers and the values the program works with.
 * Satellite numbers are converted in both directions, at the edges of each range, in the gaps
 * between them and over the whole span. The serial port part covers baud rates, data bits, parity
 * and stop bits, given either as plain settings or as single capability bits. Satellite
 * conversions report failure through their result and still overwrite their outputs, while the
 * port conversions fall back to a default.
 */
#include "rcvlib/zqv/convert.h"

#include <gtest/gtest.h>

namespace {

using namespace corvel::zqv;
namespace C = corvel::zqv::Constellation;

// One receiver number and the pair it stands for. The number is signed because GLONASS runs from
// -7 to 25: receiver number 38 is 38 - 45 = -7.
struct SatEdge {
  unsigned receiver;
  C::EConstellation constellation;
  int number;
};

// The first and last receiver number of every range.
constexpr SatEdge kEdges[] = {
    {1, C::GPS, 1},       {37, C::GPS, 37},      {38, C::GLONASS, -7}, {70, C::GLONASS, 25},
    {71, C::GALILEO, 1},  {106, C::GALILEO, 36}, {120, C::SBAS, 120},  {158, C::SBAS, 158},
    {169, C::IRNSS, 1},   {182, C::IRNSS, 14},   {183, C::SAIF, 183},  {192, C::SAIF, 192},
    {193, C::QZSS, 1},    {202, C::QZSS, 10},    {203, C::BEIDOU, 1},  {239, C::BEIDOU, 37},
    {240, C::BEIDOU, 59}, {244, C::BEIDOU, 63},
};

TEST(SatNumbers, EveryRangeEdgeBothWays) {
  // BeiDou has two ranges with different offsets: 203 to 239 give 1 to 37, while 240 to 244 give
  // 59 to 63.
  for (const SatEdge& e : kEdges) {
    std::int16_t n = 0;
    C::EConstellation c = C::NONE;
    ASSERT_TRUE(FromReceiverSatNumber(e.receiver, n, c)) << e.receiver;
    EXPECT_EQ(c, e.constellation) << e.receiver;
    EXPECT_EQ(n, e.number) << e.receiver;
    std::uint8_t back = 0;
    ASSERT_TRUE(ToReceiverSatNumber(e.constellation, e.number, back)) << e.receiver;
    EXPECT_EQ(back, e.receiver);
  }
}

TEST(SatNumbers, OutsideEveryRange) {
  // These lie in the gaps between ranges or above 255. 256 must not be cut to a byte, or it would
  // pass as 0.
  for (unsigned r : {107u, 119u, 159u, 168u, 245u, 254u, 256u, 1000u}) {
    std::int16_t n = 1;
    C::EConstellation c = C::GPS;
    EXPECT_FALSE(FromReceiverSatNumber(r, n, c)) << r;
    EXPECT_EQ(c, C::OTHER);
    EXPECT_EQ(n, kNoSatNumber);
  }
  // 0 and 255 are accepted as "no satellite": the result is true, but there is no constellation
  // and no number.
  for (unsigned r : {0u, 255u}) {
    std::int16_t n = 1;
    C::EConstellation c = C::GPS;
    EXPECT_TRUE(FromReceiverSatNumber(r, n, c));
    EXPECT_EQ(c, C::NONE);
    EXPECT_EQ(n, kNoSatNumber);
  }
  // Mostly the neighbours just outside each range. BeiDou 38 and 58 fall in the hole between its
  // two ranges, and 42 is no constellation at all.
  const struct {
    int constellation;
    int number;
  } refused[] = {
      {C::GPS, 0},    {C::GPS, 38},    {C::GLONASS, -8}, {C::GLONASS, 26}, {C::GALILEO, 0}, {C::GALILEO, 37},
      {C::BEIDOU, 0}, {C::BEIDOU, 38}, {C::BEIDOU, 58},  {C::BEIDOU, 64},  {C::SBAS, 119},  {C::SBAS, 159},
      {C::SBAS, 182}, {C::SBAS, 193},  {C::SAIF, 182},   {C::SAIF, 193},   {C::QZSS, 0},    {C::QZSS, 11},
      {C::IRNSS, 0},  {C::IRNSS, 15},  {C::NONE, 1},     {C::OTHER, 1},    {42, 1},
  };
  for (const auto& r : refused) {
    // The odd start value shows that a refusal writes 0 and does not leave the output as it was.
    std::uint8_t out = 77;
    EXPECT_FALSE(ToReceiverSatNumber(r.constellation, r.number, out)) << r.constellation << "/" << r.number;
    EXPECT_EQ(out, 0);
  }
}

TEST(SatNumbers, EveryReceiverNumberRoundTrips) {
  // 0 and 255 are left out because they convert to NONE, which has no way back.
  for (unsigned r = 1; r < 255; ++r) {
    std::int16_t n = 0;
    C::EConstellation c = C::NONE;
    if (!FromReceiverSatNumber(r, n, c)) continue;
    std::uint8_t back = 0;
    ASSERT_TRUE(ToReceiverSatNumber(c, n, back)) << r;
    EXPECT_EQ(back, r);
  }
  // The L1-SAIF numbers are accepted in their SBAS form as well.
  std::uint8_t out = 0;
  EXPECT_TRUE(ToReceiverSatNumber(C::SBAS, 183, out));
  EXPECT_EQ(out, 183);
}

TEST(BaudRate, FromAndToValue) {
  const unsigned rates[] = {300,   600,   1200,   2400,   4800,   9600,   19200,
                            38400, 57600, 115200, 153600, 230400, 460800, 921600};
  // The enum values follow the list from 0, so index 5 is 9600 in both directions.
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(BaudRateFromValue(rates[i]), i);
    EXPECT_EQ(BaudRateToValue(static_cast<EBaudRate>(i)), rates[i]);
  }
  // An unknown rate gives the same result as a real 115200, so callers cannot tell the two apart.
  for (unsigned other : {0u, 110u, 14400u, 250000u, 1000000u})
    EXPECT_EQ(BaudRateFromValue(other), BAUD_115200);
  EXPECT_EQ(BaudRateToValue(static_cast<EBaudRate>(14)), 115200u);
  EXPECT_EQ(BaudRateToValue(static_cast<EBaudRate>(-1)), 115200u);
}

TEST(DcbConversions, Cases) {
  EXPECT_EQ(ByteSizeFromDCB(5), BYTESIZE_5);
  EXPECT_EQ(ByteSizeFromDCB(6), BYTESIZE_6);
  EXPECT_EQ(ByteSizeFromDCB(7), BYTESIZE_7);
  // Sizes other than 5, 6 and 7 give eight bits, zero and out-of-range values included.
  for (unsigned v : {0u, 4u, 8u, 9u}) EXPECT_EQ(ByteSizeFromDCB(v), BYTESIZE_8);
  for (unsigned v = 1; v <= 4; ++v) EXPECT_EQ(ParityFromDCB(v), static_cast<EParity>(v));
  for (unsigned v : {0u, 5u, 255u}) EXPECT_EQ(ParityFromDCB(v), PARITY_NONE);
  EXPECT_EQ(StopBitsFromDCB(2), STOPBITS_2);
  EXPECT_EQ(StopBitsFromDCB(0), STOPBITS_1);
  EXPECT_EQ(StopBitsFromDCB(1), STOPBITS_1);
}

TEST(CommPropConversions, MappedBitsAndDefaults) {
  EXPECT_EQ(BaudBitToRate(0x1), 75u);
  EXPECT_EQ(BaudBitToRate(0x8000), 56000u);
  EXPECT_EQ(BaudBitToRate(0x40000), 57600u);
  EXPECT_EQ(BaudBitToRate(0x400000), 921600u);
  EXPECT_EQ(BaudBitToRate(0x20000), 115200u);  // the 115200 bit itself falls to the default
  EXPECT_EQ(BaudBitToRate(0x3), 115200u);      // not a single bit
  EXPECT_EQ(BaudBitToEnum(0x10), BAUD_300);
  EXPECT_EQ(BaudBitToEnum(0x40000), BAUD_57600);
  EXPECT_EQ(BaudBitToEnum(0x80000), BAUD_153600);
  // The bit 0x1 is 75 baud for BaudBitToRate, but the enum starts at 300, so here it falls to the
  // default.
  EXPECT_EQ(BaudBitToEnum(0x1), BAUD_115200);
  EXPECT_EQ(ParityBitToCode(0x200), 1u);
  EXPECT_EQ(ParityBitToCode(0x1000), 4u);
  EXPECT_EQ(ParityBitToCode(0x100), 0u);
  EXPECT_EQ(StopBitsBitToEnum(0x4), STOPBITS_2);
  EXPECT_EQ(StopBitsBitToEnum(0x1), STOPBITS_1);
  EXPECT_EQ(StopBitsBitToCode(0x1), 0u);
  EXPECT_EQ(StopBitsBitToCode(0x4), 2u);
  // The code is not the enum: two stop bits are code 2 here, and the bit 0x8 gives a code of its
  // own, 3.
  EXPECT_EQ(StopBitsBitToCode(0x8), 3u);
  EXPECT_EQ(StopBitsBitToCodeDefault(0x1), 0u);
  EXPECT_EQ(StopBitsBitToCodeDefault(0x2), 1u);
  EXPECT_EQ(DataBitsBitToByteSize(0x4), 7u);
  EXPECT_EQ(DataBitsBitToByteSize(0x10), 16u);
  EXPECT_EQ(DataBitsBitToByteSize(0x8), 8u);
}

}  // namespace
