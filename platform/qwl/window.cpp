/*
 * Carries platform-style windows on Qt widgets: numbered handles lead to Window objects, Qt events
 * become window messages, and posted messages wait in one process-wide queue. The event filter
 * turns a Qt event into a message and runs WindowProc under an EventContext, which later tells
 * whether Qt's own handling still has to run. WindowProc searches the message maps through
 * OnWndMsg and falls back to DefWindowProc. Posted items are dispatched one per wake event on the
 * application's thread. A handler may destroy its window, so WindowProc and DestroyWindow watch a
 * weak m_life. Posting takes the registry's lock before the queue's.
 */
#include "qwl/window.h"

#include <cxxabi.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTapAndHoldGesture>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "qwl/hooks.h"
#include "qwl/keys.h"
#include "qwl/modal.h"
#include "qwl/screen.h"
#include "qwl/scrollframe.h"
#include "qwl/timers.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

// Dynamic property that holds the handle's number on the widget. FromWidgetExact reads it; a
// widget without it has no Window of its own.
const char* const kHandleProperty = "qwl_hwnd";

// --- the handle registry ------------------------------------------------------------------------
// Handles are numbered; the map is guarded because posting threads ask whether a handle lives.
struct Registry {
  std::mutex mutex;
  std::unordered_map<std::uint64_t, Window*> windows;
  // Only counts up, so a number is not given out twice: a message still queued for a dead window
  // cannot reach a newer one. 0 is left free for "no window".
  std::uint64_t next = 1;

  static Registry& get() {
    static Registry* r = new Registry;  // outlives every static window object
    return *r;
  }
  HWND add(Window* w) {
    std::lock_guard lock(mutex);
    const std::uint64_t id = next++;
    windows.emplace(id, w);
    return HandleFromId(id);
  }
  void remove(HWND h) {
    std::lock_guard lock(mutex);
    windows.erase(IdFromHandle(h));
  }
  // Puts another object behind a living handle, for SubclassDlgItem. Messages already queued for
  // the handle then go to the new object.
  void rebind(HWND h, Window* w) {
    std::lock_guard lock(mutex);
    auto it = windows.find(IdFromHandle(h));
    if (it != windows.end()) it->second = w;
  }
  // The lock covers the look-up only, not the life of the object whose pointer is returned.
  Window* find(HWND h) {
    std::lock_guard lock(mutex);
    auto it = windows.find(IdFromHandle(h));
    return it == windows.end() ? nullptr : it->second;
  }
  bool alive(HWND h) {
    std::lock_guard lock(mutex);
    return h && windows.count(IdFromHandle(h)) != 0;
  }
};

// --- the posted-message queue ---------------------------------------------------------------------
struct QueueItem {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Set by PostInvoke; DispatchItem then calls it in place of sending the message.
  std::function<void()> fn;
  bool once = false;  // posted by PostOnce: listed in Queue::onceWaiting until taken
  std::uint64_t number = 0;  // in posting order
};

using OnceKey = std::tuple<HWND, UINT, WPARAM, LPARAM>;

class QueueWaker : public QObject {
 public:
  bool event(QEvent* e) override;
};

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x3F1);

struct Queue {
  std::mutex mutex;
  std::deque<QueueItem> items;
  std::set<OnceKey> onceWaiting;  // the PostOnce messages in `items`
  std::uint64_t posted = 0;       // the number the next item gets
  // Holds now in force; they nest. Above 0, posting still queues items, but none is taken and no
  // wake event goes out.
  int holds = 0;
  bool wakePending = false;
  QueueWaker* waker = nullptr;
  QEvent* spare = nullptr;  // the next wake event, made on the UI thread

  static Queue& get() {
    static Queue* q = new Queue;
    return *q;
  }
  // Makes the waker and the next wake event when called on the UI thread; mutex held. A wake
  // event a worker made would reach the UI thread's event filters through Qt's posted-event
  // queue, whose lock the thread sanitizer cannot see, so its memory would look shared unguarded.
  void primeLocked() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    if (!waker) waker = new QueueWaker;
    if (!spare) spare = new QEvent(kWakeEvent);
  }
  // Posts a wake event when none is pending; mutex held.
  void wakeLocked() {
    // Three posts in a row make one wake event: the first sets wakePending and the other two
    // return here. take() asks for the next wake while items remain, and Release asks again for
    // one that was skipped under a hold.
    if (wakePending || holds > 0 || items.empty()) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (!waker) {
      waker = new QueueWaker;
      // The waker may be made on a posting thread here. Qt delivers an event on the thread its
      // receiver belongs to, so the waker is moved to the application's thread before anything is
      // posted to it.
      waker->moveToThread(app->thread());
    }
    wakePending = true;
    QEvent* wake = spare ? std::exchange(spare, nullptr) : new QEvent(kWakeEvent);
    QCoreApplication::postEvent(waker, wake);
  }
  // Takes the next item to dispatch (false when none or held).
  bool take(QueueItem& out) {
    std::lock_guard lock(mutex);
    if (holds > 0 || items.empty()) return false;
    out = std::move(items.front());
    items.pop_front();
    // The key is freed before the item runs, so the handler may post the same message again with
    // PostOnce.
    if (out.once) onceWaiting.erase(OnceKey{out.hwnd, out.message, out.wParam, out.lParam});
    wakeLocked();  // keep the queue moving, also inside nested loops started by this item
    return true;
  }
};

// The handle is looked up at dispatch, not at posting. A PostInvoke function is therefore also
// dropped when its window has gone, and a window subclassed in between gets the item through its
// new object.
void DispatchItem(QueueItem& item) {
  Window* w = Registry::get().find(item.hwnd);
  if (!w) return;  // the window died while the message waited
  RunGuarded([&] {
    if (item.fn) {
      item.fn();
    } else {
      w->SendMessage(item.message, item.wParam, item.lParam);
    }
  });
}

bool QueueWaker::event(QEvent* e) {
  if (e->type() != kWakeEvent) return QObject::event(e);
  Queue& q = Queue::get();
  {
    std::lock_guard lock(q.mutex);
    // Cleared before take(), which posts the next wake event when items remain. Were it still set
    // then, wakeLocked would return early and the queue would stop after this item.
    q.wakePending = false;
    q.primeLocked();
  }
  // One item a pass: an item may start a modal loop or end one, and whatever follows it must be
  // dispatched by the loop that is innermost then.
  QueueItem item;
  if (q.take(item)) DispatchItem(item);
  return true;
}

// --- Qt event context -------------------------------------------------------------------------------
// The Qt event a message handler is running for, so that Default() can let Qt's own handling run.
struct EventContext {
  Window* window;
  UINT message;
  QObject* target;
  QEvent* event;
  bool defaulted = false;    // Qt's own handling already ran (Default or an explicit DefWindowProc)
  bool handled = false;      // a message-map entry took the message
  bool baseReached = false;  // the base WindowProc saw it (an override may return before)
  bool inFallback = false;   // the base WindowProc is in its DefWindowProc fallback
  // Contexts nest when a handler causes another Qt event. Dispatch puts the outer one back when
  // the inner message is done.
  EventContext* outer;
};
bool ContextIs(const Window* w, UINT msg);
thread_local EventContext* g_context = nullptr;

// Whether the innermost WindowProc call is a map hit.
struct CallFrame {
  Window* window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  CallFrame* outer;
};
// Frames of the WindowProc calls now running on this thread, innermost first. Default() takes the
// message and its parameters from here.
thread_local CallFrame* g_call = nullptr;

