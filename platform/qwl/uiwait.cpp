/*
 * Moves a blocking wait to a helper thread while the UI thread turns a nested QEventLoop, and
 * hooks the core's sleeps and reply waits to the same path. Run installs an application-wide event
 * filter, starts the helper, loops until the helper queues quit, joins it, and then undoes its
 * set-up in a fixed order. Run hands back only a bool, so the callers that need the exact wait
 * code carry it out through a variable their lambda captures.
 */
#include "qwl/uiwait.h"

#include <pellard/exception.h>
#include <pellard/uiwaithook.h>
#include <pellard/wait.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include <pellard/timeouts.h>

#include "qwl/hooks.h"
#include "qwl/waitcursor.h"
#include "qwl/window.h"

namespace qwl {

namespace {

// Run calls now in their nested loop; the direct wait of the blocking mode returns before it is
// raised.
int g_depth = 0;

bool IsInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

class WaitFilter : public QObject {
 public:
  WaitFilter(UiWait::Mode mode, QWidget* window, QWidget* exempt)
      : m_mode(mode), m_window(window), m_exempt(exempt) {}
  ~WaitFilter() override { Replay(); }

  bool eventFilter(QObject* o, QEvent* e) override {
    // A close that the window system sent counts as input. One made by the program's own close()
    // is not spontaneous and passes.
    const bool input = IsInput(e->type()) || (e->type() == QEvent::Close && e->spontaneous());
    if (!input) return false;
    if (m_mode == UiWait::Mode::PaintOnly) {
      // Qt keeps ownership of e and destroys it after delivery, so a clone is stored.
      m_deferred.emplace_back(QPointer<QObject>(o), std::unique_ptr<QEvent>(e->clone()));
      return true;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !m_window || !(w == m_window || m_window->isAncestorOf(w))) return false;
    // Inside the waiting window only the exempt window and its descendants still get input; input
    // to other windows has passed already.
    return !(m_exempt && (w == m_exempt || m_exempt->isAncestorOf(w)));
  }

  // Reposts in arrival order. postEvent takes ownership, hence release(); an event whose target
  // died in the meantime is freed by clear(). The later call from the destructor finds the list
  // empty.
  void Replay() {
    for (auto& [target, event] : m_deferred) {
      if (target) QCoreApplication::postEvent(target, event.release());
    }
    m_deferred.clear();
  }

 private:
  UiWait::Mode m_mode;
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_exempt;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_deferred;
};

// A reply wait of the core on the UI thread: the windows repaint under the wait cursor meanwhile.
std::uint32_t ReplyWait(std::span<pellard::Waitable* const> objects, std::uint64_t deadlineMs) {
  std::uint32_t r = pellard::WAIT_FAILED;
  std::uint32_t error = 0;
  // A wait under a cursor that is up already shows nothing new.
  std::optional<CWaitCursor> cursor;
  if (!CWaitCursor::Shown()) cursor.emplace();
  UiWait::Run(UiWait::Mode::PaintOnly, [&] {
    r = pellard::WaitUntil(objects, deadlineMs);
    // Read on the thread that ran the wait and set again below on the calling thread, where the
    // caller will ask for it.
    if (r == pellard::WAIT_FAILED) error = pellard::GetLastError();
    return r == pellard::WAIT_OBJECT_0;
  });
  if (r == pellard::WAIT_FAILED) pellard::SetLastError(error);
  return r;
}

// Sleeps and reply waits of the core keep the windows alive.
const HookRegistrar kUiwaitHook([] {
  pellard::SetMsgSleepHook(
      [](std::uint32_t ms, pellard::Waitable* event) { return UiWait::MsgSleep(ms, event); });
  pellard::SetUiWaitHook(&ReplyWait);
});

}  // namespace

int UiWait::Depth() {
  return g_depth;
}

bool UiWait::Run(Mode mode, const std::function<bool()>& wait, Window* window, Window* exempt) {
  if (mode == Mode::Blocking || !QCoreApplication::instance()) {
    CWaitCursor cursor;
    return wait();
  }
  // result and error need no lock: the helper writes them, and the UI thread reads them only after
  // join().
  struct Outcome {
    std::atomic<bool> done{false};
    bool result = false;
    std::exception_ptr error;
  };
  Outcome outcome;
  QEventLoop loop;
  WaitFilter filter(mode, window ? window->GetWidget() : nullptr, exempt ? exempt->GetWidget() : nullptr);
  QCoreApplication::instance()->installEventFilter(&filter);
  if (mode == Mode::PaintOnly) MessageQueue::Hold();
  ++g_depth;
  std::thread helper([&outcome, &wait, &loop] {
    const pellard::CUiWaitHelper forUi;
    try {
      outcome.result = wait();
    } catch (...) {
      outcome.error = std::current_exception();
    }
    outcome.done = true;
    // Queued, because the loop belongs to the UI thread and a quit() before exec() has no effect.
    // If the helper ends between the test of done and exec(), the waiting call still ends the
    // loop.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  if (!outcome.done) loop.exec(QEventLoop::AllEvents);
  helper.join();
  --g_depth;
  QCoreApplication::instance()->removeEventFilter(&filter);
  // The filter is off before the kept input is reposted, and the message queue starts again only
  // after that.
  filter.Replay();
  if (mode == Mode::PaintOnly) MessageQueue::Release();
  // Raised last, so a wait that throws still leaves the depth, the filter and the hold as they
  // were before.
  if (outcome.error) std::rethrow_exception(outcome.error);
  return outcome.result;
}

std::uint32_t UiWait::WaitFor(Mode mode, pellard::Waitable& object, std::uint32_t timeoutMs, Window* window) {
  // A blocking wait runs on the UI thread itself, which must never block without bound: "no
  // limit" there means the UI bound, after which the wait reports its time-out.
  const bool onUiThread = mode == Mode::Blocking || !QCoreApplication::instance();
  // Only an endless wait is cut: a blocking call with 500 ms keeps its 500, one with INFINITE gets
  // kUiJoinMs.
  const std::uint32_t limit =
      onUiThread && timeoutMs == pellard::INFINITE && pellard::IsUiThread() ? pellard::Timeouts::kUiJoinMs : timeoutMs;
  std::uint32_t r = pellard::WAIT_FAILED;
  Run(
      mode,
      [&] {
        r = pellard::WaitFor(object, limit);
        return r == pellard::WAIT_OBJECT_0;
      },
      window);
  return r;
}

bool UiWait::MsgSleep(std::uint32_t ms, pellard::Waitable* event) {
  // Without an event the wait is on one that nothing sets, so it lasts ms; the "&& event" keeps
  // the result false then.
  pellard::CEvent never;
  pellard::Waitable* target = event ? event : &never;
  return Run(Mode::Pumping, [&] { return pellard::WaitFor(*target, ms) == pellard::WAIT_OBJECT_0 && event; });
}

}  // namespace qwl
