/*
 * Key ids map to characters through one table, and two tables of key runs expand into grids of
 * placed keys. A grid yields both the dialog template and the fractions by which a key follows a
 * resize, so the two agree on rows and columns. The tables are constants and the layouts are built
 * on first use, which lets the registration at the end use them during static initialisation.
 */
#include "quilmet/SIPKeys.h"

#include <pellard/ustring.h>

#include <algorithm>
#include <cwctype>

#include "quilmet/QuilmetApp.h"

namespace quilmet::sip {

namespace {

// Lookup is by id, so the order is free; an id missing here, such as 4052, types nothing. The
// pairs are this keyboard's own: 4009 gives 8 and _, while * sits on key 4044.
constexpr CharKey kCharKeys[] = {
    {4002, L'1', L'!'},  {4003, L'2', L'@'},  {4004, L'3', L'#'},  {4005, L'4', L'$'},  {4006, L'5', L'%'},
    {4007, L'6', L'^'},  {4008, L'7', L'&'},  {4009, L'8', L'_'},  {4010, L'9', L'('},  {4011, L'0', L')'},
    {4012, L'q', L'Q'},  {4013, L'w', L'W'},  {4014, L'e', L'E'},  {4015, L'r', L'R'},  {4016, L't', L'T'},
    {4017, L'y', L'Y'},  {4018, L'u', L'U'},  {4019, L'i', L'I'},  {4020, L'o', L'O'},  {4021, L'p', L'P'},
    {4022, L'a', L'A'},  {4023, L's', L'S'},  {4024, L'd', L'D'},  {4025, L'f', L'F'},  {4026, L'g', L'G'},
    {4027, L'h', L'H'},  {4028, L'j', L'J'},  {4029, L'k', L'K'},  {4030, L'l', L'L'},  {4031, L'"', L'<'},
    {4032, L'`', L'~'},  {4033, L'z', L'Z'},  {4034, L'x', L'X'},  {4035, L'c', L'C'},  {4036, L'v', L'V'},
    {4037, L'b', L'B'},  {4038, L'n', L'N'},  {4039, L'm', L'M'},  {4040, L',', L';'},  {4041, L'.', L':'},
    {4042, L'\'', L'>'}, {4043, L'/', L'\\'}, {4044, L'*', L'['},  {4045, L' ', L' '},  {4049, L'+', L']'},
    {4050, L'-', L'{'},  {4051, L'=', L'}'},  {4053, L'?', L'|'},
};

// The captions of the keys that type no character, and of the space key.
struct Caption {
  int id;
  const wchar_t* text;
};
// CaptionOf searches this table before the characters, so the space key shows its name and not a
// blank.
constexpr Caption kCaptions[] = {
    {IDC_SIP_SPACE, L"Space"}, {IDC_SIP_CLEAR, L"Clear"}, {IDC_SIP_CAPS, L"Caps"}, {IDC_SIP_BACK, L"Bk"},
    {IDC_SIP_SHIFT, L"Shift"}, {IDC_SIP_HOME, L"Home"},   {IDC_SIP_LEFT, L"<-"},   {IDC_SIP_RIGHT, L"->"},
    {IDC_SIP_END, L"End"},
};

// A run of keys with consecutive ids in one row, each spanning `span` columns.
struct KeyRun {
  int row;
  int firstId;
  // Inclusive: a single key has firstId equal to lastId.
  int lastId;
  int span = 1;
};

// Runs of one row go from left to right. Rows 0 to 4 fill ten columns (row 4 as 3 + 4 + 3); rows 5
// and 6 hold four keys, which therefore come out wider.
constexpr KeyRun kPortrait[] = {
    {0, 4002, 4011},    {1, 4012, 4021},    {2, 4022, 4031},    {3, 4032, 4041},    {4, 4042, 4044},
    {4, 4045, 4045, 4}, {4, 4049, 4051},    {5, 4052, 4055},    {6, 4056, 4059},
};

// Row 1 has 12 columns and the other rows 13 (row 0 as 1 + 10 + 2), so its keys are slightly
// wider. The set of keys is the same as in the portrait table.
constexpr KeyRun kWide[] = {
    {0, 4032, 4032},    {0, 4002, 4011},    {0, 4054, 4054, 2}, {1, 4053, 4053},    {1, 4012, 4021},
    {1, 4031, 4031},    {2, 4052, 4052, 2}, {2, 4022, 4030},    {2, 4055, 4055, 2}, {3, 4056, 4056, 2},
    {3, 4033, 4041},    {3, 4059, 4059, 2}, {4, 4057, 4057, 2}, {4, 4042, 4044},    {4, 4045, 4045, 3},
    {4, 4049, 4051},    {4, 4058, 4058, 2},
};

// Keeps a running column for each row, so runs of different rows may be mixed. In wide row 0, 4032
// gets column 0, 4002 to 4011 get 1 to 10, and 4054 gets 11 with span 2.
std::vector<KeyPlace> Places(std::span<const KeyRun> runs, int& rows) {
  std::vector<KeyPlace> keys;
  rows = 0;
  for (const KeyRun& run : runs) rows = std::max(rows, run.row + 1);
  std::vector<int> columns(static_cast<std::size_t>(rows), 0);
  for (const KeyRun& run : runs) {
    for (int id = run.firstId; id <= run.lastId; ++id) {
      int& next = columns[static_cast<std::size_t>(run.row)];
      keys.push_back({id, run.row, next, run.span, 0});
      next += run.span;
    }
  }
  // A row's total is known only after its last run, hence the second pass.
  for (KeyPlace& k : keys) k.columns = columns[static_cast<std::size_t>(k.row)];
  return keys;
}

KeyboardLayout MakeLayout(unsigned id, int cx, int cy, int keyHeight, int rowPitch, std::span<const KeyRun> runs) {
  KeyboardLayout l{id, cx, cy, 18, keyHeight, rowPitch, 0, {}};
  l.keys = Places(runs, l.rows);
  return l;
}

pellard::ustring CaptionOf(int id) {
  for (const Caption& c : kCaptions) {
    if (c.id == id) return c.text;
  }
  const wchar_t ch = KeyCharacter(id, false, false);
  return ch ? pellard::ustring(1, ch) : pellard::ustring();
}

}  // namespace

std::span<const CharKey> CharKeys() {
  return kCharKeys;
}

// Whether a key is a letter is judged by its plain character. With Caps alone 4012 gives Q but
// 4002 still gives 1; with Caps and Shift together 4012 gives q and 4002 gives !.
wchar_t KeyCharacter(int id, bool shift, bool caps) {
  for (const CharKey& k : kCharKeys) {
    if (k.id != id) continue;
    const bool letter = std::iswalpha(static_cast<std::wint_t>(k.plain)) != 0;
    return (letter ? shift != caps : shift) ? k.shifted : k.plain;
  }
  return 0;
}

// The seven rows fill the height exactly: 18 + 6 * 21 + 20 = 164.
const KeyboardLayout& PortraitLayout() {
  static const KeyboardLayout l = MakeLayout(IDD_SIP, 151, 164, 20, 21, kPortrait);
  return l;
}

const KeyboardLayout& WideLayout() {
  static const KeyboardLayout l = MakeLayout(IDD_SIP_WIDE, 210, 114, 18, 19, kWide);
  return l;
}

qwl::layout::Fractions KeyFractions(const KeyPlace& key, int rows) {
  // A double, so that the quotients below are not cut to 0. Wide key 4054 gets (11/13, 0, 2/13,
  // 1/5).
  const double n = key.columns;
  return {key.column / n, static_cast<double>(key.row) / rows, key.span / n, 1.0 / rows};
}

qwl::DialogTemplate KeyboardTemplate(const KeyboardLayout& l) {
  namespace tmpl = qwl::tmpl;
  // The grid spans the template's width less one unit on the left; neighbours keep a one-unit gap.
  const int grid = l.cx - 1;
  // Multiplying before dividing keeps rounding from adding up across a row. In portrait row 5 the
  // edges are 1, 38, 76, 113 and 151, so the widths are 36, 37, 36 and 37 and the row still ends
  // at the grid's edge.
  const auto edge = [grid](int column, int columns) { return 1 + column * grid / columns; };
  qwl::DialogTemplate t;
  t.id = l.templateId;
  t.cx = l.cx;
  t.cy = l.cy;
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  // Clear ends where the last key of a row does: in portrait it covers 112 to 150, and the text
  // field stops at 111.
  const int clearX = grid - 38;
  t.controls.push_back(tmpl::EditText(IDC_SIP_TEXT, 1, 2, clearX - 2, 14,
                                      qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | qwl::WS_BORDER));
  t.controls.push_back(tmpl::PushButton(CaptionOf(IDC_SIP_CLEAR), IDC_SIP_CLEAR, clearX, 2, 38, 14, 0));
  for (const KeyPlace& k : l.keys) {
    const int x = edge(k.column, k.columns);
    const int w = edge(k.column + k.span, k.columns) - x - 1;
    const int y = l.keyTop + k.row * l.rowPitch;
    // Caps and Shift are check boxes drawn as buttons, so they hold their own down state between
    // taps.
    if (k.id == IDC_SIP_CAPS || k.id == IDC_SIP_SHIFT) {
      t.controls.push_back(tmpl::AutoCheckBox(CaptionOf(k.id), k.id, x, y, w, l.keyHeight, qwl::BS_PUSHLIKE));
    } else {
      t.controls.push_back(tmpl::PushButton(CaptionOf(k.id), k.id, x, y, w, l.keyHeight, 0));
    }
  }
  return t;
}

namespace {
// The templates join the library's module when it loads.
const bool kRegistered = [] {
  // Called for its effect, before the lookup by name below.
  QuilmetModule();
  qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
  if (!module) return false;
  module->AddTemplate(KeyboardTemplate(PortraitLayout()));
  module->AddTemplate(KeyboardTemplate(WideLayout()));
  return true;
}();
}  // namespace

}  // namespace quilmet::sip
