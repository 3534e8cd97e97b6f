// Owner drawing of report-list rows: every painted row is composed once, off-screen, by the list's
// DrawItem (DRAWITEMSTRUCT with the row, its selection and focus state and the row rectangle in
// viewport coordinates), and each cell of the view is copied from that picture. A row is drawn
// once per paint however many cells the view paints, so owner-data lists ask for each painted row
// once.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/listctrl.h>

#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QTreeView;

namespace quilmet {

inline constexpr qwl::UINT ODT_LISTVIEW = 102;

class OwnerDrawRows : public QStyledItemDelegate {
 public:
  // rowHeight: the least height of a row (0 or none: the view decides).
  OwnerDrawRows(qwl::ListCtrl* list, std::function<int()> rowHeight);
  // Installs the delegate on the list's report view (once); the view owns it.
  static OwnerDrawRows* Install(qwl::ListCtrl* list, std::function<int()> rowHeight);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Forgets the last composed row (after the list's data changed).
  void Reset() const { m_row = -1; }

 private:
  qwl::ListCtrl* m_list;
  std::function<int()> m_rowHeight;
  mutable int m_row = -1;
  mutable int m_column = -1;
  mutable QPixmap m_picture;
  mutable qwl::CRect m_rect;
};

// The report view of a list (null when it has none).
QTreeView* ReportViewOf(const qwl::ListCtrl& list);
// The cells of a row rectangle, one per column, side by side from the row's left edge.
std::vector<qwl::CRect> CellRects(const qwl::ListCtrl& list, const qwl::CRect& row);

}  // namespace quilmet
