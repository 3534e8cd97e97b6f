// pellard::Variant — the VARIANT of every subsystem: a VARTYPE tag and a value of that type.
//
// The VARTYPE codes are the Windows ones, so property sets, files and driver tables keep their
// numbers. A Variant holds one of: VT_EMPTY, VT_NULL, VT_I1, VT_I2, VT_I4, VT_I8, VT_UI1, VT_UI2,
// VT_UI4, VT_UI8, VT_INT, VT_UINT, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR, VT_BOOL, VT_DECIMAL and
// VT_ARRAY|VT_UI1 (a one-dimensional byte array with lower bound 0). Texts are ustrings; a BSTR
// length (what SysStringLen counted) is their utf16Length().
//
// Numbers convert to and from text in one invariant form under every LCID: "." is the decimal
// mark and there is no digit grouping, whatever the process locale. A German desktop reads "1.5".
//
// Thread safety: a Variant is a value; concurrent reads are safe, writes need outside locking. The
// free functions keep no state and may be called from any thread.
//
// ---------------------------------------------------------------------------------------------
// Conversion table of VariantChangeType(lcid, vt, v, flags). The LCID is accepted and ignored.
// Flag VARIANT_HEX (0x10, the value callers know as VARIANT_LOCALBOOL) selects hexadecimal integer
// text in both directions; every other flag bit is ignored. A failed conversion leaves v as it was.
//
//   from            | to                  | result
//   ----------------+---------------------+----------------------------------------------------
//   any type        | the same type       | unchanged (also VT_NULL and byte arrays)
//   anything but    | VT_EMPTY            | VT_EMPTY
//     VT_NULL       |                     |
//   VT_NULL         | anything else       | failure
//   byte array      | anything else       | failure; nothing converts to a byte array
//   VT_EMPTY        | integer, R4/R8,     | 0, 0.0, false (0), "" , 0, 0, 0
//                   | BOOL, BSTR, CY,     |
//                   | DATE, DECIMAL       |
//   integer         | integer             | the same value; out of the target's range: failure
//   integer         | R4 / R8             | the value (R4 rounds to the nearest float)
//   R4/R8/DATE      | integer             | rounded half to even; NaN, infinite or out of range:
//                   |                     | failure
//   R8/DATE         | R4                  | nearest float; a finite value beyond the float range:
//                   |                     | failure
//   integer, R4/R8, | BOOL                | 0 → VARIANT_FALSE (0), anything else → VARIANT_TRUE
//     CY, DECIMAL,  |                     | (-1)
//     DATE          |                     |
//   BOOL            | integer, R4/R8, CY, | true → 1, false → 0 (for every type; not the OLE
//                   | DECIMAL, DATE       | 255 / -1)
//   CY              | number              | the value raw / 10000 (integers: rounded half even)
//   number          | CY                  | value × 10000 rounded half even; beyond the 64-bit
//                   |                     | range: failure
//   DECIMAL         | number              | the exact value (integers: rounded half even)
//   number          | DECIMAL             | the exact value; R4/R8 through 15 significant digits
//                   |                     | ("0.1" stays 0.1); NaN or infinite: failure
//   integer         | BSTR                | decimal ("-12"); with VARIANT_HEX upper-case hex
//                   |                     | digits without prefix, negative values as the
//                   |                     | two's complement of the type's width (I1 -1 → "FF")
//   R4              | BSTR                | 7 significant digits, shortest form ("1.1", never
//                   |                     | "1.10000002"); exponent form "1e+20" / "1e-07" as
//                   |                     | %g chooses it; "nan", "inf", "-inf"
//   R8              | BSTR                | the same with 15 significant digits
//   BOOL            | BSTR                | "True" / "False"
//   CY, DECIMAL     | BSTR                | exact decimal, trailing fraction zeros removed
//                   |                     | ("1.5", "-0.0001", "12")
//   DATE            | BSTR                | "YYYY-MM-DD" at midnight, else "YYYY-MM-DD hh:mm:ss"
//                   |                     | (to the nearest second); days since 1899-12-30
//   BSTR            | integer             | blanks (space, tab) trimmed at both ends; an
//                   |                     | optional sign; decimal digits. With VARIANT_HEX:
//                   |                     | hex digits in either case after an optional "0x";
//                   |                     | without a sign the digits are the bit pattern of
//                   |                     | the type's width ("FF" → I1 -1). Empty text, other
//                   |                     | characters or a value out of range: failure
//   BSTR            | R4 / R8             | blanks trimmed; optional sign, digits with "." as
//                   |                     | the decimal mark, optional exponent; "nan", "inf".
//                   |                     | "1.10" → 1.1; "1,5", "1 000" and "" fail; a value
//                   |                     | beyond the type's range fails
//   BSTR            | BOOL                | "True" / "False" in any letter case, or any text
//                   |                     | that converts to R8: 0 → false, else true (-1)
//   BSTR            | CY / DECIMAL        | blanks trimmed; optional sign, digits, optional "."
//                   |                     | and fraction (no exponent); CY rounds to 4
//                   |                     | decimals half even; DECIMAL keeps up to 28 and
//                   |                     | 96 bits of digits, else failure
//   BSTR            | DATE                | "YYYY-MM-DD" or "YYYY-MM-DD hh:mm[:ss]" (or "T"
//                   |                     | between the parts); anything else: failure
//   BSTR            | VT_EMPTY            | VT_EMPTY
//   anything        | a VARTYPE not held  | failure (VT_ERROR, VT_VOID, VT_LPSTR, ...)
//                   | (see above)         |
//
// "integer" is VT_I1 VT_I2 VT_I4 VT_I8 VT_UI1 VT_UI2 VT_UI4 VT_UI8 VT_INT VT_UINT; "number" is an
// integer, VT_R4, VT_R8, VT_DATE, VT_CY or VT_DECIMAL. Texts made by a conversion to VT_BSTR read
// back to the same value.
// ---------------------------------------------------------------------------------------------
#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "pellard/exception.h"
#include "pellard/systime.h"
#include "pellard/ustring.h"

