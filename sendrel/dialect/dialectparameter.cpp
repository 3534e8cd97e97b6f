#include "sendrel/dialect/dialectparameter.h"

#include "pellard/exception.h"
#include "sendrel/dialect/dialect.h"
#include "pellard/translator.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/modem/parameterpass.h"

namespace corvel::dialect {

std::vector<CModemParameter::ValueEntry> EntriesOf(std::span<const DialectValue> values) {
  std::vector<CModemParameter::ValueEntry> entries;
  entries.reserve(values.size());
  for (const DialectValue& v : values) {
    entries.push_back({v.boolean ? pellard::Variant::Bool(v.value != 0) : pellard::Variant::Int(v.value),
                       v.text ? v.text : L"", v.command ? v.command : L"", v.level});
  }
  return entries;
}

CUhfParameter::CUhfParameter(const DialectRow& row, std::wstring_view key, int access, std::wstring_view source,
                             std::wstring_view prefix, DialectForm form, const std::vector<ValueEntry>* options)
    : CModemParameter(row.order, row.id, access, row.vt, row.flags, row.pl),
      m_key(key),
      m_source(source),
      m_prefix(prefix),
      m_form(form) {
  // The property's own constructors decide the kind; a row's options or bounds are given as the
  // base's table and range forms would.
  if (options) {
    static_cast<CProperty&>(*this) =
        CModemParameter(row.order, row.id, access, row.vt, row.flags, row.pl, *options, true);
  } else if (row.ranged) {
    static_cast<CProperty&>(*this) = CModemParameter(row.order, row.id, access, row.vt, row.flags, row.pl,
                                                     pellard::Variant::Int(row.min), pellard::Variant::Int(row.max));
  }
}

std::shared_ptr<IProperty> CUhfParameter::Clone() const { return std::make_shared<CUhfParameter>(*this); }

pellard::ustring CUhfParameter::Command(std::wstring_view verb) const {
  return pellard::ustring(verb) + L"," + m_prefix + m_key;
}

void CUhfParameter::ReadFromModem(CModemStream& stream) {
  if (m_form == DialectForm::Strict) {
    SetValueForced(pellard::Variant());
    const pellard::ustring text = QueryParameter(m_source, stream, Command(L"print"));
    if (!text.empty()) MatchValueText(*this, text, true);
    return;
  }
  pellard::ustring text;
  switch (QueryTolerant(m_source, stream, Command(L"print"), text)) {
    case TolerantReply::NotOk:
      SetValueForced(pellard::Variant());
      SetNote(NotReadNote(pellard::CTranslatorInstance::Ref().Xlate(L"the radio did not end its answer with OK")));
      break;
    case TolerantReply::NoValue:
      break;
    case TolerantReply::Value:
      MatchValueText(*this, text, false);
      break;
  }
}

void CUhfParameter::WriteToModem(CModemStream& stream) {
  m_written.reset();
  pellard::ustring text;
  if (m_form == DialectForm::Strict) {
    text = GetValueString(pellard::LCID_EN_US);
  } else {
    pellard::Variant v = GetValue();
    if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0)) text = v.bstrVal();
  }
  RequirePlainText(m_source, text, __func__);
  const pellard::ustring command = Command(L"set") + L"," + text;
  if (m_form == DialectForm::Strict) {
    SendSetCommand(m_source, stream, command);
  } else {
    SendTolerantSet(m_source, stream, command);
  }
  m_written = GetValue();
}

std::shared_ptr<IProperty> CChannel::Clone() const { return std::make_shared<CChannel>(*this); }

void CChannel::ReadFromModem(CModemStream& stream) {
  const pellard::ustring text = QueryParameter(m_source, stream, Command(L"print"));
  bool whole = true;
  unsigned long long number = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9' || number > 0xFFFFFFFFull) {
      whole = false;
      break;
    }
    number = number * 10 + static_cast<unsigned>(c - L'0');
  }
  whole = whole && number <= 0xFFFFFFFFull;
  SetValueForced(whole ? pellard::Variant::UInt(static_cast<std::uint32_t>(number)) : pellard::Variant());
}

std::shared_ptr<CModemParameter> MakeParameter(const DialectRow& row, const DialectPlace& place, std::wstring_view key,
                                               int access, const std::vector<CModemParameter::ValueEntry>* options) {
  if (row.role == DialectRole::Group) {
    return std::make_shared<CModemParameter>(row.order, row.id, access, row.vt, 0, row.pl);
  }
  std::vector<CModemParameter::ValueEntry> own;
  if (!options && !row.table.empty()) {
    own = EntriesOf(row.table);
    options = &own;
  }
  const std::wstring_view path = key.empty() ? std::wstring_view(row.key) : key;
  if (row.channel) return std::make_shared<CChannel>(row, path, access, place.source, place.prefix, place.form, options);
  return std::make_shared<CUhfParameter>(row, path, access, place.source, place.prefix, place.form, options);
}

}  // namespace corvel::dialect
