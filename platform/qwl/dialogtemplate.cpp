/*
 * Builds dialog templates in memory and turns their dialog units and font names into pixels and Qt
 * fonts. The control builders funnel into Control, which copies the caller's views into owned
 * strings. For layout, TemplateFont picks the font, BaseUnitsOf measures it, and the resulting
 * units go into MapDialogRect or MapDialogSize. The rounding of all these steps comes from MulDiv.
 * The only shared state is the base-unit override, which takes the place of measuring while it is
 * set.
 */
#include "qwl/dialogtemplate.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace qwl {

// Linear search: with duplicate ids the first control wins. The pointer refers into the controls
// vector, so adding or removing controls can invalidate it.
const ControlTemplate* DialogTemplate::FindControl(int ctrlId) const {
  for (const auto& c : controls) {
    if (c.id == ctrlId) return &c;
  }
  return nullptr;
}

namespace tmpl {
// Stores the style exactly as given. The other builders add kChild themselves; a direct caller has
// to pass WS_CHILD and WS_VISIBLE in style.
ControlTemplate Control(std::wstring_view text, int id, std::wstring_view className, DWORD style, int x,
                        int y, int cx, int cy, DWORD exStyle) {
  ControlTemplate c;
  c.id = id;
  c.className = pellard::ustring(className);
  c.text = pellard::ustring(text);
  c.style = style;
  c.exStyle = exStyle;
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  return c;
}
// A style argument replaces the default WS_TABSTOP rather than adding to it, so a caller that
// passes its own bits must repeat WS_TABSTOP to keep the tab stop.
ControlTemplate PushButton(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_PUSHBUTTON | style, x, y, cx, cy);
}
ControlTemplate DefPushButton(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_DEFPUSHBUTTON | style, x, y, cx, cy);
}
ControlTemplate LText(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"STATIC", kChild | SS_LEFT | style, x, y, cx, cy);
}
ControlTemplate CText(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"STATIC", kChild | SS_CENTER | style, x, y, cx, cy);
}
ControlTemplate RText(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"STATIC", kChild | SS_RIGHT | style, x, y, cx, cy);
}
ControlTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(L"", id, L"EDIT", kChild | WS_BORDER | style, x, y, cx, cy);
}
ControlTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(L"", id, L"COMBOBOX", kChild | style, x, y, cx, cy);
}
ControlTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(L"", id, L"LISTBOX", kChild | WS_BORDER | WS_VSCROLL | style, x, y, cx, cy);
}
DialogTemplate Dialog(UINT id, int cx, int cy, std::wstring_view caption, DWORD style) {
  DialogTemplate t;
  t.id = id;
  t.style = style;
  t.cx = cx;
  t.cy = cy;
  t.caption = pellard::ustring(caption);
  // HasFont needs both a face and a positive size; setting the two here makes TemplateFont use
  // them instead of its fallback.
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  return t;
}
ControlTemplate GroupBox(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_GROUPBOX | style, x, y, cx, cy);
}
ControlTemplate CheckBox(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_CHECKBOX | style, x, y, cx, cy);
}
ControlTemplate AutoCheckBox(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_AUTOCHECKBOX | style, x, y, cx, cy);
}
ControlTemplate RadioButton(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_RADIOBUTTON | style, x, y, cx, cy);
}
ControlTemplate AutoRadioButton(std::wstring_view text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Control(text, id, L"BUTTON", kChild | BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
}  // namespace tmpl

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is formed in 64 bits because two ints can overflow 32. Rounding works on
  // magnitudes and the sign is put back last: MulDiv(-7, 1, 2) gives (7 + 1) / 2 = 4, hence -4.
  const std::int64_t p = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = (c > 0 ? c : -c) / 2;
  const bool negative = (p < 0) != (c < 0);
  const std::int64_t ap = p < 0 ? -p : p;
  const std::int64_t ac = c < 0 ? -c : c;
  const std::int64_t q = (ap + half) / ac;
  return static_cast<int>(negative ? -q : q);
}

// Maps the far edge from x + cx instead of adding a mapped width, so controls that touch in dialog
// units also touch in pixels. With u.x = 6, x = 1 and cx = 1 the edges are 2 and 3, one pixel
// wide, while MapDialogSize gives 2 for the same cx.
CRect MapDialogRect(int x, int y, int cx, int cy, BaseUnits u) {
  return CRect(MulDiv(x, u.x, 4), MulDiv(y, u.y, 8), MulDiv(x + cx, u.x, 4), MulDiv(y + cy, u.y, 8));
}

SIZE MapDialogSize(int cx, int cy, BaseUnits u) {
  return {MulDiv(cx, u.x, 4), MulDiv(cy, u.y, 8)};
}

unsigned ScaledPointSize(int points, double scale) {
  const float scaled = static_cast<float>(points) * static_cast<float>(scale);
  const double up = std::ceil(static_cast<double>(scaled));
  // The value is already whole after ceil, so this step leaves it unchanged: 8 points at 1.1
  // become 8.8, then 9. The result is held to 0..65535.
  const double rounded = up < 0 ? -std::floor(-up + 0.5) : std::floor(up + 0.5);
  if (rounded < 0) return 0;
  if (rounded > 0xFFFF) return 0xFFFF;
  return static_cast<unsigned>(rounded);
}

QString SubstituteFace(std::wstring_view face) {
  const pellard::ustring f(face);
  static const wchar_t* const kMono[] = {L"Courier New", L"Courier",  L"Lucida Console",  L"Consolas",
                                         L"Terminal",    L"FixedSys", L"DejaVu Sans Mono"};
  for (const wchar_t* m : kMono) {
    if (pellard::CompareNoCase(f, m) == 0) return QStringLiteral("DejaVu Sans Mono");
  }
  return QStringLiteral("DejaVu Sans");
}

QFont DialogFont(std::wstring_view face, int points) {
  QFont font(SubstituteFace(face));
  // 8 points give (768 + 36) / 72 = 11 pixels. The floor of 1 is needed because Qt does not accept
  // a pixel size of zero or less.
  font.setPixelSize(std::max(1, MulDiv(points, 96, 72)));
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

namespace {
// Guards g_override; both the setter and BaseUnitsOf take it.
std::mutex g_overrideMutex;
std::optional<BaseUnits> g_override;
}  // namespace

void SetBaseUnitsOverride(std::optional<BaseUnits> units) {
  std::lock_guard lock(g_overrideMutex);
  g_override = units;
}

BaseUnits BaseUnitsOf(const QFont& font) {
  {
    // The lock covers only the read of the override, not the font measuring below.
    std::lock_guard lock(g_overrideMutex);
    if (g_override) return *g_override;
  }
  const QFontMetrics fm(font);
  const int width =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Twice the average letter width, plus one, halved: a width of 338 gives 13, then 14 / 2 = 7.
  return BaseUnits{(width / 26 + 1) / 2, fm.height()};
}

QFont TemplateFont(const DialogTemplate& t) {
  if (t.HasFont()) return DialogFont(t.fontFace, t.pointSize);
  return DialogFont(L"MS Shell Dlg", 8);
}

}  // namespace qwl
