// The window classes: the class name a template control gives -> the widget it becomes and the
// control object that runs it.
//
// Every control family registers its classes from its own source file with a WindowClassRegistrar
// over a table of rows, so adding a control is adding a file; the program adds classes of its own
// (custom controls in templates) with RegisterWindowClass. Names are matched without regard to
// letter case. A class the program registers never replaces a standard one, and a standard name
// registered twice keeps its first row. A class without an object maker is run by a plain Control.
//
// The registry knows widgets and makers only, not windows: the window base and the dialogs ask it
// (CreateStandardControlWidget in window.h, CreateStandardControlObject in control.h).
//
// Thread safety: registration and lookups may run on any thread at once; the registry is built on
// first use, so registrars in any library may run during static initialisation.
#pragma once

#include <qwl/dialogtemplate.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

class QWidget;

namespace qwl {

class Window;

using WidgetMaker = QWidget* (*)(const ControlTemplate& tmpl, QWidget* parent);
using ObjectMaker = std::unique_ptr<Window> (*)();

struct WindowClassRow {
  const wchar_t* name;
  WidgetMaker widget;
  ObjectMaker object;  // null: a plain Control
};

// Registers the standard classes of a family; returns the number of rows whose name was taken.
std::size_t RegisterWindowClasses(std::span<const WindowClassRow> rows);

struct WindowClassRegistrar {
  explicit WindowClassRegistrar(std::span<const WindowClassRow> rows) { RegisterWindowClasses(rows); }
};

// A window class of the program's own (a custom control in a template).
using WidgetFactory = std::function<QWidget*(const ControlTemplate& tmpl, QWidget* parent)>;
void RegisterWindowClass(std::wstring_view className, WidgetFactory factory);

// The widget of the template's class with the template's style applied, or null when no class of
// that name is registered.
QWidget* CreateClassWidget(const ControlTemplate& tmpl, QWidget* parent);
// Applies what every control widget takes from its template (style word, disabled state, focus).
void ApplyTemplateState(QWidget* widget, const ControlTemplate& tmpl);
// The object maker of a class (null when the class has none or is unknown).
ObjectMaker FindClassObjectMaker(std::wstring_view className);

// The row of a control class whose object is a T (for the families' tables).
template <class T>
std::unique_ptr<Window> MakeControlObject() {
  return std::make_unique<T>();
}

}  // namespace qwl