namespace pellard {

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Every LCID converts alike. LCID, LOCALE_EN_US (1033) and LOCALE_USER_DEFAULT come with the date
// texts of systime.h; LCID_EN_US is the same 1033.
inline constexpr LCID LCID_EN_US = LOCALE_EN_US;

// Flags of VariantChangeType. Callers pass 0x10 under its Windows name VARIANT_LOCALBOOL for
// properties whose flag bit 0 is set; here it means hexadecimal integer text.
inline constexpr unsigned short VARIANT_HEX = 0x10;
inline constexpr unsigned short VARIANT_LOCALBOOL = VARIANT_HEX;

// The COM results of a failed conversion (throwing form) and of a wrong accessor.
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_CARRAY = 28,
  VT_USERDEFINED = 29,
  VT_LPSTR = 30,
  VT_LPWSTR = 31,
  VT_RECORD = 36,
  VT_INT_PTR = 37,
  VT_UINT_PTR = 38,
  VT_FILETIME = 64,
  VT_BLOB = 65,
  VT_STREAM = 66,
  VT_STORAGE = 67,
  VT_STREAMED_OBJECT = 68,
  VT_STORED_OBJECT = 69,
  VT_BLOB_OBJECT = 70,
  VT_CF = 71,
  VT_CLSID = 72,
  VT_VECTOR = 0x1000,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

// The 16 bytes of a DECIMAL as Windows lays them out: 2 reserved bytes (the VARTYPE slot), scale
// (0-28), sign (0x80 negative), then the 96-bit magnitude as Hi32 and Lo64, little-endian.
using DecimalBytes = std::array<std::uint8_t, 16>;
using ByteArray = std::vector<std::uint8_t>;

// A value: concurrent reads are safe, writes need outside locking.
class Variant {
 public:
  Variant() noexcept = default;  // VT_EMPTY

