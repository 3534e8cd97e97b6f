/*
 * Wraps a drawing function as an icon resource whose renderer paints any side asked for; a side of
 * 24 gives unit 1.5.
 */
#include "qwl/drawnicon.h"

namespace qwl {

IconResource DrawnIcon(IconDrawing draw) {
  IconResource r;
  r.sizes = {16, 24, 32, 48, 64};
  r.render = [draw = std::move(draw)](int side) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, side / 16.0);
    return img;
  };
  return r;
}

}  // namespace qwl
