/*
 * Implements the list view control on Qt. One ListModel holds columns and rows and feeds two
 * stacked views, a tree view for reports and a list view for the icon and list styles, which share
 * one selection model. PreSubclassWindow ties a ListCtrl to its widget and creates the model;
 * before that, items and columns can't be stored. Changes go through ListCtrl into the model,
 * which signals the views, and the views' signals go back out as NM_ and LVN_ notifications. With
 * LVS_OWNERDATA the model keeps only a count and asks the owner for cells.
 */
#include "qwl/listctrl.h"

#include <QPointer>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>

#include "qwl/controlkit.h"
#include "qwl/draw.h"
#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

// The model's role for a row's check image of the owner's state image list.
constexpr int kStateImageRole = Qt::UserRole + 1;

// A row may hold fewer cells than there are columns; the missing ones read as default cells. The
// data value belongs to the row, not to a cell, and is what SortItems compares.
struct Row {
  std::vector<ListCell> cells;
  std::uintptr_t data = 0;
  UINT stateImage = 0;  // 0 none, 1 unchecked, 2 checked
};

struct Column {
  pellard::ustring heading;
  int format = LVCFMT_LEFT;
};

// The fields are public because ListCtrl edits them directly. An edit that changes the number of
// rows or columns must sit between the matching begin and end calls, or the views keep stale
// indexes.
class ListModel : public QAbstractTableModel {
 public:
  explicit ListModel(ListCtrl* owner) : m_owner(owner) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    // A table has no children; without this the tree view would find the same rows again under
    // each row.
    if (parent.isValid()) return 0;
    return ownerData() ? m_count : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    // Reports one column even when none is defined, so that items of a list without columns still
    // have a valid index. InsertColumn has to allow for this when it adds the first one.
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(columns.size()));
  }
  ListCell cell(int row, int col) const {
    ListCell c;
    if (ownerData()) {
      // The result of GetOwnerDataCell is not looked at: an owner that leaves the cell untouched
      // yields the default one.
      if (m_owner) m_owner->GetOwnerDataCell(row, col, c);
      return c;
    }
    if (row < 0 || row >= static_cast<int>(rows.size())) return c;
    const Row& r = rows[static_cast<std::size_t>(row)];
    if (col >= 0 && col < static_cast<int>(r.cells.size())) c = r.cells[static_cast<std::size_t>(col)];
    return c;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int row = index.row(), col = index.column();
    switch (role) {
      case Qt::DisplayRole:
        return ToQ(cell(row, col).text);
      case Qt::DecorationRole: {
        const ListCell c = cell(row, col);
        // Images beyond column 0 appear only with LVS_EX_SUBITEMIMAGES; a negative image number
        // means none.
        if (c.image < 0 || (col > 0 && !(m_exStyle & LVS_EX_SUBITEMIMAGES))) return {};
        if (ImageList* il = iconMode ? normal : small) return il->GetIcon(c.image);
        return {};
      }
      case Qt::CheckStateRole:
        if (col != 0 || !(m_exStyle & LVS_EX_CHECKBOXES) || ownerData()) return {};
        // Only state 2 counts as checked; 0, 1 and higher states show as unchecked.
        return rows[static_cast<std::size_t>(row)].stateImage == 2 ? Qt::Checked : Qt::Unchecked;
      case Qt::TextAlignmentRole: {
        // An icon view centres each label's lines under its icon.
        if (iconMode) return static_cast<int>(Qt::AlignHCenter | Qt::AlignTop);
        const int fmt =
            col < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(col)].format : 0;
        return static_cast<int>((fmt == LVCFMT_RIGHT    ? Qt::AlignRight
                                 : fmt == LVCFMT_CENTER ? Qt::AlignHCenter
                                                        : Qt::AlignLeft) |
                                Qt::AlignVCenter);
      }
      case Qt::ForegroundRole:
      case Qt::BackgroundRole: {
        COLORREF text = CLR_NONE, back = CLR_NONE;
        if (m_owner) m_owner->GetCellColors(row, col, text, back);
        const COLORREF c = role == Qt::ForegroundRole ? text : back;
        // An empty value lets the view fall back on its own palette.
        if (c == CLR_NONE) return {};
        return QBrush(ToQColor(c));
      }
      case Qt::UserRole:
        // The indent travels under Qt::UserRole to IndentDelegate; the row's data value is not
        // available through a role.
        return cell(row, col).indent;
      case kStateImageRole: {
        // The owner's check images, drawn over the style's own check box (state 1 unchecked,
        // 2 checked: images 0 and 1).
        if (col != 0 || !state || !(m_exStyle & LVS_EX_CHECKBOXES) || ownerData()) return {};
        // State 0 gives -1 and so no picture, which leaves the style's own check box visible.
        const int image = static_cast<int>(rows[static_cast<std::size_t>(row)].stateImage) - 1;
        if (image < 0 || image >= state->GetImageCount()) return {};
        return state->GetIcon(image);
      }
      default:
        return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || !index.isValid() || !m_owner || ownerData()) return false;
    const bool checked = value.toInt() == Qt::Checked;
    // A tap on the check box takes the same path as a call from code, so SetItemState stores the
    // state, signals the views and sends LVN_ITEMCHANGED.
    m_owner->SetCheck(index.row(), checked ? TRUE : FALSE);
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && (m_exStyle & LVS_EX_CHECKBOXES) && !ownerData()) f |= Qt::ItemIsUserCheckable;
    return f;
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(columns.size())) return {};
    return ToQ(columns[static_cast<std::size_t>(section)].heading);
  }
  // Read from the owner's style on each call. Once the owner is gone this is false, so a late
  // question from a view is answered from the stored rows and doesn't reach the owner.
  bool ownerData() const { return m_owner && (m_owner->GetStyle() & LVS_OWNERDATA); }
  using QAbstractTableModel::beginInsertColumns;
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertColumns;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;
  // Makes the views read everything anew. A reset also clears the selection and the current item,
  // so it suits changes of style or images better than changes of a single row.
  void reset() {
    beginResetModel();
    endResetModel();
  }

  // Not owned; the destructor of ListCtrl sets it to null, so it is checked before use.
  ListCtrl* m_owner;
  std::vector<Row> rows;
  std::vector<Column> columns;
  // The number of rows of an owner-data list; rowCount ignores it for lists that store their
  // items.
  int m_count = 0;
  DWORD m_exStyle = 0;
  // The image lists are borrowed: the model neither copies nor deletes them, so they must outlive
  // their use here.
  ImageList* small = nullptr;
  ImageList* normal = nullptr;
  ImageList* state = nullptr;  // the check images, when the owner gives them
  bool iconMode = false;
};

