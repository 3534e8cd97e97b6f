#include "tessanlib/logging/LogsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::logs {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kLogsResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;

const pellard::StringRow kLogsResourcesStrings[] = {
    {IDS_LOGS_NONE, L"None"},
    {IDS_LOGS_ERROR, L"Error"},
    {IDS_LOGS_VARIABLE, L"Variable"},
    {IDS_LOGS_NAME_SHORT, L"The file name is too short."},
    {IDS_LOGS_NAME_SYMBOLS, L"The file name contains inadmissible symbols"},
    {IDS_LOGS_PERIOD_RATE,
     L"The period of the message(s) doesn't correspond to the raw measurement or position update rate."},
    {IDS_LOG_SHEET_CAPTION, L"Log \"%ls\""},
    {IDS_LOG_PATH_SYMBOLS, L"The file path contains inadmissible symbols"},
    {IDS_LOGS_PWR_KEY, L"PWR Key Mode"},
    {IDS_LOGS_FILE_EXISTS,
     L"The file \"%ls\" already exists in the receiver. Do you want to replace it? Yes - Replace, No - Append."},
};

qwl::DialogTemplate LogsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_EXPLORER_LOGS, 134, 120, L"Logs", kLogsResourcesPageStyle);
  t.controls.push_back(Control(L"", IDC_LOGS_LIST, L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL |
                                   qwl::LVS_SHOWSELALWAYS,
                               0, 0, 134, 120));
  return t;
}

qwl::DialogTemplate StartLoggingTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_START_LOGGING, 150, 150, L"Start Logging");
  auto& c = t.controls;
  c.push_back(GroupBox(L"Current Log", IDC_START_LOG_GROUP, 2, 2, 146, 26));
  c.push_back(EditText(IDC_START_LOG, 8, 12, 134, 12, qwl::ES_READONLY));
  c.push_back(GroupBox(L"File Name", IDC_START_NAME_GROUP, 2, 30, 146, 40));
  c.push_back(AutoRadioButton(L"Auto Generate", IDC_START_NAME_AUTO, 8, 40, 134, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
  c.push_back(AutoRadioButton(L"", IDC_START_NAME_TYPED, 8, 54, 10, 10));
  c.push_back(EditText(IDC_START_NAME, 20, 53, 122, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | qwl::WS_GROUP));
  c.push_back(GroupBox(L"Logging Period, s", IDC_START_PERIOD_GROUP, 2, 72, 146, 54));
  c.push_back(AutoRadioButton(L"Default Message Set's Schedule", IDC_START_PERIOD_SET, 8, 82, 134, 10,
                              qwl::WS_GROUP | qwl::WS_TABSTOP));
  c.push_back(AutoRadioButton(L"Default Period for MINTER && AFRM", IDC_START_PERIOD_DEFAULT, 8, 96, 134, 10));
  c.push_back(AutoRadioButton(L"", IDC_START_PERIOD_TYPED, 8, 110, 10, 10));
  c.push_back(EditText(IDC_START_PERIOD, 20, 109, 122, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | qwl::WS_GROUP));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 30, 132, 50, 14));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 86, 132, 50, 14));
  return t;
}

// A label above its field, one row per setting.
void AddRow(qwl::DialogTemplate& t, int& y, const wchar_t* label, qwl::UINT labelId, qwl::ControlTemplate field) {
  t.controls.push_back(LText(label, int(labelId), 4, y + 2, 66, 9));
  field.x = 72;
  field.y = y;
  t.controls.push_back(field);
  y += 16;
}

