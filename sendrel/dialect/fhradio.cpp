#include "sendrel/dialect/fhradio.h"

#include <algorithm>
#include <cwchar>

#include "pellard/exception.h"
#include "pellard/winconst.h"
#include "rcvlib/props/dependency.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::dialect {

namespace {

constexpr int kFhradioFull = CProperty::ACCESS_FULL;
constexpr int kFhradioRo = CProperty::ACCESS_READ_ONLY;
constexpr std::uint32_t kFhradioBadArgument = 87;

// The sub-settings of the link rate: plain rates without options.
constexpr DialectRow kSubRate = {0, L"", fh::kLinkRate, kFhradioFull, pellard::VT_UI2, 0, 0, DialectOptions::None,
                                 {}, false, 0, 0, false, DialectRole::Value};

// Whether the key's last part ("fh/rlink" -> "rlink") is the name: "savepower" is no power row.
bool KeyNames(std::wstring_view key, std::wstring_view name) {
  const std::size_t slash = key.rfind(L'/');
  return (slash == std::wstring_view::npos ? key : key.substr(slash + 1)) == name;
}

// The leading number of a text ("17000", "1 mW"): none when it starts with no digit.
std::optional<unsigned long> Leading(const pellard::ustring& text) {
  if (text.empty() || text[0] < L'0' || text[0] > L'9') return std::nullopt;
  unsigned long n = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    n = std::min<unsigned long>(n * 10 + static_cast<unsigned>(c - L'0'), 0xFFFFFFFFul);
  }
  return n;
}

// What the protocol allows: the operation modes and link rates of each protocol.
CDependencySet ProtocolRules() {
  CDependency modes;
  modes.SetPropertyId(fh::kOperationMode);
  modes.AddLink(CLink(pellard::Variant::Int(0), {pellard::Variant::Int(0), pellard::Variant::Int(1), pellard::Variant::Int(2)}));
  modes.AddLink(CLink(pellard::Variant::Int(1), {pellard::Variant::Int(0), pellard::Variant::Int(1), pellard::Variant::Int(2),
                                                 pellard::Variant::Int(3)}));
  CDependency rates;
  rates.SetPropertyId(fh::kLinkRate);
  for (const int protocol : {0, 1}) {
    std::vector<pellard::Variant> allowed;
    for (int code = 0; code <= 4; ++code) allowed.emplace_back(static_cast<std::uint16_t>((protocol << 8) | code));
    rates.AddLink(CLink(pellard::Variant::Int(protocol), allowed));
  }
  CDependencySet set;
  set.Add(modes);
  set.Add(rates);
  return set;
}

}  // namespace

// --- the settings ----------------------------------------------------------------------------------

CFHParameter::CFHParameter(const DialectRow& row, std::wstring_view key, int access, std::wstring_view source,
                           std::wstring_view prefix, const std::vector<ValueEntry>* options)
    : CUhfParameter(row, key, access, source, prefix, DialectForm::Tolerant, options) {}

std::shared_ptr<IProperty> CFHParameter::Clone() const { return std::make_shared<CFHParameter>(*this); }

std::shared_ptr<IProperty> CPin::Clone() const { return std::make_shared<CPin>(*this); }

