/*
 * Draws a list row into one pixmap through the list's DrawItem and serves the view's per-cell
 * paint calls from it. The pixmap, its rectangle and the last row and column painted are the state
 * carried from one paint call to the next.
 */
#include "quilmet/OwnerDrawRows.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <qwl/modal.h>

namespace quilmet {

QTreeView* ReportViewOf(const qwl::ListCtrl& list) {
  return qobject_cast<QTreeView*>(list.view());
}

std::vector<qwl::CRect> CellRects(const qwl::ListCtrl& list, const qwl::CRect& row) {
  std::vector<qwl::CRect> cells;
  QTreeView* view = ReportViewOf(list);
  if (!view) return cells;
  int x = row.left;
  for (int col = 0; col < list.GetColumnCount(); ++col) {
    // Each cell starts where the last one ended: with a row left of -20 and widths 100 and 50, the
    // cells span -20 to 80 and 80 to 130.
    const int w = view->header()->sectionSize(col);
    cells.emplace_back(x, row.top, x + w, row.bottom);
    x += w;
  }
  return cells;
}

OwnerDrawRows::OwnerDrawRows(qwl::ListCtrl* list, std::function<int()> rowHeight)
    : QStyledItemDelegate(list->view()), m_list(list), m_rowHeight(std::move(rowHeight)) {}

OwnerDrawRows* OwnerDrawRows::Install(qwl::ListCtrl* list, std::function<int()> rowHeight) {
  QTreeView* view = ReportViewOf(*list);
  if (!view) return nullptr;
  // A second call keeps the first delegate, and the rowHeight it was given is dropped.
  if (auto* existing = dynamic_cast<OwnerDrawRows*>(view->itemDelegate())) return existing;
  auto* d = new OwnerDrawRows(list, std::move(rowHeight));
  // setItemDelegate takes no ownership; the view deletes the delegate because the constructor made
  // the view its parent.
  view->setItemDelegate(d);
  return d;
}

QSize OwnerDrawRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // Only ever raises the height: against a default of 22, a rowHeight of 30 gives 30 and one of 18
  // leaves 22.
  if (const int h = m_rowHeight ? m_rowHeight() : 0; h > s.height()) s.setHeight(h);
  return s;
}

void OwnerDrawRows::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QTreeView* view = ReportViewOf(*m_list);
  if (!view) return;
  const int row = index.row(), col = index.column();
  // Columns are expected in rising order within a row, so a column that is not beyond the last one
  // means a new paint of the same row. After columns 0, 1, 2, another 0 composes again.
  if (row != m_row || col <= m_column) {
    // A new row of this paint: compose the whole row once.
    const int left = -view->header()->offset();
    // Covers all columns and at least reaches the viewport's right edge: offset 40, header length
    // 300 and viewport 500 give left -40 and width 540.
    const int width = std::max(view->header()->length(), view->viewport()->width() - left);
    // QRect's bottom is the last pixel inside, CRect's is one past it, hence the 1.
    m_rect = qwl::CRect(left, option.rect.top(), left + width, option.rect.bottom() + 1);
    m_picture = QPixmap(std::max(1, m_rect.Width()), std::max(1, m_rect.Height()));
    m_picture.fill(Qt::transparent);
    QPainter p(&m_picture);
    // Lets DrawItem work in viewport coordinates although the pixmap starts at 0,0.
    p.translate(-m_rect.left, -m_rect.top);
    p.setFont(m_list->GetFont());
    p.setPen(view->palette().color(QPalette::Text));
    qwl::DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = static_cast<qwl::UINT>(m_list->GetDlgCtrlID());
    dis.itemID = static_cast<qwl::UINT>(row);
    dis.hwndItem = m_list->m_hWnd;
    dis.hDC = &p;
    dis.rcItem = m_rect;
    if (option.state & QStyle::State_Selected) dis.itemState |= qwl::ODS_SELECTED;
    if (view->currentIndex().row() == row && view->hasFocus()) dis.itemState |= qwl::ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) dis.itemState |= qwl::ODS_DISABLED;
    qwl::RunGuarded([&] { m_list->DrawItem(&dis); });
    m_row = row;
  }
  m_column = col;
  const QRect source = option.rect.translated(-m_rect.left, -m_rect.top);
  painter->drawPixmap(option.rect, m_picture, source);
}

}  // namespace quilmet
