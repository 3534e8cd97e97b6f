/*
 * Builds the dialog templates of the built-in caster's pages and dialogs in code and adds them,
 * with the casters sheet's caption, to the library's resources. EnsureNtripCasterResources is the
 * way in and does the work once per process; the other functions each return one filled template.
 * Where a page or dialog has two forms, one function lays out both by its wide flag, with the same
 * control ids in each, so the code behind it can work with either. It has to run before a window
 * is created from one of these ids.
 */
#include "tessanlib/ntrip/NtripCasterResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::ntrip {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kNtripCasterResourcesStrings[] = {{IDS_NTRIP_CASTERS, L"Ntrip Casters"}};

// The style of a property page, not of a free-standing dialog: WS_CHILD lets a sheet host it, and
// the template's caption becomes the text of its tab.
constexpr qwl::DWORD kNtripCasterResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kNtripCasterResourcesEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
// LVS_SHOWSELALWAYS keeps the chosen row marked while the focus is on a button such as Edit or
// Delete; LVS_NOSORTHEADER makes the column headers ignore clicks.
constexpr qwl::DWORD kNtripCasterResourcesReport = kChild | qwl::LVS_REPORT | qwl::LVS_SHOWSELALWAYS | qwl::LVS_NOSORTHEADER |
                               qwl::WS_BORDER | qwl::WS_TABSTOP;

// The caster page: the landscape form has the country and the authentication side by side.
qwl::DialogTemplate CastersTemplate(qwl::UINT id, int cx, int cy, bool wide) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"Casters", kNtripCasterResourcesPageStyle);
  auto& c = t.controls;
  const int w = cx - 4;
  c.push_back(AutoCheckBox(L"Enable", IDC_CASTERS_ENABLE, 2, 2, w, 10));
  c.push_back(LText(L"Casters Name:", IDC_CASTERS_NAME_LABEL, 2, 16, w, 8));
  c.push_back(EditText(IDC_CASTERS_NAME, 2, 26, w, 12, kNtripCasterResourcesEdit));
  if (wide) {
    // The country gets six tenths of the width left after two margins and a gap of 2 each. For cx
    // = 207: half = 201 * 6 / 10 = 120, right = 124 and rw = 81, so the columns span 2 to 122 and
    // 124 to 205.
    const int half = (cx - 6) * 6 / 10;
    const int right = 4 + half;
    const int rw = cx - right - 2;
    c.push_back(LText(L"Country:", IDC_CASTERS_COUNTRY_LABEL, 2, 44, half, 8));
    // A combo box's height in a template includes the opened list, so 80 is how far the list drops
    // and not the height of the closed field.
    c.push_back(ComboBox(IDC_CASTERS_COUNTRY, 2, 54, half, 80, qwl::CBS_DROPDOWNLIST | qwl::WS_VSCROLL | qwl::WS_TABSTOP));
    c.push_back(LText(L"Authentication:", IDC_CASTERS_AUTH_LABEL, right, 44, rw, 8));
    c.push_back(ComboBox(IDC_CASTERS_AUTH, right, 54, rw, 60));
    c.push_back(PushButton(L"Caster: 1, 2, 3...", IDC_CASTERS_CASTERS, 2, 74, half, 14));
    c.push_back(PushButton(L"Users", IDC_CASTERS_USERS, right, 74, rw, 14));
  } else {
    // The same six controls one under the other at full width; the last ends at 122 + 14 = 136.
    c.push_back(LText(L"Country:", IDC_CASTERS_COUNTRY_LABEL, 2, 44, w, 8));
    c.push_back(ComboBox(IDC_CASTERS_COUNTRY, 2, 54, w, 80, qwl::CBS_DROPDOWNLIST | qwl::WS_VSCROLL | qwl::WS_TABSTOP));
    c.push_back(LText(L"Authentication:", IDC_CASTERS_AUTH_LABEL, 2, 72, w, 8));
    c.push_back(ComboBox(IDC_CASTERS_AUTH, 2, 82, w, 60));
    c.push_back(PushButton(L"Caster: 1, 2, 3...", IDC_CASTERS_CASTERS, 2, 104, w, 14));
    c.push_back(PushButton(L"Users", IDC_CASTERS_USERS, 2, 122, w, 14));
  }
  return t;
}

qwl::DialogTemplate UsersTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NTRIP_CASTER_USERS, 155, 165, L"Ntrip Caster Users");
  auto& c = t.controls;
  c.push_back(Control(L"", IDC_CASTER_USERS_LIST, L"SysListView32", kNtripCasterResourcesReport, 2, 2, 151, 125));
  // Margins and gaps of 2 leave 147 units, so third = 49: the buttons start at 2, 53 and 104, and
  // the last ends at 153, level with the list.
  const int third = (155 - 8) / 3;
  c.push_back(PushButton(L"Add", IDC_CASTER_USERS_ADD, 2, 131, third, 14));
  c.push_back(PushButton(L"Edit", IDC_CASTER_USERS_EDIT, 4 + third, 131, third, 14));
  c.push_back(PushButton(L"Delete", IDC_CASTER_USERS_DELETE, 6 + 2 * third, 131, third, 14));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 47, 149, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 101, 149, 50, 13));
  return t;
}

