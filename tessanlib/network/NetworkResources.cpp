#include "tessanlib/network/NetworkResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <QRadialGradient>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::network {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kNetworkResourcesStrings[] = {
    {IDS_NETWORK_CAPTION, L"Network"},
    {IDS_NOT_SUPPORTED, L"The functionality is not supported by the connected hardware."},
    {IDS_RESET_QUESTION, L"The changes will take effect after the receiver is soft reset. Proceed?"},
    {IDS_RESET_REFUSED, L"The receiver refused the soft reset. The changes take effect after its next reset."},
    {IDS_INVALID_VALUE, L"Invalid %ls value."},
    {IDS_FIELD_ADDRESS, L"IP Address"},
    {IDS_FIELD_MASK, L"IP Mask"},
    {IDS_FIELD_GATEWAY, L"Gateway"},
    {IDS_FIELD_DNS, L"DNS"},
    {IDS_STATIC_IP, L"Static IP"},
    {IDS_DHCP, L"DHCP"},
    {IDS_USE_FOLLOWING, L"Use the following"},
    {IDS_OBTAIN_AUTOMATICALLY, L"Obtain automatically"},
    {IDS_NOT_RESOLVED, L"The Domain Name cannot be resolved."},
    {IDS_NOT_REACHED, L"The specified TCP service cannot be reached."},
    {IDS_SERVICE_EXISTS, L"The specified TCP service exists."},
    {IDS_VALIDATING, L"Looking for the TCP service..."},
    {IDS_VALIDATE, L"Validate"},
    {IDS_CANCEL, L"Cancel"},
    {IDS_WLAN_FIELD_AP_ADDRESS, L"Access Point's IP Address"},
    {IDS_WLAN_FIELD_AP_MASK, L"Access Point's Mask"},
    {IDS_LENGTH_AT_LEAST, L"Length of \"%ls\" cannot be less than %u symbols."},
    {IDS_WLAN_FIELD_AP_PASSWORD, L"Access Point's Password"},
    {IDS_PPP_OFF, L"Off"},
    {IDS_PPP_CONNECTING, L"Connecting"},
    {IDS_PPP_CONNECTED, L"Connected"},
    {IDS_PPP_DISCONNECTED, L"Disconnected"},
};

constexpr int kNetworkResourcesWidth = 148;
constexpr int kNetworkResourcesHeight = 140;
constexpr int kLabelWidth = 50;
constexpr int kFieldX = 58;
constexpr int kFieldWidth = kNetworkResourcesWidth - kFieldX - 4;
constexpr int kRow = 16;

