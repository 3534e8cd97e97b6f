#include "sendrel/arwest/arwestmodel.h"

#include "pellard/exception.h"
#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/arwest/arwestcommands.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::arwest {

namespace {

constexpr const char* kIdentify = "ATI\r\n";

std::shared_ptr<CProperty> ArwestmodelText(const wchar_t* id, const pellard::ustring& value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value));
}

}  // namespace

CArWestRadio::CArWestRadio(const ModelFace& face) : CModem(TYPE_RADIO), m_face(face) {
  for (const ParamRow& row : face.rows) {
    if (!face.hasMode && std::wstring_view(row.id) == kModeId) continue;
    m_rows.push_back(&row);
    std::shared_ptr<CUhfParameter> parameter;
    if (row.kind == RowKind::Power) {
      const auto entries = EntriesOf(face.powers);
      parameter = MakeParameter(row, entries, true);
    } else {
      parameter = MakeParameter(row);
    }
    if (row.command == std::wstring_view(L"LINK PROT")) parameter->SetDependencies(face.protocolDependencies());
    m_built.push_back(parameter);
    AddParameter(parameter);
  }
  if (face.ccxUpload) AddEscapeFunction(std::make_shared<CUploadCCXFileCmd>());
  AddEscapeFunction(std::make_shared<CBootCfgCmd>());
}

void CArWestRadio::Replace(std::wstring_view id, std::shared_ptr<CUhfParameter> parameter) {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (id == m_rows[i]->id) m_built[i] = std::move(parameter);
  }
}

void CArWestRadio::AddAgain() {
  ClearParameters();
  for (const auto& parameter : m_built) AddParameter(parameter);
}

std::shared_ptr<CUhfParameter> CArWestRadio::Parameter(std::wstring_view id) const {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (id == m_rows[i]->id) return m_built[i];
  }
  return nullptr;
}

void CArWestRadio::RequireCommandMode(const char* function) {
  // Outside command mode a query would reach the cellular module or go out over the air.
  if (GetState() != STATE_COMMAND) {
    throw pellard::CWinException(__FILE__, __LINE__, function, L"ModemBase", 21, L"the modem is not open");
  }
}

void CArWestRadio::BuildList(CModemStream& stream) {
  std::uint16_t maxPower = m_face.maxPower;
  const auto channels = ReadChannelMap(stream, maxPower);
  const auto powers = PowerRows(m_face.powers, maxPower);
  ClearParameters();
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ParamRow& row = *m_rows[i];
    // A long list is kept sorted by channel, which also makes it quick to build.
    if (row.kind == RowKind::Channels) m_built[i] = MakeParameter(row, channels, false);
    if (row.kind == RowKind::Power) m_built[i] = MakeParameter(row, powers, true);
    AddParameter(m_built[i]);
  }
}

std::shared_ptr<IPropertySet> CArWestRadio::ReadParameters() {
  pellard::CLocker lock(GetOperationLock());
  BeginOperation();
  RequireCommandMode(__func__);
  {
    CModemStream stream(GetPort(), &GetCancelEvent());
    BuildList(stream);
    BeforeRead(stream);
  }
  std::shared_ptr<IPropertySet> set = CModem::ReadParameters();
  AfterRead();
  return set;
}

void CArWestRadio::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  pellard::CLocker lock(GetOperationLock());
  BeginOperation();
  const std::shared_ptr<CUhfParameter> baud = Parameter(kBaudId);
  if (baud) baud->ForgetAcknowledged();
  CModem::WriteParameters(parameters);
  AfterWrite(parameters);
  pellard::Variant given;
  if (!parameters || !parameters->GetValueById(kBaudId, &given)) return;
  unsigned rate = 0;
  if (baud && baud->Acknowledged()) {
    pellard::Variant code = *baud->Acknowledged();
    if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, code, 0)) rate = RateOfCode(code.lVal());
  }
  FinishWrite(*this, rate);
}

void CArWestRadio::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  c.first = 2;
  c.baudRates = pellard::BAUD_1200 | pellard::BAUD_2400 | pellard::BAUD_4800 | pellard::BAUD_9600 |
                pellard::BAUD_14400 | pellard::BAUD_19200 | pellard::BAUD_38400 | pellard::BAUD_57600 |
                pellard::BAUD_115200;
  c.dataBits = pellard::DATABITS_7 | pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE | pellard::PARITY_ODD | pellard::PARITY_EVEN;
  c.rtsCts = 0;
}

CModem::MODEMINFO* CArWestRadio::FillModemInfo(void* storage) const {
  auto* info = new (storage) MODEMINFO();
  info->id = m_face.id;
  info->manufacturer = L"Orvanta";
  info->model = m_face.model;
  info->identifyCommand = kIdentify;
  info->escapeSequence = "++++";
  info->exitCommand = "DATAMODE\r\n";
  info->guardTimeBefore = m_face.guardMs;
  info->guardTimeAfter = m_face.guardMs;
  info->sameRateSecondary = false;
  return info;
}

int CArWestRadio::CheckIdentification(const std::string& answer) const { return CheckIdentity(answer, m_face.mark); }

std::shared_ptr<IPropertySet> CArWestRadio::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  const pellard::ustring text = WithoutEcho(pellard::ustring::fromUtf8(answer), L"ATI");
  pellard::ustring identification(text.substr(0, text.find(L"@00\r\n")));
  // Its line breaks are the radio's own: only blanks go.
  identification.trim(L" \t");
  auto set = std::make_shared<CPropertySet>();
  set->Add(ArwestmodelText(L"UID", m_face.id));
  set->Add(ArwestmodelText(L"Manufacturer", L"Orvanta"));
  set->Add(ArwestmodelText(L"Model", m_face.model));
  set->Add(ArwestmodelText(L"Serial Number", FieldOf(text, L"S/N =")));
  set->Add(ArwestmodelText(L"Firmware Version", FieldOf(text, L"Software =")));
  set->Add(ArwestmodelText(L"Hardware Version", FieldOf(text, L"Hardware =")));
  set->Add(ArwestmodelText(L"Identification", identification));
  return set;
}

void CArWestRadio::SetIdentification(const pellard::ustring& answer) {
  const pellard::ustring text = WithoutEcho(answer, L"ATI");
  SetIdentificationText(pellard::ustring(text.substr(0, text.find(L'@'))));
}

void CArWestRadio::OnStreamOpened(CModemStream& stream) { EchoOff(stream); }

bool CArWestRadio::IsSupportedBy(const wchar_t* receiverModel, bool any) const {
  if (any && m_face.anyHost) return true;
  if (!receiverModel) return false;
  for (const wchar_t* host : m_face.hosts) {
    if (pellard::CompareNoCase(receiverModel, host) == 0) return true;
  }
  return false;
}

}  // namespace corvel::arwest
