/*
 * Paints and measures the rows of a report list that holds no rows itself. DrawItem asks GetItem
 * for a record, runs each cell through DrawSubItem twice, first to measure and then to draw, and
 * caches the record with a run of pseudo characters about as wide as each cell. GetOwnerDataCell
 * hands out those runs, not the real texts, and fills the cache itself for rows not in it.
 * Painting never reads the cache, so a changed row paints from fresh data, while its cached widths
 * last until a repaint, ForgetRow or a new count. PreSubclassWindow sets the state colours and
 * installs the row drawing and event filters.
 */
#include "quilmet/ListCtrlEx2.h"

#include <QEvent>
#include <QPainter>
#include <QTreeView>
#include <climits>
#include <cmath>
#include <cstring>

#include <qwl/modal.h>

#include "quilmet/OwnerDrawRows.h"

namespace quilmet {

using qwl::CRect;

// --- elements and records -----------------------------------------------------------------------

CListCtrlEx2::ELEMENT::~ELEMENT() = default;

// Two bytes per character, low byte first and without a terminator: L"A" gives 0x41, 0x00.
CListCtrlEx2::ELEMENT_DATA CListCtrlEx2::STRING::GetTypedData() const {
  ELEMENT_DATA d{L"STRING", {}};
  for (wchar_t ch : text) {
    const auto unit = static_cast<std::uint16_t>(ch);
    d.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    d.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return d;
}

CListCtrlEx2::ELEMENT_DATA CListCtrlEx2::ICON::GetTypedData() const {
  // Every byte of the handle value: a handle is pointer-sized here.
  ELEMENT_DATA d{L"ICON", std::vector<std::uint8_t>(sizeof(icon))};
  // These are the bytes of the pointer, not of the picture, so they identify the icon only within
  // this process and while it lives.
  std::memcpy(d.data.data(), &icon, sizeof(icon));
  return d;
}

CListCtrlEx2::SUBITEM& CListCtrlEx2::ITEM::SetItem(unsigned char index, std::wstring_view text,
                                                   std::optional<int> image, std::optional<unsigned> indent) {
  return SetItem(index, ELEMENT_PTR_ARRAY{std::make_shared<STRING>(pellard::ustring(text))}, image, indent);
}

CListCtrlEx2::SUBITEM& CListCtrlEx2::ITEM::SetItem(unsigned char index, const ELEMENT_PTR_ARRAY& elements,
                                                   std::optional<int> image, std::optional<unsigned> indent) {
  // Grows the row but never shrinks it; skipped columns become empty cells. Growing can move the
  // cells, so a reference returned by an earlier call must not be kept across this one.
  if (subItems.size() <= index) subItems.resize(static_cast<std::size_t>(index) + 1);
  SUBITEM& cell = subItems[index];
  // An image or indent that is not given keeps the cell's former value, while the elements are
  // always replaced.
  if (image) cell.iImage = *image;
  if (indent) cell.nIndent = *indent;
  cell.elements = elements;
  return cell;
}

// --- the placing rules ---------------------------------------------------------------------------

namespace {
// Takes the first size the icon lists. A null or empty icon gives (0, 0), which the layout skips.
qwl::SIZE IconSize(qwl::HICON icon) {
  if (!icon || icon->isNull()) return {0, 0};
  const QList<QSize> sizes = icon->availableSizes();
  return sizes.isEmpty() ? qwl::SIZE{0, 0} : qwl::SIZE{sizes.front().width(), sizes.front().height()};
}
}  // namespace

// Worked example: in a rectangle 0..100 wide and 20 high, with indentUnit 20, nIndent 1 and a 16 x
// 16 image, the image box spans 20..36 and starts 2 below the top. A text 80 wide then gets only
// the 64 left, ends at 100, and no further element is placed.
CellLayout LayoutCellElements(const CListCtrlEx2::SUBITEM& cell, const CRect& rect, int indentUnit,
                              qwl::SIZE imageSize, const qwl::TextMeasure& measure) {
  CellLayout out;
  int x = rect.left + indentUnit * static_cast<int>(cell.nIndent);
  const int h = rect.Height();
  // The image is placed without testing whether it fits, so its box can pass the right edge;
  // DrawItem's clip keeps it out of the next cell.
  if (cell.iImage >= 0 && imageSize.cx > 0) {
    const int y = rect.top + (h - imageSize.cy) / 2;
    out.placed.push_back({-1, CRect(x, y, x + imageSize.cx, y + imageSize.cy)});
    x += imageSize.cx;
  }
  for (std::size_t i = 0; i < cell.elements.size() && x < rect.right; ++i) {
    const CListCtrlEx2::ELEMENT* e = cell.elements[i].get();
    if (const auto* icon = dynamic_cast<const CListCtrlEx2::ICON*>(e)) {
      const qwl::SIZE s = IconSize(icon->icon);
      if (s.cx <= 0 || rect.right - x < s.cx) continue;  // does not fit: the next element may
      const int y = rect.top + (h - s.cy) / 2;
      out.placed.push_back({static_cast<int>(i), CRect(x, y, x + s.cx, y + s.cy)});
      x += s.cx;
    } else if (const auto* text = dynamic_cast<const CListCtrlEx2::STRING*>(e)) {
      // The loop condition keeps the remaining space above zero. When the caller only measures,
      // the right edge is INT_MAX and the text keeps its natural width.
      const int w = std::min(measure.width(text->text), rect.right - x);
      out.placed.push_back({static_cast<int>(i), CRect(x, rect.top, x + w, rect.bottom)});
      x += w;
    }
  }
  // The width includes the indent, so callers must not add it again.
  out.width = x - rect.left;
  return out;
}

// Only the left edge moves, and content too wide for the cell keeps the full rectangle. For
// content 0..100 and width 40, right alignment gives 60..100 and centring gives 30..100.
CRect AlignCellContent(const CRect& content, int width, int format) {
  CRect r = content;
  if (width >= content.Width()) return r;
  if ((format & 3) == qwl::LVCFMT_RIGHT) {
    r.left = r.right - width;
  } else if ((format & 3) == qwl::LVCFMT_CENTER) {
    r.left += (content.Width() - width) / 2;
  }
  return r;
}

// Rounds up so the run is not narrower than asked: width 50 with a sample of 100 characters
// measuring 400 gives 12.5, hence 13. The product is formed in double, so large widths do not
// wrap.
unsigned PseudoStringLength(unsigned width, unsigned sampleLength, int sampleWidth) {
  if (sampleWidth <= 0) return 0;
  return static_cast<unsigned>(std::ceil(static_cast<double>(sampleLength) * width / sampleWidth));
}

// A bar height of 16 gives 19.2, hence 20. The comparison is unsigned, so a negative current
// height counts as very large and is returned unchanged.
int MeasuredRowHeight(int current, int barHeight) {
  const int candidate = static_cast<int>(std::ceil(1.2 * barHeight));
  return static_cast<unsigned>(candidate) > static_cast<unsigned>(current) ? candidate : current;
}

// --- the control ---------------------------------------------------------------------------------

namespace {
// The message text replaces the rows: the viewport shows it centred on one line; focus changes of
// the inner view reach the list as WM_SETFOCUS / WM_KILLFOCUS.
class ViewWatcher : public QObject {
 public:
  ViewWatcher(QObject* parent, CListCtrlEx2* list, std::function<bool(QPainter&, const QRect&)> paintMessage)
      : QObject(parent), m_list(list), m_paint(std::move(paintMessage)) {}

 protected:
  // Returning true swallows the paint event, so the view draws no rows over the message. On false
  // the local painter is already gone when the view opens its own on the same widget. Focus events
  // are reported but not consumed, so the view still handles them.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      auto* w = static_cast<QWidget*>(o);
      QPainter p(w);
      return m_paint(p, w->rect());
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      const qwl::UINT msg = e->type() == QEvent::FocusIn ? qwl::WM_SETFOCUS : qwl::WM_KILLFOCUS;
      qwl::RunGuarded([&] { m_list->SendMessage(msg); });
    }
    return false;
  }

 private:
  CListCtrlEx2* m_list;
  std::function<bool(QPainter&, const QRect&)> m_paint;
};
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CListCtrlEx2, qwl::ListCtrl)
m.OnFocus(qwl::WM_SETFOCUS, &CListCtrlEx2::OnSetFocus);
m.OnFocus(qwl::WM_KILLFOCUS, &CListCtrlEx2::OnKillFocus);
QWL_END_MESSAGE_MAP()

