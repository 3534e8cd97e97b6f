// Whether a sheet's pages hold their controls: every tab is shown in turn, then each page is
// measured, so a page laid out when it was first shown and resized later is caught as well as one
// laid out wrongly from the start.
//
// Thread safety: UI thread, inside the sheet's modal loop.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "qwl/sheet.h"
#include "qwl/window.h"

namespace ferrox::test {

// Shows every page of `sheet` (calling `shown` with each index while it is on top), then lists each
// page that leaves the sheet's client area and each control shown on a page that leaves the page's
// client rectangle. Empty when every page fits.
inline std::vector<std::string> ControlsOutsideTheirPages(qwl::PropertySheet& sheet,
                                                          const std::function<void(int)>& shown = {}) {
  std::vector<std::string> faults;
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    qwl::PropertyPage* page = sheet.GetPage(i);
    sheet.SetActivePage(page);
    if (sheet.GetActivePage() != page) faults.push_back("page " + std::to_string(i) + " did not open");
    if (shown) shown(i);
  }
  auto text = [](const qwl::RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  auto within = [](const qwl::RECT& r, const qwl::RECT& outer) {
    return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
  };
  // Screen rectangles of client areas: a hidden page maps to the screen as a shown one does.
  auto client = [](qwl::Window& w) {
    const QPoint at = w.GetWidget()->mapToGlobal(QPoint(0, 0));
    return qwl::RECT{at.x(), at.y(), at.x() + w.GetWidget()->width(), at.y() + w.GetWidget()->height()};
  };
  const qwl::RECT area = client(sheet);
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    qwl::PropertyPage* page = sheet.GetPage(i);
    if (!page->GetWidget()) continue;
    const qwl::RECT outer = client(*page);
    if (!within(outer, area)) faults.push_back("page " + std::to_string(i) + ": " + text(outer) + " in " + text(area));
    page->EnumChildWindows([&](qwl::Window* child) {
      if (!child->GetWidget() || !child->GetWidget()->isVisibleTo(page->GetWidget())) return true;
      qwl::RECT r{};
      child->GetWindowRect(&r);
      if (!within(r, outer)) {
        faults.push_back("control " + std::to_string(child->GetDlgCtrlID()) + " of page " + std::to_string(i) +
                         ": " + text(r) + " in " + text(outer));
      }
      return true;
    });
  }
  return faults;
}

}  // namespace ferrox::test
