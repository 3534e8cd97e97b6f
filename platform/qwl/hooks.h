// The hooks the window layer installs into the core: the UI thread mark, the PostMessage sink
// (the message queue), ReportError as a message box, the user's date formatter, the pumping
// MsgSleep, the pre-translation of keys and the substitutes of the platform's font faces.
//
// The first window installs them, so tests need no explicit call; the program's start-up does it
// right after the application exists (app.h). Nothing is installed before a QApplication exists.
//
// Thread safety: UI thread (InstallHooks is idempotent).
#pragma once

namespace qwl {

void InstallHooks();

}  // namespace qwl
