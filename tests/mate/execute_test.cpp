// The mate's command path against a recording session: what Execute sends, how each outcome of a
// command becomes a result or an error, the ping, the identity probes and the file commands.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "fakes.h"
#include "pellard/timeouts.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"
#include "support/manual_clock.h"
#include "support/win_code.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::ISession;
using ferrox::test::Answer;
using ferrox::test::ErrorReply;
using ferrox::test::FakeReceiver;
using ferrox::test::kDefaultTimeout;
using ferrox::test::Pending;
using ferrox::test::Reply;

using ferrox::test::WinCode;

// Each test scripts how the session completes a command, calls the mate, and compares the result
// or error code with the commands recorded. The mate is built inside the tests because its
// constructor arguments (flags, time-out factor, cancel event) are part of what is tested. Where a
// wait has to last, the command is left pending and a manual clock, the session's time-out check
// or a second thread ends it.
class MateTest : public ::testing::Test {
 protected:
  void Script(std::function<Answer(const ISession::COMMAND&)> script) {
    receiver->session->SetScript(std::move(script));
  }
  std::vector<std::wstring> Texts() const { return receiver->session->Texts(); }

  std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
};

TEST_F(MateTest, ExecuteBuildsOneCommandAndTrimsTheReply) {
  CZqvReceiverMate mate(receiver, 3, 7);
  // The outer blanks and the enclosing quotes come off, while the escaped quotes inside keep their
  // backslashes.
  Script([](const ISession::COMMAND&) { return Reply(L"  \"a \\\"b\\\"\"  "); });
  EXPECT_EQ(mate.Execute(L"print,x", 1, 0, 5), L"a \\\"b\\\"");
  // A quote without its partner is not an enclosing pair, so it stays in the result.
  Script([](const ISession::COMMAND&) { return Reply(L"\"open"); });
  EXPECT_EQ(mate.Execute(L"print,y", 2, 1234, 0), L"\"open");
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].cacheMode, 1);
  EXPECT_EQ(sent[0].flags, 5u);
  // A time-out of 0 asks for the default, here 7 * 3036 = 21252 ms. The 1234 given to the second
  // command is used as it is, without the factor.
  EXPECT_EQ(sent[0].timeout, 7u * (36 + 3000));  // the factor times the default base
  EXPECT_EQ(sent[0].keepTime, 10000u);
  EXPECT_EQ(sent[1].timeout, 1234u);
  // A notice of its own for each command keeps the completion of one from ending the wait for
  // another.
  EXPECT_NE(sent[0].notice, sent[1].notice);
}

TEST_F(MateTest, AnErrorReplyIsACommException) {
  CZqvReceiverMate mate(receiver);
  Script([](const ISession::COMMAND&) { return ErrorReply(L"{2,,wrong 1st parameter}"); });
  try {
    mate.Execute(L"print,/par/nothing", 0, 0, 1);
    FAIL() << "no error";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(e.GetCommand(), L"print,/par/nothing");
    // The reply is kept with its braces, so that a caller can still parse the class and text out
    // of it.
    EXPECT_EQ(e.GetReply(), L"{2,,wrong 1st parameter}");
    EXPECT_EQ(e.GetDevice(), L"Receiver");
  }
}

TEST_F(MateTest, TimedOutAndStillPendingCommandsRaise1460WithTheCommand) {
  CZqvReceiverMate mate(receiver);
  // A command whose final status is still pending counts as timed out, so callers meet one code
  // for both.
  for (int status : {1460, ISession::STATUS_PENDING}) {
    Script([&](const ISession::COMMAND&) { return Answer{status, L"", true}; });
    try {
      mate.Execute(L"print,rcv/sn", 0, 0, 1);
      FAIL() << "no error for " << status;
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 1460u);
      EXPECT_NE(e.GetMessage().find(L"print,rcv/sn"), std::wstring::npos);
    }
  }
  // Other codes pass through unchanged; 995 is ERROR_OPERATION_ABORTED in Windows.
  Script([](const ISession::COMMAND&) { return Answer{995, L"", true}; });
  EXPECT_EQ(WinCode([&] { mate.Execute(L"", 0, 0, 1); }), 995u) << "a cancelled command is no success";
}

