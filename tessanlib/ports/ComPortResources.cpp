#include "tessanlib/ports/ComPortResources.h"

#include <QPainter>
#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ports/PortsResources.h"

namespace tessanlib::comport {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kComPortResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kComPortResourcesReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
constexpr qwl::DWORD kComPortResourcesTreeStyle = 0x1 | 0x2 | 0x4;  // buttons, lines, lines at root
constexpr int kComPortResourcesWidth = 148, kComPortResourcesHeight = 140, kComPortResourcesWideWidth = 148, kWideHeight = 100;

const pellard::StringRow kComPortResourcesStrings[] = {
    {IDS_CP_NAME, L"Name"},
    {IDS_CP_CLOSE, L"Close"},
    {IDS_CP_NONE, L"None"},
    {IDS_CP_OLD_FIRMWARE, L"The receiver is running a version of firmware that does not support this functionality."},
    {IDS_CP_SIZE, L"Size, B"},
    {IDS_CP_NOT_SUPPORTED, L"The functionality is not supported by the connected hardware."},
    {IDS_CP_SWITCHING_TO_SECONDARY, L"Switching to secondary modem."},
    {IDS_CP_DISCONNECTING_PRIMARY, L"Disconnecting from primary modem."},
    {IDS_CP_CONNECTING_PRIMARY, L"Connecting to primary modem."},
    {IDS_CP_PROPERTIES, L"Properties"},
    {IDS_CP_TYPE, L"Type"},
    {IDS_CP_PROFILE, L"Profile"},
    {IDS_CP_SCRIPT, L"Script"},
    {IDS_CP_CONFIRM_UNINSTALL, L"Confirm deletion of the driver."},
    {IDS_CP_SWITCHING_TO_PRIMARY, L"Switching to primary modem."},
    {IDS_CP_NEW_MODEM, L"A new modem has been found. Do you want to install a driver for this device?"},
    {IDS_CP_MODEM_CHANGED,
     L"The modem hardware or its settings have been changed. Do you want to update the driver for this device?"},
    {IDS_CP_SETTINGS, L"Settings"},
    {IDS_CP_CONTINUE_SEARCH, L"A modem has been found. Do you want to continue the search?"},
    {IDS_CP_SLOT, L"Slot"},
};

// A label over each read-only edit, top down from y; with labelCx, each label left of its edit,
// the edit taking the rest of the row.
void AddFields(qwl::DialogTemplate& t, std::initializer_list<std::pair<const wchar_t*, int>> rows, int width, int& y,
               int labelCx = 0) {
  for (const auto& [label, id] : rows) {
    if (labelCx > 0) {
      t.controls.push_back(LText(label, -1, 4, y + 2, labelCx, 8));
      t.controls.push_back(EditText(id, 6 + labelCx, y, width - 10 - labelCx, 12, kComPortResourcesReadOnly));
      y += 14;
      continue;
    }
    t.controls.push_back(LText(label, -1, 4, y, 80, 8));  // short texts: the edits take the width
    t.controls.push_back(EditText(id, 4, y + 9, width - 8, 12, kComPortResourcesReadOnly));
    y += 25;
  }
}

qwl::DialogTemplate ModemPage(qwl::UINT id, int width, int height) {
  qwl::DialogTemplate t = Dialog(id, width, height, L"Modem", kComPortResourcesPageStyle);
  int y = 4;
  AddFields(t, {{L"Physical Port:", IDC_CP_PORT}, {L"Radio Modem:", IDC_CP_RADIO}, {L"Cell Modem:", IDC_CP_CELL}}, width, y);
  t.controls.push_back(PushButton(L"Detect Modems", IDC_CP_DETECT, (width - 70) / 2, y + 2, 70, 14));
  return t;
}

qwl::DialogTemplate DriverPage(qwl::UINT id, int width, int height, bool wide) {
  qwl::DialogTemplate t = Dialog(id, width, height, L"Driver", kComPortResourcesPageStyle);
  int y = 4;
  // The edits and the notes grow with the page's width and the buttons stay: a button beside an
  // edit is covered as the page widens. On a wide page, short of height, each label stands left
  // of its edit instead of over it, and the buttons go under the fields as on a tall one.
  AddFields(t,
            {{L"Driver Name:", IDC_CP_DRIVER_NAME},
             {L"Driver Version:", IDC_CP_DRIVER_VERSION},
             {L"Driver Description:", IDC_CP_DRIVER_DESCRIPTION}},
            width, y, wide ? 70 : 0);
  if (wide) y += 2;
  const struct {
    const wchar_t* text;
    int button;
    const wchar_t* note;
    int noteId;
  } rows[] = {{L"Driver Details", IDC_CP_DETAILS, L"To view details about the driver files.", IDC_CP_DETAILS_NOTE},
              {L"Update Driver", IDC_CP_UPDATE, L"To install a new driver.", IDC_CP_UPDATE_NOTE},
              {L"Uninstall", IDC_CP_UNINSTALL, L"To uninstall the driver.", IDC_CP_UNINSTALL_NOTE}};
  // A note takes up to three lines beside its button on a narrow page.
  for (const auto& r : rows) {
    t.controls.push_back(PushButton(r.text, r.button, 4, y, 62, 14));
    t.controls.push_back(LText(r.note, r.noteId, 70, y + 1, width - 74, wide ? 16 : 22));
    y += wide ? 17 : 22;
  }
  return t;
}

qwl::DialogTemplate FilesDialog() {
  qwl::DialogTemplate t = Dialog(IDD_COM_FILES, 155, 120, L"Driver Files Details");
  t.controls.push_back(Control(L"", IDC_CP_FILES, L"SysListView32",
                               kChild | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::WS_BORDER |
                                   qwl::WS_TABSTOP,
                               0, 0, 155, 120));
  return t;
}

qwl::DialogTemplate ModemsDialog() {
  qwl::DialogTemplate t = Dialog(IDD_MODEMS, 155, 180, L"Modems");
  t.controls.push_back(Control(L"", IDC_MODEMS_TREE, L"SysTreeView32",
                               kChild | kComPortResourcesTreeStyle | qwl::WS_BORDER | qwl::WS_TABSTOP,
                               0, 0, 154, 179));
  return t;
}

// A handset with an aerial: a modem.
void DrawModem(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(50, 60, 80), 1.0 * u));
  p.setBrush(QColor(120, 150, 200));
  p.drawRoundedRect(QRectF(3 * u, 6 * u, 10 * u, 8 * u), 1.5 * u, 1.5 * u);
  p.drawLine(QPointF(10 * u, 6 * u), QPointF(12 * u, 1.5 * u));
  p.setBrush(QColor(120, 220, 120));
  p.drawEllipse(QRectF(5 * u, 9 * u, 2 * u, 2 * u));
}

