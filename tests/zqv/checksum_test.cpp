/*
 * Checks the 8-bit and 16-bit checksums against known values, and that feeding a text one
 * character at a time through the common base gives the same value as a single call.
 */
#include "rcvlib/zqv/checksum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corvel::CChecksum16;
using corvel::CChecksum8;

TEST(Checksum8, KnownVector) {
  EXPECT_EQ(CChecksum8::Of("abc"), 0xF3);
}

TEST(Checksum16, KnownVector) {
  EXPECT_EQ(CChecksum16::Of("123456789"), 0x31C3);
}

TEST(Checksum, RunningValueFollowsUpdatesInPieces) {
  const std::string text = "%abc%print,/par/x@";
  CChecksum8 c8;
  CChecksum16 c16;
  corvel::CHash<std::uint8_t>& h8 = c8;
  corvel::CHash<std::uint16_t>& h16 = c16;
  for (char ch : text) {
    h8.Update(&ch, 1);
    h16.Update(&ch, 1);
  }
  EXPECT_EQ(h8.GetValue(), CChecksum8::Of(text));
  EXPECT_EQ(h16.GetValue(), CChecksum16::Of(text));
  EXPECT_EQ(CChecksum8::Of("%abc%print,/par/x@"), 0xBB);

  // Resetting to 0 drops the value left by the earlier text, so the known vectors come out again.
  h16.Reset(0);
  EXPECT_EQ(h16.Update("123456789", 9), 0x31C3);
  h8.Reset(0);
  EXPECT_EQ(h8.Update("abc", 3), 0xF3);
}

TEST(Checksum16, EmptyInputKeepsStartValue) {
  CChecksum16 c(0x1234);
  EXPECT_EQ(c.Update("", 0), 0x1234);
}

}  // namespace