// Shifts a cell's content right by its indent (in small-icon widths); a column sized to its
// contents makes room for the indent too, so an indented text is not cut.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int indent = index.data(Qt::UserRole).toInt();
    // An indent of 2 adds 32 pixels. paint shifts the content by the same 16 per step, so the two
    // factors must change together.
    if (indent > 0) size.rwidth() += indent * 16;
    return size;
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    const int indent = index.data(Qt::UserRole).toInt();
    if (indent > 0) o.rect.adjust(indent * 16, 0, 0, 0);
    QStyledItemDelegate::paint(p, o, index);
    const QVariant stateImage = index.data(kStateImageRole);
    if (!stateImage.isValid()) return;
    // The check box keeps its place and its tap; only its picture is the owner's.
    QStyleOptionViewItem box = o;
    // Fills in the check indicator feature and state from the model; without it the style would
    // reserve no room for a box and the rectangle would come back empty.
    initStyleOption(&box, index);
    const QStyle* style = box.widget ? box.widget->style() : QApplication::style();
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, box.widget);
    if (r.isEmpty()) return;
    const bool selected = box.state & QStyle::State_Selected;
    // The style's box has already been drawn by the base class, so it is painted over in the row's
    // background before the picture goes on top.
    p->fillRect(r, box.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    qvariant_cast<QIcon>(stateImage).paint(p, r);
  }
};

// A report view that shows the list's default text while it is empty.
class ReportView : public QTreeView {
 public:
  using QTreeView::QTreeView;
  QString emptyText;
  // Opens the protected size hint to SetColumnWidth.
  int columnHint(int col) const { return sizeHintForColumn(col); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QTreeView::paintEvent(e);
    if (model() && model()->rowCount() == 0 && !emptyText.isEmpty()) {
      // The base class must have finished painting first, and in a scrolling view the painter has
      // to be opened on the viewport, not on the view.
      QPainter p(viewport());
      p.drawText(viewport()->rect().adjusted(4, 4, -4, -4),
                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyText);
    }
  }
};

// Holds both views for the whole life of the window and shows one at a time, so a change of style
// only switches the stack and keeps the model and its rows.
class ListViewWidget : public QWidget {
 public:
  explicit ListViewWidget(QWidget* parent) : QWidget(parent) {
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    report = new ReportView(this);
    report->setRootIsDecorated(false);
    report->setUniformRowHeights(true);
    report->setItemDelegate(new IndentDelegate(report));
    report->setSelectionBehavior(QAbstractItemView::SelectRows);
    report->header()->setStretchLastSection(false);
    report->header()->setSectionsMovable(false);
    icons = new QListView(this);
    icons->setResizeMode(QListView::Adjust);
    stack->addWidget(report);
    stack->addWidget(icons);
  }
  QStackedLayout* stack() const { return static_cast<QStackedLayout*>(layout()); }

