// The pre-translation of keys: every key press and release is offered to the target window and
// its ancestors (PreTranslateMessage) before it is handled, and an F1 nobody ate asks for help
// (WM_HELP to the window, which passes it up its parents until one takes it). Installed with the
// hooks (hooks.h), once.
#include <QCoreApplication>
#include <QKeyEvent>

#include "qwl/hooks.h"
#include "qwl/keys.h"
#include "qwl/modal.h"
#include "qwl/window.h"

namespace qwl {

namespace {

// Offers every key message to the target window and its ancestors before it is handled.
class PreTranslateFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    if (e == m_last) return false;  // the same event propagating to a parent widget
    m_last = e;
    auto* widget = qobject_cast<QWidget*>(o);
    Window* target = Window::FromWidget(widget);
    if (!target) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    MSG msg;
    msg.hwnd = target->m_hWnd;
    msg.message = e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    msg.wParam = VirtualKeyFromQt(k->key());
    msg.lParam = static_cast<LPARAM>(1 | (k->isAutoRepeat() ? 0x40000000 : 0));
    if (msg.wParam == 0) return false;
    bool eaten = false;
    RunGuarded([&] {
      for (Window* w = target; w; w = w->GetParent()) {
        if (w->PreTranslateMessage(&msg)) {
          eaten = true;
          return;
        }
      }
    });
    if (eaten) {
      e->accept();
      return true;
    }
    // F1 asks for help: WM_HELP goes to the window and up its parents until one takes it.
    if (msg.message == WM_KEYDOWN && msg.wParam == pellard::VK_F1) {
      RunGuarded([&] { target->SendMessage(WM_HELP); });
      e->accept();
      return true;
    }
    return false;
  }

 private:
  QEvent* m_last = nullptr;
};

void InstallKeyPreTranslation() {
  auto* filter = new PreTranslateFilter;
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

const HookRegistrar kPretranslateHook(&InstallKeyPreTranslation);

}  // namespace

}  // namespace qwl
