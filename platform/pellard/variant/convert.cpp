// VariantChangeType: the table in variant.h, in one invariant number form for every LCID.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "pellard/variant.h"
#include "variant_impl.h"

namespace pellard {

using detail::IntegerBits;
using detail::IsIntegerType;
using detail::IsSignedType;

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// Type means that the conversion does not exist or the text is malformed, Overflow that the value
// does not fit the target. VariantChangeType turns them into different error codes.
enum class Fail { None, Type, Overflow };

// A number on its way between two types: an exact integer, a binary floating value, or an exact
// decimal mantissa / 10^scale (VT_CY and VT_DECIMAL).
struct Num {
  // kind decides which fields count: i for Int, d for Real, i and scale for Dec. The default is
  // the integer 0, which ToNum returns for VT_EMPTY.
  enum Kind { Int, Real, Dec } kind = Int;
  i128 i = 0;
  double d = 0;
  int scale = 0;
};

// The mantissa of a DECIMAL is an unsigned 96-bit number with its sign kept apart, so the limits
// are symmetric and any valid mantissa fits an i128.
constexpr u128 kDecimalMax = (u128{1} << 96) - 1;
constexpr int kDecimalMaxScale = 28;

u128 Pow10(int n) {
  u128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The limits are computed in i128, so that even the 64-bit types have both ends exact and one
// comparison serves signed and unsigned: VT_I1 gives -128 and 127, VT_UI1 gives 0 and 255.
i128 IntMin(VARTYPE vt) {
  if (!IsSignedType(vt)) return 0;
  return -(i128{1} << (IntegerBits(vt) - 1));
}
i128 IntMax(VARTYPE vt) {
  const int bits = IntegerBits(vt);
  if (IsSignedType(vt)) return (i128{1} << (bits - 1)) - 1;
  return (i128{1} << bits) - 1;
}

// Round half to even, the rule of every real-to-integer conversion here.
double RoundHalfEven(double d) {
  const double f = std::floor(d);
  const double diff = d - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  // Only an exact half gets here: 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and
  // becomes 4. Callers rule out infinities and NaN or check the result.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// mantissa / 10^divScale rounded half to even.
i128 DivRoundHalfEven(i128 mantissa, int divScale) {
  if (divScale <= 0) return mantissa;
  const bool neg = mantissa < 0;
  const u128 mag = neg ? static_cast<u128>(-mantissa) : static_cast<u128>(mantissa);
  const u128 p = Pow10(divScale);
  u128 q = mag / p;
  const u128 r = mag % p;
  // The rounding works on the magnitude, so both signs behave alike. 25 / 10 leaves q = 2, r = 5,
  // a tie with q even, and gives 2; 35 / 10 gives 4 and -25 / 10 gives -2.
  if (r * 2 > p || (r * 2 == p && (q & 1) != 0)) ++q;
  return neg ? -static_cast<i128>(q) : static_cast<i128>(q);
}

// Byte 2 holds the scale and the top bit of byte 3 the sign. The three 32-bit parts are
// little-endian, so each loop runs from its highest byte down. A scale above 28 is refused before
// anything is written to the outputs.
bool DecodeDecimal(const DecimalBytes& b, i128& mantissa, int& scale) {
  if (b[2] > kDecimalMaxScale) return false;
  u128 mag = 0;
  for (int k = 7; k >= 4; --k) mag = (mag << 8) | b[k];   // Hi32
  for (int k = 15; k >= 8; --k) mag = (mag << 8) | b[k];  // Lo64
  scale = b[2];
  mantissa = (b[3] & 0x80) ? -static_cast<i128>(mag) : static_cast<i128>(mag);
  return true;
}

bool EncodeDecimal(i128 mantissa, int scale, DecimalBytes& b) {
  // Drop fraction digits that do not fit: exactness is kept by refusing, not by rounding, unless
  // the scale itself is too large.
  if (scale > kDecimalMaxScale) {
    mantissa = DivRoundHalfEven(mantissa, scale - kDecimalMaxScale);
    scale = kDecimalMaxScale;
  }
  // A negative scale stands for trailing zeros, which the encoding cannot express, so they are
  // multiplied into the mantissa. The limit is tested after every step, so the product cannot
  // outgrow i128: 1e20 arrives as 10^14 with scale -6 and takes six steps.
  while (scale < 0) {
    mantissa *= 10;
    ++scale;
    if (mantissa > static_cast<i128>(kDecimalMax) || -mantissa > static_cast<i128>(kDecimalMax)) return false;
  }
  const bool neg = mantissa < 0;
  u128 mag = neg ? static_cast<u128>(-mantissa) : static_cast<u128>(mantissa);
  if (mag > kDecimalMax) return false;
  b = {};
  b[2] = static_cast<std::uint8_t>(scale);
  b[3] = neg ? 0x80 : 0;
  // The reverse of DecodeDecimal: the low 64 bits go out first, lowest byte first, and the shifts
  // leave the high 32 bits for the second loop.
  for (int k = 8; k <= 15; ++k, mag >>= 8) b[k] = static_cast<std::uint8_t>(mag & 0xFF);
  for (int k = 4; k <= 7; ++k, mag >>= 8) b[k] = static_cast<std::uint8_t>(mag & 0xFF);
  return true;
}

// Brings each type that has a numeric reading into the common form. Text never comes through here;
// it is parsed by FromText, and VT_BSTR, VT_NULL and arrays yield nothing.
std::optional<Num> ToNum(const Variant& v) {
  Num n;
  const auto& s = VariantAccess::Storage(v);
  switch (v.vt()) {
    case VT_EMPTY:
      return n;
    case VT_BOOL:
      n.i = std::get<std::int64_t>(s) != 0 ? 1 : 0;
      return n;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
      n.i = std::get<std::int64_t>(s);
      return n;
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
      n.i = static_cast<i128>(std::get<std::uint64_t>(s));
      return n;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      n.kind = Num::Real;
      n.d = std::get<double>(s);
      return n;
    case VT_CY:
      n.kind = Num::Dec;
      n.i = std::get<std::int64_t>(s);
      // A currency value is stored as a count of ten-thousandths, so 12345 reads as 1.2345.
      n.scale = 4;
      return n;
    case VT_DECIMAL:
      n.kind = Num::Dec;
      if (!DecodeDecimal(std::get<DecimalBytes>(s), n.i, n.scale)) return std::nullopt;
      return n;
    default:
      return std::nullopt;
  }
}

double NumToDouble(const Num& n) {
  switch (n.kind) {
    case Num::Int:
      return static_cast<double>(n.i);
    case Num::Real:
      return n.d;
    case Num::Dec:
      return static_cast<double>(static_cast<long double>(n.i) / static_cast<long double>(Pow10(n.scale)));
  }
  return 0;
}

// The scale can be ignored, since zero is zero at any scale. NaN does not equal 0, so it counts as
// nonzero and converts to True.
bool NumIsZero(const Num& n) {
  return n.kind == Num::Real ? n.d == 0 : n.i == 0;
}

// The cast would silently drop high bits, so callers check IntMin and IntMax first.
Variant MakeInteger(VARTYPE vt, i128 value) {
  if (IsSignedType(vt)) return VariantAccess::Make(vt, static_cast<std::int64_t>(value));
  return VariantAccess::Make(vt, static_cast<std::uint64_t>(value));
}

// Real and decimal values take a detour through 15 significant digits on the way to DECIMAL, so
// that 0.1 becomes 0.1 and not its binary expansion.
bool RealToDecimal(double d, i128& mantissa, int& scale) {
  if (!std::isfinite(d)) return false;
  char buf[64];
  // Scientific form with 14 decimals always has one digit before the point, so 15 significant
  // digits in all. 0.1 prints as 1.00000000000000e-01.
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14);
  std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
  const bool neg = !t.empty() && t[0] == '-';
  if (neg) t.remove_prefix(1);
  const std::size_t e = t.find('e');
  i128 m = 0;
  int fracDigits = 0;
  bool afterPoint = false;
  for (std::size_t k = 0; k < e; ++k) {
    if (t[k] == '.') {
      afterPoint = true;
      continue;
    }
    m = m * 10 + (t[k] - '0');
    if (afterPoint) ++fracDigits;
  }
  int exp = 0;
  // std::from_chars does not accept a leading plus sign, so it is stepped over.
  std::from_chars(t.data() + e + 1 + (t[e + 1] == '+' ? 1 : 0), t.data() + t.size(), exp);
  // For 0.1 this is 14 - (-1) = 15 with the mantissa 10^14; the loop below strips fourteen zeros
  // and leaves 1 with scale 1. Large values get a negative scale, which EncodeDecimal resolves.
  scale = fracDigits - exp;
  mantissa = neg ? -m : m;
  while (scale > 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    --scale;
  }
  return true;
}

// Writes out only on success. Every source that is not text passes through here, and so does text
// on its way to VT_CY or VT_DECIMAL.
Fail FromNum(const Num& n, VARTYPE vt, Variant& out) {
  if (IsIntegerType(vt)) {
    i128 value = 0;
    if (n.kind == Num::Int) {
      value = n.i;
    } else if (n.kind == Num::Dec) {
      value = DivRoundHalfEven(n.i, n.scale);
    } else {
      if (!std::isfinite(n.d)) return Fail::Overflow;
      const long double r = RoundHalfEven(n.d);
      // The range is tested while the value is still floating, because casting one that does not
      // fit an i128 is undefined. Rounding comes first, so 127.4 still fits VT_I1 while 127.5
      // rounds to 128 and overflows.
      if (r < static_cast<long double>(IntMin(vt)) || r > static_cast<long double>(IntMax(vt)))
        return Fail::Overflow;
      value = static_cast<i128>(r);
    }
    if (value < IntMin(vt) || value > IntMax(vt)) return Fail::Overflow;
    out = MakeInteger(vt, value);
    return Fail::None;
  }
  switch (vt) {
    case VT_R8:
    case VT_DATE:
      out = VariantAccess::Make(vt, NumToDouble(n));
      return Fail::None;
    case VT_R4: {
      const double d = NumToDouble(n);
      // Only finite values can overflow; infinities and NaN carry over to float as they are.
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return Fail::Overflow;
      out = Variant(static_cast<float>(d));
      return Fail::None;
    }
    case VT_BOOL:
      out = Variant(!NumIsZero(n));
      return Fail::None;
    case VT_CY: {
      i128 raw = 0;
      if (n.kind == Num::Int) {
        raw = n.i * 10000;
      } else if (n.kind == Num::Dec) {
        // Up to four decimals scale up exactly; more are rounded half to even. 1.23455 is 123455
        // with scale 5, a tie between 12345 and 12346, and becomes 12346, that is 1.2346.
        raw = n.scale <= 4 ? n.i * static_cast<i128>(Pow10(4 - n.scale)) : DivRoundHalfEven(n.i, n.scale - 4);
      } else {
        if (!std::isfinite(n.d)) return Fail::Overflow;
        const long double r = RoundHalfEven(n.d * 10000.0);
        // A coarse bound just above the 64-bit range, which also catches a product that became
        // infinite. It makes the cast below valid; the exact limits are tested afterwards in i128.
        if (std::fabs(r) > 9.3e18L) return Fail::Overflow;
        raw = static_cast<i128>(r);
      }
      if (raw < std::numeric_limits<std::int64_t>::min() || raw > std::numeric_limits<std::int64_t>::max()) {
        return Fail::Overflow;
      }
      out = Variant::Cy(static_cast<std::int64_t>(raw));
      return Fail::None;
    }
    case VT_DECIMAL: {
      i128 m = n.i;
      int scale = n.scale;
      if (n.kind == Num::Real && !RealToDecimal(n.d, m, scale)) return Fail::Overflow;
      if (n.kind == Num::Int) scale = 0;
      DecimalBytes b;
      if (!EncodeDecimal(m, scale, b)) return Fail::Overflow;
      out = Variant::Decimal(b);
      return Fail::None;
    }
    default:
      return Fail::Type;
  }
}

// --- text out --------------------------------------------------------------------------------

ustring Ascii(std::string_view s) {
  return ustring(s.begin(), s.end());
}

// Digits are taken from the right with a do loop, so that 0 still yields one digit. No floating
// step is involved, so every digit of the value is kept.
ustring ExactDecimalText(i128 mantissa, int scale) {
  const bool neg = mantissa < 0;
  u128 mag = neg ? static_cast<u128>(-mantissa) : static_cast<u128>(mantissa);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  } while (mag != 0);
  if (scale > 0) {
    // Pads so that at least one digit stands before the point: 5 with scale 4 becomes 00005 and
    // then 0.0005.
    if (static_cast<int>(digits.size()) <= scale)
      digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    while (digits.back() == '0') digits.pop_back();
    // The point goes as well when no fraction is left: 10000 with scale 4 is 1.0000, then 1. and
    // finally 1.
    if (digits.back() == '.') digits.pop_back();
  }
  // A DECIMAL can carry a sign on a zero, but negating 0 in DecodeDecimal already loses it; the
  // test here keeps the text of zero unsigned in any case.
  const bool zero = digits == "0";
  return Ascii((neg && !zero ? "-" : "") + digits);
}

ustring RealText(double d, int precision, bool single) {
  // One spelling for every NaN, since to_chars may add a sign or a payload.
  if (std::isnan(d)) return L"nan";
  char buf[64];
  std::to_chars_result r =
      single
          ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(d), std::chars_format::general, precision)
          : std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, precision);
  return Ascii(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is taken to start in March, which puts the leap day at its end, so January and
  // February belong to the year before. 1970-01-01 becomes day 306 of 1969 and the result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Counted from March, five months always have 153 days, and the integer division spreads them
  // correctly: April is month 1 and starts at (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
// The exact inverse of DaysFromCivil: day 0 gives era 4, year 369 of the era and day 306, hence
// 1970-01-01. The era is divided with rounding down, so days before the shifted origin work too.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}
constexpr std::int64_t kDateEpoch = 25569;  // 1970-01-01 counted from 1899-12-30

std::optional<ustring> DateText(double days) {
  // The bound keeps the conversions to integer below in range; the year check further down sets
  // the real limit.
  if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return std::nullopt;
  std::int64_t whole = static_cast<std::int64_t>(std::trunc(days));
  // The whole part counts days with its sign, while the fraction is always a time forward within
  // that day. -1.25 is therefore 1899-12-29 at 06:00:00, not 18:00 of the day before.
  long long secs = std::llround(std::fabs(days - static_cast<double>(whole)) * 86400.0);
  // Rounding to seconds can fill the day: 0.999999 gives 86400 seconds, which becomes the next day
  // at midnight. For negative values the whole part moves away from zero.
  if (secs >= 86400) {
    secs -= 86400;
    whole += days < 0 ? -1 : 1;
  }
  std::int64_t y;
  unsigned m, d;
  CivilFromDays(whole - kDateEpoch, y, m, d);
  if (y < 0 || y > 9999) return std::nullopt;
  ustring text = ustring::format(L"%04d-%02u-%02u", static_cast<int>(y), m, d);
  // Midnight is written as a bare date, which ParseDate reads back as the same day.
  if (secs != 0) {
    text += ustring::format(L" %02d:%02d:%02d", static_cast<int>(secs / 3600),
                            static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
  }
  return text;
}

std::optional<ustring> ToText(const Variant& v, unsigned short flags) {
  const auto& s = VariantAccess::Storage(v);
  const VARTYPE vt = v.vt();
  if (IsIntegerType(vt)) {
    char buf[32];
    std::to_chars_result r;
    if (flags & VARIANT_HEX) {
      std::uint64_t pattern = IsSignedType(vt) ? static_cast<std::uint64_t>(std::get<std::int64_t>(s))
                                               : std::get<std::uint64_t>(s);
      const int bits = IntegerBits(vt);
      // Cuts the sign extension down to the width of the type, so a VT_I2 -1 prints as FFFF.
      // 64-bit types skip this, because a shift by 64 is undefined.
      if (bits < 64) pattern &= (std::uint64_t{1} << bits) - 1;
      r = std::to_chars(buf, buf + sizeof buf, pattern, 16);
      for (char* p = buf; p != r.ptr; ++p) {
        if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
      }
    } else if (IsSignedType(vt)) {
      r = std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(s));
    } else {
      r = std::to_chars(buf, buf + sizeof buf, std::get<std::uint64_t>(s));
    }
    return Ascii(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
  }
  switch (vt) {
    case VT_EMPTY:
      return ustring();
    case VT_BOOL:
      return ustring(std::get<std::int64_t>(s) != 0 ? L"True" : L"False");
    case VT_R4:
      return RealText(std::get<double>(s), 7, true);
    case VT_R8:
      return RealText(std::get<double>(s), 15, false);
    case VT_CY:
      return ExactDecimalText(std::get<std::int64_t>(s), 4);
    case VT_DECIMAL: {
      i128 m;
      int scale;
      if (!DecodeDecimal(std::get<DecimalBytes>(s), m, scale)) return std::nullopt;
      return ExactDecimalText(m, scale);
    }
    case VT_DATE:
      return DateText(std::get<double>(s));
    default:
      return std::nullopt;
  }
}

// --- text in ---------------------------------------------------------------------------------

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

// The text without surrounding blanks, narrowed; nothing when it holds a non-ASCII character.
std::optional<std::string> Narrow(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    // Also refuses an embedded NUL and, where wchar_t is signed, negative codes.
    if (c <= 0 || c >= 0x80) return std::nullopt;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

Fail ParseInteger(std::string_view t, VARTYPE vt, bool hex, Variant& out) {
  bool neg = false, sign = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    sign = true;
    t.remove_prefix(1);
  }
  // The prefix is dropped only when something follows it, so a lone 0x fails on its x as a type
  // error.
  if (hex && t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.remove_prefix(2);
  if (t.empty()) return Fail::Type;
  const int base = hex ? 16 : 10;
  u128 mag = 0;
  bool overflow = false;
  for (char c : t) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return Fail::Type;
    // Stops growing well above 64 bits, so the accumulator cannot wrap. The loop still runs to the
    // end, since a later bad character must give Type and not Overflow.
    if (mag > (u128{1} << 70))
      overflow = true;
    else
      mag = mag * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
  }
  if (overflow) return Fail::Overflow;
  i128 value;
  if (hex && !sign) {
    // The digits are the bit pattern of the type's width.
    const int bits = IntegerBits(vt);
    if (mag > ((u128{1} << bits) - 1)) return Fail::Overflow;
    value = static_cast<i128>(mag);
    // FF for VT_I1 is 255, above 127, and becomes 255 - 256 = -1, which reverses the output of
    // ToText. With an explicit sign the digits are a plain number instead: -80 gives -128 and +80
    // overflows.
    if (IsSignedType(vt) && value > IntMax(vt)) value -= static_cast<i128>(u128{1} << bits);
  } else {
    value = neg ? -static_cast<i128>(mag) : static_cast<i128>(mag);
  }
  if (value < IntMin(vt) || value > IntMax(vt)) return Fail::Overflow;
  out = MakeInteger(vt, value);
  return Fail::None;
}

template <class F>
Fail ParseReal(std::string_view t, F& value) {
  bool neg = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  // from_chars takes a minus sign by itself, so without this test -- or +- before a number would
  // pass.
  if (t.empty() || t[0] == '+' || t[0] == '-') return Fail::Type;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // The whole text must be consumed, and this comes before the range test: 1e999 is an overflow,
  // 1e999x a type error.
  if (r.ptr != t.data() + t.size()) return Fail::Type;
  if (r.ec == std::errc::result_out_of_range) return Fail::Overflow;
  if (r.ec != std::errc()) return Fail::Type;
  if (neg) value = -value;
  return Fail::None;
}

// [sign] digits [. digits] with at least one digit, exactly, as mantissa / 10^scale.
Fail ParseExactDecimal(std::string_view t, i128& mantissa, int& scale) {
  bool neg = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  u128 mag = 0;
  int digits = 0, frac = 0;
  bool point = false;
  for (char c : t) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return Fail::Type;
    ++digits;
    if (mag == 0 && c == '0' && !point) continue;  // leading zeros carry nothing
    // Leaves room for one more digit in 128 bits and for the cast to i128. The 96-bit limit of
    // DECIMAL and the range of VT_CY are enforced later by FromNum.
    if (mag > (u128{1} << 110)) return Fail::Overflow;
    mag = mag * 10 + static_cast<unsigned>(c - '0');
    if (point) ++frac;
  }
  if (digits == 0) return Fail::Type;
  // Trailing fraction zeros go, so 1.50 gives 15 with scale 1. A zero ends with scale 0, however
  // many decimals were written.
  while (frac > 0 && mag % 10 == 0) {
    mag /= 10;
    --frac;
  }
  mantissa = neg ? -static_cast<i128>(mag) : static_cast<i128>(mag);
  scale = frac;
  return Fail::None;
}

bool ParseFixedDigits(std::string_view t, std::size_t pos, std::size_t count, unsigned& value) {
  if (pos + count > t.size()) return false;
  value = 0;
  for (std::size_t k = pos; k < pos + count; ++k) {
    if (t[k] < '0' || t[k] > '9') return false;
    value = value * 10 + static_cast<unsigned>(t[k] - '0');
  }
  return true;
}

// Accepts a date alone, or with hours and minutes, or with seconds too, after a blank or a T. The
// length test comes first, as it makes the fixed positions valid to index.
Fail ParseDate(std::string_view t, double& out) {
  unsigned y, mo, d, h = 0, mi = 0, s = 0;
  if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !ParseFixedDigits(t, 0, 4, y) ||
      !ParseFixedDigits(t, 5, 2, mo) || !ParseFixedDigits(t, 8, 2, d)) {
    return Fail::Type;
  }
  if (t.size() > 10) {
    if ((t[10] != ' ' && t[10] != 'T') || t.size() < 16 || t[13] != ':' || !ParseFixedDigits(t, 11, 2, h) ||
        !ParseFixedDigits(t, 14, 2, mi)) {
      return Fail::Type;
    }
    if (t.size() > 16 && (t.size() != 19 || t[16] != ':' || !ParseFixedDigits(t, 17, 2, s)))
      return Fail::Type;
  }
  static constexpr unsigned kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table allows 29 days for February in any year; the leap test below refuses the 29th where
  // it does not exist.
  if (mo < 1 || mo > 12 || d < 1 || d > kMonthDays[mo - 1] || h > 23 || mi > 59 || s > 59) return Fail::Type;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return Fail::Type;
  const double whole = static_cast<double>(DaysFromCivil(y, mo, d) + kDateEpoch);
  const double frac = (h * 3600.0 + mi * 60.0 + s) / 86400.0;
  // Before the epoch the time is subtracted, the form DateText expects: 1899-12-29 06:00 is day -1
  // and becomes -1.25.
  out = whole >= 0 ? whole + frac : whole - frac;
  return Fail::None;
}

