// The receiver information readings that convert more than one row's reply, against the simulated
// receiver over a pseudo-terminal: uptime, load, memory, user id, the clocks, the boot hash with its
// second path, the diagnostics report with its secrets masked, and a late answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <string>

#include "pellard/exception.h"
#include "simulator/lib/infotrees.h"
#include "support_sim/pty_rig.h"

namespace {

using ferrox::sim::InfoTree;
using ferrox::test::PtyRig;

// Each test starts from the full information tree and overrides just the values it looks at; the
// other readings rely on what that tree holds.
class InfoReadings : public ::testing::Test {
 protected:
  InfoReadings() { ferrox::sim::LoadInfoTree(rig.sim, InfoTree::Full); }
  PtyRig rig;
};

TEST_F(InfoReadings, UptimeTakesSecondsOrAClockText) {
  // Plain seconds and clock texts must agree: 90061 is 86400 + 3600 + 60 + 1, or 1d 01:01:01.
  // Quotes around the text are dropped, while 25 hours, 61 minutes, a word or an empty reply are
  // refused.
  const struct {
    const wchar_t* reply;
    std::int64_t seconds;  // -1: refused
  } cases[] = {
      {L"90061", 90061},      {L"3661", 3661},    {L"1d 01:01:01", 90061}, {L"12d 23:59:59", 12 * 86400 + 86399},
      {L"01:01:01", 3661},    {L"\"00:00:07\"", 7}, {L"abc", -1},          {L"1d 25:00:00", -1},
      {L"01:61:00", -1},      {L"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    rig.sim.SetValue(L"/par/rcv/uptime", c.reply);
    if (c.seconds < 0) {
      EXPECT_THROW(rig.mate->GetUptime(), pellard::CCommException);
    } else {
      EXPECT_EQ(rig.mate->GetUptime().GetTotalMilliseconds(), c.seconds * 1000);
    }
  }
}

TEST_F(InfoReadings, LoadIsTheLoadEntryOrAPlainNumber) {
  // The entry is found by name in either case and at any position. The LOAD=9 inside the quoted
  // NAME is part of a value and must not be taken; braces without the entry are refused.
  const struct {
    const wchar_t* reply;
    std::int64_t load;  // -1: refused
  } cases[] = {
      {L"{LOAD=12,IDLE=88}", 12}, {L"{idle=93,load=7}", 7}, {L"42", 42}, {L"{IDLE=1}", -1}, {L"busy", -1},
      {L"{NAME=\"a,LOAD=9\",LOAD=3}", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    rig.sim.SetValue(L"/par/load", c.reply);
    if (c.load < 0) {
      EXPECT_THROW(rig.mate->GetLoad(), pellard::CCommException);
    } else {
      EXPECT_EQ(rig.mate->GetLoad(), static_cast<unsigned>(c.load));
    }
  }
}

TEST_F(InfoReadings, MemoryAboveFourGibibytesAndTheUserIdComeWhole) {
  // 8388608 * 1024 is 8589934592 bytes, which would not fit in 32 bits.
  rig.sim.SetValue(L"/par/rcv/mem", L"8388608");  // KB
  EXPECT_EQ(rig.mate->GetMemorySize(), 8ull << 30);
  // Refused rather than wrapped round to a huge unsigned size.
  rig.sim.SetValue(L"/par/rcv/mem", L"-1");
  EXPECT_THROW(rig.mate->GetMemorySize(), pellard::CCommException);
  rig.sim.SetValue(L"/par/UserID", L"99999");
  EXPECT_EQ(rig.mate->GetUserId(), 99999u);
  // The default tree's memory is empty: the driver files of its communication slot take none of
  // its bytes.
  ASSERT_FALSE(rig.sim.Files().Names().empty());
  // The check above matters: without any file present, a full 5 GiB free would prove nothing.
  EXPECT_EQ(rig.mate->PrintDevBlkAFree(), 5ll << 30);
  // The free space follows the new limit exactly, although the files are still there.
  rig.sim.Files().SetLimits(6442450944, 256);
  EXPECT_EQ(rig.mate->PrintDevBlkAFree(), 6442450944);
}

TEST_F(InfoReadings, ClocksTakeSixNumbersAndClampALeapSecond) {
  pellard::CSystemTime t;
  rig.mate->GetRtcTime(t);
  EXPECT_EQ(t, pellard::CSystemTime(2024, 5, 17, 10, 20, 30));
  // Other separators, same six numbers, same time.
  rig.sim.SetValue(L"/par/dev/rtc/time", L"2024-05-17T10:20:30");
  rig.mate->GetRtcTime(t);
  EXPECT_EQ(t, pellard::CSystemTime(2024, 5, 17, 10, 20, 30));
  // No number, three numbers and seven numbers: whatever is not exactly six gives an all-zero time
  // without an exception.
  for (const wchar_t* unset : {L"unset", L"2024/05/17", L"1 2 3 4 5 6 7"}) {
    rig.sim.SetValue(L"/par/dev/rtc/time", unset);
    // Set to a real date on each pass, so that a zero year must come from the call and not from
    // the pass before.
    t = pellard::CSystemTime(2000, 1, 1);
    rig.mate->GetRtcTime(t);
    EXPECT_EQ(t.wYear, 0) << pellard::ustring(unset).toUtf8();
  }
  rig.mate->GetUtcTime(t, true);
  EXPECT_EQ(t, pellard::CSystemTime(2024, 5, 17, 10, 20, 31, 500));
  rig.sim.SetValue(L"/par/time/utc", L"2016-12-31,23:59:60.250");
  // With true, second 60 becomes 59 and the milliseconds stay; with false the 60 is passed on as
  // sent.
  rig.mate->GetUtcTime(t, true);
  EXPECT_EQ(t.wSecond, 59);
  EXPECT_EQ(t.wMilliseconds, 250);
  rig.mate->GetUtcTime(t, false);
  EXPECT_EQ(t.wSecond, 60);
  rig.sim.SetValue(L"/par/time/utc", L"not yet");
  rig.mate->GetUtcTime(t, true);
  EXPECT_EQ(t.wYear, 0);
}

TEST_F(InfoReadings, BootHashFallsBackToTheOlderPath) {
  EXPECT_EQ(rig.mate->GetBootDataHash(0), L"9f2c41aa");
  EXPECT_EQ(rig.mate->GetBootDataHash(2), L"c0ffee02");
  // Forgets the commands of the two readings above, so the next Take shows only those of the
  // failing one.
  rig.Take();
  // No hash exists for 7 on either path, so both are asked in this order before the exception.
  EXPECT_THROW(rig.mate->GetBootDataHash(7), pellard::CCommException);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,rcv/bootdata/cpu/7/sha/value",
                                                   L"print,rcv/ver/bootdata/cpu/7/hash"}));
  EXPECT_TRUE(rig.mate->IsBootDataValid(1));
  EXPECT_FALSE(rig.mate->IsBootDataValid(2));
  EXPECT_EQ(rig.mate->GetCoreMode(1), L"amp");
}

