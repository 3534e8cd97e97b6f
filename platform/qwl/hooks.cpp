#include "qwl/hooks.h"

#include <pellard/exception.h>
#include <pellard/message.h>
#include <pellard/systime.h>
#include <pellard/wait.h>

#include <QCoreApplication>
#include <QFont>

#include "qwl/datepicture.h"
#include "qwl/messages.h"
#include "qwl/msgbox.h"
#include "qwl/pretranslate.h"
#include "qwl/uiwait.h"

namespace qwl {

namespace {

// The faces the system's templates and drawing code name, and what stands in for them here.
struct FaceSubstitute {
  const char* face;
  const char* substitute;
};
constexpr FaceSubstitute kFaces[] = {
    {"Tahoma", "DejaVu Sans"},         {"MS Shell Dlg", "DejaVu Sans"},
    {"MS Shell Dlg 2", "DejaVu Sans"}, {"Arial", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},       {"Courier New", "DejaVu Sans Mono"},
    {"Courier", "DejaVu Sans Mono"},   {"Lucida Console", "DejaVu Sans Mono"},
};

}  // namespace

void InstallHooks() {
  static bool done = false;
  if (done || !QCoreApplication::instance()) return;
  done = true;
  pellard::SetUiThread();
  pellard::SetMessageSink(
      [](HWND h, UINT msg, WPARAM w, LPARAM l) { return MessageQueue::Post(h, msg, w, l); });
  pellard::SetErrorReporter(&ReportErrorInBox);
  pellard::SetUserDateFormatter(CreateLocaleDateFormatter());
  pellard::SetMsgSleepHook(
      [](std::uint32_t ms, pellard::Waitable* event) { return UiWait::MsgSleep(ms, event); });
  InstallKeyPreTranslation();
  for (const FaceSubstitute& f : kFaces) {
    QFont::insertSubstitution(QString::fromLatin1(f.face), QString::fromLatin1(f.substitute));
  }
}

}  // namespace qwl
