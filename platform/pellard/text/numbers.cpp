// Number texts: fixed-point output, decimal parsing, integer texts and hex images. All of it runs
// on std::to_chars/from_chars, which ignore the process locale.
#include <pellard/ustring.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "numlex.h"

namespace pellard {

namespace detail {

std::size_t LexDecimal(std::wstring_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == L'+' || s[i] == L'-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == L'.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on both sides of the mark are counted together, so "5." and ".5" are numbers while "."
  // and "-" give length 0.
  if (digits == 0) return 0;
  if (i < n && (s[i] == L'e' || s[i] == L'E')) {
    // The exponent is scanned on its own index and taken over only once a digit is seen: "1e+"
    // gives length 1, and the caller goes on at the 'e'.
    std::size_t j = i + 1;
    if (j < n && (s[j] == L'+' || s[j] == L'-')) ++j;
    if (j < n && IsDigit(s[j])) {
      while (j < n && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

double ConvertDecimal(std::wstring_view number, Range& range) {
  range = Range::Ok;
  std::string narrow;
  narrow.reserve(number.size());
  bool negative = false;
  for (wchar_t c : number) narrow.push_back(static_cast<char>(c));  // LexDecimal left only ASCII
  const char* first = narrow.data();
  const char* last = first + narrow.size();
  // from_chars rejects a leading '+', so the sign is taken off here and put back at the return,
  // which also makes a negative underflow -0.0.
  if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
  double v = 0;
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Decide the direction from the decimal exponent of the first significant digit.
    long long exp10 = 0;
    const char* p = first;
    bool found = false;
    // exp10 is the power of ten in the form 0.d... * 10^exp10, d being nonzero: "123" gives 3,
    // "0.5" gives 0 and "0.001" gives -2.
    for (; p != last && *p != '.' && *p != 'e' && *p != 'E'; ++p) {
      if (found)
        ++exp10;
      else if (*p != '0')
        found = true, exp10 = 1;
    }
    if (p != last && *p == '.') {
      for (++p; p != last && *p != 'e' && *p != 'E'; ++p) {
        if (!found) {
          --exp10;
          if (*p != '0') found = true, ++exp10;
        }
      }
    }
    if (p != last) {
      ++p;
      bool negExp = false;
      if (p != last && (*p == '+' || *p == '-')) negExp = *p++ == '-';
      long long e = 0;
      // Capping at 10^12 on each step keeps e * 10 + 9 inside long long, however long the exponent
      // text is.
      for (; p != last; ++p) e = std::min<long long>(e * 10 + (*p - '0'), 1'000'000'000'000LL);
      exp10 += negExp ? -e : e;
    }
    // A double goes out of range only far from 10^0, so the sign of exp10 is enough to tell the
    // direction. "1e400" gives 401 and overflows; "0.001e-400" gives -402 and underflows.
    if (exp10 > 0) {
      range = Range::Overflow;
      v = HUGE_VAL;
    } else {
      range = Range::Underflow;
      v = 0.0;
    }
  }
  return negative ? -v : v;
}

IntegerLex LexInteger(std::wstring_view s, int base) {
  IntegerLex r;
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == L'+' || s[i] == L'-')) r.negative = s[i++] == L'-';
  auto hexPrefix = [&](std::size_t k) {
    return k + 2 < n && s[k] == L'0' && (s[k + 1] == L'x' || s[k + 1] == L'X') &&
           DigitValue(s[k + 2], 16) >= 0;
  };
  if (base == 0) {
    if (hexPrefix(i)) {
      base = 16;
    } else if (i < n && s[i] == L'0') {
      // The zero stays in place as the first octal digit, so "0" alone still has a digit and "08"
      // stops at length 1.
      base = 8;
    } else {
      base = 10;
    }
  }
  if (base == 16 && hexPrefix(i)) i += 2;
  const std::size_t startDigits = i;
  for (; i < n; ++i) {
    const int d = DigitValue(s[i], base);
    if (d < 0) break;
    const unsigned long long b = static_cast<unsigned long long>(base);
    // Tested before multiplying, as the product itself would wrap. For base 10 and digit 6 the
    // bound is 1844674407370955160, so 18446744073709551616 sets the flag. The loop goes on so
    // that length covers the remaining digits; magnitude is meaningless then.
    if (r.magnitude > (~0ull - static_cast<unsigned long long>(d)) / b) r.overflow = true;
    r.magnitude = r.magnitude * b + static_cast<unsigned long long>(d);
  }
  r.length = i == startDigits ? 0 : i;
  return r;
}

}  // namespace detail

using detail::IsBlank;

ustring fcvt(double value, int digits, bool stripZeros) {
  if (std::isnan(value)) return ustring(L"nan");
  if (std::isinf(value)) return ustring(value < 0 ? L"-inf" : L"inf");
  if (digits < 0) digits = 0;
  if (digits > 340) digits = 340;  // past this every digit of a double is zero anyway
  // The largest double has 309 integer digits; with sign and point that makes 311 characters
  // besides the fraction, so to_chars has room enough and r.ec is not tested.
  std::string buf(static_cast<std::size_t>(digits) + 320, '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, digits);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  // Without a point the zeros are significant: "100" must not become "1". "2.50" becomes "2.5" and
  // "3.00" becomes "3".
  if (stripZeros && buf.find('.') != std::string::npos) {
    while (buf.back() == '0') buf.pop_back();
    if (buf.back() == '.') buf.pop_back();
  }
  // "-0.000" is zero: a sign in front of nothing but zeros would only confuse.
  if (!buf.empty() && buf[0] == '-' && buf.find_first_of("123456789") == std::string::npos) buf.erase(0, 1);
  return ustring(buf.begin(), buf.end());
}

double strtod(std::wstring_view text, bool* ok) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::size_t len = detail::LexDecimal(text.substr(i));
  std::size_t end = i + len;
  while (end < text.size() && IsBlank(text[end])) ++end;
  detail::Range range = detail::Range::Ok;
  const bool whole = len != 0 && end == text.size();
  const double v = whole ? detail::ConvertDecimal(text.substr(i, len), range) : 0.0;
  const bool good = whole && range != detail::Range::Overflow;
  if (ok) *ok = good;
  return good ? v : 0.0;
}

// Reads just the leading number and ignores what follows, so "12abc" gives 12. The range is not
// looked at, so an overflow comes back as +-HUGE_VAL.
double wtof(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::size_t len = detail::LexDecimal(text.substr(i));
  if (len == 0) return 0.0;
  detail::Range range;
  return detail::ConvertDecimal(text.substr(i, len), range);
}

ustring i64toa(long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return ustring(buf, r.ptr);
}

ustring ui64toa(unsigned long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return ustring(buf, r.ptr);
}

bool isnumber(std::wstring_view text) {
  if (text.empty()) return false;
  for (wchar_t c : text)
    if (!detail::IsDigit(c)) return false;
  return true;
}

ustring Bin2Hex(std::span<const std::uint8_t> bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  ustring out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  return out;
}

// out is filled only after the last pair was checked, so a failure leaves it empty. Empty input,
// or a lone CR LF, succeeds with no bytes.
bool Hex2Bin(std::wstring_view hex, std::vector<std::uint8_t>& out) {
  out.clear();
  if (hex.ends_with(L"\r\n")) hex.remove_suffix(2);
  if (hex.size() % 2 != 0) return false;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t k = 0; k < hex.size(); k += 2) {
    const int hi = detail::DigitValue(hex[k], 16);
    const int lo = detail::DigitValue(hex[k + 1], 16);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  out = std::move(bytes);
  return true;
}

// The spellings that call sites use as members of the string class.
ustring ustring::fcvt(double value, int digits, bool stripZeros) {
  // The qualifier is essential: an unqualified name would find this member and call itself without
  // end.
  return pellard::fcvt(value, digits, stripZeros);
}
double ustring::strtod(std::wstring_view text, bool* ok) {
  return pellard::strtod(text, ok);
}
ustring ustring::i64toa(long long v) {
  return pellard::i64toa(v);
}
ustring ustring::ui64toa(unsigned long long v) {
  return pellard::ui64toa(v);
}
bool ustring::isnumber(std::wstring_view text) {
  return pellard::isnumber(text);
}
ustring ustring::Bin2Hex(std::span<const std::uint8_t> bytes) {
  return pellard::Bin2Hex(bytes);
}
bool ustring::Hex2Bin(std::wstring_view hex, std::vector<std::uint8_t>& out) {
  return pellard::Hex2Bin(hex, out);
}

}  // namespace pellard
