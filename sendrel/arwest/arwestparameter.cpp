#include "sendrel/arwest/arwestparameter.h"

#include "pellard/exception.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::arwest {

namespace {

constexpr pellard::LCID kLcid = pellard::LCID_EN_US;

int AccessOf(std::wstring_view write) { return write.empty() ? CProperty::ACCESS_READ_ONLY : CProperty::ACCESS_FULL; }

bool Same(const pellard::ustring& a, const pellard::ustring& b) { return pellard::CompareNoCase(a, b) == 0; }

// The "Modulation" values each group of "Protocol" values allows.
struct ModulationLink {
  std::initializer_list<int> protocols;
  std::initializer_list<int> modulations;
};
const ModulationLink kModulationLinks[] = {
    {{1, 2, 10}, {1, 2, 3, 4}},
    {{7, 8, 11}, {5}},
    {{12, 13}, {5}},
};

}  // namespace

CUhfParameter::CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id,
                             pellard::VARTYPE vt, int flags, std::uint8_t pl)
    : CModemParameter(order, id, AccessOf(write), vt, flags, pl), m_read(read), m_write(write) {}

CUhfParameter::CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id,
                             pellard::VARTYPE vt, int flags, std::uint8_t pl, const pellard::Variant& min,
                             const pellard::Variant& max)
    : CModemParameter(order, id, AccessOf(write), vt, flags, pl, min, max), m_read(read), m_write(write) {}

CUhfParameter::CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id,
                             pellard::VARTYPE vt, int flags, std::uint8_t pl, std::span<const ValueEntry> table,
                             bool ordered)
    : CModemParameter(order, id, AccessOf(write), vt, flags, pl, table, ordered), m_read(read), m_write(write) {}

std::shared_ptr<IProperty> CUhfParameter::Clone() const { return std::make_shared<CUhfParameter>(*this); }

void CUhfParameter::ReadFromModem(CModemStream& stream) {
  if (m_read.empty()) return;
  const pellard::ustring reply = Exchange(stream, m_read);
  CheckReply(reply, m_read);
  const IOptionSet* options = GetOptions();
  if (GetKind() != KIND_OPTIONS || options->GetCount() == 0) {
    SetValueForced(pellard::Variant(reply));
    return;
  }
  std::optional<pellard::Variant> match;
  for (unsigned i = 0; i < options->GetCount(); ++i) {
    const IOption* option = options->GetAt(i);
    pellard::Variant value = option->GetValue();
    const bool asText = pellard::VariantChangeType(kLcid, pellard::VT_BSTR, value, 0);
    if ((asText && Same(reply, value.bstrVal())) || Same(reply, option->GetText(kLcid)) ||
        (!option->GetAlias().empty() && Same(reply, option->GetAlias()))) {
      match = option->GetValue();
    }
  }
  if (match) SetValueForced(*match);
}

void CUhfParameter::WriteToModem(CModemStream& stream) {
  m_acknowledged.reset();
  if (m_write.empty()) return;
  const pellard::Variant value = GetValue();
  const pellard::ustring line = m_write + L" " + GetValueString(kLcid);
  const pellard::ustring reply = Exchange(stream, line);
  CheckReply(reply, m_write);
  m_acknowledged = value;
}

std::vector<CModemParameter::ValueEntry> EntriesOf(std::span<const ArValue> values) {
  std::vector<CModemParameter::ValueEntry> entries;
  entries.reserve(values.size());
  for (const ArValue& v : values) {
    entries.push_back({pellard::Variant::Int(v.value), v.display ? v.display : L"", v.command ? v.command : L"", v.level});
  }
  return entries;
}

std::shared_ptr<CUhfParameter> MakeParameter(const ParamRow& row, std::span<const CModemParameter::ValueEntry> options,
                                             bool ordered) {
  return std::make_shared<CUhfParameter>(row.order, row.command, row.command, row.id, row.vt, 0, 0, options, ordered);
}

std::shared_ptr<CUhfParameter> MakeParameter(const ParamRow& row) {
  switch (row.kind) {
    case RowKind::Group:
      return std::make_shared<CUhfParameter>(row.order, L"", L"", row.id, row.vt, 0, 0);
    case RowKind::Free:
      return std::make_shared<CUhfParameter>(row.order, row.command, row.command, row.id, row.vt, 0, 0);
    case RowKind::Channels:
      return std::make_shared<CUhfParameter>(row.order, row.command, row.command, row.id, row.vt, 0, 0,
                                             pellard::Variant::UInt(1), pellard::Variant::UInt(kChannels));
    case RowKind::Options:
    case RowKind::Power:
      break;
  }
  const auto entries = EntriesOf(row.values);
  return MakeParameter(row, entries, true);
}

std::vector<CModemParameter::ValueEntry> PowerRows(std::span<const ArValue> table, std::uint16_t maxPower) {
  std::size_t n = 0;
  while (n < table.size() && static_cast<unsigned>(table[n].value) <= maxPower) ++n;
  return EntriesOf(table.first(n));
}

CDependencySet ProtocolDependencies() {
  CDependency modulation;
  modulation.SetPropertyId(L"Modulation");
  for (const ModulationLink& link : kModulationLinks) {
    std::vector<pellard::Variant> allowed;
    for (const int v : link.modulations) allowed.push_back(pellard::Variant::Int(v));
    for (const int p : link.protocols) modulation.AddLink(CLink(pellard::Variant::Int(p), allowed));
  }
  CDependencySet set;
  set.Add(modulation);
  return set;
}

}  // namespace corvel::arwest