CListCtrlEx2::CListCtrlEx2(bool ownerDrawHeader) : m_bOwnerDrawHeader(ownerDrawHeader) {}

// The widget is deleted in the body, before the members are destroyed, so a callback during its
// teardown still finds the cache, header and colours alive.
CListCtrlEx2::~CListCtrlEx2() {
  // The row delegate, the header and the view's watchers call back into this object: its window
  // goes with it.
  delete GetWidget();
  m_strDefaultText.clear();
  m_cache.clear();
}

void CListCtrlEx2::PreSubclassWindow() {
  ModifyStyle(qwl::LVS_TYPEMASK, qwl::LVS_REPORT | qwl::LVS_OWNERDRAWFIXED | qwl::LVS_OWNERDATA);
  CMFCBase<qwl::ListCtrl>::PreSubclassWindow();
  QTreeView* view = ReportViewOf(*this);
  if (!view) return;
  if (m_bOwnerDrawHeader) m_header.AttachToView(view, this);
  m_bFocused = false;
  // The state colours are assigned here unconditionally, so colours set through the setters before
  // this point are overwritten.
  const QPalette& pal = view->palette();
  m_crBk[esNormal] = qwl::FromQColor(pal.color(QPalette::Base));
  m_crBk[esSelected] = qwl::GetSysColor(qwl::COLOR_HIGHLIGHT);
  m_crBk[esSelectedInactive] = qwl::GetSysColor(qwl::COLOR_BTNFACE);
  for (qwl::COLORREF& c : m_crTextBk) c = qwl::CLR_NONE;
  m_crText[esNormal] = qwl::FromQColor(pal.color(QPalette::Text));
  m_crText[esSelected] = qwl::GetSysColor(qwl::COLOR_HIGHLIGHTTEXT);
  m_crText[esSelectedInactive] = qwl::GetSysColor(qwl::COLOR_INACTIVECAPTIONTEXT);
  const qwl::TextMeasure m = qwl::MeasureOf(GetFont());
  // One blank's width is the margin on both sides of each cell. Both widths come from the font in
  // force at this moment.
  m_nMargin = m.width(L" ");
  m_nPseudoSampleWidth = m.width(pellard::ustring(m_nPseudoSampleLength, m_chPseudo));
  OwnerDrawRows::Install(this, [this] { return RowHeight(); });
  // In a Qt scroll area the rows are painted on the viewport while the view holds the focus, hence
  // two filters. The second one's function returns false, so the view's own painting goes on.
  view->viewport()->installEventFilter(
      new ViewWatcher(view, this, [this](QPainter& p, const QRect& r) {
        if (m_strDefaultText.empty()) return false;
        PaintMessage(p, r);
        return true;
      }));
  view->installEventFilter(new ViewWatcher(view, this, [](QPainter&, const QRect&) { return false; }));
}