bool ContextIs(const Window* w, UINT msg) {
  // Window and message must both match, so another message sent from inside a handler gets the
  // switch in DefWindowProc and not Qt's handling.
  return g_context && g_context->window == w && g_context->message == msg;
}

std::string Demangle(const char* name) {
  int status = 0;
  // The demangled name comes in a malloc buffer, hence free() below. When demangling fails the raw
  // name is used.
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

LPARAM PointParam(const QPoint& p) {
  return MAKELPARAM(p.x(), p.y());
}

}  // namespace

// --- the bridge from Qt events to window messages ---------------------------------------------------
class WindowInternals : public QObject {
 public:
  static WindowInternals& get() {
    static WindowInternals* b = new WindowInternals;
    return *b;
  }

  // Runs msg for a Qt event; true when a handler took it (Qt's own handling then does not run).
  static bool Dispatch(Window* w, UINT msg, WPARAM wp, LPARAM lp, QObject* target, QEvent* e) {
    EventContext ctx{w, msg, target, e, false, false, false, false, g_context};
    g_context = &ctx;
    RunGuarded([&] { w->WindowProc(msg, wp, lp); });
    g_context = ctx.outer;
    // The event counts as taken in three cases: a WindowProc override returned without calling the
    // base, a map entry handled the message, or a handler already ran Qt's part through Default().
    // A message that only fell through to DefWindowProc leaves all three false, and Qt goes on
    // with the event.
    return !ctx.baseReached || ctx.handled || ctx.defaulted;
  }

  // Runs Qt's own handling of the event behind the current message now (once).
  static void RunQtDefault() {
    if (!g_context || g_context->defaulted) return;
    // Set before the call, because Qt's handling can come back with the same event. eventFilter
    // and paintEvent test the flag and then do not make a message of it again.
    g_context->defaulted = true;
    g_context->target->event(g_context->event);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget) return false;
    if (g_context && g_context->event == e && g_context->defaulted) return false;
    Window* w = Window::FromWidgetExact(widget);
    // Qt events stop reaching a window as soon as DestroyWindow marks it; the closing messages are
    // sent directly.
    if (!w || w->m_destroying) return false;
    switch (e->type()) {
      case QEvent::Resize: {
        auto* r = static_cast<QResizeEvent*>(e);
        // Resize, move and focus only inform the handler: the answer of Dispatch is not used and
        // the filter returns false. The width is in the low word, so a resize to 300 x 200 gives
        // lParam 0x00C8012C.
        Dispatch(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r->size().width(), r->size().height()), o, e);
        return false;
      }
      case QEvent::Move:
        Dispatch(w, WM_MOVE, 0, PointParam(widget->pos()), o, e);
        return false;
      case QEvent::Close:
        // Qt never closes the widget by itself. SC_CLOSE leads through DefWindowProc to WM_CLOSE,
        // and that leads to DestroyWindow, so a handler that takes either message keeps the window
        // open.
        e->ignore();
        Dispatch(w, WM_SYSCOMMAND, SC_CLOSE, 0, o, e);
        return true;
      case QEvent::FocusIn:
        Dispatch(w, WM_SETFOCUS, 0, 0, o, e);
        return false;
      case QEvent::FocusOut:
        Dispatch(w, WM_KILLFOCUS, 0, 0, o, e);
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        const UINT vk = VirtualKeyFromQt(k->key());
        // The low word is the repeat count, here 1, and bit 30 marks an auto-repeat: a key held
        // down gives 0x40000001.
        const LPARAM lp = static_cast<LPARAM>(1 | (k->isAutoRepeat() ? 0x40000000 : 0));
        const bool down = e->type() == QEvent::KeyPress;
        bool taken = vk != 0 && Dispatch(w, down ? WM_KEYDOWN : WM_KEYUP, vk, lp, o, e);
        // WM_CHAR follows only a key press that WM_KEYDOWN left untaken, and only where a map has
        // an entry for it. The conversion to UTF-32 joins surrogate pairs, so the first character
        // arrives whole.
        if (!taken && down && !k->text().isEmpty() && w->HasMessageHandler(WM_CHAR)) {
          const char32_t ch = k->text().toStdU32String().front();
          taken = Dispatch(w, WM_CHAR, ch, lp, o, e);
        }
        if (taken) e->accept();
        return taken;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        UINT msg = WM_MOUSEMOVE;
        const bool right = m->button() == Qt::RightButton;
        if (e->type() == QEvent::MouseButtonPress) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        if (e->type() == QEvent::MouseButtonRelease) msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
        // A second right press in quick succession counts as a plain WM_RBUTTONDOWN; only the left
        // button has a double-click message here.
        if (e->type() == QEvent::MouseButtonDblClick) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
        // Without a map entry the event goes straight to Qt. An override of WindowProc therefore
        // sees mouse messages only when some map in the chain also lists them.
        if (!w->HasMessageHandler(msg)) return false;
        return Dispatch(w, msg, MouseKeyFlags(m->buttons(), m->modifiers()),
                        PointParam(m->position().toPoint()), o, e);
      }
      case QEvent::Wheel: {
        auto* wh = static_cast<QWheelEvent*>(e);
        const int delta = wh->angleDelta().y();
        const QPoint g = wh->globalPosition().toPoint();
        // The wheel delta goes in the high word and the keys in the low one: one notch forward,
        // 120, with Ctrl held gives 0x00780008. The position is in screen coordinates, while the
        // mouse messages above use the widget's own.
        return Dispatch(w, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(wh->buttons(), wh->modifiers()), delta),
                        PointParam(g), o, e);
      }
      case QEvent::ContextMenu: {
        auto* c = static_cast<QContextMenuEvent*>(e);
        // A menu asked for by keyboard has no mouse position; -1, -1 tells the handler to choose a
        // place itself.
        const LPARAM lp =
            c->reason() == QContextMenuEvent::Keyboard ? MAKELPARAM(-1, -1) : PointParam(c->globalPos());
        const bool taken = Dispatch(w, WM_CONTEXTMENU, ParamFromHandle(w->m_hWnd), lp, o, e);
        if (taken) e->accept();
        return taken;
      }
      case QEvent::Gesture: {
        auto* g = static_cast<QGestureEvent*>(e);
        if (auto* hold = static_cast<QTapAndHoldGesture*>(g->gesture(Qt::TapAndHoldGesture))) {
          // A long press acts as a request for the context menu, sent once when the gesture
          // finishes. The gesture is accepted in its earlier states too, so that Qt keeps
          // delivering it up to that point.
          if (hold->state() == Qt::GestureFinished) {
            const QPoint p = hold->position().toPoint();
            Dispatch(w, WM_CONTEXTMENU, ParamFromHandle(w->m_hWnd), PointParam(p), o, e);
          }
          g->accept(hold);
          return true;
        }
        return false;
      }
      case QEvent::Paint:
        if (qobject_cast<WindowWidget*>(widget)) return false;  // painted in paintEvent
        if (!w->HasMessageHandler(WM_PAINT)) return false;
        // A control's WM_PAINT handler that takes the message replaces the control's own painting.
        // One that calls Default() first has the control painted and can then draw over it.
        return Dispatch(w, WM_PAINT, 0, 0, o, e);
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
        // Qt sends activation events to child widgets as well; only the top-level window passes
        // them on as WM_ACTIVATE.
        if (widget->isWindow()) {
          Dispatch(w, WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0, o, e);
        }
        return false;
      case QEvent::Show:
      case QEvent::Hide:
        if (w->HasMessageHandler(WM_SHOWWINDOW))
          Dispatch(w, WM_SHOWWINDOW, e->type() == QEvent::Show ? TRUE : FALSE, 0, o, e);
        return false;
      default:
        return false;
    }
  }

  static void Unregister(Window* w) {
    if (!w->m_hWnd) return;
    // The timers are keyed by the handle, so they go while it is still known. A null m_hWnd then
    // marks the object as having no window, and a second call does nothing.
    WindowTimers::KillAll(w->m_hWnd);
    Registry::get().remove(w->m_hWnd);
    w->m_hWnd = nullptr;
  }
};

