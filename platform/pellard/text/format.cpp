// The printf-style formatter of ustring, built on std::to_chars so that the process locale never
// changes a decimal mark.
//
// Integer directives follow the C rules for arguments of the matching type (so "%x" of -1 prints
// FFFFFFFF and "%d" of 0xFFFFFFFFu prints -1); a value too wide for the directive's 32-bit size is
// printed whole rather than cut, because these texts go to devices and files.
#include <pellard/ustring.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace pellard {

namespace {

enum class Size { Default, Char, Short, Long, LongLong, SizeT };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  std::size_t width = 0;
  int precision = -1;  // -1: none given
  Size size = Size::Default;
};

// Widths and precisions beyond this are certainly a broken format; clamping keeps memory bounded.
constexpr std::size_t kMaxWidth = 1u << 16;

void AppendAscii(ustring& out, std::string_view s) {
  for (char ch : s) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(ch)));
}

void Pad(ustring& out, std::size_t n, wchar_t fill) {
  out.append(n, fill);
}

// Writes prefix (sign, "0x") and body into a field of the directive's width.
void EmitField(ustring& out, const Spec& sp, std::string_view prefix, std::string_view body,
               bool zeroAllowed) {
  const std::size_t len = prefix.size() + body.size();
  const std::size_t fill = sp.width > len ? sp.width - len : 0;
  if (sp.left) {
    AppendAscii(out, prefix);
    AppendAscii(out, body);
    Pad(out, fill, L' ');
  } else if (sp.zero && zeroAllowed) {
    AppendAscii(out, prefix);
    Pad(out, fill, L'0');
    AppendAscii(out, body);
  } else {
    Pad(out, fill, L' ');
    AppendAscii(out, prefix);
    AppendAscii(out, body);
  }
}

void EmitText(ustring& out, const Spec& sp, std::wstring_view text) {
  if (sp.precision >= 0 && static_cast<std::size_t>(sp.precision) < text.size())
    text = text.substr(0, static_cast<std::size_t>(sp.precision));
  const std::size_t fill = sp.width > text.size() ? sp.width - text.size() : 0;
  if (!sp.left) Pad(out, fill, L' ');
  out.append(text);
  if (sp.left) Pad(out, fill, L' ');
}

bool Is64(Size s) {
  return s == Size::LongLong || s == Size::SizeT;
}

// The magnitude and sign an integer directive prints, after C's conversion to the directive's type.
void SignedValue(const FormatArg& a, Size size, unsigned long long& mag, bool& neg) {
  long long v = 0;
  if (a.kind == FormatArg::Kind::UInt) {
    if (Is64(size)) {
      v = static_cast<long long>(a.u);
    } else if (a.u <= 0xFFFFFFFFull) {
      v = static_cast<std::int32_t>(static_cast<std::uint32_t>(a.u));
    } else {
      mag = a.u;  // too wide for the directive: printed whole
      neg = false;
      return;
    }
  } else if (a.kind == FormatArg::Kind::WChar) {
    v = static_cast<long long>(a.c);
  } else {
    v = a.i;
  }
  if (size == Size::Short) v = static_cast<short>(v);
  if (size == Size::Char) v = static_cast<signed char>(v);
  neg = v < 0;
  mag = neg ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

unsigned long long UnsignedValue(const FormatArg& a, Size size) {
  unsigned long long v = 0;
  if (a.kind == FormatArg::Kind::Int) {
    // A negative int prints as its 32-bit two's complement unless the directive is 64-bit.
    if (!Is64(size) && a.i < 0 && a.i >= std::numeric_limits<std::int32_t>::min())
      v = static_cast<std::uint32_t>(static_cast<std::int32_t>(a.i));
    else
      v = static_cast<unsigned long long>(a.i);
  } else if (a.kind == FormatArg::Kind::WChar) {
    v = static_cast<std::uint32_t>(a.c);
  } else if (a.kind == FormatArg::Kind::Ptr) {
    v = reinterpret_cast<std::uintptr_t>(a.p);
  } else {
    v = a.u;
  }
  if (size == Size::Short) v = static_cast<unsigned short>(v);
  if (size == Size::Char) v = static_cast<unsigned char>(v);
  return v;
}

void EmitInteger(ustring& out, const Spec& sp, wchar_t conv, const FormatArg& a) {
  bool neg = false;
  unsigned long long mag = 0;
  int base = 10;
  if (conv == L'd' || conv == L'i') {
    SignedValue(a, sp.size, mag, neg);
  } else {
    mag = UnsignedValue(a, sp.size);
    if (conv == L'x' || conv == L'X') base = 16;
    if (conv == L'o') base = 8;
  }
  char digits[72];
  std::size_t n = 0;
  if (!(sp.precision == 0 && mag == 0)) {
    const auto r = std::to_chars(digits, digits + sizeof digits, mag, base);
    n = static_cast<std::size_t>(r.ptr - digits);
  }
  if (conv == L'X')
    for (std::size_t k = 0; k < n; ++k)
      if (digits[k] >= 'a' && digits[k] <= 'f') digits[k] = static_cast<char>(digits[k] - 'a' + 'A');
  std::string body;
  const std::size_t minDigits =
      sp.precision > 0 ? std::min<std::size_t>(static_cast<std::size_t>(sp.precision), kMaxWidth) : 0;
  if (n < minDigits) body.assign(minDigits - n, '0');
  body.append(digits, n);
  if (conv == L'o' && sp.alt && (body.empty() || body[0] != '0')) body.insert(body.begin(), '0');
  std::string prefix;
  if (neg)
    prefix = "-";
  else if ((conv == L'd' || conv == L'i') && sp.plus)
    prefix = "+";
  else if ((conv == L'd' || conv == L'i') && sp.space)
    prefix = " ";
  if (sp.alt && mag != 0 && conv == L'x') prefix = "0x";
  if (sp.alt && mag != 0 && conv == L'X') prefix = "0X";
  // C ignores the zero flag once a precision is given for an integer.
  EmitField(out, sp, prefix, body, sp.precision < 0);
}

void EmitPointer(ustring& out, const Spec& sp, const FormatArg& a) {
  const auto v = UnsignedValue(a, Size::LongLong);
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, v, 16);
  EmitField(out, sp, "0x", std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)), true);
}

