#include "ferrox/FerroxResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/menu.h>

#include <pellard/stringtable.h>
#include <pellard/winconst.h>

#include <qwl/listctrl.h>

#include <array>
#include <memory>
#include <utility>

#include "ferrox/ActionTable.h"

namespace ferrox {

namespace {

using qwl::MenuSpec;
using qwl::MF_POPUP;
using qwl::MF_SEPARATOR;
using Mode = CTessanGlobalSettings;

constexpr std::array<ModeRow, 5> kModes = {{
    {Mode::SimpleTerminal, L"Simple Terminal", pellard::VK_F1 + 1, 153, 131, L"class CMainFrame.SimpleTerminal", L"Terminal",
     IDM_ACTIONS_TERMINAL, 0},
    {Mode::ReceiverManaging, L"Receiver Managing", pellard::VK_F1 + 2, 198, 132,
     L"class CMainFrame.ReceiverManaging", L"Receiver", IDM_ACTIONS_RECEIVER, IDS_RECEIVER_LOST},
    {Mode::ModemManaging, L"Modem Managing", pellard::VK_F1 + 3, 197, 133, L"class CMainFrame.ModemManaging", L"Modem",
     IDM_ACTIONS_MODEM, IDS_MODEM_LOST},
    {Mode::FirmwareLoading, L"Firmware Loading", pellard::VK_F1 + 4, 166, 198, L"class CMainFrame.FirmwareLoader", L"Pyrelo",
     IDM_ACTIONS_FIRMWARE, IDS_RECEIVER_LOST},
    {Mode::FrequencyEditing, L"Frequency Editing", pellard::VK_F1 + 5, 197, 201, L"", nullptr, IDM_ACTIONS_FREQUENCY, 0},
}};

constexpr std::array<qwl::Accelerator, 7> kAccelerators = {{
    {0, pellard::VK_F1 + 1, ID_MODE_FIRST + 0},
    {0, pellard::VK_F1 + 2, ID_MODE_FIRST + 1},
    {0, pellard::VK_F1 + 3, ID_MODE_FIRST + 2},
    {0, pellard::VK_F1 + 4, ID_MODE_FIRST + 3},
    {0, pellard::VK_F1 + 5, ID_MODE_FIRST + 4},
    {0, pellard::VK_F1 + 10, ID_CONNECT},
    {0, pellard::VK_F1 + 11, ID_DISCONNECT},
}};

// The status texts of the modes, the exit question, the edition and the tooltip's third line.
// The edition says what this build is: the program runs on Linux desktops and handhelds.
const pellard::StringRow kStrings[] = {
    {131, L"Terminal Mode"},
    {132, L"Receiver Managing Mode"},
    {133, L"Modem Managing Mode"},
    {198, L"Firmware Loading"},
    {201, L"Frequency Editing"},
    {IDS_EDITION, L"Linux desktop edition"},
    {IDS_CONFIRM_EXIT, L"Exit the program?"},
    {IDS_RECEIVER_PORT, L"Receiver's Port: %ls"},
    {IDS_CLOSING, L"Closing Communications"},
    {IDS_INITIALIZING, L"Initializing Connection"},
    {IDS_OS_LOADING, L"The receiver's OS is loading.\r\nPlease wait..."},
    {IDS_RECEIVER_LOST, L"A connection to the receiver was lost."},
    {IDS_MODEM_LOST, L"A connection to the modem was lost."},
    {IDS_NO_HELP, L"No help is installed. Its pages belong in %ls."},
    {IDS_SHORT_TITLE, L"Ferrox"},
};

// One menu bar: the labels of the frame's start bar carry mnemonics and keys; the model bars
// differ in their tools entry and in which labels carry mnemonics.
struct BarRow {
  qwl::UINT id;
  const wchar_t* connect;
  const wchar_t* disconnect;
  const wchar_t* setup;
  const wchar_t* tools;  // null: none
  qwl::UINT toolsId;
  const wchar_t* exit;
  const wchar_t* view;
  const wchar_t* statusBar;
  const wchar_t* help;
  const wchar_t* about;
  bool keys;  // mode labels with their keys, and the start bar's extra entries
};

constexpr std::array<BarRow, 4> kBars = {{
    {IDR_MAINFRAME, L"&Connect\tF11", L"&Disconnect\tF12", L"&Setup", nullptr, 0, L"E&xit", L"&View", L"&Status Bar",
     L"&Help\tF1", L"&About...", true},
    {IDM_MENUBAR_OTHER, L"Connect", L"Disconnect", L"Setup", nullptr, 0, L"Exit", L"View", L"Status Bar", L"&Help",
     L"About...", false},
    {IDM_MENUBAR_LUMO, L"Connect", L"Disconnect", L"Setup", L"HVL Tools", ID_LUMO_TOOLS, L"Exit", L"View",
     L"Status Bar", L"&Help", L"About...", false},
    {IDM_MENUBAR_CORRIN, L"&Connect", L"&Disconnect", L"&Setup", L"&Backpack Tools", ID_BACKPACK_TOOLS, L"E&xit",
     L"View", L"&Status Bar", L"&Help", L"&About...", false},
}};

std::shared_ptr<qwl::MenuModel> BuildBar(const BarRow& bar) {
  std::vector<MenuSpec> modes;
  for (const ModeRow& m : kModes) {
    pellard::ustring text(m.menuText);
    if (bar.keys) text += pellard::ustring::format(L"\tF%d", static_cast<int>(m.key - pellard::VK_F1 + 1));
    modes.emplace_back(text, CommandOf(m.mode));
  }
  std::vector<MenuSpec> device = {{bar.connect, ID_CONNECT}, {bar.disconnect, ID_DISCONNECT},
                                  {L"", 0, MF_SEPARATOR}, {bar.setup, ID_SETUP}};
  if (bar.keys) device.emplace_back(L"Device Manager", ID_DEVICE_MANAGER);
  if (bar.tools) device.emplace_back(bar.tools, bar.toolsId);
  device.emplace_back(L"", 0, MF_SEPARATOR);
  device.emplace_back(L"Application Mode", 0, MF_POPUP, std::move(modes));
  device.emplace_back(L"", 0, MF_SEPARATOR);
  device.emplace_back(bar.exit, ID_EXIT);
  return qwl::BuildMenu({
      {L"Device", 0, MF_POPUP, std::move(device)},
      {bar.view, 0, MF_POPUP, {{bar.statusBar, ID_VIEW_STATUS_BAR}}},
      {L"Help", 0, MF_POPUP, {{bar.help, ID_HELP}, {bar.about, ID_APP_ABOUT}}},
  });
}

// The about box: the program's icon beside a read-only text that grows with the box.
qwl::DialogTemplate AboutTemplate() {
  qwl::DialogTemplate t;
  t.id = IDD_ABOUTBOX;
  t.cx = 150;
  t.cy = 120;
  t.caption = L"About";
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(qwl::tmpl::Control(L"", IDC_ABOUT_ICON, L"STATIC", qwl::tmpl::kChild | qwl::SS_ICON, 4, 4, 21, 20));
  t.controls.push_back(qwl::tmpl::EditText(IDC_ABOUT_TEXT, 30, 4, 116, 112,
                                           qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::WS_VSCROLL));
  return t;
}

// The device-action view: one icon list that the view lays out under its caption bar.
qwl::DialogTemplate FormViewTemplate() {
  qwl::DialogTemplate t;
  t.id = IDD_FORMVIEW;
  t.style = qwl::WS_CHILD | qwl::DS_SETFONT;
  t.cx = 150;
  t.cy = 180;
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(qwl::tmpl::Control(L"", IDC_ACTION_LIST, L"SysListView32",
                                          qwl::tmpl::kChild | qwl::WS_TABSTOP | qwl::LVS_ICON | qwl::LVS_SINGLESEL |
                                              qwl::LVS_AUTOARRANGE,
                                          0, 0, 150, 180));
  return t;
}

// An action menu item: the action table's text of the command.
MenuSpec Action(int command) {
  const ActionRow* row = FindAction(command);
  return {row && row->text ? row->text : L"", static_cast<qwl::UINT>(command)};
}

MenuSpec Folder(const wchar_t* text, std::vector<int> commands) {
  std::vector<MenuSpec> items{Action(ID_ACTION_BACK)};
  for (int c : commands) items.push_back(Action(c));
  return {text, 0, MF_POPUP, std::move(items)};
}

// The action menus: one pop-up each, whose items the view lists.
void AddActionMenus(qwl::ResourceModule& m) {
  const auto add = [&](qwl::UINT id, std::vector<MenuSpec> items) {
    m.AddMenu(id, std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"Actions", 0, MF_POPUP, std::move(items)}})));
  };
  add(IDM_ACTIONS_TERMINAL, {Action(ID_ACTION_TERMINAL)});
  add(IDM_ACTIONS_RECEIVER,
      {Action(ID_ACTION_TERMINAL), Action(32833), Action(32840),
       Folder(L"Receiver Settings", {32930, 32928, 32958, 32874, 32885, 32882, 32884, 32955, 32933, 32940, 32946,
                                     32923, 32927, 32953, 32937, 32938}),
       Action(32845), Action(32870), Action(32896)});
  add(IDM_ACTIONS_MODEM, {Action(32860)});
  add(IDM_ACTIONS_FIRMWARE, {Action(32897)});
  add(IDM_ACTIONS_FREQUENCY, {Folder(L"Soren Radio II", {32912, 32913}), Folder(L"Satel", {32914}),
                              Folder(L"Vimbra Radio", {32943, 32944})});
}

