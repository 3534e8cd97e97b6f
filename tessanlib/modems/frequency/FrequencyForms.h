// The dialog forms of the frequency editors: each dialog's controls as one table that gives both
// templates (portrait and wide-screen) and the resizing the dialog registers, so a control's place
// and its behaviour on resizing are never written twice.
//
// Thread safety: the tables are constant; AddForm runs once per module (under the caller's once).
#pragma once

#include <qwl/resources.h>
#include <qwl/wintypes.h>

#include <span>

namespace quilmet {
class CResizableDialog;
}

namespace tessanlib::frequency {

enum class ControlKind { Group, List, Button, Edit, ReadOnlyEdit, Combo, Check, Label };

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
// Registers every control's resizing for the layout the screen selects.
void AddFormLayout(quilmet::CResizableDialog& dialog, const DialogForm& form);

}  // namespace tessanlib::frequency
