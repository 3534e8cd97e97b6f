/*
 * Turns texts from the dictionary and the receiver into lists, types, numbers and messages, and
 * formats values back into text. Trim and SplitList are the base: most parsers trim first, and the
 * attribute and message parsers split with SplitList. Parsers that can fail return false and write
 * their result only on success, except StripEnclosing and SplitBraceList, which also set it on
 * failure. Wildcard comparison keeps its working state in an object made for each call, so nothing
 * is shared between calls.
 */
#include "tessanlib/settingsfile/Helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "pellard/ustring.h"

namespace MIVO2JSON {

namespace {

// Folds A to Z only and asks no locale; other bytes, such as those of UTF-8 sequences, pass
// unchanged.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Above the highest radix of 36, so the caller's single test against the radix also refuses
  // characters that are no digits.
  return 99;
}

// Indexed by type code: 0 is Unknown, 1 to 6 the single types, 7 to 12 their arrays.
// ParseValueType computes codes in this same order, so the two lists must change together.
constexpr std::array<const char*, 13> kTypeNames = {
    "Unknown", "Boolean", "Integer", "Float", "String", "QString", "Message",
    "[Boolean", "[Integer", "[Float", "[String", "[QString", "[Message"};

}  // namespace

std::string Trim(std::string_view text, char c) {
  const std::size_t first = text.find_first_not_of(c);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(c);
  return std::string(text.substr(first, last - first + 1));
}

std::string ReplaceAll(std::string_view text, std::string_view key, std::string_view value) {
  std::string out(text);
  // An empty key is found at every position, so the loop below would not end.
  if (key.empty()) return out;
  // The search goes on behind the inserted value, so replacing "n" by "nn" ends: "an" becomes
  // "ann". A match that only arises across the seam is left: removing "ab" from "aabb" gives "ab".
  for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size())) {
    out.replace(at, key.size(), value);
  }
  return out;
}

std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // Start moves past each separator and the loop ends with the text: "a;;b;" gives "a", "" and
  // "b".
  while (start < text.size()) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      items.push_back(Trim(text.substr(start)));
      break;
    }
    items.push_back(Trim(text.substr(start, end - start)));
    start = end + 1;
  }
  return items;
}

namespace {

// The comparison of every tail of the text with every tail of the pattern, each worked out once:
// the stars then cost text times pattern states, however many there are.
class Wildcard {
 public:
  // One cell for each pair of tails, the empty ones included, hence the + 1 on both sizes.
  Wildcard(std::string_view text, std::string_view pattern)
      : m_text(text), m_pattern(pattern), m_memo((text.size() + 1) * (pattern.size() + 1), kUnknown) {}

  int Compare(std::size_t from, std::size_t at) {
    // The reference stays valid through the recursion because the table is never resized. Walk
    // asks only for pattern positions further on than its own, so no cell waits for itself.
    std::int8_t& known = m_memo[from * (m_pattern.size() + 1) + at];
    if (known == kUnknown) known = static_cast<std::int8_t>(Walk(from, at));
    return known;
  }

 private:
  // Outside the results -1, 0 and 1.
  static constexpr std::int8_t kUnknown = 2;

  int Walk(std::size_t from, std::size_t at) {
    std::size_t i = from;
    std::size_t k = at;
    while (i < m_text.size()) {
      // Text is left but the pattern is used up: "COM10" against "com?" ends here with 1 at the
      // last '0'.
      if (k == m_pattern.size()) return 1;
      const char c = m_pattern[k];
      if (c == '*') {
        // A '?' inside the run of stars consumes nothing.
        while (k < m_pattern.size() && (m_pattern[k] == '*' || m_pattern[k] == '?')) ++k;
        if (k == m_pattern.size()) return 0;
        // The first tail tried starts at the star itself, which lets the star stand for nothing.
        for (std::size_t j = i; j < m_text.size(); ++j) {
          if (Compare(j, k) == 0) return 0;
        }
        // What follows the star is tried once more against the text this comparison began with.
        return Compare(from, k);
      }
      if (c != '?') {
        const char t = FoldAscii(m_text[i]);
        const char p = FoldAscii(c);
        if (t != p) return t < p ? -1 : 1;
      }
      ++i;
      ++k;
    }
    return 0;
  }

  std::string_view m_text;
  std::string_view m_pattern;
  std::vector<std::int8_t> m_memo;
};

}  // namespace

int WildcardCompare(std::string_view text, std::string_view pattern) { return Wildcard(text, pattern).Compare(0, 0); }

ValueType ParseValueType(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTexts = {"boolean", "integer", "float",
                                                              "string",  "qstring", "message"};
  bool array = false;
  if (!text.empty() && text.front() == '[') {
    array = true;
    text.remove_prefix(1);
  }
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    // "integer" is at i = 1 and gives code 2; "[integer" gives 2 + 6 = 8, the place of "[Integer"
    // in kTypeNames.
    if (EqualNoCase(text, kTexts[i])) return static_cast<ValueType>(i + 1 + (array ? kTexts.size() : 0));
  }
  return Unknown;
}

const char* GetValueTypeName(int type) {
  // The negative test comes first, before the cast to an unsigned size.
  if (type < 0 || static_cast<std::size_t>(type) >= kTypeNames.size()) return kTypeNames[0];
  return kTypeNames[static_cast<std::size_t>(type)];
}

Attributes ParseAttributes(std::string_view text) {
  Attributes a;
  for (const std::string& word : SplitList(text, ';')) {
    if (EqualNoCase(word, "DONOTEXPORTBYDEFAULT")) a.doNotExportByDefault = true;
    if (EqualNoCase(word, "DONOTIMPORTBYDEFAULT")) a.doNotImportByDefault = true;
    if (EqualNoCase(word, "READONLY")) a.readOnly = true;
    if (EqualNoCase(word, "WRITEONLY")) a.writeOnly = true;
  }
  return a;
}