  // The icon view's cells: the spacing the owner asked for, widened to the longest word of any
  // label and heightened to the icon and every line its label wraps to, so that no name is cut.
  void FitGrid() {
    // Without a spacing from SetIconSpacing the grid is left to the view.
    if (!spacing.isValid()) return;
    const QFontMetrics fm(icons->font());
    // The margins the style keeps either side of an item's text.
    const int margin = 2 * (icons->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, icons) + 1);
    QAbstractItemModel* m = icons->model();
    // The loops below read the label of every row; in an owner-data list each of these reads goes
    // to the owner.
    const int rows = m ? m->rowCount() : 0;
    // With a spacing of 75, a margin of 6 and a longest word of 90 pixels, the width becomes 90 +
    // 6 + 2 = 98.
    int width = spacing.width();
    for (int r = 0; r < rows; ++r) {
      for (const QString& word : m->index(r, 0).data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        width = std::max(width, fm.horizontalAdvance(word) + margin + 2);
    }
    // A second pass is needed because line breaks depend on the final width, known only after the
    // first. The rectangle's height of 1 << 16 is just room enough not to limit the text. With an
    // icon height of 32, a text height of 30 and a margin of 6, the cell needs 32 + 30 + 12 + 4 =
    // 78 pixels.
    int text = 0;
    for (int r = 0; r < rows; ++r) {
      const QString label = m->index(r, 0).data().toString();
      text = std::max(text, fm.boundingRect(QRect(0, 0, width - margin, 1 << 16), Qt::TextWordWrap, label).height());
    }
    // The icon, the gap below it and the label, with the focus frame's room around them.
    const int height = std::max(spacing.height(), icons->iconSize().height() + text + 2 * margin + 4);
    // Setting the grid makes the view lay out again, so an unchanged size is skipped.
    if (icons->gridSize() != QSize(width, height)) icons->setGridSize(QSize(width, height));
  }

  ReportView* report;
  QListView* icons;
  QSize spacing;  // as the owner set it; invalid: the view's own

 protected:
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) FitGrid();
  }
};

const WindowClassRow kListctrlClasses[] = {
    {L"SysListView32", &CreateListViewWidget, &MakeControlObject<ListCtrl>},
};
const WindowClassRegistrar kListctrlRegistrar(kListctrlClasses);

}  // namespace

struct ListCtrl::Impl {
  // Both go with the window; an object whose window was destroyed takes the next one over (a
  // page shown by a sheet that runs again).
  QPointer<ListModel> model;
  // A QPointer turns null by itself when Qt deletes the widget with its parent, which is why the
  // methods test it on each call.
  QPointer<ListViewWidget> widget;
  bool notifying = false;
  std::vector<UINT> lastState;  // per row: selection/focus bits seen last (item-storing rows)
  // The view's signals reach this object; they go with it, since another object may take the
  // widget over (subclassing) and the widget outlives this one.
  std::vector<QMetaObject::Connection> connections;
};

ListCtrl::ListCtrl() : m_impl(std::make_unique<Impl>()) {}
ListCtrl::~ListCtrl() {
  for (const QMetaObject::Connection& c : m_impl->connections) QObject::disconnect(c);
  // The widget and its model may outlive this object a while (until the window that holds them
  // goes); their views must not ask it anything meanwhile.
  if (m_impl->model) m_impl->model->m_owner = nullptr;
}

// Builds the views without a model; PreSubclassWindow attaches one when a ListCtrl takes the
// window over.
QWidget* CreateListViewWidget(const ControlTemplate& t, QWidget* parent) {
  auto* w = new ListViewWidget(parent);
  w->setProperty("qwl_style", static_cast<uint>(t.style));
  return w;
}

QAbstractItemView* ListCtrl::view() const {
  if (!m_impl->widget) return nullptr;
  return m_impl->model->iconMode ? static_cast<QAbstractItemView*>(m_impl->widget->icons)
                                 : static_cast<QAbstractItemView*>(m_impl->widget->report);
}

