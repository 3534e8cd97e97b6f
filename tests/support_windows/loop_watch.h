// LoopWatch: runs a look at the windows before each event of the UI thread's loop that goes to no
// window (each message posted from another thread comes with one), so a test sees a window between
// two handled messages, never in the middle of one, and misses no state a handler left.
//
// Thread safety: UI thread.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include <functional>

#include "qwl/window.h"

namespace tessanlib::testing {

class LoopWatch : public QObject {
 public:
  explicit LoopWatch(std::function<void()> look) : m_look(std::move(look)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~LoopWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  LoopWatch(const LoopWatch&) = delete;
  LoopWatch& operator=(const LoopWatch&) = delete;

  bool eventFilter(QObject* target, QEvent*) override {
    if (!target->isWidgetType()) m_look();
    return false;
  }

 private:
  std::function<void()> m_look;
};

// The shown top-level window of type W, null when there is none (a look of a watch may start
// before the window is made and go on after it is gone).
template <class W>
W* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = dynamic_cast<W*>(qwl::Window::FromWidget(widget)); window && window->GetSafeHwnd()) return window;
  }
  return nullptr;
}

}  // namespace tessanlib::testing
