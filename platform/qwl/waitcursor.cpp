#include "qwl/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace qwl {

namespace {
class OverrideWaitCursor final : public WaitCursor {
 public:
  void Begin() override {
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  void End() override {
    if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
  }
};
}  // namespace

std::shared_ptr<WaitCursor> WaitCursor::CreateDefault() {
  return std::make_shared<OverrideWaitCursor>();
}

}  // namespace qwl
