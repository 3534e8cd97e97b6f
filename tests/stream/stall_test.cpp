// Headers that can never complete, fast peers and bursts: the input neither stalls nor keeps what
// it does not need.
#include <gtest/gtest.h>

#include <string>

#include "support/manual_clock.h"
#include "tavrin/wyn/dispatcher.h"
#include "wyn_frames.h"

namespace {

using corvel::CMessageDispatcher;
using corvel::CZQVMessageDispatcher;
using ferrox::test::Bytes;
using ferrox::test::Frame;
using ferrox::test::ToBytes;
using ferrox::test::ToString;

// Headers of registered ids whose declared body is shorter than their checksum: one of each kind
// that has a checksum, at every length too short for it.
const char* const kNeverComplete[] = {"PO000", "AB000", "AB001", "AB002", ">>000", ">>001", "SM000", "SM001"};

TEST(NeverCompletingHeader, IsNoFrameAndIsSteppedOverAtOnce) {
  ferrox::test::ManualClockScope clock;
  for (const char* header : kNeverComplete) {
    CZQVMessageDispatcher d(0, 10000);
    // The line end keeps the header's last digit from reading as the start of another header.
    const std::string reply = "\r\n" + Frame("RE", "%sgl?1%ok");
    d.Feed(ToBytes(std::string(header) + reply), true);
    std::uint16_t id = 0;
    Bytes payload;
    EXPECT_EQ(d.DetectMessage(0, id, payload), CMessageDispatcher::kNoFrame) << header;
    EXPECT_TRUE(d.CanNeverComplete(0)) << header;
    // No time passes: the reply behind the header is cut at once.
    ASSERT_TRUE(d.ExtractMessage(id, payload)) << header;
    EXPECT_EQ(id, CZQVMessageDispatcher::kIdRE) << header;
    EXPECT_EQ(ToString(payload), "%sgl?1%ok") << header;
    EXPECT_EQ(d.Size(), 0u) << header;
  }
}

TEST(NeverCompletingHeader, KeepsNothingBehindItFromAFastPeer) {
  ferrox::test::ManualClockScope clock;
  CZQVMessageDispatcher d(0, 10000);
  std::uint16_t id = 0;
  Bytes payload;
  d.Feed(ToBytes("PO000"), true);
  EXPECT_FALSE(d.ExtractMessage(id, payload));
  // A megabyte of text behind it, in reads of 4 KiB, within the same millisecond.
  const Bytes text(4096, 'x');
  for (int i = 0; i < 256; ++i) {
    d.Feed(text, true);
    EXPECT_FALSE(d.ExtractMessage(id, payload));
    ASSERT_LT(d.Size(), 5u) << "after read " << i;
  }
}

TEST(StreamMemory, ABurstGivesItsMemoryBackOnceDrained) {
  ferrox::test::ManualClockScope clock;
  const struct {
    const char* name;
    std::size_t datagram;
  } cases[] = {{"one large read", 4 << 20}, {"many small reads", 64}};
  for (const auto& c : cases) {
    CZQVMessageDispatcher d(0, 10000);
    const std::size_t total = 4 << 20;
    const Bytes piece(c.datagram, 'y');
    for (std::size_t fed = 0; fed < total; fed += c.datagram) d.Feed(piece, false);
    ASSERT_GE(d.Capacity(), total) << c.name;
    std::uint16_t id = 0;
    Bytes payload;
    EXPECT_FALSE(d.ExtractMessage(id, payload)) << c.name;
    EXPECT_LT(d.Size(), 5u) << c.name;
    EXPECT_LE(d.Capacity(), corvel::CDGRAM2STREAM::kWorkingBytes) << c.name;
    // And it still works as before.
    const std::string frame = Frame("RE", "after");
    d.Feed(ToBytes(frame), false);
    ASSERT_TRUE(d.ExtractMessage(id, payload)) << c.name;
    EXPECT_EQ(ToString(payload), "after") << c.name;
  }
}

TEST(StreamMemory, ClearGivesTheMemoryBack) {
  CZQVMessageDispatcher d;
  d.Feed(Bytes(1 << 20, 'z'), false);
  d.Clear();
  EXPECT_LE(d.Capacity(), corvel::CDGRAM2STREAM::kWorkingBytes);
}

}  // namespace
