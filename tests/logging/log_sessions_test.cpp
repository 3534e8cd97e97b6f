// The receiver logs' settings, their refresh and the start of logging, against the simulated
// receiver over a pty: what is read, what each failing optional read clears, what OK writes back
// (only what changed), a refresh pass's files, and the exact commands of a start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support_sim/pty_rig.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/logging/LogFileRefresh.h"
#include "tessanlib/logging/LogSessionIo.h"
#include "tessanlib/logging/LogStart.h"

namespace tessanlib::testing {
namespace {

using corvel::zqv::EDev;
using ferrox::sim::Fault;
using logging::LogStartQuestions;

constexpr EDev kA = EDev(1200), kLogSessionsB = EDev(1201), kC = EDev(1202);

// Each test starts with a fresh rig loaded from logging.xml. caps outlives a single Read, so a
// test can hand the flags found while reading on to a later write.
class LogSessions : public ::testing::Test {
 protected:
  LogSessions() { rig.sim.LoadTree(SimProfileFile("logging.xml")); }

  // Fills caps as a side effect, and lets an exception from a needed read through to the test.
  LogSessionMap Read() {
    LogSessionMap logs;
    logging::ReadLogSessions(*rig.mate, caps, logs);
    return logs;
  }
  // Makes the receiver answer one command word on one path with an error reply. With the default
  // word only reads are refused, so a test that needs a failing create must name it.
  void Refuse(const std::wstring& path, const std::wstring& word = L"print", unsigned count = 0) {
    Fault f = FaultOn(Fault::Kind::Error, path, word, L"{2,,wrong 1st parameter}");
    f.count = count;
    rig.sim.AddFault(f);
  }
  // Matches any part of a command, so a short part such as quota covers every command that holds
  // it. That makes a false result a strong proof that nothing of the kind was sent.
  bool Sent(const std::vector<std::wstring>& log, const std::wstring& part) {
    for (const std::wstring& c : log) {
      if (c.find(part) != std::wstring::npos) return true;
    }
    return false;
  }

