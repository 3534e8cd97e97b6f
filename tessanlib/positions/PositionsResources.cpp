#include "tessanlib/positions/PositionsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <QPainter>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::positions {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kPositionsResourcesStrings[] = {
    {IDS_STOP, L"Stop"},
    {IDS_NORTH, L"N"}, {IDS_SOUTH, L"S"}, {IDS_EAST, L"E"}, {IDS_WEST, L"W"},
    {IDS_FIRMWARE_UNSUPPORTED, L"The receiver is running a version of firmware that does not support this functionality."},
    {IDS_NAME_INVALID, L"The name is invalid."},
    {IDS_COL_INDEX, L"Index"}, {IDS_COL_NAME, L"Name"}, {IDS_COL_DATE, L"Date"}, {IDS_COL_TIME, L"Time"},
    {IDS_COL_ARP, L"ARP"}, {IDS_COL_L1PC, L"L1PC"}, {IDS_COL_ID, L"Id"}, {IDS_COL_AUTO, L"Auto"},
    {IDS_COL_PROTECT, L"Protect"},
    {IDS_POINT_PROTECTED, L"The point is protected."},
    {IDS_DELETE_POINT, L"Are you sure you want to delete the point #%d?"},
    {IDS_DELETE_ALL_POINTS, L"Are you sure you want to delete all the points?"},
    {IDS_XML_EXT, L".xml"},
    {IDS_XML_FILTER, L"XML Files (*.xml)|*.xml|All Files (*.*)|*.*||"},
    {IDS_REWRITE_FILE, L"Rewrite the existing file?"},
    {IDS_FILE_CREATED, L"The file has been successfully created."},
    {IDS_FILE_INVALID, L"The format of the specified file is invalid or the file isn't compatible with the device."},
    {IDS_FILE_IMPORTED, L"The file has been imported. Points added: %d, errors: %d."},
    {IDS_REPLACE_USED, L"Some points of the file go into slots that hold points already. Replace those points?"},
    {IDS_SOFT_RESET, L"The changes will take effect after the receiver is soft reset. Proceed?"},
};

constexpr int kPositionsResourcesWidth = 140;
constexpr int kStep = 16;

// Three labelled edits above the button (none when button is false).
struct PositionsResourcesRow {
  const wchar_t* label;
  qwl::UINT labelId;
  qwl::UINT editId;
};

qwl::DialogTemplate ThreeRows(qwl::UINT id, const wchar_t* caption, const PositionsResourcesRow (&rows)[3], bool button) {
  qwl::DialogTemplate t = Dialog(id, kPositionsResourcesWidth, 3 * kStep + (button ? 20 : 4), caption);
  int y = 4;
  for (const PositionsResourcesRow& r : rows) {
    t.controls.push_back(LText(r.label, int(r.labelId), 4, y + 2, 44, 8));
    t.controls.push_back(EditText(int(r.editId), 50, y, kPositionsResourcesWidth - 54, 12));
    y += kStep;
  }
  if (button) t.controls.push_back(PushButton(L"Get from the receiver", int(IDC_FROM_RECEIVER), 4, y + 2, kPositionsResourcesWidth - 8, 14));
  return t;
}

struct PositionsResourcesAngleRow {
  const wchar_t* label;
  qwl::UINT deg, degSign, min, minSign, sec, secSign, hemi;
};

qwl::DialogTemplate GeoTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_GEO_COORD, kPositionsResourcesWidth + 20, 3 * kStep + 20, L"Geodetic Coordinates");
  const PositionsResourcesAngleRow rows[] = {
      {L"Lat:", IDC_LAT_DEG, IDC_LAT_DEG_SIGN, IDC_LAT_MIN, IDC_LAT_MIN_SIGN, IDC_LAT_SEC, IDC_LAT_SEC_SIGN, IDC_LAT_HEMI},
      {L"Lon:", IDC_LON_DEG, IDC_LON_DEG_SIGN, IDC_LON_MIN, IDC_LON_MIN_SIGN, IDC_LON_SEC, IDC_LON_SEC_SIGN, IDC_LON_HEMI},
  };
  int y = 4;
  constexpr qwl::DWORD kDigits = qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP;
  for (const PositionsResourcesAngleRow& r : rows) {
    t.controls.push_back(LText(r.label, -1, 4, y + 2, 18, 8));
    t.controls.push_back(EditText(int(r.deg), 24, y, 20, 12, kDigits));
    t.controls.push_back(LText(L"\u00B0", int(r.degSign), 45, y + 1, 5, 8));
    t.controls.push_back(EditText(int(r.min), 51, y, 18, 12, kDigits));
    t.controls.push_back(LText(L"'", int(r.minSign), 70, y + 1, 4, 8));
    t.controls.push_back(EditText(int(r.sec), 75, y, 46, 12));
    t.controls.push_back(LText(L"''", int(r.secSign), 122, y + 1, 6, 8));
    t.controls.push_back(ComboBox(int(r.hemi), 130, y, 26, 40));
    y += kStep;
  }
  t.controls.push_back(LText(L"Alt:", -1, 4, y + 2, 18, 8));
  t.controls.push_back(EditText(int(IDC_HEIGHT), 24, y, 122, 12));
  t.controls.push_back(LText(L"m", int(IDC_HEIGHT_UNIT), 148, y + 2, 8, 8));
  y += kStep;
  t.controls.push_back(PushButton(L"Get from the receiver", int(IDC_FROM_RECEIVER), 4, y + 2, kPositionsResourcesWidth + 12, 14));
  return t;
}

