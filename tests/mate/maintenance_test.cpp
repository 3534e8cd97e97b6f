// The maintenance commands through the bytes to the simulated receiver over a pty: what each
// sends, and what a reply, an error reply and silence make of it; the receiver asleep after power
// off and sleep until woken, and a tree without the engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "pellard/exception.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::sim::Fault;

// Builds the fault for commands starting with the given word; the text matters for an error reply
// and stays empty for silence.
Fault On(Fault::Kind kind, std::wstring word, std::wstring text = {}) {
  Fault fault;
  fault.kind = kind;
  fault.word = std::move(word);
  fault.errorText = std::move(text);
  return fault;
}

// The word must be that of the last entry in sent and of no earlier one, so that the fault hits
// the command under test: ResetReceiver first asks print,/cur/term, which a fault on "set" leaves
// answered.
struct Operation {
  const char* name;
  std::function<bool(CZqvReceiverMate&)> run;  // the result; true for the resets without one
  std::wstring word;
  std::vector<std::wstring> sent;
  bool timeOutIsFalse;  // false: a time-out raises 1460
};

// Built once and shared by reference. The two engine resets return nothing, so their lambdas use
// the comma operator to yield true after the call.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"ClearNvram", [](CZqvReceiverMate& m) { return m.ClearNvram(); }, L"init", {L"", L"init,/dev/nvm/a"}, true},
      {"ResetParameters", [](CZqvReceiverMate& m) { return m.ResetParameters(); }, L"init",
       {L"", L"init,/setup/"}, true},
      {"PowerOff", [](CZqvReceiverMate& m) { return m.PowerOff(); }, L"set", {L"", L"set,power,off"}, true},
      {"Sleep", [](CZqvReceiverMate& m) { return m.Sleep(); }, L"set", {L"", L"set,/par/sleep,on"}, true},
      {"ResetReceiver", [](CZqvReceiverMate& m) { return m.ResetReceiver(); }, L"set",
       {L"print,/cur/term", L"set,reset,yes"}, true},
      {"ResetRtk", [](CZqvReceiverMate& m) { return m.ResetRtk(), true; }, L"set", {L"set,pos/pd/reset,on"}, false},
      {"ResetHeading", [](CZqvReceiverMate& m) { return m.ResetHeading(), true; }, L"set",
       {L"set,pos/hd/reset,on"}, false},
  };
  return ops;
}

// Whether the simulated receiver has got the command.
bool Received(const ferrox::sim::CSimReceiver& sim, const std::wstring& text) {
  const auto log = ferrox::test::Commands(sim);
  return std::find(log.begin(), log.end(), text) != log.end();
}

enum class Receiver { Answers, WrongFirstParameter, Silent };

TEST(MateMaintenance, EachCommandAndWhatAReplyAnErrorAndSilenceMakeOfIt) {
  for (const Operation& op : Operations()) {
    for (const Receiver receiver : {Receiver::Answers, Receiver::WrongFirstParameter, Receiver::Silent}) {
      SCOPED_TRACE(std::string(op.name) + " receiver " + std::to_string(static_cast<int>(receiver)));
      ferrox::test::PtyRig rig;
      // Drops what setting up the rig sent, so the comparison at the end of the loop sees this
      // operation's commands alone.
      rig.Take();
      if (receiver == Receiver::WrongFirstParameter)
        rig.sim.AddFault(On(Fault::Kind::Error, op.word, L"{2,,wrong 1st parameter}"));
      if (receiver == Receiver::Silent) rig.sim.AddFault(On(Fault::Kind::Silence, op.word));
      switch (receiver) {
        case Receiver::Answers:
          EXPECT_TRUE(op.run(*rig.mate));
          break;
        // An error reply must raise for all operations, including those that turn a time-out into
        // false.
        case Receiver::WrongFirstParameter:
          try {
            op.run(*rig.mate);
            ADD_FAILURE() << "no error";
          } catch (const pellard::CCommException& e) {
            EXPECT_NE(e.GetReply().find(L"wrong 1st parameter"), pellard::ustring::npos);
          }
          break;
        case Receiver::Silent: {
          // The condition waits for the last command, not the first: ClearNvram sends an empty
          // command before init,/dev/nvm/a, and that one is still answered.
          ferrox::test::TimeRunner time(rig.clock.clock(), [&] { return Received(rig.sim, op.sent.back()); });
          if (op.timeOutIsFalse) {
            EXPECT_FALSE(op.run(*rig.mate));
          } else {
            try {
              op.run(*rig.mate);
              ADD_FAILURE() << "no time-out";
            } catch (const pellard::CWinException& e) {
              EXPECT_EQ(e.GetErrorCode(), 1460u);
            }
          }
          // Shows that the false or the 1460 came from waiting on the test clock and not from an
          // early failure.
          EXPECT_GE(time.Moved(), rig.mate->GetDefaultTimeout()) << "the command waited its own time-out";
          break;
        }
      }
      // The same list holds for all three receivers, so a resend after an error or a time-out
      // would show up as an extra entry.
      EXPECT_EQ(rig.Take(), op.sent) << "sent once, never again";
    }
  }
}

TEST(MateMaintenance, AReceiverPoweredOffOrAsleepAnswersNothingUntilWoken) {
  for (const bool powerOff : {true, false}) {
    SCOPED_TRACE(powerOff);
    ferrox::test::PtyRig rig;
    EXPECT_TRUE(powerOff ? rig.mate->PowerOff() : rig.mate->Sleep()) << "the command itself is answered";
    EXPECT_TRUE(rig.sim.IsAsleep());
    // PowerOff and Sleep themselves begin with an empty command. Left in the log, it would satisfy
    // the condition below before Ping has sent its own.
    rig.sim.ClearLog();
    {
      // The inner scope ends the time runner before the receiver is woken, so the second Ping is
      // answered without it.
      ferrox::test::TimeRunner time(rig.clock.clock(), [&] { return Received(rig.sim, L""); });
      EXPECT_FALSE(rig.mate->Ping(1000, true, 1));
    }
    rig.sim.Wake();
    EXPECT_TRUE(rig.mate->Ping(1000, true, 1));
  }
}

TEST(MateMaintenance, ATreeWithoutTheEnginesRefusesTheirResets) {
  ferrox::test::PtyRig rig;
  // The tree is swapped after the rig is up, so the mate is already connected when the reset
  // parameters disappear.
  rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("receiver_basic.xml"));
  for (const auto& reset : {&CZqvReceiverMate::ResetRtk, &CZqvReceiverMate::ResetHeading}) {
    try {
      ((*rig.mate).*reset)();
      ADD_FAILURE() << "the basic tree has no engine resets";
    } catch (const pellard::CCommException& e) {
      // The caller gets the receiver's reply whole, braces and code included.
      EXPECT_EQ(e.GetReply(), L"{2,,wrong 1st parameter}");
    }
  }
}

}  // namespace
