// Sessions: what goes on the wire, how replies come back to their command, time-outs, cancels,
// callbacks and detaching.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "rcvlib/zqv/checksum.h"
#include "support_sim/session_rig.h"
#include "simulator/lib/frames.h"

namespace {

using corvel::ISession;
using ferrox::test::Exec;
using ferrox::test::Finish;
using ferrox::test::PairRig;
using ferrox::test::Start;

// The sum covers the "@" as well as the line. Its two digits are upper case with the high half
// first, so a sum of 0x0E would be appended as "0E".
std::string WithChecksum(const std::string& line) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::uint8_t sum = corvel::CChecksum8::Of(line + "@");
  return line + "@" + kHex[sum >> 4] + kHex[sum & 0xF];
}

// A "\r\n" ends a line and is left out of it. Bytes after the last "\r\n" are not returned:
// "a\r\nb" gives just "a", and empty input gives no lines.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// Waits for each command (the bytes have left the port once its reply is back).
void FinishAll(ISession& session, const std::vector<ISession::COMMAND>& commands) {
  for (const auto& command : commands) {
    // The ids are read here, so SendCommands must have run on this vector before. The cast is not
    // checked at run time: every notice in it has to be a RecordingNotice.
    const ferrox::test::Sent sent{command.id,
                                  std::static_pointer_cast<ferrox::test::RecordingNotice>(command.notice)};
    EXPECT_EQ(Finish(session, sent).status, 0);
  }
}

// The path stands for everything below it, so "/par/pos" also silences "/par/pos/mode". The count
// keeps its default, which has to cover more than one command: the time-out test leaves two
// unanswered. A silenced command is still logged by the simulator.
ferrox::sim::Fault SessionSilence(const wchar_t* path) {
  ferrox::sim::Fault fault;
  fault.kind = ferrox::sim::Fault::Kind::Silence;
  fault.path = path;
  return fault;
}

TEST(SessionWire, PrintInPiecesAndSetWithChecksum) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  // Each Exec uses up one id, and the wire strings below spell the ids out. One command more or
  // less here would shift all of them.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(Exec(*session, L"").status, 0);  // ids 1 to 6
  rig.m_pair.ClearRecording();

  const auto print = Exec(*session, L"print,/par/a");
  // Without the single-reply flag a print goes out as a "%mul" item and an empty "%etx" item under
  // the same id. The two count as one command, so the set that follows is number 8.
  EXPECT_EQ(rig.SentBySystem(), "%mul?7%print,/par/a;%etx?7%\r\n");
  EXPECT_EQ(print.status, pellard::E_FAIL);
  EXPECT_EQ(print.text, L"{2,,wrong 1st parameter}");

  rig.m_pair.ClearRecording();
  EXPECT_EQ(Exec(*session, L"set,/par/pos/elev,12", ISession::CACHE_NEVER, ISession::FLAG_CHECKSUM).status,
            0);
  // The "@" and its digits stand before the line end, which is not part of the sum.
  EXPECT_EQ(rig.SentBySystem(), WithChecksum("%sgl?8%set,/par/pos/elev,12") + "\r\n");
  EXPECT_TRUE(rig.m_sim.GetLog().back().checksumOk);
  EXPECT_EQ(rig.m_sim.GetValue(L"/par/pos/elev"), L"12");

  // The single-reply flag keeps a print on one line; the empty command is a single reply.
  rig.m_pair.ClearRecording();
  EXPECT_EQ(Exec(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, ISession::FLAG_SINGLE).text, L"12");
  EXPECT_EQ(rig.SentBySystem(), "%sgl?9%print,/par/pos/elev\r\n");
}