// Passing 0 as the current height makes the scaled font height win. GetOwnerDataCell also uses
// this value as the indent unit.
int CListCtrlEx2::RowHeight() const {
  return MeasuredRowHeight(0, qwl::MeasureOf(GetFont()).lineHeight);
}

// The focus flag decides between the active and inactive selection colours in StateOf, so the
// whole viewport is repainted: any visible row may be selected.
void CListCtrlEx2::OnSetFocus(qwl::Window*) {
  m_bFocused = true;
  if (QTreeView* view = ReportViewOf(*this)) view->viewport()->update();
  Default();
}

void CListCtrlEx2::OnKillFocus(qwl::Window*) {
  m_bFocused = false;
  if (QTreeView* view = ReportViewOf(*this)) view->viewport()->update();
  Default();
}

int CListCtrlEx2::InsertColumn(int col, std::wstring_view heading, int format, int width, int subItem) {
  const int at = qwl::ListCtrl::InsertColumn(col, heading, format, width, subItem);
  if (at < 0) return at;
  // Keeps the formats in column order, since DrawItem looks them up by column index. A failed
  // insertion has already returned and leaves the list untouched.
  m_formats.insert(m_formats.begin() + std::min<int>(at, static_cast<int>(m_formats.size())), format);
  if (m_bOwnerDrawHeader) m_header.InsertItemFormat(at, format | HDF_OWNERDRAW);
  return at;
}

qwl::BOOL CListCtrlEx2::SetItemCountEx(int count, qwl::DWORD flags) {
  // The message must go before rows can show, because the paint filter suppresses them while it is
  // not empty. A count of 0 keeps it.
  if (count != 0) m_strDefaultText.clear();
  m_cache.clear();
  qwl::ListCtrl::SetItemCountEx(count, flags);
  return qwl::TRUE;
}

// An empty text only removes the message. The count stays as it was, so after a message the owner
// has to set it again to bring rows back.
void CListCtrlEx2::SetDefaultText(const pellard::ustring& text) {
  m_strDefaultText = text;
  if (!text.empty()) {
    m_cache.clear();
    // No invalidation is requested here because the viewport is updated below in either case.
    qwl::ListCtrl::SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  }
  if (QTreeView* view = ReportViewOf(*this)) view->viewport()->update();
}

