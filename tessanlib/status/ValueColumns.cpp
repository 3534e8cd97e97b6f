#include "tessanlib/status/ValueColumns.h"

#include <algorithm>

#include "qwl/draw.h"
#include "qwl/screen.h"
#include "quilmet/ListCtrlEx.h"

namespace tessanlib::status {

void FitValueColumns(qwl::ListCtrl& list, const std::function<pellard::ustring(int row, int col)>& text) {
  quilmet::CListCtrlEx::AutosizeColumns(list, true);
  const int columns = list.GetColumnCount();
  if (columns < 2) return;
  qwl::RECT client{};
  list.GetClientRect(&client);
  const int width = client.right - client.left - pellard::GetSystemMetrics(qwl::SM_CXVSCROLL);
  if (width <= 0) return;  // not laid out yet: the next sizing does it
  const qwl::TextMeasure measure = qwl::MeasureOf(list.GetFont());
  const int margins = 4 * measure.width(L" ");
  int values = 0;
  for (int col = 1; col < columns; ++col) {
    int widest = measure.width(list.GetColumnText(col));
    for (int row = 0; row < list.GetItemCount(); ++row) widest = std::max(widest, measure.width(text(row, col)));
    widest = std::max(widest + margins, list.GetColumnWidth(col));
    list.SetColumnWidth(col, widest);
    values += widest;
  }
  const int names = std::min(list.GetColumnWidth(0), std::max(width - values, width / 2));
  list.SetColumnWidth(0, names);
  const int last = columns - 1;
  list.SetColumnWidth(last, std::max(list.GetColumnWidth(last), width - names - (values - list.GetColumnWidth(last))));
}

}  // namespace tessanlib::status
