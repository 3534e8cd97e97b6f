#include "tessanlib/TessanLibApp.h"

#include <pellard/module.h>
#include <pellard/path.h>
#include <qwl/app.h>
#include <qwl/hooks.h>
#include <qwl/msgbox.h>
#include <qwl/window.h>

#include <string>

#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/TessanLibStrings.h"

namespace {

qwl::HINSTANCE TessanLibModule() {
  // Never destroyed: windows may still look resources up while the process ends.
  static const qwl::ResourceModule* module = new qwl::ResourceModule(std::string(tessanlib::kModuleName));
  return module;
}

std::wstring_view View(const wchar_t* text) {
  return text ? std::wstring_view(text) : std::wstring_view();
}

}  // namespace

CTessanLibApp g_TessanLibApp;

namespace {
// The library starts with the application: its boxes carry the product's name from the first on.
const qwl::HookRegistrar kStart([] { g_TessanLibApp.InitInstance(); });
}  // namespace

CTessanLibApp::CTessanLibApp() : m_hInstance(TessanLibModule()) {
  tessanlib::EnsureStringTable();
}

qwl::BOOL CTessanLibApp::InitInstance() {
  qwl::InitCommonControlsEx();
  m_appName = CTessanLibDoc::GetShortApplicationName(true);
  return qwl::TRUE;
}

int CTessanLibApp::ExitInstance() {
  return 0;
}

pellard::ustring CTessanLibApp::XLoadString(qwl::UINT id) const {
  return m_hInstance->XLoadString(id);
}

pellard::ustring CTessanLibApp::LoadStringW(qwl::UINT id) const {
  return m_hInstance->LoadString(id);
}

int CTessanLibApp::MessageBoxW(qwl::HWND owner, const wchar_t* text, qwl::UINT type) const {
  return qwl::ShowMessageBox(qwl::Window::FromHandle(owner), View(text),
                             CTessanLibDoc::GetShortApplicationName(true), type);
}

pellard::ustring CTessanLibApp::GetHelpPath(const wchar_t* name, const wchar_t* ext) {
  return pellard::MakePath({}, pellard::GetHelpFolder(), View(name), View(ext));
}

pellard::ustring CTessanLibApp::GetDataPath(const wchar_t* name, const wchar_t* ext) {
  return pellard::GetDataPath(View(name), View(ext));
}