std::int32_t ParseDecimalPrefix(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  // Steps past the sign while comparing it.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capped at 2^32, beyond both 32-bit limits, so any number of digits stays within 64 bits and
    // the clamp below still sees the overflow: "3000000000" gives 2147483647.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{1} << 32);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

bool ParseBoolean(std::string_view text, std::string_view trueText, std::string_view falseText, bool& out) {
  const std::string t = Trim(text);
  // The true text is tested first and wins when both texts are equal.
  if (EqualNoCase(t, trueText)) {
    out = true;
    return true;
  }
  if (EqualNoCase(t, falseText)) {
    out = false;
    return true;
  }
  return false;
}

bool ParseInteger(std::string_view text, int radix, std::int32_t& out) {
  if (radix < 2 || radix > 36) return false;
  const std::string t = Trim(text);
  if (t.empty()) {
    out = 0;
    return true;
  }
  std::size_t i = 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  // The prefix is skipped only when a hexadecimal digit follows: "0x1F" gives 31, while "0x" alone
  // fails at the 'x'.
  if (radix == 16 && i + 2 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X') &&
      DigitValue(t[i + 2]) < 16) {
    i += 2;
  }
  // Refuses a sign without digits.
  if (i == t.size()) return false;
  std::int64_t value = 0;
  for (; i < t.size(); ++i) {
    const int d = DigitValue(t[i]);
    if (d >= radix) return false;
    value = std::min<std::int64_t>(value * radix + d, std::int64_t{1} << 32);
  }
  if (negative) value = -value;
  out = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
  return true;
}

bool ParseFloat(std::string_view text, double& out) {
  const std::string t = Trim(text);
  if (t.empty()) {
    out = 0;
    return true;
  }
  bool ok = false;
  const double value = pellard::strtod(pellard::ustring::fromUtf8(t), &ok);
  if (!ok || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseMessageValue(std::string_view text, MessageValue& out) {
  const std::string t = Trim(text);
  std::vector<std::string> parts = SplitList(t, '=');
  // The '=' form is tried first; a text that does not split into two parts there is tried with
  // ':'.
  if (parts.size() != 2) parts = SplitList(t, ':');
  if (parts.size() != 2) return false;
  double period = 0;
  double phase = 0;
  unsigned count = 0;
  unsigned flags = 0;
  // All four fields must convert: "M={1.5,0,2,0x10}" gives period 1.5, phase 0, count 2 and flags
  // 16.
  if (pellard::scan(pellard::ustring::fromUtf8(parts[1]), L"{%lf,%lf,%u,0x%x}", &period, &phase, &count, &flags) != 4)
    return false;
  out = {parts[0], period, phase, count, flags};
  return true;
}

bool StripEnclosing(std::string_view text, char open, char close, std::string& out) {
  const std::string t = Trim(text);
  // Two characters at least, so that with the same open and close character a lone quote does not
  // count as both ends.
  if (t.size() >= 2 && t.front() == open && t.back() == close) {
    out = t.substr(1, t.size() - 2);
    return true;
  }
  out = std::string(text);
  return false;
}

// Quotes and nested braces stay in the items: 1,{2,3},"a,b" gives 1 and {2,3} and "a,b".
bool SplitBraceList(std::string_view text, std::vector<std::string>& items) {
  items.clear();
  std::vector<std::string> found;
  std::string item;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
    if (!quoted && c == '{') ++depth;
    // The depth falls only for a '}' outside quotes. Stopping below zero refuses "}{", whose count
    // would be even again at the end.
    if (!quoted && c == '}' && --depth < 0) return false;
    if (!quoted && depth == 0 && c == ',') {
      found.push_back(Trim(item));
      item.clear();
      continue;
    }
    item.push_back(c);
  }
  if (depth != 0 || quoted) return false;
  std::string tail = Trim(item);
  // An empty last item is dropped, but empty items before a comma are kept: "a,,b," gives "a", ""
  // and "b".
  if (!tail.empty()) found.push_back(std::move(tail));
  items = std::move(found);
  return true;
}

bool FormatInteger(std::int32_t value, int radix, std::string& out) {
  if (radix == 10) {
    out = pellard::ustring::format(L"%d", value).toUtf8();
    return true;
  }
  if (radix == 16) {
    // The cast shows negative numbers as their bit pattern: -1 gives "FFFFFFFF".
    out = pellard::ustring::format(L"%X", static_cast<std::uint32_t>(value)).toUtf8();
    return true;
  }
  return false;
}

bool FormatFloat(double value, std::string& out) {
  if (!std::isfinite(value)) return false;
  std::string text = pellard::ustring::format(L"%lf", value).toUtf8();
  // Measured before the zeros are cut, so the six decimals count towards the limit.
  if (text.size() > 63) return false;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The zeros stop at the point, so 100.000000 becomes "100." and then "100.0", while 1.500000
  // becomes "1.5".
  if (!text.empty() && text.back() == '.') text.push_back('0');
  out = std::move(text);
  return true;
}

bool FormatMessage(const MessageValue& value, std::string& out) {
  if (!std::isfinite(value.period) || !std::isfinite(value.phase)) return false;
  // The decimals are not shortened here: a period of 1.5 is written as 1.500000.
  std::string text = pellard::ustring::format(L"%s:{%f,%f,%u,0x%x}", value.name, value.period, value.phase,
                                              value.count, value.flags)
                         .toUtf8();
  if (text.size() > 127) return false;
  out = std::move(text);
  return true;
}

}  // namespace MIVO2JSON