  Variant(bool v) : m_vt(VT_BOOL), m_v(std::int64_t{v ? VARIANT_TRUE : VARIANT_FALSE}) {}
  // Fixed-width integers map by width and signedness: int8_t → VT_I1, uint8_t → VT_UI1, int16_t →
  // VT_I2, ..., int32_t → VT_I4, uint64_t → VT_UI8. VT_INT and VT_UINT come from Int() and UInt().
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, wchar_t> &&
           !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>) Variant(T v)
      : m_vt(IntegerType<T>()) {
    if constexpr (std::is_signed_v<T>) {
      m_v = static_cast<std::int64_t>(v);
    } else {
      m_v = static_cast<std::uint64_t>(v);
    }
  }
  Variant(float v) : m_vt(VT_R4), m_v(static_cast<double>(v)) {}
  Variant(double v) : m_vt(VT_R8), m_v(v) {}
  Variant(const wchar_t* text) : m_vt(VT_BSTR), m_v(ustring(text ? text : L"")) {}
  Variant(std::wstring_view text) : m_vt(VT_BSTR), m_v(ustring(text)) {}
  Variant(const std::wstring& text) : m_vt(VT_BSTR), m_v(ustring(text)) {}
  Variant(std::wstring&& text) : m_vt(VT_BSTR), m_v(ustring(std::move(text))) {}

  static Variant Null();
  static Variant Int(std::int32_t v);
  static Variant UInt(std::uint32_t v);
  static Variant Bool(bool v) { return Variant(v); }
  static Variant R4(float v) { return Variant(v); }
  static Variant R8(double v) { return Variant(v); }
  static Variant Bstr(std::wstring_view text) { return Variant(text); }
  // Days since 1899-12-30, the fraction the time of day.
  static Variant Date(double days);
  // A currency value as its raw 64-bit count of 1/10000 units.
  static Variant Cy(std::int64_t raw);
  static Variant Decimal(const DecimalBytes& bytes);
  // VT_ARRAY | VT_UI1.
  static Variant Blob(ByteArray bytes);

  VARTYPE vt() const noexcept { return m_vt; }
  bool isEmpty() const noexcept { return m_vt == VT_EMPTY; }
  bool isNull() const noexcept { return m_vt == VT_NULL; }
  bool isArray() const noexcept { return (m_vt & VT_ARRAY) != 0; }
  void clear() noexcept {
    m_vt = VT_EMPTY;
    m_v = std::monostate{};
  }

  // Typed access under the VARIANT field names. A Variant of another VARTYPE raises ComError
  // E_INVALIDARG; nothing is converted (use VariantChangeType for that).
  std::int8_t cVal() const;
  std::uint8_t bVal() const;
  std::int16_t iVal() const;
  std::uint16_t uiVal() const;
  std::int32_t lVal() const;
  std::uint32_t ulVal() const;
  std::int64_t llVal() const;
  std::uint64_t ullVal() const;
  std::int32_t intVal() const;
  std::uint32_t uintVal() const;
  float fltVal() const;
  double dblVal() const;
  VARIANT_BOOL boolVal() const;
  const ustring& bstrVal() const;
  double date() const;
  std::int64_t cyVal() const;
  const DecimalBytes& decVal() const;
  const ByteArray& parray() const;

  // Structural identity: the same VARTYPE and the same stored value (floating values compare by
  // bits, so NaN equals NaN). Never throws. The property model's equality is VariantEqual.
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  template <class T>
  static constexpr VARTYPE IntegerType() {
    constexpr bool s = std::is_signed_v<T>;
    switch (sizeof(T)) {
      case 1:
        return s ? VT_I1 : VT_UI1;
      case 2:
        return s ? VT_I2 : VT_UI2;
      case 4:
        return s ? VT_I4 : VT_UI4;
      default:
        return s ? VT_I8 : VT_UI8;
    }
  }
  friend struct VariantAccess;

