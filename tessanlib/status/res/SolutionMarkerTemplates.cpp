#include "tessanlib/status/res/SolutionMarkerTemplates.h"

#include <QPainter>
#include <QPolygon>

namespace tessanlib::status {

namespace {

// One frame at the origin of the painter; s the frame's side (odd, so the centre is a pixel).
void SolutionMarkerTemplatesDrawFrame(QPainter& p, int frame, int s) {
  const int c = s / 2, r = s / 2 - 1;
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  switch (frame) {
    case 0:
      p.drawEllipse(QPoint(c, c), r - 1, r - 1);
      break;
    case 1:
      p.drawPolygon(QPolygon({QPoint(c, 1), QPoint(s - 2, s - 2), QPoint(1, s - 2)}));
      break;
    case 2:
      p.drawPolygon(QPolygon({QPoint(c, 0), QPoint(s - 1, c), QPoint(c, s - 1), QPoint(0, c)}));
      break;
    default:
      // An outlined square crossed through its centre, so it reads apart from the dot and the
      // diamond even in a pale colour.
      p.setBrush(Qt::NoBrush);
      p.drawRect(1, 1, s - 3, s - 3);
      p.drawLine(1, c, s - 2, c);
      p.drawLine(c, 1, c, s - 2);
      break;
  }
}

}  // namespace

QImage SolutionMarkerTemplate(bool large) {
  const int s = large ? kSolutionMarkerSideLarge : kSolutionMarkerSide;
  QImage strip(kSolutionMarkerFrames * s, s, QImage::Format_RGB888);
  strip.fill(QColor(255, 0, 255));
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int frame = 0; frame < kSolutionMarkerFrames; ++frame) {
    p.save();
    p.translate(frame * s, 0);
    SolutionMarkerTemplatesDrawFrame(p, frame, s);
    p.restore();
  }
  return strip;
}

}  // namespace tessanlib::status