void ListCtrl::PreSubclassWindow() {
  auto* w = dynamic_cast<ListViewWidget*>(GetWidget());
  // A second call for the same widget must stop here, or the signals would be connected twice and
  // the notifications doubled.
  if (!w || (m_impl->model && m_impl->widget == w)) return;
  // The model the window had belongs to the object that held the window before (the template's
  // stand-in), which goes now; the views must not keep asking it.
  auto* previous = dynamic_cast<ListModel*>(w->report->model());
  for (const QMetaObject::Connection& c : m_impl->connections) QObject::disconnect(c);
  m_impl->connections.clear();
  m_impl->lastState.clear();
  m_impl->widget = w;
  m_impl->model = new ListModel(this);
  // The widget owns the model, so both go together even when this object lives on.
  m_impl->model->setParent(w);
  w->report->setModel(m_impl->model);
  w->icons->setModel(m_impl->model);
  // Each setModel gives its view a fresh selection model, so sharing must come after both calls.
  // From here on the report's selection model speaks for both views.
  w->icons->setSelectionModel(w->report->selectionModel());
  // The cells follow the labels; the connections go with the model or the widget.
  QObject::connect(m_impl->model, &QAbstractItemModel::modelReset, w, [w] { w->FitGrid(); });
  QObject::connect(m_impl->model, &QAbstractItemModel::layoutChanged, w, [w] { w->FitGrid(); });
  QObject::connect(m_impl->model, &QAbstractItemModel::rowsInserted, w, [w] { w->FitGrid(); });
  QObject::connect(m_impl->model, &QAbstractItemModel::dataChanged, w, [w] { w->FitGrid(); });
  // By now both views use the new model, so nothing here still refers to the old one.
  if (previous && previous != m_impl->model) previous->deleteLater();
  for (QAbstractItemView* v :
       {static_cast<QAbstractItemView*>(w->report), static_cast<QAbstractItemView*>(w->icons)}) {
    ForwardKeys(v, w, LVN_KEYDOWN);
    m_impl->connections.push_back(
        QObject::connect(v, &QAbstractItemView::clicked, w, [this](const QModelIndex& i) {
          NMITEMACTIVATE a;
          a.iItem = i.row();
          a.iSubItem = i.column();
          RunGuarded([&] { Control::NotifyHdr(this, a.hdr, NM_CLICK); });
        }));
    m_impl->connections.push_back(
        QObject::connect(v, &QAbstractItemView::doubleClicked, w, [this](const QModelIndex& i) {
          NMITEMACTIVATE a;
          a.iItem = i.row();
          a.iSubItem = i.column();
          RunGuarded([&] {
            Control::NotifyHdr(this, a.hdr, NM_DBLCLK);
            NMITEMACTIVATE b = a;
            Control::NotifyHdr(this, b.hdr, LVN_ITEMACTIVATE);
          });
        }));
    // Enter (or the style's own activation key) opens the item as a double click does; the
    // activation Qt adds to a double click itself is the double click's, told apart by the button
    // still held.
    m_impl->connections.push_back(
        QObject::connect(v, &QAbstractItemView::activated, w, [this](const QModelIndex& i) {
          if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
          NMITEMACTIVATE a;
          a.iItem = i.row();
          a.iSubItem = i.column();
          RunGuarded([&] { Control::NotifyHdr(this, a.hdr, LVN_ITEMACTIVATE); });
        }));
  }
  m_impl->connections.push_back(
      QObject::connect(w->report->header(), &QHeaderView::sectionClicked, w, [this](int col) {
        NMLISTVIEW nm;
        // A heading belongs to no row, hence -1; the column is in iSubItem.
        nm.iItem = -1;
        nm.iSubItem = col;
        RunGuarded([&] { Control::NotifyHdr(this, nm.hdr, LVN_COLUMNCLICK); });
      }));
  // Connected once, outside the loop over the views, because they share this selection model;
  // otherwise one change would be announced twice.
  m_impl->connections.push_back(
      QObject::connect(w->report->selectionModel(), &QItemSelectionModel::selectionChanged, w,
                       [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         auto announce = [this](const QItemSelection& sel, bool on) {
                           std::vector<int> rows;
                           for (const QModelIndex& i : sel.indexes()) {
                             // Rows are selected whole, so a row of three columns arrives as three
                             // indexes; keeping column 0 gives one notification per row.
                             if (i.column() == 0) rows.push_back(i.row());
                           }
                           for (int r : rows) {
                             NMLISTVIEW nm;
                             nm.iItem = r;
                             nm.uChanged = LVIF_STATE;
                             nm.uOldState = on ? 0 : LVIS_SELECTED;
                             nm.uNewState = on ? LVIS_SELECTED : 0;
                             nm.lParam = GetItemData(r);
                             RunGuarded([&] { Control::NotifyHdr(this, nm.hdr, LVN_ITEMCHANGED); });
                           }
                         };
                         // Moving a single selection from row 2 to row 5 reports row 2 as
                         // deselected first, then row 5 as selected. Both come after the change,
                         // so a handler that asks for the state already sees the new one.
                         announce(deselected, false);
                         announce(selected, true);
                       }));
  // Comes last because it needs the widget and the model set above.
  OnStyleChanged(GetStyle());
}