// --- MessageQueue ------------------------------------------------------------------------------------
namespace {

bool Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool once) {
  Queue& q = Queue::get();
  // The handle is checked and the message queued under the registry's lock, so a window that
  // dies concurrently either gets the message (and drops it at dispatch) or refuses it now.
  std::lock_guard reg(Registry::get().mutex);
  if (!hwnd || Registry::get().windows.count(IdFromHandle(hwnd)) == 0) return false;
  std::lock_guard lock(q.mutex);
  // A repeated PostOnce reports success, as the message already waiting stands for both. The
  // parameters are part of the key: the same message with another wParam is queued on its own.
  if (once && !q.onceWaiting.insert(OnceKey{hwnd, message, wParam, lParam}).second) return true;
  q.items.push_back(QueueItem{hwnd, message, wParam, lParam, {}, once, q.posted++});
  q.wakeLocked();
  return true;
}

}  // namespace

bool MessageQueue::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Enqueue(hwnd, message, wParam, lParam, false);
}

bool MessageQueue::PostOnce(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Enqueue(hwnd, message, wParam, lParam, true);
}

bool MessageQueue::PostInvoke(HWND hwnd, std::function<void()> fn) {
  Queue& q = Queue::get();
  // Same order as in Enqueue, registry first and queue second. If one of them took the locks the
  // other way round, two posting threads could block each other for good.
  std::lock_guard reg(Registry::get().mutex);
  if (!hwnd || Registry::get().windows.count(IdFromHandle(hwnd)) == 0) return false;
  std::lock_guard lock(q.mutex);
  // WM_QWL_INVOKE is what Pending() shows for such an item.
  q.items.push_back(QueueItem{hwnd, WM_QWL_INVOKE, 0, 0, std::move(fn), false, q.posted++});
  q.wakeLocked();
  return true;
}

std::size_t MessageQueue::PostToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
  std::size_t n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Widgets without a Window of their own are passed over; the count is of the posts that were
    // accepted.
    if (Window* wnd = Window::FromWidgetExact(w); wnd && Post(wnd->m_hWnd, message, wParam, lParam)) ++n;
  }
  return n;
}

std::vector<PendingMessage> MessageQueue::Pending() {
  Queue& q = Queue::get();
  std::lock_guard lock(q.mutex);
  std::vector<PendingMessage> out;
  for (const auto& i : q.items) out.push_back({i.hwnd, i.message, i.wParam, i.lParam});
  return out;
}

std::size_t MessageQueue::DispatchPending() {
  std::size_t n = 0;
  QueueItem item;
  // Also runs what the handlers post meanwhile, so it ends only when the queue is empty or held.
  // Items whose window has gone are counted too.
  while (Queue::get().take(item)) {
    DispatchItem(item);
    ++n;
  }
  return n;
}

void MessageQueue::Hold() {
  Queue& q = Queue::get();
  std::lock_guard lock(q.mutex);
  ++q.holds;
}

void MessageQueue::Release() {
  Queue& q = Queue::get();
  std::lock_guard lock(q.mutex);
  // An extra Release leaves the count at 0. After two holds the first Release brings it to 1 and
  // wakeLocked still returns at once; the second one starts the queue again.
  if (q.holds > 0) --q.holds;
  q.wakeLocked();
}

Window* WindowFromHandleParam(WPARAM w) {
  return Window::FromHandle(HandleFromParam(w));
}

bool IsLiveWindow(HWND hwnd) {
  return Window::IsWindow(hwnd);
}

// The result tells whether the window existed; the handler's own answer is dropped.
bool SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Window::FromHandle(hwnd);
  if (!w) return false;
  w->SendMessage(message, wParam, lParam);
  return true;
}

// --- Window ---------------------------------------------------------------------------------------------
namespace {
// Addresses of the Window objects now alive, with or without a handle. FromObjectAddress can thus
// test a stored pointer without reading through it. A later object at the same address is found as
// well, so the answer is "some Window lives here".
struct ObjectSet {
  std::mutex mutex;
  std::unordered_map<const void*, Window*> objects;
  static ObjectSet& get() {
    static ObjectSet* s = new ObjectSet;
    return *s;
  }
};
}  // namespace

// Others keep a weak pointer to m_life. It expires with the object, which lets code that has just
// run a handler find out whether the object may still be touched.
Window::Window() : m_life(std::make_shared<bool>(true)) {
  auto& s = ObjectSet::get();
  std::lock_guard lock(s.mutex);
  s.objects[this] = this;
}

Window* Window::FromObjectAddress(const void* p) {
  if (!p) return nullptr;
  auto& s = ObjectSet::get();
  std::lock_guard lock(s.mutex);
  auto it = s.objects.find(p);
  return it == s.objects.end() ? nullptr : it->second;
}

Window::~Window() {
  {
    auto& s = ObjectSet::get();
    std::lock_guard lock(s.mutex);
    s.objects.erase(this);
  }
  if (m_hWnd) {
    // The object goes before its window: the window cannot outlive it.
    WindowInternals::Unregister(this);
    if (QWidget* w = m_widget.data()) {
      w->removeEventFilter(&WindowInternals::get());
      w->setProperty(kHandleProperty, QVariant());
      // A child widget stays with its Qt parent, which deletes it, and only loses its link to this
      // object. A top-level widget is disposed of here, and later rather than at once, since one
      // of its events may still be running.
      if (w->isWindow()) {
        w->hide();
        w->deleteLater();
      }
    }
  }
}

Window* Window::FromHandle(HWND hwnd) {
  return hwnd ? Registry::get().find(hwnd) : nullptr;
}

Window* Window::FromWidgetExact(const QWidget* widget) {
  if (!widget) return nullptr;
  const QVariant v = widget->property(kHandleProperty);
  if (!v.isValid()) return nullptr;
  // Goes through the handle and the registry, so a number left from an unregistered window gives
  // null and no stale pointer.
  return FromHandle(HandleFromId(v.toULongLong()));
}

Window* Window::FromWidget(const QWidget* widget) {
  // Climbs the Qt parents: the inner parts of a control that have no handle resolve to the
  // control's own Window.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (Window* wnd = FromWidgetExact(w)) return wnd;
  }
  return nullptr;
}

bool Window::IsWindow(HWND hwnd) {
  return Registry::get().alive(hwnd);
}

