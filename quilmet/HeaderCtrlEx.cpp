/*
 * Puts a QHeaderView of its own into a tree view and passes the painting and sizing of owner-drawn
 * sections to CHeaderCtrlEx. A paint runs from paintSection through DrawItem to DrawItemText, and
 * LayoutHeaderItem splits the room between title and mark. m_formats runs parallel to the header's
 * sections and decides who draws each one, so an inserted column needs its InsertItemFormat call.
 * A title click only notifies the list; the mark moves when OnColumnClick or SetSortingMark is
 * called.
 */
#include "quilmet/HeaderCtrlEx.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

#include <qwl/draw.h>
#include <qwl/listctrl.h>
#include <qwl/modal.h>
#include <qwl/qtext.h>
#include <qwl/screen.h>

namespace quilmet {

using qwl::CRect;

// A rectangle from 0 to 100 with a mark 12 wide gives a left or centred title 0 to 88 and the mark
// 88 to 100; right-aligned, the mark takes 0 to 12 and the title 12 to 100. The mark is cut to
// rect when the item is narrower. On false, out is left untouched.
bool LayoutHeaderItem(const CRect& rect, int format, int markWidth, HeaderItemLayout& out) {
  switch (format & HDF_JUSTIFYMASK) {
    case HDF_LEFT: out.align = qwl::DT_LEFT; break;
    case HDF_CENTER: out.align = qwl::DT_CENTER; break;
    case HDF_RIGHT: out.align = qwl::DT_RIGHT; break;
    default: return false;
  }
  out.title = rect;
  out.mark = rect;
  if (out.align == qwl::DT_RIGHT) {
    out.title.left += markWidth;
    out.mark.right = std::min(rect.right, rect.left + markWidth);
  } else {
    out.title.right -= markWidth;
    out.mark.left = std::max(rect.left, rect.right - markWidth);
  }
  return true;
}

namespace {

// A sorting mark's character in the symbol font; 0 for none.
wchar_t MarkGlyph(CHeaderCtrlEx::ESortingMark mark) {
  return mark == CHeaderCtrlEx::smUp     ? pellard::CGUIFonts::SymbolChar(CHeaderCtrlEx::m_chUp)
         : mark == CHeaderCtrlEx::smDown ? pellard::CGUIFonts::SymbolChar(CHeaderCtrlEx::m_chDown)
                                         : 0;
}

int MarkWidth(CHeaderCtrlEx::ESortingMark mark) {
  const wchar_t glyph = MarkGlyph(mark);
  return glyph ? QFontMetrics(pellard::GetGUIFonts().GetSymbolFont()).horizontalAdvance(QChar(glyph)) : 0;
}

// The report view's header, drawn by its owner for items that carry HDF_OWNERDRAW.
class HeaderView : public QHeaderView {
 public:
  HeaderView(QWidget* parent, CHeaderCtrlEx* owner) : QHeaderView(Qt::Horizontal, parent), m_owner(owner) {
    // Widths set from code also raise sectionResized, so a resize counts as a divider drag only
    // while a mouse button is down.
    connect(this, &QHeaderView::sectionResized, this, [this] {
      if (m_pressed) m_tracked = true;
    });
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    int format = 0;
    if (!m_owner->GetItemFormat(logical, format) || !(format & HDF_OWNERDRAW)) {
      QHeaderView::paintSection(painter, rect, logical);
      return;
    }
    // DrawItem changes the painter's font and pen without putting them back; the save and restore
    // keep that from the next section.
    painter->save();
    qwl::DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_HEADER;
    dis.itemID = static_cast<qwl::UINT>(logical);
    dis.hwndItem = m_owner->m_hWnd;
    dis.hDC = painter;
    dis.rcItem = CRect::fromQRect(rect);
    qwl::RunGuarded([&] { m_owner->DrawItem(&dis); });
    painter->restore();
  }
  // The style's hint knows nothing of the owner's edges and mark: the owner tells its width.
  QSize sectionSizeFromContents(int logical) const override {
    QSize size = QHeaderView::sectionSizeFromContents(logical);
    int format = 0;
    if (m_owner->GetItemFormat(logical, format) && (format & HDF_OWNERDRAW)) {
      int width = 0;
      qwl::RunGuarded([&] { width = m_owner->GetTextWidth(logical); });
      if (width > 0) size.setWidth(width);
    }
    return size;
  }
  void mousePressEvent(QMouseEvent* e) override {
    m_pressed = true;
    m_tracked = false;
    QHeaderView::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base handler runs while m_pressed is still set, so a resize it makes still counts. A
    // press and release without a resize sends nothing.
    QHeaderView::mouseReleaseEvent(e);
    m_pressed = false;
    if (!m_tracked) return;
    // A divider drag ended: the list repaints once, now.
    m_tracked = false;
    qwl::NMHDR hdr;
    qwl::RunGuarded([&] { qwl::Control::NotifyHdr(m_owner, hdr, HDN_ENDTRACK); });
  }

