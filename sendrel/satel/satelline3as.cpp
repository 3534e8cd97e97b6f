#include "sendrel/satel/satelline3as.h"

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/props/dependency.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slcommands.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::SATELLINE_3AS {

namespace {

std::shared_ptr<CProperty> Text(const wchar_t* id, const pellard::ustring& value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value));
}

// Writes the routing command and waits for "OK" or "ERROR"; the text matched (empty on silence).
pellard::ustring Route(CModem& modem, std::wstring_view command) {
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Write(command);
  pellard::ustring reply;
  pellard::ustring matched;
  if (stream.ReadUntilAny(reply, matched, {L"OK", L"ERROR"}, CSATELLINE_3AS::kRouteMs, false) < 0) return {};
  return matched;
}

using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_I1;
using pellard::VT_I2;
using pellard::VT_R4;
using pellard::VT_UI1;
using pellard::VT_UI2;
using pellard::VT_UI4;
constexpr int kFull = CProperty::ACCESS_FULL;
constexpr int kRo = CProperty::ACCESS_READ_ONLY;

constexpr SlValue kBaudRates[] = {{1200, nullptr, L"1200", nullptr, 2},   {2400, nullptr, L"2400", nullptr, 2},
                                  {4800, nullptr, L"4800", nullptr, 2},   {9600, nullptr, L"9600", nullptr, 2},
                                  {19200, nullptr, L"19200", nullptr, 0}, {38400, nullptr, L"38400", nullptr, 0}};
constexpr SlValue kPowers[] = {{10, nullptr, L"10", nullptr, 2},    {20, nullptr, L"20", nullptr, 2},
                               {50, nullptr, L"50", nullptr, 2},    {100, nullptr, L"100", nullptr, 0},
                               {200, nullptr, L"200", nullptr, 0},  {500, nullptr, L"500", nullptr, 0},
                               {1000, nullptr, L"1000", nullptr, 0}};
constexpr SlValue kSpacings[] = {{1250, nullptr, L"12.5", L"12.5", 0},
                                 {2000, nullptr, L"20.0", L"20.0", 0},
                                 {2500, nullptr, L"25.0", L"25.0", 0}};
constexpr SlValue kProtocols[] = {{0, nullptr, L"Satel 3AS", nullptr, 0},   {1, nullptr, L"PDL 4FSK", nullptr, 0},
                                  {2, nullptr, L"PDL GMSK", nullptr, 0},    {5, nullptr, L"PacCrest FST", nullptr, 0},
                                  {3, nullptr, L"TrimTalk (P)", nullptr, 0}, {4, nullptr, L"TrimTalk (T)", nullptr, 0}};
constexpr SlValue kFec[] = {{0, nullptr, L"Off", nullptr, 0}, {1, nullptr, L"On", nullptr, 0}};
constexpr SlValue kFcsModes[] = {{0, L"O", L"OFF", nullptr, 0},        {0, L"M", L"TX Master", nullptr, 0},
                                 {0, L"S", L"RX Slave", nullptr, 0},   {0, L"R", L"RX/TX Repeater", nullptr, 0},
                                 {0, L"E", L"TX Master + Repeater", nullptr, 0},
                                 {0, L"H", L"RX Slave + Repeater", nullptr, 0}};
constexpr SlValue kRepeater[] = {{0, L"O", L"Off", nullptr, 0}, {0, L"R", L"On", nullptr, 0}};
constexpr SlValue kAddressing[] = {{0, nullptr, L"Off", nullptr, 0}, {1, nullptr, L"On", nullptr, 0}};