HWND Window::AttachWidgetInternal(QWidget* widget, int ctrlId, DWORD style, DWORD exStyle) {
  InstallHooks();
  m_widget = widget;
  m_ctrlId = ctrlId;
  // Visibility and the enabled state are left out, as the widget itself holds them; ModifyStyle
  // strips the same two bits.
  m_style = style & ~(WS_VISIBLE | WS_DISABLED);
  m_exStyle = exStyle;
  m_destroying = false;
  m_hWnd = Registry::get().add(this);
  {
    // Before any worker can post to this window.
    Queue& q = Queue::get();
    std::lock_guard lock(q.mutex);
    q.primeLocked();
  }
  widget->setObjectName(ControlObjectName(ctrlId));
  widget->setProperty(kHandleProperty, QVariant::fromValue<qulonglong>(IdFromHandle(m_hWnd)));
  // Comes after the registration and the property, because the filter finds the Window through
  // both.
  widget->installEventFilter(&WindowInternals::get());
  widget->grabGesture(Qt::TapAndHoldGesture);
  if (style & WS_DISABLED) widget->setEnabled(false);
  // The slot below can run after this object has died, so it tests the weak life before it reads
  // any member. The handle is compared too, in case the object has since been given another
  // window.
  std::weak_ptr<bool> life = m_life;
  const HWND h = m_hWnd;
  QObject::connect(widget, &QObject::destroyed, &WindowInternals::get(), [this, life, h] {
    // Deleted behind the layer's back (its parent went): only forget the handle.
    if (life.expired() || m_hWnd != h) return;
    WindowInternals::Unregister(this);
    m_widget = nullptr;
  });
  return m_hWnd;
}

// Cuts the filter, the property and the destroyed slot, and leaves the widget itself alive.
// DestroyWindow calls it after Unregister and deletes only the topmost widget.
void Window::DetachWidget() {
  if (QWidget* w = m_widget.data()) {
    w->removeEventFilter(&WindowInternals::get());
    w->setProperty(kHandleProperty, QVariant());
    QObject::disconnect(w, &QObject::destroyed, &WindowInternals::get(), nullptr);
  }
  m_widget = nullptr;
}

BOOL Window::Attach(QWidget* widget, int ctrlId, DWORD style, DWORD exStyle) {
  // Keeps the pairing one to one: an object with a window, or a widget that already has a Window,
  // is refused.
  if (!widget || m_hWnd || FromWidgetExact(widget)) return FALSE;
  AttachWidgetInternal(widget, ctrlId, style | (widget->isVisibleTo(widget->parentWidget()) ? WS_VISIBLE : 0),
                       exStyle);
  // Runs last, so that an override finds both the handle and the widget in place.
  PreSubclassWindow();
  return TRUE;
}

BOOL Window::SubclassDlgItem(int id, Window* parent) {
  if (!parent || m_hWnd) return FALSE;
  Window* old = parent->GetDlgItem(id);
  if (!old || old == this) return FALSE;
  QWidget* widget = old->GetWidget();
  const HWND h = old->m_hWnd;
  // The window keeps its handle; only the object behind it changes.
  m_widget = widget;
  m_ctrlId = old->m_ctrlId;
  m_style = old->m_style;
  m_exStyle = old->m_exStyle;
  m_hWnd = h;
  // Must be emptied before old is dropped below: its destructor would otherwise unregister the
  // handle that now belongs to this object and take the event filter off the widget.
  old->m_hWnd = nullptr;
  old->m_widget = nullptr;
  Registry::get().rebind(h, this);
  std::weak_ptr<bool> life = m_life;
  // Drops the slot that was bound to old; the one connected next does the same work for this
  // object.
  QObject::disconnect(widget, &QObject::destroyed, &WindowInternals::get(), nullptr);
  QObject::connect(widget, &QObject::destroyed, &WindowInternals::get(), [this, life, h] {
    if (life.expired() || m_hWnd != h) return;
    WindowInternals::Unregister(this);
    m_widget = nullptr;
  });
  // The layer's own object for the control is no longer needed.
  auto& owned = parent->m_ownedChildren;
  // Deletes old if the parent owned it. An object held by someone else lives on, without a window.
  owned.erase(std::remove_if(owned.begin(), owned.end(), [old](const auto& p) { return p.get() == old; }),
              owned.end());
  PreSubclassWindow();
  return TRUE;
}

// The parent owns the child from here on. The returned pointer is good until SubclassDlgItem
// replaces the object, DestroyWindow clears the list or the parent object dies.
Window* Window::AdoptChild(std::unique_ptr<Window> child) {
  m_ownedChildren.push_back(std::move(child));
  return m_ownedChildren.back().get();
}

BOOL Window::CreateChild(Window* parent, int id, const RECT& rect, DWORD style) {
  if (m_hWnd || !parent || !parent->GetWidget()) return FALSE;
  auto* w = new WindowWidget(parent->GetWidget());
  w->setGeometry(CRect(rect).toQRect());
  AttachWidgetInternal(w, id, style, 0);
  if (style & WS_VISIBLE) w->show();
  PreSubclassWindow();
  // Sent after the window is registered and, where asked for, shown. Its result is not looked at,
  // so a handler cannot refuse the creation with it.
  SendMessage(WM_CREATE);
  return TRUE;
}

QWidget* Window::CreateControlWidget(const ControlTemplate& tmpl, QWidget* parent) {
  return CreateStandardControlWidget(tmpl, parent);
}

QWidget* CreateStandardControlWidget(const ControlTemplate& tmpl, QWidget* parent) {
  // When CreateClassWidget has nothing for the template, a plain WindowWidget takes its place, so
  // the caller gets a widget in either case.
  if (QWidget* w = CreateClassWidget(tmpl, parent)) return w;
  auto* w = new WindowWidget(parent);
  ApplyTemplateState(w, tmpl);
  return w;
}

int Window::SetDlgCtrlID(int id) {
  const int old = m_ctrlId;
  m_ctrlId = id;
  if (QWidget* w = m_widget.data()) w->setObjectName(ControlObjectName(id));
  return old;
}

Window* Window::GetParent() const {
  QWidget* w = m_widget.data();
  // A top-level widget has no parent in this sense even when Qt gives it one; GetOwner reports
  // that one.
  if (!w || w->isWindow()) return nullptr;
  return FromWidget(w->parentWidget());
}

Window* Window::GetTopLevelParent() const {
  const Window* w = this;
  while (Window* p = w->GetParent()) w = p;
  return const_cast<Window*>(w);
}

Window* Window::GetOwner() const {
  // The recorded owner comes first, if its handle still lives. After it comes the Qt parent of a
  // top-level widget, and for a child window simply its parent.
  if (Window* o = FromHandle(m_owner)) return o;
  QWidget* w = m_widget.data();
  if (w && w->isWindow()) return FromWidget(w->parentWidget());
  return GetParent();
}

bool Window::IsChild(const Window* other) const {
  for (const Window* p = other ? other->GetParent() : nullptr; p; p = p->GetParent()) {
    if (p == this) return true;
  }
  return false;
}

namespace {
// Finds the nearest windows below w. It passes through plain Qt widgets in between but stops at a
// widget that has a Window, whose children are its own affair. Top-level widgets with a Qt parent,
// such as dialogs, are not children here.
void CollectChildren(const QWidget* w, std::vector<Window*>& out) {
  for (QObject* o : w->children()) {
    auto* cw = qobject_cast<QWidget*>(o);
    if (!cw || cw->isWindow()) continue;
    if (Window* wnd = Window::FromWidgetExact(cw)) {
      out.push_back(wnd);
    } else {
      CollectChildren(cw, out);
    }
  }
}
}  // namespace

std::vector<Window*> Window::GetChildren() const {
  std::vector<Window*> out;
  if (QWidget* w = m_widget.data()) CollectChildren(w, out);
  return out;
}

Window* Window::GetDlgItem(int id) const {
  // Looks one window level down only. When two children share an id, the first in Qt's child order
  // is returned.
  for (Window* c : GetChildren()) {
    if (c->m_ctrlId == id) return c;
  }
  return nullptr;
}