void CPin::WriteToModem(CModemStream& stream) {
  const pellard::ustring pin = GetValueString(pellard::LCID_EN_US);
  if (pin.size() != 4 || !std::all_of(pin.begin(), pin.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    throw pellard::CWinException(PELLARD_HERE, m_source, kFhradioBadArgument, L"a PIN is four digits");
  }
  CFHParameter::WriteToModem(stream);
}

CPower::CPower(const DialectRow& row, int access, std::wstring_view source, std::wstring_view prefix,
               const std::vector<ValueEntry>* options, FhNumbers numbers)
    : CFHParameter(row, row.key, access, source, prefix, options), m_numbers(numbers) {}

void CPower::ReadFromModem(CModemStream& stream) {
  pellard::ustring text;
  switch (QueryTolerant(m_source, stream, Command(L"print"), text)) {
    case TolerantReply::NotOk:
      SetValueForced(pellard::Variant());
      return;
    case TolerantReply::NoValue:
      return;
    case TolerantReply::Value:
      break;
  }
  const unsigned long n = Leading(text).value_or(0);
  if (m_numbers == FhNumbers::Codes) {
    // The option check refuses a number that is no option: the power stays as it was.
    SetValueForced(pellard::Variant::Int(static_cast<std::int32_t>(std::min<unsigned long>(n, 0x7FFFFFFF))));
  } else if (n == 1) {
    SetValueForced(pellard::Variant::Int(0));  // 1 W
  } else if (n == 250) {
    SetValueForced(pellard::Variant::Int(1));
  }
}

CRLink::CRLink(const DialectRow& row, int access, std::wstring_view source, std::wstring_view prefix,
               const std::vector<ValueEntry>* options, FhNumbers numbers, const CProperty* protocol)
    : CFHParameter(row, row.key, access, source, prefix, options),
      m_numbers(numbers),
      m_protocol(protocol),
      m_group(std::wstring_view(row.key).substr(0, std::wstring_view(row.key).size() - std::wstring_view(L"rlink").size())),
      m_rlink(kSubRate, m_group + L"rlink", kFhradioFull, source, prefix, nullptr),
      m_extrlink(kSubRate, m_group + L"extrlink", kFhradioFull, source, prefix, nullptr) {}

std::optional<std::uint8_t> CRLink::Protocol() const {
  if (!m_protocol) return std::nullopt;
  pellard::Variant v = m_protocol->GetValue();
  // A protocol that was never read, or whose read failed, says nothing about the rate.
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL) return std::nullopt;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI1, v, 0)) return std::nullopt;
  return v.bVal();
}

std::optional<std::uint16_t> CRLink::Number(const CProperty& p) {
  pellard::Variant v = p.GetValue();
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL) return std::nullopt;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI2, v, 0)) return std::nullopt;
  return v.uiVal();
}

std::optional<std::uint16_t> CRLink::Compose(std::uint8_t protocol) const {
  const std::uint16_t last = m_last[protocol != 0 ? 1 : 0];
  if (m_numbers == FhNumbers::Codes) return static_cast<std::uint16_t>((protocol << 8) | (last & 0xFF));
  // The radio reports the rate in baud: the protocol's row with that text.
  const pellard::ustring text = pellard::ustring::ui64toa(last);
  for (const DialectValue& row : fh::kLinkRates) {
    if ((row.value >> 8) == protocol && pellard::CompareNoCase(row.text, text) == 0) {
      return static_cast<std::uint16_t>(row.value);
    }
  }
  return std::nullopt;
}

void CRLink::CatchUp() const {
  const std::optional<std::uint8_t> protocol = Protocol();
  if (!protocol || *protocol == m_flag) return;
  m_flag = *protocol;
  // A rate the radio never reported for that protocol leaves the value as it was.
  if (const auto value = Compose(*protocol)) {
    const_cast<CRLink*>(this)->CFHParameter::SetValue(pellard::Variant(*value), pellard::LCID_EN_US);
  }
}

pellard::Variant CRLink::GetValue() const {
  CatchUp();
  return CFHParameter::GetValue();
}

pellard::ustring CRLink::GetValueString(pellard::LCID lcid) const {
  CatchUp();
  return CFHParameter::GetValueString(lcid);
}

pellard::ustring CRLink::GetValueText(pellard::LCID lcid) const {
  CatchUp();
  return CFHParameter::GetValueText(lcid);
}

bool CRLink::SetValue(const pellard::Variant& value, pellard::LCID lcid) {
  // A rate chosen after a new protocol is that protocol's: the catching up must not undo it later.
  CatchUp();
  return CFHParameter::SetValue(value, lcid);
}

