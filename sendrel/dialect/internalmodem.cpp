#include "sendrel/dialect/internalmodem.h"

#include <algorithm>
#include <vector>

#include "pellard/exception.h"
#include "pellard/variant.h"
#include "rcvlib/props/option.h"
#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "sendrel/dialect/uhftables.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::dialect {

namespace {

constexpr std::uint32_t kInternalmodemBadArgument = 87;

int IntOf(std::wstring_view source, const CProperty& property) {
  pellard::Variant v = property.GetValue();
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL ||
      !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_INT, v, 0)) {
    throw pellard::CWinException(PELLARD_HERE, pellard::ustring(source), kInternalmodemBadArgument, property.GetId());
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
    throw pellard::CWinException(PELLARD_HERE, pellard::ustring(source), kInternalmodemBadArgument, L"PIN");
  }
}

}  // namespace corvel::dialect

namespace corvel::dialect {

CInternalModem::CInternalModem(const InternalModel& model) : CModem(TYPE_RADIO), m_model(model) {
  m_built.assign(model.rows.size(), nullptr);
}

std::shared_ptr<CModemParameter> CInternalModem::MakePlain(const DialectRow& row, const DialectPlace& place) {
  if (row.role == DialectRole::Group) return MakeParameter(row, place, {}, row.access);
  if (*row.key != L'\0') return nullptr;
  if (!row.ranged) return std::make_shared<CModemParameter>(row.order, row.id, row.access, row.vt, row.flags, row.pl);
  return std::make_shared<CModemParameter>(row.order, row.id, row.access, row.vt, row.flags, row.pl,
                                           pellard::Variant::Int(row.min), pellard::Variant::Int(row.max));
}

std::size_t CInternalModem::RowOf(std::wstring_view id) const {
  for (std::size_t i = 0; i < m_model.rows.size(); ++i) {
    if (id == m_model.rows[i].id) return i;
  }
  return m_model.rows.size();
}

std::shared_ptr<IPropertySet> CInternalModem::ReadParameters() {
  pellard::CLocker lock(GetOperationLock());
  struct Reading {
    bool& flag;
    ~Reading() { flag = false; }
  } reading{m_reading = true};
  return CModem::ReadParameters();
}

void CInternalModem::OnStreamOpened(CModemStream& stream) {
  // Only a read rebuilds, and only here: the base has made sure the modem is in command mode and
  // answers, so the list request never goes out over the air.
  if (!m_reading) return;
  const std::vector<CModemParameter::ValueEntry> channels = ReadChannels(stream);
  const bool internal = GetReceiverPortId() == kInternalModemPort;
  ClearParameters();
  for (std::size_t i = 0; i < m_model.rows.size(); ++i) {
    const DialectRow& row = m_model.rows[i];
    if (row.options == DialectOptions::Channels) {
      m_built[i] = MakeChannel(row, channels);
    } else if (row.role == DialectRole::PortRate) {
      // Behind the receiver's internal modem port the modem's port is the receiver's to set.
      m_built[i]->SetAccess(internal ? CProperty::ACCESS_READ_ONLY : row.access);
    }
    AddParameter(m_built[i]);
  }
}

void CInternalModem::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  pellard::CLocker lock(GetOperationLock());
  BeginOperation();
  std::shared_ptr<CUhfParameter> rate;
  for (std::size_t i = 0; i < m_built.size(); ++i) {
    auto parameter = std::dynamic_pointer_cast<CUhfParameter>(m_built[i]);
    if (!parameter) continue;
    parameter->ForgetWritten();
    if (m_model.rows[i].role == DialectRole::PortRate) rate = parameter;
  }
  CModem::WriteParameters(parameters);
  // Only a rate this pass wrote and the modem took: the host then meets the modem at it.
  if (!rate || !rate->Written() || GetReceiverPortId() == kInternalModemPort) return;
  pellard::Variant code = *rate->Written();
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, code, 0)) return;
  ChangePortSettings(uhf::BaudOfCode(code.ulVal()), false, true);
}

void CInternalModem::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  c.first = 2;
  c.baudRates = pellard::BAUD_4800 | pellard::BAUD_9600 | pellard::BAUD_19200 | pellard::BAUD_38400 |
                pellard::BAUD_57600 | pellard::BAUD_115200;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
  c.rtsCts = 0;
}

CModem::MODEMINFO* CInternalModem::FillModemInfo(void* storage) const {
  auto* info = new (storage) MODEMINFO();
  info->id = m_model.id;
  info->manufacturer = L"Orvanta";
  info->model = m_model.model;
  info->identifyCommand = "ATI\r\n";
  info->escapeSequence = "++++";
  info->exitCommand = "ATO\r\n";
  info->guardTimeBefore = m_model.guardMs;
  info->guardTimeAfter = m_model.guardMs;
  info->sameRateSecondary = true;
  return info;
}

int CInternalModem::CheckIdentification(const std::string& answer) const {
  return CheckIdentity(m_model.member, answer);
}

std::shared_ptr<IPropertySet> CInternalModem::CreateIdentityProperties(const std::string& answer) const {
  return IdentityProperties(m_model.member, m_model.id, L"Orvanta", m_model.model, answer);
}

void CInternalModem::SetIdentification(const pellard::ustring& answer) {
  SetIdentificationText(IdentificationText(m_model.member, answer));
}

bool CInternalModem::IsSupportedBy(const wchar_t* receiverModel, bool) const {
  if (!receiverModel) return false;
  return std::any_of(m_model.receivers.begin(), m_model.receivers.end(),
                     [&](std::wstring_view host) { return pellard::CompareNoCase(receiverModel, host) == 0; });
}

}  // namespace corvel::dialect