qwl::DialogTemplate NetworkResourcesPage(qwl::UINT id, const wchar_t* caption) {
  return qwl::tmpl::Dialog(id, kNetworkResourcesWidth, kNetworkResourcesHeight, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

// One line of a page: its label and its field.
void NetworkResourcesLine(std::vector<qwl::ControlTemplate>& c, const wchar_t* label, qwl::UINT labelId, qwl::ControlTemplate field,
          int row, bool visible = true) {
  qwl::ControlTemplate l = LText(label, int(labelId), 4, 6 + row * kRow, kLabelWidth, 9);
  if (!visible) {
    l.style &= ~qwl::WS_VISIBLE;
    field.style &= ~qwl::WS_VISIBLE;
  }
  c.push_back(l);
  c.push_back(field);
}

qwl::ControlTemplate NetworkResourcesField(qwl::UINT id, int row, qwl::DWORD style = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP) {
  return EditText(int(id), kFieldX, 4 + row * kRow, kFieldWidth, 12, style);
}

qwl::DialogTemplate EthernetTemplate() {
  qwl::DialogTemplate t = NetworkResourcesPage(IDD_NET_ETHERNET, L"Ethernet");
  auto& c = t.controls;
  const qwl::DWORD readOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY | qwl::WS_TABSTOP;
  NetworkResourcesLine(c, L"MAC:", IDC_ETH_MAC_LABEL, NetworkResourcesField(IDC_ETH_MAC, 0, readOnly), 0);
  NetworkResourcesLine(c, L"Host Name:", IDC_ETH_HOST_LABEL, NetworkResourcesField(IDC_ETH_HOST, 1, readOnly), 1);
  NetworkResourcesLine(c, L"Mode:", IDC_ETH_MODE_LABEL, ComboBox(int(IDC_ETH_MODE), kFieldX, 4 + 2 * kRow, kFieldWidth, 60), 2,
       false);
  return t;
}

// The IPv4 and IPv6 pages: the setup choice, then four edits (the second one the mask or the prefix).
qwl::DialogTemplate AddressTemplate(qwl::UINT id, const wchar_t* caption, bool v6) {
  qwl::DialogTemplate t = NetworkResourcesPage(id, caption);
  auto& c = t.controls;
  NetworkResourcesLine(c, L"IP Setup:", IDC_IP_SETUP_LABEL, ComboBox(int(IDC_IP_SETUP), kFieldX, 4, kFieldWidth, 60), 0);
  NetworkResourcesLine(c, L"IP Address:", IDC_IP_ADDR_LABEL, NetworkResourcesField(IDC_IP_ADDR, 1), 1);
  if (v6) {
    NetworkResourcesLine(c, L"Prefix Length:", IDC_IP_PREFIX_LABEL,
         NetworkResourcesField(IDC_IP_PREFIX, 2, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP), 2);
  } else {
    NetworkResourcesLine(c, L"IP Mask:", IDC_IP_MASK_LABEL, NetworkResourcesField(IDC_IP_MASK, 2), 2);
  }
  NetworkResourcesLine(c, L"Gateway:", IDC_IP_GW_LABEL, NetworkResourcesField(IDC_IP_GW, 3), 3);
  NetworkResourcesLine(c, L"DNS:", IDC_IP_DNS_LABEL, NetworkResourcesField(IDC_IP_DNS, 4), 4);
  return t;
}

// A label above its edit, across the dialog.
void Stacked(std::vector<qwl::ControlTemplate>& c, const wchar_t* label, qwl::UINT labelId, qwl::UINT editId, int y,
             qwl::DWORD style = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP) {
  c.push_back(LText(label, int(labelId), 4, y, kNetworkResourcesWidth - 8, 9));
  c.push_back(EditText(int(editId), 4, y + 10, kNetworkResourcesWidth - 8, 12, style));
}

qwl::DialogTemplate HostTemplate() {
  qwl::DialogTemplate t = qwl::tmpl::Dialog(IDD_IPV4_DLG, kNetworkResourcesWidth, 90, L"IPv4");
  auto& c = t.controls;
  Stacked(c, L"IP Address or Domain Name:", IDC_HOST_LABEL, IDC_HOST, 4);
  Stacked(c, L"TCP Port Number:", IDC_PORT_LABEL, IDC_PORT, 30, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP);
  c.push_back(PushButton(L"Validate", int(IDC_VALIDATE), 4, 56, kNetworkResourcesWidth - 8, 14));
  qwl::ControlTemplate tip = LText(L"", int(IDC_VALIDATE_TIP), 4, 74, kNetworkResourcesWidth - 8, 9);
  tip.style &= ~qwl::WS_VISIBLE;
  c.push_back(tip);
  return t;
}

qwl::DialogTemplate CredentialsTemplate() {
  qwl::DialogTemplate t = qwl::tmpl::Dialog(IDD_CREDENTIALS_DLG, kNetworkResourcesWidth, 60, L"User Credentials");
  auto& c = t.controls;
  Stacked(c, L"Name:", IDC_NAME_LABEL, IDC_NAME, 4);
  Stacked(c, L"Password:", IDC_PASSWORD_LABEL, IDC_PASSWORD, 30, qwl::ES_AUTOHSCROLL | qwl::ES_PASSWORD | qwl::WS_TABSTOP);
  return t;
}

// The TCP server pages; the one of a single server port also has the port and authentication.
qwl::DialogTemplate TcpServerTemplate(qwl::UINT id, bool singlePort) {
  qwl::DialogTemplate t = NetworkResourcesPage(id, L"TCP");
  auto& c = t.controls;
  const qwl::DWORD number = qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP;
  int row = 0;
  if (singlePort) {
    NetworkResourcesLine(c, L"TCP Port:", IDC_TCP_PORT_LABEL, NetworkResourcesField(IDC_TCP_PORT, row, number), row);
    ++row;
  }
  NetworkResourcesLine(c, L"Timeout, s:", IDC_TCP_TIMEOUT_LABEL, NetworkResourcesField(IDC_TCP_TIMEOUT, row, number), row);
  ++row;
  NetworkResourcesLine(c, L"Password:", IDC_TCP_PASSWORD_LABEL,
       NetworkResourcesField(IDC_TCP_PASSWORD, row, qwl::ES_AUTOHSCROLL | qwl::ES_PASSWORD | qwl::WS_TABSTOP), row);
  ++row;
  const auto box = [&](const wchar_t* text, qwl::UINT boxId) {
    c.push_back(AutoCheckBox(text, int(boxId), 4, 6 + row * kRow, kNetworkResourcesWidth - 8, 10));
    ++row;
  };
  if (singlePort) box(L"Enable authentication", IDC_TCP_AUTH);
  box(L"No Delay Mode", IDC_TCP_NODELAY);
  box(L"High Priority", IDC_TCP_HIGHPRIO);
  return t;
}

qwl::DialogTemplate TcpClientTemplate() {
  qwl::DialogTemplate t = NetworkResourcesPage(IDD_NET_TCP_CLIENT, L"TCP Client");
  auto& c = t.controls;
  const qwl::DWORD number = qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP;
  c.push_back(AutoCheckBox(L"Enable TCP Client", int(IDC_TCPC_ENABLE), 4, 4, kNetworkResourcesWidth - 8, 10));
  c.push_back(GroupBox(L"Remote TCP Server", int(IDC_TCPC_GROUP), 2, 18, kNetworkResourcesWidth - 4, 62));
  const int left = 6;
  const auto line = [&](const wchar_t* label, qwl::UINT labelId, qwl::UINT editId, int y, qwl::DWORD style) {
    c.push_back(LText(label, int(labelId), left, y + 2, kLabelWidth - 4, 9));
    c.push_back(EditText(int(editId), kFieldX, y, kFieldWidth - 2, 12, style));
  };
  line(L"IP Address:", IDC_TCPC_ADDR_LABEL, IDC_TCPC_ADDR, 30, qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP);
  line(L"Port:", IDC_TCPC_PORT_LABEL, IDC_TCPC_PORT, 46, number);
  line(L"Timeout, s:", IDC_TCPC_TIMEOUT_LABEL, IDC_TCPC_TIMEOUT, 62, number);
  return t;
}

qwl::DialogTemplate HttpTemplate() {
  qwl::DialogTemplate t = NetworkResourcesPage(IDD_NET_HTTP, L"HTTP");
  auto& c = t.controls;
  const qwl::DWORD text = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  const qwl::DWORD secret = text | qwl::ES_PASSWORD;
  const qwl::DWORD number = text | qwl::ES_NUMBER;
  // Two columns inside the group, a gap between them and room for its frame on either side.
  const int half = (kNetworkResourcesWidth - 24) / 2;
  const int right = 6 + half + 4;
  c.push_back(GroupBox(L"Accounts", int(IDC_HTTP_ACCOUNTS), 2, 2, kNetworkResourcesWidth - 8, 62));
  c.push_back(LText(L"Login", int(IDC_HTTP_LOGIN_HEADING), 6, 14, half, 9));
  c.push_back(LText(L"Password", int(IDC_HTTP_PASSWORD_HEADING), right, 14, half, 9));
  c.push_back(EditText(int(IDC_HTTP_LOGIN1), 6, 26, half, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(EditText(int(IDC_HTTP_PASSWORD1), right, 26, half, 12, secret));
  c.push_back(EditText(int(IDC_HTTP_LOGIN2), 6, 44, half, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(EditText(int(IDC_HTTP_PASSWORD2), right, 44, half, 12, secret));
  c.push_back(GroupBox(L"Ports", int(IDC_HTTP_PORTS), 2, 68, kNetworkResourcesWidth - 8, 46));
  c.push_back(LText(L"HTTP:", int(IDC_HTTP_PORT_LABEL), 6, 82, kLabelWidth - 4, 9));
  c.push_back(EditText(int(IDC_HTTP_PORT), kFieldX, 80, kFieldWidth - 8, 12, number));
  c.push_back(LText(L"HTTPS:", int(IDC_HTTPS_PORT_LABEL), 6, 98, kLabelWidth - 4, 9));
  c.push_back(EditText(int(IDC_HTTPS_PORT), kFieldX, 96, kFieldWidth - 8, 12, number));
  return t;
}

qwl::DialogTemplate FtpTemplate() {
  qwl::DialogTemplate t = NetworkResourcesPage(IDD_NET_FTP, L"FTP");
  auto& c = t.controls;
  const qwl::DWORD number = qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP;
  NetworkResourcesLine(c, L"FTP Port:", IDC_FTP_PORT_LABEL, NetworkResourcesField(IDC_FTP_PORT, 0, number), 0);
  NetworkResourcesLine(c, L"Timeout, s:", IDC_FTP_TIMEOUT_LABEL, NetworkResourcesField(IDC_FTP_TIMEOUT, 1, number), 1);
  NetworkResourcesLine(c, L"Login:", IDC_FTP_LOGIN_LABEL, NetworkResourcesField(IDC_FTP_LOGIN, 2), 2);
  NetworkResourcesLine(c, L"Password:", IDC_FTP_PASSWORD_LABEL,
       NetworkResourcesField(IDC_FTP_PASSWORD, 3, qwl::ES_AUTOHSCROLL | qwl::ES_PASSWORD | qwl::WS_TABSTOP), 3);
  return t;
}

// The Wi-Fi page: the mode and the MAC, then the access point's group and the client's group, on
// rows closer than the other pages' so that all of it fits the handheld's screen. Portrait: the
// mode and the MAC address share the first row, every other field has a row of its own.
// Landscape (twoColumns): every row holds two fields, so the page fits the lower screen.
qwl::DialogTemplate WlanTemplate(qwl::UINT id, int width, bool twoColumns) {
  qwl::DialogTemplate t =
      qwl::tmpl::Dialog(id, width, twoColumns ? 100 : kNetworkResourcesHeight, L"Wi-Fi",
                        qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
  auto& c = t.controls;
  const qwl::DWORD text = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  const qwl::DWORD secret = text | qwl::ES_PASSWORD;
  const qwl::DWORD readOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
  constexpr int kLine = 11;
  constexpr int kHigh = 10;
  constexpr int kLabel = 38;  // a label's width in a column, the field follows it
  struct NetworkResourcesField {
    const wchar_t* label;
    qwl::UINT labelId, fieldId;
    qwl::DWORD style;
  };
  // A field in column 0 or 1 of a row (-1: the whole width), indented inside a group by `inset`.
  const auto place = [&](const NetworkResourcesField& f, int y, int column, int inset, int labelWidth) {
    const int half = width / 2;
    const int left = column == 1 ? half + 1 : 2 + inset;
    const int right = column == 0 ? half - 1 : width - 2 - inset;
    c.push_back(LText(f.label, int(f.labelId), left, y + 1, labelWidth, 8));
    const int fieldX = left + labelWidth + 2;
    if (f.fieldId == IDC_WLAN_MODE) {
      c.push_back(ComboBox(int(f.fieldId), fieldX, y, right - fieldX, 60));
    } else {
      c.push_back(EditText(int(f.fieldId), fieldX, y, right - fieldX, kHigh, f.style));
    }
  };
  // The rows of fields from y on: pairs in two columns, or one field a row.
  const auto rows = [&](std::initializer_list<NetworkResourcesField> fields, int y, int inset) {
    int column = 0;
    for (const NetworkResourcesField& f : fields) {
      place(f, y, twoColumns ? column : -1, inset, kLabel);
      if (!twoColumns || column == 1) y += kLine;
      column = 1 - column;
    }
    return column == 1 ? y + kLine : y;
  };
  int y = 2;
  // The first row's short labels leave its two fields room on a portrait page.
  const int shortLabel = twoColumns ? kLabel : 20;
  place({L"Mode:", IDC_WLAN_MODE_LABEL, IDC_WLAN_MODE, 0}, y, 0, 2, shortLabel);
  place({L"MAC:", IDC_WLAN_MAC_LABEL, IDC_WLAN_MAC, readOnly}, y, 1, 2, shortLabel);
  // Below the row's combo box, which stands taller than its fields.
  y += kLine + 4;
  const int apTop = y;
  const std::size_t apAt = c.size();  // the group goes below its fields
  y = rows({{L"SSID:", IDC_WLAN_AP_NAME_LABEL, IDC_WLAN_AP_NAME, text},
            {L"Password:", IDC_WLAN_AP_PASSWORD_LABEL, IDC_WLAN_AP_PASSWORD, secret},
            {L"IP Address:", IDC_WLAN_AP_ADDR_LABEL, IDC_WLAN_AP_ADDR, text},
            {L"Mask:", IDC_WLAN_AP_MASK_LABEL, IDC_WLAN_AP_MASK, text}},
           y + 8, 4);
  c.push_back(AutoCheckBox(L"Don't broadcast SSID", int(IDC_WLAN_AP_HIDE_SSID), 6, y, width - 12, kHigh - 1));
  y += kHigh + 2;
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(apAt),
           GroupBox(L"Access Point", int(IDC_WLAN_AP_GROUP), 2, apTop, width - 4, y - apTop));
  y += 1;
  const int clientTop = y;
  const std::size_t clientAt = c.size();
  y = rows({{L"SSID:", IDC_WLAN_CLIENT_NETWORK_LABEL, IDC_WLAN_CLIENT_NETWORK, text},
            {L"Username:", IDC_WLAN_CLIENT_USER_LABEL, IDC_WLAN_CLIENT_USER, text},
            {L"Password:", IDC_WLAN_CLIENT_PASSWORD_LABEL, IDC_WLAN_CLIENT_PASSWORD, secret},
            {L"IP Address:", IDC_WLAN_CLIENT_ADDR_LABEL, IDC_WLAN_CLIENT_ADDR, readOnly}},
           y + 8, 4);
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(clientAt),
           GroupBox(L"Client", int(IDC_WLAN_CLIENT_GROUP), 2, clientTop, width - 4, y + 2 - clientTop));
  return t;
}

qwl::DialogTemplate NetworkResourcesPppTemplate() {
  qwl::DialogTemplate t = NetworkResourcesPage(IDD_NET_PPP, L"PPP");
  auto& c = t.controls;
  const qwl::DWORD text = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  NetworkResourcesLine(c, L"Mode:", IDC_PPP_MODE_LABEL, ComboBox(int(IDC_PPP_MODE), kFieldX, 4, kFieldWidth, 60), 0);
  NetworkResourcesLine(c, L"Dial Number:", IDC_PPP_DIAL_LABEL, NetworkResourcesField(IDC_PPP_DIAL, 1), 1);
  NetworkResourcesLine(c, L"APN:", IDC_PPP_APN_LABEL, NetworkResourcesField(IDC_PPP_APN, 2), 2);
  NetworkResourcesLine(c, L"Login:", IDC_PPP_LOGIN_LABEL, NetworkResourcesField(IDC_PPP_LOGIN, 3), 3);
  NetworkResourcesLine(c, L"Password:", IDC_PPP_PASSWORD_LABEL, NetworkResourcesField(IDC_PPP_PASSWORD, 4, text | qwl::ES_PASSWORD), 4);
  NetworkResourcesLine(c, L"Status:", IDC_PPP_STATUS_LABEL, NetworkResourcesField(IDC_PPP_STATUS, 5, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY), 5);
  const int buttonWidth = (kNetworkResourcesWidth - 12) / 2;
  c.push_back(PushButton(L"Dial", int(IDC_PPP_DIAL_NOW), 4, 4 + 6 * kRow, buttonWidth, 14));
  c.push_back(PushButton(L"Hang Up", int(IDC_PPP_HANG_UP), 8 + buttonWidth, 4 + 6 * kRow, buttonWidth, 14));
  return t;
}

// The cellular page: the two lists stacked on a portrait screen, side by side on a wide one.
qwl::DialogTemplate CellTemplate(qwl::UINT id, bool wide) {
  const int width = wide ? 2 * kNetworkResourcesWidth : kNetworkResourcesWidth;
  qwl::DialogTemplate t =
      qwl::tmpl::Dialog(id, width, kNetworkResourcesHeight, L"Cell", qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
  constexpr qwl::DWORD list =
      qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::WS_BORDER | qwl::WS_TABSTOP;
  auto& c = t.controls;
  if (wide) {
    const int left = (width - 12) * 7 / 10;
    const int right = width - 12 - left;
    c.push_back(LText(L"Virtual Communication Devices:", int(IDC_CELL_SLOTS_LABEL), 4, 4, left, 8));
    c.push_back(Control(L"", int(IDC_CELL_SLOTS), L"SysListView32", kChild | list, 4, 14, left, kNetworkResourcesHeight - 18));
    c.push_back(LText(L"Parameters:", int(IDC_CELL_PARAMETERS_LABEL), 8 + left, 4, right, 8));
    c.push_back(Control(L"", int(IDC_CELL_PARAMETERS), L"SysListView32", kChild | list, 8 + left, 14, right,
                        kNetworkResourcesHeight - 18));
  } else {
    const int inner = width - 8;
    c.push_back(LText(L"Virtual Communication Devices:", int(IDC_CELL_SLOTS_LABEL), 4, 4, inner, 8));
    c.push_back(Control(L"", int(IDC_CELL_SLOTS), L"SysListView32", kChild | list, 4, 14, inner, 52));
    c.push_back(LText(L"Parameters:", int(IDC_CELL_PARAMETERS_LABEL), 4, 70, inner, 8));
    c.push_back(
        Control(L"", int(IDC_CELL_PARAMETERS), L"SysListView32", kChild | list, 4, 80, inner, kNetworkResourcesHeight - 84));
  }
  return t;
}

void DrawCellDot(QPainter& p, double u, QColor fill) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fill.darker(170), 1.0 * u));
  QRadialGradient shade(QPointF(6.5 * u, 6 * u), 7 * u);
  shade.setColorAt(0, fill.lighter(150));
  shade.setColorAt(1, fill);
  p.setBrush(shade);
  p.drawEllipse(QRectF(2.5 * u, 2.5 * u, 11 * u, 11 * u));
}

// A blue cube; the locked one carries a padlock in its lower right corner.
void DrawCube(QPainter& p, double u, bool locked) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(20, 50, 110), 0.8 * u));
  const QPointF top[] = {{8 * u, 1.5 * u}, {14 * u, 4.5 * u}, {8 * u, 7.5 * u}, {2 * u, 4.5 * u}};
  const QPointF left[] = {{2 * u, 4.5 * u}, {8 * u, 7.5 * u}, {8 * u, 14.5 * u}, {2 * u, 11.5 * u}};
  const QPointF right[] = {{8 * u, 7.5 * u}, {14 * u, 4.5 * u}, {14 * u, 11.5 * u}, {8 * u, 14.5 * u}};
  p.setBrush(QColor(150, 190, 245));
  p.drawPolygon(top, 4);
  p.setBrush(QColor(70, 120, 210));
  p.drawPolygon(left, 4);
  p.setBrush(QColor(40, 85, 170));
  p.drawPolygon(right, 4);
  if (!locked) return;
  p.setPen(QPen(QColor(70, 50, 10), 1.4 * u));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(8.5 * u, 5 * u, 6 * u, 7 * u), 0, 180 * 16);
  p.setPen(QPen(QColor(70, 50, 10), 0.8 * u));
  p.setBrush(QColor(245, 195, 50));
  p.drawRect(QRectF(7.5 * u, 8.5 * u, 8 * u, 7 * u));
}