// The user dialog: in landscape form each date picker and its time picker share a row.
qwl::DialogTemplate UserTemplate(qwl::UINT id, int cx, int cy, bool wide) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"Ntrip Caster User");
  auto& c = t.controls;
  const int label = 46;
  const int field = label + 6;
  // The field starts where the label ends, at 6 + 46 = 52, and stops 6 units before the dialog's
  // edge, inside the group box: for cx = 155 it is 97 wide and ends at 149.
  const int fw = cx - field - 6;
  c.push_back(GroupBox(L"User", IDC_CASTER_USER_GROUP, 2, 2, cx - 4, 58));
  c.push_back(LText(L"Name:", IDC_CASTER_USER_NAME_LABEL, 6, 16, label, 8));
  c.push_back(EditText(IDC_CASTER_USER_NAME, field, 14, fw, 12, kNtripCasterResourcesEdit));
  c.push_back(LText(L"Password:", IDC_CASTER_USER_PASSWORD_LABEL, 6, 30, label, 8));
  // ES_PASSWORD changes only what is drawn; the control's text is still what was typed.
  c.push_back(EditText(IDC_CASTER_USER_PASSWORD, field, 28, fw, 12, kNtripCasterResourcesEdit | qwl::ES_PASSWORD));
  c.push_back(LText(L"Access To:", IDC_CASTER_USER_ACCESS_LABEL, 6, 44, label, 8));
  c.push_back(ComboBox(IDC_CASTER_USER_ACCESS, field, 42, fw, 60));
  const int pw = cx - 12;
  // The user group ends at 2 + 58 = 60; 4 more units separate it from the first validity group.
  int y = 64;
  const struct {
    const wchar_t* caption;
    int group, date, time;
  } groups[] = {{L"Valid From", IDC_CASTER_USER_FROM_GROUP, IDC_CASTER_USER_FROM_DATE, IDC_CASTER_USER_FROM_TIME},
                {L"Valid Until", IDC_CASTER_USER_UNTIL_GROUP, IDC_CASTER_USER_UNTIL_DATE,
                 IDC_CASTER_USER_UNTIL_TIME}};
  for (const auto& g : groups) {
    // One row of pickers needs 28 units, two rows 16 more.
    const int h = wide ? 28 : 44;
    c.push_back(GroupBox(g.caption, g.group, 2, y, cx - 4, h));
    if (wide) {
      // For cx = 210: pw = 198 and half = 98, so the date spans 6 to 104 and the time 106 to 204.
      const int half = (pw - 2) / 2;
      // Both pickers are the same kind of control, and each holds a full date and time whatever it
      // shows. A moment is therefore the date part of this one joined with the time part of the
      // next.
      c.push_back(Control(L"", g.date, L"SysDateTimePick32", kChild | qwl::WS_TABSTOP | qwl::DTS_SHORTDATEFORMAT,
                          6, y + 11, half, 13));
      c.push_back(Control(L"", g.time, L"SysDateTimePick32", kChild | qwl::WS_TABSTOP | qwl::DTS_TIMEFORMAT,
                          8 + half, y + 11, half, 13));
    } else {
      c.push_back(Control(L"", g.date, L"SysDateTimePick32", kChild | qwl::WS_TABSTOP | qwl::DTS_SHORTDATEFORMAT,
                          6, y + 11, pw, 13));
      c.push_back(Control(L"", g.time, L"SysDateTimePick32", kChild | qwl::WS_TABSTOP | qwl::DTS_TIMEFORMAT,
                          6, y + 27, pw, 13));
    }
    // Portrait puts the groups at 64 and 112, the second ending at 156; landscape puts them at 64
    // and 96, the second ending at 124.
    y += h + 4;
  }
  // The buttons are placed from the bottom right corner, so cy must leave them room below the
  // groups: they start at 180 - 17 = 163 in portrait and at 145 - 17 = 128 in landscape.
  c.push_back(DefPushButton(L"OK", qwl::IDOK, cx - 108, cy - 17, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, cx - 54, cy - 17, 50, 13));
  return t;
}

