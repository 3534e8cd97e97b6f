// Whether a sheet's pages hold their controls: every tab is shown in turn, then each page is
// measured, so a page laid out when it was first shown and resized later is caught as well as one
// laid out wrongly from the start.
//
// Thread safety: UI thread, inside the sheet's modal loop.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "qwl/harness/services.h"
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
  auto client = [](const QWidget& w) {
    const QPoint at = w.mapToGlobal(QPoint(0, 0));
    return qwl::RECT{at.x(), at.y(), at.x() + w.width(), at.y() + w.height()};
  };
  const qwl::RECT area = client(*sheet.GetWidget());
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    qwl::PropertyPage* page = sheet.GetPage(i);
    if (!page->GetWidget()) continue;
    // The page's place in the sheet (a page that scrolls is larger than its place) and the
    // page's own area, which holds its controls.
    const qwl::RECT place = client(*page->GetPlacedWidget());
    if (!within(place, area)) faults.push_back("page " + std::to_string(i) + ": " + text(place) + " in " + text(area));
    const qwl::RECT outer = client(*page->GetWidget());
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

// The same, with a picture of each page as it is shown ("<name>-page<i>.png" in QWL_SCREENSHOT_DIR
// when that is set).
inline std::vector<std::string> ControlsOutsideTheirPagesPictured(qwl::PropertySheet& sheet, const QString& name) {
  const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  return ControlsOutsideTheirPages(sheet, [&](int i) {
    if (dir.isEmpty()) return;
    QCoreApplication::processEvents();
    qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/%2-page%3.png").arg(dir, name).arg(i));
  });
}

// The two handheld screens a layout is checked on.
struct HandheldScreen {
  const char* name;
  int cx, cy;
  bool wide;
};
inline constexpr HandheldScreen kHandheldScreens[] = {{"landscape", 320, 240, true}, {"portrait", 240, 320, false}};

// Whether the control b of the window stands in a's row, right of it.
inline bool StandsRightOf(qwl::Window& window, int a, int b) {
  qwl::Window* wa = window.GetDlgItem(a);
  qwl::Window* wb = window.GetDlgItem(b);
  if (!wa || !wb) return false;
  qwl::RECT ra{}, rb{};
  wa->GetWindowRect(&ra);
  wb->GetWindowRect(&rb);
  return rb.left >= ra.right && rb.top < ra.bottom && ra.top < rb.bottom;
}

}  // namespace ferrox::test
