// LoopWatch: runs a look at the windows before each event of the UI thread's loop that goes to no
// window (each message posted from another thread comes with one), so a test sees a window between
// two handled messages, never in the middle of one, and misses no state a handler left.
//
// Thread safety: UI thread.
#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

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

}  // namespace tessanlib::testing
