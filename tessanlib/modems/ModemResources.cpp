#include "tessanlib/modems/ModemResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>
#include <qwl/screen.h>

#include <pellard/stringtable.h>

#include <QPainterPath>
#include <array>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::modems {

namespace {

using frequency::ControlKind;
using frequency::FormControl;
using frequency::FormFit;
using K = ControlKind;

// The portrait pages fit the page area a sheet has on the 240 x 320 screen: a page takes its
// controls' places as they are when it is first sized, so a wider template would leave the
// right-hand buttons and the lists' edges cut off.
constexpr short kPortraitCx = 132, kPortraitCy = 140;

constexpr FormFit kModemResourcesStay{0, 0, 0, 0}, kWiden{0, 0, 1, 0}, kFill{0, 0, 1, 1};
constexpr FormFit kModemResourcesRight{1, 0, 0, 0}, kBottom{0, 1, 0, 0}, kCorner{1, 1, 0, 0};

constexpr std::array<FormControl, 8> kGeneralPage = {{
    {0, K::Label, L"Manufacturer:", {4, 4, 124, 8}, {4, 4, 200, 8}, kModemResourcesStay, kModemResourcesStay},
    {IDC_MODEM_MANUFACTURER, K::ReadOnlyEdit, L"", {4, 13, 124, 12}, {4, 13, 200, 12}, kWiden, kWiden},
    {0, K::Label, L"Modem Model:", {4, 28, 124, 8}, {4, 28, 200, 8}, kModemResourcesStay, kModemResourcesStay},
    {IDC_MODEM_MODEL, K::ReadOnlyEdit, L"", {4, 37, 124, 12}, {4, 37, 200, 12}, kWiden, kWiden},
    {0, K::Label, L"Product identification information:", {4, 52, 124, 8}, {4, 52, 200, 8}, kModemResourcesStay, kModemResourcesStay},
    {IDC_MODEM_IDENTIFICATION, K::ReadOnlyNotes, L"", {4, 61, 124, 56}, {4, 61, 200, 32}, kFill, kFill},
    {IDC_MODEM_TERMINAL, K::ImageButton, L"Terminal", {4, 121, 58, 15}, {4, 96, 60, 14}, kBottom, kBottom},
    {IDC_MODEM_CELL, K::Button, L"Cell Modem", {70, 121, 58, 15}, {144, 96, 60, 14}, kCorner, kCorner},
}};

constexpr std::array<FormControl, 6> kSettingsPage = {{
    {0, K::Label, L"Parameters List:", {4, 5, 58, 8}, {4, 5, 128, 8}, kModemResourcesStay, kModemResourcesStay},
    {IDC_SETTINGS_OPEN, K::ImageButton, L"O", {64, 2, 15, 14}, {135, 2, 16, 14}, kModemResourcesRight, kModemResourcesRight},
    {IDC_SETTINGS_SAVE, K::ImageButton, L"S", {80, 2, 15, 14}, {152, 2, 16, 14}, kModemResourcesRight, kModemResourcesRight},
    {IDC_SETTINGS_READ, K::ImageButton, L"R", {96, 2, 15, 14}, {169, 2, 16, 14}, kModemResourcesRight, kModemResourcesRight},
    {IDC_SETTINGS_WRITE, K::ImageButton, L"W", {112, 2, 15, 14}, {186, 2, 16, 14}, kModemResourcesRight, kModemResourcesRight},
    {IDC_SETTINGS_LIST, K::List, L"", {4, 19, 124, 117}, {4, 19, 200, 91}, kFill, kFill},
}};

constexpr FormFit kUpperHalf{0, 0, 1, 0.5}, kMidLabel{0, 0.5, 0, 0}, kLowerHalf{0, 0.5, 1, 0.5};

constexpr std::array<FormControl, 7> kFunctionsPage = {{
    {0, K::Label, L"Function:", {4, 4, 100, 8}, {4, 4, 150, 8}, kModemResourcesStay, kModemResourcesStay},
    {IDC_FUNCTIONS_LIST, K::SortedCombo, L"", {4, 13, 80, 80}, {4, 13, 150, 80}, kWiden, kWiden},
    {IDC_FUNCTIONS_EXECUTE, K::Button, L"Execute", {88, 12, 40, 14}, {158, 12, 46, 14}, kModemResourcesRight, kModemResourcesRight},
    {IDC_FUNCTIONS_INPUT_LABEL, K::Label, L"Input Parameters:", {4, 30, 100, 8}, {4, 30, 100, 8}, kModemResourcesStay, kModemResourcesStay},
    {IDC_FUNCTIONS_INPUT, K::List, L"", {4, 39, 124, 44}, {4, 39, 200, 31}, kUpperHalf, kUpperHalf},
    {IDC_FUNCTIONS_OUTPUT_LABEL, K::Label, L"Output Parameters:", {4, 86, 100, 8}, {4, 73, 100, 8}, kMidLabel,
     kMidLabel},
    {IDC_FUNCTIONS_OUTPUT, K::List, L"", {4, 95, 124, 41}, {4, 82, 200, 28}, kLowerHalf, kLowerHalf},
}};

constexpr frequency::DialogForm kGeneralForm{IDD_MODEM_GENERAL, IDD_MODEM_GENERAL_WIDE, kPortraitCx, kPortraitCy, 208, 114,
                                             L"General", kGeneralPage};
constexpr frequency::DialogForm kSettingsForm{IDD_MODEM_SETTINGS, IDD_MODEM_SETTINGS_WIDE, kPortraitCx, kPortraitCy, 208,
                                              114,
                                              L"Settings", kSettingsPage};
constexpr frequency::DialogForm kFunctionsForm{IDD_MODEM_FUNCTIONS, IDD_MODEM_FUNCTIONS_WIDE, kPortraitCx, kPortraitCy,
                                               208, 114,
                                               L"Functions", kFunctionsPage};

const pellard::StringRow kModemResourcesStrings[] = {
    {IDS_NO_FUNCTIONS, L"<No Functions>"},
    {IDS_SELECT_FUNCTION, L"<Select Function>"},
    {IDS_FUNCTION_COMPLETED, L"Function \"%ls\" has completed."},
    {IDS_FUNCTION_WORKING,
     L"Function \"%ls\" is working. Please wait. Responses that are sent by the modem are in the window below."},
    {IDS_MAY_CLOSE_WINDOW, L"You may close the window."},
    {IDS_READING_SETTINGS, L"Reading Modem Settings..."},
    {IDS_WRITING_SETTINGS, L"Writing Modem Settings..."},
    {IDS_EXIT, L"Exit"},
    {IDS_FILE_CREATED, L"The file has been successfully created."},
    {IDS_REWRITE_FILE, L"Rewrite the existing file?"},
    {IDS_XML_FILTER, L"XML Files (*.xml)|*.xml|All Files (*.*)|*.*||"},
    {IDS_XML_EXTENSION, L".xml"},
    {IDS_FILE_INCOMPATIBLE,
     L"The format of the specified file is invalid or the file isn't compatible with the device."},
    {IDS_NO_CELL_MODEM, L"Cell modem cannot be found."},
    {IDS_MODEM_REBOOT, L"The requested operation is successful. The modem has to be rebooted."},
    {IDS_SWITCHING_TO_SECONDARY, L"Switching to secondary modem."},
    {IDS_DISCONNECTING_PRIMARY, L"Disconnecting from primary modem."},
    {IDS_CONNECTING_SECONDARY, L"Connecting to secondary modem."},
    {IDS_DISCONNECTING_SECONDARY, L"Disconnecting from secondary modem."},
    {IDS_CONNECTING_PRIMARY, L"Connecting to primary modem."},
    {IDS_CONNECTING_MODEM, L"Connecting to the modem"},
};

qwl::DialogTemplate TerminalTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_SIMPLE_TERMINAL, 155, 180, L"Terminal",
                                 qwl::WS_POPUP | qwl::WS_CAPTION | qwl::WS_SYSMENU | qwl::WS_THICKFRAME |
                                     qwl::DS_SETFONT);
  t.controls.push_back(LText(L"", IDC_TERMINAL_STATUS, 1, 2, 152, 24));
  t.controls.push_back(EditText(IDC_TERMINAL_OUTPUT, 1, 27, 153, 152,
                                qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::ES_AUTOVSCROLL | qwl::WS_VSCROLL |
                                    qwl::WS_BORDER));
  return t;
}

