// The hooks the window layer installs into the core and into Qt: the UI thread mark, the
// PostMessage sink (the message queue), ReportError as a message box (msgbox.cpp), the user's date
// formatter (datepicture.cpp), the pumping MsgSleep (uiwait.cpp), the pre-translation of keys
// (pretranslate.cpp) and the substitutes of the platform's font faces.
//
// Each part that puts a hook in registers its installer here with a HookRegistrar, so the hooks
// sit with the code they hook in and this file knows none of it. The first window installs them,
// so tests need no explicit call; the program's start-up does it right after the application
// exists (app.h). Nothing is installed before a QApplication exists.
//
// Thread safety: InstallHooks on the UI thread (idempotent); registrars run during static
// initialisation (the list is built on first use).
#pragma once

namespace qwl {

using HookInstaller = void (*)();

struct HookRegistrar {
  explicit HookRegistrar(HookInstaller install);
};

void InstallHooks();

}  // namespace qwl
