// A value of one receiver value table (tables.h): an int that always names a row, because every
// table used this way has a row for 0 and a value the table lacks becomes 0.
//
// Thread safety: a value; the table behind it is immutable.
#pragma once

#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/valuetable.h"

namespace corvel::zqv {

template <const CValueTableHandle& Table>
class CTableValue {
 public:
  CTableValue() = default;
  explicit CTableValue(int value) : m_value(IsKnown(value) ? value : 0) {}

  // The row whose command text is the text (compared as the table compares, ignoring letter
  // case for these tables); 0 when none is.
  static CTableValue FromText(std::wstring_view text) {
    const VALUE_ENTRY* row = Table.FindByPath(text);
    return CTableValue(row ? row->value : 0);
  }
  static bool IsKnown(int value) { return Table.FindByValue(value) != nullptr; }
  static int Validated(int value) { return CTableValue(value).GetValue(); }
  static std::vector<int> GetValues() {
    std::vector<int> values;
    for (const VALUE_ENTRY& row : Table.Rows()) values.push_back(row.value);
    return values;
  }

  int GetValue() const { return m_value; }
  // The row's command text; empty without a row.
  pellard::ustring GetPath() const {
    const VALUE_ENTRY* row = Table.FindByValue(m_value);
    return row ? row->path : pellard::ustring();
  }
  // The row's display text as stored (untranslated), its command text when it has none.
  pellard::ustring GetName() const {
    const VALUE_ENTRY* row = Table.FindByValue(m_value);
    return row ? row->DisplayText() : pellard::ustring();
  }

  friend bool operator==(const CTableValue&, const CTableValue&) = default;

 private:
  int m_value = 0;
};

}  // namespace corvel::zqv
