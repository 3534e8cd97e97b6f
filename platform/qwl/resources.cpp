/*
 * Keeps the list of resource modules and finds templates, menus, icons and bitmaps in them by id.
 * A module enters the list when constructed and leaves it when destroyed. The free Find functions
 * share one search, Chain, which asks a first module and then the others in the order they were
 * registered. The list is shared by all threads under a mutex, whereas the current module belongs
 * to each thread.
 */
#include "qwl/resources.h"

#include <pellard/ustring.h>

#include <algorithm>
#include <mutex>

namespace qwl {

namespace {
struct ModuleList {
  std::mutex mutex;
  std::vector<ResourceModule*> modules;
  static ModuleList& get() {
    static ModuleList* l = new ModuleList;  // outlives the modules' static destructors
    return *l;
  }
};

thread_local HINSTANCE t_current = nullptr;

// "Mossbank.dll" -> "MOSSBANK"
std::string BaseName(std::string_view name) {
  std::string n(name);
  const auto dot = n.rfind('.');
  // Only the last extension goes, so "a.b.dll" becomes "A.B".
  if (dot != std::string::npos) n.erase(dot);
  // Changes ASCII letters only, so the result doesn't depend on the locale and the bytes of other
  // UTF-8 characters stay as they are.
  for (char& c : n) c = static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
  return n;
}

template <class T, class F>
const T* Chain(HINSTANCE preferred, F find) {
  // Must come before the lock: building the built-in module runs the ResourceModule constructor,
  // which takes the same mutex, and that mutex can't be locked twice by one thread.
  EnsureBuiltInModules();
  // A preferred module takes the place of the thread's current one, which then just waits for its
  // turn in the list.
  HINSTANCE first = preferred ? preferred : t_current;
  if (first) {
    if (const T* r = find(*first)) return r;
  }
  auto& l = ModuleList::get();
  std::vector<ResourceModule*> all;
  {
    std::lock_guard lock(l.mutex);
    // The list is copied so that find runs without holding the mutex.
    all = l.modules;
  }
  for (ResourceModule* m : all) {
    if (m == first) continue;
    if (const T* r = find(*m)) return r;
  }
  return nullptr;
}
}  // namespace

ResourceModule::ResourceModule(std::string name) : m_name(std::move(name)) {
  auto& l = ModuleList::get();
  std::lock_guard lock(l.mutex);
  l.modules.push_back(this);
}

ResourceModule::~ResourceModule() {
  auto& l = ModuleList::get();
  std::lock_guard lock(l.mutex);
  l.modules.erase(std::remove(l.modules.begin(), l.modules.end(), this), l.modules.end());
  // Keeps later searches on this thread from starting at a destroyed module.
  if (t_current == this) t_current = nullptr;
}

void ResourceModule::AddTemplate(DialogTemplate tmpl) {
  // Read before the move below empties tmpl. A template with an id already present replaces the
  // earlier one.
  const UINT id = tmpl.id;
  m_templates[id] = std::move(tmpl);
}

const DialogTemplate* ResourceModule::FindTemplate(UINT id) const {
  auto it = m_templates.find(id);
  return it == m_templates.end() ? nullptr : &it->second;
}

void ResourceModule::AddMenu(UINT id, std::shared_ptr<const MenuTemplate> menu) {
  m_menus[id] = std::move(menu);
}

const MenuTemplate* ResourceModule::FindMenu(UINT id) const {
  auto it = m_menus.find(id);
  // A null menu stored under the id looks the same as a missing one, so the search goes on to the
  // next module.
  return it == m_menus.end() ? nullptr : it->second.get();
}

void ResourceModule::AddIcon(UINT id, IconResource icon) {
  // Sorted here once, so whoever gets the icon from FindIcon finds its sizes in ascending order.
  std::sort(icon.sizes.begin(), icon.sizes.end());
  m_icons[id] = std::move(icon);
}

const IconResource* ResourceModule::FindIcon(UINT id) const {
  auto it = m_icons.find(id);
  return it == m_icons.end() ? nullptr : &it->second;
}

void ResourceModule::AddBitmap(UINT id, QImage bitmap) {
  m_bitmaps[id] = std::move(bitmap);
}

const QImage* ResourceModule::FindBitmap(UINT id) const {
  auto it = m_bitmaps.find(id);
  return it == m_bitmaps.end() ? nullptr : &it->second;
}

pellard::ustring ResourceModule::LoadString(UINT id) const {
  return pellard::ustring::load(m_name, id);
}
pellard::ustring ResourceModule::XLoadString(UINT id) const {
  return pellard::ustring::xload(m_name, id);
}

// Case and extension don't matter: "mossbank.dll" finds "Mossbank". If two modules share a base
// name, the one registered first wins.
ResourceModule* ResourceModule::Find(std::string_view name) {
  EnsureBuiltInModules();
  const std::string wanted = BaseName(name);
  auto& l = ModuleList::get();
  std::lock_guard lock(l.mutex);
  for (ResourceModule* m : l.modules) {
    if (BaseName(m->m_name) == wanted) return m;
  }
  return nullptr;
}

std::vector<ResourceModule*> ResourceModule::All() {
  EnsureBuiltInModules();
  auto& l = ModuleList::get();
  std::lock_guard lock(l.mutex);
  return l.modules;
}

HINSTANCE AfxGetResourceHandle() {
  return t_current;
}
void AfxSetResourceHandle(HINSTANCE module) {
  t_current = module;
}

const DialogTemplate* FindDialogTemplate(UINT id, HINSTANCE preferred) {
  return Chain<DialogTemplate>(preferred, [id](const ResourceModule& m) { return m.FindTemplate(id); });
}
const MenuTemplate* FindMenuTemplate(UINT id, HINSTANCE preferred) {
  return Chain<MenuTemplate>(preferred, [id](const ResourceModule& m) { return m.FindMenu(id); });
}
const IconResource* FindIconResource(UINT id, HINSTANCE preferred) {
  return Chain<IconResource>(preferred, [id](const ResourceModule& m) { return m.FindIcon(id); });
}
const QImage* FindBitmapResource(UINT id, HINSTANCE preferred) {
  return Chain<QImage>(preferred, [id](const ResourceModule& m) { return m.FindBitmap(id); });
}
// Searches in the same order as FindDialogTemplate, so equal arguments give the module that owns
// the template found there.
HINSTANCE FindTemplateModule(UINT id, HINSTANCE preferred) {
  return Chain<ResourceModule>(preferred,
                               [id](const ResourceModule& m) { return m.FindTemplate(id) ? &m : nullptr; });
}

}  // namespace qwl

namespace pellard {
// The file name only selects a registered module; nothing is loaded from disk here. A null or
// unknown name leaves m_module null.
CLibrary::CLibrary(const wchar_t* fileName)
    : m_module(fileName ? qwl::ResourceModule::Find(ustring(fileName).toUtf8()) : nullptr) {}
}  // namespace pellard
