#include "tessanlib/logging/MessageDialogsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::logging {

namespace {

using namespace qwl::tmpl;

qwl::DialogTemplate Dialog(qwl::UINT id, const wchar_t* caption, int cx, int cy) {
  return qwl::tmpl::Dialog(id, cx, cy, caption);
}

// The flag boxes from the top y, in two columns (portrait) or three (landscape) of width w.
void AddFlags(qwl::DialogTemplate& t, bool wide, int x, int y, int w) {
  int rows[3] = {0, 0, 0};
  for (std::size_t bit = 0; bit < kFlagBoxes.size(); ++bit) {
    const FlagBox& f = kFlagBoxes[bit];
    const int column = wide ? f.wideColumn : NarrowColumn(bit);
    const int row = rows[column]++;
    t.controls.push_back(AutoCheckBox(f.caption, int(f.id), x + column * w, y + row * 12, w - 4, 10));
  }
}

qwl::DialogTemplate MessageTemplate(bool wide) {
  qwl::DialogTemplate t = Dialog(wide ? IDD_RCV_MESSAGE_WIDE : IDD_RCV_MESSAGE, L"Receiver Message", wide ? 250 : 160,
                                 wide ? 118 : 160);
  auto& c = t.controls;
  const int width = wide ? 246 : 156;
  c.push_back(GroupBox(L"Message", IDC_MSG_GROUP, 2, 2, width, 28));
  c.push_back(EditText(IDC_MSG_NAME, 8, 13, width - 12, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(GroupBox(L"Schedule Specification", IDC_SCHEDULE_GROUP, 2, 32, width, wide ? 84 : 126));
  const qwl::UINT labels[] = {IDC_PERIOD_LABEL, IDC_PHASE_LABEL, IDC_COUNT_LABEL};
  const qwl::UINT edits[] = {IDC_PERIOD, IDC_PHASE, IDC_COUNT};
  const wchar_t* texts[] = {L"Period, s:", L"Phase, s:", L"Count:"};
  for (int i = 0; i < 3; ++i) {
    if (wide) {
      c.push_back(LText(texts[i], int(labels[i]), 8 + i * 80, 44, 74, 9));
      c.push_back(EditText(int(edits[i]), 8 + i * 80, 55, 74, 12));
    } else {
      c.push_back(LText(texts[i], int(labels[i]), 8, 44 + i * 16, 50, 9));
      c.push_back(EditText(int(edits[i]), 60, 42 + i * 16, 92, 12));
    }
  }
  AddFlags(t, wide, 8, wide ? 72 : 94, wide ? 80 : 74);
  return t;
}

qwl::DialogTemplate BulkTemplate(bool wide) {
  qwl::DialogTemplate t = Dialog(wide ? IDD_RCV_MESSAGES_WIDE : IDD_RCV_MESSAGES, L"Bulk Schedule Change",
                                 wide ? 250 : 160, wide ? 118 : 150);
  auto& c = t.controls;
  const int width = wide ? 246 : 156;
  c.push_back(GroupBox(L"Schedule Specification", IDC_SCHEDULE_GROUP, 2, 2, width, wide ? 114 : 146));
  const qwl::UINT boxes[] = {IDC_CHANGE_PERIOD, IDC_CHANGE_PHASE, IDC_CHANGE_COUNT};
  const qwl::UINT edits[] = {IDC_PERIOD, IDC_PHASE, IDC_COUNT};
  const wchar_t* texts[] = {L"Period, s", L"Phase, s", L"Count"};
  for (int i = 0; i < 3; ++i) {
    c.push_back(AutoCheckBox(texts[i], int(boxes[i]), 8, 14 + i * 16, 58, 10));
    c.push_back(EditText(int(edits[i]), 68, 12 + i * 16, width - 72, 12));
  }
  c.push_back(AutoCheckBox(L"Flags", IDC_CHANGE_FLAGS, 8, 62, 58, 10));
  AddFlags(t, wide, 16, 76, wide ? 78 : 70);
  return t;
}

constexpr qwl::DWORD kMessageDialogsResourcesTreeStyle = 0x1 | 0x2 | 0x4 | 0x20;  // buttons, lines, lines at root, show selection

qwl::DialogTemplate PickerTemplate(bool wide) {
  qwl::DialogTemplate t =
      Dialog(wide ? IDD_MSG_PICKER_WIDE : IDD_MSG_PICKER, L"Receiver Message List", wide ? 250 : 160, wide ? 118 : 160);
  const int w = wide ? 250 : 160, h = wide ? 118 : 160;
  t.controls.push_back(Control(L"", IDC_MSG_TREE, L"SysTreeView32", kChild | qwl::WS_TABSTOP | qwl::WS_BORDER | kMessageDialogsResourcesTreeStyle,
                               0, 0, w, h / 2 - 1));
  t.controls.push_back(Control(L"", IDC_MSG_LIST, L"SysListView32",
                               kChild | qwl::WS_TABSTOP | qwl::WS_BORDER | qwl::LVS_REPORT | qwl::LVS_SHOWSELALWAYS, 0,
                               h / 2 + 1, w, h - h / 2 - 1));
  return t;
}

qwl::DialogTemplate MessageListTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_MESSAGE_LIST, L"Messages", 160, 160);
  t.controls.push_back(Control(L"", IDC_MSG_LIST, L"SysListView32",
                               kChild | qwl::WS_TABSTOP | qwl::WS_BORDER | qwl::LVS_REPORT | qwl::LVS_SHOWSELALWAYS, 0,
                               0, 160, 160));
  return t;
}

qwl::DialogTemplate LoggingMessagesTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_LOGGING_MESSAGES, L"Logging Messages", 160, 160);
  t.controls.push_back(Control(L"", IDC_MSG_LIST, L"SysListView32",
                               kChild | qwl::WS_TABSTOP | qwl::WS_BORDER | qwl::LVS_REPORT | qwl::LVS_SHOWSELALWAYS, 0,
                               0, 160, 160));
  return t;
}

