// An icon resource drawn by code at every size asked for: the painter is set up for a 16 x 16
// design grid (one unit = side / 16 pixels), antialiased, on a transparent square.
//
// Thread safety: the rendering runs wherever the icon is loaded (the UI thread).
#pragma once

#include <qwl/resources.h>

#include <QPainter>
#include <functional>

namespace qwl {

using IconDrawing = std::function<void(QPainter& painter, double unit)>;

IconResource DrawnIcon(IconDrawing draw);

}  // namespace qwl