// The icons are drawn: a small design on a 16-unit grid each.
void Add(qwl::ResourceModule& m, qwl::UINT id, qwl::IconDrawing draw) {
  m.AddIcon(id, qwl::DrawnIcon(std::move(draw)));
}

// The icons of the actions that have no picture of their own: a coloured tile with a sign.
struct TileRow {
  qwl::UINT id;
  QRgb colour;
  const wchar_t* sign;
};
constexpr TileRow kTiles[] = {
    {172, 0x607080, L"\u2190"},  // Back
    {163, 0x2A6FD6, L"i"},        // Information
    {154, 0x8A6D3B, L"\u2692"},  // Tools, pulses
    {175, 0x2E9E5B, L"\u2261"},  // Status
    {183, 0xD08A1E, L"\u25A4"},  // File Explorer
    {177, 0x5B4BC4, L"\u2605"},  // Satellites
    {176, 0x1F8A99, L"\u2295"},  // Tracking & Positioning
    {181, 0xB0413E, L"\u25CE"},  // Auto Seed
    {184, 0x4F6D8F, L"\u21C4"},  // Ports
    {185, 0xC9A200, L"\u26A1"},  // Power
    {186, 0x7A4E9E, L"\u266A"},  // Volume Control
    {221, 0x1D5FBF, L"LE"},       // Bluetooth LE
    {216, 0xD0582A, L"\u2709"},  // Notifications
    {207, 0x3C8D2F, L"SIM"},      // SIM Management
    {211, 0x0D7F6F, L"\u25CB"},  // Level & Compass
    {213, 0x2F7FBF, L"\u21E7"},  // Export Settings To File
    {214, 0x2F9F6F, L"\u21E9"},  // Import Settings From File
    {199, 0x6B6B6B, L"\u2699"},  // Settings
    {219, 0x9E3B6B, L"F"},        // factory configuration files
    {218, 0x3B6B9E, L"D"},        // dealer configuration files
    {IDI_OS_LOADING, 0xC07A00, L"\u25F7"},  // the receiver's OS is loading
};

