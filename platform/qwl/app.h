// Start-up of the window layer and the hooks it installs into the core.
//
// Order (main): parse the arguments and build the settings (no GUI yet); PrepareScaling with the
// settings' ratio (a manual ratio becomes QT_SCALE_FACTOR, automatic leaves Qt's own high-DPI
// handling); build the QApplication; AfterApplicationCreated, which resets LC_NUMERIC to "C" (Qt
// switched the process to the user's locale, and numbers must not follow it) and installs the
// hooks: the PostMessage sink, ReportError as a message box, the user's date formatter, the UI
// thread mark, the pumping MsgSleep, the pre-translation of keys and the font faces.
// InitCommonControlsEx and SHFullScreen exist for their callers and do nothing.
//
// Thread safety: UI thread, at start-up (InstallHooks is idempotent).
#pragma once

#include <qwl/wintypes.h>

namespace qwl {

// Before QApplication exists: ratio < 0 is automatic; otherwise Qt scales by ratio.
void PrepareScaling(double ratio);
// Right after QApplication is built.
void AfterApplicationCreated();
// The hooks alone (also made on the first window, so tests need no explicit call).
void InstallHooks();

inline BOOL InitCommonControlsEx(const void* = nullptr) {
  return TRUE;
}
inline BOOL SHFullScreen(HWND, DWORD) {
  return TRUE;
}

}  // namespace qwl
