// Waits on the UI thread, questions from workers, the wait tip and the background task.
#include <gtest/gtest.h>

#include <pellard/event.h>
#include <pellard/exception.h>
#include <pellard/message.h>
#include <pellard/uiwaithook.h>
#include <pellard/wait.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "qwl/dialog.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "qwl/messages.h"
#include "qwl/task.h"
#include "qwl/tipdlg.h"
#include "qwl/uiwait.h"

namespace qwl::testing {
namespace {

class Listener : public Dialog {
 public:
  struct Seen {
    unsigned code;
    int depth;
  };
  std::vector<Seen> seen;
  // Every that many notices the handler waits paint-only (0: never), which holds the queue.
  std::size_t waitEvery = 0;
  LRESULT OnNotice(WPARAM w, LPARAM) {
    seen.push_back({HIWORD(w), UiWait::Depth()});
    if (waitEvery != 0 && seen.size() % waitEvery == 0)
      UiWait::Run(UiWait::Mode::PaintOnly, [] { return true; });
    return 0;
  }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(Listener, Dialog)
m.Message(WM_APP + 2, &Listener::OnNotice);
QWL_END_MESSAGE_MAP()

class WaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestModule();
    ASSERT_TRUE(window.CreateIndirect(*FindDialogTemplate(kSimpleDialog), nullptr));
  }
  void TearDown() override { window.DestroyWindow(); }
  WindowTestEnv env;
  Listener window;
};

TEST_F(WaitTest, NoticesPostedDuringAPaintOnlyWaitArriveAfterItInOrderOnce) {
  const HWND h = window.m_hWnd;
  pellard::PostMessage(h, WM_APP + 2, 2 | (0u << 16), 0);  // queued before the wait
  pellard::CEvent uiRan;
  UiWait::Run(UiWait::Mode::PaintOnly, [&] {
    for (unsigned code = 1; code <= 3; ++code) pellard::PostMessage(h, WM_APP + 2, 2 | (code << 16), 0);
    // Make sure the UI loop has run past the posts before the wait ends.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { uiRan.Set(); }, Qt::QueuedConnection);
    return pellard::WaitFor(uiRan, pellard::INFINITE) == pellard::WAIT_OBJECT_0;
  });
  EXPECT_TRUE(window.seen.empty()) << "nothing was handled while the wait ran";
  MessageQueue::DispatchPending();
  ASSERT_EQ(window.seen.size(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(window.seen[i].code, i);
    EXPECT_EQ(window.seen[i].depth, 0);
  }
  MessageQueue::DispatchPending();
  EXPECT_EQ(window.seen.size(), 4u) << "exactly once";
}

// Workers post while the UI thread runs its own event loop, and some notices hold the queue in a
// paint-only wait meanwhile: every loop pass that begins with notices queued handles one, so no
// notice waits for an unrelated event (input, a timer) to wake the loop.
TEST_F(WaitTest, PostsFromWorkersWakeTheLoopEveryTimeAlsoAcrossPaintOnlyWaits) {
  constexpr unsigned kWorkers = 4;
  constexpr unsigned kEach = 250;
  const HWND h = window.m_hWnd;
  window.waitEvery = 16;
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < kWorkers; ++w) {
    workers.emplace_back([h, w] {
      for (unsigned i = 0; i < kEach; ++i)
        pellard::PostMessage(h, WM_APP + 2, 2 | ((w * kEach + i) << 16), 0);
    });
  }
  int stalls = 0;
  while (window.seen.size() < kWorkers * kEach && stalls == 0) {
    const bool queued = !MessageQueue::Pending().empty();
    const std::size_t before = window.seen.size();
    // Sleeps until an event comes: a queue that lost its wake-up sleeps here until the hang
    // guard's next look, a pass that handles nothing.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (queued && window.seen.size() == before) ++stalls;
  }
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(stalls, 0) << "a loop pass began with notices queued and handled none";
  ASSERT_EQ(window.seen.size(), kWorkers * kEach);
  // Each worker's notices in the order it posted them, each once.
  std::vector<unsigned> next(kWorkers, 0);
  for (const Listener::Seen& s : window.seen) {
    const unsigned w = s.code / kEach;
    ASSERT_LT(w, kWorkers);
    EXPECT_EQ(s.code % kEach, next[w]++);
  }
}

// Counts the paint events of a widget, and runs a step once the events posted before it at the
// repaint's low priority have gone.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  std::function<void()> step;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    step();
    return true;
  }
  void AfterRepaint(std::function<void()> then) {
    step = std::move(then);
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
  }
};

