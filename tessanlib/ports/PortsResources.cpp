/*
 * Builds the port windows' texts, page templates, context menu and icons in code and registers
 * them with the library's module. Small builder functions each return one finished template, and
 * EnsurePortsResources at the end collects them all in a single run, so it has to be called before
 * a window looks up one of these ids. Control ids are unique only within a template: 3629, for
 * example, is the elevation label on the general page, the echo-off field on the echo page and the
 * ASCII field in the AIM dialog.
 */
#include "tessanlib/ports/PortsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include <utility>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::ports {

namespace {

using namespace qwl::tmpl;

// Some rows are format strings, and their callers must pass matching arguments in order:
// IDS_MESSAGES_REFUSED takes one wide string, IDS_LENGTH_AT_LEAST a wide string and then an
// unsigned number. Changing a placeholder here means changing the call as well.
const pellard::StringRow kPortsResourcesStrings[] = {
    {IDS_PORTS_CAPTION, L"Receiver Ports"},
    {IDS_TAB_SERIAL, L"Serial"},
    {IDS_TAB_USB, L"USB"},
    {IDS_TAB_TCP, L"TCP"},
    {IDS_TAB_ICOMM, L"ICOMM"},
    {IDS_TAB_UDP, L"UDP"},
    {IDS_TAB_BLUETOOTH, L"Bluetooth"},
    {IDS_TAB_NTRIP, L"Ntrip"},
    {IDS_TAB_MVP, L"MVP"},
    {IDS_TAB_MODEM, L"Modem"},
    {IDS_SETTINGS, L"Settings"},
    {IDS_COL_NAME, L"Name"},
    {IDS_COL_INPUT, L"Input"},
    {IDS_COL_OUTPUT, L"Output"},
    {IDS_COL_ECHO, L"Echo"},
    {IDS_COL_DUP, L"Dup"},
    {IDS_COL_PORT, L"Port"},
    {IDS_COL_AUTH, L"Auth"},
    {IDS_COL_BAUD, L"Baud Rate"},
    {IDS_COL_RTSCTS, L"RTS/CTS"},
    {IDS_NOT_AVAILABLE, L"N/A"},
    {IDS_ON, L"On"},
    {IDS_NONE, L"None"},
    {IDS_USER_DEFINED, L"User Defined"},
    {IDS_OFF, L"Off"},
    {IDS_PERIOD_TOO_SHORT,
     L"The period of the message(s) doesn't correspond to the raw measurement or position update rate."},
    {IDS_MESSAGES_REFUSED, L"The receiver refused these messages:\n%ls"},
    {IDS_OUTPUT_INCOMPLETE,
     L"The receiver stopped answering while the messages were written: the port's output may be incomplete."},
    {IDS_LENGTH_AT_LEAST, L"Length of \"%ls\" cannot be less than %u symbols."},
    {IDS_ECHO_OFF, L"Echo-off Sequence"},
    {IDS_ANY_VALUE, L"Any value"},
    {IDS_NON_PRINTABLE, L"Non-printable character"},
    {IDS_YES, L"Yes"},
    {IDS_NO, L"No"},
};

// Control widths are worked out from these sizes, so a field follows the page when it is resized:
// a combo at x = 60 with width 148 - 66 = 82 ends at 142 and leaves a margin of 6.
constexpr int kPortsResourcesWidth = 148;
constexpr int kPortsResourcesHeight = 140;
constexpr int kPortsResourcesWideWidth = 220;

qwl::DialogTemplate PortsResourcesPage(qwl::UINT id, const wchar_t* caption) {
  return Dialog(id, kPortsResourcesWidth, kPortsResourcesHeight, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

// A page that is one report list filling it (the port lists, the routing table).
qwl::DialogTemplate PortsResourcesListPage(qwl::UINT id, const wchar_t* caption) {
  qwl::DialogTemplate t = PortsResourcesPage(id, caption);
  // The list starts at 0, 0 and takes the whole page. Its styles allow one selected row, keep that
  // row marked when the focus moves away, and make the column headers ignore clicks.
  t.controls.push_back(Control(L"", int(IDC_PORT_LIST), L"SysListView32",
                               qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::LVS_NOSORTHEADER |
                                   qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::WS_VISIBLE | qwl::WS_CHILD,
                               0, 0, kPortsResourcesWidth, kPortsResourcesHeight));
  return t;
}

// A plug between two ports: every family icon, each in its family's colour.
template <unsigned Rgb>
void DrawPortIcon(QPainter& p, double u) {
  // Coordinates are multiplied by u, so the drawing scales with the icon size; it spans 3 to 13
  // across and 4 to 15 down. The colour is split from 0xRRGGBB: 0x7FA7D0 gives 127, 167, 208.
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor((Rgb >> 16) & 0xFF, (Rgb >> 8) & 0xFF, Rgb & 0xFF));
  p.drawRect(QRectF(3 * u, 4 * u, 10 * u, 7 * u));
  p.drawLine(QPointF(6 * u, 11 * u), QPointF(6 * u, 15 * u));
  p.drawLine(QPointF(10 * u, 11 * u), QPointF(10 * u, 15 * u));
}

qwl::DialogTemplate TcpTemplate() {
  qwl::DialogTemplate t = PortsResourcesPage(IDD_PORT_TCP, L"TCP");
  t.controls.push_back(LText(L"TCP Port:", int(IDC_TCP_PORT_LABEL), 6, 8, 50, 10));
  // ES_NUMBER only stops other characters from being typed. It sets no upper limit, so 70000 can
  // be entered and the range is left to whoever reads the field.
  t.controls.push_back(EditText(int(IDC_TCP_PORT), 58, 6, 84, 13, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP));
  t.controls.push_back(AutoCheckBox(L"Enable authentication", int(IDC_TCP_AUTH), 6, 26, 136, 10, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate UdpTemplate() {
  qwl::DialogTemplate t = PortsResourcesPage(IDD_PORT_UDP, L"UDP");
  t.controls.push_back(LText(L"UDP Port:", int(IDC_UDP_PORT_LABEL), 6, 8, 50, 10));
  t.controls.push_back(EditText(int(IDC_UDP_PORT), 58, 6, 84, 13, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP));
  return t;
}

// Serves both the narrow and the wide page with the same control ids, so page code can address
// either one alike. Only the width, the column split and the elevation label differ.
qwl::DialogTemplate PortsResourcesGeneralTemplate(qwl::UINT id, int width, const wchar_t* elevation) {
  qwl::DialogTemplate t = Dialog(id, width, kPortsResourcesHeight, L"General", qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
  // The wide page gives more room to the labels, whose width is x - 8. At width 148, x is 64,
  // labels get 56 and fields 148 - 64 - 6 = 78; at width 220, x is 90, labels get 82 and fields
  // 124.
  const int x = width > kPortsResourcesWidth ? 90 : 64;
  const int w = width - x - 6;
  t.controls.push_back(LText(L"Input Mode:", int(IDC_GEN_INPUT_LABEL), 6, 8, x - 8, 10));
  // As in a Win32 dialog template, the combo's height of 100 covers the opened list too, which is
  // why it exceeds the 18-unit row step.
  t.controls.push_back(ComboBox(int(IDC_GEN_INPUT), x, 6, w, 100));
  t.controls.push_back(LText(L"Output Mode:", int(IDC_GEN_OUTPUT_LABEL), 6, 26, x - 8, 10));
  t.controls.push_back(ComboBox(int(IDC_GEN_OUTPUT), x, 24, w, 100));
  t.controls.push_back(LText(elevation, int(IDC_GEN_ELM_LABEL), 6, 44, x - 8, 10));
  t.controls.push_back(EditText(int(IDC_GEN_ELM), x, 42, w, 13));
  t.controls.push_back(LText(L"Period, s:", int(IDC_GEN_PERIOD_LABEL), 6, 62, x - 8, 10));
  t.controls.push_back(EditText(int(IDC_GEN_PERIOD), x, 60, w, 13));
  t.controls.push_back(PushButton(L"Messages", int(IDC_GEN_MESSAGES), x, 80, w, 14, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate EchoDupTemplate() {
  // The doubled ampersand shows as a single one where the text is parsed for mnemonics; a lone one
  // would underline the next character instead.
  qwl::DialogTemplate t = PortsResourcesPage(IDD_PORT_ECHODUP, L"Echo && Dup");
  t.controls.push_back(GroupBox(L"Echo (Duplicate Incoming Data)", int(IDC_ECHO_GROUP), 2, 2, kPortsResourcesWidth - 4, 84));
  t.controls.push_back(LText(L"Destination:", int(IDC_ECHO_LABEL), 6, 15, 50, 10));
  t.controls.push_back(ComboBox(int(IDC_ECHO), 60, 13, kPortsResourcesWidth - 66, 100));
  t.controls.push_back(AutoCheckBox(L"Wrap Data to Standard Message \">>\"", int(IDC_ECHO_WRAP), 6, 31, kPortsResourcesWidth - 12, 10,
                                    qwl::WS_TABSTOP));
  t.controls.push_back(LText(L"Wrapped Data Buffer, bytes:", int(IDC_ECHO_BUFFER_LABEL), 6, 48, 92, 10));
  t.controls.push_back(EditText(int(IDC_ECHO_BUFFER), 100, 46, kPortsResourcesWidth - 106, 13));
  t.controls.push_back(LText(L"Echo-off Sequence:", int(IDC_ECHO_OFF_LABEL), 6, 66, 92, 10));
  t.controls.push_back(EditText(int(IDC_ECHO_OFF), 100, 64, kPortsResourcesWidth - 106, 13));
  t.controls.push_back(GroupBox(L"Dup (Duplicate Outgoing Data)", int(IDC_DUP_GROUP), 2, 90, kPortsResourcesWidth - 4, 32));
  t.controls.push_back(LText(L"Destination:", int(IDC_DUP_LABEL), 6, 104, 50, 10));
  t.controls.push_back(ComboBox(int(IDC_DUP), 60, 102, kPortsResourcesWidth - 66, 100));
  return t;
}

qwl::DialogTemplate SerialTemplate(qwl::UINT id, int width) {
  qwl::DialogTemplate t = Dialog(id, width, kPortsResourcesHeight, L"Serial", qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
  const std::pair<const wchar_t*, qwl::UINT> kRows[] = {
      {L"Baud Rate:", IDC_SER_RATE}, {L"Byte Size:", IDC_SER_BITS}, {L"Stop Bits:", IDC_SER_STOPS},
      {L"Parity:", IDC_SER_PARITY}};
  int y = 6;
  // Rows are 18 apart, so the combos sit at y = 6, 24, 42 and 60, and the loop leaves y at 78 for
  // the check box below. Labels sit 2 lower to line up with the combo text, and carry id -1
  // because they are not addressed individually.
  for (const auto& [label, control] : kRows) {
    t.controls.push_back(LText(label, -1, 6, y + 2, 50, 10));
    t.controls.push_back(ComboBox(int(control), 60, y, width - 66, 100));
    y += 18;
  }
  t.controls.push_back(AutoCheckBox(L"RTS/CTS", int(IDC_SER_RTSCTS), 6, y + 2, width - 12, 10, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate AimDialogTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_AIM, kPortsResourcesWidth, kPortsResourcesHeight, L"Advanced Input Mode");
  constexpr qwl::DWORD kSpin = qwl::WS_CHILD | qwl::WS_VISIBLE | qwl::UDS_SETBUDDYINT | qwl::UDS_ALIGNRIGHT |
                               qwl::UDS_AUTOBUDDY;
  t.controls.push_back(LText(L"Stream:", -1, 6, 8, 50, 10));
  t.controls.push_back(EditText(int(IDC_AIM_STREAM), 60, 6, kPortsResourcesWidth - 66, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  t.controls.push_back(LText(L"Mode:", -1, 6, 26, 50, 10));
  t.controls.push_back(ComboBox(int(IDC_AIM_MODE), 60, 24, kPortsResourcesWidth - 66, 100));
  t.controls.push_back(LText(L"Destination:", -1, 6, 44, 50, 10));
  t.controls.push_back(ComboBox(int(IDC_AIM_PORT), 60, 42, kPortsResourcesWidth - 66, 100));
  t.controls.push_back(GroupBox(L"Identifier", int(IDC_AIM_ID_GROUP), 2, 60, kPortsResourcesWidth - 4, 62));
  t.controls.push_back(LText(L"Decimal:", -1, 6, 74, 50, 10));
  t.controls.push_back(EditText(int(IDC_AIM_ID), 60, 72, kPortsResourcesWidth - 76, 13));
  // UDS_AUTOBUDDY attaches the spin control to the control created just before it, so this entry
  // must directly follow the IDC_AIM_ID field. With another control in between, the arrows would
  // drive that one. The field ends at 60 + 72 = 132, exactly where the spin control begins.
  t.controls.push_back(Control(L"", int(IDC_AIM_ID_SPIN), L"msctls_updown32", kSpin, kPortsResourcesWidth - 16, 72, 10, 13));
  t.controls.push_back(LText(L"ASCII:", -1, 6, 92, 50, 10));
  t.controls.push_back(EditText(int(IDC_AIM_ASCII), 60, 90, kPortsResourcesWidth - 66, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  t.controls.push_back(AutoCheckBox(L"Skip First Byte", int(IDC_AIM_SKIP), 6, 108, kPortsResourcesWidth - 12, 10, qwl::WS_TABSTOP));
  return t;
}

}  // namespace

void EnsurePortsResources() {
  // Initialising a function-local static makes the registration run once even with several threads
  // calling: the others wait until it is complete, and later calls pass straight through.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kPortsResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(PortsResourcesListPage(IDD_PORT_LIST, L"Ports"));
      module->AddTemplate(PortsResourcesGeneralTemplate(IDD_PORT_GENERAL, kPortsResourcesWidth, L"Elev. Mask, deg:"));
      module->AddTemplate(PortsResourcesGeneralTemplate(IDD_PORT_GENERAL_WIDE, kPortsResourcesWideWidth, L"Elevation Mask, deg:"));
      module->AddTemplate(EchoDupTemplate());
      module->AddTemplate(SerialTemplate(IDD_PORT_SERIAL, kPortsResourcesWidth));
      module->AddTemplate(SerialTemplate(IDD_PORT_SERIAL_WIDE, kPortsResourcesWideWidth));
      module->AddTemplate(PortsResourcesListPage(IDD_PORT_AIM, L"AIM"));
      module->AddTemplate(AimDialogTemplate());
      // The Edit command sits inside an unnamed popup because a context menu is shown from a
      // submenu, not from the top-level menu.
      module->AddMenu(IDR_AIM_MENU, std::make_shared<qwl::MenuTemplate>(
                                        qwl::BuildMenu({{L"", 0, qwl::MF_POPUP, {{L"Edit", ID_AIM_EDIT}}}})));
      module->AddTemplate(TcpTemplate());
      module->AddTemplate(UdpTemplate());
      // Each colour is a template argument, so every instantiation is a plain function whose
      // address can be handed over with no extra state.
      module->AddIcon(IDI_PORTS, qwl::DrawnIcon(&DrawPortIcon<0xD0D0D0>));
      module->AddIcon(IDI_SERIAL, qwl::DrawnIcon(&DrawPortIcon<0x7FA7D0>));
      module->AddIcon(IDI_USB, qwl::DrawnIcon(&DrawPortIcon<0x404040>));
      module->AddIcon(IDI_NETWORK, qwl::DrawnIcon(&DrawPortIcon<0x60B060>));
      module->AddIcon(IDI_BLUETOOTH, qwl::DrawnIcon(&DrawPortIcon<0x3060D0>));
      module->AddIcon(IDI_LINK, qwl::DrawnIcon(&DrawPortIcon<0xD0A040>));
      module->AddIcon(IDI_MODEM, qwl::DrawnIcon(&DrawPortIcon<0xA060A0>));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::ports
