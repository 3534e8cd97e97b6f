// The library's application object, its resource module "CorvelUI" and the shared icon library.
//
// The module holds the library's dialog templates, icons and strings; every launcher makes it the
// current module for the run of its dialog (QWL_MANAGE_STATE(CorvelUIModule())). g_Mossbank is the
// shared icon library that the program and the kernel library take their icons from.
//
// Thread safety: built during static initialisation; read-only afterwards.
#pragma once

#include <qwl/resources.h>

#include <pellard/ustring.h>

#include <string_view>

inline constexpr std::string_view kCorvelUIModuleName = "CorvelUI";

class CCorvelUIApp {
 public:
  CCorvelUIApp();
  virtual ~CCorvelUIApp() = default;
  // Sets the application's registry key to "ZQV".
  virtual bool InitInstance();
  const pellard::ustring& GetRegistryKey() const { return m_strRegistryKey; }
  qwl::HINSTANCE m_hInstance;

 private:
  pellard::ustring m_strRegistryKey;
};

// The library's module, filled with its templates, icons and strings on first use.
qwl::HINSTANCE CorvelUIModule();
CCorvelUIApp& GetCorvelUIApp();

extern pellard::CLibrary g_Mossbank;