TEST_F(MateTest, TheCancelEventCancelsTheSessionThenRaises1223) {
  pellard::CEvent stop;
  CZqvReceiverMate mate(receiver, stop, 0, 5);
  Script([&](const ISession::COMMAND&) {
    // Set from within the script, the event comes after the check made before sending, so it is
    // the wait that must notice it.
    stop.Set();
    return Pending();
  });
  EXPECT_EQ(WinCode([&] { mate.Execute(L"print,rcv/sn", 0, 0, 1); }), 1223u);
  EXPECT_EQ(receiver->session->Cancels(), 1);
  // The cancelled command must not stay behind in the session, where its late reply could still
  // arrive.
  EXPECT_EQ(receiver->session->GetPendingCount(), 0u);
  // A reply that is in wins over a cancel event set meanwhile.
  stop.Reset();
  Script([&](const ISession::COMMAND&) {
    stop.Set();
    return Reply(L"ok");
  });
  EXPECT_EQ(mate.Execute(L"print,rcv/sn", 0, 0, 1), L"ok");
  // Once the cancel event is set, a command is not sent at all: a stopped worker asks nothing more.
  const std::size_t sent = Texts().size();
  // The event is still set from the script above, as nothing has reset it since.
  EXPECT_EQ(WinCode([&] { mate.Execute(L"print,rcv/id", 0, 0, 1); }), 1223u);
  EXPECT_EQ(Texts().size(), sent);
}

// A notice nobody can wait on: the wait itself fails.
class BrokenNoticeMate : public CZqvReceiverMate {
 public:
  using CZqvReceiverMate::CZqvReceiverMate;

 protected:
  // Execute gets the object it waits on from this virtual, which makes it the place to put in a
  // handle that cannot be waited on.
  std::shared_ptr<corvel::INoticeOverlapped> CreateNotice() override {
    struct Broken : corvel::INoticeOverlapped {
      void Signal(unsigned, std::uint32_t) override {}
      Record GetRecord() const override { return {}; }
      std::uint32_t GetCode() const override { return 0; }
      const pellard::WaitHandle& GetHandle() const override { return m_handle; }
      void Reset() override {}
      pellard::WaitHandle GetWaitHandle() const override { return m_handle; }
      pellard::WaitHandle m_handle;  // empty
    };
    return std::make_shared<Broken>();
  }
};

TEST_F(MateTest, AFailedWaitRaises1359) {
  BrokenNoticeMate mate(receiver, 0, 5);
  // A wait that fails is told apart from one that runs out: 1359 here, 1460 for a time-out.
  EXPECT_EQ(WinCode([&] { mate.Execute(L"print,rcv/sn", 0, 0, 1); }), 1359u);
}

TEST_F(MateTest, ASilentReceiverTimesOutWhenTheCommandsTimeOutPasses) {
  ferrox::test::ManualClockScope clock;
  CZqvReceiverMate mate(receiver);
  Script([](const ISession::COMMAND&) { return Pending(); });
  // The mate does not declare the time-out by itself. It asks the session to check, and the
  // session completes the command with 1460.
  receiver->session->OnCheckTimeouts([&] { receiver->session->CompletePending(1460); });
  // Execute blocks until the command ends, so it runs on a second thread while this one moves the
  // clock.
  auto result = std::async(std::launch::async,
                           [&] { return WinCode([&] { mate.Execute(L"print,rcv/sn", 0, 0, 1); }); });
  // The clock may move only once the mate is asleep; moved earlier, the time would pass before the
  // wait began and the deadline would lie later than expected.
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(kDefaultTimeout - 1);
  // One millisecond short of the deadline the mate must still be asleep and must not have asked
  // for a check.
  ASSERT_TRUE(clock->WaitForSleepers(1));
  EXPECT_EQ(receiver->session->Checks(), 0);
  clock->Advance(1);
  EXPECT_EQ(result.get(), 1460u);
  EXPECT_EQ(receiver->session->Checks(), 1);
}

