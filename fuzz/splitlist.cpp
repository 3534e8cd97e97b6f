// Splits, strips and unquotes arbitrary reply texts; checks the results against the rules the
// callers rely on (balanced items, trimmed pieces, quoting that round-trips).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Blank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const wchar_t separator = static_cast<wchar_t>(data[0]);
  // Bytes as code points, so every character (quotes, braces, backslashes, controls) is reachable.
  pellard::ustring text;
  for (std::size_t i = 1; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));

  for (bool keep : {false, true}) {
    std::vector<pellard::ustring> items;
    const bool ok = corvel::zqv::SplitList(text, items, separator, keep);
    if (!ok) {
      Check(items.empty());
      continue;
    }
    Check(items.size() <= text.size() + 1);
    for (const pellard::ustring& item : items) {
      Check(item.empty() || (!Blank(item.front()) && !Blank(item.back())));
      // Each item is balanced on its own and holds no top-level separator.
      std::vector<pellard::ustring> again;
      Check(corvel::zqv::SplitList(item, again, separator, true));
      Check(again.size() <= 1);
    }
  }

  pellard::ustring stripped = text, prefix;
  const auto r = corvel::zqv::StripBrackets(stripped, prefix, L'{', L'}');
  Check(stripped.size() + prefix.size() <= text.size());
  if (r.second) Check(r.first);

  const pellard::ustring quoted = L"\"" + corvel::zqv::EscapeValue(text) + L"\"";
  Check(corvel::zqv::UnquoteValue(quoted) == text);
  (void)corvel::zqv::UnquoteValue(text);
  return 0;
}
