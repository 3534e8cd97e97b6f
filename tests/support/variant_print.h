// Readable Variants in test failure messages: the VARTYPE and the value as text.
#pragma once

#include <ostream>

#include "pellard/variant.h"

namespace pellard {

inline void PrintTo(const Variant& v, std::ostream* os) {
  const wchar_t* name = VarTypeName(v.vt());
  *os << (name ? ustring(name).toUtf8() : "vt " + std::to_string(v.vt()));
  Variant text = v;
  if (v.isArray()) {
    *os << "(" << v.parray().size() << " bytes)";
  } else if (VariantChangeType(LCID_EN_US, VT_BSTR, text, 0)) {
    *os << "(\"" << text.bstrVal().toUtf8() << "\")";
  }
}

}  // namespace pellard