// A caster of the casters sheet: in landscape form the buttons stand right of the list.
qwl::DialogTemplate CasterTemplate(qwl::UINT id, int cx, int cy, bool wide) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"Caster", kNtripCasterResourcesPageStyle);
  auto& c = t.controls;
  c.push_back(AutoCheckBox(L"Accept Ntrip Requests", IDC_CASTER_ACCEPT, 2, 2, cx - 4, 10));
  c.push_back(LText(L"TCP Port Number:", IDC_CASTER_PORT_LABEL, 2, 18, 64, 8));
  // ES_NUMBER restricts typing to digits but sets no range: 70000 can be typed.
  c.push_back(EditText(IDC_CASTER_PORT, 68, 16, cx - 70, 12, kNtripCasterResourcesEdit | qwl::ES_NUMBER));
  const int top = 34;
  if (wide) {
    const int bw = 50;
    // For cx = 207 and cy = 114 the group spans 2 to 151 and the buttons 155 to 205. The list
    // keeps 4 units from the group's sides and bottom, and 10 from its top to clear the caption.
    const int gw = cx - bw - 8;
    c.push_back(GroupBox(L"Mountpoints", IDC_CASTER_MOUNTPOINTS, 2, top, gw, cy - top - 2));
    c.push_back(Control(L"", IDC_CASTER_LIST, L"SysListView32", kNtripCasterResourcesReport, 6, top + 10, gw - 8, cy - top - 16));
    const int bx = cx - bw - 2;
    c.push_back(PushButton(L"Add", IDC_CASTER_ADD, bx, top + 4, bw, 14));
    c.push_back(PushButton(L"Edit", IDC_CASTER_EDIT, bx, top + 22, bw, 14));
    c.push_back(PushButton(L"Delete", IDC_CASTER_DELETE, bx, top + 40, bw, 14));
  } else {
    // The 20 units left at the bottom hold the button row: for cy = 165 the group ends at 145 and
    // the buttons run from 149 to 163.
    c.push_back(GroupBox(L"Mountpoints", IDC_CASTER_MOUNTPOINTS, 2, top, cx - 4, cy - top - 20));
    c.push_back(Control(L"", IDC_CASTER_LIST, L"SysListView32", kNtripCasterResourcesReport, 6, top + 10, cx - 12, cy - top - 34));
    const int third = (cx - 8) / 3;
    c.push_back(PushButton(L"Add", IDC_CASTER_ADD, 2, cy - 16, third, 14));
    c.push_back(PushButton(L"Edit", IDC_CASTER_EDIT, 4 + third, cy - 16, third, 14));
    c.push_back(PushButton(L"Delete", IDC_CASTER_DELETE, 6 + 2 * third, cy - 16, third, 14));
  }
  return t;
}

qwl::DialogTemplate MountpointTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NTRIP_CASTER_MOUNTPOINT, 134, 130, L"Mountpoint");
  auto& c = t.controls;
  c.push_back(LText(L"Mountpoint Name:", IDC_MOUNTPOINT_NAME_LABEL, 4, 4, 126, 8));
  c.push_back(EditText(IDC_MOUNTPOINT_NAME, 4, 14, 126, 12, kNtripCasterResourcesEdit));
  c.push_back(LText(L"Ntrip Message Set Description:", IDC_MOUNTPOINT_DESCR_LABEL, 4, 30, 126, 8));
  // The style has no WS_TABSTOP, as nothing can be typed here.
  c.push_back(EditText(IDC_MOUNTPOINT_DESCR, 4, 40, 126, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(LText(L"Message Set:", IDC_MOUNTPOINT_SET_LABEL, 4, 58, 50, 8));
  c.push_back(ComboBox(IDC_MOUNTPOINT_SET, 56, 56, 74, 80));
  c.push_back(LText(L"Period, s:", IDC_MOUNTPOINT_PERIOD_LABEL, 4, 76, 50, 8));
  // Unlike the port field this one has no ES_NUMBER, which would refuse the decimal point of a
  // fractional period.
  c.push_back(EditText(IDC_MOUNTPOINT_PERIOD, 56, 74, 74, 12, kNtripCasterResourcesEdit));
  c.push_back(PushButton(L"Messages", IDC_MOUNTPOINT_MESSAGES, 4, 92, 126, 13));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 26, 112, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 80, 112, 50, 13));
  return t;
}

}  // namespace

void EnsureNtripCasterResources() {
  // The initialiser of a local static runs once even when several threads arrive together; the
  // others wait for it to finish. Its result is kept, true or false, so later calls do nothing.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kNtripCasterResourcesStrings);
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    // Sizes are in dialog units. The flag must match the size given, because the layout functions
    // choose their columns by the flag and not by comparing cx with cy.
    module->AddTemplate(CastersTemplate(IDD_NTRIP_CASTERS, 155, 165, false));
    module->AddTemplate(CastersTemplate(IDD_NTRIP_CASTERS_WIDE, 207, 114, true));
    module->AddTemplate(UsersTemplate());
    module->AddTemplate(UserTemplate(IDD_NTRIP_CASTER_USER, 155, 180, false));
    module->AddTemplate(UserTemplate(IDD_NTRIP_CASTER_USER_WIDE, 210, 145, true));
    module->AddTemplate(CasterTemplate(IDD_NTRIP_CASTER, 155, 165, false));
    module->AddTemplate(CasterTemplate(IDD_NTRIP_CASTER_WIDE, 207, 114, true));
    module->AddTemplate(MountpointTemplate());
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::ntrip
