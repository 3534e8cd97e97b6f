#include "rcvlib/zqv/valuetable.h"

namespace corvel::zqv {

namespace {

std::wstring_view StripLeadingSlashes(std::wstring_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == L'/') ++i;
  return s.substr(i);
}

}  // namespace

bool CPathLess::operator()(std::wstring_view a, std::wstring_view b) const {
  return StripLeadingSlashes(a) < StripLeadingSlashes(b);
}

bool CValueTable::PathCompare::operator()(std::wstring_view a, std::wstring_view b) const {
  switch (order) {
    case PathOrder::Exact:
      return a < b;
    case PathOrder::PortPath:
      return CPathLess{}(a, b);
    case PathOrder::NoCase:
      break;
  }
  return pellard::CompareNoCase(a, b) < 0;
}

CValueTable::CValueTable(std::span<const ValueRow> rows, PathOrder order) : m_order(order) {
  std::vector<VALUE_ENTRY> entries(rows.begin(), rows.end());
  Assign(entries.data(), entries.data() + entries.size());
}

void CValueTable::Assign(const VALUE_ENTRY* first, const VALUE_ENTRY* last) {
  m_rows.assign(first, last);
  m_byValue.clear();
  m_byPath = std::map<pellard::ustring, std::size_t, PathCompare>(PathCompare{m_order});
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    m_byValue.emplace(m_rows[i].value, i);  // emplace keeps an existing key: the first row wins
    m_byPath.emplace(m_rows[i].path, i);
  }
}

const VALUE_ENTRY* CValueTable::FindByValue(int value) const {
  const auto it = m_byValue.find(value);
  if (it == m_byValue.end() || it->second >= m_rows.size()) return nullptr;
  return &m_rows[it->second];
}

const VALUE_ENTRY* CValueTable::FindByPath(std::wstring_view path) const {
  const auto it = m_byPath.find(path);
  if (it == m_byPath.end() || it->second >= m_rows.size()) return nullptr;
  return &m_rows[it->second];
}

}  // namespace corvel::zqv
