/*
 * Keeps the window timers in one map keyed by window id and timer id, and delivers expiries as
 * WM_TIMER. On the real clock a QTimer calls Expire, which posts the delivery; on a manual clock
 * the entry only holds a due time that FireDue compares with the clock. Handlers may set or kill
 * timers during delivery, so entries are looked up by key again instead of being held across a
 * send.
 */
#include "qwl/timers.h"

#include <pellard/clock.h>

#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "qwl/messages.h"

namespace qwl {

namespace {

struct Timer {
  UINT interval = 0;
  std::unique_ptr<QTimer> qt;  // null on a manual clock
  std::uint64_t due = 0;       // manual clock: the next expiry
  bool pending = false;        // a WM_TIMER waits in the queue
};

using Key = std::pair<std::uint64_t, std::uintptr_t>;

std::map<Key, Timer>& Timers() {
  static std::map<Key, Timer> t;
  return t;
}
double g_rate = 1.0;

bool ManualClockActive() {
  return dynamic_cast<pellard::ManualClock*>(pellard::GetClock().get()) != nullptr;
}

void Expire(HWND hwnd, std::uintptr_t id) {
  auto it = Timers().find({IdFromHandle(hwnd), id});
  // While one delivery is queued, further expiries are dropped, so a slow handler does not pile up
  // messages.
  if (it == Timers().end() || it->second.pending) return;
  it->second.pending = true;
  const Key key = it->first;
  MessageQueue::PostInvoke(hwnd, [hwnd, id, key] {
    auto t = Timers().find(key);
    if (t == Timers().end()) return;
    // Cleared before the send, so an expiry during the handler can queue the next message.
    t->second.pending = false;
    SendToWindow(hwnd, WM_TIMER, id, 0);
  });
}

}  // namespace

std::uintptr_t WindowTimers::Set(HWND hwnd, std::uintptr_t id, UINT elapseMs) {
  if (!IsLiveWindow(hwnd)) return 0;
  Timer& t = Timers()[{IdFromHandle(hwnd), id}];
  t.interval = elapseMs;
  t.pending = false;
  if (ManualClockActive()) {
    t.qt.reset();
    t.due = pellard::NowMs() + std::max<UINT>(1, elapseMs);
    return id;
  }
  if (!t.qt) {
    t.qt = std::make_unique<QTimer>();
    QObject::connect(t.qt.get(), &QTimer::timeout, [hwnd, id] { Expire(hwnd, id); });
  }
  // 1000 ms at rate 4 runs as 250 ms; a result below 1 becomes 1. A later SetRate does not touch a
  // timer already running.
  t.qt->start(std::max(1, static_cast<int>(elapseMs / g_rate)));
  return id;
}

bool WindowTimers::Kill(HWND hwnd, std::uintptr_t id) {
  return Timers().erase({IdFromHandle(hwnd), id}) != 0;
}

void WindowTimers::KillAll(HWND hwnd) {
  auto& t = Timers();
  const std::uint64_t h = IdFromHandle(hwnd);
  // The map sorts by window id first, so a window's timers lie side by side.
  for (auto it = t.lower_bound({h, 0}); it != t.end() && it->first.first == h;) it = t.erase(it);
}

bool WindowTimers::IsSet(HWND hwnd, std::uintptr_t id) {
  return Timers().count({IdFromHandle(hwnd), id}) != 0;
}

UINT WindowTimers::Interval(HWND hwnd, std::uintptr_t id) {
  auto it = Timers().find({IdFromHandle(hwnd), id});
  return it == Timers().end() ? 0 : it->second.interval;
}

std::size_t WindowTimers::Count() {
  return Timers().size();
}

bool WindowTimers::Fire(HWND hwnd, std::uintptr_t id) {
  if (!IsSet(hwnd, id)) return false;
  return SendToWindow(hwnd, WM_TIMER, id, 0);
}

std::size_t WindowTimers::FireDue() {
  std::size_t fired = 0;
  const std::uint64_t now = pellard::NowMs();
  for (;;) {
    // The earliest due timer; handlers may set and kill timers, so look again every time.
    auto& t = Timers();
    auto best = t.end();
    for (auto it = t.begin(); it != t.end(); ++it) {
      if (!it->second.qt && it->second.due <= now && (best == t.end() || it->second.due < best->second.due))
        best = it;
    }
    if (best == t.end()) return fired;
    const Key key = best->first;
    // Moved on before the send, as the handler may erase the entry. Interval 100 set at 0 with the
    // clock at 350 fires for 100, 200 and 300 and leaves due at 400.
    best->second.due += std::max<UINT>(1, best->second.interval);
    ++fired;
    SendToWindow(HandleFromId(key.first), WM_TIMER, key.second, 0);
  }
}

void WindowTimers::SetRate(double rate) {
  g_rate = rate > 0 ? rate : 1.0;
}

}  // namespace qwl
