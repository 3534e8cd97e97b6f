#include "corvelui/CorvelUIResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/wintypes.h>

#include <pellard/stringtable.h>

#include <QPainterPath>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"
#include "corvelui/DeviceResources.h"
#include "corvelui/PropertyResources.h"
// The terminal and its tools.
#include "corvelui/TerminalResources.h"

namespace {

using qwl::DrawnIcon;

const pellard::StringRow kCorvelUIResourcesStrings[] = {
    {IDS_NONE, L"None"},
    {IDS_PORT_NAME, L"Port Name"},
    {IDS_DEVICE_NAME, L"Device Name"},
    {IDS_SERIAL_PORT, L"Serial Port"},
    {IDS_BLUETOOTH, L"Bluetooth"},
    {IDS_BLUETOOTH_LE, L"Bluetooth LE"},
    {IDS_NETWORK_TCP, L"Network (TCP)"},
    {IDS_NETWORK_UDP, L"Network (UDP)"},
};
const pellard::StringTableRegistrar kCorvelUIResourcesStringRegistrar(kCorvelUIModuleName, kCorvelUIResourcesStrings);

const QColor kInk(0x33, 0x33, 0x33);
const QColor kBlue(0x00, 0x55, 0xCC);
const QColor kPale(0xDD, 0xE6, 0xF2);
const QColor kScreen(0x7F, 0xB2, 0xE5);

void Pen(QPainter& p, double u, QColor c = kInk, double width = 1.0) {
  p.setPen(QPen(c, width * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
QRectF R(double u, double x, double y, double w, double h) { return QRectF(x * u, y * u, w * u, h * u); }
QPointF P(double u, double x, double y) { return QPointF(x * u, y * u); }

// The Bluetooth rune in a box of the grid.
void Rune(QPainter& p, double u, QColor c) {
  Pen(p, u, c, 1.4);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({P(u, 5, 5), P(u, 11, 10.5), P(u, 8, 13.5), P(u, 8, 2.5), P(u, 11, 5.5), P(u, 5, 11)}));
}

// A monitor with its foot; screen() draws on the screen area.
void Monitor(QPainter& p, double u) {
  Pen(p, u);
  p.setBrush(kPale);
  p.drawRoundedRect(R(u, 1.5, 2, 13, 9), 1 * u, 1 * u);
  p.setBrush(kScreen);
  p.drawRect(R(u, 3, 3.5, 10, 6));
  p.drawLine(P(u, 8, 11), P(u, 8, 13));
  p.drawLine(P(u, 5, 14), P(u, 11, 14));
}

void Globe(QPainter& p, double u, double cx, double cy, double r) {
  Pen(p, u, kBlue, 0.9);
  p.setBrush(Qt::white);
  p.drawEllipse(P(u, cx, cy), r * u, r * u);
  p.drawEllipse(P(u, cx, cy), r * 0.45 * u, r * u);
  p.drawLine(P(u, cx - r, cy), P(u, cx + r, cy));
}

void Body(QPainter& p, double u, QRectF box, double radius = 1.0) {
  Pen(p, u);
  p.setBrush(kPale);
  p.drawRoundedRect(box, radius * u, radius * u);
}

// An upright cube seen from above the front corner: centre (cx, cy), half width h.
void Cube(QPainter& p, double u, double cx, double cy, double h) {
  const QPointF top(P(u, cx, cy - h)), left(P(u, cx - h, cy - h / 2)), right(P(u, cx + h, cy - h / 2));
  const QPointF centre(P(u, cx, cy)), bottomLeft(P(u, cx - h, cy + h / 2)),
      bottomRight(P(u, cx + h, cy + h / 2));
  const QPointF bottom(P(u, cx, cy + h));
  Pen(p, u, QColor(0x00, 0x33, 0x80), 0.8);
  p.setBrush(QColor(0x66, 0x99, 0xEE));
  p.drawPolygon(QPolygonF({top, right, centre, left}));
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({left, centre, bottom, bottomLeft}));
  p.setBrush(QColor(0x00, 0x44, 0xA8));
  p.drawPolygon(QPolygonF({centre, right, bottomRight, bottom}));
}

void AddIcons(qwl::ResourceModule& m) {
  m.AddIcon(6000, DrawnIcon([](QPainter& p, double u) { Rune(p, u, kBlue); }));
  m.AddIcon(6001, DrawnIcon([](QPainter& p, double u) {  // serial connector: a D-shell with pins
              Pen(p, u);
              p.setBrush(kPale);
              p.drawPolygon(QPolygonF({P(u, 1.5, 5), P(u, 14.5, 5), P(u, 13, 11), P(u, 3, 11)}));
              p.setPen(Qt::NoPen);
              p.setBrush(kInk);
              for (int i = 0; i < 5; ++i) p.drawEllipse(P(u, 4 + i * 2, 7), 0.6 * u, 0.6 * u);
              for (int i = 0; i < 4; ++i) p.drawEllipse(P(u, 5 + i * 2, 9), 0.6 * u, 0.6 * u);
            }));
  m.AddIcon(6002, DrawnIcon([](QPainter& p, double u) {  // scanner: a flat bed with its light
              Body(p, u, R(u, 1, 6, 14, 6));
              Pen(p, u, kBlue, 1.2);
              p.drawLine(P(u, 3, 8.5), P(u, 13, 8.5));
              Pen(p, u);
              p.drawLine(P(u, 1, 6), P(u, 4, 3));
              p.drawLine(P(u, 4, 3), P(u, 15, 3));
            }));
  m.AddIcon(6003, DrawnIcon([](QPainter& p, double u) {  // video camera
              Body(p, u, R(u, 1, 5, 10, 7));
              p.setBrush(kInk);
              p.drawPolygon(QPolygonF({P(u, 11, 7.5), P(u, 15, 5), P(u, 15, 12), P(u, 11, 9.5)}));
              p.setBrush(kScreen);
              p.drawEllipse(P(u, 4, 8.5), 1.5 * u, 1.5 * u);
            }));
  m.AddIcon(6004, DrawnIcon([](QPainter& p, double u) { Monitor(p, u); }));
  m.AddIcon(6005, DrawnIcon([](QPainter& p, double u) {  // handheld computer
              Body(p, u, R(u, 4, 1, 8, 14), 1.5);
              p.setBrush(kScreen);
              p.drawRect(R(u, 5.5, 2.5, 5, 6));
              p.setBrush(kInk);
              for (int i = 0; i < 3; ++i) p.drawEllipse(P(u, 6 + i * 2, 11.5), 0.6 * u, 0.6 * u);
            }));
  m.AddIcon(6006, DrawnIcon([](QPainter& p, double u) {  // imaging device: a framed picture
              Body(p, u, R(u, 1.5, 2.5, 13, 11), 0.5);
              p.setBrush(QColor(0x4C, 0xAF, 0x50));
              p.setPen(Qt::NoPen);
              p.drawPolygon(QPolygonF({P(u, 3, 12), P(u, 7, 6.5), P(u, 10, 10), P(u, 11.5, 8.5), P(u, 13, 12)}));
              p.setBrush(QColor(0xFF, 0xC1, 0x07));
              p.drawEllipse(P(u, 11, 5), 1.2 * u, 1.2 * u);
            }));
  m.AddIcon(6007, DrawnIcon([](QPainter& p, double u) {  // computer with a globe
              Monitor(p, u);
              Globe(p, u, 11.5, 10.5, 3.5);
            }));
  m.AddIcon(6008, DrawnIcon([](QPainter& p, double u) {  // mobile phone
              Body(p, u, R(u, 5, 1, 6.5, 14), 1.5);
              p.setBrush(kScreen);
              p.drawRect(R(u, 6.2, 3, 4.1, 7));
              p.setBrush(kInk);
              p.drawEllipse(P(u, 8.25, 12.5), 0.8 * u, 0.8 * u);
            }));
  m.AddIcon(6009, DrawnIcon([](QPainter& p, double u) {  // camera
              Body(p, u, R(u, 1, 4.5, 14, 9));
              p.drawRect(R(u, 5, 3, 4, 1.5));
              p.setBrush(kScreen);
              p.drawEllipse(P(u, 8, 9), 3 * u, 3 * u);
            }));
  m.AddIcon(6010, DrawnIcon([](QPainter& p, double u) {  // printer
              Pen(p, u);
              p.setBrush(Qt::white);
              p.drawRect(R(u, 4, 1.5, 8, 5));
              Body(p, u, R(u, 1.5, 6, 13, 6));
              p.setBrush(Qt::white);
              p.drawRect(R(u, 4, 10, 8, 4.5));
              p.drawLine(P(u, 5.5, 12), P(u, 10.5, 12));
            }));
  m.AddIcon(6012, DrawnIcon([](QPainter& p, double u) {  // terminal: a prompt on a dark screen
              Pen(p, u);
              p.setBrush(QColor(0x20, 0x20, 0x20));
              p.drawRoundedRect(R(u, 1, 2, 14, 12), 1 * u, 1 * u);
              Pen(p, u, QColor(0x66, 0xDD, 0x66), 1.3);
              p.drawPolyline(QPolygonF({P(u, 3.5, 5.5), P(u, 6, 8), P(u, 3.5, 10.5)}));
              p.drawLine(P(u, 7.5, 11), P(u, 11.5, 11));
            }));
  m.AddIcon(6026, DrawnIcon([](QPainter& p, double u) {  // USB trident
              Pen(p, u, kInk, 1.2);
              p.setBrush(kInk);
              p.drawLine(P(u, 8, 2.5), P(u, 8, 13));
              p.drawPolygon(QPolygonF({P(u, 8, 1), P(u, 9.5, 3.5), P(u, 6.5, 3.5)}));
              p.drawEllipse(P(u, 8, 13.5), 1.3 * u, 1.3 * u);
              p.setBrush(Qt::NoBrush);
              p.drawPolyline(QPolygonF({P(u, 8, 10), P(u, 4, 7.5), P(u, 4, 5.5)}));
              p.drawPolyline(QPolygonF({P(u, 8, 8.5), P(u, 12, 6.5), P(u, 12, 4.5)}));
              p.drawEllipse(P(u, 4, 4.8), 0.9 * u, 0.9 * u);
              p.drawRect(R(u, 11.2, 3.2, 1.6, 1.6));
            }));
  m.AddIcon(6027, DrawnIcon([](QPainter& p, double u) {  // collapsed: a plus in a box
              Pen(p, u);
              p.setBrush(Qt::white);
              p.drawRect(R(u, 3.5, 3.5, 9, 9));
              p.drawLine(P(u, 5.5, 8), P(u, 10.5, 8));
              p.drawLine(P(u, 8, 5.5), P(u, 8, 10.5));
            }));
  m.AddIcon(6028, DrawnIcon([](QPainter& p, double u) {  // expanded: a minus in a box
              Pen(p, u);
              p.setBrush(Qt::white);
              p.drawRect(R(u, 3.5, 3.5, 9, 9));
              p.drawLine(P(u, 5.5, 8), P(u, 10.5, 8));
            }));
  m.AddIcon(6029, DrawnIcon([](QPainter& p, double u) {  // an item: a small filled square
              p.setPen(Qt::NoPen);
              p.setBrush(kBlue);
              p.drawRect(R(u, 6, 6, 4, 4));
            }));
  m.AddIcon(6030, DrawnIcon([](QPainter& p, double u) {  // menu: three bars
              Pen(p, u, kInk, 1.6);
              for (int i = 0; i < 3; ++i) p.drawLine(P(u, 3, 4.5 + i * 3.5), P(u, 13, 4.5 + i * 3.5));
            }));
  m.AddIcon(6031, DrawnIcon([](QPainter& p, double u) { Globe(p, u, 8, 8, 6.5); }));
  m.AddIcon(6048,
            DrawnIcon([](QPainter& p, double u) { Cube(p, u, 8, 8.5, 6); }));  // full access: a blue cube
  m.AddIcon(6049, DrawnIcon([](QPainter& p, double u) {  // read-only: the cube with a grey padlock
              Cube(p, u, 7, 7.5, 5.5);
              Pen(p, u, kInk, 1.0);
              p.setBrush(Qt::NoBrush);
              p.drawArc(R(u, 9.5, 7, 4, 5), 0, 180 * 16);
              p.setBrush(QColor(0x9E, 0x9E, 0x9E));
              p.drawRoundedRect(R(u, 8.5, 9.5, 6, 5), 0.8 * u, 0.8 * u);
            }));
  m.AddIcon(6050,
            DrawnIcon([](QPainter& p, double u) {  // heading: a yellow block linked to two smaller blocks
              Pen(p, u);
              p.drawPolyline(QPolygonF({P(u, 4.5, 7), P(u, 4.5, 12.5), P(u, 9, 12.5)}));
              p.drawLine(P(u, 4.5, 8.5), P(u, 9, 8.5));
              p.setBrush(QColor(0xF2, 0xC9, 0x4C));
              p.drawRect(R(u, 1.5, 1.5, 6, 5.5));
              p.setBrush(kPale);
              p.drawRect(R(u, 9, 6.5, 5, 4));
              p.drawRect(R(u, 9, 10.5, 5, 4));
            }));
  m.AddIcon(6051, DrawnIcon([](QPainter& p, double u) {  // connection: two plugs meeting
              Pen(p, u, kInk, 1.2);
              p.setBrush(kBlue);
              p.drawRoundedRect(R(u, 1.5, 5.5, 5, 5), 1 * u, 1 * u);
              p.setBrush(QColor(0x2E, 0x9E, 0x3E));
              p.drawRoundedRect(R(u, 9.5, 5.5, 5, 5), 1 * u, 1 * u);
              p.drawLine(P(u, 6.5, 7), P(u, 9.5, 7));
              p.drawLine(P(u, 6.5, 9), P(u, 9.5, 9));
            }));
  m.AddIcon(6061, DrawnIcon([](QPainter& p, double u) {  // Bluetooth LE: the rune on a blue tile
              p.setPen(Qt::NoPen);
              p.setBrush(kBlue);
              p.drawRoundedRect(R(u, 1, 1, 14, 14), 3 * u, 3 * u);
              Rune(p, u, Qt::white);
            }));
}

qwl::ControlTemplate CorvelUIResourcesHidden(qwl::ControlTemplate c) {
  c.style &= ~qwl::WS_VISIBLE;
  return c;
}

// One connect template: the control rectangles of a screen shape (dialog units).
struct ConnectLayout {
  qwl::UINT id;
  int cx, cy;
  int groupW;       // width of the two top groups
  int addressW;     // width of the address edit; "..." sits right of it
  int rowTTR;       // y of the pass-through row
  bool sideBySide;  // check box and receiver-port combo on one row
  int connectY;
};

qwl::DialogTemplate ConnectTemplate(const ConnectLayout& l) {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t;
  t.id = l.id;
  t.cx = l.cx;
  t.cy = l.cy;
  t.caption = L"Connection Parameters";
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  t.controls.push_back(GroupBox(L"Connect Using", IDC_CONNECT_USING, 5, 4, l.groupW, 30));
  t.controls.push_back(ComboBox(IDC_TRANSPORT, 11, 15, l.groupW - 12, 80));
  t.controls.push_back(GroupBox(L"Port Name/Device Name", IDC_ADDRESS_GROUP, 5, 38, l.groupW, 30));
  t.controls.push_back(EditText(IDC_ADDRESS, 11, 49, l.addressW, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  t.controls.push_back(PushButton(L"...", IDC_BROWSE, 11 + l.addressW + 3, 49, l.groupW - l.addressW - 15, 13));
  if (l.sideBySide) {
    const int half = (l.groupW - 12) / 2;
    t.controls.push_back(CorvelUIResourcesHidden(GroupBox(L"Receiver Port", IDC_RECEIVER_PORT_GROUP, 5, l.rowTTR, l.groupW, 30)));
    t.controls.push_back(CorvelUIResourcesHidden(AutoCheckBox(L"Secondary Receiver", IDC_SECONDARY_RECEIVER, 11, l.rowTTR + 12,
                                             half - 4, 12)));
    t.controls.push_back(CorvelUIResourcesHidden(ComboBox(IDC_RECEIVER_PORT, 11 + half, l.rowTTR + 11, half, 80)));
  } else {
    t.controls.push_back(CorvelUIResourcesHidden(AutoCheckBox(L"Secondary Receiver", IDC_SECONDARY_RECEIVER, 8, l.rowTTR,
                                             l.groupW - 6, 12)));
    t.controls.push_back(CorvelUIResourcesHidden(GroupBox(L"Receiver Port", IDC_RECEIVER_PORT_GROUP, 5, l.rowTTR + 14, l.groupW, 30)));
    t.controls.push_back(CorvelUIResourcesHidden(ComboBox(IDC_RECEIVER_PORT, 11, l.rowTTR + 25, l.groupW - 12, 80)));
  }
  t.controls.push_back(DefPushButton(L"Connect", IDC_CONNECT, (l.cx - 56) / 2, l.connectY, 56, 16));
  return t;
}

}  // namespace

void RegisterCorvelUIResources(qwl::ResourceModule& module) {
  AddIcons(module);
  RegisterPropertyResources(module);
  module.AddTemplate(ConnectTemplate({IDD_CONNECT_PORTRAIT, 155, 180, 145, 110, 74, false, 158}));
  module.AddTemplate(ConnectTemplate({IDD_CONNECT_WIDE, 210, 130, 200, 165, 72, true, 108}));
  // The device lists keep their templates, menus and strings in a file of their own.
  RegisterDeviceResources(module);
  // The terminal and its tools.
  RegisterTerminalResources(module);
  // The detection and modem dialogs keep theirs in a file of their own.
  RegisterDetectResources(module);
}