void AddActionIcons(qwl::ResourceModule& m) {
  for (const TileRow& tile : kTiles) {
    Add(m, tile.id, [tile](QPainter& p, double u) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(tile.colour));
      p.drawRoundedRect(QRectF(1 * u, 1 * u, 14 * u, 14 * u), 3 * u, 3 * u);
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setBold(true);
      const QString sign = QString::fromWCharArray(tile.sign);
      font.setPixelSize(static_cast<int>((sign.size() > 1 ? 6.5 : 10) * u));
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(1 * u, 1 * u, 14 * u, 14 * u), Qt::AlignCenter, sign);
    });
  }
  // The folders of the lists: a plain one for the sub-lists, a radio's for frequency editing.
  for (const auto& folder : {std::pair<qwl::UINT, QRgb>{174, 0xE8B33A}, {217, 0x8FB3E0}}) {
    Add(m, folder.first, [colour = folder.second](QPainter& p, double u) {
      p.setPen(QPen(QColor(0x80, 0x60, 0x20), 0.8 * u));
      p.setBrush(QColor(colour).darker(115));
      p.drawRoundedRect(QRectF(1.5 * u, 3 * u, 6 * u, 3 * u), 1 * u, 1 * u);
      p.setBrush(QColor(colour));
      p.drawRoundedRect(QRectF(1.5 * u, 4.5 * u, 13 * u, 9.5 * u), 1 * u, 1 * u);
    });
  }
}

