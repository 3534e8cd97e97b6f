#include "tessanlib/receiver/ReceiverInfoResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/ReceiverInfoItem.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"

namespace tessanlib::info {

namespace {

QRectF IconRect(double u, double x, double y, double w, double h) {
  return QRectF(x * u, y * u, w * u, h * u);
}

void ReceiverInfoResourcesPen(QPainter& p, double u, const QColor& c, double width = 1.2) {
  p.setPen(QPen(c, width * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void ReceiverInfoResourcesAddIcons(qwl::ResourceModule& m) {
  using qwl::DrawnIcon;
  // The receiver: a survey antenna dome on its pole.
  auto receiver = [](QPainter& p, double u) {
    p.setRenderHint(QPainter::Antialiasing);
    ReceiverInfoResourcesPen(p, u, QColor(40, 60, 90));
    p.setBrush(QColor(250, 200, 60));
    p.drawChord(IconRect(u, 2, 2, 12, 10), 0, 180 * 16);
    p.drawLine(QPointF(2 * u, 7 * u), QPointF(14 * u, 7 * u));
    p.drawLine(QPointF(8 * u, 7 * u), QPointF(8 * u, 15 * u));
  };
  m.AddIcon(ICON_RECEIVER, DrawnIcon(receiver));
  m.AddIcon(IDI_RECEIVER_INFO, DrawnIcon([receiver](QPainter& p, double u) {
              receiver(p, u);
              p.setBrush(QColor(30, 110, 200));
              p.setPen(Qt::NoPen);
              p.drawEllipse(IconRect(u, 9, 9, 7, 7));
              p.setPen(QPen(Qt::white, 1.3 * u));
              p.drawLine(QPointF(12.5 * u, 11.8 * u), QPointF(12.5 * u, 14.5 * u));
              p.drawPoint(QPointF(12.5 * u, 10.3 * u));
            }));
  m.AddIcon(ICON_PROCESSOR, DrawnIcon([](QPainter& p, double u) {  // a chip with its pins
              p.setRenderHint(QPainter::Antialiasing);
              ReceiverInfoResourcesPen(p, u, QColor(70, 70, 80));
              for (int i = 0; i < 3; ++i) {
                const double c = 5.5 + 2.5 * i;
                p.drawLine(QPointF(c * u, 1 * u), QPointF(c * u, 15 * u));
                p.drawLine(QPointF(1 * u, c * u), QPointF(15 * u, c * u));
              }
              p.setBrush(QColor(60, 130, 80));
              p.drawRect(IconRect(u, 3.5, 3.5, 9, 9));
            }));
  m.AddIcon(ICON_MEMORY, DrawnIcon([](QPainter& p, double u) {  // a memory module
              p.setRenderHint(QPainter::Antialiasing);
              ReceiverInfoResourcesPen(p, u, QColor(40, 90, 40));
              p.setBrush(QColor(90, 170, 90));
              p.drawRect(IconRect(u, 1, 4, 14, 7));
              p.setBrush(QColor(30, 30, 30));
              for (int i = 0; i < 3; ++i) p.drawRect(IconRect(u, 2.5 + 4 * i, 5.5, 3, 4));
              ReceiverInfoResourcesPen(p, u, QColor(200, 160, 40));
              for (int i = 0; i < 6; ++i) p.drawLine(QPointF((2.5 + 2 * i) * u, 11 * u), QPointF((2.5 + 2 * i) * u, 13 * u));
            }));
  m.AddIcon(ICON_STORAGE, DrawnIcon([](QPainter& p, double u) {  // a memory card
              p.setRenderHint(QPainter::Antialiasing);
              ReceiverInfoResourcesPen(p, u, QColor(50, 50, 90));
              p.setBrush(QColor(90, 110, 190));
              QPainterPath card;
              card.moveTo(4 * u, 1 * u);
              card.lineTo(13 * u, 1 * u);
              card.lineTo(13 * u, 15 * u);
              card.lineTo(3 * u, 15 * u);
              card.lineTo(3 * u, 4 * u);
              card.closeSubpath();
              p.drawPath(card);
              ReceiverInfoResourcesPen(p, u, QColor(230, 230, 240));
              for (int i = 0; i < 3; ++i) p.drawLine(QPointF((6 + 2.5 * i) * u, 2.5 * u), QPointF((6 + 2.5 * i) * u, 5 * u));
            }));
  m.AddIcon(ICON_POWER, DrawnIcon([](QPainter& p, double u) {  // a battery
              p.setRenderHint(QPainter::Antialiasing);
              ReceiverInfoResourcesPen(p, u, QColor(60, 60, 60));
              p.setBrush(Qt::white);
              p.drawRect(IconRect(u, 1.5, 4, 12, 8));
              p.setBrush(QColor(60, 60, 60));
              p.drawRect(IconRect(u, 13.5, 6, 1.5, 4));
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(70, 180, 70));
              p.drawRect(IconRect(u, 3, 5.5, 7, 5));
            }));
  m.AddIcon(ICON_VALID, DrawnIcon([](QPainter& p, double u) {  // a green tick
              p.setRenderHint(QPainter::Antialiasing);
              ReceiverInfoResourcesPen(p, u, QColor(20, 150, 40), 2.2);
              p.drawPolyline(QPolygonF({QPointF(3 * u, 8.5 * u), QPointF(6.5 * u, 12 * u), QPointF(13 * u, 4 * u)}));
            }));
  m.AddIcon(ICON_NOT_VALID, DrawnIcon([](QPainter& p, double u) {  // a red cross
              p.setRenderHint(QPainter::Antialiasing);
              ReceiverInfoResourcesPen(p, u, QColor(200, 30, 30), 2.2);
              p.drawLine(QPointF(4 * u, 4 * u), QPointF(12 * u, 12 * u));
              p.drawLine(QPointF(12 * u, 4 * u), QPointF(4 * u, 12 * u));
            }));
}

qwl::DialogTemplate InfoTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t;
  t.id = IDD_RECEIVER_INFO;
  t.cx = 155;
  t.cy = 180;
  t.style = qwl::WS_POPUP | qwl::WS_CAPTION | qwl::WS_SYSMENU | qwl::WS_THICKFRAME | qwl::WS_MINIMIZEBOX |
            qwl::WS_MAXIMIZEBOX | qwl::DS_SETFONT;
  t.caption = PlainText(IDS_INFO_CAPTION);
  t.fontFace = L"Tahoma";
  t.pointSize = 8;
  // Report view, owner-drawn fixed rows, owner data, align left, a header without sorting.
  t.controls.push_back(Control(L"", IDC_INFO_LIST, L"SysListView32", kChild | 0x9C01 | qwl::WS_BORDER | qwl::WS_TABSTOP,
                               2, 2, 151, 161));
  // The button's text is the template's own: string 3215 of the library is the first plot's title.
  t.controls.push_back(PushButton(L"Save to File", IDC_SAVE_TO_FILE, 86, 165, 67, 14));
  return t;
}

std::shared_ptr<qwl::MenuModel> InfoMenu() {
  return qwl::BuildMenu({{PlainText(IDS_COPY_TO_CLIPBOARD),
                          0,
                          qwl::MF_POPUP,
                          {{PlainText(IDS_ALL_ITEMS), ID_COPY_ALL_ITEMS},
                           {PlainText(IDS_SELECTED_ITEMS), ID_COPY_SELECTED_ITEMS},
                           {L"", 0, qwl::MF_SEPARATOR},
                           {PlainText(IDS_INCLUDE_HEADER), ID_INCLUDE_HEADER}}}});
}

}  // namespace

void EnsureReceiverInfoResources() {
  static const bool registered = [] {
    (void)g_TessanLibApp.GetModuleState();  // the module exists once the application object does
    qwl::ResourceModule* module = qwl::ResourceModule::Find(tessanlib::kModuleName);
    if (!module) return false;
    ReceiverInfoResourcesAddIcons(*module);
    module->AddTemplate(InfoTemplate());
    module->AddMenu(IDR_INFO_MENU, std::make_shared<qwl::MenuTemplate>(InfoMenu()));
    return true;
  }();
  (void)registered;
}

}  // namespace tessanlib::info