// A green tick and a grey dash: the list's yes and no.
void DrawYes(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x90, 0x30), 2.0 * u));
  p.drawLine(QPointF(3 * u, 8 * u), QPointF(6.5 * u, 12 * u));
  p.drawLine(QPointF(6.5 * u, 12 * u), QPointF(13 * u, 4 * u));
}
void DrawNo(QPainter& p, double u) {
  p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 2.0 * u));
  p.drawLine(QPointF(4 * u, 8 * u), QPointF(12 * u, 8 * u));
}

// Portrait: each label above its field; landscape: label and field side by side.
qwl::DialogTemplate AutoSeedTemplate(bool wide) {
  const int w = wide ? 200 : kPositionsResourcesWidth;
  qwl::DialogTemplate t = Dialog(wide ? IDD_AUTO_SEED_WIDE : IDD_AUTO_SEED, w, wide ? 124 : 172, L"Auto Seed");
  int y = 4;
  const auto check = [&](const wchar_t* text, qwl::UINT id) {
    t.controls.push_back(AutoCheckBox(text, int(id), 4, y, w - 8, 10, qwl::WS_TABSTOP));
    y += 14;
  };
  const auto field = [&](const wchar_t* label, qwl::UINT labelId, qwl::UINT id, qwl::DWORD style) {
    if (wide) {
      t.controls.push_back(LText(label, int(labelId), 4, y + 2, w / 2 - 6, 8));
      t.controls.push_back(EditText(int(id), w / 2, y, w / 2 - 4, 12, style));
      y += 16;
    } else {
      t.controls.push_back(LText(label, int(labelId), 4, y, w - 8, 8));
      t.controls.push_back(EditText(int(id), 4, y + 10, w - 8, 12, style));
      y += 26;
    }
  };
  constexpr qwl::DWORD kEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  check(L"Enable Auto Seed", IDC_AS_ENABLE);
  field(L"Position averaging interval, s:", IDC_AS_SPAN_LABEL, IDC_AS_SPAN, kEdit | qwl::ES_NUMBER);
  check(L"Check Distance", IDC_AS_CHECK);
  field(L"Maximum distance, m:", IDC_AS_LIMIT_LABEL, IDC_AS_LIMIT, kEdit);
  check(L"Average only RTK Fixed solutions", IDC_AS_STB);
  field(L"Max 3D RMS, m:", IDC_AS_RMS_LABEL, IDC_AS_RMS, kEdit);
  t.controls.push_back(PushButton(L"View the point list", int(IDC_AS_POINTS), 4, y + 2, w - 8, 14));
  return t;
}