std::shared_ptr<qwl::MenuModel> Popup(std::vector<qwl::MenuSpec> items) {
  return qwl::BuildMenu({{L"", 0, qwl::MF_POPUP, std::move(items)}});
}

const pellard::StringRow kMessageDialogsResourcesStrings[] = {
    {IDS_CONFIRM_DELETION, L"Confirm deletion."},
    {IDS_IMPORT, L"Import"},
    {IDS_IMPORT_NONE, L"None"},
    {IDS_CONFIRM_RESTORE, L"Replace the messages of this set by its defaults?"},
};

// A sheet of paper with lines: a message.
void DrawMessageIcon(QPainter& p, double u) {
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xF4, 0xF4, 0xE8));
  p.drawRect(QRectF(3 * u, 1.5 * u, 10 * u, 13 * u));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5 * u, (4.5 + 2.5 * i) * u), QPointF(11 * u, (4.5 + 2.5 * i) * u));
}

}  // namespace

void EnsureMessageDialogsResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kMessageDialogsResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      for (const bool wide : {false, true}) {
        module->AddTemplate(MessageTemplate(wide));
        module->AddTemplate(BulkTemplate(wide));
        module->AddTemplate(PickerTemplate(wide));
      }
      module->AddTemplate(MessageListTemplate());
      module->AddTemplate(LoggingMessagesTemplate());
      module->AddMenu(IDR_LOGGING_MESSAGES_MENU, std::make_shared<qwl::MenuTemplate>(Popup({
                                                     {L"Add new messages", ID_ADD_NEW_MESSAGES},
                                                     {L"Edit schedule", ID_EDIT_SCHEDULE},
                                                     {L"Edit message set", ID_EDIT_MESSAGE},
                                                     {L"Delete messages", ID_DELETE_MESSAGES},
                                                     {L"Delete all messages", ID_DELETE_ALL_MESSAGES},
                                                     {L"", 0, qwl::MF_SEPARATOR},
                                                     {L"Restore Defaults", ID_RESTORE_DEFAULTS},
                                                     {L"Import", 0, qwl::MF_POPUP, {{L"None", ID_IMPORT_NONE, qwl::MF_GRAYED}}},
                                                     {L"", 0, qwl::MF_SEPARATOR},
                                                     {L"Refresh", ID_REFRESH},
                                                 })));
      module->AddIcon(IDI_MESSAGE, qwl::DrawnIcon(&DrawMessageIcon));
      module->AddMenu(IDR_PICKER_LIST_MENU, std::make_shared<qwl::MenuTemplate>(Popup({
                                                {L"Edit message", ID_EDIT_MESSAGE},
                                                {L"Delete messages", ID_DELETE_MESSAGES},
                                                {L"Delete all messages", ID_DELETE_ALL_MESSAGES},
                                                {L"", 0, qwl::MF_SEPARATOR},
                                                {L"Cut", ID_CUT_MESSAGES},
                                                {L"Paste", ID_PASTE_MESSAGES},
                                            })));
      module->AddMenu(IDR_PICKER_TREE_MENU,
                      std::make_shared<qwl::MenuTemplate>(Popup({{L"Add message", ID_ADD_MESSAGE}})));
      module->AddMenu(IDR_MESSAGE_LIST_MENU, std::make_shared<qwl::MenuTemplate>(Popup({
                                                 {L"Add new messages", ID_ADD_NEW_MESSAGES},
                                                 {L"Edit schedule", ID_EDIT_MESSAGE},
                                                 {L"Delete messages", ID_DELETE_MESSAGES},
                                                 {L"Delete all messages", ID_DELETE_ALL_MESSAGES},
                                             })));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::logging
