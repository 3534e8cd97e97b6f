// Number texts: strtod and wtof agree with a strict grammar check written apart from them and
// with the C library's conversion in the "C" locale, while the process runs under a locale
// whose decimal mark is a comma.
#include <clocale>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "pellard/ustring.h"

namespace {

bool Blank(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r');
}
bool Digit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

// Length of the longest prefix of `s` that is [+-] (d+ [. d*] | . d+) [(e|E) [+-] d+]; 0 for none.
std::size_t StrictNumber(std::wstring_view s) {
  std::size_t i = 0, best = 0;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
  const std::size_t intStart = i;
  while (i < s.size() && Digit(s[i])) ++i;
  const bool intDigits = i > intStart;
  if (intDigits) best = i;
  if (i < s.size() && s[i] == L'.') {
    const std::size_t fracStart = ++i;
    while (i < s.size() && Digit(s[i])) ++i;
    if (intDigits || i > fracStart) best = i;
  }
  if (best == 0) return 0;
  i = best;
  if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) ++j;
    const std::size_t expStart = j;
    while (j < s.size() && Digit(s[j])) ++j;
    if (j > expStart) best = j;
  }
  return best;
}

locale_t CLocale() {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

struct Reference {
  double value;
  bool overflow;
};

// The C library's reading of a text the strict check accepted in full.
Reference ReferenceValue(std::wstring_view number) {
  std::string narrow;
  for (wchar_t c : number) narrow += static_cast<char>(c);
  errno = 0;
  const double v = ::strtod_l(narrow.c_str(), nullptr, CLocale());
  return {v, errno == ERANGE && std::isinf(v)};
}

bool SameDouble(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Underflow may give the rounded subnormal or a zero of the right sign.
bool Agrees(double ours, double ref) {
  if (SameDouble(ours, ref)) return true;
  return std::fabs(ref) < DBL_MIN && ours == 0 && std::signbit(ours) == std::signbit(ref);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bytes as characters, so every ASCII form and some non-ASCII neighbours come up.
  std::wstring text(data, data + size);
  std::size_t lead = 0;
  while (lead < text.size() && Blank(text[lead])) ++lead;
  const std::wstring_view rest = std::wstring_view(text).substr(lead);
  const std::size_t len = StrictNumber(rest);
  std::size_t end = lead + len;
  while (end < text.size() && Blank(text[end])) ++end;

  const Reference ref = len ? ReferenceValue(rest.substr(0, len)) : Reference{0.0, false};
  const bool whole = len != 0 && end == text.size();

  bool ok = true;
  const double ours = pellard::strtod(text, &ok);
  if (ok != (whole && !ref.overflow)) __builtin_trap();
  if (ok ? !Agrees(ours, ref.value) : ours != 0) __builtin_trap();

  const double leading = pellard::wtof(text);
  if (len == 0 ? leading != 0 : !(ref.overflow ? std::isinf(leading) && std::signbit(leading) == std::signbit(ref.value)
                                                : Agrees(leading, ref.value)))
    __builtin_trap();
  return 0;
}