  ferrox::test::PtyRig rig;
  LogCapabilities caps;
};

// The stored numbers are list positions or codes: destination c becomes drive 2, counted from a as
// 0, and RINEX 3.05 becomes 9. In log/imp the place in the list selects the log, so {n,Yes} turns
// a off and b on and has no entry for c.
TEST_F(LogSessions, EveryFilePortIsReadWithItsSettings) {
  rig.sim.SetValue(L"/par/log/b/msgset", L"def2");
  rig.sim.SetValue(L"/par/log/b/dev", L"c");
  rig.sim.SetValue(L"/par/log/b/rinex", L"3.05");
  rig.sim.SetValue(L"/par/log/imp", L"{n,Yes}");
  const LogSessionMap logs = Read();
  ASSERT_EQ(logs.size(), 3u);
  const LogSessionSettings& b = logs.at(kLogSessionsB);
  EXPECT_EQ(b.elevationMask, 5);
  EXPECT_EQ(b.prefix, L"logb");
  EXPECT_EQ(b.period, 1.0);
  EXPECT_EQ(b.messageSet, L"def2");
  EXPECT_EQ(b.drive, 2);
  EXPECT_EQ(b.rinex, 9);
  EXPECT_TRUE(b.useForMinter);
  EXPECT_FALSE(logs.at(kA).useForMinter);
  EXPECT_FALSE(logs.at(kC).useForMinter) << "beyond the end of the list";
  EXPECT_TRUE(caps.hasRotationMultiplier && caps.hasRinex && caps.hasMessageSet && caps.hasDestination && caps.hasQuotas);
}

// A board name that starts with KB33, in upper or lower case, raises the limit to 6000 files; the
// other board here gets 3000.
TEST_F(LogSessions, TheBoardDecidesTheFileQuotaInAnyLetterCase) {
  for (const auto& [board, quota] : {std::pair{L"KB33_2.0", 6000}, {L"kb33_1", 6000}, {L"MBS_2.1", 3000}}) {
    rig.sim.SetValue(L"/par/rcv/ver/board", board);
    Read();
    EXPECT_EQ(caps.maxQuotaFiles, quota) << pellard::ustring(board).toUtf8();
  }
}

// The refusal hits log a, which is read first. The flag it clears must then keep the same read
// from being sent for b, and the failure must not cost any of the three logs.
TEST_F(LogSessions, AFailingOptionalReadClearsItsCapabilityForEveryLog) {
  struct Case {
    const wchar_t* path;  // of log a
    bool LogCapabilities::*capability;
    const wchar_t* laterRead;  // of log b, never sent
  };
  const Case cases[] = {
      {L"/par/log/a/rot/mul", &LogCapabilities::hasRotationMultiplier, L"print,log/b/rot/mul"},
      {L"/par/log/a/rinex", &LogCapabilities::hasRinex, L"print,log/b/rinex"},
      {L"/par/log/a/msgset", &LogCapabilities::hasMessageSet, L"print,log/b/msgset"},
      {L"/par/log/a/path", &LogCapabilities::hasDestination, L"print,log/b/dev"},
      {L"/par/log/a/quota/time", &LogCapabilities::hasQuotas, L"print,log/b/quota/size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.path).toUtf8());
    rig.sim.ClearFaults();
    // A flag cleared by the previous case would otherwise still be off here and hide whether this
    // case's refusal cleared it.
    caps = LogCapabilities{};
    // These differ from the defaults, so a default found after the read shows that the receiver's
    // value was not taken over.
    rig.sim.SetValue(L"/par/log/a/rot/mul", L"7");
    rig.sim.SetValue(L"/par/log/a/quota/size", L"9");
    Refuse(c.path);
    // Empties the record of commands, so that the check after Read sees only what that Read sent.
    rig.Take();
    const LogSessionMap logs = Read();
    EXPECT_FALSE(caps.*c.capability);
    EXPECT_FALSE(Sent(rig.Take(), c.laterRead));
    ASSERT_EQ(logs.size(), 3u);
    const LogSessionSettings defaults;
    const LogSessionSettings& a = logs.at(kA);
    if (c.capability == &LogCapabilities::hasRotationMultiplier) {
      EXPECT_EQ(a.rotationMultiplier, 1);
    }
    // Looked up on b, whose set name was never asked for and so must still be the default def.
    if (c.capability == &LogCapabilities::hasMessageSet) {
      EXPECT_EQ(logs.at(kLogSessionsB).messageSet, L"def");
    }
    if (c.capability == &LogCapabilities::hasDestination) {
      EXPECT_EQ(a.drive, defaults.drive);
    }
    // Only quota/time is refused, yet the size of 9 on the receiver must not appear either: the
    // quotas are taken as a group or not at all.
    if (c.capability == &LogCapabilities::hasQuotas) {
      EXPECT_EQ(a.quotaSize, 0u) << "the group keeps its defaults";
    }
  }
}

// The name prefix has no capability flag to clear, so its failed read ends the whole reading with
// an exception.
TEST_F(LogSessions, ANeededReadThatFailsReachesTheCaller) {
  Refuse(L"/par/cmd/create/pre/b");
  EXPECT_THROW(Read(), pellard::CCommException);
}

// The writer compares the two maps with each other and not with the receiver. The period of a is
// equal in both, so the 2.00 set meanwhile is not overwritten.
TEST_F(LogSessions, WritingSendsOnlyWhatChangedAndNothingOfClearedCapabilities) {
  const LogSessionMap read = Read();
  LogSessionMap edited = read;
  edited[kLogSessionsB].prefix = L"rover \"1\"";
  edited[kLogSessionsB].quotaFiles = 5;
  edited[kLogSessionsB].messageSet = L"def2";
  edited[kC].useForMinter = true;
  edited[kC].period = 0.5;
  rig.sim.SetValue(L"/par/log/a/sc/period", L"2.00");  // changed on the receiver meanwhile: kept
  rig.Take();
  logging::WriteLogSessionChanges(*rig.mate, caps, read, edited);
  // Commands run log by log, with the shared log/imp list last. Quotes inside the prefix are
  // escaped, the period carries six decimals, and the empty places in {,,y} stand for a and b,
  // whose flags did not change.
  const std::vector<std::wstring> expected = {
      L"set,cmd/create/pre/b,\"rover \\\"1\\\"\"", L"set,log/b/msgset,def2", L"set,log/b/quota/num,5",
      L"set,log/c/sc/period,0.500000",          L"set,log/imp,{,,y}",
  };
  EXPECT_EQ(rig.Take(), expected);

  // The same two maps give the same differences again, so the missing quota and set name can only
  // come from the cleared flags.
  LogCapabilities cleared = caps;
  cleared.hasQuotas = cleared.hasMessageSet = false;
  logging::WriteLogSessionChanges(*rig.mate, cleared, read, edited);
  const auto again = rig.Take();
  EXPECT_FALSE(Sent(again, L"quota") || Sent(again, L"msgset"));
}

// The new prefix is a valid change to the same log. The empty command record therefore shows that
// the set name is checked before any part of that log is sent, so a refusal leaves no half-written
// log.
TEST_F(LogSessions, ASetNameThatWouldChangeTheCommandIsRefusedBeforeTheLogIsWritten) {
  const LogSessionMap read = Read();
  LogSessionMap edited = read;
  edited[kA].prefix = L"x";
  edited[kA].messageSet = L"def,em,/dev/ser/a,/msg/x";
  rig.Take();
  EXPECT_THROW(logging::WriteLogSessionChanges(*rig.mate, caps, read, edited), pellard::CWinException);
  EXPECT_TRUE(rig.Take().empty());
}

TEST_F(LogSessions, ARefreshPassFollowsTheFilesAndTheirGrowth) {
  rig.sim.SetValue(L"/cur/file/a", L"/log/2023/a.zqv");
  rig.sim.SetValue(L"/cur/file/c", L"/blk/c/x.zqv");
  rig.sim.SetValue(L"/par/out/cur/file/a", L"{wyn/RT={1.00,0.00,0,0x0},wyn/SI={0.50,0.00,0,0x0}}");
  rig.sim.SetValue(L"/par/out/cur/file/c", L"{wyn/RT={0.00,0.00,0,0x0},wyn/SI={2.00,0.00,0,0x0}}");
  CLogFileRefresh refresh(rig.receiver, nullptr);
  const std::set<EDev> ports = {kA, kLogSessionsB, kC};
  const auto first = refresh.Pass(ports, [] { return true; });
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 2u) << "b is idle";
  EXPECT_EQ(first->at(kA).name, L"2023/a.zqv");
  EXPECT_EQ(first->at(kA).currentPeriod, 0.0);
  EXPECT_EQ(first->at(kC).name, L"/blk/c/x.zqv");
  EXPECT_EQ(first->at(kC).currentPeriod, 2.0);
  // Three seconds on the simulated clock at 100 bytes a second make the 300 bytes expected below.
  rig.clock.clock().Advance(3000);
  const auto second = refresh.Pass(ports, [] { return true; });
  ASSERT_TRUE(second);
  EXPECT_EQ(second->at(kA).size, first->at(kA).size + 300) << "100 bytes a second";
}

// The refused &full query switches the refresh object to the plain query for good, but only from
// the next pass on, so a port with an open file is missing from the first result. The size query
// stays refused, which gives -1 and does not drop the file.
TEST_F(LogSessions, AReceiverWithoutFullNamesIsAskedWithoutThemFromThenOn) {
  rig.sim.SetValue(L"/cur/file/a", L"a.zqv");
  Refuse(L"/cur/file/a&full");
  Refuse(L"/cur/file/a&size");
  CLogFileRefresh refresh(rig.receiver, nullptr);
  const auto failing = refresh.Pass({kA}, [] { return true; });
  ASSERT_TRUE(failing);
  EXPECT_TRUE(failing->empty()) << "idle in the failing pass";
  EXPECT_FALSE(refresh.UsesFull());
  rig.Take();
  const auto next = refresh.Pass({kA}, [] { return true; });
  ASSERT_TRUE(next);
  EXPECT_EQ(next->at(kA).name, L"a.zqv");
  EXPECT_EQ(next->at(kA).size, -1) << "an unreadable size";
  EXPECT_EQ(next->at(kA).currentPeriod, -1.0) << "no message output";
  EXPECT_FALSE(Sent(rig.Take(), L"&full"));
}

// The callback is asked again as the pass goes on and says no the third time. The result is then
// empty as a whole, not a map of the ports already read, so a caller can't mistake unread ports
// for idle ones.
TEST_F(LogSessions, APassCutShortPublishesNothing) {
  CLogFileRefresh refresh(rig.receiver, nullptr);
  int asked = 0;
  EXPECT_FALSE(refresh.Pass({kA, kLogSessionsB, kC}, [&] { return ++asked < 3; }));
  EXPECT_EQ(asked, 3);
}

TEST_F(LogSessions, TheTypedPeriodMustNotOutrunTheReceiversRates) {
  struct Case {
    const wchar_t* raw;
    const wchar_t* pos;
    double period;
    bool allowed;
  };
  const Case cases[] = {{L"50", L"50", 0.01, true},   {L"100", L"50", 0.01, false}, {L"100", L"50", 0.05, false},
                        {L"100", L"100", 0.1, true},  {L"50", L"200", 0.1, false},  {L"100", L"100", 10.0, true}};
  for (const Case& c : cases) {
    rig.sim.SetValue(L"/par/raw/msint", c.raw);
    rig.sim.SetValue(L"/par/pos/msint", c.pos);
    EXPECT_EQ(logging::IsLoggingPeriodAllowed(*rig.mate, L"/msg/def", c.period), c.allowed) << c.period;
  }
}

// The steps build on one another. The core is set back to RUN before the drive's size becomes 0,
// so the last refusal is due to the drive alone.
TEST_F(LogSessions, StorageIsReadyWithADriveAndARunningCore) {
  EXPECT_TRUE(logging::IsLogStorageReady(*rig.mate));
  rig.sim.SetValue(L"/dev/icomm_loc", L"");
  rig.sim.SetValue(L"/par/dev/core/1/state", L"boot");
  EXPECT_FALSE(logging::IsLogStorageReady(*rig.mate));
  rig.sim.SetValue(L"/par/dev/core/1/state", L"RUN");
  EXPECT_TRUE(logging::IsLogStorageReady(*rig.mate));
  rig.sim.SetValue(L"/par/dev/blk/a/size", L"0");
  EXPECT_FALSE(logging::IsLogStorageReady(*rig.mate));
}

// Adds a start of logging on log a to the reading fixture. The answers to the questions are chosen
// by the test, and every question is recorded in the order it came.
class LogStart : public LogSessions {
 protected:
  // The start's commands; the questions asked go to asked.
  std::vector<std::wstring> Start(const std::wstring& name, double period, bool apply = true, int replace = qwl::IDNO) {
    // The settings are read afresh and then changed by edit in the local copy only. The receiver
    // keeps its old values, and that difference is what the start has to ask about.
    LogSessionMap logs = Read();
    log = logs.at(kA);
    edit(log);
    LogStartQuestions ask;
    ask.applyValues = [&](const pellard::ustring& q) {
      asked.push_back(q);
      return apply;
    };
    ask.replaceFile = [&](const pellard::ustring& file) {
      asked.push_back(file);
      return replace;
    };
    // Recorded as a plain word among the questions, so a test can check both that the site step
    // ran and where it came.
    ask.sendSite = [&](corvel::CZqvReceiverMate&) { asked.push_back(L"site"); };
    // Drops the commands of the reading above, so the returned list holds the start's own. If the
    // start throws, nothing is returned and the test must look at the simulator's log instead.
    rig.Take();
    logging::StartFileLogging(*rig.mate, kA, log, name, period, ask);
    return rig.Take();
  }
  std::function<void(LogSessionSettings&)> edit = [](LogSessionSettings&) {};
  LogSessionSettings log;
  std::vector<pellard::ustring> asked;
};

// The prefix is read and found equal, so only the mask is asked about and set. A period of 0
// leaves the message path without a suffix, and the name loga1.zqv is made by the receiver in
// answer to create.
TEST_F(LogStart, AGeneratedNameAsksOnlyAboutTheDifferingMask) {
  edit = [](LogSessionSettings& s) { s.elevationMask = 10; };
  const std::vector<std::wstring> expected = {L"print,out/elm/cur/file/a", L"print,cmd/create/pre/a",
                                              L"set,out/elm/cur/file/a,10", L"create,:a",
                                              L"em,/cur/file/a,/msg/def"};
  EXPECT_EQ(Start(L"", 0.0), expected);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], L"Do you want to apply new values for:\r\n- Elevation Mask");
  EXPECT_EQ(asked[1], L"site");
  EXPECT_EQ(rig.sim.GetValue(L"/cur/file/a"), L"loga1.zqv");
}