using K = SlKind;
using G = SlGate;
constexpr SlRow kRows[] = {
    {L"General", L"", L"", VT_EMPTY, kRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"Model", L"SL%D", L"\r", VT_BSTR, kRo, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"Hardware Version", L"SL!H", L"\r", VT_BSTR, kRo, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"Firmware Version", L"SL%V", L"\r", VT_BSTR, kRo, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"Product Code", L"SL%C", L"\r", VT_BSTR, kRo, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"Serial Number", L"SL%S", L"\r", VT_BSTR, kRo, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"Baud Rate, baud", L"SL%B", L"\r", VT_UI4, kFull, 0, 0, 10, K::BaudRate, kBaudRates, false, 0, 0, G::Always},
    {L"Radio", L"", L"", VT_EMPTY, kRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"Frequency, MHz", L"SL&F", L"MHz", VT_R4, kFull, 0, 0, 0, K::Channels, {}, false, 0, 0, G::Always},
    {L"Protocol", L"SL@S", L"\r", VT_UI1, kFull, 0, 0, 0, K::Protocols, kProtocols, false, 0, 0, G::Above338},
    {L"Spacing, kHz", L"SL&W", L"\r", VT_UI2, kRo, 0, 0, 0, K::Prefix, kSpacings, false, 0, 0, G::Above338},
    {L"Satel FEC", L"SL%F", L"\r", VT_UI1, kFull, 0, 0, 0, K::Plain, kFec, false, 0, 0, G::Above338},
    {L"Call Sign", L"SL@C", L"\r", VT_BSTR, kFull, 0, 0, 1, K::CallSign, {}, true, 0, 16, G::Above358},
    {L"Signal Threshold, dBm", L"SL@T", L"dBm", VT_I1, kFull, 0, 2, 0, K::Plain, {}, true, -118, -80, G::Always},
    {L"Power, mW", L"SL@P", L"mW", VT_UI2, kFull, 0, 0, 0, K::Plain, kPowers, false, 0, 0, G::Always},
    {L"Repeater", L"SL@M", L"\r", VT_BSTR, kFull, 0, 0, 0, K::Plain, kRepeater, false, 0, 0, G::Always},
    {L"Addresses", L"SL#A", L"\r", VT_BSTR, kFull, 0, 3, 0, K::Addresses, {}, false, 0, 0, G::Always},
    {L"TX Delay, ms", L"SL@D", L" ms", VT_UI2, kFull, 0, 2, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"TX Addressing", L"SL#Q", L"\r", VT_UI1, kFull, 0, 0, 0, K::Plain, kAddressing, false, 0, 0, G::Always},
    {L"TX1 Address, hex", L"", L"", VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"TX2 Address, hex", L"", L"", VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX Addressing", L"SL#W", L"\r", VT_UI1, kFull, 0, 0, 0, K::Plain, kAddressing, false, 0, 0, G::Always},
    {L"RX1 Address, hex", L"", L"", VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX2 Address, hex", L"", L"", VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"FCS", L"", L"", VT_EMPTY, kRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"FCS Mode", L"SL!M", L"\r", VT_BSTR, kFull, 0, 0, 0, K::Plain, kFcsModes, false, 0, 0, G::Always},
    {L"Net ID, hex", L"SL!I", L"\r", VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX Listen Timeout, ms", L"SL!R", L"\r", VT_UI2, kFull, 0, 2, 0, K::Plain, {}, true, 50, 65535, G::Always},
    {L"Beacon Interval, ms", L"SL!B", L"\r", VT_UI2, kFull, 0, 2, 0, K::Plain, {}, true, 50, 65535, G::Always},
    {L"Channel Hop Threshold, dBm", L"SL!L", L"\r", VT_I2, kFull, 0, 2, 0, K::Plain, {}, true, -118, -80, G::Always},
};

// The "Satel FEC" values each protocol allows (PacCrest FST: no restriction).
struct FecLink {
  int protocol;
  std::initializer_list<int> fec;
};
const FecLink kFecLinks[] = {{0, {0, 1}}, {1, {0}}, {2, {0}}, {3, {0}}, {4, {0}}};

}  // namespace

CSATELLINE_3AS::CSATELLINE_3AS() : CModem(TYPE_RADIO) {
  CDependency fec;
  fec.SetPropertyId(L"Satel FEC");
  for (const FecLink& link : kFecLinks) {
    std::vector<pellard::Variant> allowed;
    for (const int v : link.fec) allowed.push_back(pellard::Variant::Int(v));
    fec.AddLink(CLink(pellard::Variant::Int(link.protocol), allowed));
  }
  m_protocolDependencies.Add(fec);
  AddEscapeFunction(std::make_shared<CAddChannel>());
  AddEscapeFunction(std::make_shared<CDeleteAllChannels>());
  AddEscapeFunction(std::make_shared<CFactoryReset>());
}

std::span<const SlRow> CSATELLINE_3AS::Rows() const { return kRows; }

void CSATELLINE_3AS::RequireCommandMode(const char* function) {
  // Outside command mode a query would go out over the radio link as data.
  if (GetState() != STATE_COMMAND) {
    throw pellard::CWinException(__FILE__, __LINE__, function, L"ModemBase", 21, L"the modem is not open");
  }
}

void CSATELLINE_3AS::BuildList(CModemStream& stream) {
  SlLists lists;
  lists.channels = ReadChannels(stream);
  ReadVersion(stream, lists.version);
  const pellard::ustring offered = Query(stream, L"SL@E?", L"\r").trim();
  for (const SlRow& row : Rows()) {
    if (row.kind == SlKind::Protocols) lists.protocols = OfferedProtocols(offered, row.values);
  }
  FillList(lists);
}

std::shared_ptr<CModemParameter> CSATELLINE_3AS::MakeRow(const SlRow& row, const SlLists& lists) {
  if (row.kind == SlKind::Channels) return MakeParameter(row, &lists.channels);
  if (row.kind == SlKind::Protocols) return MakeParameter(row, &lists.protocols);
  return MakeParameter(row);
}

bool CSATELLINE_3AS::Offers(const SlRow& row, const SlLists& lists) const { return Passes(row.gate, lists.version); }

std::shared_ptr<CModemParameter> CSATELLINE_3AS::Built(std::size_t row) const {
  return row < m_built.size() ? m_built[row] : nullptr;
}

void CSATELLINE_3AS::FillList(const SlLists& lists) {
  const std::span<const SlRow> rows = Rows();
  // The objects persist between reads (their values are what a write sends); only the lists
  // the radio reports are new each time.
  if (m_built.size() != rows.size()) m_built.assign(rows.size(), nullptr);
  ClearParameters();
  std::shared_ptr<CAddressesProto> addresses;
  std::vector<std::shared_ptr<CModemParameter>> four(4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SlRow& row = rows[i];
    if (!row.id) continue;
    const bool fresh =
        row.kind == SlKind::Channels || row.kind == SlKind::StoredChannels || row.kind == SlKind::Protocols;
    if (fresh || !m_built[i]) {
      m_built[i] = MakeRow(row, lists);
      if (row.kind == SlKind::Protocols) m_built[i]->SetDependencies(m_protocolDependencies);
      if (row.kind == SlKind::Addresses) m_built[i]->SetValueForced(pellard::Variant(L""));
    }
    if (row.kind == SlKind::BaudRate) m_baud = std::dynamic_pointer_cast<CBaudRate>(m_built[i]);
    if (row.kind == SlKind::Addresses) addresses = std::dynamic_pointer_cast<CAddressesProto>(m_built[i]);
    const std::wstring_view id = row.id;
    constexpr std::wstring_view kOrder[] = {L"RX1 Address, hex", L"RX2 Address, hex", L"TX1 Address, hex",
                                            L"TX2 Address, hex"};
    for (std::size_t a = 0; a < 4; ++a) {
      if (id == kOrder[a]) four[a] = m_built[i];
    }
    if (Offers(row, lists)) AddParameter(m_built[i]);
  }
  if (addresses) addresses->SetAddresses(four);
}

std::shared_ptr<IPropertySet> CSATELLINE_3AS::ReadParameters() {
  pellard::CLocker lock(GetOperationLock());
  RequireCommandMode(__func__);
  BeginOperation();
  {
    CModemStream stream(GetPort(), &GetCancelEvent());
    BuildList(stream);
  }
  return CModem::ReadParameters();
}

void CSATELLINE_3AS::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  pellard::CLocker lock(GetOperationLock());
  BeginOperation();
  if (m_baud) m_baud->ForgetAcknowledged();
  CModem::WriteParameters(parameters);
  if (m_baud && m_baud->Acknowledged()) ChangePortSettings(*m_baud->Acknowledged(), false, true);
  CModemStream stream(GetPort(), &GetCancelEvent());
  pellard::MsgSleep(kSaveDelayMs, &GetCancelEvent());
  stream.Clear();
  Save(stream);
}

bool CSATELLINE_3AS::SwitchToPrimary() {
  pellard::CLocker lock(GetOperationLock());
  const int state = GetState();
  if (state == STATE_COMMAND) return true;
  if (state != STATE_SECONDARY) return false;
  if (!IsAnswer(Route(*this, L"+++SL@G=0"), L"OK")) return false;
  SetState(STATE_COMMAND);
  return true;
}

bool CSATELLINE_3AS::SwitchToSecondary() {
  pellard::CLocker lock(GetOperationLock());
  const int state = GetState();
  if (state == STATE_SECONDARY) return true;
  if (state != STATE_COMMAND) return false;
  // The radio's "OK" may already go to the module: only "ERROR" is a refusal.
  if (IsAnswer(Route(*this, L"SL@G=1"), L"ERROR")) return false;
  SetState(STATE_SECONDARY);
  return true;
}

void CSATELLINE_3AS::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  c.first = 2;
  c.baudRates = pellard::BAUD_1200 | pellard::BAUD_2400 | pellard::BAUD_4800 | pellard::BAUD_9600 |
                pellard::BAUD_19200 | pellard::BAUD_38400;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
  c.rtsCts = 0;
}

