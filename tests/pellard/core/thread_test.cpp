// CThread: exit codes, handles that outlive the object, bounded joins, escaped errors, priorities.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "pellard/event.h"
#include "pellard/thread.h"
#include "support/manual_clock.h"

namespace {

using namespace pellard;
using ferrox::test::ManualClockScope;

// Runs CThread through start, join, restart and release on real threads, checking its handle, exit
// code and kept error on the way. Four of the tests park a worker on an event, look at it while it
// cannot have ended, then set the event and wait for the end. The worker holds only a pointer or
// reference to that event, so the event has to outlive the worker, not just the CThread object.
std::uint32_t WaitForGate(void* gate) {
  WaitFor(*static_cast<CEvent*>(gate), INFINITE);
  return 42;
}

TEST(CThread, ExitCodeIsStillActiveWhileRunningThenTheResult) {
  CEvent gate;
  CThread t;
  EXPECT_FALSE(t.Exists());
  t.Start(&WaitForGate, &gate);
  EXPECT_TRUE(t.Exists());
  EXPECT_TRUE(t.IsRunning());
  EXPECT_EQ(t.GetExitCode(), STILL_ACTIVE);
  EXPECT_EQ(WaitFor(t, 0), WAIT_TIMEOUT) << "a zero-time wait is the running test";
  EXPECT_THROW(t.Start(&WaitForGate, &gate), CWinException) << "one running thread per object";
  gate.Set();
  t.Join();
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.GetExitCode(), 42u);
  EXPECT_EQ(WaitFor(t, 0), WAIT_OBJECT_0);
  t.Start([] { return 7u; });  // an ended thread's object can start again
  t.Join();
  EXPECT_EQ(t.GetExitCode(), 7u);
  t.Release();
  EXPECT_FALSE(t.Exists());
}

TEST(CThread, DestroyingTheObjectNeitherStopsNorJoinsAndTheHandleStaysWaitable) {
  CEvent gate;
  std::atomic<bool> finished{false};
  WaitHandle handle;
  {
    // The gate and the flag stand outside this scope because the worker still uses them after the
    // CThread is gone. A destructor that joined would hang at the closing brace, since the gate is
    // not yet set.
    CThread t;
    t.Start([&] {
      WaitFor(gate, INFINITE);
      finished = true;
      return 0u;
    });
    handle = t.GetHandle();
  }
  EXPECT_FALSE(finished.load());
  EXPECT_EQ(WaitFor(handle, 0), WAIT_TIMEOUT);
  gate.Set();
  EXPECT_EQ(WaitFor(handle, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(finished.load());
}

TEST(CThread, BoundedJoinEndsAtItsVirtualDeadline) {
  ManualClockScope clock;
  CEvent gate;
  CThread worker;
  worker.Start(&WaitForGate, &gate);
  // Starts true, so the false checked below can only come from Join.
  bool joined = true;
  std::thread joiner([&] { joined = worker.Join(500); });
  ASSERT_TRUE(clock->WaitForSleepers(2));  // the worker on its gate, the joiner on the thread
  // Moved earlier, the clock could pass before the joiner took its deadline, which would then lie
  // ahead with nothing left to reach it.
  clock->Advance(500);
  joiner.join();
  EXPECT_FALSE(joined);
  gate.Set();
  EXPECT_TRUE(worker.Join(INFINITE));
}

TEST(CThread, UnboundedJoinIsRefusedOnTheUiThread) {
  CEvent gate;
  CThread worker;
  worker.Start(&WaitForGate, &gate);
  std::thread ui([&] {
    SetUiThread();
    try {
      // The worker is still parked on its gate, so only a refusal lets this thread go on.
      worker.Join();
      ADD_FAILURE() << "no exception";
    } catch (const CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 1359u);
    }
    ClearUiThread();
  });
  ui.join();
  gate.Set();
  worker.Join();
}

TEST(CThread, AnEscapedErrorEndsTheThreadWith1359AndIsKept) {
  CThread t;
  t.Start([]() -> std::uint32_t { throw std::runtime_error("boom"); });
  t.Join();
  EXPECT_EQ(t.GetExitCode(), 1359u);
  auto e = std::dynamic_pointer_cast<const CWinException>(t.GetUnhandledError());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetErrorCode(), 1359u);

  t.Start([]() -> std::uint32_t { throw CCommException(PELLARD_HERE, L"Test", L"print,x", L"ER"); });
  t.Join();
  EXPECT_TRUE(std::dynamic_pointer_cast<const CCommException>(t.GetUnhandledError())) << "the kind survives";
}

TEST(CThread, LowerPrioritiesMakeTheThreadNicerAndRaisingIsHarmless) {
  errno = 0;
  // On Linux the nice value belongs to a single thread, so the kernel thread id goes where the
  // call asks for a process.
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
  int lowest = 0, highest = 0;
  CThread t;
  t.Start(
      [&] {
        lowest = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
        return 0u;
      },
      THREAD_PRIORITY_LOWEST);
  t.Join();
  EXPECT_GE(lowest, base + 1);
  t.Start(
      [&] {
        highest = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
        return 0u;
      },
      THREAD_PRIORITY_HIGHEST);
  t.Join();
  EXPECT_EQ(highest, base);
  EXPECT_EQ(t.GetPriority(), THREAD_PRIORITY_HIGHEST);
}

}  // namespace
