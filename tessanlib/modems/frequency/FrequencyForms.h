// The dialog forms of the frequency editors: each dialog's controls as one table that gives both
// templates (portrait and wide-screen) and the resizing the dialog registers, so a control's place
// and its behaviour on resizing are never written twice.
//
// Thread safety: the tables are constant; AddForm runs once per module (under the caller's once).
#pragma once

#include <qwl/resources.h>
#include <qwl/screen.h>
#include <qwl/wintypes.h>

#include <span>

namespace tessanlib::frequency {

enum class ControlKind {
  Group, List, Button, Edit, ReadOnlyEdit, Combo, Check, Label, CentredText,
  ImageButton,   // owner-drawn push button (quilmet::CBitmapButton)
  ReadOnlyNotes, // read-only multi-line edit with a vertical scroll bar
  SortedCombo,   // drop-down list with sorted items
};

struct FormRect {
  short x, y, cx, cy;  // dialog units
};

// Move x, move y, grow x, grow y as fractions of the size change.
struct FormFit {
  double moveX, moveY, growX, growY;
};

struct FormControl {
  qwl::UINT id;
  ControlKind kind;
  const wchar_t* text;
  FormRect portrait;
  FormRect wide;
  FormFit portraitFit;
  FormFit wideFit;
};

struct DialogForm {
  qwl::UINT portraitId;
  qwl::UINT wideId;
  short portraitCx, portraitCy;
  short wideCx, wideCy;
  const wchar_t* caption;
  std::span<const FormControl> controls;
};

// Adds the form's two templates to the module.
void AddForm(qwl::ResourceModule& module, const DialogForm& form);
// Registers every control's resizing for the layout the screen selects (a dialog or a page);
// controls without an id (plain labels) keep their place.
template <class Window>
void AddFormLayout(Window& window, const DialogForm& form) {
  const bool wide = pellard::IsWideScreen();
  for (const FormControl& c : form.controls) {
    if (c.id == 0) continue;
    const FormFit& f = wide ? c.wideFit : c.portraitFit;
    window.AddControl(static_cast<int>(c.id), f.moveX, f.moveY, f.growX, f.growY);
  }
}

}  // namespace tessanlib::frequency
