// The shared icon library "Mossbank": the program's own pictures, drawn at the size asked for.
//
// 106 connected, 107 not connected, 108-115 the eight frames of the detecting animation,
// 116 NTRIP, 118 clocks, 120 a warning sign.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "qwl/drawnicon.h"
#include "qwl/resources.h"

namespace qwl {

namespace {

const auto Icon = DrawnIcon;

// Coordinates are multiplied by s, which puts the pictures on a grid of 16 units with its centre
// at (8, 8). The disc spans 1 to 15, and its outline, one unit wide, reaches 0.5 to 15.5, so it
// just stays inside. The outline pen and the fill remain set on return, so the caller must set its
// own pen before drawing the mark on top.
void Badge(QPainter& p, double s, QColor fill) {
  p.setPen(QPen(fill.darker(150), s));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1 * s, 1 * s, 14 * s, 14 * s));
}

void Register(ResourceModule& m) {
  m.AddIcon(106, Icon([](QPainter& p, double s) {
              Badge(p, s, QColor(0x2E, 0x9E, 0x3E));
              p.setPen(QPen(Qt::white, 1.8 * s, Qt::SolidLine, Qt::RoundCap));
              p.drawPolyline(
                  QPolygonF({QPointF(4.5 * s, 8.5 * s), QPointF(7 * s, 11 * s), QPointF(11.5 * s, 5 * s)}));
            }));
  m.AddIcon(107, Icon([](QPainter& p, double s) {
              Badge(p, s, QColor(0xC6, 0x28, 0x28));
              p.setPen(QPen(Qt::white, 1.8 * s, Qt::SolidLine, Qt::RoundCap));
              p.drawLine(QPointF(5 * s, 5 * s), QPointF(11 * s, 11 * s));
              p.drawLine(QPointF(11 * s, 5 * s), QPointF(5 * s, 11 * s));
            }));
  for (int frame = 0; frame < 8; ++frame) {
    // The ids run from 108 + 0 to 108 + 7 = 115. The frame number is captured by value because the
    // drawing code can run after the loop variable is gone.
    m.AddIcon(static_cast<UINT>(108 + frame), Icon([frame](QPainter& p, double s) {
                // Eight dots round a ring; the frame's dot is the bright one.
                for (int k = 0; k < 8; ++k) {
                  // The dots stand 45 degrees apart. Taking off 90 puts dot 0 at the top, and as y
                  // grows downwards the numbers run clockwise: k = 2 gives 0 degrees, the point
                  // (13.5, 8) at the right.
                  const double a = (k * 45.0 - 90.0) * 3.14159265358979 / 180.0;
                  const QPointF c(8 * s + 5.5 * s * std::cos(a), 8 * s + 5.5 * s * std::sin(a));
                  p.setPen(Qt::NoPen);
                  p.setBrush(k == frame ? QColor(0x00, 0x55, 0xCC) : QColor(0xB0, 0xC4, 0xDE));
                  p.drawEllipse(c, 1.6 * s, 1.6 * s);
                }
              }));
  }
  m.AddIcon(116, Icon([](QPainter& p, double s) {
              p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.4 * s));
              p.drawLine(QPointF(8 * s, 6 * s), QPointF(4.5 * s, 15 * s));
              p.drawLine(QPointF(8 * s, 6 * s), QPointF(11.5 * s, 15 * s));
              p.drawLine(QPointF(6 * s, 11 * s), QPointF(10 * s, 11 * s));
              p.setPen(QPen(QColor(0x00, 0x55, 0xCC), 1.2 * s));
              p.setBrush(Qt::NoBrush);
              // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
              // Starting at 30 and spanning 120 ends at 150, an arc even about the top. Both
              // rectangles are centred on (8, 6), where the two legs meet.
              p.drawArc(QRectF(3 * s, 1 * s, 10 * s, 10 * s), 30 * 16, 120 * 16);
              p.drawArc(QRectF(5 * s, 3 * s, 6 * s, 6 * s), 30 * 16, 120 * 16);
            }));
  m.AddIcon(118, Icon([](QPainter& p, double s) {
              p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.2 * s));
              p.setBrush(Qt::white);
              p.drawEllipse(QRectF(1.5 * s, 1.5 * s, 13 * s, 13 * s));
              p.drawLine(QPointF(8 * s, 8 * s), QPointF(8 * s, 4 * s));
              p.drawLine(QPointF(8 * s, 8 * s), QPointF(11 * s, 9.5 * s));
            }));
  m.AddIcon(120, Icon([](QPainter& p, double s) {
              QPainterPath t;
              t.moveTo(8 * s, 1.5 * s);
              t.lineTo(15 * s, 14.5 * s);
              t.lineTo(1 * s, 14.5 * s);
              t.closeSubpath();
              p.setPen(QPen(QColor(0x80, 0x60, 0x00), s));
              p.setBrush(QColor(0xFF, 0xC8, 0x00));
              p.drawPath(t);
              p.setPen(QPen(Qt::black, 1.6 * s, Qt::SolidLine, Qt::RoundCap));
              p.drawLine(QPointF(8 * s, 5.5 * s), QPointF(8 * s, 10 * s));
              // A point takes its size from the pen, so the round cap makes this a dot 1.6 units
              // wide.
              p.drawPoint(QPointF(8 * s, 12.5 * s));
            }));
}

}  // namespace

// The static's initialiser runs once, even when several threads arrive together. Nothing called
// from it may look up a resource, since that would enter this function again during the
// initialisation. The module is never deleted, so pointers to its icons stay good until the
// process ends.
void EnsureBuiltInModules() {
  static ResourceModule* mossbank = [] {
    auto* m = new ResourceModule("Mossbank");
    Register(*m);
    return m;
  }();
  (void)mossbank;
}

}  // namespace qwl
