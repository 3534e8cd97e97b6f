// The keys of the library's on-screen keyboard: the characters each key types, and its two layouts
// (portrait template 4003, 151 x 164 dialog units; wide template 4004, 210 x 114) as grids of rows
// and columns. One table places a key in its template and gives its layout fractions: a key in row
// r of R rows, starting at column c of a row of n columns and spanning s, moves by (c/n, r/R) of
// the change of the client size and grows by (s/n, 1/R).
//
// Thread safety: constant tables and pure functions; RegisterKeyboardTemplates runs while the
// library's module is built.
#pragma once

#include <qwl/dialogtemplate.h>
#include <qwl/layout.h>
#include <qwl/resources.h>

#include <span>
#include <vector>

namespace quilmet::sip {

inline constexpr unsigned IDD_SIP = 4003;
inline constexpr unsigned IDD_SIP_WIDE = 4004;

inline constexpr int IDC_SIP_SPACE = 4045;
inline constexpr int IDC_SIP_TEXT = 4046;
inline constexpr int IDC_SIP_CLEAR = 4048;
inline constexpr int IDC_SIP_CAPS = 4052;
inline constexpr int IDC_SIP_BACK = 4054;
inline constexpr int IDC_SIP_SHIFT = 4055;
inline constexpr int IDC_SIP_HOME = 4056;
inline constexpr int IDC_SIP_LEFT = 4057;
inline constexpr int IDC_SIP_RIGHT = 4058;
inline constexpr int IDC_SIP_END = 4059;

// A key that types a character: its plain and its shifted one.
struct CharKey {
  int id;
  wchar_t plain;
  wchar_t shifted;
};
std::span<const CharKey> CharKeys();

// The character key id types (0 for a key that types none). A letter is shifted when exactly one
// of Shift and Caps is down; any other key when Shift is down.
wchar_t KeyCharacter(int id, bool shift, bool caps);

// A key's place in a layout's grid.
struct KeyPlace {
  int id;
  int row;
  int column;
  int span;
  int columns;  // of its row
};

struct KeyboardLayout {
  unsigned templateId;
  int cx, cy;          // dialog units
  int keyTop;          // the first key row's top
  int keyHeight;
  int rowPitch;
  int rows;
  std::vector<KeyPlace> keys;
};
const KeyboardLayout& PortraitLayout();
const KeyboardLayout& WideLayout();

// How a key follows the change of the client size.
qwl::layout::Fractions KeyFractions(const KeyPlace& key, int rows);

// The dialog template of a layout.
qwl::DialogTemplate KeyboardTemplate(const KeyboardLayout& layout);

}  // namespace quilmet::sip
