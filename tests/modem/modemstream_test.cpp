// The modem stream over an in-memory serial pair: the test plays the device at the far end and
// writes its replies as raw bytes; time comes from a manual clock the test moves.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "corvelport/portpair.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "rcvlib/portmate/portmate.h"
#include "sendrel/modem/modemstream.h"
#include "support/manual_clock.h"

namespace {

using corvel::CModemStream;
using corvel::test::PortPair;

class ModemStream : public ::testing::Test {
 protected:
  ModemStream() {
    pair.SystemPort()->Open();
    pair.PeerPort()->Open();
  }
  // The device's bytes, in one write (so in one chunk unless the pair cuts them).
  void Device(const std::string& bytes) {
    corvel::CPortMate peer(pair.PeerPort().get());
    ASSERT_TRUE(peer.Write(bytes.data(), static_cast<unsigned>(bytes.size()), corvel::CPortMate::kNoLimit));
  }
  // Waits until the stream's side holds n bytes (judged by data, not by time).
  void Arrived(unsigned n) {
    while (pair.SystemPort()->Read(nullptr, 0) < n) std::this_thread::yield();
  }
  std::string DeviceGot(unsigned n) {
    std::string bytes(n, '\0');
    corvel::CPortMate peer(pair.PeerPort().get());
    EXPECT_TRUE(peer.Read(bytes.data(), n, corvel::CPortMate::kNoLimit));
    return bytes;
  }
  // Moves the clock past a read's time limit once the read sleeps.
  std::thread AdvanceWhenAsleep(std::uint32_t ms) {
    return std::thread([this, ms] {
      if (clock->WaitForSleepers(1)) clock->Advance(ms);
    });
  }

  ferrox::test::ManualClockScope clock;
  PortPair pair;
  pellard::CEvent cancel;
  CModemStream stream{pair.SystemPort(), &cancel};
};

TEST_F(ModemStream, TwoRepliesInOneChunkGiveTwoLinesTheSecondWithoutWaiting) {
  Device("+CSQ: 17,99\r\nOK\r\n");
  pellard::ustring line;
  stream.ReadLine(line);
  EXPECT_EQ(line, L"+CSQ: 17,99");
  // No time at all: the second line is in the buffer already.
  stream.ReadLine(line, 0);
  EXPECT_EQ(line, L"OK");
  EXPECT_TRUE(stream.GetBuffer().empty());
}

struct MatchCase {
  const char* name;
  std::string bytes;
  std::vector<CModemStream::ReplyPattern> patterns;
  int index;
  std::wstring reply;
  std::wstring matched;
  std::wstring left;  // the buffer after the read
};

TEST_F(ModemStream, PatternsMatchInListOrderAndConsumeUpToTheirEnd) {
  const MatchCase cases[] = {
      {"the first pattern wins though the second matches earlier", "ERROR\r\nOK\r\n",
       {{L"", L"OK\r\n"}, {L"", L"ERROR\r\n"}}, 0, L"ERROR\r\n", L"OK\r\n", L""},
      {"the echo before the start text is consumed", "AT+GMR\r\r\n+GMR: 1.2\r\nOK\r\n",
       {{L"+GMR: ", L"\r\n"}}, 0, L"1.2", L"\r\n", L"OK\r\n"},
      {"an empty end text never matches, both empty is skipped", "OK\r\n",
       {{L"OK", L""}, {L"", L""}, {L"", L"\r\n"}}, 2, L"OK", L"\r\n", L""},
      {"\"OK\" is taken before any line end", "OK", {{L"", L"OK"}}, 0, L"", L"OK", L""},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    stream.Clear();
    Device(c.bytes);
    Arrived(static_cast<unsigned>(c.bytes.size()));
    pellard::ustring reply, matched;
    EXPECT_EQ(stream.ReadPatterns(reply, matched, c.patterns, CModemStream::kNoLimit, true), c.index);
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(matched, c.matched);
    EXPECT_EQ(stream.GetBuffer(), c.left);
  }
}

TEST_F(ModemStream, ACharacterSplitOverTwoReadsArrivesWhole) {
  pair.SetChunkLimit(PortPair::A, 1);
  Device("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\r\n");
  pellard::ustring line;
  stream.ReadLine(line);
  EXPECT_EQ(line, L"Gr\u00FC\u00DF \u20AC");
}

TEST_F(ModemStream, WriteLineSendsUtf8AndTheLineEnd) {
  stream.WriteLine(L"AT+NAME=\u00C5s");
  EXPECT_EQ(DeviceGot(13), "AT+NAME=\xC3\x85s\r\n");
}

TEST_F(ModemStream, TimeLimitWithoutThrowGivesEverythingReceived) {
  Device("partial");
  Arrived(7);
  std::thread mover = AdvanceWhenAsleep(1000);
  pellard::ustring reply, matched;
  EXPECT_EQ(stream.ReadUntil(reply, matched, nullptr, 1000, false), -1);
  mover.join();
  EXPECT_EQ(reply, L"partial");
  EXPECT_FALSE(matched.empty());
  EXPECT_TRUE(stream.GetBuffer().empty());
}

TEST_F(ModemStream, TimeLimitWithThrowAndReadLineBoundRaise1460) {
  struct Case {
    const char* name;
    std::function<void()> read;
    std::uint32_t advance;
  };
  const Case cases[] = {
      {"ReadUntil with throw",
       [&] {
         pellard::ustring r, m;
         stream.ReadUntil(r, m, L"OK", 500, true);
       },
       500},
      {"ReadLine's default bound",
       [&] {
         pellard::ustring r;
         stream.ReadLine(r);
       },
       CModemStream::kReadLineTimeoutMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::thread mover = AdvanceWhenAsleep(c.advance);
    try {
      c.read();
      ADD_FAILURE() << "no time-out";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 1460u);
    }
    mover.join();
  }
}

TEST_F(ModemStream, CancelFromAnotherThreadEndsAReadWithoutLimit) {
  std::thread canceller([&] {
    if (clock->WaitForSleepers(1)) cancel.Set();
  });
  try {
    pellard::ustring reply, matched;
    stream.ReadUntil(reply, matched, L"OK\r\n", CModemStream::kNoLimit, true);
    ADD_FAILURE() << "the read was not cancelled";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1223u);
  }
  canceller.join();
}

}  // namespace
