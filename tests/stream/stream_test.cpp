#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "pellard/clock.h"
#include "tavrin/wyn/dispatcher.h"
#include "wyn_frames.h"

namespace {

using corvel::CDGRAM2STREAM;
using corvel::CZQVMessageDispatcher;
using ferrox::test::Bytes;
using ferrox::test::Frame;
using ferrox::test::ToBytes;
using ferrox::test::ToString;

class StreamTest : public ::testing::Test {
 protected:
  std::shared_ptr<pellard::ManualClock> clock = std::make_shared<pellard::ManualClock>(1000);
  pellard::ScopedClock scoped{clock};

  static bool Feed(CDGRAM2STREAM& s, const std::string& bytes, bool expire = true) {
    return s.Feed(ToBytes(bytes), expire);
  }
  static std::string Held(const CDGRAM2STREAM& s) {
    Bytes out;
    s.CopyOut(0, CDGRAM2STREAM::kToEnd, out);
    return ToString(out);
  }
  static bool Extract(CZQVMessageDispatcher& d, std::string& payload, std::uint16_t* id = nullptr) {
    std::uint16_t i = 0;
    Bytes p;
    const bool ok = d.ExtractMessage(i, p);
    payload = ToString(p);
    if (id) *id = i;
    return ok;
  }
};

TEST_F(StreamTest, FrameAcrossThreeDatagrams) {
  CZQVMessageDispatcher d(0, 10000);
  const std::string f = Frame("PV", "position");
  std::string payload;
  Feed(d, f.substr(0, 3));
  EXPECT_FALSE(Extract(d, payload));
  Feed(d, f.substr(3, 5));
  EXPECT_FALSE(Extract(d, payload));
  Feed(d, f.substr(8));
  std::uint16_t id = 0;
  EXPECT_TRUE(Extract(d, payload, &id));
  EXPECT_EQ(payload, "position");
  EXPECT_EQ(id, corvel::CZqvMessageRegistry::MakeId('P', 'V'));
  EXPECT_EQ(d.Size(), 0u);
  EXPECT_EQ(d.FirstDGRAM_RemainingTTL_PP(), 0);  // no datagram left
}

TEST_F(StreamTest, TextInFrontOfAFrameIsDropped) {
  CZQVMessageDispatcher d(0, 10000);
  Feed(d, "xyz" + Frame("RE", "ok"));
  std::string payload;
  EXPECT_TRUE(Extract(d, payload));
  EXPECT_EQ(payload, "ok");
  EXPECT_EQ(d.Size(), 0u);
  EXPECT_FALSE(Extract(d, payload));
}

TEST_F(StreamTest, TrailingTextWaitsUntilHalfTheTtl) {
  CZQVMessageDispatcher d(0, 10000);
  Feed(d, "0123456789");
  std::string payload;
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(Held(d), "6789");
  clock->Advance(5000);
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(Held(d), "6789");
  clock->Advance(100);
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(d.Size(), 0u);
}

TEST_F(StreamTest, PartialFrameIsGivenUpPastHalfTheTtl) {
  CZQVMessageDispatcher d(0, 10000);
  Feed(d, "rC100abc");
  std::string payload;
  clock->Advance(2000);
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(d.Size(), 8u);
  clock->Advance(4000);
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(d.Size(), 0u);
  // Scanning goes on behind the given-up bytes.
  Feed(d, "rC100" + Frame("JP", "next"));
  clock->Advance(6000);
  EXPECT_TRUE(Extract(d, payload));
  EXPECT_EQ(payload, "next");
}

TEST_F(StreamTest, StaleBytesDoNotCostAFreshFrame) {
  CZQVMessageDispatcher d(0, 10000);
  Feed(d, "ab");
  std::string payload;
  EXPECT_FALSE(Extract(d, payload));
  clock->Advance(6000);
  const std::string f = Frame("SM", "fresh frame");
  Feed(d, f.substr(0, 7));
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(Held(d), f.substr(0, 7));  // the stale text went, the fresh header stays
  Feed(d, f.substr(7));
  EXPECT_TRUE(Extract(d, payload));
  EXPECT_EQ(payload, "fresh frame");
}

TEST_F(StreamTest, ZeroTtlGivesUpPartialFramesAtOnce) {
  CZQVMessageDispatcher d;
  Feed(d, "rC100ab");
  std::string payload;
  EXPECT_FALSE(Extract(d, payload));
  EXPECT_EQ(d.Size(), 0u);
}

TEST_F(StreamTest, ByteLimitRefusesTheWholeFeed) {
  CDGRAM2STREAM s(100, 0);
  EXPECT_TRUE(Feed(s, std::string(90, 'a')));
  EXPECT_FALSE(Feed(s, std::string(11, 'b')));
  EXPECT_EQ(s.Size(), 90u);
  EXPECT_TRUE(Feed(s, std::string(10, 'c')));
  EXPECT_EQ(s.Size(), 100u);
  EXPECT_EQ(Held(s), std::string(90, 'a') + std::string(10, 'c'));
}

TEST_F(StreamTest, ExpiryDropsWholeDatagramsAtTheTtl) {
  CDGRAM2STREAM s(0, 10000);
  Feed(s, "old");
  clock->Advance(1);
  Feed(s, "mid");
  clock->Advance(9999);  // "old" is 10000 ms old, "mid" 9999
  EXPECT_TRUE(Feed(s, "new", true));
  EXPECT_EQ(Held(s), "midnew");
  EXPECT_TRUE(Feed(s, "", false));  // an empty datagram is kept, and without expiry nothing goes
  clock->Advance(5000);
  Feed(s, "x", false);
  EXPECT_EQ(Held(s), "midnewx");
  // The byte limit is checked after expiry.
  CDGRAM2STREAM limited(5, 100);
  Feed(limited, "abcde");
  clock->Advance(100);
  EXPECT_TRUE(Feed(limited, "fghij", true));
  EXPECT_EQ(Held(limited), "fghij");
}

TEST_F(StreamTest, RemainingTtlPercent) {
  CDGRAM2STREAM s(0, 10000);
  EXPECT_EQ(s.FirstDGRAM_RemainingTTL_PP(), 0);
  Feed(s, "a");
  EXPECT_EQ(s.FirstDGRAM_RemainingTTL_PP(), 100);
  clock->Advance(2500);
  EXPECT_EQ(s.FirstDGRAM_RemainingTTL_PP(), 75);
  clock->Advance(49);  // 25.49 % spent
  EXPECT_EQ(s.FirstDGRAM_RemainingTTL_PP(), 75);
  clock->Advance(1);  // 25.5 %: halves round away from zero
  EXPECT_EQ(s.FirstDGRAM_RemainingTTL_PP(), 74);
  clock->Advance(20000);
  EXPECT_EQ(s.FirstDGRAM_RemainingTTL_PP(), 0);
  CDGRAM2STREAM noTtl(0, 0);
  Feed(noTtl, "a");
  EXPECT_EQ(noTtl.FirstDGRAM_RemainingTTL_PP(), 0);
  s.SetTTL(0);
  EXPECT_EQ(s.GetTTL(), 0u);
  s.SetMaxDataBytes(7);
  EXPECT_EQ(s.GetMaxDataBytes(), 7u);
}

TEST_F(StreamTest, EraseAcrossDatagrams) {
  CDGRAM2STREAM s;
  EXPECT_FALSE(s.Erase(0));
  Feed(s, "abc");
  Feed(s, "");
  Feed(s, "defg");
  EXPECT_TRUE(s.Erase(0));
  EXPECT_EQ(Held(s), "abcdefg");
  EXPECT_TRUE(s.Erase(2));
  EXPECT_EQ(Held(s), "cdefg");
  EXPECT_TRUE(s.Erase(1));  // exactly at a datagram boundary
  EXPECT_EQ(Held(s), "defg");
  EXPECT_EQ(s[0], 'd');
  EXPECT_EQ(s[3], 'g');
  EXPECT_EQ(s[4], 0);  // at Size: 0
  EXPECT_FALSE(s.Erase(5));
  EXPECT_EQ(s.Size(), 0u);
  Feed(s, "xy");
  s.Clear();
  EXPECT_EQ(s.Size(), 0u);
  EXPECT_FALSE(s.Erase(1));
}

TEST_F(StreamTest, CopyOutAndIterator) {
  CDGRAM2STREAM s;
  std::deque<std::uint8_t> part{'a', 'b'};
  s.Feed(part, false);
  Feed(s, "cde");
  Bytes out;
  s.CopyOut(1, 3, out);
  EXPECT_EQ(ToString(out), "bcd");
  s.CopyOut(3, 100, out);
  EXPECT_EQ(ToString(out), "de");
  s.CopyOut(9, 1, out);
  EXPECT_TRUE(out.empty());
  auto it = s.GetConstantIterator(1);
  EXPECT_EQ(*it, 'b');
  ++it;
  EXPECT_EQ(*it, 'c');
  it += 2;
  EXPECT_EQ(*it, 'e');
  it += 10;
  EXPECT_TRUE(it.AtEnd());
  EXPECT_EQ(*it, 0);
}

}  // namespace
