// Equality, the total order and the range comparison of Variants.
#include <cmath>
#include <compare>

#include "pellard/variant.h"
#include "variant_impl.h"

namespace pellard {

using detail::IsIntegerType;
using detail::IsSignedType;

namespace {

using i128 = __int128;

// Needs nothing but operator<, so it serves integers, bools, doubles and byte containers alike.
// Values of which neither is less count as equal, so NaN has to be dealt with before the call.
template <class T>
int Sign3(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Floating values in a total order: NaN after every number and equal to NaN; 0.0 equals -0.0.
int CompareReal(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
  return Sign3(a, b);
}

// An exact integer against a floating value that is not NaN.
int CompareIntReal(i128 i, double d) {
  // Infinities and huge values leave here, because a cast to i128 is undefined for a value outside
  // its range. The integers come from 64-bit storage, so none comes near 1e38.
  if (d >= 1.0e38) return -1;
  if (d <= -1.0e38) return 1;
  const double f = std::floor(d);
  const i128 fi = static_cast<i128>(f);
  // Comparing in i128 keeps the integer exact; as a double, 2^53 + 1 would equal 2^53. With i = -3
  // and d = -3.5 the floor is -4, so the integer is the greater.
  if (i != fi) return i < fi ? -1 : 1;
  // With equal floors the fraction decides: 3 against 3.5 gives -1, 3 against 3.0 gives 0.
  return d > f ? -1 : 0;
}

// Members of the numeric group of the cross-type order.
bool IsCrossNumber(VARTYPE vt) {
  return IsIntegerType(vt) || vt == VT_R4 || vt == VT_R8 || vt == VT_BOOL;
}

struct Number {
  bool real = false;
  i128 i = 0;
  double d = 0;
};

// Expects a type accepted by IsCrossNumber; the last branch takes whatever is left as unsigned
// storage.
Number AsNumber(const Variant& v) {
  const auto& s = VariantAccess::Storage(v);
  Number n;
  if (v.vt() == VT_R4 || v.vt() == VT_R8) {
    n.real = true;
    n.d = std::get<double>(s);
  } else if (v.vt() == VT_BOOL) {
    n.i = std::get<std::int64_t>(s) != 0 ? 1 : 0;
  } else if (IsSignedType(v.vt())) {
    n.i = std::get<std::int64_t>(s);
  } else {
    n.i = static_cast<i128>(std::get<std::uint64_t>(s));
  }
  return n;
}

int CompareNumbers(const Number& a, const Number& b) {
  if (a.real && b.real) return CompareReal(a.d, b.d);
  if (!a.real && !b.real) return Sign3(a.i, b.i);
  if (a.real) {
    if (std::isnan(a.d)) return 1;
    // CompareIntReal wants the integer first, so the operands are swapped and the sign turned
    // back. It does not handle NaN, hence the test before it.
    return -CompareIntReal(b.i, a.d);
  }
  if (std::isnan(b.d)) return -1;
  return CompareIntReal(a.i, b.d);
}

// Two values of one VARTYPE.
int CompareSameType(const Variant& a, const Variant& b) {
  const auto& sa = VariantAccess::Storage(a);
  const auto& sb = VariantAccess::Storage(b);
  switch (a.vt()) {
    case VT_EMPTY:
    case VT_NULL:
      return 0;
    case VT_BOOL:
      // Reduced to truth values first, so two different nonzero payloads still tie.
      return Sign3(std::get<std::int64_t>(sa) != 0, std::get<std::int64_t>(sb) != 0);
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      return CompareReal(std::get<double>(sa), std::get<double>(sb));
    case VT_CY:
      return Sign3(std::get<std::int64_t>(sa), std::get<std::int64_t>(sb));
    case VT_BSTR: {
      const int c = std::get<ustring>(sa).compare(std::get<ustring>(sb));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case VT_DECIMAL:
      // This orders the stored encoding, not the amount: the same amount held with another scale
      // compares as different, as it does in VariantEqual.
      return Sign3(std::get<DecimalBytes>(sa), std::get<DecimalBytes>(sb));
    case VT_ARRAY | VT_UI1:
      return Sign3(std::get<ByteArray>(sa), std::get<ByteArray>(sb));
    default:
      if (IsSignedType(a.vt())) return Sign3(std::get<std::int64_t>(sa), std::get<std::int64_t>(sb));
      return Sign3(std::get<std::uint64_t>(sa), std::get<std::uint64_t>(sb));
  }
}

}  // namespace

// The types must match exactly, so a VT_I2 1 and a VT_I4 1 are unequal. Floating values use the
// plain ==, so NaN is not equal to itself here, although VariantCompare returns 0 for two NaNs.
bool VariantEqual(const Variant& a, const Variant& b) {
  const VARTYPE vt = a.vt();
  if (vt != b.vt()) return false;
  const auto& sa = VariantAccess::Storage(a);
  const auto& sb = VariantAccess::Storage(b);
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_BOOL:
    case VT_CY:
      return std::get<std::int64_t>(sa) == std::get<std::int64_t>(sb);
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
      return std::get<std::uint64_t>(sa) == std::get<std::uint64_t>(sb);
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      return std::get<double>(sa) == std::get<double>(sb);
    case VT_BSTR:
      return std::get<ustring>(sa) == std::get<ustring>(sb);
    case VT_DECIMAL:
      return std::get<DecimalBytes>(sa) == std::get<DecimalBytes>(sb);
    default:
      throw ComError(PELLARD_HERE, E_INVALIDARG,
                     ustring::format(L"no equality for VARTYPE %u", static_cast<unsigned>(vt)));
  }
}

int VariantCompare(const Variant& a, const Variant& b, bool crossTypeNumbers) {
  if (crossTypeNumbers) {
    const bool na = IsCrossNumber(a.vt()), nb = IsCrossNumber(b.vt());
    if (na && nb) return CompareNumbers(AsNumber(a), AsNumber(b));
    // The numeric group ranks between VT_NULL and every other type (no other type has VARTYPE 2).
    const int ra = na ? int{VT_I2} : int{a.vt()}, rb = nb ? int{VT_I2} : int{b.vt()};
    // Equal ranks here mean equal, non-numeric types, which CompareSameType relies on. A VT_BSTR
    // (8) sorts after any number, VT_EMPTY (0) before.
    if (ra != rb) return ra < rb ? -1 : 1;
  } else if (a.vt() != b.vt()) {
    return a.vt() < b.vt() ? -1 : 1;
  }
  return CompareSameType(a, b);
}

int CompareValues(const Variant& a, const Variant& b, const wchar_t* category) {
  const VARTYPE vt = a.vt();
  switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_BOOL:
    case VT_R4:
    case VT_R8:
      break;
    default:
      throw CWinException(PELLARD_HERE, category ? category : L"Variant", 1630,
                          ustring::format(L"range check of VARTYPE %u", static_cast<unsigned>(vt)));
  }
  // The bound is converted to the type of the value, in a copy so that b stays as it is. A
  // fractional bound is rounded for an integer value: VT_I4 2 against 2.5 compares 2 with 2 and
  // gives 0. A failed conversion throws.
  Variant other = b;
  VariantChangeType(LCID_EN_US, vt, other, 0, true);
  if (vt == VT_R4 || vt == VT_R8) {
    const double x = std::get<double>(VariantAccess::Storage(a));
    const double y = std::get<double>(VariantAccess::Storage(other));
    // NaN is outside every range: above any lower and any upper bound.
    if (std::isnan(x)) return 1;
    // Reached with a real x only, so a NaN bound lies above every number.
    if (std::isnan(y)) return -1;
    return Sign3(x, y);
  }
  return CompareSameType(a, other);
}

}  // namespace pellard
