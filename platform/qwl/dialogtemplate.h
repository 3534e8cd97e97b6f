// Dialog templates in dialog units, and the conversion of dialog units to pixels.
//
// A template is the table a resource script would hold: size in dialog units, caption, font,
// style and the controls, each with its id, window class name ("BUTTON", "EDIT", "STATIC",
// "COMBOBOX", "LISTBOX", "SysListView32", "SysTreeView32", "msctls_progress32",
// "msctls_trackbar32", "msctls_updown32", "SysDateTimePick32", "SysTabControl32", or a class the
// program registered), style bits, rectangle and text. DLGINIT rows give combo and list boxes their
// first items.
//
// Dialog units become pixels by the platform's rule: the base units of the dialog font are the
// average width of the 52 letters a-z A-Z (rounded up, halved) and the font height; x pixels =
// dlu * baseX / 4 and y pixels = dlu * baseY / 8, each edge mapped on its own with the platform's
// MulDiv rounding. Template fonts are scaled to the screen: ceil(points * scale). Faces are
// substituted by DejaVu Sans (and DejaVu Sans Mono for fixed faces) so metrics are the same on
// every machine. Tests may fix the base units.
//
// Thread safety: templates are values. Font and base-unit helpers are for the UI thread;
// SetBaseUnitsOverride is meant for test set-up.
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <QFont>
#include <optional>
#include <vector>

namespace qwl {

struct ControlTemplate {
  int id = 0;
  pellard::ustring className;
  pellard::ustring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DlgInitRow {
  int ctrlId;
  UINT message;  // CB_ADDSTRING or LB_ADDSTRING
  pellard::ustring text;
};

struct DialogTemplate {
  UINT id = 0;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  pellard::ustring caption;
  pellard::ustring fontFace;  // empty: the template names no font
  int pointSize = 0;
  std::vector<ControlTemplate> controls;
  std::vector<DlgInitRow> dlgInit;

  bool HasFont() const { return !fontFace.empty() && pointSize > 0; }
  const ControlTemplate* FindControl(int ctrlId) const;
};

// Builders in the order of a resource script line: text, id, x, y, cx, cy, extra style.
namespace tmpl {
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
ControlTemplate Control(std::wstring_view text, int id, std::wstring_view className, DWORD style, int x,
                        int y, int cx, int cy, DWORD exStyle = 0);
ControlTemplate PushButton(std::wstring_view text, int id, int x, int y, int cx, int cy,
                           DWORD style = WS_TABSTOP);
ControlTemplate DefPushButton(std::wstring_view text, int id, int x, int y, int cx, int cy,
                              DWORD style = WS_TABSTOP);
ControlTemplate LText(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style = 0);
ControlTemplate CText(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style = 0);
ControlTemplate RText(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style = 0);
ControlTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style = ES_AUTOHSCROLL | WS_TABSTOP);
ControlTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST | WS_TABSTOP);
ControlTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY | WS_TABSTOP);
ControlTemplate GroupBox(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style = 0);
ControlTemplate CheckBox(std::wstring_view text, int id, int x, int y, int cx, int cy,
                         DWORD style = WS_TABSTOP);
ControlTemplate AutoCheckBox(std::wstring_view text, int id, int x, int y, int cx, int cy,
                             DWORD style = WS_TABSTOP);
ControlTemplate RadioButton(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style = 0);
// A dialog in the libraries' face (Tahoma 8 point); the style is the template's default unless given.
DialogTemplate Dialog(UINT id, int cx, int cy, std::wstring_view caption,
                      DWORD style = DialogTemplate{}.style);
ControlTemplate AutoRadioButton(std::wstring_view text, int id, int x, int y, int cx, int cy,
                                DWORD style = 0);
}  // namespace tmpl

struct BaseUnits {
  int x;
  int y;
  bool operator==(const BaseUnits&) const = default;
};

// a * b / c rounded half away from zero, as the platform's MulDiv; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Maps a rectangle in dialog units (x, y, cx, cy) to pixels (left, top, right, bottom).
CRect MapDialogRect(int x, int y, int cx, int cy, BaseUnits units);
// The pixel size of a dialog-unit size.
SIZE MapDialogSize(int cx, int cy, BaseUnits units);

// The point size a template font runs at on a screen of the given scale: the points times the
// scale in single precision, raised to the next whole number.
unsigned ScaledPointSize(int points, double scale);

// The substituted face for a template face ("Tahoma" -> "DejaVu Sans", "Courier New" ->
// "DejaVu Sans Mono").
QString SubstituteFace(std::wstring_view face);
// The dialog font of face and points: the substituted face at MulDiv(points, 96, 72) pixels.
QFont DialogFont(std::wstring_view face, int points);
// The base units of a font (or the override, when one is set).
BaseUnits BaseUnitsOf(const QFont& font);
void SetBaseUnitsOverride(std::optional<BaseUnits> units);

// The font a template runs with: its own font, or the platform's dialog font (8 points) when it
// names none. Scaling to the screen is the caller's (see quilmet's scaled templates).
QFont TemplateFont(const DialogTemplate& t);

}  // namespace qwl
