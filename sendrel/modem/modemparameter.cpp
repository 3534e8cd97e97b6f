#include "sendrel/modem/modemparameter.h"

namespace corvel {

COptionSet CModemParameter::OptionsOf(pellard::VARTYPE vt, std::span<const CModemParameter::ValueEntry> table, bool ordered) {
  COptionSet options(vt, ordered);
  for (const CModemParameter::ValueEntry& row : table) options.AddOption(row.value, row.text, row.command, row.flag);
  return options;
}

CModemParameter::CModemParameter(int order, std::wstring_view id, int access, pellard::VARTYPE vt, int flags,
                                 std::uint8_t pl)
    : CProperty(id, access, vt, flags, pl), m_order(order) {}

CModemParameter::CModemParameter(int order, std::wstring_view id, int access, pellard::VARTYPE vt, int flags,
                                 std::uint8_t pl, const pellard::Variant& min, const pellard::Variant& max)
    : CProperty(id, access, vt, flags, pl, {}, min, max), m_order(order) {}

CModemParameter::CModemParameter(int order, std::wstring_view id, int access, pellard::VARTYPE vt, int flags,
                                 std::uint8_t pl, std::span<const ValueEntry> table, bool ordered)
    : CProperty(id, access, vt, flags, pl, {}, OptionsOf(vt, table, ordered)), m_order(order) {}

void CModemParameter::ReadFromModem(CModemStream&) {}

void CModemParameter::WriteToModem(CModemStream&) {}

}  // namespace corvel