void Window::EnumChildWindows(const std::function<bool(Window*)>& fn) const {
  // Depth first, with a window before its children; a false from fn ends the whole walk, not just
  // the branch. Each level is listed before fn runs and is held as raw pointers, so fn must not
  // destroy windows of the tree.
  std::function<bool(const Window*)> walk = [&](const Window* parent) {
    for (Window* c : parent->GetChildren()) {
      if (!fn(c)) return false;
      if (!walk(c)) return false;
    }
    return true;
  };
  walk(this);
}

pellard::ustring Window::GetTextInternal() const {
  QWidget* w = m_widget.data();
  return w ? FromQ(w->windowTitle()) : pellard::ustring();
}

void Window::SetTextInternal(std::wstring_view text) {
  if (QWidget* w = m_widget.data()) w->setWindowTitle(ToQ(text));
}

void Window::SetWindowText(std::wstring_view text) {
  // Setting the text a window already shows sends no WM_SETTEXT, so its handlers see real changes
  // only.
  if (!m_hWnd || GetWindowText() == text) return;
  // A string_view need not end in a null, which the message needs. The copy lives until the send
  // returns.
  const pellard::ustring copy(text);
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

pellard::ustring Window::GetWindowText() const {
  return m_hWnd ? GetTextInternal() : pellard::ustring();
}

void Window::SetDlgItemText(int id, std::wstring_view text) {
  if (Window* c = GetDlgItem(id)) c->SetWindowText(text);
}

pellard::ustring Window::GetDlgItemText(int id) const {
  Window* c = GetDlgItem(id);
  return c ? c->GetWindowText() : pellard::ustring();
}

UINT Window::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  if (translated) *translated = FALSE;
  Window* c = GetDlgItem(id);
  if (!c) return 0;
  const pellard::ustring t = c->GetWindowText();
  std::size_t i = 0;
  while (i < t.size() && (t[i] == L' ' || t[i] == L'\t')) ++i;
  bool negative = false;
  // Only a signed read accepts a sign. In an unsigned one "-5" stops at the minus with no digit
  // read and is refused.
  if (isSigned && i < t.size() && (t[i] == L'-' || t[i] == L'+')) negative = t[i++] == L'-';
  const std::size_t digits = i;
  unsigned long long v = 0;
  while (i < t.size() && t[i] >= L'0' && t[i] <= L'9') {
    v = v * 10 + static_cast<unsigned>(t[i] - L'0');
    // Tested at each digit, so v is at most 0xFFFFFFFF before the next multiplication and cannot
    // overflow its 64 bits however long the text is.
    if (v > 0xFFFFFFFFull) return 0;
    ++i;
  }
  while (i < t.size() && (t[i] == L' ' || t[i] == L'\t')) ++i;
  // The first test refuses text without digits, such as "-" or an empty field, the second anything
  // left after the number, such as "12a". Both give 0 with translated at FALSE, which sets them
  // apart from a real 0.
  if (i == digits || i != t.size()) return 0;
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  if (isSigned && (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // A negative value comes back as its two's complement: "-12" gives 0xFFFFFFF4.
  return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

void Window::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // The cast brings the sign back: 0xFFFFFFF4 is written as -12 when signed and as 4294967284
  // otherwise.
  const pellard::ustring t = isSigned ? pellard::i64toa(static_cast<int>(value)) : pellard::ui64toa(value);
  SetDlgItemText(id, t);
}

BOOL Window::ShowWindow(int cmd) {
  QWidget* w = m_widget.data();
  if (!w) return FALSE;
  // Asks about the widget's own state relative to its parent, so a control shown inside a hidden
  // dialog counts as visible. IsWindowVisible asks whether it is really on the screen's side of
  // all its parents.
  const BOOL wasVisible = w->isVisibleTo(w->parentWidget()) ? TRUE : FALSE;
  if (cmd == SW_HIDE) {
    w->hide();
  } else if (cmd == SW_SHOWMAXIMIZED && w->isWindow()) {
    w->showMaximized();
  } else {
    w->show();
  }
  return wasVisible;
}

bool Window::IsWindowVisible() const {
  QWidget* w = m_widget.data();
  return w && w->isVisible();
}

namespace {

// A window activated while every control in it was disabled holds no focus, and Qt gives none when
// a control is enabled later: the window's keys would go nowhere until a click. The control being
// enabled (or its first focusable part) takes the focus then, as the activation would have given
// it. A window that holds a focus keeps it.
void TakeFocusIfNone(QWidget* enabled) {
  QWidget* top = enabled->window();
  if (!top->isActiveWindow()) return;
  // focusWidget() may name the window itself or a control that is disabled or hidden by now; none
  // of these counts as holding the focus.
  if (QWidget* focus = top->focusWidget(); focus && focus != top && focus->isEnabled() && focus->isVisible()) return;
  // Follows Qt's focus chain from the enabled widget while it stays inside it. Enabling a group of
  // controls thus finds its first usable tab stop; leaving the group or coming back to the start
  // ends the search.
  QWidget* c = enabled;
  do {
    if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisible()) {
      c->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
    c = c->nextInFocusChain();
  } while (c && c != enabled && enabled->isAncestorOf(c));
}

}  // namespace

BOOL Window::EnableWindow(BOOL enable) {
  QWidget* w = m_widget.data();
  if (!w) return FALSE;
  const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
  w->setEnabled(enable != FALSE);
  // Only a real change from disabled to enabled may move the focus; enabling an enabled control
  // does not.
  if (enable && wasDisabled) TakeFocusIfNone(w);
  return wasDisabled;
}

bool Window::IsWindowEnabled() const {
  QWidget* w = m_widget.data();
  return w && w->isEnabled();
}

void Window::ShowDlgItem(int id, bool show) {
  if (Window* c = GetDlgItem(id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void Window::EnableDlgItem(int id, bool enable) {
  if (Window* c = GetDlgItem(id)) c->EnableWindow(enable ? TRUE : FALSE);
}

void Window::CheckDlgButton(int id, UINT check) {
  SendDlgItemMessage(id, BM_SETCHECK, check);
}

UINT Window::IsDlgButtonChecked(int id) const {
  Window* c = GetDlgItem(id);
  return c ? static_cast<UINT>(c->SendMessage(BM_GETCHECK)) : 0;
}

void Window::CheckRadioButton(int first, int last, int check) {
  // Each id of the range is sent its state, so a check value outside the range clears them all.
  for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

int Window::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id) {
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  }
  return 0;
}

BOOL Window::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD old = GetStyle();
  // Removal comes first, so a bit named in both ends up set: 0x5 with 0x4 removed and 0x2 added
  // gives 0x3.
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  m_style = now & ~(WS_VISIBLE | WS_DISABLED);
  // The exclusive or leaves only bits that changed, so the widget is not shown or enabled again
  // without need.
  if ((now ^ old) & WS_VISIBLE) ShowWindow((now & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  if ((now ^ old) & WS_DISABLED) EnableWindow((now & WS_DISABLED) ? FALSE : TRUE);
  OnStyleChanged(old);
  return TRUE;
}

BOOL Window::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  const DWORD now = (m_exStyle & ~remove) | add;
  if (now == m_exStyle) return FALSE;
  m_exStyle = now;
  return TRUE;
}

void Window::GetWindowRect(RECT* r) const {
  QWidget* w = m_widget.data();
  if (!w) {
    *r = RECT{};
    return;
  }
  // ClientToScreen and ScreenToClient take the same pos() as the origin of a top-level window, so
  // the three agree. Right and bottom lie one past the last pixel: a 100 x 50 window at 10, 20
  // gives 10, 20, 110, 70.
  const QPoint g = w->isWindow() ? w->pos() : w->mapToGlobal(QPoint(0, 0));
  *r = RECT{g.x(), g.y(), g.x() + w->width(), g.y() + w->height()};
}

void Window::GetClientRect(RECT* r) const {
  QWidget* w = m_widget.data();
  *r = w ? RECT{0, 0, w->width(), w->height()} : RECT{};
}

// The widget to place: the ScrollFrame if one holds the control, else the control itself.
// MoveWindow and SetWindowPos call Fit() on the frame after they have set its geometry.
QWidget* Window::GetPlacedWidget() const {
  QWidget* w = m_widget.data();
  if (ScrollFrame* frame = ScrollFrame::Holding(w)) return frame;
  return w;
}

void Window::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  QWidget* w = GetPlacedWidget();
  if (!w) return;
  w->setGeometry(x, y, std::max(0, width), std::max(0, height));
  if (ScrollFrame* frame = ScrollFrame::Holding(m_widget.data())) frame->Fit();
  if (repaint) w->update();
}

BOOL Window::SetWindowPos(const Window*, int x, int y, int cx, int cy, UINT flags) {
  QWidget* w = GetPlacedWidget();
  if (!w) return FALSE;
  // Starts from the present geometry, so what SWP_NOMOVE or SWP_NOSIZE excludes keeps its value.
  // moveTo leaves the size alone and setSize the corner. The window passed for the z-order is not
  // used.
  QRect g = w->geometry();
  if (!(flags & SWP_NOMOVE)) g.moveTo(x, y);
  if (!(flags & SWP_NOSIZE)) g.setSize(QSize(std::max(0, cx), std::max(0, cy)));
  w->setGeometry(g);
  if (ScrollFrame* frame = ScrollFrame::Holding(m_widget.data())) frame->Fit();
  // Shown and hidden is the window's own state, which a frame that holds it follows.
  if (flags & SWP_SHOWWINDOW) m_widget->show();
  if (flags & SWP_HIDEWINDOW) m_widget->hide();
  return TRUE;
}

void Window::ClientToScreen(POINT* p) const {
  QWidget* w = m_widget.data();
  if (!w) return;
  const QPoint g = w->isWindow() ? w->pos() + QPoint(p->x, p->y) : w->mapToGlobal(QPoint(p->x, p->y));
  *p = POINT{g.x(), g.y()};
}

void Window::ScreenToClient(POINT* p) const {
  QWidget* w = m_widget.data();
  if (!w) return;
  const QPoint c = w->isWindow() ? QPoint(p->x, p->y) - w->pos() : w->mapFromGlobal(QPoint(p->x, p->y));
  *p = POINT{c.x(), c.y()};
}

void Window::ClientToScreen(RECT* r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ClientToScreen(&a);
  ClientToScreen(&b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void Window::ScreenToClient(RECT* r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ScreenToClient(&a);
  ScreenToClient(&b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void Window::CenterWindow(Window* alternate) {
  QWidget* w = m_widget.data();
  if (!w) return;
  const SIZE screen = ScreenService::Get()->ScreenSize();
  CRect area(0, 0, screen.cx, screen.cy);
  if (Window* o = alternate ? alternate : GetOwner()) {
    RECT r;
    o->GetWindowRect(&r);
    area = CRect(r);
  }
  RECT mine;
  GetWindowRect(&mine);
  const int cx = mine.right - mine.left, cy = mine.bottom - mine.top;
  // Centred on the area: a window 200 wide over an owner from 100 to 700 gets x = 100 + (600 -
  // 200) / 2 = 300.
  int x = area.left + (area.Width() - cx) / 2;
  int y = area.top + (area.Height() - cy) / 2;
  // The lower bound is applied last and wins: a window 1000 wide on a screen of 800 would get -200
  // and is put at 0, which keeps its top left corner in reach.
  x = std::max(0, std::min(x, screen.cx - cx));
  y = std::max(0, std::min(y, screen.cy - cy));
  if (w->isWindow()) {
    w->move(x, y);
  } else {
    // x and y are screen coordinates so far; a child widget is moved in its parent's.
    POINT p{x, y};
    if (Window* parent = GetParent()) parent->ScreenToClient(&p);
    w->move(p.x, p.y);
  }
}

void Window::Invalidate(BOOL) {
  if (QWidget* w = m_widget.data()) w->update();
}

void Window::UpdateWindow() {
  if (QWidget* w = m_widget.data()) w->repaint();
}

void Window::SetRedraw(BOOL redraw) {
  SendMessage(WM_SETREDRAW, redraw);
}

Window* Window::SetFocus() {
  Window* old = GetFocus();
  if (QWidget* w = m_widget.data()) w->setFocus(Qt::OtherFocusReason);
  return old;
}

Window* Window::GetFocus() {
  if (QWidget* f = QApplication::focusWidget()) return FromWidget(f);
  // No active window (an offscreen run): the focus of the innermost modal window.
  if (ModalLoop* l = ModalLoop::Innermost(); l && l->Owner() && l->Owner()->GetWidget()) {
    return FromWidget(l->Owner()->GetWidget()->focusWidget());
  }
  return nullptr;
}

void Window::SetFont(const QFont& font, BOOL redraw) {
  // Only the address of the font travels. The send is synchronous, so the font has to live just
  // for the call; the same message must not be posted.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&font), redraw);
}

QFont Window::GetFont() const {
  QWidget* w = m_widget.data();
  return w ? w->font() : QFont();
}

LRESULT Window::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without a window the answer is 0 and no handler runs, so an object may still be sent to after
  // its window has been destroyed.
  if (!m_hWnd) return 0;
  return WindowProc(msg, wParam, lParam);
}

BOOL Window::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return MessageQueue::Post(m_hWnd, msg, wParam, lParam) ? TRUE : FALSE;
}

LRESULT Window::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* c = GetDlgItem(id);
  return c ? c->SendMessage(msg, wParam, lParam) : 0;
}

void Window::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (Window* c : GetChildren()) {
    // Taken before the send, as c may be deleted by its own handler. The descent into its children
    // happens only if it survived.
    std::weak_ptr<bool> life = c->m_life;
    c->SendMessage(msg, wParam, lParam);
    if (deep && !life.expired()) c->SendMessageToDescendants(msg, wParam, lParam, deep);
  }
}

LRESULT Window::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  CallFrame frame{this, msg, wParam, lParam, g_call};
  g_call = &frame;
  // Restores the outer frame in a destructor, so it also happens when a handler throws.
  struct Pop {
    CallFrame* outer;
    ~Pop() { g_call = outer; }
  } pop{frame.outer};
  const bool fromQt = ContextIs(this, msg);
  // Stays false when an override of WindowProc returns without calling the base, which Dispatch
  // reads as "taken".
  if (fromQt) g_context->baseReached = true;
  std::weak_ptr<bool> life = m_life;
  LRESULT result = 0;
  if (OnWndMsg(msg, wParam, lParam, &result)) {
    if (fromQt) g_context->handled = true;
    return result;
  }
  // A handler that declined the message may still have destroyed the window, or deleted this
  // object. The life is tested first because m_hWnd can be read only while the object exists.
  if (life.expired() || !m_hWnd) return result;
  if (fromQt) {
    // Tells DefWindowProc to leave Qt's handling alone for now. Dispatch will report the event as
    // not taken, and Qt then treats it in the normal way.
    g_context->inFallback = true;
    result = DefWindowProc(msg, wParam, lParam);
    g_context->inFallback = false;
  } else {
    result = DefWindowProc(msg, wParam, lParam);
  }
  return result;
}

LRESULT Window::Default() {
  // Works only inside a WindowProc call of this very object, and passes on the parameters the
  // message came with, not any the handler has changed.
  if (!g_call || g_call->window != this) return 0;
  return DefWindowProc(g_call->message, g_call->wParam, g_call->lParam);
}

LRESULT Window::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A message made from a Qt event: its standard handling is Qt's. Called by a handler, it runs
  // now; as the fallback of an unhandled message it runs when the event goes back to Qt.
  if (ContextIs(this, msg) && msg != WM_SYSCOMMAND) {
    if (!g_context->inFallback) WindowInternals::RunQtDefault();
    return 0;
  }
  // WM_SYSCOMMAND gets here even when a Qt close event caused it: the filter has already ignored
  // that event, so the close must be carried out by the switch below.
  QWidget* w = m_widget.data();
  switch (msg) {
    case WM_SETTEXT:
      SetTextInternal(lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam))
                             : std::wstring_view());
      return TRUE;
    case WM_GETTEXT: {
      const pellard::ustring t = GetTextInternal();
      auto* buf = reinterpret_cast<wchar_t*>(lParam);
      if (!buf || wParam == 0) return 0;
      // wParam counts the closing null as well: for "Hello" and a buffer of 4 the caller gets
      // "Hel" with its null, and 3 is returned.
      const std::size_t n = std::min<std::size_t>(t.size(), wParam - 1);
      std::copy_n(t.data(), n, buf);
      buf[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(GetTextInternal().size());
    case WM_SETFONT:
      if (w && wParam) {
        w->setFont(*reinterpret_cast<const QFont*>(wParam));
        if (lParam) w->update();
      }
      return 0;
    case WM_SETREDRAW:
      if (w) {
        w->setUpdatesEnabled(wParam != 0);
        // While updates were off nothing was drawn, so the whole widget is asked to repaint when
        // they come back.
        if (wParam) w->update();
      }
      return 0;
    case WM_SYSCOMMAND:
      // The platform uses the low four bits of the command for itself, so they are masked off
      // before the comparison.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
      return 0;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_CONTEXTMENU:
    case WM_HELP:
    case WM_MOUSEWHEEL:
      // Unhandled requests go up to the parent, as the platform does.
      if (Window* p = GetParent()) return p->SendMessage(msg, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

BOOL Window::PreTranslateMessage(MSG*) {
  return FALSE;
}

BOOL Window::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT r = 0;
  if (msg == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (result) *result = 0;
    return TRUE;
  }
  if (msg == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    if (result) *result = r;
    return TRUE;
  }
  const MessageCall call{msg, wParam, lParam};
  // The search goes from the most derived class's map up through its bases. A handler that returns
  // false lets it go on to the next matching entry, in the same class or a base.
  for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      if (e.kind == MessageMapEntry::Kind::Message && e.message == msg && e.handler(*this, call, r)) {
        if (result) *result = r;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL Window::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND ctl = HandleFromParam(static_cast<std::uintptr_t>(lParam));
  if (ctl) {
    Window* c = FromHandle(ctl);
    // The control that sent the command may handle it itself through its reflected entries; the
    // parent's maps are searched only if it does not.
    if (c && c != this && c->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
  }
  // Menus and accelerators carry no control; their code is a plain command.
  const int code = ctl ? HIWORD(wParam) : 0;
  // The id is the low word and the notification code the high one: 0x03000065 from a control is
  // code 0x300 from id 101.
  const UINT id = LOWORD(wParam);
  const MessageCall call{WM_COMMAND, wParam, lParam};
  LRESULT r = 0;
  for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      if (id < e.idFirst || id > e.idLast) continue;
      // A plain command entry needs code 0, which menu choices and button clicks share. A control
      // entry needs its exact code, so one written for code 0 also answers a menu command with the
      // same id.
      const bool match = (e.kind == MessageMapEntry::Kind::Command && code == 0) ||
                         (e.kind == MessageMapEntry::Kind::Control && static_cast<UINT>(code) == e.code);
      if (match && e.handler(*this, call, r)) return TRUE;
    }
  }
  return FALSE;
}

BOOL Window::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return FALSE;
  // As with commands, the sending control goes first. If it takes the notification, its result
  // goes back and this window's maps are not searched.
  if (Window* c = FromHandle(hdr->hwndFrom);
      c && c != this && c->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) {
    return TRUE;
  }
  const UINT id = static_cast<UINT>(hdr->idFrom);
  const MessageCall call{WM_NOTIFY, wParam, lParam};
  for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      if (e.kind == MessageMapEntry::Kind::Notify && e.code == hdr->code && id >= e.idFirst &&
          id <= e.idLast) {
        LRESULT r = 0;
        if (e.handler(*this, call, r)) {
          if (result) *result = r;
          return TRUE;
        }
      }
    }
  }
  return FALSE;
}

