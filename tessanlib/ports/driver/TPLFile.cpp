#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

const pellard::ustring& CTPLFile::ENUM_ITEM::GetText(bool wantUi) const {
  return wantUi && !ui.empty() ? ui : value;
}

const pellard::Variant& CTPLFile::VARIABLE::GetValue() const {
  return value.isEmpty() ? def : value;
}

pellard::ustring CTPLFile::VARIABLE::GetValueText(bool ui) const {
  pellard::Variant v = GetValue();
  if (v.isEmpty()) {
    return {};
  }
  if (type == Enum) {
    pellard::Variant index = v;
    pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, index, 0, true);
    const auto item = enumList.find(index.lVal());
    if (item != enumList.end()) {
      return item->second.GetText(ui);
    }
  }
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0, true);
  return v.bstrVal();
}

bool CTPLFile::SetVariable(const pellard::ustring& name, const VARIABLE& variable) {
  const auto it = m_variables.find(name);
  if (it == m_variables.end()) {
    return false;
  }
  it->second = variable;
  return true;
}

void CTPLFile::RestoreDefaults() {
  for (auto& [name, variable] : m_variables) {
    variable.value = variable.def;
  }
}

}  // namespace tessanlib
