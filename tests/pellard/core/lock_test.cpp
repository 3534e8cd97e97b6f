// Re-entrant locks, try and timed enters on the virtual clock, and the lockers' failure code 5.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "pellard/lock.h"
#include "support/manual_clock.h"

namespace {

using namespace pellard;
using ferrox::test::ManualClockScope;

// Checks re-entry, timed enters and the code the lockers raise when an enter fails.
// LockFailureCode runs one attempt and returns the code of the CWinException it threw, or 0 if it
// got through. Attempts on a real lock that must fail are made from a second thread, since the
// owner would simply be let in again. The timed tests wait until that thread sleeps on the manual
// clock and only then advance the time or release the lock.
std::uint32_t LockFailureCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

struct Guarded : CMultiThreadObject<CCriticalSection> {
  int value = 0;
  void Nested() {
    CLocker outer(this);
    CLocker inner(this);  // re-entered by its owner
    ++value;
  }
};

TEST(CCriticalSection, IsReentrantForItsOwnerOnly) {
  Guarded g;
  g.Nested();
  EXPECT_EQ(g.value, 1);
  CLocker held(&g);
  // A timeout of 0 tries without waiting and succeeds here because this thread already holds g.
  // Both lockers must be released before another thread gets in.
  CLocker again(&g, 0);
  std::thread other([&] {
    EXPECT_FALSE(g.TryLock());
    EXPECT_EQ(LockFailureCode([&] { CLocker l(&g, 0); }), 5u);
  });
  other.join();
  again.Release();
  held.Release();
  std::thread after([&] { EXPECT_EQ(LockFailureCode([&] { CLocker l(&g, 0); }), 0u); });
  after.join();
}

TEST(CCriticalSection, TimedEnterFailsAtItsVirtualDeadline) {
  ManualClockScope clock;
  CCriticalSection cs;
  cs.Lock();
  std::uint32_t code = 0;
  std::thread waiter([&] { code = LockFailureCode([&] { CLocker l(cs, 200); }); });
  // Advancing before the waiter sleeps would make its 200 ms start from the later time.
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(199);
  EXPECT_EQ(clock->SleeperCount(), 1u);
  clock->Advance(1);
  waiter.join();
  EXPECT_EQ(code, 5u);
  cs.Unlock();
}

TEST(CCriticalSection, TimedEnterGetsTheLockWhenItIsReleasedInTime) {
  ManualClockScope clock;
  CCriticalSection cs;
  cs.Lock();
  std::atomic<bool> got{false};
  std::thread waiter([&] {
    // The manual clock is not advanced in this test, so only Unlock can let the waiter through.
    CLocker l(cs, 60000);
    got = true;
  });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  cs.Unlock();
  waiter.join();
  EXPECT_TRUE(got.load());
}

struct FakeReceiver {
  bool lockResult = true;
  bool tryResult = true;
  int locks = 0, unlocks = 0;
  unsigned lastTimeout = 0;
  bool Lock() {
    ++locks;
    return lockResult;
  }
  void Unlock() { ++unlocks; }
  bool TryLock(std::uint32_t ms) {
    lastTimeout = ms;
    if (tryResult) ++locks;
    return tryResult;
  }
};

TEST(CLockerP, CallsTheObjectsLockAndUnlockAndRaises5OnFailure) {
  auto r = std::make_shared<FakeReceiver>();
  { CLockerP<FakeReceiver> l(r); }
  EXPECT_EQ(r->locks, 1);
  EXPECT_EQ(r->unlocks, 1);
  { CLockerP<FakeReceiver> l(r.get(), 250); }
  // A timeout makes the locker call TryLock; without one it calls Lock.
  EXPECT_EQ(r->lastTimeout, 250u);
  EXPECT_EQ(r->unlocks, 2);

  r->lockResult = false;
  EXPECT_EQ(LockFailureCode([&] { CLockerP<FakeReceiver> l(r.get()); }), 5u);
  r->tryResult = false;
  EXPECT_EQ(LockFailureCode([&] { CLockerP<FakeReceiver> l(r, 0); }), 5u);
  EXPECT_EQ(r->unlocks, 2) << "a failed enter never unlocks";
  EXPECT_EQ(LockFailureCode([] { CLockerP<FakeReceiver> l(static_cast<FakeReceiver*>(nullptr)); }), 5u);
}

TEST(CMutex, TryLockerFailsWith5WhileHeld) {
  CMutex m;
  CLocker held(m);
  std::thread other([&] { EXPECT_EQ(LockFailureCode([&] { CLocker l(m, 0); }), 5u); });
  other.join();
}

}  // namespace
