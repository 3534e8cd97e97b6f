// Internal access to a Variant's storage for the conversion and comparison code.
#pragma once

#include <utility>

#include "pellard/variant.h"

namespace pellard {

struct VariantAccess {
  // Nothing checks that vt suits the value; a mismatch shows only when std::get throws in a later
  // read.
  template <class T>
  static Variant Make(VARTYPE vt, T&& value) {
    Variant v;
    v.m_vt = vt;
    v.m_v = std::forward<T>(value);
    return v;
  }
  static const auto& Storage(const Variant& v) { return v.m_v; }
};

namespace detail {

// VT_BOOL and VT_CY are not counted, although their accessors read an int64_t too.
inline bool IsIntegerType(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}
// False covers non-integer types as well as unsigned ones.
inline bool IsSignedType(VARTYPE vt) {
  return vt == VT_I1 || vt == VT_I2 || vt == VT_I4 || vt == VT_I8 || vt == VT_INT;
}
// The default serves VT_I8 and VT_UI8 but also any non-integer type, so ask IsIntegerType first.
inline int IntegerBits(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 8;
    case VT_I2:
    case VT_UI2:
      return 16;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return 32;
    default:
      return 64;
  }
}

}  // namespace detail
}  // namespace pellard