 private:
  CHeaderCtrlEx* m_owner;
  bool m_pressed = false;
  bool m_tracked = false;
};

}  // namespace

CHeaderCtrlEx::CHeaderCtrlEx() = default;
CHeaderCtrlEx::~CHeaderCtrlEx() = default;

void CHeaderCtrlEx::SetSortingMark(int column, ESortingMark mark) {
  m_marks.column = column;
  // The casts here and in GetSortingMark carry the number over, so both enums must keep equal
  // values.
  m_marks.mark = static_cast<qwl::SortMarks::Mark>(mark);
  Invalidate(qwl::TRUE);
}

void CHeaderCtrlEx::GetSortingMark(int& column, ESortingMark& mark) const {
  column = m_marks.column;
  mark = static_cast<ESortingMark>(m_marks.mark);
}

void CHeaderCtrlEx::OnColumnClick(int column) {
  m_marks.OnColumnClick(column);
  Invalidate(qwl::TRUE);
}

bool CHeaderCtrlEx::DrawItemText(QPainter& dc, const CRect& rect, int format, const pellard::ustring& title,
                                 ESortingMark mark) {
  const QFont& symbols = pellard::GetGUIFonts().GetSymbolFont();
  const wchar_t glyph = MarkGlyph(mark);
  const int markWidth = MarkWidth(mark);
  HeaderItemLayout l;
  // Alignment bits 3 end here with nothing drawn. Without a mark the width is 0 and the title gets
  // the whole rectangle.
  if (!LayoutHeaderItem(rect, format, markWidth, l)) return false;
  const qwl::UINT flags = l.align | qwl::DT_SINGLELINE | qwl::DT_VCENTER;
  qwl::RECT titleRect = l.title;
  qwl::DrawTextWin(dc, title, titleRect, flags | qwl::DT_END_ELLIPSIS | qwl::DT_NOPREFIX);
  if (glyph) {
    const QFont old = dc.font();
    dc.setFont(symbols);
    qwl::RECT markRect = l.mark;
    qwl::DrawTextWin(dc, std::wstring_view(&glyph, 1), markRect, flags);
    dc.setFont(old);
  }
  return true;
}

void CHeaderCtrlEx::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC) return;
  QPainter& dc = *dis->hDC;
  qwl::DrawFrameControl(dc, dis->rcItem, qwl::DFC_BUTTON, qwl::DFCS_BUTTONPUSH);
  const int item = static_cast<int>(dis->itemID);
  int format = 0;
  // The button face is already drawn, so an item without a stored format shows an empty button.
  if (!GetItemFormat(item, format)) return;
  CRect r = dis->rcItem;
  // GetTextWidth adds the same inset twice; change one without the other and a column sized to its
  // header cuts its title or leaves a gap.
  const int cx = TitleInset(), cy = pellard::GetSystemMetrics(qwl::SM_CYEDGE);
  r.left += cx, r.right -= cx, r.top += cy, r.bottom -= cy;
  if (QWidget* w = GetWidget()) {
    dc.setFont(w->font());
    dc.setPen(w->palette().color(QPalette::ButtonText));
  }
  DrawItemText(dc, r, format, GetItemText(item), item == m_marks.column ? static_cast<ESortingMark>(m_marks.mark) : smNone);
}