// Three linked computers: the sheet's caption icon.
void DrawNetworkIcon(QPainter& p, double u) {
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xB8, 0xD4, 0xF0));
  p.drawLine(QPointF(8 * u, 5 * u), QPointF(8 * u, 9 * u));
  p.drawLine(QPointF(3 * u, 9 * u), QPointF(13 * u, 9 * u));
  p.drawLine(QPointF(3 * u, 9 * u), QPointF(3 * u, 11 * u));
  p.drawLine(QPointF(13 * u, 9 * u), QPointF(13 * u, 11 * u));
  p.drawRect(QRectF(5 * u, 1 * u, 6 * u, 4 * u));
  p.drawRect(QRectF(0.5 * u, 11 * u, 5 * u, 4 * u));
  p.drawRect(QRectF(10.5 * u, 11 * u, 5 * u, 4 * u));
}

}  // namespace

void EnsureNetworkResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kNetworkResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(EthernetTemplate());
      module->AddTemplate(AddressTemplate(IDD_NET_IPV4, L"Eth.IPv4", false));
      module->AddTemplate(AddressTemplate(IDD_NET_IPV6, L"Eth.IPv6", true));
      module->AddTemplate(HostTemplate());
      module->AddTemplate(CredentialsTemplate());
      module->AddTemplate(TcpServerTemplate(IDD_NET_TCP_OLD, true));
      module->AddTemplate(TcpServerTemplate(IDD_NET_TCP_NEW, false));
      module->AddTemplate(TcpClientTemplate());
      module->AddTemplate(HttpTemplate());
      module->AddTemplate(FtpTemplate());
      module->AddTemplate(WlanTemplate(IDD_NET_WLAN, kNetworkResourcesWidth, false));
      module->AddTemplate(WlanTemplate(IDD_NET_WLAN_WIDE, 2 * kNetworkResourcesWidth, true));
      module->AddTemplate(NetworkResourcesPppTemplate());
      module->AddTemplate(CellTemplate(IDD_NET_CELL, false));
      module->AddTemplate(CellTemplate(IDD_NET_CELL_WIDE, true));
      module->AddMenu(IDR_CELL_SLOT_MENU,
                      std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu(
                          {{L"", 0, qwl::MF_POPUP,
                            {{L"Properties", ID_CELL_PROPERTIES},
                             {L"", 0, qwl::MF_SEPARATOR},
                             {L"Start Current Profile", ID_CELL_START},
                             {L"Stop Current Profile", ID_CELL_STOP},
                             {L"", 0, qwl::MF_SEPARATOR},
                             {L"Select Current Profile", 0, qwl::MF_POPUP, {{L"__DUMMY__", ID_CELL_PROFILES}}}}}})));
      module->AddMenu(IDR_CELL_PARAMETER_MENU,
                      std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu(
                          {{L"", 0, qwl::MF_POPUP,
                            {{L"Edit", ID_CELL_EDIT},
                             {L"", 0, qwl::MF_SEPARATOR},
                             {L"View", 0, qwl::MF_POPUP,
                              {{L"Overview", ID_CELL_VIEW_OVERVIEW}, {L"Detailed", ID_CELL_VIEW_DETAILED}}}}}})));
      module->AddIcon(IDI_CELL_NO_DRIVER, qwl::DrawnIcon([](QPainter& p, double u) { DrawCellDot(p, u, QColor(160, 160, 160)); }));
      module->AddIcon(IDI_CELL_RUNNING, qwl::DrawnIcon([](QPainter& p, double u) { DrawCellDot(p, u, QColor(60, 170, 70)); }));
      module->AddIcon(IDI_CELL_OFF, qwl::DrawnIcon([](QPainter& p, double u) { DrawCellDot(p, u, QColor(210, 55, 45)); }));
      module->AddIcon(IDI_CELL_STOPPING, qwl::DrawnIcon([](QPainter& p, double u) { DrawCellDot(p, u, QColor(235, 200, 40)); }));
      module->AddIcon(IDI_CELL_PARAMETER, qwl::DrawnIcon([](QPainter& p, double u) { DrawCube(p, u, false); }));
      module->AddIcon(IDI_CELL_PARAMETER_LOCKED, qwl::DrawnIcon([](QPainter& p, double u) { DrawCube(p, u, true); }));
      module->AddIcon(IDI_NETWORK, qwl::DrawnIcon(&DrawNetworkIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::network
