#include "tessanlib/status/res/SatelliteTemplates.h"

#include <QPainter>

namespace tessanlib::status {

namespace {

const QColor kKey(255, 0, 255);
const QColor kLight(0, 255, 0);
const QColor kMid(0, 196, 0);
const QColor kDark(0, 96, 0);
const QColor kFlash(237, 28, 36);

// One frame at the origin of the painter; s the frame's side.
void SatelliteTemplatesDrawFrame(QPainter& p, int s, bool wings, bool scintillation) {
  // Body: a square in the middle, lit on its upper half.
  const int b0 = s * 5 / 16, b1 = s - b0;
  p.fillRect(b0, b0, b1 - b0, b1 - b0, kMid);
  p.fillRect(b0, b0, b1 - b0, (b1 - b0) / 2, kLight);
  p.setPen(Qt::black);
  p.drawRect(b0, b0, b1 - b0 - 1, b1 - b0 - 1);
  if (wings) {
    // Two panels on short booms, striped with their cells. The frame's outer columns stay
    // clear: a count drawn right beside the icon would otherwise touch its wing.
    const int wh = s * 7 / 16, wy = (s - wh) / 2, gap = qMax(1, s / 16);
    const int ww = b0 - gap - 1;
    for (const int x : {1, b1 + gap}) {
      p.fillRect(x, wy, ww, wh, kMid);
      p.setPen(kDark);
      for (int y = wy + 2; y < wy + wh - 1; y += 2) p.drawLine(x + 1, y, x + ww - 2, y);
      p.setPen(Qt::black);
      p.drawRect(x, wy, ww - 1, wh - 1);
    }
    p.drawLine(b0 - gap - 1, s / 2, b0 - 1, s / 2);
    p.drawLine(b1, s / 2, b1 + gap, s / 2);
  }
  if (scintillation) {
    const QPoint bolt[] = {{s / 8, 0}, {s / 2, s * 7 / 16}, {s * 5 / 16, s / 2}, {s - 2, s - 2}};
    p.setPen(QPen(kFlash, qMax(1, s / 16)));
    p.drawPolyline(bolt, 4);
  }
}

}  // namespace

QImage SatelliteTemplate(int size, bool scintillation) {
  QImage strip(2 * size, size, QImage::Format_RGB888);
  strip.fill(kKey);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing, false);
  SatelliteTemplatesDrawFrame(p, size, true, scintillation);
  p.translate(size, 0);
  SatelliteTemplatesDrawFrame(p, size, false, scintillation);
  return strip;
}

}  // namespace tessanlib::status
