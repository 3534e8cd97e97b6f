#include "qwl/windowclass.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <map>
#include <mutex>

namespace qwl {

namespace {

struct WindowClass {
  WidgetFactory widget;
  ObjectMaker object = nullptr;
  bool standard = false;
};

struct ClassRegistry {
  std::mutex mutex;
  std::map<pellard::ustring, WindowClass> classes;  // folded names

  // Function-local: registrars of any library may run before this file's statics exist.
  static ClassRegistry& get() {
    static ClassRegistry* r = new ClassRegistry;  // outlives every static window object
    return *r;
  }
  // The class of a name, copied out so that the factory runs without the lock held.
  bool find(std::wstring_view name, WindowClass& out) {
    std::lock_guard lock(mutex);
    auto it = classes.find(Fold(name));
    if (it == classes.end()) return false;
    out = it->second;
    return true;
  }
  static pellard::ustring Fold(std::wstring_view s) {
    pellard::ustring f(s);
    f.strupr();
    return f;
  }
};

}  // namespace

std::size_t RegisterWindowClasses(std::span<const WindowClassRow> rows) {
  auto& r = ClassRegistry::get();
  std::lock_guard lock(r.mutex);
  std::size_t taken = 0;
  for (const WindowClassRow& row : rows) {
    auto [it, added] = r.classes.try_emplace(ClassRegistry::Fold(row.name));
    if (!added && it->second.standard) {
      ++taken;
      continue;
    }
    // A program's class of the same name registered earlier gives way, as it would later.
    it->second = WindowClass{row.widget, row.object, true};
  }
  return taken;
}

void RegisterWindowClass(std::wstring_view className, WidgetFactory factory) {
  auto& r = ClassRegistry::get();
  std::lock_guard lock(r.mutex);
  WindowClass& c = r.classes[ClassRegistry::Fold(className)];
  if (c.standard) return;
  c.widget = std::move(factory);
}

QWidget* CreateClassWidget(const ControlTemplate& t, QWidget* parent) {
  WindowClass c;
  if (!ClassRegistry::get().find(t.className, c) || !c.widget) return nullptr;
  QWidget* w = c.widget(t, parent);
  if (w) ApplyTemplateState(w, t);
  return w;
}

void ApplyTemplateState(QWidget* w, const ControlTemplate& t) {
  w->setProperty("qwl_style", static_cast<uint>(t.style));
  if (t.style & WS_DISABLED) w->setEnabled(false);
  if (!(t.style & WS_TABSTOP) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)) {
    if (qobject_cast<QAbstractButton*>(w)) w->setFocusPolicy(Qt::ClickFocus);
  }
}

ObjectMaker FindClassObjectMaker(std::wstring_view className) {
  WindowClass c;
  return ClassRegistry::get().find(className, c) ? c.object : nullptr;
}

}  // namespace qwl