void AddIcons(qwl::ResourceModule& m) {
  const QColor ink(0x33, 0x33, 0x33);
  const QColor blue(0x00, 0x55, 0xCC);
  Add(m, IDR_MAINFRAME, [=](QPainter& p, double u) {  // a dish over a mast
    p.setPen(QPen(ink, 1.0 * u));
    p.setBrush(QColor(0xF2, 0xC1, 0x4E));
    p.drawPie(QRectF(2 * u, 1 * u, 12 * u, 10 * u), 200 * 16, 140 * 16);
    p.setPen(QPen(blue, 1.6 * u));
    p.drawLine(QPointF(8 * u, 7 * u), QPointF(8 * u, 15 * u));
    p.drawLine(QPointF(4 * u, 15 * u), QPointF(12 * u, 15 * u));
  });
  Add(m, 153, [=](QPainter& p, double u) {  // a terminal screen
    p.setPen(QPen(ink, 1.0 * u));
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawRect(QRectF(1.5 * u, 2.5 * u, 13 * u, 10 * u));
    p.setPen(QPen(QColor(0x40, 0xE0, 0x40), 1.2 * u));
    p.drawLine(QPointF(4 * u, 5 * u), QPointF(6 * u, 7 * u));
    p.drawLine(QPointF(6 * u, 7 * u), QPointF(4 * u, 9 * u));
    p.drawLine(QPointF(7.5 * u, 9.5 * u), QPointF(11 * u, 9.5 * u));
  });
  Add(m, 198, [=](QPainter& p, double u) {  // a receiver with its antenna
    p.setPen(QPen(ink, 1.0 * u));
    p.setBrush(QColor(0xDD, 0xE6, 0xF2));
    p.drawRoundedRect(QRectF(2.5 * u, 7.5 * u, 11 * u, 7 * u), 1.5 * u, 1.5 * u);
    p.setPen(QPen(blue, 1.4 * u));
    p.drawLine(QPointF(11 * u, 7 * u), QPointF(11 * u, 1.5 * u));
    p.setBrush(blue);
    p.drawEllipse(QPointF(5.5 * u, 11 * u), 1.2 * u, 1.2 * u);
  });
  Add(m, 197, [=](QPainter& p, double u) {  // a modem with waves
    p.setPen(QPen(ink, 1.0 * u));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawRect(QRectF(2.5 * u, 9.5 * u, 11 * u, 5 * u));
    p.setPen(QPen(blue, 1.2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4 * u, 2 * u, 8 * u, 8 * u), 40 * 16, 100 * 16);
    p.drawArc(QRectF(6 * u, 4.5 * u, 4 * u, 4 * u), 40 * 16, 100 * 16);
  });
  Add(m, 166, [=](QPainter& p, double u) {  // a chip with an arrow into it
    p.setPen(QPen(ink, 1.0 * u));
    p.setBrush(QColor(0x55, 0x55, 0x55));
    p.drawRect(QRectF(3.5 * u, 8.5 * u, 9 * u, 6 * u));
    p.setPen(QPen(QColor(0x20, 0xA0, 0x20), 1.8 * u));
    p.drawLine(QPointF(8 * u, 1.5 * u), QPointF(8 * u, 7 * u));
    p.drawLine(QPointF(5.5 * u, 4.5 * u), QPointF(8 * u, 7 * u));
    p.drawLine(QPointF(10.5 * u, 4.5 * u), QPointF(8 * u, 7 * u));
  });
  Add(m, IDI_PORT_BLUETOOTH, [=](QPainter& p, double u) {
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(3 * u, 0.5 * u, 10 * u, 15 * u), 5 * u, 5 * u);
    p.setPen(QPen(Qt::white, 1.2 * u));
    p.drawLine(QPointF(8 * u, 2.5 * u), QPointF(8 * u, 13.5 * u));
    p.drawLine(QPointF(8 * u, 2.5 * u), QPointF(11 * u, 5.5 * u));
    p.drawLine(QPointF(11 * u, 5.5 * u), QPointF(5 * u, 10.5 * u));
    p.drawLine(QPointF(8 * u, 13.5 * u), QPointF(11 * u, 10.5 * u));
    p.drawLine(QPointF(11 * u, 10.5 * u), QPointF(5 * u, 5.5 * u));
  });
  Add(m, IDI_PORT_SERIAL, [=](QPainter& p, double u) {  // a nine-pin plug
    p.setPen(QPen(ink, 1.0 * u));
    p.setBrush(QColor(0xC0, 0xC8, 0xD0));
    QPolygonF shell;
    shell << QPointF(1.5 * u, 5 * u) << QPointF(14.5 * u, 5 * u) << QPointF(12.5 * u, 11 * u) << QPointF(3.5 * u, 11 * u);
    p.drawPolygon(shell);
    p.setBrush(ink);
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF((4 + 2 * i) * u, 7 * u), 0.5 * u, 0.5 * u);
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF((5 + 2 * i) * u, 9 * u), 0.5 * u, 0.5 * u);
  });
  Add(m, IDI_PORT_USB, [=](QPainter& p, double u) {  // the trident
    p.setPen(QPen(ink, 1.3 * u));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(8 * u, 2 * u), QPointF(8 * u, 14 * u));
    p.drawLine(QPointF(8 * u, 11 * u), QPointF(4 * u, 8 * u));
    p.drawLine(QPointF(4 * u, 8 * u), QPointF(4 * u, 6 * u));
    p.drawLine(QPointF(8 * u, 9 * u), QPointF(12 * u, 6 * u));
    p.drawLine(QPointF(12 * u, 6 * u), QPointF(12 * u, 4.5 * u));
    p.setBrush(ink);
    p.drawEllipse(QPointF(8 * u, 14 * u), 1.3 * u, 1.3 * u);
  });
  AddActionIcons(m);
  Add(m, IDI_PORT_TCP, [=](QPainter& p, double u) {  // a globe
    p.setPen(QPen(blue, 1.0 * u));
    p.setBrush(QColor(0xDD, 0xEE, 0xFF));
    p.drawEllipse(QPointF(8 * u, 8 * u), 6.5 * u, 6.5 * u);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8 * u, 8 * u), 3 * u, 6.5 * u);
    p.drawLine(QPointF(1.5 * u, 8 * u), QPointF(14.5 * u, 8 * u));
  });
}

}  // namespace

std::span<const ModeRow> Modes() {
  return kModes;
}

const ModeRow& ModeOf(int mode) {
  if (mode < 0 || mode >= static_cast<int>(kModes.size())) return kModes[CTessanGlobalSettings::ReceiverManaging];
  return kModes[static_cast<std::size_t>(mode)];
}

std::span<const qwl::Accelerator> MainAccelerators() {
  return kAccelerators;
}

const qwl::ResourceModule* EnsureFerroxResources() {
  static qwl::ResourceModule* const module = [] {
    static qwl::ResourceModule own{std::string(kProgramModule)};
    pellard::RegisterStringTable(kProgramModule, kStrings);
    for (const BarRow& bar : kBars) own.AddMenu(bar.id, std::make_shared<qwl::MenuTemplate>(BuildBar(bar)));
    own.AddTemplate(AboutTemplate());
    own.AddTemplate(FormViewTemplate());
    AddIcons(own);
    AddActionMenus(own);
    return &own;
  }();
  return module;
}

}  // namespace ferrox