Fail FromText(const ustring& text, VARTYPE vt, unsigned short flags, Variant& out) {
  const std::optional<std::string> narrow = Narrow(text);
  if (!narrow) return Fail::Type;
  const std::string_view t = *narrow;
  if (IsIntegerType(vt)) return ParseInteger(t, vt, (flags & VARIANT_HEX) != 0, out);
  switch (vt) {
    case VT_R8: {
      double d = 0;
      const Fail f = ParseReal(t, d);
      if (f == Fail::None) out = Variant(d);
      return f;
    }
    case VT_R4: {
      float x = 0;
      const Fail f = ParseReal(t, x);
      if (f == Fail::None) out = Variant(x);
      return f;
    }
    case VT_BOOL: {
      const ustring word = Ascii(t);
      if (CompareNoCase(word, L"True") == 0 || CompareNoCase(word, L"False") == 0) {
        out = Variant(CompareNoCase(word, L"True") == 0);
        return Fail::None;
      }
      // Text other than the two words is read as a number, and any nonzero value gives True.
      double d = 0;
      const Fail f = ParseReal(t, d);
      if (f == Fail::None) out = Variant(d != 0);
      return f;
    }
    case VT_CY:
    case VT_DECIMAL: {
      Num n;
      n.kind = Num::Dec;
      const Fail f = ParseExactDecimal(t, n.i, n.scale);
      if (f != Fail::None) return f;
      return FromNum(n, vt, out);
    }
    case VT_DATE: {
      double d = 0;
      const Fail f = ParseDate(t, d);
      if (f == Fail::None) out = Variant::Date(d);
      return f;
    }
    default:
      return Fail::Type;
  }
}

