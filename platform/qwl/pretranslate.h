// The pre-translation of keys: every key press and release is offered to the target window and
// its ancestors (PreTranslateMessage) before it is handled, and an F1 nobody ate asks for help
// (WM_HELP to the window, which passes it up its parents until one takes it).
//
// Thread safety: UI thread, at start-up (the filter is installed once).
#pragma once

namespace qwl {

// Installs the application-wide key filter (once; nothing without an application).
void InstallKeyPreTranslation();

}  // namespace qwl
