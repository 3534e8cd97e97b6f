// Trimming, searching, case rules, splitting and wildcard matching of ustring.
#include <pellard/ustring.h>

#include <algorithm>

namespace pellard {

// --- the one case rule ----------------------------------------------------------------------
// ASCII letters and the Latin-1 letters U+00C0..U+00DE / U+00E0..U+00FE (without the signs U+00D7
// and U+00F7) pair up 0x20 apart. Letters whose partner lies outside Latin-1 (U+00FF, U+00B5) and
// U+00DF have no partner here and stay as they are, so upper-casing and folding agree everywhere.

wchar_t ToUpper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
  return c;
}

wchar_t ToLower(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 0x20);
  return c;
}

// Folding goes to lower case, so '_' (0x5F) sorts before the letters, which start at 0x61.
wchar_t FoldCase(wchar_t c) {
  return ToLower(c);
}

namespace {

int Sign(long long v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Code-point comparison of a and b after mapping each character through fold.
template <class Fold>
int CompareMapped(std::wstring_view a, std::wstring_view b, Fold fold) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    // wchar_t may be signed; the unsigned cast makes the order independent of that.
    const auto ca = static_cast<std::uint32_t>(fold(a[k]));
    const auto cb = static_cast<std::uint32_t>(fold(b[k]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With no difference in the common part, the shorter string comes first.
  return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

wchar_t Same(wchar_t c) {
  return c;
}

bool InSet(std::wstring_view set, wchar_t c) {
  return set.find(c) != std::wstring_view::npos;
}

// '*' matches any run; every other character matches itself. Segments between stars are found
// leftmost in turn, which is exact for this pattern language and never backtracks.
bool MatchMask(std::wstring_view text, std::wstring_view mask) {
  const std::size_t firstStar = mask.find(L'*');
  if (firstStar == std::wstring_view::npos) return text == mask;
  const std::wstring_view head = mask.substr(0, firstStar);
  const std::size_t lastStar = mask.rfind(L'*');
  const std::wstring_view tail = mask.substr(lastStar + 1);
  // Stops head and tail from sharing characters: "ab*ba" must not match "aba", though both ends
  // fit.
  if (text.size() < head.size() + tail.size()) return false;
  if (!text.starts_with(head) || !text.ends_with(tail)) return false;
  std::wstring_view middle = text.substr(head.size(), text.size() - head.size() - tail.size());
  std::size_t m = firstStar + 1;
  // Each pass finds one segment and drops the text up to its end, so the next one must lie behind
  // it. For "a*b*c" on "axbyc" the middle is "xby", "b" is found at 1 and "y" is left for the last
  // star. A mask with a single star skips the loop.
  while (m < lastStar) {
    const std::size_t star = mask.find(L'*', m);
    const std::wstring_view segment = mask.substr(m, star - m);
    m = star + 1;
    if (segment.empty()) continue;
    const std::size_t at = middle.find(segment);
    if (at == std::wstring_view::npos) return false;
    middle.remove_prefix(at + segment.size());
  }
  return true;
}

ustring Folded(std::wstring_view s) {
  ustring out(s);
  for (wchar_t& c : out) c = FoldCase(c);
  return out;
}

}  // namespace

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  return CompareMapped(a, b, FoldCase);
}

// Case decides only between strings that fold alike, so "A" comes before "a" and two different
// strings never count as equal.
bool LessStrWN(std::wstring_view a, std::wstring_view b) {
  const int folded = CompareMapped(a, b, FoldCase);
  if (folded != 0) return folded < 0;
  return CompareMapped(a, b, Same) < 0;
}

// --- trimming -------------------------------------------------------------------------------

ustring& ustring::trim(wchar_t c) {
  // Trimming the right end first leaves fewer characters for the left erase to shift.
  return trim_right(c).trim_left(c);
}

ustring& ustring::trim_left(wchar_t c) {
  const std::size_t k = find_first_not_of(c);
  // npos means that the string is empty or holds nothing but c, and then all of it goes.
  erase(0, k == npos ? size() : k);
  return *this;
}

ustring& ustring::trim_right(wchar_t c) {
  const std::size_t k = find_last_not_of(c);
  erase(k == npos ? 0 : k + 1);
  return *this;
}

ustring& ustring::trim(std::wstring_view set) {
  return trim_right(set).trim_left(set);
}

ustring& ustring::trim_left(std::wstring_view set) {
  std::size_t k = 0;
  while (k < size() && InSet(set, (*this)[k])) ++k;
  erase(0, k);
  return *this;
}

ustring& ustring::trim_right(std::wstring_view set) {
  std::size_t k = size();
  while (k > 0 && InSet(set, (*this)[k - 1])) --k;
  erase(k);
  return *this;
}

// --- replacing and case ---------------------------------------------------------------------

std::size_t ustring::replace(std::wstring_view from, std::wstring_view to) {
  // An empty pattern would match at every position without advancing.
  if (from.empty()) return 0;
  std::size_t count = 0;
  std::size_t at = find(from);
  if (at == npos) return 0;
  ustring out;
  out.reserve(size());
  std::size_t done = 0;
  while (at != npos) {
    // The result grows in a separate string, so from and to may be views into this one, and
    // inserted text is not searched again: replacing "aa" by "a" in "aaa" gives "aa" with count 1.
    out.append(std::wstring_view(*this).substr(done, at - done));
    out.append(to);
    done = at + from.size();
    ++count;
    at = find(from, done);
  }
  out.append(std::wstring_view(*this).substr(done));
  swap(out);
  return count;
}

ustring& ustring::strupr() {
  for (wchar_t& c : *this) c = ToUpper(c);
  return *this;
}

ustring& ustring::strlwr() {
  for (wchar_t& c : *this) c = ToLower(c);
  return *this;
}

bool ustring::unwrap(wchar_t open, wchar_t close) {
  // The size test keeps one lone character from serving as both ends, and keeps front() and back()
  // off an empty string.
  if (size() < 2 || front() != open || back() != close) return false;
  pop_back();
  erase(0, 1);
  return true;
}

ustring& ustring::replaceForbiddenSymbols() {
  static constexpr std::wstring_view kForbidden = L"/\\:*?\"<>|";
  for (wchar_t& c : *this)
    if (InSet(kForbidden, c)) c = L'_';
  return *this;
}

// --- splitting ------------------------------------------------------------------------------

std::size_t ustring::split(wchar_t sep, std::vector<ustring>& out, bool keepTrailingEmpty) const {
  out.clear();
  // An empty string has no fields, even with keepTrailingEmpty.
  if (empty()) return 0;
  const std::wstring_view s(*this);
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    if (at == std::wstring_view::npos) {
      // Empty fields at the start or between separators are kept; only the last one depends on the
      // flag. "a,b," gives two fields, or three with it.
      if (start < s.size() || keepTrailingEmpty) out.emplace_back(s.substr(start));
      break;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
  return out.size();
}

// --- comparison -----------------------------------------------------------------------------

int ustring::compare(std::wstring_view other, std::size_t len, int mode) const {
  std::wstring_view a(*this);
  if (len != npos) {
    // Both sides are cut to at most len characters, so "abcdef" and "abcxyz" compare equal for len
    // 3.
    a = a.substr(0, std::min(len, a.size()));
    other = other.substr(0, std::min(len, other.size()));
  }
  return mode == 0 ? CompareMapped(a, other, Same) : CompareMapped(a, other, FoldCase);
}

int ustring::compareNoCase(std::wstring_view other) const {
  return CompareNoCase(*this, other);
}

int ustring::compareWithMask(std::wstring_view mask) const {
  // Zero means a match, as in compare, but 1 says nothing about order.
  return MatchMask(*this, mask) ? 0 : 1;
}

int ustring::compareWithMaskNoCase(std::wstring_view mask) const {
  // Folding leaves '*' alone, so the mask keeps its stars.
  return MatchMask(Folded(*this), Folded(mask)) ? 0 : 1;
}

}  // namespace pellard