qwl::DialogTemplate NewPointTemplate(bool wide) {
  const int w = wide ? 200 : kPositionsResourcesWidth;
  qwl::DialogTemplate t = Dialog(wide ? IDD_NEW_POINT_WIDE : IDD_NEW_POINT, w, wide ? 116 : 140, L"Auto Seed, New Point");
  auto& c = t.controls;
  constexpr qwl::DWORD kDigits = qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP;
  constexpr qwl::DWORD kReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
  int y = 2;
  if (wide) {
    c.push_back(GroupBox(L"Current Point Description", int(IDC_NP_GROUP), 2, y, w - 4, 40));
    c.push_back(LText(L"Id:", -1, 6, y + 13, 14, 8));
    c.push_back(EditText(int(IDC_NP_ID), 22, y + 11, 30, 12, kDigits));
    c.push_back(LText(L"Name:", -1, 58, y + 13, 24, 8));
    c.push_back(EditText(int(IDC_NP_NAME), 84, y + 11, w - 90, 12));
    c.push_back(LText(L"Index:", -1, 6, y + 27, 24, 8));
    c.push_back(EditText(int(IDC_NP_INDEX), 32, y + 25, w - 80, 12, kDigits));
    c.push_back(AutoCheckBox(L"Auto", int(IDC_NP_AUTO), w - 44, y + 26, 38, 10));
    y += 42;
  } else {
    c.push_back(GroupBox(L"Point Description", int(IDC_NP_GROUP), 2, y, w - 4, 56));
    c.push_back(LText(L"Id:", -1, 6, y + 13, 26, 8));
    c.push_back(EditText(int(IDC_NP_ID), 34, y + 11, w - 40, 12, kDigits));
    c.push_back(LText(L"Name:", -1, 6, y + 27, 26, 8));
    c.push_back(EditText(int(IDC_NP_NAME), 34, y + 25, w - 40, 12));
    c.push_back(LText(L"Index:", -1, 6, y + 41, 26, 8));
    c.push_back(EditText(int(IDC_NP_INDEX), 34, y + 39, w - 80, 12, kDigits));
    c.push_back(AutoCheckBox(L"Auto", int(IDC_NP_AUTO), w - 42, y + 40, 36, 10));
    y += 58;
  }
  const auto position = [&](const wchar_t* title, qwl::UINT group, qwl::UINT text, qwl::UINT button) {
    c.push_back(GroupBox(title, int(group), 2, y, w - 4, 28));
    c.push_back(EditText(int(text), 6, y + 11, w - 32, 12, kReadOnly));
    c.push_back(PushButton(L"...", int(button), w - 24, y + 11, 18, 12));
    y += 30;
  };
  position(L"Antenna Reference Point", IDC_NP_ARP_GROUP, IDC_NP_ARP, IDC_NP_ARP_EDIT);
  position(L"Phase Center L1", IDC_NP_PC_GROUP, IDC_NP_PC, IDC_NP_PC_EDIT);
  return t;
}

}  // namespace

void EnsurePositionsResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kPositionsResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(ThreeRows(IDD_XYZ_COORD, L"Cartesian Coordinates",
                                    {{L"X, m:", IDC_X_LABEL, IDC_X}, {L"Y, m:", IDC_Y_LABEL, IDC_Y},
                                     {L"Z, m:", IDC_Z_LABEL, IDC_Z}},
                                    true));
      module->AddTemplate(ThreeRows(IDD_ENH_COORD, L"Offset",
                                    {{L"East, m:", IDC_EAST_LABEL, IDC_EAST}, {L"North, m:", IDC_NORTH_LABEL, IDC_NORTH},
                                     {L"Height, m:", IDC_UP_LABEL, IDC_UP}},
                                    false));
      module->AddTemplate(GeoTemplate());
      qwl::DialogTemplate list = Dialog(IDD_POINT_LIST, 160, 140, L"Auto Seed, Point List");
      list.controls.push_back(Control(L"", int(IDC_POINT_LIST), L"SysListView32",
                                      qwl::WS_CHILD | qwl::WS_VISIBLE | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT |
                                          qwl::LVS_SHOWSELALWAYS | qwl::LVS_SINGLESEL,
                                      0, 0, 160, 140));
      module->AddTemplate(std::move(list));
      module->AddMenu(IDR_POINT_LIST_MENU,
                      std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"", 0, qwl::MF_POPUP,
                                                                           {
                                                                               {L"Add new point", ID_POINT_ADD},
                                                                               {L"Edit point", ID_POINT_EDIT},
                                                                               {L"Delete the point from the list", ID_POINT_DELETE},
                                                                               {L"Delete all the points", ID_POINT_DELETE_ALL},
                                                                               {L"", 0, qwl::MF_SEPARATOR},
                                                                               {L"Enable point protection", ID_POINT_PROTECT},
                                                                               {L"Disable point protection", ID_POINT_UNPROTECT},
                                                                               {L"", 0, qwl::MF_SEPARATOR},
                                                                               {L"Refresh", ID_POINT_REFRESH},
                                                                               {L"", 0, qwl::MF_SEPARATOR},
                                                                               {L"Export the point list", ID_POINT_EXPORT},
                                                                               {L"Import the point list", ID_POINT_IMPORT},
                                                                           }}})));
      module->AddIcon(IDI_YES, qwl::DrawnIcon(&DrawYes));
      module->AddIcon(IDI_NO, qwl::DrawnIcon(&DrawNo));
      for (const bool wide : {false, true}) {
        module->AddTemplate(AutoSeedTemplate(wide));
        module->AddTemplate(NewPointTemplate(wide));
      }
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::positions
