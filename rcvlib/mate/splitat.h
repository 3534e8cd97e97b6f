// SplitAt: a text cut at every separator, empty pieces kept ("a;;b" gives "a", "", "b"; an empty
// text gives one empty piece). For the positional texts of slot identities and escape scripts,
// where a piece's place is its meaning. SplitNameValue: one "name=value" item of a reply list.
//
// Thread safety: pure functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"

namespace corvel::mate {

// "name=value" split at its first "=", both trimmed; false without one.
inline bool SplitNameValue(const pellard::ustring& item, pellard::ustring& name, pellard::ustring& value) {
  const std::size_t eq = item.find(L'=');
  if (eq == pellard::ustring::npos) return false;
  name = item.substr(0, eq);
  value = item.substr(eq + 1);
  name.trim();
  value.trim();
  return true;
}

template <class Char>
std::vector<std::basic_string<Char>> SplitAt(std::basic_string_view<Char> text, Char separator) {
  std::vector<std::basic_string<Char>> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::basic_string_view<Char>::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace corvel::mate
