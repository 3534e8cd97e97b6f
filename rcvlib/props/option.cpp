// Options and option sets.
#include "rcvlib/props/option.h"

#include <iterator>

#include "pellard/exception.h"
#include "internal/props_impl.h"

namespace corvel {

using pellard::LCID;
using pellard::ustring;
using pellard::Variant;
using pellard::VARTYPE;

COption::COption(const Variant& value, VARTYPE vt, std::wstring_view text, std::wstring_view alias,
                 std::uint8_t tag, LCID lcid)
    : m_text(text), m_alias(alias), m_value(value), m_tag(tag) {
  if (vt != pellard::VT_EMPTY && vt != value.vt() && !pellard::VariantChangeType(lcid, vt, m_value, 0)) {
    throw pellard::CWinException(
        PELLARD_HERE, kPropertiesCategory, 87,
        ustring::format(L"option value of VARTYPE %u does not convert to %u",
                        static_cast<unsigned>(value.vt()), static_cast<unsigned>(vt)));
  }
}

ustring COption::GetText(LCID lcid) const {
  if (!m_text.empty()) return m_text;
  return ValueAsText(m_value, lcid, 0);
}

bool COption::IsEqual(const IOption& other) const {
  return pellard::VariantEqual(m_value, other.GetValue()) &&
         GetText(pellard::LCID_EN_US) == other.GetText(pellard::LCID_EN_US);
}

bool COptionSet::Less::operator()(const COption& a, const COption& b) const {
  return pellard::VariantCompare(a.m_value, b.m_value, false) < 0;
}

COptionSet::COptionSet(VARTYPE vt, bool ordered) : m_vt(vt), m_ordered(ordered) {}

COptionSet::COptionSet(const COptionSet& other)
    : IOptionSet(other),
      m_vt(other.m_vt),
      m_ordered(other.m_ordered),
      m_sorted(other.m_sorted),
      m_list(other.m_list),
      m_nextCookie(other.m_nextCookie) {}

COptionSet& COptionSet::operator=(const COptionSet& other) {
  if (this != &other) {
    DropWalks();
    m_vt = other.m_vt;
    m_ordered = other.m_ordered;
    m_sorted = other.m_sorted;
    m_list = other.m_list;
    m_nextCookie = other.m_nextCookie;
  }
  return *this;
}

unsigned COptionSet::GetCount() const {
  return static_cast<unsigned>(m_ordered ? m_list.size() : m_sorted.size());
}

const IOption* COptionSet::GetAt(unsigned index) const {
  if (index >= GetCount()) return nullptr;
  if (m_ordered) return &m_list[index];
  return &*std::next(m_sorted.begin(), index);
}

const IOption* COptionSet::GetFirst(unsigned* cookie) const {
  if (!cookie) return GetAt(0);  // a peek that opens no walk
  if (GetCount() == 0) return nullptr;
  *cookie = m_nextCookie++;
  if (m_ordered) {
    m_listEnums[*cookie] = 0;
    return &m_list.front();
  }
  m_sortedEnums[*cookie] = m_sorted.begin();
  return &*m_sorted.begin();
}

const IOption* COptionSet::GetNext(unsigned cookie) const {
  if (m_ordered) {
    auto it = m_listEnums.find(cookie);
    if (it == m_listEnums.end()) return nullptr;
    if (it->second < m_list.size()) ++it->second;
    return it->second < m_list.size() ? &m_list[it->second] : nullptr;
  }
  auto it = m_sortedEnums.find(cookie);
  if (it == m_sortedEnums.end()) return nullptr;
  if (it->second != m_sorted.end()) ++it->second;
  return it->second != m_sorted.end() ? &*it->second : nullptr;
}

bool COptionSet::EndEnum(unsigned cookie) const {
  return m_ordered ? m_listEnums.erase(cookie) != 0 : m_sortedEnums.erase(cookie) != 0;
}

bool COptionSet::IsEqual(const IOptionSet& other) const {
  if (m_vt != other.GetVarType() || GetCount() != other.GetCount()) return false;
  if (GetCount() == 0) return true;
  unsigned mine = 0, theirs = 0;
  const IOption* a = GetFirst(&mine);
  const IOption* b = other.GetFirst(&theirs);
  bool equal = true;
  while (a && b) {
    if (!a->IsEqual(*b)) {
      equal = false;
      break;
    }
    a = GetNext(mine);
    b = other.GetNext(theirs);
  }
  if (equal) equal = !a && !b;
  EndEnum(mine);
  other.EndEnum(theirs);
  return equal;
}

bool COptionSet::Contains(const Variant& value) const {
  const COption probe(value, pellard::VT_EMPTY);
  if (!m_ordered) return m_sorted.count(probe) != 0;
  for (const COption& o : m_list) {
    if (pellard::VariantCompare(o.m_value, value, false) == 0) return true;
  }
  return false;
}

void COptionSet::Reset(VARTYPE vt) {
  if (vt != pellard::VT_NULL) m_vt = vt;
  DropWalks();
  m_sorted.clear();
  m_list.clear();
}

bool COptionSet::AddOption(const Variant& value, std::wstring_view text, std::wstring_view alias,
                           std::uint8_t tag, LCID lcid) {
  COption option(value, m_vt, text, alias, tag, lcid);
  if (option.m_value.vt() != m_vt) return false;
  return Insert(std::move(option));
}

bool COptionSet::AddValue(const COption& option, LCID lcid) {
  COption copy = option;
  if (!pellard::VariantChangeType(lcid, m_vt, copy.m_value, 0)) return false;
  return Insert(std::move(copy));
}

void COptionSet::Assign(const COptionSet& other) {
  if (this == &other) return;
  Reset(pellard::VT_NULL);
  m_ordered = other.m_ordered;
  m_nextCookie = 1;
  if (m_vt == other.m_vt) {
    m_sorted = other.m_sorted;
    m_list = other.m_list;
    return;
  }
  auto add = [this](const COption& o) {
    AddOption(o.m_value, o.GetText(pellard::LCID_EN_US), o.m_alias, o.m_tag, pellard::LCID_EN_US);
    return false;
  };
  other.Find(add);
}

bool COptionSet::Insert(COption option) {
  if (!m_ordered) return m_sorted.insert(std::move(option)).second;
  for (const COption& o : m_list) {
    if (pellard::VariantCompare(o.m_value, option.m_value, false) == 0) return false;
  }
  m_list.push_back(std::move(option));
  return true;
}

void COptionSet::DropWalks() const {
  m_sortedEnums.clear();
  m_listEnums.clear();
}

}  // namespace corvel