void CRLink::ReadFromModem(CModemStream& stream) {
  m_rlink.ReadFromModem(stream);
  m_extrlink.ReadFromModem(stream);
  if (const auto n = Number(m_rlink)) m_last[0] = *n;
  if (const auto n = Number(m_extrlink)) m_last[1] = *n;
  const std::optional<std::uint8_t> protocol = Protocol();
  if (!protocol) return;
  m_flag = *protocol;
  if (const auto value = Compose(*protocol)) CFHParameter::SetValue(pellard::Variant(*value), pellard::LCID_EN_US);
}

void CRLink::WriteToModem(CModemStream& stream) {
  const std::optional<std::uint16_t> v = Number(*this);
  if (!v) return;
  const pellard::ustring key = m_group + ((*v & 0xFF00) != 0 ? L"extrlink" : L"rlink");
  SendTolerantSet(m_source, stream, L"set," + m_prefix + key + L"," + pellard::ustring::ui64toa(*v & 0xFF));
}

// --- the radio -----------------------------------------------------------------------------------

CFhRadio::CFhRadio(const FhModel& model) : CModem(TYPE_RADIO), m_model(model) {
  m_built.assign(m_model.rows.size(), nullptr);
  for (std::size_t i = 0; i < m_model.rows.size(); ++i) {
    const DialectRow& row = m_model.rows[i];
    const bool port = row.role == DialectRole::PortRate || row.role == DialectRole::PortFlow;
    m_built[i] = Make(row, port ? kFhradioRo : row.access);
    if (std::wstring_view(row.id) == fh::kProtocol) m_built[i]->SetDependencies(ProtocolRules());
  }
  AddEscapeFunction(std::make_shared<CFhFactoryReset>(m_model));
}

std::shared_ptr<CModemParameter> CFhRadio::Parameter(std::wstring_view id) const {
  for (std::size_t i = 0; i < m_built.size(); ++i) {
    if (m_built[i] && std::wstring_view(m_model.rows[i].id) == id) return m_built[i];
  }
  return nullptr;
}

std::shared_ptr<CModemParameter> CFhRadio::Make(const DialectRow& row, int access) const {
  const DialectPlace place{m_model.source, m_model.prefix, DialectForm::Tolerant};
  if (row.role == DialectRole::Group) return MakeParameter(row, place, {}, access);
  std::vector<CModemParameter::ValueEntry> entries = EntriesOf(row.table);
  const std::vector<CModemParameter::ValueEntry>* options = row.table.empty() ? nullptr : &entries;
  const std::wstring_view key(row.key);
  if (KeyNames(key, L"rlink")) {
    const auto protocol = Parameter(fh::kProtocol);
    return std::make_shared<CRLink>(row, access, m_model.source, m_model.prefix, options, m_model.numbers,
                                    protocol.get());
  }
  if (KeyNames(key, L"gsmpin")) return std::make_shared<CPin>(row, key, access, m_model.source, m_model.prefix, options);
  if (KeyNames(key, L"power")) {
    return std::make_shared<CPower>(row, access, m_model.source, m_model.prefix, options, m_model.numbers);
  }
  return std::make_shared<CFHParameter>(row, key, access, m_model.source, m_model.prefix, options);
}

double CFhRadio::FirmwareNumber(const pellard::ustring& identification) {
  constexpr std::wstring_view kLabel = L"Firmware version:";
  const std::size_t at = identification.find(kLabel);
  if (at == std::wstring::npos) return 0;
  const std::size_t from = at + kLabel.size();
  const std::size_t end = identification.find(L"\r\n", from);
  std::wstring_view text(identification);
  text = text.substr(from, end == std::wstring::npos ? std::wstring_view::npos : end - from);
  while (!text.empty() && (text.front() < L'0' || text.front() > L'9')) text.remove_prefix(1);
  double number = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) number = number * 10 + (text[i] - L'0');
  if (i < text.size() && text[i] == L'.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, scale /= 10) number += (text[i] - L'0') * scale;
  }
  return number;
}

