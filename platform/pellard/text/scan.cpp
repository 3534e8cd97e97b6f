// The scanf-style reader. It follows the C rules (blanks in the format match any run of blanks,
// other characters must match exactly, conversions skip leading blanks, the count of assigned
// fields is returned) but reads numbers with the locale-free lexers. A value that does not fit its
// destination is a matching failure instead of C's undefined behaviour.
#include <pellard/ustring.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "numlex.h"

namespace pellard {

namespace {

using detail::IsBlank;

template <class T>
bool StoreInteger(void* p, const detail::IntegerLex& lx, bool signedConversion) {
  using U = std::make_unsigned_t<T>;
  if (lx.overflow) return false;
  const unsigned long long m = lx.magnitude;
  T value{};
  if (std::is_signed_v<T> && signedConversion) {
    const auto maxPos = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (lx.negative) {
      if (m > maxPos + 1) return false;
      value = m == maxPos + 1 ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<long long>(m));
    } else {
      if (m > maxPos) return false;
      value = static_cast<T>(m);
    }
  } else {
    // Unsigned conversions, and any conversion into an unsigned field, take the full unsigned width
    // and wrap a negative value as C's strtoul does.
    if (m > static_cast<unsigned long long>(std::numeric_limits<U>::max())) return false;
    const U u = lx.negative ? static_cast<U>(0 - static_cast<U>(m)) : static_cast<U>(m);
    value = static_cast<T>(u);
  }
  *static_cast<T*>(p) = value;
  return true;
}

bool StoreInteger(const ScanArg& a, const detail::IntegerLex& lx, bool signedConversion) {
  switch (a.kind) {
    case ScanArg::Kind::Short:
      return StoreInteger<short>(a.p, lx, signedConversion);
    case ScanArg::Kind::UShort:
      return StoreInteger<unsigned short>(a.p, lx, signedConversion);
    case ScanArg::Kind::Int:
      return StoreInteger<int>(a.p, lx, signedConversion);
    case ScanArg::Kind::UInt:
      return StoreInteger<unsigned>(a.p, lx, signedConversion);
    case ScanArg::Kind::Long:
      return StoreInteger<long>(a.p, lx, signedConversion);
    case ScanArg::Kind::ULong:
      return StoreInteger<unsigned long>(a.p, lx, signedConversion);
    case ScanArg::Kind::LongLong:
      return StoreInteger<long long>(a.p, lx, signedConversion);
    case ScanArg::Kind::ULongLong:
      return StoreInteger<unsigned long long>(a.p, lx, signedConversion);
    default:
      return false;
  }
}

bool IsIntegerKind(ScanArg::Kind k) {
  return k != ScanArg::Kind::Float && k != ScanArg::Kind::Double && k != ScanArg::Kind::WStr;
}

}  // namespace

int vscan(std::wstring_view text, std::wstring_view fmt, std::span<const ScanArg> args) {
  int assigned = 0;
  bool converted = false;  // a conversion (assigned or suppressed) has completed
  std::size_t next = 0;
  std::size_t in = 0;
  std::size_t f = 0;
  const auto inputFailure = [&]() { return converted ? assigned : -1; };
  const auto skipBlanks = [&]() {
    while (in < text.size() && IsBlank(text[in])) ++in;
  };
  while (f < fmt.size()) {
    const wchar_t fc = fmt[f];
    if (IsBlank(fc)) {
      while (f < fmt.size() && IsBlank(fmt[f])) ++f;
      skipBlanks();
      continue;
    }
    if (fc != L'%' || (f + 1 < fmt.size() && fmt[f + 1] == L'%')) {
      if (fc == L'%') {
        ++f;  // "%%" matches one '%' after optional blanks
        skipBlanks();
      }
      if (in >= text.size()) return inputFailure();
      if (text[in] != fc) return assigned;
      ++in;
      ++f;
      continue;
    }
    ++f;
    bool suppress = false;
    if (f < fmt.size() && fmt[f] == L'*') {
      suppress = true;
      ++f;
    }
    std::size_t width = 0;
    while (f < fmt.size() && detail::IsDigit(fmt[f])) {
      width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(fmt[f] - L'0'), 1u << 20);
      ++f;
    }
    // Length modifiers only name the C type; the destination's real type decides the storage.
    const std::wstring_view rest = fmt.substr(f);
    if (rest.starts_with(L"I64") || rest.starts_with(L"I32"))
      f += 3;
    else if (rest.starts_with(L"hh") || rest.starts_with(L"ll"))
      f += 2;
    else if (!rest.empty() && std::wstring_view(L"hlLjztqwI").find(rest[0]) != std::wstring_view::npos)
      ++f;
    if (f >= fmt.size()) return assigned;
    const wchar_t conv = fmt[f++];
    const bool isInt = std::wstring_view(L"diuxXo").find(conv) != std::wstring_view::npos;
    const bool isFloat = std::wstring_view(L"fFeEgGaA").find(conv) != std::wstring_view::npos;
    const bool isText = conv == L's' || conv == L'S';
    if (!isInt && !isFloat && !isText) return assigned;  // a directive this reader does not know
    const ScanArg* arg = nullptr;
    if (!suppress) {
      if (next >= args.size() || args[next].p == nullptr) return assigned;
      arg = &args[next++];
      const bool fits = isInt     ? IsIntegerKind(arg->kind)
                        : isFloat ? (arg->kind == ScanArg::Kind::Float || arg->kind == ScanArg::Kind::Double)
                                  : arg->kind == ScanArg::Kind::WStr;
      if (!fits) return assigned;
    }
    skipBlanks();
    if (in >= text.size()) return inputFailure();
    std::wstring_view field = text.substr(in, width == 0 ? std::wstring_view::npos : width);
    if (isInt) {
      int base = 10;
      if (conv == L'i') base = 0;
      if (conv == L'x' || conv == L'X') base = 16;
      if (conv == L'o') base = 8;
      const detail::IntegerLex lx = detail::LexInteger(field, base);
      if (lx.length == 0) return assigned;
      if (arg && !StoreInteger(*arg, lx, conv == L'd' || conv == L'i')) return assigned;
      in += lx.length;
    } else if (isFloat) {
      const std::size_t len = detail::LexDecimal(field);
      if (len == 0) return assigned;
      detail::Range range;
      const double v = detail::ConvertDecimal(field.substr(0, len), range);
      if (range == detail::Range::Overflow) return assigned;
      if (arg) {
        if (arg->kind == ScanArg::Kind::Float) {
          if (std::fabs(v) > FLT_MAX) return assigned;
          *static_cast<float*>(arg->p) = static_cast<float>(v);
        } else {
          *static_cast<double*>(arg->p) = v;
        }
      }
      in += len;
    } else {
      std::size_t len = 0;
      while (len < field.size() && !IsBlank(field[len])) ++len;
      if (arg) static_cast<std::wstring*>(arg->p)->assign(field.substr(0, len));
      in += len;
    }
    converted = true;
    if (arg) ++assigned;
  }
  return assigned;
}

}  // namespace pellard