qwl::DialogTemplate LogsResourcesGeneralTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_LOG_GENERAL, 134, 130, L"General", kLogsResourcesPageStyle);
  int y = 4;
  const auto edit = [](qwl::UINT id, int cx, qwl::DWORD style = 0) {
    return EditText(int(id), 0, 0, cx, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | style);
  };
  const auto list = [](qwl::UINT id) {
    return ComboBox(int(id), 0, 0, 58, 60);
  };
  AddRow(t, y, L"Elevation Mask, \u00b0:", IDC_LOG_MASK_LABEL, edit(IDC_LOG_MASK, 58));
  AddRow(t, y, L"Prefix:", IDC_LOG_PREFIX_LABEL, edit(IDC_LOG_PREFIX, 58));
  AddRow(t, y, L"Logging Period, s:", IDC_LOG_PERIOD_LABEL, edit(IDC_LOG_PERIOD, 58));
  AddRow(t, y, L"Rotation Period, s:", IDC_LOG_ROTATION_LABEL, edit(IDC_LOG_ROTATION, 46, qwl::ES_READONLY));
  t.controls.push_back(Control(L"", int(IDC_LOG_MULTIPLIER), L"msctls_updown32", kChild, 119, y - 16, 11, 12));
  AddRow(t, y, L"Message Set:", IDC_LOG_SET_LABEL, list(IDC_LOG_SET));
  AddRow(t, y, L"RINEX Version:", IDC_LOG_RINEX_LABEL, list(IDC_LOG_RINEX));
  t.controls.push_back(AutoCheckBox(L"Use for MINTER && AFRM", int(IDC_LOG_USE_FOR_MINTER), 4, y + 2, 126, 10));
  return t;
}

qwl::DialogTemplate DestinationTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_LOG_DESTINATION, 134, 130, L"Destination", kLogsResourcesPageStyle);
  int y = 4;
  AddRow(t, y, L"Drive:", IDC_LOG_DRIVE_LABEL,
         ComboBox(int(IDC_LOG_DRIVE), 0, 0, 58, 60));
  AddRow(t, y, L"Folder:", IDC_LOG_FOLDER_LABEL,
         EditText(int(IDC_LOG_FOLDER), 0, 0, 58, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate QuotasTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_LOG_QUOTAS, 134, 130, L"Quotas", kLogsResourcesPageStyle);
  const struct {
    const wchar_t* text;
    qwl::UINT box, edit;
  } rows[] = {{L"Limit maximum size of all files, MB", IDC_LOG_QUOTA_SIZE_ON, IDC_LOG_QUOTA_SIZE},
              {L"Limit maximum number of files", IDC_LOG_QUOTA_FILES_ON, IDC_LOG_QUOTA_FILES},
              {L"Limit maximum storage time, hours", IDC_LOG_QUOTA_TIME_ON, IDC_LOG_QUOTA_TIME}};
  int y = 4;
  for (const auto& r : rows) {
    t.controls.push_back(AutoCheckBox(r.text, int(r.box), 4, y, 126, 10));
    t.controls.push_back(EditText(int(r.edit), 14, y + 12, 70, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP));
    y += 30;
  }
  return t;
}

// The rotation page: two check boxes, the schedule's group of labelled edits, the button below.
qwl::DialogTemplate AfrmTemplate(qwl::UINT id, int cx, int cy) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"AFRM", kLogsResourcesPageStyle);
  const bool wide = cx > cy;
  const int row = wide ? 13 : 18;
  auto& c = t.controls;
  c.push_back(AutoCheckBox(L"Enable AFRM", int(IDC_AFRM_ENABLE), 6, 4, cx - 12, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Automatically Remove Old Files", int(IDC_AFRM_REMOVE_OLD), 6, 16, cx - 12, 10,
                           qwl::WS_TABSTOP));
  const int groupY = wide ? 27 : 30;
  const int groupCy = 4 * row + 16;
  c.push_back(GroupBox(L"File Rotation", int(IDC_AFRM_GROUP), 4, groupY, cx - 8, groupCy));
  const struct {
    const wchar_t* label;
    qwl::UINT labelId, editId;
    qwl::DWORD style;
  } rows[] = {{L"Period, s:", IDC_AFRM_PERIOD_LABEL, IDC_AFRM_PERIOD, qwl::WS_TABSTOP},
              {L"Phase, s:", IDC_AFRM_PHASE_LABEL, IDC_AFRM_PHASE, qwl::WS_TABSTOP},
              {L"Counter:", IDC_AFRM_COUNTER_LABEL, IDC_AFRM_COUNTER, qwl::WS_TABSTOP},
              {L"Running Counter:", IDC_AFRM_RUNNING_LABEL, IDC_AFRM_RUNNING, qwl::ES_READONLY}};
  const int labelCx = wide ? 80 : 64;
  int y = groupY + 12;
  for (const auto& r : rows) {
    c.push_back(LText(r.label, int(r.labelId), 10, y + 2, labelCx, 9));
    c.push_back(EditText(int(r.editId), 12 + labelCx, y, cx - 22 - labelCx, 12, qwl::ES_AUTOHSCROLL | r.style));
    y += row;
  }
  // At the bottom: the button moves with the bottom edge of a page shorter than the template.
  c.push_back(PushButton(L"Force File Rotation", int(IDC_AFRM_FORCE), 4, cy - 16, cx - 8, 14));
  return t;
}

