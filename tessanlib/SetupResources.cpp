/*
 * Turns one table of controls per window into its portrait and landscape dialog templates and into
 * the rules by which the controls follow the window's size. EnsureSetupResources builds and
 * registers all templates and strings, and must run before a page or sheet uses one of the ids.
 * Pages then fetch their rows through SetupControls and their layout through FitOf. WidePlace uses
 * the same fractions to derive the landscape positions, so the design-time widening and the
 * run-time stretching agree.
 */
#include "tessanlib/SetupResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <array>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib {

namespace {

using qwl::WS_DISABLED;

// Both templates of a window: the portrait size and the landscape one, whose extra width the
// stretched controls take.
struct WindowRow {
  // The portrait id is the key FindWindow searches by; the wide id only names the second template.
  qwl::UINT portrait, wide;
  const wchar_t* caption;
  // Sizes are in dialog units. Only the difference of the two widths matters to WidePlace: 220 -
  // 140 leaves 80 units to share out.
  int cx, cy, wideCx, wideCy;
  // Refers to a table without copying it, so the tables must last as long as the program, as the
  // namespace-level arrays do.
  std::span<const SetupControl> controls;
};

// The order of rows is the order in which the controls are created, and so the tab order. A
// FirstRadio must stand directly before the Radio rows of its group.
const SetupControl kUi[] = {
    {3889, Kind::Group, L"UI Scaling", {4, 4, 132, 50}, Fit::Stretch},
    {IDC_AUTO_SCALING, Kind::Check, L"Auto Scaling", {10, 16, 120, 12}, Fit::Stretch},
    {IDC_SCALING_LABEL, Kind::Static, L"Scaling Ratio:", {10, 34, 52, 10}, Fit::Label},
    {IDC_SCALING_RATIO, Kind::Edit, L"", {64, 32, 66, 14}, Fit::Field},
    {3891, Kind::Group, L"Precision", {4, 60, 132, 30}, Fit::Stretch},
    {IDC_SNR_FRACTION, Kind::Check, L"Show SNR Fractional Value", {10, 72, 120, 12}, Fit::Stretch},
};

const SetupControl kReceiver[] = {
    {3152, Kind::Group, L"Coordinate System", {4, 4, 132, 44}, Fit::Stretch},
    {IDC_GEODETIC, Kind::FirstRadio, L"Geodetic (Lat, Lon, Alt)", {10, 16, 120, 12}, Fit::Stretch},
    {IDC_CARTESIAN, Kind::Radio, L"Cartesian (X, Y, Z)", {10, 30, 120, 12}, Fit::Stretch},
    {IDC_ADVANCED_CONNECTION, Kind::Button, L"Advanced Connection Settings", {4, 54, 132, 16}, Fit::Down, 0, 0, true},
};

const SetupControl kAdvancedConnection[] = {
    {IDC_PARSER_TIMEOUT_SET, Kind::Check, L"Parser Output Timeout, ms", {4, 6, 100, 12}, Fit::Label},
    {IDC_PARSER_TIMEOUT, Kind::Edit, L"", {106, 4, 30, 14}, Fit::Field},
    {IDC_RESET_ON_EXCEPTION, Kind::Check3, L"Reset On Exception", {4, 24, 132, 12}, Fit::Stretch},
    {IDC_TCP_NO_DELAY, Kind::Check3, L"TCP No Delay Mode", {4, 38, 132, 12}, Fit::Stretch},
    {IDC_MAX_BAUD_RATE, Kind::Check, L"Use Maximum Available Baud Rate", {4, 52, 132, 12}, Fit::Stretch, WS_DISABLED},
    {IDC_RTS_CTS, Kind::Check, L"Use RTS/CTS, If Available", {4, 66, 132, 12}, Fit::Stretch, 0, WS_DISABLED},
};

const SetupControl kSetupResourcesStatus[] = {
    {3458, Kind::Group, L"Solutions Colors", {4, 4, 132, 40}, Fit::Stretch},
    {IDC_SOLUTION_TYPES, Kind::ColorList, L"", {10, 18, 96, 120}, Fit::Stretch},
    {IDC_CHANGE_COLOR, Kind::Button, L"...", {110, 18, 20, 14}, Fit::Right},
};

const SetupControl kModems[] = {
    {3122, Kind::Group, L"Modem Detection Mode", {4, 4, 132, 44}, Fit::Stretch},
    {IDC_AUTO_DETECTION, Kind::FirstRadio, L"Auto detection", {10, 16, 120, 12}, Fit::None},
    {IDC_MANUAL_SELECTION, Kind::Radio, L"Manual Selection", {10, 30, 120, 12}, Fit::None},
};

// In landscape the three detail levels stand in one row.
const SetupControl kAdvanced[] = {
    {3491, Kind::Group, L"Low-Level Log Files", {4, 4, 132, 80}, Fit::Stretch},
    {IDC_LOG_OFF, Kind::FirstRadio, L"Off", {10, 16, 120, 10}, Fit::Stretch, 0, 0, false, DluRect{10, 16, 64, 10},
     Fractions{0, 0, 0.33, 0}},
    {IDC_LOG_BRIEF, Kind::Radio, L"Brief", {10, 28, 120, 10}, Fit::Stretch, 0, 0, false, DluRect{80, 16, 64, 10},
     Fractions{0.33, 0, 0.33, 0}},
    {IDC_LOG_FULL, Kind::Radio, L"Full", {10, 40, 120, 10}, Fit::Stretch, 0, 0, false, DluRect{150, 16, 64, 10},
     Fractions{0.66, 0, 0.34, 0}},
    {3948, Kind::Static, L"Path:", {10, 52, 120, 10}, Fit::Stretch},
    {IDC_LOG_FOLDER, Kind::Edit, L"", {10, 64, 96, 14}, Fit::Stretch},
    {IDC_BROWSE_LOG_FOLDER, Kind::Button, L"...", {110, 64, 20, 14}, Fit::Right},
    {3823, Kind::Group, L"Data Transfer Protocol", {4, 88, 132, 54}, Fit::Stretch},
    {3824, Kind::Static, L"Timeout, s:", {10, 102, 70, 10}, Fit::Label},
    {IDC_DTP_TIMEOUT, Kind::Edit, L"", {82, 100, 48, 14}, Fit::Field},
    {3825, Kind::Static, L"User Data in Packet, bytes:", {10, 122, 70, 16}, Fit::Label},
    {IDC_DTP_BLOCK_SIZE, Kind::Edit, L"", {82, 122, 48, 14}, Fit::Field},
};

// The array size has to match the number of rows: with a row too few, the last element would be
// zero-filled, with id 0 and no controls, and would still be registered.
const std::array<WindowRow, 6> kWindows = {{
    {IDD_SETUP_UI, IDD_SETUP_UI_WIDE, L"UI", 140, 150, 220, 100, kUi},
    {IDD_SETUP_RECEIVER, IDD_SETUP_RECEIVER_WIDE, L"Receiver", 140, 150, 220, 100, kReceiver},
    {IDD_ADVANCED_CONNECTION, IDD_ADVANCED_CONNECTION_WIDE, L"Advanced Connection Settings", 140, 84, 220, 84,
     kAdvancedConnection},
    {IDD_SETUP_STATUS, IDD_SETUP_STATUS_WIDE, L"Status", 140, 150, 220, 100, kSetupResourcesStatus},
    {IDD_SETUP_MODEMS, IDD_SETUP_MODEMS_WIDE, L"Modems", 140, 150, 220, 100, kModems},
    {IDD_SETUP_ADVANCED, IDD_SETUP_ADVANCED_WIDE, L"Advanced", 140, 150, 220, 150, kAdvanced},
}};

const pellard::StringRow kSetupResourcesStrings[] = {
    {IDS_SETUP, L"Setup"},
    {IDS_SELECT_FOLDER, L"Select Folder"},
};

// Matches portrait ids only; a landscape id such as IDD_SETUP_UI_WIDE gives null, and
// SetupControls then returns an empty span.
const WindowRow* FindWindow(qwl::UINT portrait) {
  for (const WindowRow& w : kWindows) {
    if (w.portrait == portrait) return &w;
  }
  return nullptr;
}

// The landscape place: the portrait one with the extra width given to what stretches.
DluRect WidePlace(const SetupControl& c, int extra) {
  // An explicit landscape place wins over the computed one; the three log-detail buttons use this
  // to stand side by side.
  if (c.wide) return *c.wide;
  const Fractions f = FitOf(c, false);
  DluRect r = c.portrait;
  // Only x and width change. With 80 extra units, the scaling ratio field (Fit::Field, x 64, width
  // 66) moves by 8 to x 72 and grows by 72 to width 138, which keeps its right margin of 10 units.
  // Vertical fractions are not applied, so a Fit::Down control keeps its portrait y.
  r.x += static_cast<int>(extra * f.moveX);
  r.cx += static_cast<int>(extra * f.growX);
  return r;
}

// Translates a table row into a template control at the given place. The text of Edit and
// ColorList rows is not used.
qwl::ControlTemplate SetupResourcesBuild(const SetupControl& c, const DluRect& r) {
  using namespace qwl::tmpl;
  switch (c.kind) {
    case Kind::Group:
      return GroupBox(c.text, c.id, r.x, r.y, r.cx, r.cy);
    case Kind::Check:
      return AutoCheckBox(c.text, c.id, r.x, r.y, r.cx, r.cy);
    case Kind::Check3:
      // A three-state box goes through the generic Control call with its window class and style
      // spelled out.
      return Control(c.text, c.id, L"BUTTON", kChild | qwl::BS_AUTO3STATE | qwl::WS_TABSTOP, r.x, r.y, r.cx, r.cy);
    case Kind::FirstRadio:
      // WS_GROUP starts a new radio group here, so the Radio rows after it exclude one another and
      // are numbered from this button, which has index 0.
      return AutoRadioButton(c.text, c.id, r.x, r.y, r.cx, r.cy, qwl::WS_GROUP | qwl::WS_TABSTOP);
    case Kind::Radio:
      return AutoRadioButton(c.text, c.id, r.x, r.y, r.cx, r.cy);
    case Kind::Static:
      return LText(c.text, c.id, r.x, r.y, r.cx, r.cy);
    case Kind::Edit:
      return EditText(c.id, r.x, r.y, r.cx, r.cy);
    case Kind::Button:
      return PushButton(c.text, c.id, r.x, r.y, r.cx, r.cy);
    case Kind::ColorList:
      // For a drop-down combo box the height includes the opened list, hence 120 units inside a
      // much lower group box. The owner-draw style makes the list ask its owner to paint each
      // item, while the control still keeps the strings.
      return ComboBox(c.id, r.x, r.y, r.cx, r.cy,
                      qwl::CBS_DROPDOWNLIST | qwl::CBS_OWNERDRAWFIXED | qwl::CBS_HASSTRINGS | qwl::WS_VSCROLL |
                          qwl::WS_TABSTOP);
  }
  return {};
}

// Builds one of the window's two templates. Both walk the same rows in the same order, so ids,
// texts and tab order cannot differ between orientations.
qwl::DialogTemplate SetupResourcesTemplate(const WindowRow& w, bool wide) {
  qwl::DialogTemplate t;
  t.id = wide ? w.wide : w.portrait;
  // DS_SETFONT makes the font below take effect; dialog units are measured in that font, so
  // changing it rescales every place in the tables.
  t.style = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
  t.cx = wide ? w.wideCx : w.cx;
  t.cy = wide ? w.wideCy : w.cy;
  t.caption = w.caption;
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  for (const SetupControl& c : w.controls) {
    qwl::ControlTemplate control = SetupResourcesBuild(c, wide ? WidePlace(c, w.wideCx - w.cx) : c.portrait);
    control.style |= c.style | (wide ? 0 : c.portraitOnly);
    // Has to follow the style additions, so that a hidden row ends up invisible whatever bits were
    // added.
    if (c.hidden) control.style &= ~qwl::WS_VISIBLE;
    t.controls.push_back(std::move(control));
  }
  return t;
}

}  // namespace

