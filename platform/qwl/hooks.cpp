#include "qwl/hooks.h"

#include <pellard/message.h>
#include <pellard/wait.h>

#include <QCoreApplication>
#include <QFont>
#include <mutex>
#include <vector>

#include "qwl/messages.h"

namespace qwl {

namespace {

struct Installers {
  std::mutex mutex;
  std::vector<HookInstaller> list;
  bool installed = false;

  // Function-local: registrars of other files may run before this file's statics exist.
  static Installers& get() {
    static Installers* i = new Installers;
    return *i;
  }
};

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

HookRegistrar::HookRegistrar(HookInstaller install) {
  Installers& i = Installers::get();
  bool now = false;
  {
    std::lock_guard lock(i.mutex);
    i.list.push_back(install);
    now = i.installed;  // a library loaded after start-up
  }
  if (now) install();
}

void InstallHooks() {
  Installers& i = Installers::get();
  std::vector<HookInstaller> list;
  {
    std::lock_guard lock(i.mutex);
    if (i.installed || !QCoreApplication::instance()) return;
    i.installed = true;
    list = i.list;
  }
  pellard::SetUiThread();
  pellard::SetMessageSink([](HWND h, UINT msg, WPARAM w, LPARAM l) { return MessageQueue::Post(h, msg, w, l); },
                          [](HWND h, UINT msg, WPARAM w, LPARAM l) { return MessageQueue::PostOnce(h, msg, w, l); });
  for (HookInstaller install : list) install();
  for (const FaceSubstitute& f : kFaces) {
    QFont::insertSubstitution(QString::fromLatin1(f.face), QString::fromLatin1(f.substitute));
  }
}

}  // namespace qwl