BOOL Window::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  MessageMapEntry::Kind kind;
  UINT code;
  if (msg == WM_COMMAND) {
    kind = MessageMapEntry::Kind::ReflectCommand;
    code = HIWORD(wParam);
  } else if (msg == WM_NOTIFY) {
    kind = MessageMapEntry::Kind::ReflectNotify;
    code = reinterpret_cast<NMHDR*>(lParam)->code;
  } else {
    return FALSE;
  }
  const MessageCall call{msg, wParam, lParam};
  for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      // Only the first matching entry runs, from the most derived class up. A plain entry counts
      // as handled whatever it returns; an extended one decides by its return value whether the
      // parent gets to see the message too.
      if (e.kind != kind || e.code != code) continue;
      LRESULT r = 0;
      const bool handled = e.handler(*this, call, r);
      if (result) *result = r;
      return (!e.extended || handled) ? TRUE : FALSE;
    }
  }
  return FALSE;
}

BOOL Window::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
  // With ui the call asks how a command should look, not to run it. The first update entry that
  // covers the id is called, and finding one is enough for TRUE, whatever the handler returned.
  if (ui) {
    const MessageCall call{WM_COMMAND, id, reinterpret_cast<LPARAM>(ui)};
    LRESULT r = 0;
    for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
      for (const MessageMapEntry& e : map->entries()) {
        if (e.kind == MessageMapEntry::Kind::UpdateCommand && id >= e.idFirst && id <= e.idLast) {
          e.handler(*this, call, r);
          return TRUE;
        }
      }
    }
    return FALSE;
  }
  // The lParam of 0 means that no control sent it, so OnCommand looks for entries with code 0, as
  // for a menu.
  return OnCommand(MAKEWPARAM(id, static_cast<unsigned>(code)), 0);
}

