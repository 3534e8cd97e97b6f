// The image buttons of the plot pages: a row of the button's control and its icon, bound and given
// their icons at the system's small-icon size in one step each. A button whose icon cannot be
// loaded shows its text.
//
// Thread safety: UI thread only.
#pragma once

#include <span>

#include "quilmet/BitmapButton.h"
#include "qwl/ddx.h"

namespace tessanlib::status {

struct PlotButton {
  qwl::UINT id;
  qwl::UINT icon;
};

// buttons[i] is the control of rows[i].
void BindPlotButtons(qwl::DataExchange* pDX, std::span<const PlotButton> rows, std::span<quilmet::CBitmapButton> buttons);
void SetPlotButtonIcons(std::span<const PlotButton> rows, std::span<quilmet::CBitmapButton> buttons);

}  // namespace tessanlib::status
