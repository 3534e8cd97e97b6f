// The mate in a window's opening on a receiver that falls silent, over a pseudo-terminal: the first
// unanswered command costs its time-out and marks the receiver silent for the rest of the opening,
// whose commands then end at once unsent; a pause, another opening and a worker are not touched.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "pellard/opening.h"
#include "pellard/uiwaithook.h"
#include "pellard/wait.h"
#include "simulator/lib/faults.h"
#include "support/time_runner.h"
#include "support/win_code.h"
#include "support_sim/pty_rig.h"

namespace {

using ferrox::test::Commands;
using ferrox::test::TimeRunner;
using ferrox::test::WinCode;

class MateOpening : public ::testing::Test {
 protected:
  MateOpening() {
    pellard::SetUiThread();
    rig.sim.AddFault(ferrox::sim::Fault{});  // silence on every path
  }
  ~MateOpening() override { pellard::ClearUiThread(); }

  struct Outcome {
    std::uint32_t code;  // 0: answered
    std::uint64_t ms;    // test time it took
    bool sent;
  };
  // One read of the test thread (the UI thread here). Time runs only once the silent receiver
  // has the command, so it costs its whole time-out and an unsent one none. For a receiver that
  // answers (answers) time stands: its reply may be in the pseudo-terminal with every thread
  // asleep, which a runner's looks cannot tell from silence.
  Outcome Read(const wchar_t* command, corvel::CZqvReceiverMate& mate, bool answers = false) {
    const std::size_t before = Commands(rig.sim).size();
    const std::uint64_t start = rig.clock->NowMs();
    std::uint32_t code = 0;
    {
      // The runner counts this thread too: time stands while it runs, so what is measured is the
      // wait and no time the runner moved on while this thread was woken but not yet running.
      TimeRunner time(rig.clock.clock(), [&] { return !answers && Commands(rig.sim).size() > before; },
                      pellard::kNeverMs, true);
      code = WinCode([&] { mate.Execute(command, 0, 0, 1); });
    }
    return {code, rig.clock->NowMs() - start, Commands(rig.sim).size() > before};
  }

  ferrox::test::PtyRig rig;
};

TEST_F(MateOpening, TheFirstUnansweredCommandCostsItsTimeOutAndTheRestOfTheOpeningIsNotSent) {
  const std::uint64_t timeout = rig.mate->GetDefaultTimeout();
  {
    const pellard::COpening opening;
    const Outcome first = Read(L"print,rcv/sn", *rig.mate);
    EXPECT_EQ(first.code, 1460u);
    EXPECT_TRUE(first.sent);
    EXPECT_GE(first.ms, timeout) << "the first one is waited for as any command is";
    EXPECT_LT(first.ms, timeout + 1000) << "and no longer";
    EXPECT_TRUE(pellard::opening::Silent());
    {
      const pellard::COpening nested;  // a part of the opening joins it
      for (const wchar_t* command : {L"print,rcv/model", L"set,out/elm/dev/ser/a,rcv/sn"}) {
        const Outcome later = Read(command, *rig.mate);
        EXPECT_EQ(later.code, 1460u) << pellard::ustring(command).toUtf8();
        EXPECT_FALSE(later.sent) << pellard::ustring(command).toUtf8();
        EXPECT_EQ(later.ms, 0u) << pellard::ustring(command).toUtf8();
      }
    }
    // Another mate of the same opening finds the receiver silent too.
    corvel::CZqvReceiverMate other(rig.receiver);
    EXPECT_FALSE(Read(L"print,rcv/ver/main", other).sent);
  }
  EXPECT_FALSE(pellard::opening::Active());
  // The next opening asks again, and a receiver that answers again is heard.
  rig.sim.ClearFaults();
  const pellard::COpening next;
  const Outcome again = Read(L"print,rcv/sn", *rig.mate, true);
  EXPECT_EQ(again.code, 0u);
  EXPECT_TRUE(again.sent);
}

TEST_F(MateOpening, APauseAsksTheReceiverAfreshAndTheOpeningStaysSilentAfterIt) {
  const pellard::COpening opening;
  EXPECT_TRUE(Read(L"print,rcv/sn", *rig.mate).sent);
  {
    // The person's time in the window: a tab switch there is an opening of its own.
    const pellard::COpeningPause person;
    EXPECT_FALSE(pellard::opening::Active());
    EXPECT_TRUE(Read(L"print,rcv/model", *rig.mate).sent) << "outside every opening each command is sent";
    const pellard::COpening tab;
    EXPECT_TRUE(Read(L"print,rcv/ver/main", *rig.mate).sent) << "the tab's own opening had no time-out yet";
    EXPECT_FALSE(Read(L"print,rcv/ver/boot", *rig.mate).sent);
  }
  EXPECT_TRUE(pellard::opening::Silent());
  EXPECT_FALSE(Read(L"print,rcv/ver/board", *rig.mate).sent);
}

TEST_F(MateOpening, AWorkersCommandsAreItsOwnWhileTheUiThreadsOpeningIsSilent) {
  const pellard::COpening opening;
  ASSERT_EQ(Read(L"print,rcv/sn", *rig.mate).code, 1460u);
  ASSERT_TRUE(pellard::opening::Silent());
  rig.sim.ClearFaults();
  std::atomic<std::uint32_t> code{1};
  std::thread worker([&] {
    EXPECT_FALSE(pellard::opening::Active());
    corvel::CZqvReceiverMate mate(rig.receiver);
    code = WinCode([&] { mate.Execute(L"print,rcv/model", 0, 0, 1); });
  });
  worker.join();
  EXPECT_EQ(code, 0u) << "a worker (the watchdog, a poller) still asks the receiver";
  {
    // A helper that waits for the UI thread is the UI thread's.
    std::atomic<bool> sent{true};
    std::thread helper([&] {
      const pellard::CUiWaitHelper forUi;
      corvel::CZqvReceiverMate mate(rig.receiver);
      const std::size_t before = Commands(rig.sim).size();
      EXPECT_EQ(WinCode([&] { mate.Execute(L"print,rcv/ver/main", 0, 0, 1); }), 1460u);
      sent = Commands(rig.sim).size() > before;
    });
    helper.join();
    EXPECT_FALSE(sent);
  }
}

}  // namespace
