/*
 * Draws the rows of a report list cell by cell, with the looks of single cells or whole rows kept
 * in m_customDraw, and keeps the check boxes of selected rows in step. PreSubclassWindow builds
 * the check icons and attaches m_header before the style decides on owner drawing. DrawItem then
 * walks the header's columns, takes each alignment from m_header and asks GetCustomDrawInfo
 * whether a cell has a look of its own. Looks are keyed by row number or by item data, as the
 * constructor's keyByData says.
 */
#include "quilmet/ListCtrlEx.h"

#include <QPainter>
#include <QTreeView>

#include <qwl/screen.h>

#include "quilmet/ListClipboard.h"
#include "quilmet/OwnerDrawRows.h"
#include "quilmet/QuilmetApp.h"

namespace quilmet {

using qwl::CRect;

CListCtrlEx::CListCtrlEx(bool keyByData) : m_bKeyByData(keyByData) {}

CListCtrlEx::~CListCtrlEx() {
  m_customDraw.clear();
  // The row delegate and the header call back into this object: its window goes with it.
  delete GetWidget();
}

void CListCtrlEx::PreSubclassWindow() {
  CMFCBase<qwl::ListCtrl>::PreSubclassWindow();
  std::map<unsigned, int> ids;
  // The icon order carries meaning: state image 1 is unchecked and 2 is checked, and OnChildNotify
  // tests for 2.
  m_imlState.Create(ids, pellard::CImageList::kPolicyBestSize, pellard::GetSystemMetrics(qwl::SM_CXSMICON),
                    pellard::GetSystemMetrics(qwl::SM_CYSMICON), qwl::ILC_MASK, QuilmetModule(), kIconUnchecked,
                    kIconChecked, 0);
  m_header.AttachToView(ReportViewOf(*this), this);
  // Called by hand so that a list that already has LVS_OWNERDRAWFIXED at this point gets its row
  // drawing.
  OnStyleChanged(GetStyle());
}

void CListCtrlEx::OnStyleChanged(qwl::DWORD oldStyle) {
  CMFCBase<qwl::ListCtrl>::OnStyleChanged(oldStyle);
  // Rows are drawn here only when the owner asked for owner drawing.
  if (GetStyle() & qwl::LVS_OWNERDRAWFIXED) OwnerDrawRows::Install(this, nullptr);
}

qwl::DWORD CListCtrlEx::SetExtendedStyle(qwl::DWORD exStyle) {
  const qwl::DWORD old = qwl::ListCtrl::SetExtendedStyle(exStyle);
  if (exStyle & qwl::LVS_EX_CHECKBOXES) SetImageList(&m_imlState, qwl::LVSIL_STATE);
  return old;
}

int CListCtrlEx::InsertColumn(int col, std::wstring_view heading, int format, int width, int subItem) {
  const int at = qwl::ListCtrl::InsertColumn(col, heading, format, width, subItem);
  // The list adds the section first, and its format follows at the index the list returned; a
  // failed insert leaves the formats alone. HDF_OWNERDRAW makes m_header draw and measure the
  // title.
  if (at >= 0) m_header.InsertItemFormat(at, format | HDF_OWNERDRAW);
  return at;
}

pellard::ustring CListCtrlEx::GetItemText(int row, int col) const {
  return qwl::ListCtrl::GetItemText(row, col);
}

bool CListCtrlEx::SetItemText(int row, int col, std::wstring_view text) {
  if (GetItemText(row, col) == text) return true;
  return qwl::ListCtrl::SetItemText(row, col, text) != qwl::FALSE;
}

int CListCtrlEx::GetItemImage(int row, int col) const {
  return qwl::ListCtrl::GetItemImage(row, col);
}

bool CListCtrlEx::SetItemImage(int row, int col, int image) {
  return qwl::ListCtrl::SetItemImage(row, col, image) != qwl::FALSE;
}

int CListCtrlEx::AutosizeColumns(qwl::ListCtrl& list, bool includeHeader) {
  list.SetRedraw(qwl::FALSE);
  // The loop ends at the first column SetColumnWidth refuses, so col is also the number of columns
  // sized: a refusal at 3 returns 3.
  int col = 0;
  while (list.SetColumnWidth(col, includeHeader ? qwl::LVSCW_AUTOSIZE_USEHEADER : qwl::LVSCW_AUTOSIZE)) ++col;
  list.SetRedraw(qwl::TRUE);
  return col;
}

bool CListCtrlEx::CopyToClipboard(qwl::ListCtrl& list) {
  if (!ReportViewOf(list)) return false;
  ListTextSource source;
  source.columns = list.GetColumnCount();
  source.title = [&](int c) { return list.GetColumnText(c); };
  for (int r = 0; r < list.GetItemCount(); ++r) source.rows.push_back(r);
  source.cell = [&](int r, int c) { return list.GetItemText(r, c); };
  return PutTextOnClipboard(TabSeparatedText(source));
}

qwl::UINT CListCtrlEx::HeaderAlignment2DrawText(qwl::UINT format) {
  // HDF_RIGHT | HDF_OWNERDRAW is 0x8001, and the mask leaves 1, DT_RIGHT. Bits 3 fall to the left
  // here, while LayoutHeaderItem refuses them.
  switch (format & 3) {
    case 1: return qwl::DT_RIGHT;
    case 2: return qwl::DT_CENTER;
    default: return qwl::DT_LEFT;
  }
}

void CListCtrlEx::EnableItemCustomDraw(int rowKey, int col, const CustomDrawInfo& info) {
  const Key key{static_cast<qwl::DWORD>(rowKey), col};
  const auto it = m_customDraw.find(key);
  if (it != m_customDraw.end() && it->second == info) return;
  m_customDraw[key] = info;
  if (!m_bKeyByData) {
    InvalidateItem(rowKey, col);
    return;
  }
  // Keyed by data: the rows that carry it repaint, wherever they are sorted.
  for (int r = 0; r < GetItemCount(); ++r) {
    // Item data is compared by its low 32 bits, as the key holds no more. The loop does not stop
    // at a match, because several rows may carry the same data.
    if (static_cast<qwl::DWORD>(GetItemData(r)) == key.first) InvalidateItem(r, col);
  }
}

void CListCtrlEx::DisableItemCustomDraw(int rowKey, int col) {
  m_customDraw.erase(Key{static_cast<qwl::DWORD>(rowKey), col});
}

void CListCtrlEx::DisableCustomDrawForAllItems() {
  m_customDraw.clear();
}

bool CListCtrlEx::GetCustomDrawInfo(int row, int col, std::uintptr_t data, CustomDrawInfo& out) const {
  const qwl::DWORD rowKey = m_bKeyByData ? static_cast<qwl::DWORD>(data) : static_cast<qwl::DWORD>(row);
  auto it = m_customDraw.find(Key{rowKey, col});
  // A cell's own entry wins over the row's entry under column -1: with entries for (5, 2) and (5,
  // -1), column 2 takes the first and column 0 the second. On false, out is untouched.
  if (it == m_customDraw.end()) it = m_customDraw.find(Key{rowKey, -1});
  if (it == m_customDraw.end()) return false;
  out = it->second;
  return true;
}

void CListCtrlEx::InvalidateItem(int row, int col) {
  QTreeView* view = ReportViewOf(*this);
  if (!view) return;
  if (row < 0) {
    view->viewport()->update();
    return;
  }
  qwl::RECT r;
  if (!GetSubItemRect(row, col < 0 ? 0 : col, col < 0 ? qwl::LVIR_BOUNDS : qwl::LVIR_LABEL, r)) return;
  const QRect inList = CRect(r).toQRect();
  // The rectangle is in the list widget's coordinates, but update wants the viewport's, which can
  // begin lower, under the header.
  view->viewport()->update(QRect(view->viewport()->mapFrom(GetWidget(), inList.topLeft()), inList.size()));
}

qwl::BOOL CListCtrlEx::OnNotify(qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) {
  const auto* hdr = reinterpret_cast<const qwl::NMHDR*>(lParam);
  // A changed header may move every cell, so the whole viewport repaints. The notification still
  // goes on to the base class.
  if (hdr && (hdr->code == HDN_ITEMCHANGING || hdr->code == HDN_ITEMCHANGED || hdr->code == HDN_ENDTRACK)) {
    InvalidateItem(-1, -1);
  }
  return CMFCBase<qwl::ListCtrl>::OnNotify(wParam, lParam, result);
}

qwl::BOOL CListCtrlEx::OnChildNotify(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) {
  const auto* nm = reinterpret_cast<const qwl::NMLISTVIEW*>(lParam);
  if (msg == qwl::WM_NOTIFY && nm && nm->hdr.code == qwl::LVN_ITEMCHANGED && !(GetStyle() & qwl::LVS_SINGLESEL) &&
      ((nm->uNewState ^ nm->uOldState) & qwl::LVIS_STATEIMAGEMASK) && nm->iItem >= 0 && !m_propagating) {
    // A check box was toggled, of a selected row or not: every selected row follows. Each change notifies
    // again (nested, and the owner sees each); those nested changes do not start a propagation of
    // their own, so thousands of selected rows cost one pass, not a call chain as deep as the list.
    struct Propagating {
      bool& flag;
      ~Propagating() { flag = false; }
    } guard{m_propagating};
    // The guard clears the flag however the block is left, by an exception too; a flag left set
    // would stop all later propagation.
    m_propagating = true;
    // The state image index sits in bits 12 to 15: 0x2000 >> 12 is 2, checked; 0x1000 gives 1,
    // unchecked.
    const bool checked = ((nm->uNewState & qwl::LVIS_STATEIMAGEMASK) >> 12) == 2;
    std::vector<int> rows{nm->iItem};
    for (int r = GetNextItem(-1, qwl::LVNI_SELECTED); r >= 0; r = GetNextItem(r, qwl::LVNI_SELECTED)) {
      SetCheck(r, checked ? qwl::TRUE : qwl::FALSE);
      rows.push_back(r);
    }
    // The toggled row was put in first and turns up again if it is selected; without duplicates
    // each row is invalidated once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows) InvalidateItem(r, -1);
  }
  return CMFCBase<qwl::ListCtrl>::OnChildNotify(msg, wParam, lParam, result);
}

qwl::COLORREF CListCtrlEx::Background() const {
  QTreeView* view = ReportViewOf(*this);
  return view ? qwl::FromQColor(view->palette().color(QPalette::Base)) : qwl::GetSysColor(qwl::COLOR_WINDOW);
}

void CListCtrlEx::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC || !m_header.IsWindow()) return;
  QPainter& dc = *dis->hDC;
  const int row = static_cast<int>(dis->itemID);
  const std::uintptr_t data = GetItemData(row);
  CustomDrawInfo info;
  // With bEntireRow the text of column 0 covers the whole row and cell entries are ignored. A row
  // entry without it goes on to the loop and styles the cells that have no entry of their own.
  if (GetCustomDrawInfo(row, -1, data, info) && info.bEntireRow) {
    DrawCustomItem(dc, GetItemText(row, 0), dis->rcItem, dis->itemState, info);
    return;
  }
  const std::vector<CRect> cells = CellRects(*this, dis->rcItem);
  for (int i = 0; i < m_header.GetItemCount(); ++i) {
    int format = 0;
    if (!m_header.GetItemFormat(i, format) || i >= static_cast<int>(cells.size())) continue;
    const pellard::ustring text = GetItemText(row, i);
    CustomDrawInfo cell;
    if (GetCustomDrawInfo(row, i, data, cell)) {
      DrawCustomItem(dc, text, cells[static_cast<std::size_t>(i)], dis->itemState, cell);
    } else {
      DrawStandardItem(dc, text, cells[static_cast<std::size_t>(i)], dis->itemState,
                       HeaderAlignment2DrawText(static_cast<qwl::UINT>(format)));
    }
  }
}

