// The pre-translation of keys: every key press and release the window system delivers is offered
// to the window of the focus widget and its ancestors (PreTranslateMessage) before it is handled,
// and an F1 nobody ate asks for help (WM_HELP to the window, which passes it up its parents until
// one takes it). Installed with the hooks (hooks.h), once.
//
// Qt gives each key from the window system first to the top-level QWindow, which forwards the same
// event to its focus widget and on to that widget's parents while nobody accepts it; the filter
// sees every one of those steps. Only the first, the QWindow's, is a new key: pre-translating there
// runs it once per key, whatever address Qt gives the event. As with the platform's message loop,
// a key sent straight to a widget by code is that widget's alone and is not pre-translated.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "qwl/hooks.h"
#include "qwl/keys.h"
#include "qwl/modal.h"
#include "qwl/window.h"

namespace qwl {

namespace {

// The widget Qt gives a key delivered to the window: the keyboard grabber, else the window's focus
// widget (its own widget when none has the focus).
QWidget* KeyReceiver(QWindow* window) {
  if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
  return qobject_cast<QWidget*>(window->focusObject());
}

class PreTranslateFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* window = qobject_cast<QWindow*>(o);
    if (!window) return false;
    // A pop-up (a menu, a drop-down list) has its keys to itself: Escape closes it, not the window
    // beneath.
    if (window->type() == Qt::Popup || QApplication::activePopupWidget()) return false;
    Window* target = Window::FromWidget(KeyReceiver(window));
    if (!target) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool press = e->type() == QEvent::KeyPress;
    MSG msg;
    msg.hwnd = target->m_hWnd;
    msg.message = press ? WM_KEYDOWN : WM_KEYUP;
    msg.wParam = VirtualKeyFromQt(k->key());
    msg.lParam = static_cast<LPARAM>(1 | (k->isAutoRepeat() ? 0x40000000 : 0));
    // Offers the message to the target and its ancestors; true when one of them ate it.
    const auto offer = [target](MSG& m) {
      bool eaten = false;
      RunGuarded([&] {
        for (Window* w = target; w && !eaten; w = w->GetParent()) eaten = w->PreTranslateMessage(&m);
      });
      return eaten;
    };
    if (msg.wParam != 0 && offer(msg)) {
      e->accept();
      return true;
    }
    // F1 asks for help: WM_HELP goes to the window and up its parents until one takes it.
    if (press && msg.wParam == pellard::VK_F1) {
      RunGuarded([&] { target->SendMessage(WM_HELP); });
      e->accept();
      return true;
    }
    // The character a key press types comes next, as the platform's translation gives it
    // (Ctrl+L is the character 12).
    if (press && !k->text().isEmpty()) {
      msg.message = WM_CHAR;
      msg.wParam = static_cast<WPARAM>(k->text().toStdU32String().front());
      if (offer(msg)) {
        e->accept();
        return true;
      }
    }
    return false;
  }
};

void InstallKeyPreTranslation() {
  auto* filter = new PreTranslateFilter;
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

const HookRegistrar kPretranslateHook(&InstallKeyPreTranslation);

}  // namespace

}  // namespace qwl
