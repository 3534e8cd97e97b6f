#include "sendrel/arwest/arwestparameter.h"

#include "pellard/exception.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::arwest {

namespace {

constexpr pellard::LCID kArwestparameterLcid = pellard::LCID_EN_US;
constexpr std::uint32_t kSecondLineMs = 1000;

int ArwestparameterAccessOf(std::wstring_view write) { return write.empty() ? CProperty::ACCESS_READ_ONLY : CProperty::ACCESS_FULL; }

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
    : CModemParameter(order, id, ArwestparameterAccessOf(write), vt, flags, pl), m_read(read), m_write(write) {}

CUhfParameter::CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id,
                             pellard::VARTYPE vt, int flags, std::uint8_t pl, const pellard::Variant& min,
                             const pellard::Variant& max)
    : CModemParameter(order, id, ArwestparameterAccessOf(write), vt, flags, pl, min, max), m_read(read), m_write(write) {}

CUhfParameter::CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id,
                             pellard::VARTYPE vt, int flags, std::uint8_t pl, std::span<const ValueEntry> table,
                             bool ordered)
    : CModemParameter(order, id, ArwestparameterAccessOf(write), vt, flags, pl, table, ordered), m_read(read), m_write(write) {}

std::shared_ptr<IProperty> CUhfParameter::Clone() const { return std::make_shared<CUhfParameter>(*this); }

void CUhfParameter::ReadFromModem(CModemStream& stream) {
  if (m_read.empty()) return;
  const pellard::ustring reply = Exchange(stream, m_read);
  CheckReply(reply, m_read);
  if (m_read == std::wstring_view(L"STATE CALLSIGN")) {
    // The call sign comes with a second line; one that does not arrive whole may be a status.
    pellard::ustring second;
    pellard::ustring matched;
    if (stream.ReadUntil(second, matched, L"\r\n", kSecondLineMs, false) < 0) CheckReply(second, m_read);
  }
  const IOptionSet* options = GetOptions();
  if (GetKind() != KIND_OPTIONS || options->GetCount() == 0) {
    SetValueForced(pellard::Variant(reply));
    return;
  }
  if (const auto match = MatchReply(reply)) SetValueForced(*match);
}

std::optional<pellard::Variant> CUhfParameter::MatchReply(const pellard::ustring& reply) const {
  const IOptionSet* options = GetOptions();
  const auto valueText = [](const IOption& option) {
    pellard::Variant value = option.GetValue();
    return pellard::VariantChangeType(kArwestparameterLcid, pellard::VT_BSTR, value, 0) ? pellard::ustring(value.bstrVal())
                                                                          : pellard::ustring();
  };
  std::optional<pellard::Variant> match;
  if (m_match == Match::ValueOrCommand && GetId() == std::wstring_view(kFrequencyId)) {
    const unsigned long hz = std::wcstoul(reply.c_str(), nullptr, 10);
    for (unsigned i = 0; i < options->GetCount() && !match; ++i) {
      pellard::Variant value = options->GetAt(i)->GetValue();
      if (pellard::VariantChangeType(kArwestparameterLcid, pellard::VT_UI4, value, 0) && value.ulVal() == hz) {
        match = pellard::Variant::Int(static_cast<std::int32_t>(hz));
      }
    }
    return match;
  }
  if (m_match == Match::ValueOrCommand) {
    for (unsigned i = 0; i < options->GetCount(); ++i) {
      if (Same(reply, valueText(*options->GetAt(i)))) return options->GetAt(i)->GetValue();
    }
    for (unsigned i = 0; i < options->GetCount(); ++i) {
      if (Same(reply, options->GetAt(i)->GetAlias())) return options->GetAt(i)->GetValue();
    }
    return match;
  }
  for (unsigned i = 0; i < options->GetCount(); ++i) {
    const IOption* option = options->GetAt(i);
    if (Same(reply, valueText(*option)) || Same(reply, option->GetText(kArwestparameterLcid)) ||
        (!option->GetAlias().empty() && Same(reply, option->GetAlias()))) {
      match = option->GetValue();
    }
  }
  return match;
}

void CUhfParameter::WriteToModem(CModemStream& stream) {
  m_acknowledged.reset();
  if (m_write.empty()) return;
  const pellard::Variant value = GetValue();
  pellard::ustring text;
  if (value.vt() == pellard::VT_BOOL) {
    text = value.boolVal() ? L"1" : L"0";
  } else if (GetFlags() & FLAG_HEX) {
    // Shown in hexadecimal, but the radio takes every number in decimal.
    pellard::Variant decimal = value;
    if (pellard::VariantChangeType(kArwestparameterLcid, pellard::VT_BSTR, decimal, 0)) text = decimal.bstrVal();
  } else {
    text = GetValueString(kArwestparameterLcid);
  }
  const pellard::ustring line = m_write + L" " + text;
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

namespace {

std::shared_ptr<CUhfParameter> Matching(std::shared_ptr<CUhfParameter> parameter, const ParamRow& row) {
  parameter->SetMatch(row.match);
  return parameter;
}

std::wstring_view WriteOf(const ParamRow& row) { return row.readOnly ? std::wstring_view() : row.command; }

}  // namespace

std::shared_ptr<CUhfParameter> MakeParameter(const ParamRow& row, std::span<const CModemParameter::ValueEntry> options,
                                             bool ordered) {
  return Matching(std::make_shared<CUhfParameter>(row.order, row.command, WriteOf(row), row.id, row.vt, row.flags,
                                                  row.pl, options, ordered),
                  row);
}

std::shared_ptr<CUhfParameter> MakeParameter(const ParamRow& row) {
  switch (row.kind) {
    case RowKind::Group:
      return std::make_shared<CUhfParameter>(row.order, L"", L"", row.id, row.vt, 0, 0);
    case RowKind::Free:
      return Matching(
          std::make_shared<CUhfParameter>(row.order, row.command, WriteOf(row), row.id, row.vt, row.flags, row.pl),
          row);
    case RowKind::Channels:
      return std::make_shared<CUhfParameter>(row.order, row.command, WriteOf(row), row.id, row.vt, row.flags, row.pl,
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