TEST_F(MateTest, AReplyStillComingKeepsTheWaitGoing) {
  ferrox::test::ManualClockScope clock;
  CZqvReceiverMate mate(receiver);
  Script([](const ISession::COMMAND&) { return Pending(); });
  // The first check finds the command still active (a piece came); the second finds its reply.
  std::promise<void> firstCheck;
  receiver->session->OnCheckTimeouts([&] {
    // A promise can be set only once, hence the test for the first check.
    if (receiver->session->Checks() == 1) firstCheck.set_value();
    if (receiver->session->Checks() == 2) receiver->session->CompletePending(0, L"late");
  });
  auto result = std::async(std::launch::async, [&] { return mate.Execute(L"print,rcv/sn", 0, 500, 1); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(500);
  // The first check must have run before sleepers are counted again, or the sleeper of the first
  // wait could be taken for that of the second.
  ASSERT_EQ(firstCheck.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  ASSERT_TRUE(clock->WaitForSleepers(1)) << "the mate waits on";
  EXPECT_EQ(receiver->session->Checks(), 1);
  // The second wait lasts another full 500 ms, the command's own time-out.
  clock->Advance(500);
  EXPECT_EQ(result.get(), L"late");
}

TEST_F(MateTest, OnlyAPumpingMateOnTheUiThreadRunsTheMessageLoop) {
  for (unsigned flags : {0u, 1u}) {
    SCOPED_TRACE(flags);
    ferrox::test::ManualClockScope clock;
    CZqvReceiverMate mate(receiver, flags, 5);
    int pumps = 0;
    // The hook stands in for the message loop: it counts its calls and completes the command, so a
    // pumping wait ends without the clock.
    pellard::SetMsgSleepHook([&](std::uint32_t, pellard::Waitable*) {
      ++pumps;
      receiver->session->CompletePending(0, L"done");
      return false;
    });
    // Both passes run on a thread marked as the UI thread, which leaves the flag as the only
    // difference.
    pellard::SetUiThread();
    Script([](const ISession::COMMAND&) { return Pending(); });
    std::thread completer([&] {
      // A wait that does not pump sleeps on the clock; complete it from here.
      if (flags == 0 && clock->WaitForSleepers(1)) receiver->session->CompletePending(0, L"done");
    });
    EXPECT_EQ(mate.Execute(L"print,rcv/sn", 0, 0, 1), L"done");
    completer.join();
    pellard::ClearUiThread();
    // The hook refers to pumps, which dies with this pass, so it must be taken out before the pass
    // ends.
    pellard::SetMsgSleepHook(nullptr);
    EXPECT_EQ(pumps > 0, flags == 1);
  }
}

TEST_F(MateTest, PingNeverThrowsAndTriesAsOftenAsAsked) {
  CZqvReceiverMate mate(receiver);
  // With no tries allowed the answer is false, and neither a command nor a purge goes out.
  EXPECT_FALSE(mate.Ping(100, true, 0));
  EXPECT_TRUE(receiver->session->Sent().empty());
  EXPECT_TRUE(receiver->purges.empty());

  int calls = 0;
  // The first two tries get an error and the third an answer, so Ping stops after 3 of its 5
  // tries.
  Script([&](const ISession::COMMAND&) { return ++calls < 3 ? ErrorReply(L"{1,,busy}") : Reply(L""); });
  EXPECT_TRUE(mate.Ping(250, true, 5));
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& c : sent) {
    EXPECT_EQ(c.text, L"");
    EXPECT_EQ(c.cacheMode, 0);
    EXPECT_EQ(c.timeout, 250u);
    EXPECT_EQ(c.flags, 1u);
  }
  // One purge for each try made, not just one for the call.
  EXPECT_EQ(receiver->purges, (std::vector<unsigned>{8, 8, 8}));

  Script([](const ISession::COMMAND&) -> Answer {
    throw pellard::CWinException(PELLARD_HERE, L"ZqvSession", 240);
  });
  // The session itself throws on both tries and nothing comes out of Ping. The second argument is
  // false, so the count of purges stays at 3.
  EXPECT_FALSE(mate.Ping(0, false, 2));
  EXPECT_EQ(receiver->purges.size(), 3u);
}

TEST_F(MateTest, ConstructionNeedsASessionAndAPort) {
  receiver->failSessions = true;
  // The constructor throws when no session can be had, so no mate without one ever exists. A
  // receiver without a port is refused as well, with a code of its own.
  EXPECT_EQ(WinCode([&] { CZqvReceiverMate mate(receiver); }), 1226u);
  receiver->failSessions = false;

  struct NoPort : FakeReceiver {
    std::shared_ptr<corvel::IPort> GetPort() const override { return nullptr; }
  };
  auto noPort = std::make_shared<NoPort>();
  EXPECT_EQ(WinCode([&] { CZqvReceiverMate mate(noPort); }), 1359u);

  // Over an existing session: that session carries every command.
  CZqvReceiverMate mate(std::static_pointer_cast<corvel::ISession>(receiver->session), 0, 5);
  EXPECT_EQ(mate.GetReceiver(), receiver.get());
  EXPECT_EQ(mate.GetSession(), receiver->session);
}

TEST_F(MateTest, SendRawWritesALineAndDropsCachedEchoTargets) {
  CZqvReceiverMate mate(receiver);
  mate.SendRaw(L"#EOFF#");
  // The line end is added by SendRaw. The text goes out as a plain string and not as a COMMAND,
  // which is why Sent stays empty below.
  EXPECT_EQ(receiver->session->Strings(), (std::vector<pellard::ustring>{L"#EOFF#\r\n"}));
  EXPECT_EQ(receiver->invalidated, (std::vector<pellard::ustring>{L"*/echo"}));
  EXPECT_TRUE(receiver->session->Sent().empty());
}

TEST_F(MateTest, IsParameterPresentNeverThrows) {
  CZqvReceiverMate mate(receiver);
  struct Case {
    Answer answer;
    bool present;
  };
  // An error can still mean yes: value missed counts as present, in any letter case. Another error
  // or a time-out counts as absent.
  const Case cases[] = {
      {Reply(L"{a,b}"), true},
      {ErrorReply(L"{2,,Value Missed}"), true},
      {ErrorReply(L"{2,,wrong 1st parameter}"), false},
      {Answer{1460, L"", true}, false},
  };
  for (const Case& c : cases) {
    Script([&](const ISession::COMMAND&) { return c.answer; });
    EXPECT_EQ(mate.IsParameterPresent(L" dev/icomm "), c.present) << pellard::ustring(c.answer.text).toUtf8();
  }
  Script([](const ISession::COMMAND&) -> Answer {
    throw pellard::CWinException(PELLARD_HERE, L"ZqvSession", 240);
  });
  EXPECT_FALSE(mate.IsParameterPresent(L"/dev/icomm_loc"));
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 5u);
  // The blanks are trimmed and a name without a leading slash is put under /par/.
  EXPECT_EQ(sent[0].text, L"list,/par/dev/icomm");
  EXPECT_EQ(sent[0].cacheMode, 2);
  EXPECT_EQ(sent[0].flags, 1u);
  // A name that starts with a slash is taken as a full path and gets no prefix.
  EXPECT_EQ(sent[4].text, L"list,/dev/icomm_loc");
}

TEST_F(MateTest, IdentityProbes) {
  struct Case {
    const wchar_t* board;
    const wchar_t* sn;
    const wchar_t* model;
    const wchar_t* expectedModel;
    const wchar_t* expectedSerial;
  };
  // The model loses its _oem ending, and a two-word serial number keeps just its second word, so
  // SIM 00042 gives 00042. Three words are left whole. In the second row the model reply does not
  // show up in the result, which is PLS3.
  const Case cases[] = {
      {L"MBS_2.1", L"SIM 00042", L"arvex_q4_oem", L"arvex_q4", L"00042"},
      {L"KB24_3", L"PLS3 12345", L"UNUSED", L"PLS3", L"12345"},
      {L"kb31", L"ONE TWO THREE", L"Arvex Q5", L"Arvex Q5", L"ONE TWO THREE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.board).toUtf8());
    CZqvReceiverMate mate(receiver);
    Script([&](const ISession::COMMAND& command) {
      if (command.text == L"print,rcv/ver/board") return Reply(std::wstring(L"\"") + c.board + L"\"");
      if (command.text == L"print,rcv/sn") return Reply(std::wstring(L"\"") + c.sn + L"\"");
      if (command.text == L"print,rcv/model") return Reply(std::wstring(L"\"") + c.model + L"\"");
      // The probe for an extension board falls through to this error, which is what makes
      // HasExtBoard false.
      return ErrorReply(L"{2,,wrong 1st parameter}");
    });
    EXPECT_EQ(mate.GetModel(), c.expectedModel);
    EXPECT_EQ(mate.GetSerialNumber(), c.expectedSerial);
    EXPECT_FALSE(mate.HasExtBoard());
  }
  CZqvReceiverMate mate(receiver);
  Script([](const ISession::COMMAND& command) {
    return command.text == L"print,rcv/model" ? Reply(L"\"pls3\"") : Reply(L"\"MBS_1\"");
  });
  // The id is the part before the underscore, so MBS_1 gives MBS.
  EXPECT_EQ(mate.GetBoardId(), L"MBS");
  EXPECT_TRUE(mate.IsArvexQ4()) << "model checks ignore letter case";
  // Silence says nothing about the board, so the time-out has to reach the caller and not be read
  // as a no.
  Script([](const ISession::COMMAND&) { return Answer{1460, L"", true}; });
  EXPECT_THROW(mate.HasExtBoard(), pellard::CWinException) << "only an error reply means no board";
}

TEST_F(MateTest, ResetReceiverSendsWithoutResendAndTakesATimeOutAsNo) {
  CZqvReceiverMate mate(receiver);
  Script([](const ISession::COMMAND& c) {
    // A receiver that is restarting may never answer, so a time-out here gives false and no
    // exception.
    return c.text == L"set,reset,yes" ? Answer{1460, L"", true} : Reply(L"/dev/ser/a");
  });
  EXPECT_FALSE(mate.ResetReceiver());
  auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text, L"print,/cur/term");
  EXPECT_EQ(sent[1].text, L"set,reset,yes");
  // The flags are 8 here, where ordinary commands carry 1: a reset sent a second time could
  // restart the receiver again.
  EXPECT_EQ(sent[1].flags, 8u);
  EXPECT_EQ(sent[1].cacheMode, 0);
  Script([](const ISession::COMMAND&) { return Reply(L""); });
  EXPECT_TRUE(mate.ResetReceiver());
  Script([](const ISession::COMMAND& c) {
    return c.text == L"set,reset,yes" ? ErrorReply(L"{1,,no}") : Reply(L"/dev/ser/a");
  });
  // An error reply is a refusal by a receiver that is still there, so it is raised and not folded
  // into false.
  EXPECT_THROW(mate.ResetReceiver(), pellard::CCommException);
}

TEST_F(MateTest, FileNamesAreEscapedOnceInEveryFileCommand) {
  CZqvReceiverMate mate(receiver);
  // Each quote and backslash in the name gets a backslash. Without that, the quote after a would
  // end the argument and the rest would be read as a second remove command.
  mate.RemoveFile(L"/log/a\";remove,\"b");
  // A name without a leading slash is placed under /log/, while a full path such as /blk/b/g;h
  // stays as given.
  mate.RemoveLogFile(L"x\\y\"");
  mate.PutFile(L"f\"1", 5, 1024, 7);
  // 0x100000000 is one more than 32 bits can hold, so a value cut to 32 bits on the way would show
  // up as 0.
  mate.GetFile(L"/blk/b/g;h", 6, 512, 0x100000000ull);
  mate.LoadFirmwareFile(L"");
  mate.LoadFirmwareFileAs(L"SIM0000042", L"img\".ldr");
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].text, L"remove,\"/log/a\\\";remove,\\\"b\"");
  EXPECT_EQ(sent[1].text, L"remove,\"/log/x\\\\y\\\"\"");
  EXPECT_EQ(sent[2].text, L"put,\"/log/f\\\"1\":{5,1024},7");
  EXPECT_EQ(sent[3].text, L"get,\"/blk/b/g;h\":{6,512},4294967296");
  EXPECT_EQ(sent[4].text, L"fldi,\"/log/\"");
  // The two firmware commands have fixed time-outs of their own, 300000 and 10000 ms, in place of
  // the default.
  EXPECT_EQ(sent[4].timeout, 300000u);
  EXPECT_EQ(sent[5].text, L"fld,SIM0000042,\"/log/img\\\".ldr\"");
  EXPECT_EQ(sent[5].timeout, 10000u);
  for (const auto& c : sent) {
    EXPECT_EQ(c.cacheMode, 0);
    EXPECT_EQ(c.flags, 1u);
  }
  EXPECT_EQ(sent[0].timeout, kDefaultTimeout);
  // The receiver id stands in the command without quotes, so it cannot be escaped like a name. An
  // id with a semicolon is refused with 87, and the count below shows that nothing was sent.
  EXPECT_EQ(WinCode([&] { mate.LoadFirmwareFileAs(L"1;set,reset,yes", L"x"); }), 87u);
  EXPECT_EQ(receiver->session->Sent().size(), 6u);
}

