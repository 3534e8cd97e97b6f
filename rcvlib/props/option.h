// Options and option sets of the property model.
//
// Thread safety: none; see corvel/IOption.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "corvel/IOption.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

// Not thread-safe (see IOption).
class COption : public IOption {
 public:
  // Copies the value and, when vt is not VT_EMPTY and differs from the value's type, converts it
  // with VariantChangeType(lcid, vt, value, 0); a value that does not convert raises
  // CWinException 87.
  COption(const pellard::Variant& value, pellard::VARTYPE vt, std::wstring_view text = {},
          std::wstring_view alias = {}, std::uint8_t tag = 0, pellard::LCID lcid = pellard::LCID_EN_US);

  pellard::Variant GetValue() const override { return m_value; }
  pellard::ustring GetText(pellard::LCID lcid) const override;
  pellard::ustring GetAlias() const override { return m_alias; }
  std::uint8_t GetTag() const override { return m_tag; }
  bool IsEqual(const IOption& other) const override;

  // The stored value, without a copy.
  const pellard::Variant& Value() const { return m_value; }

 private:
  friend class COptionSet;

  pellard::ustring m_text;
  pellard::ustring m_alias;
  pellard::Variant m_value;
  std::uint8_t m_tag = 0;
};

// Not thread-safe, not even for const use: walks change bookkeeping (see IOptionSet).
class COptionSet : public IOptionSet {
 public:
  // ordered true keeps insertion order; false keeps the options sorted ascending by value.
  explicit COptionSet(pellard::VARTYPE vt = pellard::VT_EMPTY, bool ordered = false);
  // Copies type, ordering, options and the next cookie; walks open on the source are not copied.
  COptionSet(const COptionSet& other);
  // As the copy constructor, and drops the walks open on this set.
  COptionSet& operator=(const COptionSet& other);

  unsigned GetCount() const override;
  pellard::VARTYPE GetVarType() const override { return m_vt; }
  const IOption* GetAt(unsigned index) const override;
  const IOption* GetFirst(unsigned* cookie) const override;
  const IOption* GetNext(unsigned cookie) const override;
  bool EndEnum(unsigned cookie) const override;
  bool IsEqual(const IOptionSet& other) const override;
  bool Contains(const pellard::Variant& value) const override;

  bool IsOrdered() const { return m_ordered; }
  // The first option in enumeration order for which pred(const COption&) holds, or null.
  template <class Pred>
  const COption* Find(Pred pred) const {
    if (m_ordered) {
      for (const COption& o : m_list) {
        if (pred(o)) return &o;
      }
    } else {
      for (const COption& o : m_sorted) {
        if (pred(o)) return &o;
      }
    }
    return nullptr;
  }
  // Removes every option and open walk; takes vt as the new type unless vt is VT_NULL.
  void Reset(pellard::VARTYPE vt);
  // Adds an option of this set's type (converting the value; one that does not convert raises
  // CWinException 87). False when the converted value's type is not the set's (only for a set of
  // type VT_EMPTY given a non-empty value) or the value is present.
  bool AddOption(const pellard::Variant& value, std::wstring_view text = {}, std::wstring_view alias = {},
                 std::uint8_t tag = 0, pellard::LCID lcid = pellard::LCID_EN_US);
  // Adds a copy of option with its value converted to this set's type; false when that fails or
  // the value is present.
  bool AddValue(const COption& option, pellard::LCID lcid = pellard::LCID_EN_US);
  // Takes other's ordering and options, keeping this set's type: options of another type are
  // converted one by one (one that does not convert raises 87 and keeps those added before it).
  void Assign(const COptionSet& other);

 private:
  struct Less {
    bool operator()(const COption& a, const COption& b) const;
  };
  using Sorted = std::set<COption, Less>;

  bool Insert(COption option);
  void DropWalks() const;

  pellard::VARTYPE m_vt;
  bool m_ordered;
  Sorted m_sorted;
  std::vector<COption> m_list;
  // Walks are bookkeeping, not contents: they change on const sets handed out read-only.
  mutable std::uint32_t m_nextCookie = 1;
  mutable std::map<std::uint32_t, Sorted::const_iterator> m_sortedEnums;
  mutable std::map<std::uint32_t, std::size_t> m_listEnums;
};

}  // namespace corvel