Fail Convert(const Variant& v, VARTYPE vt, unsigned short flags, Variant& out) {
  const VARTYPE from = v.vt();
  // Comes before every other test, so NULL and arrays can still be copied to their own type,
  // though they convert to hardly anything else.
  if (from == vt) {
    out = v;
    return Fail::None;
  }
  if (from == VT_NULL) return Fail::Type;
  // Clearing to VT_EMPTY works for everything but NULL, arrays included, which is why it precedes
  // the array test.
  if (vt == VT_EMPTY) {
    out = Variant();
    return Fail::None;
  }
  if (v.isArray() || (vt & VT_ARRAY) != 0) return Fail::Type;
  if (vt == VT_BSTR) {
    std::optional<ustring> text = ToText(v, flags);
    if (!text) return Fail::Type;
    out = Variant(std::move(*text));
    return Fail::None;
  }
  // A text source with a text target has already left through the same-type copy, so FromText only
  // deals with other targets.
  if (from == VT_BSTR) return FromText(v.bstrVal(), vt, flags, out);
  const std::optional<Num> n = ToNum(v);
  if (!n) return Fail::Type;
  return FromNum(*n, vt, out);
}

}  // namespace

bool VariantChangeType(LCID /*lcid*/, VARTYPE vt, Variant& v, unsigned short flags, bool throwing) {
  // The result is built apart and moved in only on success. A failure thus leaves v untouched, and
  // the message below can still name its original type.
  Variant out;
  const Fail f = Convert(v, vt, flags, out);
  if (f == Fail::None) {
    v = std::move(out);
    return true;
  }
  if (throwing) {
    throw ComError(PELLARD_HERE, f == Fail::Overflow ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH,
                   ustring::format(L"VariantChangeType %u -> %u", static_cast<unsigned>(v.vt()),
                                   static_cast<unsigned>(vt)));
  }
  return false;
}

}  // namespace pellard
