#include "pellard/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/timeouts.h"
#include "pellard/wait.h"

namespace {

using pellard::CEvent;
using pellard::CWorkerThread;

// Marks the test thread as the UI thread for the life of the object.
struct UiThreadScope {
  UiThreadScope() { pellard::SetUiThread(); }
  ~UiThreadScope() { pellard::ClearUiThread(); }
};

std::uint32_t CodeOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

// What a worker uses; it records whether it was still alive when the worker last touched it.
struct Work {
  CEvent stop{nullptr, true, false};
  std::atomic<int> touches{0};
};

TEST(CWorkerThread, StopsAndJoinsOnEveryThread) {
  for (const bool ui : {false, true}) {
    auto work = std::make_shared<Work>();
    CWorkerThread thread(L"Test");
    thread.Start(work, [w = work.get()] {
      pellard::WaitFor(w->stop, 60000);
      ++w->touches;
      return 3u;
    });
    std::unique_ptr<UiThreadScope> mark;
    if (ui) mark = std::make_unique<UiThreadScope>();
    thread.StopAndJoin(work->stop);
    EXPECT_FALSE(thread.Exists()) << ui;
    EXPECT_EQ(work->touches, 1) << ui;
    // The thread let go of the work before it counted as ended.
    EXPECT_EQ(work.use_count(), 1) << ui;
  }
}

TEST(CWorkerThread, OnTheUiThreadAThreadThatDoesNotEndIsReportedAndKeepsItsWork) {
  const auto clock = std::make_shared<pellard::ManualClock>(0xFFFF0000ull);
  const pellard::ScopedClock scoped(clock);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::weak_ptr<Work> watched;
  auto thread = std::make_unique<CWorkerThread>(L"Test");
  {
    auto work = std::make_shared<Work>();
    watched = work;
    // Deaf to its stop event: it ends only when the test releases it, and then uses its work.
    thread->Start(work, [w = work.get(), released] {
      released.wait();
      ++w->touches;
      return 0u;
    });
    std::thread advancer([&] {
      // The join is the only waiter on the clock; its bound passes only by the clock.
      if (clock->WaitForSleepers(1)) clock->Advance(pellard::Timeouts::kUiJoinMs);
    });
    {
      UiThreadScope ui;
      EXPECT_EQ(CodeOf([&] { thread->StopAndJoin(work->stop); }), 1460u);
    }
    advancer.join();
    EXPECT_TRUE(thread->IsRunning());
    EXPECT_EQ(clock->NowMs(), 0xFFFF0000ull + pellard::Timeouts::kUiJoinMs);
  }
  // The owner is gone; the work lives on for the thread.
  thread.reset();
  ASSERT_FALSE(watched.expired());
  release.set_value();
  for (int i = 0; i < 100000 && !watched.expired(); ++i) std::this_thread::yield();
  EXPECT_TRUE(watched.expired()) << "the thread frees its work when it ends";
}

TEST(CWorkerThread, AJoinOnTheWorkerItselfDoesNotWait) {
  auto work = std::make_shared<Work>();
  auto thread = std::make_shared<CWorkerThread>(L"Test");
  std::promise<std::uint32_t> code;
  auto result = code.get_future();
  thread->Start(work, [thread, w = work.get(), &code] {
    code.set_value(CodeOf([&] { thread->StopAndJoin(w->stop); }));
    return 0u;
  });
  EXPECT_EQ(result.get(), 0u);
}

TEST(CWorkerThread, AWorkerThatStopsItselfAtOnceLetsItsOwnHandleGo) {
  // The stop may come before the start has returned; the start must not bring the handle back.
  for (int round = 0; round < 200; ++round) {
    auto work = std::make_shared<Work>();
    CWorkerThread thread(L"Test");
    CEvent stopped(nullptr, true, false);
    thread.Start(work, [&thread, &stopped, w = work.get()] {
      thread.StopAndJoin(w->stop);
      stopped.Set();
      return 0u;
    });
    ASSERT_EQ(pellard::WaitFor(stopped, 10000), pellard::WAIT_OBJECT_0) << "round " << round;
    EXPECT_FALSE(thread.Exists()) << "round " << round;
  }
}

TEST(CWorkerThread, AnUnboundedJoinIsRefusedOnTheUiThread) {
  auto work = std::make_shared<Work>();
  CWorkerThread thread(L"Test");
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  thread.Start(work, [released] {
    released.wait();
    return 0u;
  });
  {
    UiThreadScope ui;
    EXPECT_EQ(CodeOf([&] { thread.StopAndJoin(work->stop, pellard::INFINITE); }), 1359u);
  }
  release.set_value();
  thread.StopAndJoin(work->stop, pellard::INFINITE);
  EXPECT_FALSE(thread.Exists());
}

#ifndef NDEBUG
TEST(WaitOnUiThread, ADebugBuildRefusesAnEndlessWait) {
  CEvent never;
  UiThreadScope ui;
  EXPECT_EQ(pellard::WaitFor(never, pellard::INFINITE), pellard::WAIT_FAILED);
  EXPECT_EQ(pellard::GetLastError(), 1359u);
  EXPECT_FALSE(pellard::Sleep(pellard::INFINITE));
}
#endif

}  // namespace
