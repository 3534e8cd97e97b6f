// Resource modules: each library's dialog templates, menus, icons and bitmaps, keyed by
// (kind, id), since ids repeat across kinds and libraries (6055 may be a template, a menu and a
// control id). Strings stay in pellard's string tables under the module's name.
//
// A library defines one ResourceModule object for itself (its "module instance"). The current
// module of the UI thread is the one whose resources a window without an explicit module loads;
// a launcher switches it for the run of its dialog with ModuleStateGuard, which restores it also
// when an exception leaves. Lookups try the current module first and then every other module in
// registration order, as the platform's resource chain did. A library asked for by file name
// (CLibrary("Mossbank.dll")) is a lookup of the module of that name; no file is ever loaded.
//
// Thread safety: modules are registered during static initialisation and filled before windows
// run; lookups may run on any thread. The current module is per thread.
#pragma once

#include <qwl/dialogtemplate.h>

#include <QIcon>
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qwl {

class MenuTemplate;

// An icon resource of one or more sizes; render draws the icon at a side length in pixels.
struct IconResource {
  std::vector<int> sizes;
  std::function<QImage(int side)> render;
};

class ResourceModule {
 public:
  explicit ResourceModule(std::string name);
  ~ResourceModule();
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  const std::string& Name() const { return m_name; }

  void AddTemplate(DialogTemplate tmpl);
  const DialogTemplate* FindTemplate(UINT id) const;
  void AddMenu(UINT id, std::shared_ptr<const MenuTemplate> menu);
  const MenuTemplate* FindMenu(UINT id) const;
  void AddIcon(UINT id, IconResource icon);
  const IconResource* FindIcon(UINT id) const;
  void AddBitmap(UINT id, QImage bitmap);
  const QImage* FindBitmap(UINT id) const;

  // The module's string (translated with xload, as stored with load).
  pellard::ustring LoadString(UINT id) const;
  pellard::ustring XLoadString(UINT id) const;

  // The module of that name ("Mossbank", "Mossbank.dll" and "mossbank.DLL" name the same one).
  static ResourceModule* Find(std::string_view name);
  static std::vector<ResourceModule*> All();

 private:
  std::string m_name;
  std::map<UINT, DialogTemplate> m_templates;
  std::map<UINT, std::shared_ptr<const MenuTemplate>> m_menus;
  std::map<UINT, IconResource> m_icons;
  std::map<UINT, QImage> m_bitmaps;
};

using HINSTANCE = const ResourceModule*;

// The current module of this thread (null when none has been set).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// Makes module current for the life of the object.
class ModuleStateGuard {
 public:
  explicit ModuleStateGuard(HINSTANCE module) : m_previous(AfxGetResourceHandle()) {
    AfxSetResourceHandle(module);
  }
  ~ModuleStateGuard() { AfxSetResourceHandle(m_previous); }
  ModuleStateGuard(const ModuleStateGuard&) = delete;
  ModuleStateGuard& operator=(const ModuleStateGuard&) = delete;

 private:
  HINSTANCE m_previous;
};

// Registers the layer's own modules (the shared icon library "Mossbank"); called by the lookups.
void EnsureBuiltInModules();

// Lookups along the chain: the preferred module (or the current one) first, then all others.
const DialogTemplate* FindDialogTemplate(UINT id, HINSTANCE preferred = nullptr);
const MenuTemplate* FindMenuTemplate(UINT id, HINSTANCE preferred = nullptr);
const IconResource* FindIconResource(UINT id, HINSTANCE preferred = nullptr);
const QImage* FindBitmapResource(UINT id, HINSTANCE preferred = nullptr);
// The module that holds the template (for loading what belongs with it).
HINSTANCE FindTemplateModule(UINT id, HINSTANCE preferred = nullptr);

}  // namespace qwl

// Runs the rest of the scope with the module current (the platform's module-state switch).
#define QWL_MANAGE_STATE(module) ::qwl::ModuleStateGuard qwlModuleState__(module)

namespace pellard {
// A library by file name: the resource module of that name (never a file that is loaded).
class CLibrary {
 public:
  explicit CLibrary(const wchar_t* fileName);
  qwl::HINSTANCE GetHandle() const { return m_module; }
  operator qwl::HINSTANCE() const { return m_module; }
  bool IsLoaded() const { return m_module != nullptr; }

 private:
  qwl::HINSTANCE m_module;
};
}  // namespace pellard