// The background is filled here because the view's own painting is suppressed while a message
// shows.
void CListCtrlEx2::PaintMessage(QPainter& dc, const QRect& client) const {
  dc.fillRect(client, qwl::ToQColor(m_crBk[esNormal]));
  dc.setFont(GetFont());
  dc.setPen(qwl::ToQColor(m_crText[esNormal]));
  qwl::RECT r = CRect::fromQRect(client);
  qwl::DrawTextWin(dc, m_strDefaultText, r, qwl::DT_CENTER | qwl::DT_VCENTER | qwl::DT_SINGLELINE);
}

CListCtrlEx2::EState CListCtrlEx2::StateOf(qwl::UINT itemState) const {
  if (!(itemState & qwl::ODS_SELECTED)) return esNormal;
  return m_bFocused ? esSelected : esSelectedInactive;
}

unsigned CListCtrlEx2::GetPseudoStringLength(unsigned width) const {
  // Measures the sample on first need when PreSubclassWindow has not done so; the member is
  // mutable for this.
  if (m_nPseudoSampleWidth == 0)
    m_nPseudoSampleWidth = qwl::MeasureOf(GetFont()).width(pellard::ustring(m_nPseudoSampleLength, m_chPseudo));
  return PseudoStringLength(width, m_nPseudoSampleLength, m_nPseudoSampleWidth);
}

void CListCtrlEx2::Remember(int row, ITEM item) const {
  m_cache[row] = std::move(item);
  // Bounded: the rows farthest from the one just drawn or measured go first.
  while (m_cache.size() > kCacheLimit) {
    // The row just stored always survives, which GetOwnerDataCell relies on. With rows 0..256
    // cached and row 256 just stored, the distances are 256 and 0, so row 0 goes; on a tie the
    // lowest row goes.
    const int low = m_cache.begin()->first, high = m_cache.rbegin()->first;
    if (row - low >= high - row) {
      m_cache.erase(m_cache.begin());
    } else {
      m_cache.erase(std::prev(m_cache.end()));
    }
  }
}

int CListCtrlEx2::DrawSubItem(QPainter& dc, const CRect& rect, qwl::UINT state, bool measureOnly, const ITEM& item,
                              int col, int indentUnit) const {
  if (col < 0 || col >= static_cast<int>(item.subItems.size())) return 0;
  const SUBITEM& cell = item.subItems[static_cast<std::size_t>(col)];
  qwl::ImageList* images = GetImageList(qwl::LVSIL_SMALL);
  const qwl::SIZE imageSize = images && images->IsCreated() ? images->GetImageSize() : qwl::SIZE{0, 0};
  // Measuring and drawing share this layout. For measuring, the painter supplies only the font.
  const CellLayout layout = LayoutCellElements(cell, rect, indentUnit, imageSize, qwl::MeasureOf(dc.font()));
  if (measureOnly) return layout.width;
  const EState es = StateOf(state);
  // A colour set on the cell wins over the row's, and the row's over the state's, so explicit
  // colours stay in force on selected rows too.
  const qwl::COLORREF textBk = cell.crTextBk != qwl::CLR_NONE   ? cell.crTextBk
                               : item.crTextBk != qwl::CLR_NONE ? item.crTextBk
                                                                : m_crTextBk[es];
  const qwl::COLORREF text = cell.crText != qwl::CLR_NONE   ? cell.crText
                             : item.crText != qwl::CLR_NONE ? item.crText
                                                            : m_crText[es];
  for (const PlacedElement& p : layout.placed) {
    if (p.element < 0) {
      // The image list cannot be null here: the layout places element -1 only when the image size
      // is above zero.
      images->Draw(dc, cell.iImage, p.box.TopLeft(), qwl::ILD_TRANSPARENT);
      continue;
    }
    const ELEMENT* e = cell.elements[static_cast<std::size_t>(p.element)].get();
    if (const auto* icon = dynamic_cast<const ICON*>(e)) {
      dc.drawPixmap(p.box.left, p.box.top, icon->icon->pixmap(p.box.Width(), p.box.Height()));
    } else if (const auto* s = dynamic_cast<const STRING*>(e)) {
      // The text may run to the cell's right edge rather than just its measured box, while the
      // background fill covers only the box.
      qwl::RECT r{p.box.left, rect.top, rect.right, rect.bottom};
      if (textBk != qwl::CLR_NONE) dc.fillRect(p.box.toQRect(), qwl::ToQColor(textBk));
      dc.setPen(qwl::ToQColor(text));
      qwl::DrawTextWin(dc, s->text, r,
                       qwl::DT_END_ELLIPSIS | qwl::DT_NOPREFIX | qwl::DT_SINGLELINE | qwl::DT_VCENTER);
    }
  }
  return layout.width;
}