// Uses the same match as OnCommand for code 0 but calls nothing, so it tells that an entry exists
// and not that its handler would take the command.
bool Window::HasCommandHandler(UINT id) const {
  for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      if (id < e.idFirst || id > e.idLast) continue;
      if (e.kind == MessageMapEntry::Kind::Command) return true;
      if (e.kind == MessageMapEntry::Kind::Control && e.code == 0) return true;
    }
  }
  return false;
}

// Sees the message maps only; a message handled in an override of WindowProc does not show up
// here. The event filter asks it before it makes mouse, character, show and control paint
// messages.
bool Window::HasMessageHandler(UINT msg) const {
  for (const MessageMap* map = GetMessageMap(); map; map = map->base()) {
    for (const MessageMapEntry& e : map->entries()) {
      if (e.kind == MessageMapEntry::Kind::Message && e.message == msg) return true;
    }
  }
  return false;
}

const MessageMap* Window::GetThisMessageMap() {
  // The root of every map chain: it has no entries, and its null base ends the search loops.
  static const MessageMap map(nullptr);
  return &map;
}

const MessageMap* Window::GetMessageMap() const {
  return GetThisMessageMap();
}

std::uintptr_t Window::SetTimer(std::uintptr_t id, UINT elapseMs) {
  return WindowTimers::Set(m_hWnd, id, elapseMs);
}

