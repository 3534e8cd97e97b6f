// Lexing of decimal and integer number texts, shared by strtod/wtof and the scanner so that both
// accept exactly the same forms. Only ASCII digits, '.' as the decimal mark, no grouping; the
// process locale is never consulted.
//
// Thread safety: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pellard::detail {

inline bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}
inline bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}
// Value of c as a digit of base (up to 16), or -1.
inline int DigitValue(wchar_t c, int base) {
  int v = -1;
  if (c >= L'0' && c <= L'9')
    v = static_cast<int>(c - L'0');
  else if (c >= L'a' && c <= L'f')
    v = static_cast<int>(c - L'a') + 10;
  else if (c >= L'A' && c <= L'F')
    v = static_cast<int>(c - L'A') + 10;
  return v < base ? v : -1;
}

// Length of the longest prefix of s of the form [sign] (digits [. digits] | . digits)
// [(e|E) [sign] digits]; 0 when s does not start with such a number. An exponent marker without
// digits after it is not part of the number.
std::size_t LexDecimal(std::wstring_view s);

enum class Range { Ok, Overflow, Underflow };
// Converts a text that LexDecimal accepted in full. On overflow the result is +-HUGE_VAL, on
// underflow a zero of the right sign.
double ConvertDecimal(std::wstring_view number, Range& range);

struct IntegerLex {
  std::size_t length = 0;  // characters used; 0: no number
  bool negative = false;
  bool overflow = false;  // magnitude above 2^64 - 1
  unsigned long long magnitude = 0;
};
// [sign] digits of base 8, 10 or 16; base 0 picks it from the prefix as C does ("0x" hex, "0"
// octal). With base 16 an optional "0x" prefix is skipped when a hex digit follows it.
IntegerLex LexInteger(std::wstring_view s, int base);

}  // namespace pellard::detail
