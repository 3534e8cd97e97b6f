// The connection's watchdog against the simulated receiver on a pty and a scripted modem, on a
// clock that only the test moves: one period at a time, and through a check's reply time-out
// only when the receiver keeps silent. Time is judged by the receiver's log and the clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "ferrox/ConnectionWatchdog.h"
#include "support/scripted_modem.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"

namespace ferrox::testing {
namespace {

using Settings = CTessanGlobalSettings;
using ferrox::test::TimeRunner;

// Spins until done() (a hang guard of real time only; a passing test never reaches it).
template <class F>
bool Until(F done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::yield();
  }
  return true;
}

class WatchdogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (watchdog) watchdog->Stop();
  }

  void Start(Settings::EApplicationMode mode, std::shared_ptr<corvel::IModem> modem = nullptr) {
    id = rig.mate->PrintRcvId();
    watchdog.emplace(stop, lock, [this] { ++lost; });
    watchdog->Start({mode, rig.receiver, std::move(modem), id});
    ASSERT_TRUE(Waiting());
  }
  // The watchdog waits for its period (or has ended).
  bool Waiting() {
    return Until([&] { return !watchdog->IsRunning() || watchdog->IsWaiting(); });
  }
  std::size_t Asked() const { return rig.sim.CountOf(L"print", L"/par/rcv/id"); }
  void Silence() {
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Silence;
    fault.path = L"/par/rcv/id";
    rig.sim.AddFault(fault);
  }
  // One period passes and the round it ends is done: a check's reply comes, or, from a receiver
  // that keeps silent, time runs through the check's time-out (and no further than the next wait).
  void Period(bool silent = false) {
    const std::uint64_t round = watchdog->Rounds();
    const std::size_t asked = Asked();
    rig.clock->Advance(CConnectionWatchdog::kPeriodMs);
    std::optional<TimeRunner> time;
    if (silent) {
      ASSERT_TRUE(Until([&] { return Asked() > asked; }));
      time.emplace(rig.clock.clock(), [&] { return watchdog->Rounds() == round && !watchdog->IsWaiting(); });
    }
    ASSERT_TRUE(Until([&] { return watchdog->Rounds() > round || !watchdog->IsRunning(); }));
    time.reset();
    ASSERT_TRUE(Waiting());
  }

  ferrox::test::PtyRig rig;
  pellard::CEvent stop;
  pellard::CCriticalSection lock;
  std::atomic<int> lost{0};
  pellard::ustring id;
  std::optional<CConnectionWatchdog> watchdog;
};

TEST_F(WatchdogTest, ASilentReceiverIsLostAtTheThirdFailedCheck) {
  Start(Settings::ReceiverManaging);
  Silence();
  const std::uint64_t from = rig.clock->NowMs();
  for (int i = 0; i < 2; ++i) {
    Period(true);
    EXPECT_EQ(lost, 0) << "after failure " << i + 1;
    EXPECT_TRUE(watchdog->IsRunning());
  }
  Period(true);
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(Until([&] { return !watchdog->IsRunning(); }));
  EXPECT_EQ(Asked(), 4u) << "the id at the start and three checks";
  EXPECT_GE(rig.clock->NowMs() - from, 3 * (CConnectionWatchdog::kPeriodMs + rig.mate->GetDefaultTimeout()))
      << "three periods and three reply time-outs";
}

TEST_F(WatchdogTest, AnAnswerBetweenFailuresStartsTheCountAgain) {
  Start(Settings::ReceiverManaging);
  ferrox::sim::Fault twice;
  twice.kind = ferrox::sim::Fault::Kind::Silence;
  twice.path = L"/par/rcv/id";
  twice.count = 2;
  rig.sim.AddFault(twice);
  Period(true);
  Period(true);
  Period();  // answered
  Silence();
  Period(true);
  Period(true);
  EXPECT_EQ(lost, 0) << "two failures since the answer";
  Period(true);
  EXPECT_EQ(lost, 1);
}

TEST_F(WatchdogTest, AnotherReceiverIsLostAtTheFirstCheck) {
  Start(Settings::ReceiverManaging);
  Period();
  EXPECT_EQ(lost, 0);
  rig.sim.SetValue(L"/par/rcv/id", L"\"SIM0000043\"");
  Period();
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(Until([&] { return !watchdog->IsRunning(); }));
}

TEST_F(WatchdogTest, ASuspendedReceiverOrABusyConnectionIsNotChecked) {
  Start(Settings::ReceiverManaging);
  Silence();
  const std::size_t asked = Asked();
  rig.receiver->Suspend();
  for (int i = 0; i < 4; ++i) Period();
  rig.receiver->Resume();
  lock.Lock();
  for (int i = 0; i < 4; ++i) Period();
  lock.Unlock();
  EXPECT_EQ(Asked(), asked);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(watchdog->Rounds(), 8u);
}

TEST_F(WatchdogTest, StoppingDuringACheckEndsItsReplyWaitAtOnce) {
  Start(Settings::ReceiverManaging);
  Silence();
  const std::size_t asked = Asked();
  rig.clock->Advance(CConnectionWatchdog::kPeriodMs);
  ASSERT_TRUE(Until([&] { return Asked() > asked; }));
  const std::uint64_t at = rig.clock->NowMs();
  watchdog->Stop();
  EXPECT_FALSE(watchdog->IsRunning());
  EXPECT_EQ(rig.clock->NowMs(), at) << "no time passed";
  EXPECT_EQ(lost, 0) << "a cancelled check is no failure";
}

TEST_F(WatchdogTest, FirmwareLoadingNeverReportsALoss) {
  Start(Settings::FirmwareLoading);
  Silence();
  const std::size_t asked = Asked();
  for (int i = 0; i < 5; ++i) Period();
  EXPECT_EQ(Asked(), asked);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(watchdog->IsRunning());
}

TEST_F(WatchdogTest, AModemThatFailsThreeCommandModeChecksIsLost) {
  auto modem = std::make_shared<ferrox::test::ScriptedModem>(L"Vendor", L"Model");
  modem->Open();
  Start(Settings::ModemManaging, modem);
  Period();
  EXPECT_EQ(modem->verifies, 1);
  modem->answers = false;
  Period();
  Period();
  EXPECT_EQ(lost, 0);
  Period();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(modem->verifies, 4);
  EXPECT_EQ(Asked(), 1u) << "only the start read the receiver's id";
}

TEST_F(WatchdogTest, AClosedModemIsNotChecked) {
  auto modem = std::make_shared<ferrox::test::ScriptedModem>(L"Vendor", L"Model");
  Start(Settings::ModemManaging, modem);
  for (int i = 0; i < 4; ++i) Period();
  EXPECT_EQ(modem->verifies, 0);
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace ferrox::testing