BOOL Window::KillTimer(std::uintptr_t id) {
  return WindowTimers::Kill(m_hWnd, id) ? TRUE : FALSE;
}

// Puts each window before its descendants. DestroyWindow relies on this order and walks it
// forwards for WM_DESTROY and backwards for the rest.
void Window::CollectTree(std::vector<Window*>& order) {
  order.push_back(this);
  for (Window* c : GetChildren()) c->CollectTree(order);
}

BOOL Window::DestroyWindow() {
  // A handler that calls DestroyWindow again while the tree is going gets FALSE and does no harm
  // to the pass that is running.
  if (!m_hWnd || m_destroying) return FALSE;
  // Parents first: every window gets WM_DESTROY while all of them still exist, so handlers may
  // still send to their children and siblings.
  std::vector<Window*> raw;
  CollectTree(raw);
  std::vector<std::pair<Window*, std::weak_ptr<bool>>> order;
  // The lives are collected before any handler runs, because each handler may delete objects that
  // are still to come in the list.
  for (Window* w : raw) order.emplace_back(w, w->m_life);
  // The whole tree is marked before the first message, so no window in it gets further messages
  // from Qt events in between.
  for (auto& [w, life] : order) w->m_destroying = true;
  for (auto& [w, life] : order) {
    if (life.expired() || !w->m_hWnd) continue;
    WindowTimers::KillAll(w->m_hWnd);
    w->SendMessage(WM_DESTROY);
  }
  // Kept aside because DetachWidget clears m_widget. The QPointer turns null if a handler has the
  // widget deleted first.
  QPointer<QWidget> top = m_widget;
  // Then children first, as WM_NCDESTROY: the handles go.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto& [w, life] = *it;
    if (life.expired() || !w->m_hWnd) continue;
    w->SendMessage(WM_NCDESTROY);
    // The WM_NCDESTROY handler may have deleted the object; then its destructor has already
    // unregistered the handle.
    if (life.expired()) continue;
    WindowInternals::Unregister(w);
    w->DetachWidget();
  }
  if (top) {
    top->hide();
    // Later rather than now, as one of the widget's own events may have led here. The child
    // widgets go with it as its Qt children.
    top->deleteLater();
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto& [w, life] = *it;
    if (life.expired()) continue;
    // Cleared so that the object can be given a new window. PostNcDestroy comes last, and w is not
    // touched after it in this pass, because an override may delete the object.
    w->m_destroying = false;
    w->PostNcDestroy();
  }
  // The layer's own control objects go with their windows (children before parents).
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!it->second.expired()) it->first->m_ownedChildren.clear();
  }
  // This object may be gone by now, so no member is used here.
  return TRUE;
}

void Window::NotifyParent(UINT code) {
  Window* p = GetParent();
  if (!p || !m_hWnd) return;
  // Sent, not posted: the parent has dealt with the notification when this returns.
  p->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(m_ctrlId), code),
                 static_cast<LPARAM>(ParamFromHandle(m_hWnd)));
}

LRESULT Window::NotifyParent(NMHDR& hdr, UINT code) {
  Window* p = GetParent();
  if (!p || !m_hWnd) return 0;
  // hdr may be the first member of a larger structure, such as NMTREEVIEW, which the handler
  // reaches through the same address. It has to live only until the send returns.
  hdr.hwndFrom = m_hWnd;
  hdr.idFrom = static_cast<std::uintptr_t>(static_cast<unsigned>(m_ctrlId));
  hdr.code = code;
  return p->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

pellard::ustring Window::GetRuntimeClassName() const {
  // typeid looks at the dynamic type, so a derived object gives its own name. During construction
  // or destruction it is the class whose constructor or destructor is running.
  return RuntimeClassKey(typeid(*this));
}

std::string Window::DiagnosticName() const {
  std::string name = GetRuntimeClassName().toUtf8();
  if (const QWidget* w = m_widget.data()) name += " \"" + w->windowTitle().toStdString() + "\"";
  return name;
}

pellard::ustring RuntimeClassKey(const std::type_info& type) {
  // The result has the form "class qwl::TreeCtrl".
  return pellard::ustring(L"class ") + pellard::ustring::fromUtf8(Demangle(type.name()));
}

// --- CPaintDC -------------------------------------------------------------------------------------------
CPaintDC::CPaintDC(Window* wnd) : m_wnd(wnd) {
  if (!wnd) return;
  // A second CPaintDC for the window during the same paint, as when a handler calls its base
  // class, shares the painter and does not own it. Qt allows only one active painter on a widget.
  if (wnd->m_painter) {
    m_painter = wnd->m_painter;
    return;
  }
  QWidget* w = wnd->GetWidget();
  // Qt does not let a widget be painted outside its paint event, so no painter is made there.
  if (!w || !w->testAttribute(Qt::WA_WState_InPaintEvent)) return;
  m_painter = new QPainter(w);
  m_owned = true;
  wnd->m_painter = m_painter;
}

CPaintDC::~CPaintDC() {
  // Only the CPaintDC that made the painter ends it. That must happen before the paint event is
  // over, so the object belongs on the handler's stack.
  if (m_owned) {
    m_wnd->m_painter = nullptr;
    delete m_painter;
  }
}

// --- WindowWidget ----------------------------------------------------------------------------------------
WindowWidget::WindowWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  setAutoFillBackground(true);
}

void WindowWidget::paintEvent(QPaintEvent* e) {
  Window* w = Window::FromWidgetExact(this);
  // True when a WM_PAINT handler called Default(): Qt's handling has then led back here, and
  // sending WM_PAINT again would recurse.
  const bool qtDefault = g_context && g_context->event == e && g_context->defaulted;
  if (!w || qtDefault || !w->HasMessageHandler(WM_PAINT)) {
    QWidget::paintEvent(e);
    return;
  }
  WindowInternals::Dispatch(w, WM_PAINT, 0, 0, this, e);
}

QString ControlObjectName(int id) {
  return QStringLiteral("id_%1").arg(id);
}

int ControlIdFromObjectName(const QString& name) {
  // The reverse of ControlObjectName: "id_101" gives 101, while "edit" and "id_x" give 0. A result
  // of 0 can therefore also mean that the name holds no id.
  if (!name.startsWith(QStringLiteral("id_"))) return 0;
  bool ok = false;
  const int id = name.mid(3).toInt(&ok);
  return ok ? id : 0;
}

}  // namespace qwl

namespace pellard {
void ShowDlgItem(qwl::Window* window, int id, bool show) {
  if (window) window->ShowDlgItem(id, show);
}
void EnableDlgItem(qwl::Window* window, int id, bool enable) {
  if (window) window->EnableDlgItem(id, enable);
}
void SetWindowTextIfChanged(qwl::Window* window, std::wstring_view text) {
  // The comparison with the present text is made in SetWindowText.
  if (window) window->SetWindowText(text);
}
}  // namespace pellard