// Takes the style from GetStyle, not from the argument, and without a widget does nothing, as
// PreSubclassWindow calls it again on attaching. It ends in a model reset, so a style change drops
// the selection.
void ListCtrl::OnStyleChanged(DWORD) {
  if (!m_impl->widget) return;
  const DWORD s = GetStyle();
  const DWORD type = s & LVS_TYPEMASK;
  ListViewWidget* w = m_impl->widget;
  m_impl->model->iconMode = type == LVS_ICON;
  w->report->setHeaderHidden((s & LVS_NOCOLUMNHEADER) || type != LVS_REPORT);
  w->report->header()->setSectionsClickable(!(s & LVS_NOSORTHEADER));
  const auto mode =
      (s & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection;
  w->report->setSelectionMode(mode);
  w->icons->setSelectionMode(mode);
  if (type == LVS_ICON) {
    w->icons->setViewMode(QListView::IconMode);
    w->icons->setMovement(QListView::Static);
    // Labels wrap under their icons as an icon view shows them, never cut to an ellipsis.
    w->icons->setWordWrap(true);
    w->icons->setTextElideMode(Qt::ElideNone);
    w->icons->setWrapping(true);
    w->stack()->setCurrentWidget(w->icons);
  } else if (type == LVS_LIST || type == LVS_SMALLICON) {
    w->icons->setViewMode(QListView::ListMode);
    // LVS_LIST fills a column from top to bottom before starting the next; LVS_SMALLICON fills
    // rows from left to right.
    w->icons->setFlow(type == LVS_LIST ? QListView::TopToBottom : QListView::LeftToRight);
    w->icons->setWrapping(true);
    w->stack()->setCurrentWidget(w->icons);
  } else {
    w->stack()->setCurrentWidget(w->report);
  }
  w->setProperty("qwl_style", static_cast<uint>(s));
  m_impl->model->reset();
}

int ListCtrl::InsertColumn(int col, std::wstring_view heading, int format, int width, int) {
  ListModel* m = m_impl->model;
  if (!m) return -1;
  // Out-of-range positions are pulled in, and the position actually used is returned: with three
  // columns, 10 becomes 3.
  col = std::clamp(col, 0, static_cast<int>(m->columns.size()));
  // An empty model already reports one column, so adding the first real one doesn't change the
  // count. Announcing an insertion would make the views count two; a reset is sent instead.
  const bool first = m->columns.empty();
  if (!first) m->beginInsertColumns({}, col, col);
  m->columns.insert(m->columns.begin() + col, Column{pellard::ustring(heading), format});
  for (Row& r : m->rows) {
    // A row shorter than the new position needs no cell, since missing cells read as default. In
    // longer rows the later cells shift along with their columns.
    if (static_cast<int>(r.cells.size()) >= col)
      r.cells.insert(r.cells.begin() + std::min<int>(col, static_cast<int>(r.cells.size())), ListCell{});
  }
  if (first) {
    m->reset();
  } else {
    m->endInsertColumns();
  }
  // Only now does the header have the section whose width is set. A negative width keeps the
  // header's default.
  if (width >= 0) m_impl->widget->report->setColumnWidth(col, width);
  return col;
}

BOOL ListCtrl::DeleteColumn(int col) {
  ListModel* m = m_impl->model;
  if (!m || col < 0 || col >= static_cast<int>(m->columns.size())) return FALSE;
  // A reset, not a column removal, because deleting the last column leaves the reported count at
  // one. The selection is lost with it.
  m->beginResetModel();
  m->columns.erase(m->columns.begin() + col);
  for (Row& r : m->rows) {
    if (col < static_cast<int>(r.cells.size())) r.cells.erase(r.cells.begin() + col);
  }
  m->endResetModel();
  return TRUE;
}

int ListCtrl::GetColumnCount() const {
  return m_impl->model ? static_cast<int>(m_impl->model->columns.size()) : 0;
}

int ListCtrl::GetColumnWidth(int col) const {
  return m_impl->widget ? m_impl->widget->report->columnWidth(col) : 0;
}

BOOL ListCtrl::SetColumnWidth(int col, int width) {
  if (!m_impl->widget || col < 0 || col >= GetColumnCount()) return FALSE;
  ReportView* v = m_impl->widget->report;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    int w = v->columnHint(col);
    // With contents 40 wide and a heading of 60, LVSCW_AUTOSIZE gives 40 and
    // LVSCW_AUTOSIZE_USEHEADER gives 60. An empty list has no contents to measure, so the heading
    // counts there too.
    if (width == LVSCW_AUTOSIZE_USEHEADER || GetItemCount() == 0) {
      w = std::max(w, v->header()->sectionSizeHint(col));
    }
    v->setColumnWidth(col, std::max(w, 1));
  } else {
    v->setColumnWidth(col, width);
  }
  return TRUE;
}

pellard::ustring ListCtrl::GetColumnText(int col) const {
  if (!m_impl->model || col < 0 || col >= GetColumnCount()) return {};
  return m_impl->model->columns[static_cast<std::size_t>(col)].heading;
}

int ListCtrl::InsertItem(int index, std::wstring_view text, int image) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.text = pellard::ustring(text);
  item.iImage = image;
  return InsertItem(item);
}

int ListCtrl::InsertItem(const LVITEM& item) {
  ListModel* m = m_impl->model;
  // An owner-data list has no rows to insert into; its length is set with SetItemCountEx.
  if (!m || m->ownerData()) return -1;
  // The index is clamped and returned, so a very large iItem appends and the caller learns the
  // real position.
  const int index = std::clamp(item.iItem, 0, static_cast<int>(m->rows.size()));
  Row r;
  r.cells.resize(std::max<std::size_t>(1, m->columns.size()));
  if (item.mask & LVIF_TEXT) r.cells[0].text = item.text;
  if (item.mask & LVIF_IMAGE) r.cells[0].image = item.iImage;
  if (item.mask & LVIF_INDENT) r.cells[0].indent = item.iIndent;
  if (item.mask & LVIF_PARAM) r.data = item.lParam;
  // New rows start unchecked when the list has check boxes; this initial state sends no
  // notification.
  if (m_exStyle & LVS_EX_CHECKBOXES) r.stateImage = 1;
  m->beginInsertRows({}, index, index);
  m->rows.insert(m->rows.begin() + index, std::move(r));
  m->endInsertRows();
  // Must wait until the insertion is complete, as SetItemState needs a valid index for the new
  // row.
  if ((item.mask & LVIF_STATE) && item.stateMask) SetItemState(index, item.state, item.stateMask);
  return index;
}

