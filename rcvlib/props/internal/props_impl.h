// Helpers shared by the property model's sources.
#pragma once

#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

inline constexpr const wchar_t* kPropertiesCategory = L"Properties";

// The value converted to text, or "???" when it does not convert.
inline pellard::ustring ValueAsText(const pellard::Variant& value, pellard::LCID lcid, unsigned short flags) {
  pellard::Variant text = value;
  if (!pellard::VariantChangeType(lcid, pellard::VT_BSTR, text, flags)) return L"???";
  return text.bstrVal();
}

}  // namespace corvel