TEST(SessionWire, CommandsOfOneCallShareLinesBelow255Bytes) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  rig.m_pair.ClearRecording();

  std::vector<ISession::COMMAND> commands;
  for (const wchar_t* text : {L"print,/par/pos/elev", L"set,/par/pos/mode,sp", L""}) {
    commands.push_back(ferrox::test::MakeCommand(text, ISession::CACHE_NEVER, ISession::FLAG_SINGLE));
  }
  session->SendCommands(commands);
  FinishAll(*session, commands);
  // One call gives one line: the items are joined by ";" and share a single line end, and the
  // empty command is sent as a bare tag.
  EXPECT_EQ(rig.SentBySystem(), "%sgl?1%print,/par/pos/elev;%sgl?2%set,/par/pos/mode,sp;%sgl?3%\r\n");

  // Lines of 120 bytes (ids 4 to 8): two fit in one write (241 bytes), a third would reach 255.
  rig.m_pair.ClearRecording();
  commands.clear();
  // Tag and path take 25 characters, which leaves 95 for the filler. "N" stands for a single
  // digit, so the sizes hold only while the ids stay below 10.
  const std::wstring filler(120 - std::wstring(L"%sgl?N%set,/par/pos/name,").size(), L'x');
  for (int i = 0; i < 5; ++i) commands.push_back(ferrox::test::MakeCommand(L"set,/par/pos/name," + filler));
  commands.push_back(ferrox::test::MakeCommand(L"set,/par/pos/name," + std::wstring(300, L'y')));
  session->SendCommands(commands);
  FinishAll(*session, commands);
  const auto lines = Lines(rig.SentBySystem());
  // Six commands make four lines: 120 + 1 + 120 = 241 twice, the fifth command alone, and the long
  // one with 7 + 18 + 300 = 325 characters.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 241u);
  EXPECT_EQ(lines[1].size(), 241u);
  EXPECT_EQ(lines[2].size(), 120u);  // the next command would not fit beside it
  EXPECT_GT(lines[3].size(), 255u);  // a command longer than a line goes alone
  // The sets run in the order sent, so the last value stays, and its full length shows that the
  // long line was not cut.
  EXPECT_EQ(rig.m_sim.GetValue(L"/par/pos/name"), std::wstring(300, L'y'));
}

TEST(SessionReplies, PiecesJoinedPlainOrWithLineEnds) {
  PairRig rig;
  rig.Open();
  // The 21 characters of the listing then come as "{mode,el", "ev,pdop," and "name}".
  rig.m_sim.SetMaxPiece(8);
  auto session = rig.NewSession();
  const std::wstring whole = L"{mode,elev,pdop,name}";
  EXPECT_EQ(Exec(*session, L"list,/par/pos").text, whole);
  std::wstring joined;
  // The separator goes between pieces, not before the first: three pieces give 21 + 2 * 2 = 25
  // characters.
  for (std::size_t i = 0; i < whole.size(); i += 8) joined += (i ? L"\r\n" : L"") + whole.substr(i, 8);
  EXPECT_EQ(Exec(*session, L"list,/par/pos", ISession::CACHE_NEVER, ISession::FLAG_RAW).text, joined);
}

TEST(SessionReplies, AnErrorPieceReplacesTheTextAndTheEndCompletesWithEFail) {
  PairRig rig;
  rig.Open();
  rig.m_sim.AddFault(SessionSilence(L"/par/pos"));
  auto session = rig.NewSession();
  const auto sent = Start(*session, L"print,/par/pos/mode");
  // The print and its "%etx" are logged as two entries. Waiting for both makes sure the whole
  // command has arrived before the hand-made reply is sent, and the fault keeps the simulator from
  // adding a reply of its own.
  ASSERT_TRUE(rig.m_sim.WaitForLog(2));
  const std::string tag = std::to_string(sent.id);
  // A first piece, an error and the end, all under the command's id. Were the pieces simply
  // joined, the text would be "rt{2,,no}".
  rig.m_sim.EmitRaw(ferrox::sim::Frame("RE", "%mul?" + tag + "%rt") +
                    ferrox::sim::Frame("ER", "%mul?" + tag + "%{2,,no}") +
                    ferrox::sim::Frame("RE", "%etx?" + tag + "%"));
  const auto outcome = Finish(*session, sent);
  EXPECT_EQ(outcome.status, pellard::E_FAIL);
  EXPECT_EQ(outcome.text, L"{2,,no}");
}

TEST(SessionTimeouts, OnlyCommandsThatOutstayTheirTimeoutExpire) {
  PairRig rig;
  rig.Open();
  rig.m_sim.AddFault(SessionSilence(L"/par/pos"));
  auto session = rig.NewSession();
  // Two commands get no answer, one with no limit and one with a limit of 15000. Two more are
  // answered but not collected, one kept for ever and one for 10000.
  const auto forever = Start(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, 0, ISession::kForever);
  const auto limited = Start(*session, L"print,/par/pos/mode", ISession::CACHE_NEVER, 0, 15000);
  const auto kept =
      Start(*session, ferrox::test::MakeCommand(L"", 0, 0, ISession::kForever, ISession::kForever));
  const auto dropped = Start(*session, ferrox::test::MakeCommand(L"", 0, 0, ISession::kForever, 10000));
  ASSERT_TRUE(kept.notice->WaitFor(1));
  ASSERT_TRUE(dropped.notice->WaitFor(1));
  // An answered command no longer counts as pending, even while its reply waits to be collected.
  EXPECT_EQ(session->GetPendingCount(), 2u);

  // One step passes both the 15000 time-out and the 10000 keep time.
  rig.AdvanceAndPoke(15001);
  ASSERT_TRUE(limited.notice->WaitFor(1));
  EXPECT_EQ(limited.notice->Codes().front(), 1460u);
  ISession::REPLY reply;
  EXPECT_FALSE(session->GetReply(limited.id, reply, false));  // a timed-out command leaves no entry
  EXPECT_EQ(session->GetPendingCount(), 1u);
  EXPECT_TRUE(session->GetReply(kept.id, reply, false));
  EXPECT_FALSE(session->GetReply(dropped.id, reply, false));  // not collected within its keep time
  EXPECT_EQ(dropped.notice->Count(), 1u);                     // and signalled only once

  rig.AdvanceAndPoke(1000000);
  rig.m_sim.EmitRaw("\r\n");
  EXPECT_EQ(Exec(*session, L"").status, 0);  // the I/O thread has passed its check again
  EXPECT_EQ(forever.notice->Count(), 0u);
  EXPECT_EQ(session->GetPendingCount(), 1u);
}