bool CHeaderCtrlEx::AttachToView(QTreeView* view, qwl::Window* list) {
  if (!view || m_hWnd) return false;
  QHeaderView* old = view->header();
  auto* header = new HeaderView(view, this);
  header->setStretchLastSection(old->stretchLastSection());
  header->setSectionsMovable(old->sectionsMovable());
  header->setSectionsClickable(old->sectionsClickable());
  header->setHidden(old->isHidden());
  // setHeader deletes the old header, so its settings are copied first. It also gives the new
  // header the view's model, so count() is right only afterwards.
  view->setHeader(header);
  m_formats.resize(static_cast<std::size_t>(header->count()), HDF_LEFT);
  // The connection ends with the header, but list is held as a bare pointer and has to outlive it.
  QObject::connect(header, &QHeaderView::sectionClicked, header, [list](int col) {
    qwl::NMLISTVIEW nm;
    nm.iItem = -1;
    nm.iSubItem = col;
    qwl::RunGuarded([&] { qwl::Control::NotifyHdr(list, nm.hdr, qwl::LVN_COLUMNCLICK); });
  });
  return Attach(header, 0, qwl::WS_CHILD | qwl::WS_VISIBLE) != qwl::FALSE;
}

int CHeaderCtrlEx::GetItemCount() const {
  auto* h = qobject_cast<QHeaderView*>(GetWidget());
  return h ? h->count() : 0;
}

bool CHeaderCtrlEx::GetItemFormat(int item, int& format) const {
  // Both bounds are needed: while a column is being inserted, the header can already count a
  // section whose format has not been added.
  if (item < 0 || item >= GetItemCount() || item >= static_cast<int>(m_formats.size())) return false;
  format = m_formats[static_cast<std::size_t>(item)];
  return true;
}

bool CHeaderCtrlEx::SetItemFormat(int item, int format) {
  if (item < 0 || item >= static_cast<int>(m_formats.size())) return false;
  m_formats[static_cast<std::size_t>(item)] = format;
  Invalidate(qwl::TRUE);
  return true;
}

void CHeaderCtrlEx::InsertItemFormat(int item, int format) {
  // An index past either end is pulled in: with two formats, 1 inserts between them and 9 appends.
  item = std::clamp(item, 0, static_cast<int>(m_formats.size()));
  m_formats.insert(m_formats.begin() + item, format);
}

int CHeaderCtrlEx::TitleInset() {
  return 2 * pellard::GetSystemMetrics(qwl::SM_CXEDGE);
}

int CHeaderCtrlEx::GetTextWidth(int item) const {
  QWidget* w = GetWidget();
  if (!w || item < 0 || item >= GetItemCount()) return 0;
  const int mark = item == m_marks.column ? MarkWidth(static_cast<ESortingMark>(m_marks.mark)) : 0;
  // A text 60 wide, an inset of 4 and a mark of 10 give 60 + 8 + 10 = 78; DrawItem takes off 8 and
  // the mark 10, which leaves the text its 60.
  return QFontMetrics(w->font()).horizontalAdvance(qwl::ToQ(GetItemText(item))) + 2 * TitleInset() + mark;
}

pellard::ustring CHeaderCtrlEx::GetItemText(int item) const {
  auto* h = qobject_cast<QHeaderView*>(GetWidget());
  if (!h || !h->model()) return {};
  return qwl::FromQ(h->model()->headerData(item, Qt::Horizontal, Qt::DisplayRole).toString());
}

}  // namespace quilmet
