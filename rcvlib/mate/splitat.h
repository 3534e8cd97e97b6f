// SplitAt: a text cut at every separator, empty pieces kept ("a;;b" gives "a", "", "b"; an empty
// text gives one empty piece). For the positional texts of slot identities and escape scripts,
// where a piece's place is its meaning.
//
// Thread safety: a pure function.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel::mate {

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