TEST(SessionReplies, CallbackThatConsumesRepliesHidesThemFromCommands) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  struct Seen {
    std::atomic<int> replies{0};
    ferrox::test::RecordingNotice signal;
  } seen;
  // Returning 1 takes the message away from the session's commands, while 0 lets it go on to them.
  // The count is raised before the signal, so it is up to date once WaitFor returns.
  session->SetCallback(
      [](std::uint16_t id, const std::vector<std::uint8_t>*, void* user, void*) {
        auto* s = static_cast<Seen*>(user);
        if (id != corvel::CZQVMessageDispatcher::kIdRE) return 0;
        ++s->replies;
        s->signal.Signal(1, 0);
        return 1;
      },
      &seen, nullptr);
  const auto hidden = Start(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, ISession::FLAG_SINGLE);
  ASSERT_TRUE(seen.signal.WaitFor(1));
  EXPECT_EQ(hidden.notice->Count(), 0u);
  EXPECT_EQ(session->GetPendingCount(), 1u);

  // This lets replies through again, and it also keeps the session from using "seen" too long:
  // "seen" is declared after the session and so is destroyed before it.
  session->SetCallback(nullptr, nullptr, nullptr);
  EXPECT_EQ(Exec(*session, L"print,/par/pos/elev").text, L"10");
  EXPECT_EQ(seen.replies, 1);
}

TEST(SessionLifetime, CloseCancelsWaitingCommandsAndDetachesTheSession) {
  PairRig rig;
  rig.Open();
  rig.m_sim.AddFault(SessionSilence(L"/par/pos"));
  auto session = rig.NewSession();
  const auto waiting = Start(*session, L"print,/par/pos/elev");
  rig.m_receiver->Close();
  ASSERT_TRUE(waiting.notice->WaitFor(1));
  EXPECT_EQ(waiting.notice->Codes().front(), 995u);

  // The exception is caught by hand because its code is checked too; ADD_FAILURE covers the case
  // where nothing is thrown.
  auto expect240 = [&] {
    try {
      session->SendCommand(ferrox::test::MakeCommand(L""));
      ADD_FAILURE() << "a detached session sent a command";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 240u);
    }
    EXPECT_THROW(session->GetReceiver(), pellard::CWinException);
  };
  expect240();
  rig.Open();
  expect240();  // also after the receiver is opened again
  ISession::REPLY reply;
  EXPECT_FALSE(session->GetReply(waiting.id, reply, true));
  EXPECT_EQ(session->GetPendingCount(), 0u);
  // A new session works on the reopened receiver. It asks for a path outside "/par/pos", which is
  // still silenced, and the quotes are part of the value.
  EXPECT_EQ(
      Exec(*rig.NewSession(), L"print,/par/rcv/model", ISession::CACHE_NEVER, ISession::FLAG_SINGLE).text,
      L"\"ARVEX_Q4\"");
}

// Every session sees every reply; only the one that sent the command completes it.
TEST(SessionReplies, RepliesReachOnlyTheirOwnCommand) {
  PairRig rig;
  rig.Open();
  auto first = rig.NewSession();
  auto second = rig.NewSession();
  // Both commands are sent before either is waited for, so each session has one of its own
  // outstanding while the other's is under way.
  const auto a = Start(*first, L"print,/par/pos/elev");
  const auto b = Start(*second, L"print,/par/pos/mode");
  EXPECT_EQ(Finish(*first, a).text, L"10");
  EXPECT_EQ(Finish(*second, b).text, L"rtk");
  ISession::REPLY reply;
  EXPECT_FALSE(second->GetReply(a.id, reply, false));
  EXPECT_FALSE(first->GetReply(b.id, reply, false));
}

}  // namespace