TEST_F(WaitTest, ACoreReplyWaitOnTheUiThreadRepaintsUnderTheWaitCursorAndHoldsNotices) {
  const HWND h = window.m_hWnd;
  QWidget* widget = window.GetWidget();
  ASSERT_NE(widget, nullptr);
  widget->show();
  QCoreApplication::processEvents();
  PaintCounter counter;
  widget->installEventFilter(&counter);
  pellard::CEvent reply;
  int cursorDuring = -1;
  int depthDuring = -1;
  int paintsDuring = -1;
  std::thread receiver([&] {
    // The reply comes once the UI thread waits (its helper sleeps on the clock); a notice the
    // window gets meanwhile waits for the end of the wait.
    ASSERT_TRUE(env.clock().WaitForSleepers(1));
    pellard::PostMessage(h, WM_APP + 2, 2 | (5u << 16), 0);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
          cursorDuring = env.cursor().depth;
          depthDuring = UiWait::Depth();
          widget->update();
          counter.AfterRepaint([&] {
            paintsDuring = counter.paints;
            reply.Set();
          });
        },
        Qt::QueuedConnection);
  });
  pellard::Waitable* objects[] = {&reply};
  EXPECT_EQ(pellard::UiWaitUntil(objects, env.clock().DeadlineAfter(1000)), pellard::WAIT_OBJECT_0);
  receiver.join();
  widget->removeEventFilter(&counter);
  EXPECT_GT(cursorDuring, 0) << "the wait cursor is up";
  EXPECT_EQ(depthDuring, 1) << "the UI thread waits only painting";
  EXPECT_GT(paintsDuring, 0) << "the window repainted while it waited";
  EXPECT_EQ(env.cursor().depth, 0);
  EXPECT_TRUE(window.seen.empty()) << "the notice waits for the end of the wait";
  MessageQueue::DispatchPending();
  ASSERT_EQ(window.seen.size(), 1u);
  EXPECT_EQ(window.seen[0].code, 5u);
#ifndef NDEBUG
  // A wait without a bound is refused however soon its answer is there.
  reply.Set();
  EXPECT_EQ(pellard::UiWaitUntil(objects, pellard::kNeverMs), pellard::WAIT_FAILED);
  EXPECT_EQ(pellard::GetLastError(), 1359u);
#endif
}

TEST_F(WaitTest, APumpingPauseHandlesNoticesAndEndsOnTheClock) {
  const HWND h = window.m_hWnd;
  pellard::CEvent handled;
  std::thread peer([&] {
    ASSERT_TRUE(env.clock().WaitForSleepers(1));
    pellard::PostMessage(h, WM_APP + 2, 2 | (7u << 16), 0);
    // Queued behind the notice: when it runs on the UI thread, the notice has been handled.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { handled.Set(); }, Qt::QueuedConnection);
    pellard::WaitFor(handled, pellard::INFINITE);
    env.clock().Advance(3000);
  });
  const bool byEvent = pellard::MsgSleep(3000);
  peer.join();
  EXPECT_FALSE(byEvent) << "the pause ran its full time";
  ASSERT_EQ(window.seen.size(), 1u);
  EXPECT_EQ(window.seen[0].code, 7u);
  EXPECT_EQ(window.seen[0].depth, 1) << "handled inside the pause";
}

TEST_F(WaitTest, AWorkersQuestionIsAnsweredOrGivenUpWhenStopped) {
  const HWND h = window.m_hWnd;
  pellard::CEvent stop;
  std::optional<int> answer;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = UiQuestion<int>::Ask(
        h, [] { return 42; }, stop);
    done = true;
  });
  ASSERT_TRUE(RunUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(answer, 42);

  // Stopped before the UI gets to it: the worker leaves at once and the question is never asked.
  bool asked = false;
  stop.Set();
  std::thread stopped([&] {
    answer = UiQuestion<int>::Ask(
        h,
        [&] {
          asked = true;
          return 1;
        },
        stop);
  });
  stopped.join();
  MessageQueue::DispatchPending();
  EXPECT_FALSE(answer.has_value());
  EXPECT_FALSE(asked);
  // A closed window gets no question at all.
  EXPECT_FALSE(UiQuestion<int>::Ask(
                   nullptr, [] { return 1; }, stop)
                   .has_value());
}