void CFhRadio::OnStreamOpened(CModemStream&) {
  // Behind the receiver's internal modem port the radio's port is the receiver's to set.
  const int portAccess = GetReceiverPortId() == kInternalModemPort ? kFhradioRo : kFhradioFull;
  const bool versioned = m_model.minFirmware > 0 && FirmwareNumber(GetIdentification()) < m_model.minFirmware;
  ClearParameters();
  for (std::size_t i = 0; i < m_model.rows.size(); ++i) {
    const DialectRow& row = m_model.rows[i];
    if (row.role == DialectRole::PortRate || row.role == DialectRole::PortFlow) {
      if (m_model.freshPortObjects) {
        const pellard::Variant kept = m_built[i]->GetValue();
        m_built[i] = Make(row, portAccess);
        m_built[i]->SetValueForced(kept);
      } else {
        m_built[i]->SetAccess(portAccess);
      }
    }
    if (versioned && i >= m_model.versionedFrom) continue;
    AddParameter(m_built[i]);
  }
}

void CFhRadio::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  pellard::CLocker lock(GetOperationLock());
  BeginOperation();
  std::shared_ptr<CUhfParameter> rate;
  for (std::size_t i = 0; i < m_built.size(); ++i) {
    if (m_model.rows[i].role == DialectRole::PortRate) rate = std::dynamic_pointer_cast<CUhfParameter>(m_built[i]);
  }
  if (rate) rate->ForgetWritten();
  CModem::WriteParameters(parameters);
  // The port is the one a stream opening may have renewed.
  for (std::size_t i = 0; i < m_built.size(); ++i) {
    if (m_model.rows[i].role == DialectRole::PortRate) rate = std::dynamic_pointer_cast<CUhfParameter>(m_built[i]);
  }
  // Only a rate this pass wrote and the radio took: the host then meets the radio at it.
  if (!m_model.hostRate || !rate || !rate->Written()) return;
  pellard::Variant code = *rate->Written();
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, code, 0)) return;
  ChangePortSettings(m_model.hostRate(code.ulVal()), false, true);
}

void CFhRadio::GetPortCapabilities(PORT_CAPABILITIES& c) const { MemberPortCapabilities(c, m_model.baudRates); }

// No guard time: the radio takes the escape whenever it comes whole.
CModem::MODEMINFO* CFhRadio::FillModemInfo(void* storage) const {
  return MemberModemInfo(storage, m_model.id, m_model.model, 0);
}

int CFhRadio::CheckIdentification(const std::string& answer) const { return CheckIdentity(m_model.member, answer); }

std::shared_ptr<IPropertySet> CFhRadio::CreateIdentityProperties(const std::string& answer) const {
  return IdentityProperties(m_model.member, m_model.id, L"Orvanta", m_model.model, answer);
}

void CFhRadio::SetIdentification(const pellard::ustring& answer) {
  SetIdentificationText(IdentificationText(m_model.member, answer));
}

bool CFhRadio::IsSupportedBy(const wchar_t* receiverModel, bool any) const {
  return (any && m_model.anyReceiver) || IsListed(m_model.receivers, receiverModel);
}

// --- the command ---------------------------------------------------------------------------------

std::shared_ptr<IPropertySet> CFhFactoryReset::GetModemArguments(CModem&) { return std::make_shared<CPropertySet>(); }

std::shared_ptr<IPropertySet> CFhFactoryReset::ExecuteOnModem(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                              int* reboot) {
  pellard::CLocker lock(modem.GetOperationLock());
  modem.BeginOperation();
  if (reboot) *reboot = 1;
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  SendTolerantSet(m_model.source, stream, m_model.resetCommand);
  return nullptr;
}

}  // namespace corvel::dialect
