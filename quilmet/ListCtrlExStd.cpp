/*
 * Keeps a list control's rows in the vector m_items and answers requests for their text and data
 * from it. Inserting and clearing change the vector first and then pass the control its count,
 * while a new cell text drops the row's cached record and repaints that one cell. Row numbers are
 * checked before they index the vector, so a bad row gives an empty or failure result.
 */
#include <QTreeView>

#include "quilmet/ListClipboard.h"
#include "quilmet/ListCtrlEx2.h"
#include "quilmet/OwnerDrawRows.h"

namespace quilmet {

CListCtrlExStd::CListCtrlExStd(bool ownerDrawHeader) : CListCtrlEx2(ownerDrawHeader) {}
CListCtrlExStd::~CListCtrlExStd() = default;

bool CListCtrlExStd::GetItem(int row, unsigned, ITEM& item) const {
  if (row < 0 || row >= GetItemCount()) return false;
  item = m_items[static_cast<std::size_t>(row)];
  return true;
}

// The index is clamped: in a list of 3 rows, -1 becomes 0 and 99 becomes 3, which appends. Callers
// that go on to fill other columns need the returned index, not the one they passed.
int CListCtrlExStd::Insert(int index, ITEM item) {
  index = std::clamp(index, 0, GetItemCount());
  m_items.insert(m_items.begin() + index, std::move(item));
  SetItemCountEx(GetItemCount(), LVSICF_NOINVALIDATEALL);
  return index;
}

int CListCtrlExStd::InsertItem(int index, std::wstring_view text, int image, unsigned indent, qwl::DWORD data) {
  ITEM item;
  item.dwData = data;
  item.SetItem(0, text, image, indent);
  return Insert(index, std::move(item));
}

int CListCtrlExStd::InsertItem(int index, const ELEMENT_PTR_ARRAY& elements, int image, unsigned indent,
                               qwl::DWORD data) {
  ITEM item;
  item.dwData = data;
  item.SetItem(0, elements, image, indent);
  return Insert(index, std::move(item));
}

void CListCtrlExStd::InvalidateCell(int row, int col) {
  QTreeView* view = ReportViewOf(*this);
  qwl::RECT r;
  if (!view || !GetSubItemRect(row, col, qwl::LVIR_BOUNDS, r)) return;
  // The cell rectangle is in the list widget's coordinates, but update() on the viewport expects
  // the viewport's own, so the corner is mapped and the size kept.
  const QRect inList = qwl::CRect(r).toQRect();
  view->viewport()->update(QRect(view->viewport()->mapFrom(GetWidget(), inList.topLeft()), inList.size()));
}

CListCtrlEx2::SUBITEM* CListCtrlExStd::SetItemText(int row, int col, std::wstring_view text, std::optional<int> image) {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  SUBITEM* cell = &m_items[static_cast<std::size_t>(row)].SetItem(static_cast<unsigned char>(col % 256), text, image);
  // Must follow the change to m_items and precede the repaint, which would otherwise draw from the
  // old record.
  ForgetRow(row);  // its cached record is stale
  InvalidateCell(row, col);
  return cell;
}

CListCtrlEx2::SUBITEM* CListCtrlExStd::SetItemText(int row, int col, const ELEMENT_PTR_ARRAY& elements,
                                                   std::optional<int> image) {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  SUBITEM* cell =
      &m_items[static_cast<std::size_t>(row)].SetItem(static_cast<unsigned char>(col % 256), elements, image);
  ForgetRow(row);
  InvalidateCell(row, col);
  return cell;
}

pellard::ustring CListCtrlExStd::GetItemText(int row, int col) const {
  if (row < 0 || row >= GetItemCount()) return {};
  return CellText(m_items[static_cast<std::size_t>(row)], col);
}

qwl::DWORD CListCtrlExStd::GetItemData(int row) const {
  // A bad row gives the all-ones value, which a row may also hold as its own data.
  if (row < 0 || row >= GetItemCount()) return 0xFFFFFFFFu;
  return m_items[static_cast<std::size_t>(row)].dwData;
}

qwl::BOOL CListCtrlExStd::SetItemData(int row, qwl::DWORD data) {
  if (row < 0 || row >= GetItemCount()) return qwl::FALSE;
  m_items[static_cast<std::size_t>(row)].dwData = data;
  return qwl::TRUE;
}

qwl::BOOL CListCtrlExStd::DeleteAllItems() {
  m_items.clear();
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  return qwl::TRUE;
}

bool CListCtrlExStd::CopyToClipboard(bool selectedOnly, bool withHeader) {
  if (!ReportViewOf(*this)) return false;
  ListTextSource source;
  source.columns = GetColumnCount();
  if (withHeader) source.title = [this](int c) { return GetColumnText(c); };
  const qwl::UINT which = selectedOnly ? qwl::LVNI_SELECTED : qwl::LVNI_ALL;
  // The search starts after the row passed in, hence -1 first. With rows 1 and 4 selected it
  // yields 1, then 4, then a negative value that ends the loop.
  for (int r = GetNextItem(-1, which); r >= 0; r = GetNextItem(r, which)) source.rows.push_back(r);
  source.cell = [this](int r, int c) { return GetItemText(r, c); };
  return PutTextOnClipboard(TabSeparatedText(source));
}

}  // namespace quilmet