std::uint32_t ReturnSeven(void*) {
  return 7;
}
pellard::CEvent g_release;
std::uint32_t WaitForRelease(void*) {
  pellard::WaitFor(g_release, pellard::INFINITE);
  return 1;
}
// A cancelled tip lets its worker go; the test waits for it to end, or the process could leave
// while the worker still waits on the event (a crash at exit seen on a loaded machine).
void ReleaseAndAwaitTheWorker(const pellard::CTipDlg& tip) {
  g_release.Set();
  EXPECT_TRUE(RunUntil([&] { return tip.GetExitCodeThread() != pellard::STILL_ACTIVE; }));
}

TEST_F(WaitTest, TheTipRunsItsWorkerAndGivesItsExitCode) {
  {
    pellard::CTipDlg tip(&window, L"Working", false, nullptr, &ReturnSeven, nullptr, 0);
    EXPECT_EQ(tip.GetExitCodeThread(), 7u);
    EXPECT_FALSE(tip.IsShown());
  }
  EXPECT_EQ(env.tips, (std::vector<pellard::ustring>{L"+Working", L"-Working"}));

  // Cancelled while the worker runs: the tip returns, the worker is still active.
  g_release.Reset();
  QTimer::singleShot(0, [] { pellard::CTipDlg::CancelActive(); });
  pellard::CTipDlg waiting(&window, L"Waiting", false, nullptr, &WaitForRelease, nullptr, pellard::INFINITE);
  EXPECT_EQ(waiting.GetExitCodeThread(), pellard::STILL_ACTIVE);
  ReleaseAndAwaitTheWorker(waiting);

  // Without a worker it stays until destroyed.
  auto plain = std::make_unique<pellard::CTipDlg>(&window, L"Plain");
  EXPECT_TRUE(plain->IsShown());
  plain.reset();
  EXPECT_EQ(env.tips.back(), L"-Plain");
}

TEST_F(WaitTest, ABackgroundTaskStopsOnItsEventOrIsReportedAfterTheBoundAndWaitedFor) {
  BackgroundTask task;
  task.Start([](pellard::CEvent& stop) -> std::uint32_t {
    pellard::WaitFor(stop, pellard::INFINITE);
    return 5;
  });
  EXPECT_TRUE(task.Stop());
  EXPECT_TRUE(env.boxes().Boxes().empty());

  pellard::CEvent never;
  std::atomic<bool> ended{false};
  task.Start([&](pellard::CEvent&) -> std::uint32_t {
    pellard::WaitFor(never, 200);  // deaf to its stop event
    ended = true;
    return 6;
  });
  std::thread clockHand([&] {
    ASSERT_TRUE(env.clock().WaitForSleepers(2));  // the worker and the bounded wait
    env.clock().Advance(100);
    while (env.boxes().Opened() == 0) std::this_thread::yield();
    env.clock().Advance(100);
  });
  EXPECT_FALSE(task.Stop(100));
  clockHand.join();
  ASSERT_EQ(env.boxes().Boxes().size(), 1u) << "a worker that does not stop is reported";
  EXPECT_TRUE(ended) << "and waited for: no thread goes on past its task";
  EXPECT_FALSE(task.IsRunning());
}

TEST_F(WaitTest, ATipThatWaitsIsCancelledByATapOnItsButton) {
  g_release.Reset();
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::allWidgets()) {
      auto* button = qobject_cast<QPushButton*>(w);
      if (button && button->objectName() == QStringLiteral("cancel")) button->click();
    }
  });
  pellard::CTipDlg waiting(&window, L"Waiting", false, nullptr, &WaitForRelease, nullptr, pellard::INFINITE);
  EXPECT_EQ(waiting.GetExitCodeThread(), pellard::STILL_ACTIVE);
  ReleaseAndAwaitTheWorker(waiting);
}

}  // namespace
}  // namespace qwl::testing