BOOL ListCtrl::SetItem(const LVITEM& item) {
  ListModel* m = m_impl->model;
  if (!m || m->ownerData() || item.iItem < 0 || item.iItem >= static_cast<int>(m->rows.size())) return FALSE;
  Row& r = m->rows[static_cast<std::size_t>(item.iItem)];
  if (item.iSubItem < 0) return FALSE;
  // Writing past the row's last cell lengthens the row, so texts may be set before their column
  // exists.
  if (static_cast<std::size_t>(item.iSubItem) >= r.cells.size())
    r.cells.resize(static_cast<std::size_t>(item.iSubItem) + 1);
  ListCell& c = r.cells[static_cast<std::size_t>(item.iSubItem)];
  if (item.mask & LVIF_TEXT) c.text = item.text;
  if (item.mask & LVIF_IMAGE) c.image = item.iImage;
  if (item.mask & LVIF_INDENT) c.indent = item.iIndent;
  if (item.mask & LVIF_PARAM) r.data = item.lParam;
  // The signal needs an existing column: with two columns, writing subitem 4 grows the row to five
  // cells but reports column 1 as changed.
  const QModelIndex i = m->index(item.iItem, std::min(item.iSubItem, m->columnCount() - 1));
  Q_EMIT m->dataChanged(i, i);
  if ((item.mask & LVIF_STATE) && item.stateMask) SetItemState(item.iItem, item.state, item.stateMask);
  return TRUE;
}

BOOL ListCtrl::DeleteItem(int index) {
  ListModel* m = m_impl->model;
  if (!m || m->ownerData() || index < 0 || index >= static_cast<int>(m->rows.size())) return FALSE;
  NMLISTVIEW nm;
  nm.iItem = index;
  nm.lParam = m->rows[static_cast<std::size_t>(index)].data;
  // Sent before the removal, while the row is still readable, so that a handler can release what
  // the data value refers to.
  Control::NotifyHdr(this, nm.hdr, LVN_DELETEITEM);
  m->beginRemoveRows({}, index, index);
  m->rows.erase(m->rows.begin() + index);
  m->endRemoveRows();
  return TRUE;
}

BOOL ListCtrl::DeleteAllItems() {
  ListModel* m = m_impl->model;
  if (!m) return FALSE;
  NMLISTVIEW nm;
  // One notification stands for the whole list; no LVN_DELETEITEM follows for the single rows, so
  // owners of row data have to release it here.
  Control::NotifyHdr(this, nm.hdr, LVN_DELETEALLITEMS);
  m->beginResetModel();
  m->rows.clear();
  m->m_count = 0;
  m->endResetModel();
  return TRUE;
}

int ListCtrl::GetItemCount() const {
  return m_impl->model ? m_impl->model->rowCount() : 0;
}

BOOL ListCtrl::SetItemText(int row, int col, std::wstring_view text) {
  LVITEM item;
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = col;
  item.text = pellard::ustring(text);
  return SetItem(item);
}

pellard::ustring ListCtrl::GetItemText(int row, int col) const {
  if (!m_impl->model || row < 0 || row >= GetItemCount()) return {};
  return m_impl->model->cell(row, col).text;
}

BOOL ListCtrl::SetItemData(int row, std::uintptr_t data) {
  ListModel* m = m_impl->model;
  if (!m || m->ownerData() || row < 0 || row >= static_cast<int>(m->rows.size())) return FALSE;
  m->rows[static_cast<std::size_t>(row)].data = data;
  return TRUE;
}

std::uintptr_t ListCtrl::GetItemData(int row) const {
  ListModel* m = m_impl->model;
  if (!m || m->ownerData() || row < 0 || row >= static_cast<int>(m->rows.size())) return 0;
  return m->rows[static_cast<std::size_t>(row)].data;
}

BOOL ListCtrl::SetItemImage(int row, int col, int image) {
  LVITEM item;
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = col;
  item.iImage = image;
  return SetItem(item);
}

int ListCtrl::GetItemImage(int row, int col) const {
  if (!m_impl->model || row < 0 || row >= GetItemCount()) return -1;
  return m_impl->model->cell(row, col).image;
}

BOOL ListCtrl::SetItemIndent(int row, int indent) {
  LVITEM item;
  item.mask = LVIF_INDENT;
  item.iItem = row;
  item.iIndent = indent;
  return SetItem(item);
}