void CListCtrlEx2::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC) return;
  QPainter& dc = *dis->hDC;
  const int row = static_cast<int>(dis->itemID);
  qwl::UINT state = dis->itemState;
  // In a single-selection list the focused row is shown as selected, and GetItem receives that
  // state as well.
  if ((state & qwl::ODS_FOCUS) && (GetStyle() & qwl::LVS_SINGLESEL)) state |= qwl::ODS_SELECTED;
  ITEM item;
  // A row that is not available shows what the view erased: nothing of it is drawn.
  if (!GetItem(row, state, item)) return;
  const CRect itemRect = dis->rcItem;
  const EState es = StateOf(state);
  // Colours the whole row first, so parts without a cell in the record still show the state's
  // background.
  dc.fillRect(itemRect.toQRect(), qwl::ToQColor(m_crBk[es]));
  dc.setFont(GetFont());
  const std::vector<CRect> cells = CellRects(*this, itemRect);
  for (std::size_t i = 0; i < item.subItems.size() && i < cells.size(); ++i) {
    SUBITEM& cell = item.subItems[i];
    const qwl::COLORREF bk = cell.crBk != qwl::CLR_NONE ? cell.crBk : item.crBk != qwl::CLR_NONE ? item.crBk : m_crBk[es];
    dc.fillRect(cells[i].toQRect(), qwl::ToQColor(bk));
    CRect content = cells[i];
    content.left += m_nMargin;
    content.right -= m_nMargin;
    // The unbounded rectangle yields the natural width, needed both for alignment and for the
    // pseudo text.
    const int m = DrawSubItem(dc, CRect(0, 0, INT_MAX, INT_MAX), state, true, item, static_cast<int>(i),
                              itemRect.Height());
    const int format = i < m_formats.size() ? m_formats[i] : qwl::LVCFMT_LEFT;
    content = AlignCellContent(content, m, format);
    dc.save();
    // Intersecting keeps a clip already set on the painter in force; save and restore undo the
    // change before the next cell.
    dc.setClipRect(cells[i].toQRect(), Qt::IntersectClip);
    DrawSubItem(dc, content, state, false, item, static_cast<int>(i), itemRect.Height());
    dc.restore();
    // With content 90 wide, a margin of 4 and a sample of 100 characters measuring 300, the cell
    // needs 98, which gives 32.7 and so 33 characters.
    cell.strPseudoText =
        pellard::ustring(GetPseudoStringLength(static_cast<unsigned>(m + 2 * m_nMargin)), m_chPseudo);
  }
  if (state & qwl::ODS_FOCUS) qwl::DrawFocusRect(dc, itemRect);
  // The record is moved into the cache and must not be used after this call.
  Remember(row, std::move(item));
}

pellard::ustring CListCtrlEx2::CellText(const ITEM& item, int col) {
  if (col < 0 || col >= static_cast<int>(item.subItems.size())) return {};
  pellard::ustring out;
  bool first = true;
  for (const auto& e : item.subItems[static_cast<std::size_t>(col)].elements) {
    const auto* s = dynamic_cast<const STRING*>(e.get());
    if (!s) continue;
    // The flag, not an empty result, decides on the blank, so an empty first text still counts: ""
    // and "a" give " a".
    if (!first) out += L" ";
    out += s->text;
    first = false;
  }
  return out;
}

bool CListCtrlEx2::GetOwnerDataCell(int row, int col, qwl::ListCell& cell) const {
  auto it = m_cache.find(row);
  if (it == m_cache.end()) {
    ITEM item;
    if (!GetItem(row, 0, item)) return false;
    // DrawSubItem needs a painter for its font; nothing is drawn on this one-pixel image.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter dc(&scratch);
    dc.setFont(GetFont());
    const int unit = RowHeight();
    for (std::size_t j = 0; j < item.subItems.size(); ++j) {
      const int w = DrawSubItem(dc, CRect(0, 0, INT_MAX, INT_MAX), 0, true, item, static_cast<int>(j), unit);
      item.subItems[j].strPseudoText =
          pellard::ustring(GetPseudoStringLength(static_cast<unsigned>(w + 2 * m_nMargin)), m_chPseudo);
    }
    Remember(row, std::move(item));
    it = m_cache.find(row);
    if (it == m_cache.end()) return false;
  }
  // A column beyond the record's cells reports failure even though the row itself is available.
  if (col < 0 || col >= static_cast<int>(it->second.subItems.size())) return false;
  cell.text = it->second.subItems[static_cast<std::size_t>(col)].strPseudoText;
  // The indent is already part of the measured width behind the pseudo text, so reporting it again
  // would count it twice.
  cell.indent = 0;
  return true;
}

}  // namespace quilmet
