// The kernel library's application object: its texts, its message boxes, the data and help
// folders, and the resource module every launcher makes current for its dialog.
//
// g_TessanLibApp is built while the library loads and lives as long as the process.
//
// Thread safety: strings, paths and GetModuleState may be used from any thread; MessageBoxW,
// InitInstance and ExitInstance belong to the UI thread.
#pragma once

#include <pellard/ustring.h>
#include <qwl/resources.h>
#include <qwl/wintypes.h>

class CTessanLibApp {
 public:
  CTessanLibApp();
  virtual ~CTessanLibApp() = default;
  CTessanLibApp(const CTessanLibApp&) = delete;
  CTessanLibApp& operator=(const CTessanLibApp&) = delete;

  virtual qwl::BOOL InitInstance();
  virtual int ExitInstance();

  // The library's string, translated or as stored; empty for an id without a string.
  pellard::ustring XLoadString(qwl::UINT id) const;
  pellard::ustring LoadStringW(qwl::UINT id) const;
  // A box captioned with the translated short application name.
  int MessageBoxW(qwl::HWND owner, const wchar_t* text, qwl::UINT type) const;

  // A file in the help folder, or in the data folder (--data-dir, FERROX_DATA_DIR, else "DATA/"
  // beside the program). "xml" and ".xml" name the same file.
  static pellard::ustring GetHelpPath(const wchar_t* name, const wchar_t* ext);
  static pellard::ustring GetDataPath(const wchar_t* name, const wchar_t* ext);

  // The library's resource module.
  qwl::HINSTANCE GetModuleState() const { return m_hInstance; }

  // The library's name for its boxes: the short application name once InitInstance has run.
  const pellard::ustring& GetAppName() const { return m_appName; }

 private:
  qwl::HINSTANCE m_hInstance;
  pellard::ustring m_appName;
};

extern CTessanLibApp g_TessanLibApp;