// The prefix differs as well, yet the question names only the mask, because a typed name makes the
// prefix irrelevant. The comma that ends cmd/create/pre/a, lets the check match a write, which has
// a value after it, but not a read.
TEST_F(LogStart, NoKeepsTheReceiversValuesAndATypedNameNeverTouchesThePrefix) {
  edit = [](LogSessionSettings& s) {
    s.elevationMask = 10;
    s.prefix = L"other";
  };
  const auto sent = Start(L"site#1", 0.0, false);
  EXPECT_FALSE(Sent(sent, L"set,out/elm") || Sent(sent, L"cmd/create/pre/a,"));
  EXPECT_EQ(asked.front(), L"Do you want to apply new values for:\r\n- Elevation Mask");
  EXPECT_EQ(sent.back(), L"em,/cur/file/a,/msg/def");
}

// No appends by opening the existing file, Yes removes it first, and Cancel sends nothing after
// the existence check, not even the message output.
TEST_F(LogStart, ATypedNameThatExistsIsReplacedAppendedToOrLeft) {
  struct Case {
    int answer;
    std::vector<std::wstring> tail;  // after the existence check
  };
  const Case cases[] = {
      {qwl::IDNO, {L"set,/cur/file/a,\"site#1\"", L"em,/cur/file/a,/msg/def"}},
      {qwl::IDYES, {L"remove,\"/log/site#1\"", L"set,/cur/file/a,\"site#1\"", L"em,/cur/file/a,/msg/def"}},
      {qwl::IDCANCEL, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Written anew for each case, since the Yes answer removes it and the next case needs it to
    // exist.
    rig.sim.Files().Write(L"/log/site#1", {1, 2, 3});
    asked.clear();
    const auto sent = Start(L"site#1", 0.0, true, c.answer);
    const auto check = std::find(sent.begin(), sent.end(), L"list,\"/log/site#1\"");
    ASSERT_NE(check, sent.end());
    EXPECT_EQ(std::vector<std::wstring>(check + 1, sent.end()), c.tail);
    EXPECT_EQ(asked.front(), L"site#1");
  }
}

// The extension is recognised in any letter case, so SITE.ZQV is not given a second one.
TEST_F(LogStart, TheReceiversExtensionIsAddedWhereAnApplicationProcessorKeepsTheFiles) {
  rig.sim.SetValue(L"/dev/icomm_loc", L"");
  for (const auto& [typed, named] : {std::pair{L"site#1", L"site#1.zqv"}, {L"SITE.ZQV", L"SITE.ZQV"}}) {
    const auto sent = Start(typed, 0.0);
    EXPECT_TRUE(Sent(sent, L"set,/cur/file/a,\"" + std::wstring(named) + L"\"")) << pellard::ustring(typed).toUtf8();
  }
}

// A period of -1 takes the log's own setting, here 1.0, and a positive one is used as given. Both
// are sent with six decimals after a colon.
TEST_F(LogStart, ThePeriodChoiceGoesIntoTheMessagePath) {
  edit = [](LogSessionSettings& s) { s.period = 1.0; };
  EXPECT_EQ(Start(L"", -1.0).back(), L"em,/cur/file/a,/msg/def:1.000000");
  rig.sim.SetValue(L"/cur/file/a", L"");
  EXPECT_EQ(Start(L"", 0.2).back(), L"em,/cur/file/a,/msg/def:0.200000");
}

TEST_F(LogStart, AnErrorInAStepStopsTheStartThere) {
  Refuse(L"/", L"create");
  EXPECT_THROW(Start(L"", 0.0), pellard::CCommException);
  // The whole command log is searched because Start threw before it could return its part.
  EXPECT_FALSE(Sent(ferrox::test::Commands(rig.sim), L"em,")) << "nothing after the failing step";
  EXPECT_TRUE(std::find(asked.begin(), asked.end(), L"site") == asked.end());
}

}  // namespace
}  // namespace tessanlib::testing
