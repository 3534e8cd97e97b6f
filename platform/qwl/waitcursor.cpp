/*
 * Puts up Qt's override wait cursor while a CWaitCursor lives and counts the live ones for Shown.
 */
#include "qwl/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace qwl {

namespace {
int g_shown = 0;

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

// The object keeps the service it began with, so End reaches the same one even if the service is
// replaced meanwhile.
CWaitCursor::CWaitCursor() : m_service(WaitCursorService::Get()) {
  m_service->Begin();
  ++g_shown;
}

CWaitCursor::~CWaitCursor() {
  --g_shown;
  m_service->End();
}

bool CWaitCursor::Shown() {
  return g_shown > 0;
}

std::shared_ptr<WaitCursor> WaitCursor::CreateDefault() {
  return std::make_shared<OverrideWaitCursor>();
}

}  // namespace qwl
