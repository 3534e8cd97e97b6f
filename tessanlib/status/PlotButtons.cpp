/*
 * Both functions pair rows with buttons by index and stop at the shorter of the two spans, so
 * surplus entries on either side are left alone.
 */
#include "tessanlib/status/PlotButtons.h"

#include <algorithm>

#include "qwl/screen.h"
#include "tessanlib/TessanLibApp.h"

namespace tessanlib::status {

void BindPlotButtons(qwl::DataExchange* pDX, std::span<const PlotButton> rows,
                     std::span<quilmet::CBitmapButton> buttons) {
  const std::size_t n = std::min(rows.size(), buttons.size());
  for (std::size_t i = 0; i < n; ++i) qwl::DDX_Control(pDX, int(rows[i].id), buttons[i]);
}

void SetPlotButtonIcons(std::span<const PlotButton> rows, std::span<quilmet::CBitmapButton> buttons) {
  const int side = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  const std::size_t n = std::min(rows.size(), buttons.size());
  for (std::size_t i = 0; i < n; ++i) {
    pellard::CIcon icon;
    // A failed load skips this button alone; the loop goes on with the next row.
    if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), rows[i].icon, side)) buttons[i].SetImage(icon);
  }
}

}  // namespace tessanlib::status