CModem::MODEMINFO* CSATELLINE_3AS::FillSlInfo(void* storage, const wchar_t* id, const wchar_t* model) {
  auto* info = new (storage) MODEMINFO();
  info->id = id;
  info->manufacturer = L"Satel";
  info->model = model;
  info->identifyCommand = "SL%D?";
  info->escapeSequence = "SL+++{OK,ERROR;*,;;1000}SL@G=0{;OK,ERROR;;7000}";
  info->exitCommand = "SL++O";
  info->guardTimeBefore = 1000;
  info->guardTimeAfter = 0;
  info->sameRateSecondary = false;
  return info;
}

CModem::MODEMINFO* CSATELLINE_3AS::FillModemInfo(void* storage) const {
  return FillSlInfo(storage, L"Satel|SATELLINE-3AS", L"SATELLINE-3AS");
}

int CSATELLINE_3AS::CheckIdentification(const std::string& answer) const {
  return pellard::ustring::fromUtf8(answer).find(IdentityMark()) != std::wstring::npos ? 0 : 1;
}

std::shared_ptr<IPropertySet> CSATELLINE_3AS::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  auto set = std::make_shared<CPropertySet>();
  set->Add(Text(L"UID", GetId()));
  set->Add(Text(L"Manufacturer", GetManufacturer()));
  set->Add(Text(L"Model", GetModel()));
  return set;
}

void CSATELLINE_3AS::SetIdentification(const pellard::ustring& answer) { SetIdentificationText(answer); }

bool CSATELLINE_3AS::IsSupportedBy(const wchar_t* receiverModel, bool any) const {
  if (any) return true;
  if (!receiverModel) return false;
  for (std::wstring_view host : {L"EXT", L"WQ2", L"WQ4", L"WQ-4", L"WQ4+", L"WQ-4+", L"ARVEX", L"LumoX",
                                 L"TERRA_STEER", L"KU41", L"HZ5", L"HRV5", L"EVENLINE"}) {
    if (pellard::CompareNoCase(receiverModel, host) == 0) return true;
  }
  return false;
}

}  // namespace corvel::SATELLINE_3AS