  VARTYPE m_vt = VT_EMPTY;
  // Signed integers, VT_BOOL (-1/0) and VT_CY in int64; unsigned integers in uint64; VT_R4,
  // VT_R8 and VT_DATE in double (an R4 holds a value exactly representable as float).
  std::variant<std::monostate, std::int64_t, std::uint64_t, double, ustring, ByteArray, DecimalBytes> m_v;
};

inline void VariantClear(Variant& v) noexcept {
  v.clear();
}
inline void VariantCopy(Variant& dst, const Variant& src) {
  dst = src;
}

// In-place conversion as the table at the top of this file gives it. Returns whether it
// succeeded; on failure v is unchanged, and the throwing form raises ComError
// (DISP_E_TYPEMISMATCH, or DISP_E_OVERFLOW for a value out of the target's range).
bool VariantChangeType(LCID lcid, VARTYPE vt, Variant& v, unsigned short flags, bool throwing = false);

// The property model's equality: the VARTYPEs must be the same; VT_EMPTY equals VT_EMPTY and
// VT_NULL equals VT_NULL; 8-, 16- and 32-bit integers, VT_INT, VT_UINT, VT_BOOL, VT_R4, VT_R8 and
// VT_DATE compare by value (so NaN is unequal to itself, and 0.0 equals -0.0); VT_CY compares its
// 8 bytes, VT_DECIMAL its 16 bytes, VT_BSTR its length and characters. Any other VARTYPE (VT_I8,
// VT_UI8, arrays) raises ComError E_INVALIDARG.
bool VariantEqual(const Variant& a, const Variant& b);

// A total order over every value a Variant holds: negative, zero or positive.
// crossTypeNumbers false: by VARTYPE first, then by value.
// crossTypeNumbers true: the integer types, VT_R4, VT_R8 and VT_BOOL (false 0, true 1) compare by
// their exact numeric value across types (VT_INT 1 equals VT_UI1 1 and VT_R8 1.0), ranked as one
// group after VT_NULL; the other types keep their VARTYPE rank.
// Within a VARTYPE: numbers by value, with NaN after every number and equal to NaN (0.0 equals
// -0.0); VT_BOOL false before true; VT_CY and VT_DATE by value; VT_DECIMAL by its bytes; texts by
// code point; byte arrays lexicographically.
int VariantCompare(const Variant& a, const Variant& b, bool crossTypeNumbers);

// Orders for ordered containers of Variants.
template <bool CrossTypeNumbers>
struct VariantOrder {
  bool operator()(const Variant& a, const Variant& b) const {
    return VariantCompare(a, b, CrossTypeNumbers) < 0;
  }
};
using VariantLess = VariantOrder<false>;
using VariantNumericLess = VariantOrder<true>;

// Range comparison: reads a and b as the numeric type of a's VARTYPE (b is converted; a failed
// conversion raises ComError) and returns -1, 0 or 1. VT_I1, VT_I2, VT_I4 and VT_INT compare
// signed; VT_UI1, VT_UI2, VT_UI4 and VT_UINT unsigned; VT_BOOL false below true; VT_R4 and VT_R8
// as floating point. Any other VARTYPE of a raises CWinException 1630 with the given category.
int CompareValues(const Variant& a, const Variant& b, const wchar_t* category = L"Variant");

// The 29 VARENUM names of the property text form ("VT_EMPTY" ... "VT_CLSID"). VarTypeName gives
// null for a VARTYPE without a name (arrays, VT_VARIANT, VT_DISPATCH, VT_UNKNOWN among them);
// VarTypeFromName matches case-insensitively and returns false for an unknown name.
const wchar_t* VarTypeName(VARTYPE vt);
bool VarTypeFromName(std::wstring_view name, VARTYPE& vt);

}  // namespace pellard
