#include "sendrel/dialect/internalmodem.h"

#include <algorithm>
#include <vector>

#include "pellard/exception.h"
#include "pellard/variant.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"

namespace corvel::dialect {

namespace {

constexpr std::uint32_t kBadArgument = 87;

int IntOf(std::wstring_view source, const CProperty& property) {
  pellard::Variant v = property.GetValue();
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL ||
      !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_INT, v, 0)) {
    throw pellard::CWinException(PELLARD_HERE, pellard::ustring(source), kBadArgument, property.GetId());
  }
  return v.intVal();
}

}  // namespace

void ApplyProtocolMode(CProperty& mode, CProperty& timeout, CProperty& character, const pellard::ustring& value) {
  std::vector<pellard::ustring> items;
  if (value.split(L',', items, false) == 0) return;
  int matched = 0;
  const COptionSet& options = mode.GetOptionSet();
  for (unsigned i = 0; i < options.GetCount(); ++i) {
    const IOption* option = options.GetAt(i);
    if (pellard::CompareNoCase(option->GetText(pellard::LCID_EN_US), items[0]) != 0) continue;
    mode.SetValueForced(option->GetValue());
    pellard::Variant number = option->GetValue();
    if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_INT, number, 0)) matched = number.intVal();
  }
  if (items.size() != 2) {
    timeout.SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US);
    character.SetValue(pellard::Variant::Int(0), pellard::LCID_EN_US);
  } else if (matched == 1) {
    timeout.SetValue(pellard::Variant(items[1]), pellard::LCID_EN_US);
    character.SetValue(pellard::Variant::Int(0), pellard::LCID_EN_US);
  } else if (matched == 2) {
    timeout.SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US);
    character.SetValue(pellard::Variant(items[1]), pellard::LCID_EN_US);
  }
}

pellard::ustring ProtocolModeValue(std::wstring_view source, const CProperty& mode, const CProperty& timeout,
                                   const CProperty& character) {
  const int number = IntOf(source, mode);
  pellard::ustring value = pellard::ustring::i64toa(number);
  // The one number the mode uses travels with it.
  if (number == 1) value += L"," + pellard::ustring::i64toa(IntOf(source, timeout));
  if (number == 2) value += L"," + pellard::ustring::i64toa(IntOf(source, character));
  return value;
}

void RequirePin(std::wstring_view source, std::wstring_view text) {
  if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    throw pellard::CWinException(PELLARD_HERE, pellard::ustring(source), kBadArgument, L"PIN");
  }
}

}  // namespace corvel::dialect