TEST_F(InfoReadings, DiagnosticsAreOneSectionPerAnsweredQueryWithSecretsMasked) {
  rig.sim.LoadTree(ferrox::sim::InfoTreeFile());
  const pellard::ustring dump = rig.mate->DumpDiagnostics();
  // This alone would also hold if the entry were missing altogether, so the next two checks make
  // sure that the masked field and its neighbour are there.
  EXPECT_EQ(dump.find(L"s3cret"), pellard::ustring::npos);
  EXPECT_NE(dump.find(L"passwd=***}"), pellard::ustring::npos);
  EXPECT_NE(dump.find(L"user=\"survey\""), pellard::ustring::npos);
  // The report is the queries in order, each answered one a section; the tree has no STACK.
  pellard::ustring expected;
  // The text matched so far is always the start of the dump. Each query must be found exactly
  // where it ends, which proves the order and leaves no room for stray text between sections.
  for (const pellard::ustring& query : corvel::CZqvReceiverMate::DiagnosticsQueries()) {
    if (query == L"print,STACK:on") continue;
    const std::size_t at = dump.find(query + L"\r\n", expected.size());
    ASSERT_EQ(at, expected.size()) << query.toUtf8();
    const std::size_t end = dump.find(L"\r\n\r\n", at);
    ASSERT_NE(end, pellard::ustring::npos);
    // A section ends with an empty line, two CR LF pairs, so the 4 takes these characters in.
    expected = dump.substr(0, end + 4);
  }
  // Nothing may follow the last section.
  EXPECT_EQ(expected, dump);
  EXPECT_NE(dump.find(L"print,/par/pos/hd:on\r\n{mode=on,base=1.25}\r\n\r\n"), pellard::ustring::npos);
  EXPECT_NE(dump.find(L"print,/dev/blk/a&blocks:on\r\na&blocks=3906250\r\n\r\n"), pellard::ustring::npos);
}

