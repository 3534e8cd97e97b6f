#include "tessanlib/ports/PortsResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include <utility>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::ports {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kStrings[] = {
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
};

constexpr int kWidth = 148;
constexpr int kHeight = 140;

qwl::DialogTemplate Page(qwl::UINT id, const wchar_t* caption) {
  return Dialog(id, kWidth, kHeight, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

qwl::DialogTemplate ListTemplate() {
  qwl::DialogTemplate t = Page(IDD_PORT_LIST, L"Ports");
  t.controls.push_back(Control(L"", int(IDC_PORT_LIST), L"SysListView32",
                               qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::LVS_NOSORTHEADER |
                                   qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::WS_VISIBLE | qwl::WS_CHILD,
                               0, 0, kWidth, kHeight));
  return t;
}

// A plug between two ports: every family icon, each in its family's colour.
template <unsigned Rgb>
void DrawPortIcon(QPainter& p, double u) {
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor((Rgb >> 16) & 0xFF, (Rgb >> 8) & 0xFF, Rgb & 0xFF));
  p.drawRect(QRectF(3 * u, 4 * u, 10 * u, 7 * u));
  p.drawLine(QPointF(6 * u, 11 * u), QPointF(6 * u, 15 * u));
  p.drawLine(QPointF(10 * u, 11 * u), QPointF(10 * u, 15 * u));
}

qwl::DialogTemplate TcpTemplate() {
  qwl::DialogTemplate t = Page(IDD_PORT_TCP, L"TCP");
  t.controls.push_back(LText(L"TCP Port:", int(IDC_TCP_PORT_LABEL), 6, 8, 50, 10));
  t.controls.push_back(EditText(int(IDC_TCP_PORT), 58, 6, 84, 13, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP));
  t.controls.push_back(AutoCheckBox(L"Enable authentication", int(IDC_TCP_AUTH), 6, 26, 136, 10, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate UdpTemplate() {
  qwl::DialogTemplate t = Page(IDD_PORT_UDP, L"UDP");
  t.controls.push_back(LText(L"UDP Port:", int(IDC_UDP_PORT_LABEL), 6, 8, 50, 10));
  t.controls.push_back(EditText(int(IDC_UDP_PORT), 58, 6, 84, 13, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP));
  return t;
}

}  // namespace

void EnsurePortsResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(ListTemplate());
      // The one-port sheet's pages keep their tab and place until their settings are built.
      const std::pair<qwl::UINT, const wchar_t*> kPages[] = {
          {IDD_PORT_GENERAL, L"General"}, {IDD_PORT_ECHODUP, L"Echo & Dup"}, {IDD_PORT_AIM, L"AIM"},
          {IDD_PORT_SERIAL, L"Serial"}};
      for (const auto& [id, caption] : kPages) module->AddTemplate(Page(id, caption));
      module->AddTemplate(TcpTemplate());
      module->AddTemplate(UdpTemplate());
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