void CListCtrlEx::DrawCustomItem(QPainter& dc, const pellard::ustring& text, const CRect& rect, qwl::UINT state,
                                 const CustomDrawInfo& info) {
  const QFont oldFont = dc.font();
  const QPen oldPen = dc.pen();
  qwl::COLORREF back = info.crBk != qwl::CLR_NONE ? info.crBk : Background();
  // The selection is mixed into the cell's own colour, so a custom background still shows on a
  // selected row.
  if (state & qwl::ODS_SELECTED) back = qwl::MixColors(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT), back, 128);
  dc.fillRect(rect.toQRect(), qwl::ToQColor(back));
  if (info.hFont) dc.setFont(*info.hFont);
  if (info.crText != qwl::CLR_NONE) dc.setPen(qwl::ToQColor(info.crText));
  CRect r = rect;
  // The fill covers the full cell and only the text moves in. The font must be set by now, since
  // the margin is a blank measured in the painter's font.
  AdjustRect(dc, r);
  qwl::RECT place = r;
  qwl::DrawTextWin(dc, text, place,
                   info.uFormat | qwl::DT_END_ELLIPSIS | qwl::DT_SINGLELINE | qwl::DT_VCENTER);
  // The row's cells share one painter; without this the next standard cell would take over this
  // look.
  dc.setPen(oldPen);
  dc.setFont(oldFont);
}

void CListCtrlEx::DrawStandardItem(QPainter& dc, const pellard::ustring& text, const CRect& rect, qwl::UINT state,
                                   qwl::UINT align) {
  qwl::COLORREF back = Background();
  if (state & qwl::ODS_SELECTED) back = qwl::MixColors(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT), back, 128);
  dc.fillRect(rect.toQRect(), qwl::ToQColor(back));
  CRect r = rect;
  AdjustRect(dc, r);
  qwl::RECT place = r;
  qwl::DrawTextWin(dc, text, place, align | qwl::DT_END_ELLIPSIS | qwl::DT_SINGLELINE | qwl::DT_VCENTER);
}

void CListCtrlEx::AdjustRect(QPainter& dc, CRect& rect) const {
  // A blank 4 wide turns a cell from 10 to 60 into 14 to 56.
  const int blank = qwl::MeasureOf(dc.font()).width(L" ");
  rect.left += blank;
  rect.right -= blank;
}

}  // namespace quilmet
