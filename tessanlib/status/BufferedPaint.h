// The plots' paint step: the whole picture is drawn into an image of the client size and copied
// to the window in one step, so nothing flickers; when the image cannot be made, or the drawing
// answers false, the window keeps what it showed.
//
// Thread safety: UI thread, inside the window's WM_PAINT handler.
#pragma once

#include <functional>

#include "qwl/window.h"

class QPainter;

namespace tessanlib::status {

// render draws the client area of the given size; true when the picture reached the window.
bool PaintBuffered(qwl::Window& window, const std::function<bool(QPainter&, qwl::SIZE)>& render);

}  // namespace tessanlib::status