// No caption bar: the text says what runs, the bar how far it is.
qwl::DialogTemplate ExchangeTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = Dialog(IDD_SETTINGS_XCHG, 153, 148, L"", qwl::WS_POPUP | qwl::WS_BORDER | qwl::DS_SETFONT);
  t.controls.push_back(LText(L"", IDC_XCHG_TEXT, 2, 9, 152, 8));
  t.controls.push_back(Control(L"", IDC_XCHG_PROGRESS, L"msctls_progress32", kChild | qwl::WS_BORDER, 2, 24, 149, 14));
  t.controls.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 52, 129, 50, 14));
  return t;
}

void ModemResourcesPen(QPainter& p, double u, const QColor& c, double width = 1.2) {
  p.setPen(QPen(c, width * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A chip of memory with an arrow into it (into: towards the modem) or out of it.
void DrawTransfer(QPainter& p, double u, bool toModem) {
  ModemResourcesPen(p, u, QColor(50, 60, 80));
  p.setBrush(QColor(120, 170, 220));
  p.drawRoundedRect(QRectF(7 * u, 3 * u, 7 * u, 10 * u), 1 * u, 1 * u);
  ModemResourcesPen(p, u, QColor(30, 130, 60), 1.6);
  const double from = toModem ? 1.5 : 9.5, to = toModem ? 9.5 : 1.5;
  p.drawLine(QPointF(from * u, 8 * u), QPointF(to * u, 8 * u));
  const double tip = to, back = toModem ? to - 3 : to + 3;
  p.drawLine(QPointF(tip * u, 8 * u), QPointF(back * u, 5 * u));
  p.drawLine(QPointF(tip * u, 8 * u), QPointF(back * u, 11 * u));
}

void ModemResourcesAddIcons(qwl::ResourceModule& module) {
  using qwl::DrawnIcon;
  // The firmware wizard's browse button has the same open folder already.
  if (!module.FindIcon(IDI_SETTINGS_OPEN)) {
    module.AddIcon(IDI_SETTINGS_OPEN, DrawnIcon([](QPainter& p, double u) {
                     ModemResourcesPen(p, u, QColor(120, 90, 20));
                     p.setBrush(QColor(240, 200, 90));
                     QPainterPath folder;
                     folder.moveTo(1.5 * u, 4 * u);
                     folder.lineTo(6 * u, 4 * u);
                     folder.lineTo(7.5 * u, 5.5 * u);
                     folder.lineTo(13 * u, 5.5 * u);
                     folder.lineTo(13 * u, 13.5 * u);
                     folder.lineTo(1.5 * u, 13.5 * u);
                     folder.closeSubpath();
                     p.drawPath(folder);
                   }));
  }
  module.AddIcon(IDI_SETTINGS_SAVE, DrawnIcon([](QPainter& p, double u) {  // a diskette
                   ModemResourcesPen(p, u, QColor(40, 50, 90));
                   p.setBrush(QColor(70, 100, 170));
                   p.drawRect(QRectF(2 * u, 2 * u, 12 * u, 12 * u));
                   p.setBrush(Qt::white);
                   p.drawRect(QRectF(4.5 * u, 2 * u, 7 * u, 4.5 * u));
                   p.drawRect(QRectF(4 * u, 9 * u, 8 * u, 5 * u));
                 }));
  module.AddIcon(IDI_SETTINGS_READ, DrawnIcon([](QPainter& p, double u) { DrawTransfer(p, u, false); }));
  module.AddIcon(IDI_SETTINGS_WRITE, DrawnIcon([](QPainter& p, double u) { DrawTransfer(p, u, true); }));
  module.AddIcon(IDI_MODEM_TERMINAL, DrawnIcon([](QPainter& p, double u) {  // a screen with a prompt
                   ModemResourcesPen(p, u, QColor(50, 50, 60));
                   p.setBrush(QColor(30, 30, 40));
                   p.drawRoundedRect(QRectF(1.5 * u, 2.5 * u, 13 * u, 10 * u), 1 * u, 1 * u);
                   ModemResourcesPen(p, u, QColor(90, 230, 90), 1.3);
                   p.drawLine(QPointF(4 * u, 5.5 * u), QPointF(6.5 * u, 7.5 * u));
                   p.drawLine(QPointF(6.5 * u, 7.5 * u), QPointF(4 * u, 9.5 * u));
                   p.drawLine(QPointF(8 * u, 9.5 * u), QPointF(11.5 * u, 9.5 * u));
                   ModemResourcesPen(p, u, QColor(50, 50, 60));
                   p.drawLine(QPointF(5 * u, 14.5 * u), QPointF(11 * u, 14.5 * u));
                 }));
}

}  // namespace

const frequency::DialogForm& GeneralPageForm() {
  return kGeneralForm;
}

const frequency::DialogForm& SettingsPageForm() {
  return kSettingsForm;
}

const frequency::DialogForm& FunctionsPageForm() {
  return kFunctionsForm;
}

void EnsureModemResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kModemResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(TerminalTemplate());
      module->AddTemplate(ExchangeTemplate());
      for (const frequency::DialogForm* form : {&kGeneralForm, &kSettingsForm, &kFunctionsForm}) {
        frequency::AddForm(*module, *form);
      }
      ModemResourcesAddIcons(*module);
    }
    return true;
  }();
  (void)added;
}

bool SetButtonIcon(quilmet::CBitmapButton& button, qwl::UINT iconId) {
  pellard::CIcon icon;
  if (!icon.LoadFromResource(g_TessanLibApp.GetModuleState(), iconId,
                             pellard::GetSystemMetrics(qwl::SM_CXSMICON))) {
    return false;
  }
  return button.SetImage(icon.GetHandle());
}

}  // namespace tessanlib::modems
