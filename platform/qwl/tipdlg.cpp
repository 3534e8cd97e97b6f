/*
 * Shows a text box over a window, and with a worker also holds the caller until the worker ends,
 * the limit passes or the cancel event is set. For that the constructor builds the TipWindow,
 * starts the thread, lists the state as active, waits with the message loop running and takes the
 * window down again. Without a worker it only shows the window, and the destructor removes it. The
 * state is shared with the queued calls and the wait, so it can outlive the CTipDlg while they
 * need it.
 */
#include "qwl/tipdlg.h"

#include <pellard/translator.h>
#include <pellard/wait.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <mutex>
#include <vector>

#include "qwl/screen.h"
#include "qwl/uiwait.h"
#include "qwl/window.h"

namespace qwl {

namespace {
std::mutex g_observerMutex;
TipObserver g_observer;

void Observe(const pellard::ustring& text, bool shown) {
  TipObserver o;
  {
    std::lock_guard lock(g_observerMutex);
    o = g_observer;
  }
  // Called on a copy outside the lock, so the observer may itself call SetTipObserver without a
  // deadlock.
  if (o) o(text, shown);
}
}  // namespace

void SetTipObserver(TipObserver observer) {
  std::lock_guard lock(g_observerMutex);
  g_observer = std::move(observer);
}

namespace {
// The tip's window: a frameless box with the icon and the text; Escape or its Cancel button
// cancels its wait.
class TipWindow : public Window {
 public:
  TipWindow(Window* parent, const pellard::ustring& text, const QIcon* icon, pellard::CEvent* cancel)
      : m_cancel(cancel) {
    QWidget* owner =
        parent && parent->GetWidget() ? parent->GetWidget()->window() : QApplication::activeWindow();
    // Over a window the tip is a box inside it; without one it is a small window of its own.
    auto* w =
        owner ? new WindowWidget(owner) : new WindowWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(w);
    if (icon && !icon->isNull()) {
      auto* i = new QLabel(w);
      const int side = pellard::GetSystemMetrics(SM_CXICON);
      i->setPixmap(icon->pixmap(side, side));
      layout->addWidget(i);
    }
    auto* label = new QLabel(ToQ(text), w);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("text"));
    layout->addWidget(label);
    if (cancel) {
      // A tip that waits can be cancelled by a tap, not only by Escape.
      auto* button = new QPushButton(ToQ(pellard::CTranslatorInstance::Ref().Xlate(L"Cancel")), w);
      button->setObjectName(QStringLiteral("cancel"));
      QObject::connect(button, &QPushButton::clicked, [cancel] { cancel->Set(); });
      layout->addWidget(button);
    }
    // Qt style sheets write the :: of a C++ class name as two dashes.
    w->setStyleSheet(QStringLiteral("qwl--WindowWidget { border: 1px solid palette(dark); }"));
    Attach(w, 0, WS_POPUP | WS_VISIBLE | WS_BORDER);
    w->setWindowTitle(ToQ(text));
    // The size must be settled before centring. An 800 by 600 owner and a 200 by 100 tip give
    // (299, 249), as QRect::center() of that owner is (399, 299).
    w->adjustSize();
    if (owner) {
      w->move(owner->rect().center() - QPoint(w->width() / 2, w->height() / 2));
      w->raise();
    } else {
      const SIZE s = ScreenService::Get()->ScreenSize();
      w->move((s.cx - w->width()) / 2, (s.cy - w->height()) / 2);
    }
    w->show();
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (m_cancel && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      m_cancel->Set();
      return TRUE;
    }
    return FALSE;
  }

 private:
  pellard::CEvent* m_cancel;
};
}  // namespace

}  // namespace qwl