double DoubleValue(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Kind::Double:
      return a.d;
    case FormatArg::Kind::Int:
      return static_cast<double>(a.i);
    case FormatArg::Kind::UInt:
      return static_cast<double>(a.u);
    case FormatArg::Kind::WChar:
      return static_cast<double>(a.c);
    default:
      return 0.0;
  }
}

void EmitFloat(ustring& out, const Spec& sp, wchar_t conv, const FormatArg& a) {
  const double v = DoubleValue(a);
  const int precision = sp.precision < 0 ? 6 : std::min(sp.precision, 1100);
  const bool upper = conv == L'F' || conv == L'E' || conv == L'G';
  std::string prefix;
  const bool neg = std::signbit(v);
  if (neg)
    prefix = "-";
  else if (sp.plus)
    prefix = "+";
  else if (sp.space)
    prefix = " ";
  const double mag = neg ? -v : v;
  std::string body;
  if (std::isnan(mag) || std::isinf(mag)) {
    body = std::isnan(mag) ? "nan" : "inf";
    if (upper) body = std::isnan(mag) ? "NAN" : "INF";
    EmitField(out, sp, prefix, body, false);
    return;
  }
  std::chars_format fmt = std::chars_format::fixed;
  if (conv == L'e' || conv == L'E') fmt = std::chars_format::scientific;
  if (conv == L'g' || conv == L'G') fmt = std::chars_format::general;
  // The exact fixed expansion of a double needs at most 309 integer digits plus the decimals.
  body.resize(static_cast<std::size_t>(precision) + 340);
  const auto r = std::to_chars(body.data(), body.data() + body.size(), mag, fmt, precision);
  body.resize(static_cast<std::size_t>(r.ptr - body.data()));
  if (sp.alt && body.find('.') == std::string::npos) {
    // '#' keeps the decimal point even without decimals (with %g it does not keep trailing zeros).
    const auto e = body.find_first_of("eE");
    body.insert(e == std::string::npos ? body.size() : e, ".");
  }
  if (upper)
    for (char& ch : body)
      if (ch == 'e') ch = 'E';
  EmitField(out, sp, prefix, body, true);
}

std::wstring_view WideText(const FormatArg& a) {
  if (a.p == nullptr) return L"(null)";
  return std::wstring_view(static_cast<const wchar_t*>(a.p), a.len);
}

}  // namespace

