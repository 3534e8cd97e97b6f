// Start-up of the window layer and the hooks it installs into the core.
//
// Order (main): parse the arguments and build the settings (no GUI yet); PrepareScaling with the
// settings' ratio (a manual ratio becomes QT_SCALE_FACTOR, automatic leaves Qt's own high-DPI
// handling); build the QApplication; AfterApplicationCreated, which resets LC_NUMERIC to "C" (Qt
// switched the process to the user's locale, and numbers must not follow it), installs the hooks
// (hooks.h) and sets the application's dialog font.
// InitCommonControlsEx and SHFullScreen exist for their callers and do nothing.
//
// Thread safety: UI thread, at start-up (InstallHooks is idempotent).
#pragma once

#include <qwl/hooks.h>
#include <qwl/wintypes.h>

namespace qwl {

// Before QApplication exists: ratio < 0 is automatic; otherwise Qt scales by ratio.
void PrepareScaling(double ratio);
// Right after QApplication is built.
void AfterApplicationCreated();

inline BOOL InitCommonControlsEx(const void* = nullptr) {
  return TRUE;
}
inline BOOL SHFullScreen(HWND, DWORD) {
  return TRUE;
}

}  // namespace qwl