namespace pellard {

struct CTipDlg::State {
  ustring text;
  CThread thread;
  WaitHandle handle;
  CEvent cancel;
  bool hasWorker = false;
  // Declared after cancel, so it is destroyed before the event the TipWindow points to.
  std::unique_ptr<qwl::Window> window;  // UI thread only
  bool shown = false;
};

namespace {
std::mutex g_activeMutex;
// Waiting tips, innermost last. The pointers are raw: the constructor takes its entry out before
// it returns.
std::vector<CTipDlg::State*>& Active() {
  static std::vector<CTipDlg::State*> a;
  return a;
}
}  // namespace

CTipDlg::CTipDlg(qwl::Window* parent, std::wstring_view text, bool, const QIcon* icon, Worker worker,
                 void* argument, std::uint32_t timeoutMs)
    : m_state(std::make_shared<State>()) {
  m_state->text = ustring(text);
  // May run later on the UI thread, so it holds the parent's handle and a copy of the icon, and
  // looks the window up when it runs.
  auto show = [state = m_state, parentHandle = parent ? parent->m_hWnd : nullptr,
               icon = icon ? *icon : QIcon()] {
    qwl::Window* p = qwl::Window::FromHandle(parentHandle);
    state->window = std::make_unique<qwl::TipWindow>(p, state->text, icon.isNull() ? nullptr : &icon,
                                                     state->hasWorker ? &state->cancel : nullptr);
    state->shown = true;
    qwl::Observe(state->text, true);
  };
  if (!worker) {
    if (IsUiThread() || !QCoreApplication::instance()) {
      if (QCoreApplication::instance()) show();
    } else {
      QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::QueuedConnection);
    }
    return;
  }
  // Set before show(), which reads it to decide whether the tip gets a Cancel button.
  m_state->hasWorker = true;
  show();
  m_state->thread.Start(worker, argument);
  m_state->handle = m_state->thread.GetHandle();
  {
    std::lock_guard lock(g_activeMutex);
    Active().push_back(m_state.get());
  }
  const std::uint32_t limit = (timeoutMs == 0) ? INFINITE : timeoutMs;
  auto state = m_state;
  // Modal while the worker runs: the window under the tip takes no input, the tip itself does.
  qwl::Window* blocked = parent ? parent->GetTopLevelParent() : nullptr;
  qwl::UiWait::Run(
      qwl::UiWait::Mode::Pumping,
      [state, limit] {
        WaitHandle h = state->handle;
        // True only when the worker ended; a cancel or a time-out gives false and leaves the
        // worker running, so its argument must stay valid until it returns.
        return WaitAny({&h, &state->cancel}, limit) == WAIT_OBJECT_0;
      },
      blocked ? blocked : m_state->window.get(), m_state->window.get());
  {
    std::lock_guard lock(g_activeMutex);
    auto& a = Active();
    a.erase(std::remove(a.begin(), a.end(), m_state.get()), a.end());
  }
  if (m_state->window) {
    m_state->window->DestroyWindow();
    m_state->window.reset();
    qwl::Observe(m_state->text, false);
  }
}

CTipDlg::~CTipDlg() {
  auto remove = [state = m_state] {
    if (state->window) {
      state->window->DestroyWindow();
      state->window.reset();
      qwl::Observe(state->text, false);
    }
  };
  if (IsUiThread() || !QCoreApplication::instance()) {
    remove();
  } else {
    // When this thread also made the tip, the call queues behind its show(), so the window is made
    // before it is removed.
    QMetaObject::invokeMethod(QCoreApplication::instance(), remove, Qt::QueuedConnection);
  }
  // The thread object only lets go of its handle; an unfinished worker ends on its own.
}

std::uint32_t CTipDlg::GetExitCodeThread() const {
  return m_state->hasWorker ? m_state->thread.GetExitCode() : 0;
}

// False once a constructor with a worker has returned, as it has removed its window by then.
bool CTipDlg::IsShown() const {
  return m_state->window != nullptr;
}

bool CTipDlg::CancelActive() {
  // Held over Set(), so the waiting constructor cannot take the state out and free it meanwhile.
  std::lock_guard lock(g_activeMutex);
  if (Active().empty()) return false;
  Active().back()->cancel.Set();
  return true;
}

}  // namespace pellard
