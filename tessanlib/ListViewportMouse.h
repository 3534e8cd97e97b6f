// A report list's own mouse messages: the list view's rows sit in its view's viewport, whose
// presses, moves and releases of the left button reach the list here as WM_LBUTTONDOWN,
// WM_MOUSEMOVE and WM_LBUTTONUP in the list's client coordinates. The view keeps its own handling.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

class QObject;

namespace qwl {
class ListCtrl;
}

namespace tessanlib {

// Starts the forwarding for a list whose window exists; it lasts as long as the object returned.
std::unique_ptr<QObject> ForwardViewportMouse(qwl::ListCtrl& list);

}  // namespace tessanlib