std::span<const SetupControl> SetupControls(qwl::UINT portraitTemplate) {
  const WindowRow* w = FindWindow(portraitTemplate);
  return w ? w->controls : std::span<const SetupControl>();
}

// A control's own landscape rule comes before its general one. For the log-detail buttons, 100
// extra pixels move the second by 33 and the third by 66, while the widths grow by 33, 33 and 34,
// so the row takes up exactly the extra width.
Fractions FitOf(const SetupControl& control, bool wide) {
  if (wide && control.wideFit) return *control.wideFit;
  switch (control.fit) {
    case Fit::Stretch:
      return {0, 0, 1, 0};
    case Fit::Right:
      return {1, 0, 0, 0};
    case Fit::Label:
      return {0, 0, 0.1, 0};
    case Fit::Field:
      return {0.1, 0, 0.9, 0};
    case Fit::Down:
      return {0, 1, 1, 0};
    case Fit::None:
      break;
  }
  return {0, 0, 0, 0};
}

void EnsureSetupResources() {
  // The initialiser of a function-local static runs once even when several threads arrive
  // together; the others wait until it has finished. Its value carries no information.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kSetupResourcesStrings);
    g_TessanLibApp.GetModuleState();
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      // Both orientations are registered up front, whichever one the screen uses at the moment.
      for (const WindowRow& w : kWindows) {
        module->AddTemplate(SetupResourcesTemplate(w, false));
        module->AddTemplate(SetupResourcesTemplate(w, true));
      }
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib
