#include "tessanlib/LauncherRun.h"

#include <pellard/stringtable.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanLibStrings.h"

namespace tessanlib {

namespace {
const pellard::StringRow kStrings[] = {
    {IDS_FUNCTION_NOT_AVAILABLE, L"This function is not available in this version."},
};
const pellard::StringTableRegistrar kRegistrar(kModuleName, kStrings);
}  // namespace

int RunNotAvailable(qwl::Window* parent) {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  g_TessanLibApp.MessageBoxW(parent ? parent->m_hWnd : nullptr,
                             g_TessanLibApp.XLoadString(IDS_FUNCTION_NOT_AVAILABLE).c_str(),
                             pellard::MB_OK | pellard::MB_ICONINFORMATION);
  return qwl::IDCANCEL;
}

}  // namespace tessanlib