// A red cross: no modem.
void DrawNone(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 50, 50), 2.0 * u));
  p.drawLine(QPointF(4 * u, 4 * u), QPointF(12 * u, 12 * u));
  p.drawLine(QPointF(12 * u, 4 * u), QPointF(4 * u, 12 * u));
}

// A sheet with a letter: a profile (P) or a script (S).
template <char Letter>
void DrawFile(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 80, 100), 1.0 * u));
  p.setBrush(Letter == 'P' ? QColor(235, 240, 250) : QColor(250, 240, 220));
  const QPointF sheet[] = {{3 * u, 1.5 * u}, {10 * u, 1.5 * u}, {13 * u, 4.5 * u}, {13 * u, 14.5 * u}, {3 * u, 14.5 * u}};
  p.drawPolygon(sheet, 5);
  QFont f = p.font();
  f.setPixelSize(static_cast<int>(8 * u));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(3 * u, 4 * u, 10 * u, 10 * u), Qt::AlignCenter, QString(QChar(Letter)));
}

}  // namespace

void EnsureComPortResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kComPortResourcesStrings);
    ports::EnsurePortsResources();  // the port image
    (void)g_TessanLibApp.GetModuleState();
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    module->AddTemplate(ModemPage(IDD_COM_PORT_MODEM, kComPortResourcesWidth, kComPortResourcesHeight));
    module->AddTemplate(ModemPage(IDD_COM_PORT_MODEM_WIDE, kComPortResourcesWideWidth, kWideHeight));
    module->AddTemplate(DriverPage(IDD_COM_PORT_DRIVER, kComPortResourcesWidth, kComPortResourcesHeight, false));
    module->AddTemplate(DriverPage(IDD_COM_PORT_DRIVER_WIDE, kComPortResourcesWideWidth, kWideHeight, true));
    module->AddTemplate(FilesDialog());
    module->AddTemplate(ModemsDialog());
    module->AddMenu(IDR_MODEMS_MENU, std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu(
                                         {{L"", 0, qwl::MF_POPUP,
                                           {{L"Scan for hardware changes", ID_MODEMS_SCAN},
                                            {L"", 0, qwl::MF_SEPARATOR},
                                            {L"Properties", ID_MODEMS_PROPERTIES},
                                            {L"Update Driver", ID_MODEMS_UPDATE_DRIVER}}}})));
    module->AddIcon(IDI_CP_MODEM, qwl::DrawnIcon(&DrawModem));
    // Other windows draw the same port and cross under these ids: the first drawing stays.
    if (!module->FindIcon(IDI_CP_PORT)) module->AddIcon(IDI_CP_PORT, qwl::DrawnIcon(&DrawModem));
    if (!module->FindIcon(IDI_CP_NONE)) module->AddIcon(IDI_CP_NONE, qwl::DrawnIcon(&DrawNone));
    module->AddIcon(IDI_CP_PROFILE, qwl::DrawnIcon(&DrawFile<'P'>));
    module->AddIcon(IDI_CP_SCRIPT, qwl::DrawnIcon(&DrawFile<'S'>));
    return true;
  }();
  (void)added;
}

pellard::ustring ComPortText(qwl::UINT id) {
  EnsureComPortResources();
  return g_TessanLibApp.XLoadString(id);
}

}  // namespace tessanlib::comport
