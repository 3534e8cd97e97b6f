// How every launcher of the kernel library runs its window: the library's module current for the
// whole call (the caller's back on every way out, exceptions included), the window built on the
// launcher's stack from the arguments, run modally, its result returned unchanged. Some launchers
// catch: those that report an error of their sheet and return IDCANCEL, and one that turns an
// error while it counts pages into 0.
//
// Thread safety: the UI thread, as every modal run.
#pragma once

#include <qwl/resources.h>
#include <qwl/window.h>
#include <qwl/wintypes.h>

#include <pellard/exception.h>

#include <string_view>
#include <utility>

#include "tessanlib/TessanLibApp.h"

namespace tessanlib {

// Where the reporting launcher names itself.
inline constexpr wchar_t kLauncherSource[] = L"TessanLib";
inline constexpr int kLumoToolsLine = 713;

// The window of type W made from args and run modally in the library's module state.
template <class W, class... Args>
int RunModal(Args&&... args) {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  W window(std::forward<Args>(args)...);
  return static_cast<int>(window.DoModal());
}

// run() in the library's module state; a pellard::CStdException is reported over the parent (no
// owner for none) with the source and line, and gives IDCANCEL.
template <class Run>
int RunReporting(qwl::Window* parent, std::wstring_view source, int line, Run&& run) {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  try {
    return run();
  } catch (const pellard::CStdException& e) {
    e.ReportError(parent ? parent->m_hWnd : nullptr, pellard::MB_ICONERROR, source, line);
    return qwl::IDCANCEL;
  }
}

// The same under the reporting launcher's own source.
template <class Run>
int RunReporting(qwl::Window* parent, int line, Run&& run) {
  return RunReporting(parent, kLauncherSource, line, std::forward<Run>(run));
}

// count() in the library's module state; a pellard::CStdException gives 0.
template <class Count>
int CountReporting(Count&& count) {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  try {
    return count();
  } catch (const pellard::CStdException&) {
    return 0;
  }
}

}  // namespace tessanlib