// The site dialog: the site's group, the antenna's group, the automatic sending below.
qwl::DialogTemplate SiteTemplate(qwl::UINT id, int cx, int cy) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"Site Configuration");
  const bool wide = cx > cy;
  constexpr qwl::DWORD kEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  const int field = cx - 72;
  auto& c = t.controls;
  c.push_back(GroupBox(L"Site Parameters", int(IDC_SITE_GROUP), 4, 2, cx - 8, 44));
  c.push_back(LText(L"Site Name:", -1, 10, 14, 50, 9));
  c.push_back(EditText(int(IDC_SITE_NAME), 62, 12, field, 12, kEdit));
  c.push_back(LText(L"Description:", -1, 10, 30, 50, 9));
  c.push_back(EditText(int(IDC_SITE_DESCRIPTION), 62, 28, field, 12, kEdit));
  const int groupCy = wide ? 60 : 106;
  c.push_back(GroupBox(L"Antenna Parameters", int(IDC_SITE_ANTENNA_GROUP), 4, 48, cx - 8, groupCy));
  c.push_back(LText(L"Type:", -1, 10, 60, 50, 9));
  c.push_back(ComboBox(int(IDC_SITE_TYPE), 62, 58, field, 80,
                       qwl::CBS_DROPDOWN | qwl::CBS_SORT | qwl::CBS_AUTOHSCROLL | qwl::WS_VSCROLL | qwl::WS_TABSTOP));
  c.push_back(LText(L"Height, m:", -1, 10, 76, 50, 9));
  if (wide) {
    c.push_back(EditText(int(IDC_SITE_HEIGHT), 62, 74, 40, 12, kEdit));
    c.push_back(AutoCheckBox(L"Slant", int(IDC_SITE_SLANT), 62, 90, 40, 10));
    c.push_back(LText(L"Dynamics:", int(IDC_SITE_DYNAMICS_LABEL), 110, 76, 40, 9));
    c.push_back(AutoRadioButton(L"Static", int(IDC_SITE_STATIC), 150, 75, 50, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
    c.push_back(AutoRadioButton(L"Dynamic", int(IDC_SITE_DYNAMIC), 150, 90, 50, 10));
  } else {
    c.push_back(EditText(int(IDC_SITE_HEIGHT), 62, 74, field - 36, 12, kEdit));
    c.push_back(AutoCheckBox(L"Slant", int(IDC_SITE_SLANT), cx - 44, 75, 34, 10));
    c.push_back(LText(L"Dynamics:", -1, 10, 94, 50, 9));
    c.push_back(AutoRadioButton(L"Static", int(IDC_SITE_STATIC), 14, 108, cx - 28, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
    c.push_back(AutoRadioButton(L"Dynamic", int(IDC_SITE_DYNAMIC), 14, 122, cx - 28, 10));
  }
  c.push_back(AutoCheckBox(L"Send parameters automatically", int(IDC_SITE_AUTO_SEND), 6, 48 + groupCy + 6, cx - 12, 10));
  return t;
}

// The front-panel dialog: four groups, the choices stacked in portrait and side by side on a wide
// screen.
qwl::DialogTemplate MinterTemplate(qwl::UINT id, int cx, int cy) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"MINTER");
  const bool wide = cx > cy;
  const int inner = cx - 20;
  auto& c = t.controls;
  int y = 2;
  const auto group = [&](const wchar_t* text, qwl::UINT groupId,
                         std::initializer_list<std::pair<const wchar_t*, qwl::UINT>> buttons, bool sideBySide) {
    const int rows = sideBySide ? 1 : int(buttons.size());
    c.push_back(GroupBox(text, int(groupId), 4, y, cx - 8, 12 + rows * 12));
    const int across = sideBySide ? inner / int(buttons.size()) : inner;
    int i = 0;
    for (const auto& [label, buttonId] : buttons) {
      const int x = 10 + (sideBySide ? i * across : 0);
      const int row = y + 11 + (sideBySide ? 0 : i * 12);
      c.push_back(AutoRadioButton(label, int(buttonId), x, row, across - 2, 10,
                                  i == 0 ? qwl::WS_GROUP | qwl::WS_TABSTOP : 0));
      ++i;
    }
    y += 14 + rows * 12;
  };
  group(L"FN Key Mode", IDC_MINTER_KEY_GROUP,
        {{L"LED blink mode switch", IDC_MINTER_KEY_LED}, {L"Occupation mode switch", IDC_MINTER_KEY_DYN}}, false);
  group(L"Initial Data Collection Dynamic Mode", IDC_MINTER_DYN_GROUP,
        {{L"Static", IDC_MINTER_STATIC}, {L"Kinematic", IDC_MINTER_KINEMATIC}}, wide);
  group(L"Data Recording Auto-start", IDC_MINTER_AUTO_GROUP,
        {{L"Off", IDC_MINTER_AUTO_OFF}, {L"On", IDC_MINTER_AUTO_ON}, {L"Always", IDC_MINTER_AUTO_ALWAYS}}, wide);
  c.push_back(GroupBox(L"Always Append to the File", int(IDC_MINTER_FILE_GROUP), 4, y, cx - 8, 28));
  c.push_back(EditText(int(IDC_MINTER_FILE), 10, y + 11, inner, 12, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | qwl::WS_GROUP));
  return t;
}

// The page's menu; the extended receiver's lacks the front-panel settings and the views of the
// parameters it does not have.
std::shared_ptr<qwl::MenuModel> LogsMenu(bool extended) {
  std::vector<qwl::MenuSpec> view = {
      {L"Current Log", ID_LOG_VIEW_CURRENT},
      {extended ? L"MINTER Settings" : L"MINTER && AFRM Settings", ID_LOG_VIEW_MINTER},
  };
  if (!extended) {
    view.push_back({L"RINEX Settings", ID_LOG_VIEW_RINEX});
    view.push_back({L"Drive && Folder", ID_LOG_VIEW_DESTINATION});
    view.push_back({L"Quotas", ID_LOG_VIEW_QUOTAS});
  }
  std::vector<qwl::MenuSpec> items = {
      {L"Edit", ID_LOG_EDIT},
      {L"", 0, qwl::MF_SEPARATOR},
      {L"Start File Logging (Default Settings)", ID_LOG_START_DEFAULT},
      {L"Start File Logging (Manual Settings)", ID_LOG_START_MANUAL},
      {L"Stop File Logging", ID_LOG_STOP},
      {L"", 0, qwl::MF_SEPARATOR},
  };
  if (!extended) items.push_back({L"Advanced MINTER Settings", ID_LOG_MINTER_ADVANCED});
  items.push_back({L"Default Message Set", 0, qwl::MF_POPUP, {{L"__DUMMY__", ID_LOG_SETS_DUMMY}}});
  items.push_back({L"Site Parameters", ID_LOG_SITE});
  items.push_back({L"", 0, qwl::MF_SEPARATOR});
  items.push_back({L"View", 0, qwl::MF_POPUP, std::move(view)});
  return qwl::BuildMenu({{L"", 0, qwl::MF_POPUP, std::move(items)}});
}

}  // namespace

void EnsureLogsResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kLogsResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(LogsTemplate());
      module->AddTemplate(StartLoggingTemplate());
      module->AddTemplate(LogsResourcesGeneralTemplate());
      module->AddTemplate(DestinationTemplate());
      module->AddTemplate(QuotasTemplate());
      module->AddTemplate(AfrmTemplate(IDD_EXPLORER_AFRM, 155, 165));
      module->AddTemplate(AfrmTemplate(IDD_EXPLORER_AFRM_WIDE, 208, 114));
      module->AddTemplate(SiteTemplate(IDD_SITE, 155, 180));
      module->AddTemplate(SiteTemplate(IDD_SITE_WIDE, 208, 130));
      module->AddTemplate(MinterTemplate(IDD_MINTER, 155, 180));
      module->AddTemplate(MinterTemplate(IDD_MINTER_WIDE, 208, 130));
      module->AddMenu(IDR_LOGS_MENU, std::make_shared<qwl::MenuTemplate>(LogsMenu(false)));
      module->AddMenu(IDR_LOGS_MENU_EXTENDED, std::make_shared<qwl::MenuTemplate>(LogsMenu(true)));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::logs
