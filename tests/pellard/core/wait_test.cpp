// Waits on events, threads and time: handle order, auto-reset consumption, virtual deadlines
// across the 32-bit tick wrap, cancels, and many threads signalling one consumer.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/stopwatch.h"
#include "pellard/thread.h"
#include "pellard/uiwaithook.h"
#include "pellard/wait.h"
#include "support/manual_clock.h"

namespace {

using namespace pellard;
using ferrox::test::ManualClockScope;

// Checks the wait functions by parking threads on events and moving a manual clock by hand, so
// that time-outs fall at exact milliseconds. The usual order is to start the waiting thread, let
// WaitForSleepers confirm that it is parked, then advance the clock or set an event, and join
// before reading the results. Without the confirmation the clock could move before the waiter had
// taken its deadline. Several clocks start just below the 32-bit limit so that the tick count
// wraps during the test.
TEST(WaitAny, LowestSignalledIndexWinsAndOnlyTheReturnedAutoResetIsConsumed) {
  ManualClockScope clock;
  CEvent manual(nullptr, true, false);
  CEvent autoA(nullptr, false, false);
  CEvent autoB(nullptr, false, false);
  CEvent manualC(nullptr, true, false);

  autoB.Set();
  manualC.Set();
  autoA.Set();
  // The manual event at index 0 is unset, so index 1 is the lowest one signalled, although autoA
  // was set last. Each repeat of the call then finds the next index up, because the auto-reset
  // event returned before it has been used up.
  EXPECT_EQ(WaitAny({&manual, &autoA, &autoB, &manualC}, 0), WAIT_OBJECT_0 + 1);
  EXPECT_FALSE(autoA.IsSet());
  EXPECT_TRUE(autoB.IsSet()) << "an auto-reset event that was not returned keeps its signal";
  EXPECT_EQ(WaitAny({&manual, &autoA, &autoB, &manualC}, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitAny({&manual, &autoA, &autoB, &manualC}, 0), WAIT_OBJECT_0 + 3);
  EXPECT_EQ(WaitAny({&manual, &autoA, &autoB, &manualC}, 0), WAIT_OBJECT_0 + 3) << "manual reset stays set";
  manual.Set();
  EXPECT_EQ(WaitAny({&manual, &autoA, &autoB, &manualC}, 0), WAIT_OBJECT_0);
  manual.Reset();
  manualC.Reset();
  EXPECT_EQ(WaitAny({&manual, &autoA, &autoB, &manualC}, 0), WAIT_TIMEOUT);
}

TEST(WaitAny, TheSameAutoResetEventTwiceInTheListIsConsumedOnce) {
  CEvent a(nullptr, false, true);
  EXPECT_EQ(WaitAny({&a, &a}, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitAny({&a, &a}, 0), WAIT_TIMEOUT);
}

TEST(WaitAny, FailsOnBadArgumentsWithTheLastErrorSet) {
  CEvent e;
  WaitHandle empty;
  // Cleared first, so that the 87 read below must come from the failed wait and not from an
  // earlier call.
  SetLastError(0);
  EXPECT_EQ(WaitAny(std::span<Waitable* const>(), 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_EQ(WaitAny({&e, nullptr}, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 6u);
  EXPECT_EQ(WaitAny({&e, &empty}, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 6u);
  // One entry over the limit. The same valid event fills the whole list, so only the count can be
  // the reason for the failure.
  std::vector<Waitable*> tooMany(MAXIMUM_WAIT_OBJECTS + 1, &e);
  EXPECT_EQ(WaitAny(tooMany, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 87u);
}

TEST(WaitAny, TimesOutAtItsVirtualDeadlineAcrossTheTickWrap) {
  // The tick count wraps 401 ms after this start, so the 1000 ms wait ends at tick 599.
  ManualClockScope clock(0xFFFFFFFFull - 400);
  CEvent stop;
  CEvent notice(nullptr, false, false);
  std::atomic<bool> returned{false};
  std::uint32_t result = 0, before = 0, after = 0;
  std::thread consumer([&] {
    before = GetTickCount();
    result = WaitAny({&stop, &notice}, 1000);
    after = GetTickCount();
    returned = true;
  });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  // The deadline is a 64-bit time and goes past the 32-bit limit without wrapping; only the tick
  // count wraps.
  EXPECT_EQ(clock->NextDeadline(), 0xFFFFFFFFull - 400 + 1000);
  clock->Advance(999);
  EXPECT_FALSE(returned.load()) << "one millisecond before its deadline the wait still runs";
  clock->Advance(1);
  consumer.join();
  EXPECT_EQ(result, WAIT_TIMEOUT);
  EXPECT_LT(after, before) << "the tick count wrapped during the wait";
  EXPECT_EQ(after - before, 1000u) << "wrap-safe subtraction gives the span";
}

// A test that advances and then waits for the sleepers again must not count the one just woken:
// until its thread has run it still stands in the list, and time moved then comes before its
// next deadline is taken.
TEST(ManualClock, ASleeperWhoseDeadlineHasComeIsNoLongerCountedBeforeItLeaves) {
  ManualClockScope clock;
  std::mutex m;
  std::condition_variable cv;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::thread sleeper([&] {
    std::unique_lock<std::mutex> lock(m);
    const std::uint64_t deadline = clock->NowMs() + 10;
    // The check after the wake holds the thread inside the wait until the test has looked.
    clock->WaitUntil(lock, cv, deadline, [&] {
      if (clock->NowMs() >= deadline) released.wait();
      return false;
    });
  });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  EXPECT_EQ(clock->SleeperCount(), 1u);
  // The advance reaches the deadline, but the predicate then blocks on the future, so the thread
  // is still inside WaitUntil when the count is read. The count therefore has to go by deadlines
  // and not by who has left.
  clock->Advance(10);
  EXPECT_EQ(clock->SleeperCount(), 0u) << "its deadline has come";
  EXPECT_FALSE(clock->WaitForSleepers(1, 50)) << "nobody waits for a deadline ahead";
  // Must come before the join: until then the predicate cannot return, and the sleeper never
  // leaves its wait.
  release.set_value();
  sleeper.join();
}

TEST(WaitUntil, WakesAtAnAbsoluteDeadline) {
  ManualClockScope clock;
  CEvent e;
  const std::uint64_t deadline = NowMs() + 5000;
  std::uint32_t result = 0;
  std::thread t([&] { result = WaitUntil({&e}, deadline); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->SetNow(deadline);
  t.join();
  EXPECT_EQ(result, WAIT_TIMEOUT);
  // The event is unset and the clock stands still here, so a wait that blocked would hang the
  // test.
  EXPECT_EQ(WaitUntil({&e}, deadline - 1), WAIT_TIMEOUT) << "a deadline in the past only tests";
}

TEST(WaitAny, ACancelEndsAnUnboundedWaitAtOnce) {
  ManualClockScope clock;
  CEvent cancel;
  CEvent never(nullptr, false, false);
  std::uint32_t result = 0;
  const std::uint64_t start = NowMs();
  std::thread t([&] { result = WaitAny({&cancel, &never}, INFINITE); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  cancel.Set();
  t.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  EXPECT_EQ(NowMs(), start) << "no virtual time had to pass";
}

TEST(WaitAny, ASetRacingTheTimeOutIsNeverLost) {
  ManualClockScope clock;
  // Whether the set or the deadline comes first is up to the scheduler, so the race is run many
  // times, each round with a fresh event.
  for (int round = 0; round < 200; ++round) {
    CEvent e(nullptr, false, false);
    std::uint32_t result = 0;
    std::thread waiter([&] { result = WaitAny({&e}, 10); });
    ASSERT_TRUE(clock->WaitForSleepers(1));
    std::thread setter([&] { e.Set(); });
    clock->Advance(10);
    setter.join();
    waiter.join();
    // Either outcome is allowed, but the signal must be found exactly once: by the waiter, or
    // after its time-out by the next wait. Both ways leave the event unset.
    if (result == WAIT_TIMEOUT)
      EXPECT_EQ(WaitFor(e, 0), WAIT_OBJECT_0) << "the signal stays for the next wait";
    else
      EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_FALSE(e.IsSet());
  }
}

TEST(WaitAny, AnAutoResetSetReleasesExactlyOneOfSeveralWaiters) {
  ManualClockScope clock;
  CEvent e(nullptr, false, false);
  CEvent stop;
  std::atomic<int> got{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      if (WaitAny({&stop, &e}, INFINITE) == WAIT_OBJECT_0 + 1) ++got;
    });
  ASSERT_TRUE(clock->WaitForSleepers(3));
  e.Set();
  while (got.load() == 0) std::this_thread::yield();
  // Set only after one waiter has counted its signal. The stop event has the lower index, so
  // setting it earlier could let it win over e in every waiter and leave the count at 0.
  stop.Set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(got.load(), 1) << "the others saw only the stop event";
  EXPECT_FALSE(e.IsSet());
}

// Three producers fire their own event (two auto-reset, one manual-reset) while a consumer waits
// for any of four handles; the main thread keeps moving virtual time across the tick wrap so the
// consumer's time-outs fire in between. Each producer waits for an acknowledgement before it
// signals again, so no signal may coalesce and every one must be seen exactly once.
TEST(WaitAny, ManyThreadsSignalOneConsumerAndEverySignalIsSeenOnce) {
  // The tick count wraps after 21 ms, which is the third step of 7 ms in the loop below.
  ManualClockScope clock(0xFFFFFFFFull - 20);
  constexpr int kSignals = 300;
  constexpr std::uint32_t kTimeout = 20;
  CEvent cancel;
  CEvent autoA(nullptr, false, false);
  CEvent autoB(nullptr, false, false);
  CEvent manualC(nullptr, true, false);
  std::array<CEvent*, 3> fired = {&autoA, &autoB, &manualC};
  std::array<std::unique_ptr<CEvent>, 3> acks;
  for (auto& a : acks) a = std::make_unique<CEvent>(nullptr, false, false);

  // Indexed by the result of the wait, with slot 0 for the cancel. These counters need no lock:
  // only the consumer writes them, and the test reads them after the join.
  std::array<int, 4> seen = {0, 0, 0, 0};
  int timeouts = 0;
  bool shortTimeout = false;
  CThread consumer;
  consumer.Start([&]() -> std::uint32_t {
    for (;;) {
      const std::uint32_t t0 = GetTickCount();
      const std::uint32_t r = WaitAny({&cancel, &autoA, &autoB, &manualC}, kTimeout);
      if (r == WAIT_TIMEOUT) {
        ++timeouts;
        // Unsigned subtraction keeps the span right when the wrap falls between the two readings.
        if (GetTickCount() - t0 < kTimeout) shortTimeout = true;
        continue;
      }
      // A failed wait ends the thread with exit code 1, before its result could be used as an
      // index.
      if (r > WAIT_OBJECT_0 + 3) return 1;
      ++seen[r];
      if (r == WAIT_OBJECT_0) return 0;
      // The reset has to come before the acknowledgement. The producer sets the event again as
      // soon as it is acknowledged, and a later reset would wipe out that new signal.
      if (r == WAIT_OBJECT_0 + 3) manualC.Reset();
      // The cancel has no acknowledgement, so the indexes are one apart: result 2 is autoB,
      // answered through acks[1].
      acks[r - 1]->Set();
    }
  });

  std::atomic<int> producersLeft{3};
  std::vector<std::thread> producers;
  for (int p = 0; p < 3; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kSignals; ++i) {
        fired[p]->Set();
        WaitFor(*acks[p], INFINITE);
      }
      --producersLeft;
    });
  const std::uint32_t startTick = GetTickCount();
  // Producers on a loaded machine may finish within one step of the clock: time goes on until the
  // wrap is behind it too, with the consumer still waiting through its time-outs.
  while (producersLeft.load() > 0 || GetTickCount() >= startTick) {
    clock->Advance(7);
    std::this_thread::yield();
  }
  for (auto& t : producers) t.join();
  // Each producer has had its last signal acknowledged by now, so the cancel, which wins at index
  // 0, cannot hide one.
  cancel.Set();
  ASSERT_TRUE(consumer.Join(INFINITE));

  EXPECT_EQ(consumer.GetExitCode(), 0u);
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], kSignals);
  EXPECT_EQ(seen[2], kSignals);
  EXPECT_EQ(seen[3], kSignals);
  EXPECT_FALSE(shortTimeout) << "a time-out fired before its virtual deadline";
  EXPECT_LT(GetTickCount(), startTick) << "the run crossed the tick wrap";
  RecordProperty("timeouts", timeouts);
}

TEST(Sleep, RunsItsFullPauseOrEndsEarlyOnTheEvent) {
  ManualClockScope clock;
  // The flag starts with the opposite of the expected answer, so the false below must come from
  // Sleep.
  bool ended = true;
  std::thread t([&] { ended = pellard::Sleep(100); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(99);
  EXPECT_EQ(clock->SleeperCount(), 1u);
  clock->Advance(1);
  t.join();
  EXPECT_FALSE(ended);

  CEvent stop;
  std::thread u([&] { ended = pellard::Sleep(60000, &stop); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  stop.Set();
  u.join();
  EXPECT_TRUE(ended);
}

TEST(MsgSleep, PumpsOnlyOnTheUiThread) {
  ManualClockScope clock;
  std::atomic<int> pumped{0};
  SetMsgSleepHook([&](std::uint32_t, Waitable*) {
    ++pumped;
    return true;
  });
  // Already set, so the worker's sleep ends with true although nobody moves the clock.
  CEvent set(nullptr, true, true);
  EXPECT_TRUE(MsgSleep(10, &set)) << "a worker just sleeps";
  EXPECT_EQ(pumped.load(), 0);
  std::thread ui([&] {
    SetUiThread();
    EXPECT_TRUE(IsUiThread());
    // The hook returns without waiting, so this call also needs no step of the clock.
    MsgSleep(10);
    ClearUiThread();
  });
  ui.join();
  EXPECT_FALSE(IsUiThread());
  EXPECT_EQ(pumped.load(), 1);
  // The hook refers to a local counter and must be taken out before the counter goes out of scope.
  SetMsgSleepHook(nullptr);
}

TEST(UiWaitUntil, OnlyAUiThreadsWaitNotOverYetGoesThroughTheHook) {
  ManualClockScope clock;
  int hooked = 0;
  SetUiWaitHook([&](std::span<Waitable* const> objects, std::uint64_t deadline) {
    ++hooked;
    static_cast<CEvent*>(objects[0])->Set();  // what the answer would do meanwhile
    return WaitUntil(objects, deadline);
  });
  CEvent answer(nullptr, true, false);
  Waitable* objects[] = {&answer};
  const std::uint64_t soon = clock->DeadlineAfter(100);
  // This deadline has already come, so the worker's wait ends by itself with the clock standing
  // still.
  const std::uint64_t now = clock->NowMs();
  std::thread([&] { EXPECT_EQ(UiWaitUntil(objects, now), WAIT_TIMEOUT) << "a worker waits as it is"; }).join();
  EXPECT_EQ(hooked, 0);
  std::thread ui([&] {
    SetUiThread();
    // The answer is unset at the first call, so the hook runs, sets it and finds it signalled.
    // Being manual-reset it stays set, and the second call returns without the hook.
    EXPECT_EQ(UiWaitUntil(objects, soon), WAIT_OBJECT_0);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(UiWaitUntil(objects, soon), WAIT_OBJECT_0) << "an answer there already";
    EXPECT_EQ(hooked, 1) << "needs no hook";
#ifndef NDEBUG
    // Refused before the look at the objects: the forgotten bound shows up however quick the answer.
    EXPECT_EQ(UiWaitUntil(objects, kNeverMs), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), 1359u);
    EXPECT_EQ(hooked, 1);
#endif
    ClearUiThread();
  });
  ui.join();
  SetUiWaitHook(nullptr);
}

TEST(StopWatch, MeasuresAcrossTheTickWrapAndKnowsZero) {
  // The wrap comes after 11 ms. The watch starts at tick 0xFFFFFFF5 and is read at tick 14, which
  // is still 25 ms.
  ManualClockScope clock(0xFFFFFFFFull - 10);
  CStopWatch zero(CStopWatch::ZERO);
  EXPECT_TRUE(zero.IsZero());
  EXPECT_GE(zero.GetElapsedMs(), 10000) << "a zero watch reads as long expired";
  CStopWatch watch;
  EXPECT_FALSE(watch.IsZero());
  clock->Advance(25);
  EXPECT_EQ(watch.GetElapsedTime().GetTotalMilliseconds(), 25);
  watch.Reset();
  EXPECT_EQ(watch.GetElapsedMs(), 0);
  zero.Reset(CStopWatch::NOW);
  EXPECT_FALSE(zero.IsZero());
}

}  // namespace
