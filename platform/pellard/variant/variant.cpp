// The Variant value type: construction, typed access, identity and the VARENUM names.
#include "pellard/variant.h"

#include <bit>
#include <cstring>

#include "variant_impl.h"

namespace pellard {

namespace {

// Held relies on this call not returning: control would otherwise go on to std::get with a tag
// that did not match.
[[noreturn]] void WrongType() {
  throw ComError(PELLARD_HERE, E_INVALIDARG, L"Variant accessor of another type");
}

struct NamedType {
  VARTYPE vt;
  const wchar_t* name;
};

// The names the property text form reads and writes; no other VARTYPE has one.
constexpr NamedType kNames[] = {
    {VT_EMPTY, L"VT_EMPTY"},   {VT_NULL, L"VT_NULL"},
    {VT_I1, L"VT_I1"},         {VT_I2, L"VT_I2"},
    {VT_I4, L"VT_I4"},         {VT_I8, L"VT_I8"},
    {VT_UI1, L"VT_UI1"},       {VT_UI2, L"VT_UI2"},
    {VT_UI4, L"VT_UI4"},       {VT_UI8, L"VT_UI8"},
    {VT_INT, L"VT_INT"},       {VT_UINT, L"VT_UINT"},
    {VT_R4, L"VT_R4"},         {VT_R8, L"VT_R8"},
    {VT_CY, L"VT_CY"},         {VT_DATE, L"VT_DATE"},
    {VT_BSTR, L"VT_BSTR"},     {VT_ERROR, L"VT_ERROR"},
    {VT_BOOL, L"VT_BOOL"},     {VT_DECIMAL, L"VT_DECIMAL"},
    {VT_VOID, L"VT_VOID"},     {VT_HRESULT, L"VT_HRESULT"},
    {VT_PTR, L"VT_PTR"},       {VT_LPSTR, L"VT_LPSTR"},
    {VT_LPWSTR, L"VT_LPWSTR"}, {VT_FILETIME, L"VT_FILETIME"},
    {VT_BLOB, L"VT_BLOB"},     {VT_CF, L"VT_CF"},
    {VT_CLSID, L"VT_CLSID"},
};
// Both name lookups scan this one table, so a type added here can be read and written at once; the
// count has to change with it.
static_assert(std::size(kNames) == 29);

}  // namespace

// Only the tag is set and the storage stays as default construction left it, so two Nulls also
// pass the storage comparison in operator==.
Variant Variant::Null() {
  Variant v;
  v.m_vt = VT_NULL;
  return v;
}

// Widened to exactly int64_t, the alternative intVal asks for; -1 stays -1 on the way in and out.
// UInt does the same with uint64_t.
Variant Variant::Int(std::int32_t value) {
  return VariantAccess::Make(VT_INT, std::int64_t{value});
}
Variant Variant::UInt(std::uint32_t value) {
  return VariantAccess::Make(VT_UINT, std::uint64_t{value});
}
Variant Variant::Date(double days) {
  return VariantAccess::Make(VT_DATE, days);
}
Variant Variant::Cy(std::int64_t raw) {
  return VariantAccess::Make(VT_CY, raw);
}
Variant Variant::Decimal(const DecimalBytes& bytes) {
  return VariantAccess::Make(VT_DECIMAL, bytes);
}
// The tag is VT_ARRAY | VT_UI1, not VT_BLOB. parray asks for the same combination, and VarTypeName
// has no name for it.
Variant Variant::Blob(ByteArray bytes) {
  return VariantAccess::Make(VT_ARRAY | VT_UI1, std::move(bytes));
}

namespace {
// The tag must match exactly and nothing is converted: a VT_I4 read through intVal throws although
// both types are held as int64_t. The result refers into v's storage, so it must not be used after
// v is changed or destroyed.
template <class T>
const T& Held(const Variant& v, VARTYPE want) {
  if (v.vt() != want) WrongType();
  return std::get<T>(VariantAccess::Storage(v));
}
}  // namespace

// The cast does no range check, here or in the other narrowing accessors; a 300 stored under VT_I1
// would read as 44.
std::int8_t Variant::cVal() const {
  return static_cast<std::int8_t>(Held<std::int64_t>(*this, VT_I1));
}
std::uint8_t Variant::bVal() const {
  return static_cast<std::uint8_t>(Held<std::uint64_t>(*this, VT_UI1));
}
std::int16_t Variant::iVal() const {
  return static_cast<std::int16_t>(Held<std::int64_t>(*this, VT_I2));
}
std::uint16_t Variant::uiVal() const {
  return static_cast<std::uint16_t>(Held<std::uint64_t>(*this, VT_UI2));
}
std::int32_t Variant::lVal() const {
  return static_cast<std::int32_t>(Held<std::int64_t>(*this, VT_I4));
}
std::uint32_t Variant::ulVal() const {
  return static_cast<std::uint32_t>(Held<std::uint64_t>(*this, VT_UI4));
}
std::int64_t Variant::llVal() const {
  return Held<std::int64_t>(*this, VT_I8);
}
std::uint64_t Variant::ullVal() const {
  return Held<std::uint64_t>(*this, VT_UI8);
}
std::int32_t Variant::intVal() const {
  return static_cast<std::int32_t>(Held<std::int64_t>(*this, VT_INT));
}
std::uint32_t Variant::uintVal() const {
  return static_cast<std::uint32_t>(Held<std::uint64_t>(*this, VT_UINT));
}
// Held as a double; every float converts to double exactly, so a value stored from a float comes
// back unchanged.
float Variant::fltVal() const {
  return static_cast<float>(Held<double>(*this, VT_R4));
}
double Variant::dblVal() const {
  return Held<double>(*this, VT_R8);
}
VARIANT_BOOL Variant::boolVal() const {
  return static_cast<VARIANT_BOOL>(Held<std::int64_t>(*this, VT_BOOL));
}
const ustring& Variant::bstrVal() const {
  return Held<ustring>(*this, VT_BSTR);
}
double Variant::date() const {
  return Held<double>(*this, VT_DATE);
}
std::int64_t Variant::cyVal() const {
  return Held<std::int64_t>(*this, VT_CY);
}
const DecimalBytes& Variant::decVal() const {
  return Held<DecimalBytes>(*this, VT_DECIMAL);
}
const ByteArray& Variant::parray() const {
  return Held<ByteArray>(*this, VT_ARRAY | VT_UI1);
}

// Tags are compared first, so a VT_I4 of 5 and a VT_INT of 5 differ.
bool operator==(const Variant& a, const Variant& b) {
  if (a.m_vt != b.m_vt) return false;
  if (const double* da = std::get_if<double>(&a.m_v)) {
    const double* db = std::get_if<double>(&b.m_v);
    // Comparing bits makes a NaN equal to an identical NaN and keeps 0.0 apart from -0.0.
    return db && std::bit_cast<std::uint64_t>(*da) == std::bit_cast<std::uint64_t>(*db);
  }
  return a.m_v == b.m_v;
}

// Gives nullptr for a type outside the table, so callers must test the result before using it as
// text.
const wchar_t* VarTypeName(VARTYPE vt) {
  for (const NamedType& n : kNames) {
    if (n.vt == vt) return n.name;
  }
  return nullptr;
}

// vt is written only on a match and keeps its old value when the result is false.
bool VarTypeFromName(std::wstring_view name, VARTYPE& vt) {
  for (const NamedType& n : kNames) {
    if (CompareNoCase(name, n.name) == 0) {
      vt = n.vt;
      return true;
    }
  }
  return false;
}

}  // namespace pellard