TEST(InfoSecrets, MaskingFollowsTheStructureOfTheReply) {
  PtyRig rig;
  rig.sim.LoadTree(ferrox::sim::InfoTreeFile());
  // The value holds a comma, a brace and an escaped quote. Masking must run to the real closing
  // quote; stopping at the first comma or brace would leave part of the value in the report.
  rig.sim.SetValue(L"/par/net/ftp/passwd", L"\"a,b}c\\\"d\"");
  rig.sim.SetValue(L"/par/modem/a/pin", L"1234");
  // Here passwd= is text inside another field's value, not a field name, so it has to stay
  // readable.
  rig.sim.SetValue(L"/par/modem/a/apn", L"\"passwd=x\"");
  const pellard::ustring dump = rig.mate->DumpDiagnostics();
  EXPECT_NE(dump.find(L"ftp={user=\"survey\",passwd=***}"), pellard::ustring::npos);
  EXPECT_NE(dump.find(L"a={pin=***,apn=\"passwd=x\"}"), pellard::ustring::npos);
  // Looks through the whole report, so the pin must be masked in every section that prints it.
  EXPECT_EQ(dump.find(L"1234"), pellard::ustring::npos);
}

// A late answer arrives when the clock reaches its time, not before: a delay longer than the
// mate's time-out ends the command with 1460; a shorter one is answered after the clock moves.
TEST_F(InfoReadings, ALateAnswerWaitsForTheClock) {
  rig.sim.AddFault({ferrox::sim::Fault::Kind::Delay, L"/par/rcv/id", {}, {}, {}, 0, 1000});
  // The call blocks until the answer comes, so it runs on its own thread while this one moves the
  // clock.
  auto late = std::async(std::launch::async, [&] { return rig.mate->PrintRcvId(); });
  // The command must be held before the clock moves; otherwise the 1000 ms could start after the
  // advance and the answer would never fall due.
  ASSERT_TRUE(rig.sim.WaitForHeld(1));
  // One short of the delay, so the answer is still held; the last step of 1 makes it due.
  rig.clock->Advance(999);
  rig.sim.SetValue(L"/par/rcv/id", L"changed");  // the answer was made when the command came
  rig.clock->Advance(1);
  EXPECT_EQ(late.get(), L"SIM0000042");

  rig.sim.ClearFaults();
  // The delay has to stay longer than the time-out plus 10 advanced below, or the command would be
  // answered instead of timing out.
  rig.sim.AddFault({ferrox::sim::Fault::Kind::Delay, L"/par/rcv/id", {}, {}, {}, 0, 60000});
  rig.sim.ClearLog();
  auto timedOut = std::async(std::launch::async, [&] { return rig.mate->PrintRcvId(); });
  ASSERT_TRUE(rig.sim.WaitForHeld(1));
  rig.clock->Advance(rig.mate->GetDefaultTimeout() + 10);  // past the session's own deadline too
  try {
    timedOut.get();
    ADD_FAILURE() << "answered before its time";
  } catch (const pellard::CWinException& e) {
    // The time-out reaches the caller as an exception through the future, with the code the
    // session reports.
    EXPECT_EQ(e.GetErrorCode(), 1460u);
  }
}

}  // namespace
