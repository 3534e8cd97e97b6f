// The XMODEM sender against a scripted receiver on an in-memory link: frames, numbering, resends,
// refusals, the end of transmission, the start request and every time limit on a virtual clock.
#include "rcvlib/xmodem/xmodem.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "rcvlib/portmate/portmate.h"
#include "support/auto_clock.h"
#include "support/error_code.h"
#include "support/watched_link.h"

namespace ferrox::test {
namespace {

using corvel::CXMODEM;
using PortPair = corvel::test::PortPair;
using Bytes = std::vector<std::uint8_t>;

// Members are built in the order they are declared: the link takes the clock and the peer wraps
// the link's far end, so moving the clock down would hand the link an unbuilt object.
class XModemTest : public ::testing::Test {
 protected:
  AutoClockScope clock;
  WatchedLink link{clock.clock()};
  pellard::CEvent cancel;
  corvel::CPortMate peer{link.Peer().get()};

  // Answers the receiver has already sent, taken by the sender one at a time.
  void Answer(const Bytes& answers) {
    // An empty list is passed too, for an EOT that waits for no answer, so the size may be zero
    // here.
    peer.Write(reinterpret_cast<const char*>(answers.data()), static_cast<unsigned>(answers.size()), 1000);
  }
  // The frames the sender wrote, cut at the frame length (a lone byte is an EOT).
  std::vector<Bytes> Written() {
    const Bytes sent = link.pair().Sent(PortPair::A);
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < sent.size();) {
      // A frame is recognised by its first byte alone. Stepping over its full length keeps a 0x01
      // or 0x04 inside the data from being taken for a start or an EOT.
      const std::size_t n = sent[i] == CXMODEM::SOH ? CXMODEM::kFrameSize : 1;
      // The end is clamped, so a frame cut short comes out as a shorter piece that the size checks
      // catch, not as a read past the recording.
      out.emplace_back(sent.begin() + static_cast<long>(i), sent.begin() + static_cast<long>(std::min(i + n, sent.size())));
      i += n;
    }
    return out;
  }
};

// The step of 7 gives 3, 10, 17 and so on, and repeats only after 256 bytes, so data taken from a
// wrong offset shows up in a comparison.
Bytes Counting(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

TEST_F(XModemTest, ThreeHundredBytesGoInThreeFramesTheLastPadded) {
  const Bytes input = Counting(300);
  CXMODEM x(link.System(), &cancel);
  x.Reset();
  Answer({CXMODEM::ACK, CXMODEM::ACK, CXMODEM::ACK});
  std::vector<unsigned> taken;
  for (std::size_t at = 0; at < input.size();) {
    // SendBlock gets all that is left but takes 128 bytes at most and returns how many it took:
    // 300 goes as 128, 128 and 44.
    const unsigned n = x.SendBlock(input.data() + at, static_cast<unsigned>(input.size() - at));
    // A refusal returns 0, which would leave the position unchanged and loop forever, so the test
    // has to stop here.
    ASSERT_GT(n, 0u);
    taken.push_back(n);
    at += n;
  }
  EXPECT_EQ(taken, (std::vector<unsigned>{128, 128, 44}));
  const auto frames = Written();
  ASSERT_EQ(frames.size(), 3u);
  const Bytes& last = frames[2];
  ASSERT_EQ(last.size(), CXMODEM::kFrameSize);
  // The header is SOH, the block number and its complement: for block 3, 255 - 3 = 0xFC.
  EXPECT_EQ(Bytes(last.begin(), last.begin() + 3), (Bytes{0x01, 0x03, 0xFC}));
  EXPECT_EQ(Bytes(last.begin() + 3, last.begin() + 47), Bytes(input.begin() + 256, input.end()));
  // The 44 data bytes fill offsets 3 to 46. The other 128 - 44 = 84 are 0x1A, and the last byte is
  // the checksum.
  EXPECT_EQ(Bytes(last.begin() + 47, last.end() - 1), Bytes(84, 0x1A));
  const unsigned dataSum = std::accumulate(input.begin() + 256, input.end(), 0u);
  EXPECT_EQ(last.back(), static_cast<std::uint8_t>(dataSum + 84 * 0x1A)) << "the padding counts in the sum";
  EXPECT_EQ(clock->Elapsed(), 0u);
}

TEST_F(XModemTest, BlockNumbersStartAtOneAndWrap) {
  const Bytes block = Counting(128);
  CXMODEM x(link.System(), &cancel);
  // Until Reset is called the number is 0. Reset makes it 1, the number the first frame carries.
  EXPECT_EQ(x.GetBlockNumber(), 0);
  x.Reset();
  Answer(Bytes(257, CXMODEM::ACK));
  for (int i = 0; i < 257; ++i) ASSERT_EQ(x.SendBlock(block.data(), 128), 128u) << i;
  const auto frames = Written();
  ASSERT_EQ(frames.size(), 257u);
  const auto head = [&](std::size_t i) { return Bytes(frames[i].begin(), frames[i].begin() + 3); };
  EXPECT_EQ(head(0), (Bytes{0x01, 0x01, 0xFE}));
  EXPECT_EQ(head(254), (Bytes{0x01, 0xFF, 0x00})) << "after 254 ACKs";
  // The number is one byte, so block 256 goes out as 0 with complement 0xFF. The wrap passes
  // through 0 and does not jump back to 1.
  EXPECT_EQ(head(255), (Bytes{0x01, 0x00, 0xFF})) << "after 255 ACKs";
  EXPECT_EQ(head(256), (Bytes{0x01, 0x01, 0xFE}));
}

TEST_F(XModemTest, AnswersDecideResendAndRefusal) {
  const Bytes block = Counting(10);
  struct Case {
    const char* name;
    Bytes answers;
    unsigned result;
    std::size_t frames;  // identical frames written
    // The number moves on only after an ACK. A refused block leaves it at 1.
    std::uint8_t blockAfter;
  } cases[] = {
      {"three NAKs, then ACK", {0x15, 0x15, 0x15, 0x06}, 10, 4, 2},
      {"C asks for the CRC variant", {'C'}, 0, 1, 1},
      {"CAN", {0x18}, 0, 1, 1},
      {"ten NAKs in a row refuse", Bytes(10, 0x15), 0, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link.ClearRecording();
    CXMODEM x(link.System(), &cancel);
    x.Reset();
    Answer(c.answers);
    // Each list is used up by its own case: three NAKs and an ACK answer four frames, ten NAKs
    // answer ten. Nothing is left over to answer the next case.
    EXPECT_EQ(x.SendBlock(block.data(), 10), c.result);
    EXPECT_EQ(x.GetBlockNumber(), c.blockAfter);
    const auto frames = Written();
    ASSERT_EQ(frames.size(), c.frames);
    for (const auto& f : frames) EXPECT_EQ(f, frames[0]);
  }
  EXPECT_EQ(clock->Elapsed(), 0u) << "every answer was waiting";
}

TEST_F(XModemTest, NothingToSendWritesNothing) {
  const Bytes block = Counting(1);
  // A sender without a link refuses at once, for a block and for the end of transmission alike.
  CXMODEM none(nullptr, &cancel);
  none.Reset();
  EXPECT_EQ(none.SendBlock(block.data(), 1), 0u);
  EXPECT_FALSE(none.SendEndOfTransmission(false));
  CXMODEM x(link.System(), &cancel);
  x.Reset();
  // No answer is queued here, so a block of length zero has to return before any wait.
  EXPECT_EQ(x.SendBlock(block.data(), 0), 0u);
  EXPECT_TRUE(link.pair().Sent(PortPair::A).empty());
}

TEST_F(XModemTest, EndOfTransmission) {
  struct Case {
    const char* name;
    bool noWait;
    Bytes answers;
    bool result;
    std::size_t eots;
  } cases[] = {
      {"no wait", true, {}, true, 1},
      {"NAK, NAK, ACK", false, {0x15, 0x15, 0x06}, true, 3},
      {"another byte", false, {'x'}, false, 1},
      {"ten NAKs", false, Bytes(10, 0x15), false, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link.ClearRecording();
    CXMODEM x(link.System(), &cancel);
    x.Reset();
    Answer(c.answers);
    EXPECT_EQ(x.SendEndOfTransmission(c.noWait), c.result);
    EXPECT_EQ(link.pair().Sent(PortPair::A), Bytes(c.eots, 0x04));
  }
  EXPECT_EQ(clock->Elapsed(), 0u);
}

TEST_F(XModemTest, SilenceAndCancelEndAWait) {
  const Bytes block = Counting(5);
  CXMODEM x(link.System(), &cancel);
  x.Reset();
  // Silence raises an error, while a refusal by the receiver returns 0, so callers have to handle
  // both.
  EXPECT_EQ(CodeOf([&] { x.SendBlock(block.data(), 5); }), 1460u);
  EXPECT_EQ(clock->Elapsed(), 10000u);
  // A block that timed out keeps its number, as it was not acknowledged.
  EXPECT_EQ(x.GetBlockNumber(), 1);
  EXPECT_EQ(CodeOf([&] { x.SendEndOfTransmission(false); }), 1460u);
  EXPECT_EQ(clock->Elapsed(), 20000u);
  cancel.Set();
  EXPECT_EQ(CodeOf([&] { x.SendBlock(block.data(), 5); }), 1223u);
  EXPECT_EQ(clock->Elapsed(), 20000u) << "a set cancel event ends the wait at once";
}

TEST_F(XModemTest, OnRequestTheFirstFrameWaitsForTheStartNak) {
  const Bytes block = Counting(128);
  // Three start requests have piled up: one starts the transfer, the others are dropped, so the
  // answer to block 1 is the receiver's real answer.
  Answer({0x15, 0x15, 0x15});
  CXMODEM x(link.System(), &cancel, CXMODEM::START_ON_REQUEST);
  x.Reset();
  std::thread receiver = clock->Spawn([&] {
    char frame[CXMODEM::kFrameSize];
    corvel::CPortMate mate(link.Peer().get());
    for (int i = 0; i < 2; ++i) {
      // The ACK is written only after a whole frame has arrived, so it cannot be among the early
      // bytes that the sender drops before block 1.
      mate.Read(frame, sizeof frame, 60000);
      mate.Write("\x06", 1, 1000);
    }
  });
  EXPECT_EQ(x.SendBlock(block.data(), 128), 128u);
  EXPECT_EQ(x.SendBlock(block.data(), 128), 128u) << "the start is awaited once";
  // The checks between the spawn and the join are EXPECT, not ASSERT: returning early with an
  // unjoined std::thread would end the program.
  receiver.join();
  EXPECT_EQ(Written().size(), 2u) << "no frame went out again for a stale start request";
  EXPECT_EQ(x.GetBlockNumber(), 3);
}

TEST_F(XModemTest, OnRequestAStartOtherThanNakRefusesAndSilenceTimesOut) {
  const Bytes block = Counting(10);
  {
    Answer({'C'});
    CXMODEM x(link.System(), &cancel, CXMODEM::START_ON_REQUEST);
    x.Reset();
    EXPECT_EQ(x.SendBlock(block.data(), 10), 0u);
    EXPECT_TRUE(link.pair().Sent(PortPair::A).empty()) << "nothing goes to a receiver that wants CRC";
  }
  // The first sender has already taken the 'C', so this one finds an empty line and waits out the
  // whole start limit.
  CXMODEM x(link.System(), &cancel, CXMODEM::START_ON_REQUEST);
  x.Reset();
  EXPECT_EQ(CodeOf([&] { x.SendBlock(block.data(), 10); }), 1460u);
  EXPECT_EQ(clock->Elapsed(), CXMODEM::kStartTimeoutMs);
}

}  // namespace
}  // namespace ferrox::test