TEST_F(MateTest, FileInfoReadsSizeAndTime) {
  CZqvReceiverMate mate(receiver);
  pellard::SYSTEMTIME time;
  // A year no reply contains, so that a time left unwritten would be noticed.
  time.wYear = 1999;
  Script([](const ISession::COMMAND& c) {
    if (c.text == L"print,\"/log/a0101.zqv\"") return Reply(L"{1024,2024Y01M02D03h04m05s}");
    // The fourth argument of GetFileInfo adds :{qu} after the quoted name.
    if (c.text == L"print,\"/log/q\\\"\":{qu}") return Reply(L"{7}");
    // A path under /dev/blk is asked for its size alone, and the answer is a bare number without
    // braces.
    if (c.text == L"print,\"/dev/blk/a&size\"") return Reply(L"65536");
    return ErrorReply(L"{2,,wrong 1st parameter}");
  });
  EXPECT_EQ(mate.GetFileInfo(L"a0101.zqv", time, false), 1024);
  EXPECT_EQ(time.wYear, 2024);
  EXPECT_EQ(time.wMonth, 1);
  EXPECT_EQ(time.wDay, 2);
  EXPECT_EQ(time.wSecond, 5);
  EXPECT_EQ(mate.GetFileInfo(L"q\"", time, false, true), 0) << "one item is no size";
  // The time is cleared when the reply has none, so the 2024 date of the call before does not
  // linger.
  EXPECT_EQ(time.wYear, 0);
  EXPECT_EQ(mate.GetFileInfo(L"/dev/blk/a", time, false), 65536);
  // The third argument turns the missing file's error into -1; without it the same reply is
  // thrown.
  EXPECT_EQ(mate.GetFileInfo(L"missing", time, true), -1);
  EXPECT_THROW(mate.GetFileInfo(L"missing", time, false), pellard::CCommException);
}

TEST_F(MateTest, ACommandWithoutTimeOutOnTheUiThreadEndsAtTheUiBound) {
  ferrox::test::ManualClockScope clock;
  CZqvReceiverMate mate(receiver);
  Script([](const ISession::COMMAND&) { return Pending(); });
  std::thread advancer([&] {
    // The mate's wait is the only sleeper; only the clock can end it.
    if (clock->WaitForSleepers(1)) clock->Advance(pellard::Timeouts::kUiJoinMs);
  });
  // This thread plays the UI thread and blocks in Execute, so the clock has to be moved from the
  // other one.
  pellard::SetUiThread();
  // Even kForever is bounded on the UI thread: the wait ends after kUiJoinMs with the usual
  // time-out code.
  const std::uint32_t code = WinCode([&] { mate.Execute(L"print,rcv/sn", 0, ISession::kForever, 1); });
  pellard::ClearUiThread();
  advancer.join();
  EXPECT_EQ(code, 1460u);
  // The clock stands exactly one bound past its start, so no further wait was needed.
  EXPECT_EQ(clock->NowMs(), ferrox::test::kTickWrapStartMs + pellard::Timeouts::kUiJoinMs);
}

}  // namespace