// Changes only the bits named in mask. Selection changes are announced by the selectionChanged
// handler set up in PreSubclassWindow, and check changes at the end of this method. Row -1 means
// all rows, handled one by one, each with its own notifications.
BOOL ListCtrl::SetItemState(int row, UINT state, UINT mask) {
  ListModel* m = m_impl->model;
  if (!m) return FALSE;
  const int count = GetItemCount();
  if (row == -1) {
    for (int r = 0; r < count; ++r) SetItemState(r, state, mask);
    return TRUE;
  }
  if (row < 0 || row >= count) return FALSE;
  QItemSelectionModel* sel = m_impl->widget->report->selectionModel();
  const QModelIndex i = m->index(row, 0);
  if (mask & LVIS_SELECTED) {
    const bool on = state & LVIS_SELECTED;
    if (on != sel->isSelected(i)) {
      // The selection model doesn't know the view's selection mode, so a plain Select would leave
      // two rows selected in an LVS_SINGLESEL list. The Rows flag extends the selection over the
      // columns, which selectedRows() in GetSelectedCount relies on.
      const auto single = GetStyle() & LVS_SINGLESEL;
      sel->select(i, (on ? (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                         : QItemSelectionModel::Deselect) |
                         QItemSelectionModel::Rows);
    }
  }
  // Focus can be given but not taken away: a cleared LVIS_FOCUSED bit has no effect. NoUpdate
  // moves the focus without touching the selection.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) sel->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
  if ((mask & LVIS_STATEIMAGEMASK) && !m->ownerData()) {
    Row& r = m->rows[static_cast<std::size_t>(row)];
    // The state image number sits above bit 11: 0x2000 >> 12 is 2, checked.
    const UINT image = (state & LVIS_STATEIMAGEMASK) >> 12;
    // Setting the same state again is silent, so a handler that repeats the value it was told
    // doesn't start a loop.
    if (image != r.stateImage) {
      const UINT old = r.stateImage;
      r.stateImage = image;
      Q_EMIT m->dataChanged(i, i);
      NMLISTVIEW nm;
      nm.iItem = row;
      nm.uChanged = LVIF_STATE;
      nm.uOldState = INDEXTOSTATEIMAGEMASK(old);
      nm.uNewState = INDEXTOSTATEIMAGEMASK(image);
      nm.lParam = r.data;
      Control::NotifyHdr(this, nm.hdr, LVN_ITEMCHANGED);
    }
  }
  return TRUE;
}

// Put together on request: selection and focus come from the shared selection model, the check
// state from the row. Owner-data lists therefore never report state image bits.
UINT ListCtrl::GetItemState(int row, UINT mask) const {
  ListModel* m = m_impl->model;
  if (!m || row < 0 || row >= GetItemCount()) return 0;
  UINT s = 0;
  QItemSelectionModel* sel = m_impl->widget->report->selectionModel();
  const QModelIndex i = m->index(row, 0);
  if (sel->isSelected(i)) s |= LVIS_SELECTED;
  if (sel->currentIndex().row() == row) s |= LVIS_FOCUSED;
  if (!m->ownerData()) s |= INDEXTOSTATEIMAGEMASK(m->rows[static_cast<std::size_t>(row)].stateImage);
  return s & mask;
}

// The search begins after start, so -1 includes row 0. With rows 2 and 5 selected, LVNI_SELECTED
// gives 2 from -1, 5 from 2 and -1 from 5. When both flags are set, a row must meet both.
int ListCtrl::GetNextItem(int start, UINT flags) const {
  const int count = GetItemCount();
  for (int r = start + 1; r < count; ++r) {
    const UINT s = GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED);
    if ((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
    return r;
  }
  return -1;
}

UINT ListCtrl::GetSelectedCount() const {
  if (!m_impl->widget) return 0;
  return static_cast<UINT>(m_impl->widget->report->selectionModel()->selectedRows().size());
}

BOOL ListCtrl::SetCheck(int row, BOOL check) {
  // Unchecking stores 1, not 0, because 0 stands for a row without a state image.
  return SetItemState(row, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL ListCtrl::GetCheck(int row) const {
  return (GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
}

BOOL ListCtrl::EnsureVisible(int row, BOOL) {
  if (!m_impl->widget || row < 0 || row >= GetItemCount()) return FALSE;
  view()->scrollTo(m_impl->model->index(row, 0));
  return TRUE;
}

int ListCtrl::GetTopIndex() const {
  if (!m_impl->widget) return 0;
  const QModelIndex i = view()->indexAt(QPoint(1, 1));
  // An empty spot also gives 0, so the result doesn't prove that there is a row.
  return i.isValid() ? i.row() : 0;
}

int ListCtrl::GetCountPerPage() const {
  if (!m_impl->widget) return 0;
  QTreeView* v = m_impl->widget->report;
  // An empty list has no row to measure, so the height is estimated from the font. The division
  // drops a partly visible row: 205 pixels at 20 each make 10.
  const int h = v->sizeHintForRow(0) > 0 ? v->sizeHintForRow(0) : v->fontMetrics().height() + 4;
  return std::max(1, v->viewport()->height() / h);
}

BOOL ListCtrl::GetSubItemRect(int row, int col, int area, RECT& rect) const {
  if (!m_impl->widget || row < 0 || row >= GetItemCount()) return FALSE;
  QAbstractItemView* v = view();
  QRect r = v->visualRect(m_impl->model->index(row, std::max(0, col)));
  if (col < 0 || area == LVIR_BOUNDS) {
    // A negative column asks for the whole row, and so does column 0 with LVIR_BOUNDS; from column
    // 1 on the cell's own rectangle is used.
    if (col <= 0) {
      const QRect last = v->visualRect(m_impl->model->index(row, std::max(0, GetColumnCount() - 1)));
      r = r.united(last);
    }
  }
  // The view measures inside its viewport, which starts below the heading; callers work in the
  // control's coordinates. HitTest converts the other way.
  const QPoint o = v->viewport()->mapTo(GetWidget(), r.topLeft());
  rect = RECT{o.x(), o.y(), o.x() + r.width(), o.y() + r.height()};
  return TRUE;
}

int ListCtrl::HitTest(POINT pt, int* col) const {
  if (!m_impl->widget) return -1;
  QAbstractItemView* v = view();
  const QPoint p = v->viewport()->mapFrom(GetWidget(), QPoint(pt.x, pt.y));
  const QModelIndex i = v->indexAt(p);
  // The column pointer is optional; on a miss it receives -1 like the row.
  if (col) *col = i.isValid() ? i.column() : -1;
  return i.isValid() ? i.row() : -1;
}

BOOL ListCtrl::SortItems(int (*compare)(std::uintptr_t, std::uintptr_t, std::uintptr_t), std::uintptr_t arg) {
  ListModel* m = m_impl->model;
  if (!m || m->ownerData() || !compare) return FALSE;
  Q_EMIT m->layoutAboutToBeChanged();
  // The comparison sees only the rows' data values and arg, so those values must be set first. A
  // negative result puts a before b, and equal rows keep their order.
  std::stable_sort(m->rows.begin(), m->rows.end(),
                   [&](const Row& a, const Row& b) { return compare(a.data, b.data, arg) < 0; });
  Q_EMIT m->layoutChanged();
  return TRUE;
}

BOOL ListCtrl::RedrawItems(int first, int last) {
  ListModel* m = m_impl->model;
  if (!m || GetItemCount() == 0) return FALSE;
  // In a list of ten rows, 5 to 100 becomes 5 to 9, and 8 to 3 becomes just row 8.
  first = std::clamp(first, 0, GetItemCount() - 1);
  last = std::clamp(last, first, GetItemCount() - 1);
  Q_EMIT m->dataChanged(m->index(first, 0), m->index(last, m->columnCount() - 1));
  return TRUE;
}

void ListCtrl::SetItemCountEx(int count, DWORD) {
  ListModel* m = m_impl->model;
  if (!m) return;
  // The new count arrives as a reset, so the selection is cleared even if the count stays the
  // same.
  m->beginResetModel();
  m->m_count = std::max(0, count);
  m->endResetModel();
}

DWORD ListCtrl::SetExtendedStyle(DWORD exStyle) {
  const DWORD old = m_exStyle;
  m_exStyle = exStyle;
  if (ListModel* m = m_impl->model) {
    m->m_exStyle = exStyle;
    // Turning check boxes on gives rows without a state the unchecked one. Turning them off leaves
    // the states stored, so earlier checks return when they are turned on again.
    if ((exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
      for (Row& r : m->rows) {
        if (r.stateImage == 0) r.stateImage = 1;
      }
    }
    m->reset();
    m_impl->widget->report->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
  }
  return old;
}

SIZE ListCtrl::SetIconSpacing(int cx, int cy) {
  const SIZE old = GetIconSpacing();
  if (m_impl->widget) {
    m_impl->widget->spacing = QSize(std::max(0, cx), std::max(0, cy));
    m_impl->widget->icons->setGridSize(m_impl->widget->spacing);
    m_impl->widget->FitGrid();
  }
  return old;
}

SIZE ListCtrl::GetIconSpacing() const {
  if (!m_impl->widget) return {0, 0};
  // Gives back the spacing that was asked for, not the grid that FitGrid may have enlarged.
  const QSize grid = m_impl->widget->spacing;
  return {grid.isValid() ? grid.width() : 0, grid.isValid() ? grid.height() : 0};
}

ImageList* ListCtrl::SetImageList(ImageList* list, int which) {
  ListModel* m = m_impl->model;
  if (!m) return nullptr;
  if (which != LVSIL_NORMAL && which != LVSIL_SMALL && which != LVSIL_STATE) return nullptr;
  ImageList*& slot = which == LVSIL_NORMAL ? m->normal : which == LVSIL_SMALL ? m->small : m->state;
  ImageList* old = slot;
  slot = list;
  // The check pictures are drawn inside the style's own box and change no sizes, so a repaint is
  // enough and the selection survives; the other two lists end in a reset.
  if (which == LVSIL_STATE) {
    if (m_impl->widget) m_impl->widget->report->viewport()->update();
    return old;
  }
  // Removing a list leaves the view's icon size as it was.
  if (list && m_impl->widget) {
    const SIZE s = list->GetImageSize();
    (which == LVSIL_NORMAL ? static_cast<QAbstractItemView*>(m_impl->widget->icons)
                           : static_cast<QAbstractItemView*>(m_impl->widget->report))
        ->setIconSize(QSize(s.cx, s.cy));
  }
  m->reset();
  return old;
}

ImageList* ListCtrl::GetImageList(int which) const {
  ListModel* m = m_impl->model;
  if (!m) return nullptr;
  switch (which) {
    case LVSIL_NORMAL: return m->normal;
    case LVSIL_SMALL: return m->small;
    case LVSIL_STATE: return m->state;
    default: return nullptr;
  }
}

void ListCtrl::SetDefaultText(std::wstring_view text) {
  m_defaultText = pellard::ustring(text);
  if (m_impl->widget) {
    m_impl->widget->report->emptyText = ToQ(text);
    m_impl->widget->report->viewport()->update();
  }
}

// Meant to be overridden for LVS_OWNERDATA; this default leaves the cell empty.
bool ListCtrl::GetOwnerDataCell(int, int, ListCell&) const {
  return false;
}

// CLR_NONE keeps the view's own colours. The model asks separately for text and background, so an
// override runs twice for a cell that needs both and should be quick.
void ListCtrl::GetCellColors(int, int, COLORREF& text, COLORREF& back) const {
  text = CLR_NONE;
  back = CLR_NONE;
}

}  // namespace qwl
