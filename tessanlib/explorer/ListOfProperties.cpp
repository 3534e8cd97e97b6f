#include "tessanlib/explorer/ListOfProperties.h"

#include "quilmet/ListCtrlEx.h"

bool CListOfProperties::GetItem(int row, unsigned, ITEM& item) const {
  if (row < 0 || std::size_t(row) >= m_rows.size()) return false;
  const PROPERTY_ROW& r = m_rows[std::size_t(row)];
  item.Clear();
  item.SetItem(0, r.name, 0, unsigned(r.level));
  item.SetItem(1, r.value, 0, 0u);
  return true;
}

void CListOfProperties::SetRows(std::vector<PROPERTY_ROW> rows) {
  if (rows == m_rows) return;
  const bool wasEmpty = m_rows.empty();
  m_rows = std::move(rows);
  SetItemCountEx(int(m_rows.size()), 0);
  if (wasEmpty && !m_rows.empty()) quilmet::CListCtrlEx::AutosizeColumns(*this, true);
}