ustring vformat(std::wstring_view fmt, std::span<const FormatArg> args) {
  ustring out;
  out.reserve(fmt.size() + 16 * args.size());
  std::size_t next = 0;  // next argument
  const std::size_t n = fmt.size();
  std::size_t i = 0;
  while (i < n) {
    const wchar_t ch = fmt[i];
    if (ch != L'%') {
      const std::size_t stop = fmt.find(L'%', i);
      const std::size_t end = stop == std::wstring_view::npos ? n : stop;
      out.append(fmt.substr(i, end - i));
      i = end;
      continue;
    }
    const std::size_t start = i++;
    auto literal = [&]() { out.append(fmt.substr(start, i - start)); };
    if (i < n && fmt[i] == L'%') {
      out.push_back(L'%');
      ++i;
      continue;
    }
    Spec sp;
    for (; i < n; ++i) {
      const wchar_t f = fmt[i];
      if (f == L'-')
        sp.left = true;
      else if (f == L'+')
        sp.plus = true;
      else if (f == L' ')
        sp.space = true;
      else if (f == L'#')
        sp.alt = true;
      else if (f == L'0')
        sp.zero = true;
      else
        break;
    }
    bool missing = false;
    auto takeInt = [&](long long& v) {
      if (next >= args.size()) {
        missing = true;
        return;
      }
      const FormatArg& a = args[next++];
      if (a.kind == FormatArg::Kind::Int) {
        v = a.i;
      } else if (a.kind == FormatArg::Kind::UInt) {
        v = static_cast<long long>(std::min<unsigned long long>(a.u, kMaxWidth));
      } else {
        missing = true;  // a width must be an integer
      }
    };
    if (i < n && fmt[i] == L'*') {
      long long w = 0;
      takeInt(w);
      ++i;
      if (w < 0) {
        sp.left = true;
        w = -w;
      }
      sp.width = static_cast<std::size_t>(std::min<long long>(w, kMaxWidth));
    } else {
      for (; i < n && fmt[i] >= L'0' && fmt[i] <= L'9'; ++i)
        sp.width = std::min<std::size_t>(sp.width * 10 + static_cast<std::size_t>(fmt[i] - L'0'), kMaxWidth);
    }
    if (i < n && fmt[i] == L'.') {
      ++i;
      sp.precision = 0;
      if (i < n && fmt[i] == L'*') {
        long long p = 0;
        takeInt(p);
        ++i;
        sp.precision = p < 0 ? -1 : static_cast<int>(std::min<long long>(p, kMaxWidth));
      } else {
        for (; i < n && fmt[i] >= L'0' && fmt[i] <= L'9'; ++i)
          sp.precision = static_cast<int>(std::min<std::size_t>(
              static_cast<std::size_t>(sp.precision) * 10 + (fmt[i] - L'0'), kMaxWidth));
      }
    }
    bool wide = false;
    if (i < n) {
      const std::wstring_view rest = fmt.substr(i);
      if (rest.starts_with(L"I64") || rest.starts_with(L"ll")) {
        sp.size = Size::LongLong;
        i += rest[0] == L'I' ? 3 : 2;
      } else if (rest.starts_with(L"I32")) {
        i += 3;
      } else if (rest.starts_with(L"hh")) {
        sp.size = Size::Char;
        i += 2;
      } else if (rest[0] == L'h') {
        sp.size = Size::Short;
        ++i;
      } else if (rest[0] == L'l' || rest[0] == L'w') {
        // Windows long is 32-bit; on wide directives 'l' and 'w' only mark the text as wide.
        sp.size = Size::Long;
        wide = true;
        ++i;
      } else if (rest[0] == L'z' || rest[0] == L'j' || rest[0] == L't' || rest[0] == L'I') {
        sp.size = Size::SizeT;
        ++i;
      } else if (rest[0] == L'L') {
        ++i;
      }
    }
    (void)wide;  // text arguments carry their own width
    if (i >= n) {
      literal();
      continue;
    }
    const wchar_t conv = fmt[i++];
    const bool known = std::wstring_view(L"diuxXocsSCfFeEgGp").find(conv) != std::wstring_view::npos;
    if (!known || missing || next >= args.size()) {
      literal();
      continue;
    }
    const FormatArg& a = args[next++];
    switch (conv) {
      case L'd':
      case L'i':
      case L'u':
      case L'x':
      case L'X':
      case L'o':
        if (a.kind == FormatArg::Kind::Double || a.kind == FormatArg::Kind::WStr ||
            a.kind == FormatArg::Kind::Str)
          literal();  // a wrong-typed argument must not print garbage
        else
          EmitInteger(out, sp, conv, a);
        break;
      case L'c':
      case L'C': {
        if (a.kind == FormatArg::Kind::Double || a.kind == FormatArg::Kind::WStr ||
            a.kind == FormatArg::Kind::Str || a.kind == FormatArg::Kind::Ptr) {
          literal();
          break;
        }
        const wchar_t c = a.kind == FormatArg::Kind::WChar  ? a.c
                          : a.kind == FormatArg::Kind::UInt ? static_cast<wchar_t>(a.u)
                                                            : static_cast<wchar_t>(a.i);
        Spec cs = sp;
        cs.precision = -1;
        EmitText(out, cs, std::wstring_view(&c, 1));
        break;
      }
      case L's':
      case L'S':
        if (a.kind == FormatArg::Kind::WStr) {
          EmitText(out, sp, WideText(a));
        } else if (a.kind == FormatArg::Kind::Str) {
          const ustring w = a.p ? ustring::fromUtf8(std::string_view(static_cast<const char*>(a.p), a.len))
                                : ustring(L"(null)");
          EmitText(out, sp, w);
        } else {
          literal();
        }
        break;
      case L'p':
        EmitPointer(out, sp, a);
        break;
      default:
        if (a.kind == FormatArg::Kind::WStr || a.kind == FormatArg::Kind::Str ||
            a.kind == FormatArg::Kind::Ptr)
          literal();
        else
          EmitFloat(out, sp, conv, a);
        break;
    }
  }
  return out;
}

}  // namespace pellard
