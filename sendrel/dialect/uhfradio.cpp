#include "sendrel/dialect/uhfradio.h"

#include <algorithm>
#include <initializer_list>

#include "pellard/exception.h"
#include "pellard/translator.h"
#include "pellard/winconst.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/dialect/uhftables.h"
#include "sendrel/library.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/radiofiles/ClfSpacing.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace corvel::dialect {

namespace {

using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_UI1;
using pellard::VT_UI2;
using O = DialectOptions;
using R = DialectRole;
constexpr int kUhfradioFull = CProperty::ACCESS_FULL;
constexpr int kUhfradioRo = CProperty::ACCESS_READ_ONLY;
constexpr std::uint32_t kUhfradioBadArgument = 87;

constexpr const wchar_t* kUhfradioListCommand = L"print,modem/uhf/getdclf";
constexpr const wchar_t* kResetCommand = L"set,modem/uhf/default";
constexpr const wchar_t* kUploadCommand = L"set,modem/uhf/loadcf,";

// The settings of the three radios in list order; the port keys, the radio keys' group and the
// Satel modes are the model's.
constexpr DialectRow kUhfradioRows[] = {
    {0, L"", L"General", kUhfradioRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {4, L"", L"Baud Rate, baud", kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kBaudRates, false, 0, 0, false, R::PortRate},
    {4, L"", L"Flow Control", kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kFlow, false, 0, 0, false, R::PortFlow},
    {0, L"getmdmode", L"Firmware Mode", kUhfradioRo, VT_UI1, 0, 2, O::Table, uhf::kFirmwareModes, false, 0, 0, false, R::Value},
    {0, L"", L"Radio", kUhfradioRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"spacing", uhf::kSpacing, kUhfradioFull, VT_UI1, 0, 0, O::Spacings, {}, false, 0, 0, false, R::Value},
    {1, L"chrx", uhf::kRx, kUhfradioFull, VT_UI1, 0, 0, O::Channels, {}, false, 0, 0, true, R::Value},
    {1, L"chtx", uhf::kTx, kUhfradioFull, VT_UI1, 0, 0, O::Channels, {}, false, 0, 0, true, R::Value},
    {1, L"type", uhf::kModulation, kUhfradioFull, VT_UI1, 0, 0, O::Modulations, {}, false, 0, 0, false, R::Value},
    {2, L"mprot", uhf::kProtocol, kUhfradioFull, VT_UI1, 0, 0, O::Protocols, {}, false, 0, 0, false, R::Value},
    {3, L"lpower", uhf::kPower, kUhfradioFull, VT_UI1, 0, 0, O::Power, {}, false, 0, 0, false, R::Value},
    {0, L"scr", uhf::kScrambling, kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kOffOn, false, 0, 0, false, R::Value},
    {0, L"fec", uhf::kFec, kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kOffOn, false, 0, 0, false, R::Value},
    {0, L"checkcrcenbl", L"CRC Checking", kUhfradioFull, VT_UI1, 0, 2, O::Table, uhf::kOffOn, false, 0, 0, false, R::Value},
    {0, L"callsign", L"Call Sign", kUhfradioRo, VT_BSTR, 0, 0, O::None, {}, true, 0, 32, false, R::Value},
    {0, L"", L"Satel", kUhfradioRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {3, L"slmode", uhf::kSatelMode, kUhfradioFull, VT_UI1, 0, 0, O::SatelModes, {}, false, 0, 0, false, R::Value},
    {0, L"slfec", L"Satel FEC", kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kOffOn, false, 0, 0, false, R::Value},
    {0, L"slcheckcrc", L"Satel CRC Checking", kUhfradioFull, VT_UI1, 0, 2, O::Table, uhf::kOffOn, false, 0, 0, false, R::Value},
    {0, L"slnetworkid", L"Satel FCS Net ID, hex", kUhfradioFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"slenbltxadr", L"Satel TX Addressing", kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kOffOn, false, 0, 0, false,
     R::Value},
    {0, L"sltxadr", L"Satel TX1 Address, hex", kUhfradioFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"sltxsecadr", L"Satel TX2 Address, hex", kUhfradioFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"slenblrxadr", L"Satel RX Addressing", kUhfradioFull, VT_UI1, 0, 0, O::Table, uhf::kOffOn, false, 0, 0, false,
     R::Value},
    {0, L"slrxadr", L"Satel RX1 Address, hex", kUhfradioFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"slrxsecadr", L"Satel RX2 Address, hex", kUhfradioFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
};
// The settings of the transmitter, read-only on a receiver.
constexpr std::wstring_view kUhfradioTransmitKeys[] = {L"chtx", L"lpower", L"slenbltxadr", L"sltxadr", L"sltxsecadr"};

// --- the fixed dependencies, for protocols up to the model's limit ------------------------------
struct UhfradioRule {
  const wchar_t* carrier;
  const wchar_t* restricted;
  std::initializer_list<int> triggers;
  std::initializer_list<int> allowed;
};
// Every protocol value, and those that only receive.
constexpr int kAllProtocols[] = {0, 5, 6, 1, 12, 13, 14, 4, 7, 8, 11, 2, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
constexpr int kReceiveOnly[] = {5, 12, 7, 15, 18, 21, 24};
constexpr int kReceivePower = 8;  // 0 mW

const UhfradioRule kUhfradioRules[] = {
    {uhf::kModulation, uhf::kProtocol, {0}, {0, 5, 6, 1, 12, 13, 14, 4, 7, 8, 11, 2, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
    {uhf::kModulation, uhf::kProtocol, {1}, {1, 12, 13, 14, 2, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
    {uhf::kModulation, uhf::kProtocol, {2}, {1, 12, 13, 14, 4, 7, 8, 11}},
    {uhf::kModulation, uhf::kProtocol, {3}, {0, 5, 6}},
    {uhf::kProtocol, uhf::kScrambling, {0, 5, 6, 1, 12, 13, 14}, {0, 1}},
    {uhf::kProtocol, uhf::kScrambling, {4, 7, 8, 11}, {1}},
    {uhf::kProtocol, uhf::kScrambling, {2, 15, 16, 17, 18, 19, 20}, {0}},
    {uhf::kProtocol, uhf::kFec, {0, 5, 6, 1, 12, 13, 14, 2, 15, 16, 17, 18, 19, 20}, {0, 1}},
    {uhf::kProtocol, uhf::kFec, {4, 7, 8, 11}, {0}},
    {uhf::kProtocol, uhf::kSatelMode, {0, 5, 6, 1, 12, 13, 14, 4, 7, 8, 11, 15, 16}, {0}},
    {uhf::kProtocol, uhf::kSatelMode, {2}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {uhf::kProtocol, uhf::kSatelMode, {17}, {1}},
    {uhf::kProtocol, uhf::kSatelMode, {18}, {3}},
    {uhf::kProtocol, uhf::kSatelMode, {19}, {2}},
    {uhf::kProtocol, uhf::kSatelMode, {20}, {5}},
    {uhf::kProtocol, uhf::kPower, {5, 12, 7, 15, 18, 21, 24}, {kReceivePower}},
    {uhf::kProtocol, uhf::kPower, {0, 6, 1, 13, 14, 4, 8, 11, 2, 16, 17, 19, 20, 22, 23, 25}, {1, 2, 3, 4, 5, 6, 7}},
};

// The values up to the limit, as option values.
std::vector<pellard::Variant> Values(std::span<const int> values, int limit) {
  std::vector<pellard::Variant> list;
  for (const int v : values) {
    if (v <= limit) list.push_back(pellard::Variant::Int(v));
  }
  return list;
}
std::vector<pellard::Variant> Values(std::initializer_list<int> values, int limit) {
  return Values(std::span<const int>(values.begin(), values.size()), limit);
}

// The dependency of carrier on restricted in the set, made when missing.
CDependency& DependencyIn(std::map<pellard::ustring, CDependency>& set, std::wstring_view restricted) {
  auto [at, made] = set.try_emplace(pellard::ustring(restricted));
  if (made) at->second.SetPropertyId(restricted);
  return at->second;
}

CDependencySet SetOf(std::map<pellard::ustring, CDependency>& dependencies) {
  CDependencySet set;
  for (auto& [id, dependency] : dependencies) set.Add(dependency);
  return set;
}

// "438.125000": the frequency in MHz with six decimals, exactly.
pellard::ustring MHzText(std::uint32_t hz) {
  pellard::ustring fraction = pellard::ustring::ui64toa(hz % 1000000);
  fraction.insert(0, 6 - fraction.size(), L'0');
  return pellard::ustring::ui64toa(hz / 1000000) + L"." + fraction;
}

std::vector<CModemParameter::ValueEntry> UhfradioPowerEntries() {
  std::vector<CModemParameter::ValueEntry> entries;
  const std::span<const int> codes = sendrel::PowerCodes24dBm();
  // From 0 dBm up; the low transmit powers are an expert's choice.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int dBm = codes[i];
    entries.push_back({pellard::Variant::Int(static_cast<int>(codes.size() - i)),
                       pellard::ustring::i64toa(sendrel::DBm2MilliWatt(dBm)), L"",
                       static_cast<std::uint8_t>(dBm > 0 && dBm < 20 ? 2 : 0)});
  }
  return entries;
}

pellard::ustring IdentityText(const std::shared_ptr<const IDeviceDescription>& description, const wchar_t* id) {
  if (!description || !description->GetDeviceInfo()) return {};
  pellard::Variant v;
  if (!description->GetDeviceInfo()->GetValueById(id, &v) || v.vt() != pellard::VT_BSTR) return {};
  return v.bstrVal();
}

}  // namespace

// --- the channel list ------------------------------------------------------------------------------

void CAllCh::Read(std::wstring_view source, CModemStream& stream, std::wstring_view command) {
  m_channels.clear();
  Parse(ReadList(source, stream, command));
}

void CAllCh::Parse(const std::vector<pellard::ustring>& lines) {
  m_channels.clear();
  for (const pellard::ustring& line : lines) {
    std::vector<pellard::ustring> fields;
    if (line.split(L',', fields, true) != 5) continue;
    unsigned long long n[5] = {};
    for (int i = 0; i < 5; ++i) {
      // Text that is not a number counts as 0, as the radio's own tools read it.
      const pellard::ustring& f = fields[static_cast<std::size_t>(i)];
      if (pellard::ustring::isnumber(f)) n[i] = std::wcstoull(f.c_str(), nullptr, 10);
    }
    CHANNEL_INFO info;
    info.channel = static_cast<std::uint8_t>(n[0]);
    info.frequency = static_cast<std::uint32_t>(n[1]);
    info.spacing = static_cast<std::uint8_t>(n[2]);
    info.maxPower = static_cast<std::uint8_t>(n[3]);
    info.flag = n[4] != 0;
    m_channels.try_emplace(info.channel, info);
  }
}

// --- the radio -----------------------------------------------------------------------------------

CUhfRadio::CUhfRadio(const UhfModel& model) : CModem(TYPE_RADIO), m_model(model) {
  m_built.assign(std::size(kUhfradioRows), nullptr);
  for (std::size_t i = 0; i < std::size(kUhfradioRows); ++i) {
    const DialectRow& row = kUhfradioRows[i];
    if (row.options == O::Power) {
      const auto entries = UhfradioPowerEntries();
      m_built[i] = Make(row, &entries, row.access);
    } else if (row.options == O::Protocols || row.options == O::Modulations || row.options == O::SatelModes) {
      const auto entries = EntriesOf(row.options == O::Protocols     ? m_model.tables.protocols
                                     : row.options == O::Modulations ? m_model.tables.modulations
                                                                     : m_model.satelModes);
      m_built[i] = Make(row, &entries, row.access);
    } else if (row.role == R::Value && row.options != O::Spacings && row.options != O::Channels) {
      m_built[i] = Make(row, nullptr, row.access);
    }
  }
  FixedDependencies();
  AddEscapeFunction(std::make_shared<CUploadFileCmd>(m_model));
  AddEscapeFunction(std::make_shared<CFactoryReset>(m_model));
}

bool CUhfRadio::Offered(const DialectRow& row) const {
  return m_model.callSign || std::wstring_view(row.key) != L"callsign";
}

std::shared_ptr<CModemParameter> CUhfRadio::Make(const DialectRow& row,
                                                 const std::vector<CModemParameter::ValueEntry>* options,
                                                 int access) const {
  const DialectPlace place{m_model.source, m_model.prefix, DialectForm::Strict};
  if (m_model.receiveOnly && std::find(std::begin(kUhfradioTransmitKeys), std::end(kUhfradioTransmitKeys),
                                       std::wstring_view(row.key)) != std::end(kUhfradioTransmitKeys)) {
    access = kUhfradioRo;
  }
  pellard::ustring key;
  if (row.role == R::PortRate) {
    key = m_model.rateKey;
  } else if (row.role == R::PortFlow) {
    key = m_model.flowKey;
  } else if (row.role == R::Value) {
    key = pellard::ustring(m_model.keyGroup) + row.key;
  }
  return MakeParameter(row, place, key, access, options);
}

void CUhfRadio::FixedDependencies() {
  std::map<pellard::ustring, std::map<pellard::ustring, CDependency>> byCarrier;
  const int limit = m_model.protocolLimit;
  for (const UhfradioRule& rule : kUhfradioRules) {
    const bool protocolTriggers = std::wstring_view(rule.carrier) == uhf::kProtocol;
    const bool protocolValues = std::wstring_view(rule.restricted) == uhf::kProtocol;
    const auto allowed = protocolValues ? Values(rule.allowed, limit) : Values(rule.allowed, 1000);
    CDependency& dependency = DependencyIn(byCarrier[rule.carrier], rule.restricted);
    for (const int trigger : rule.triggers) {
      if (protocolTriggers && trigger > limit) continue;
      dependency.AddLink(CLink(pellard::Variant::Int(trigger), allowed));
    }
  }
  for (std::size_t i = 0; i < std::size(kUhfradioRows); ++i) {
    const auto carrier = byCarrier.find(kUhfradioRows[i].id);
    if (carrier != byCarrier.end() && m_built[i]) m_built[i]->SetDependencies(SetOf(carrier->second));
  }
}

std::shared_ptr<IPropertySet> CUhfRadio::ReadParameters() {
  pellard::CLocker lock(GetOperationLock());
  struct Reading {
    bool& flag;
    ~Reading() { flag = false; }
  } reading{m_reading = true};
  const auto set = CModem::ReadParameters();
  if (const auto rate = RateParameter()) m_readRate = rate->GetValue();
  return set;
}

std::shared_ptr<CUhfParameter> CUhfRadio::RateParameter() const {
  for (std::size_t i = 0; i < std::size(kUhfradioRows); ++i) {
    if (kUhfradioRows[i].role == R::PortRate) return std::dynamic_pointer_cast<CUhfParameter>(m_built[i]);
  }
  return nullptr;
}

void CUhfRadio::OnStreamOpened(CModemStream& stream) {
  // Only a read rebuilds, and only here: the base has made sure the radio is in command mode and
  // answers, so the list request never goes out over the air.
  if (m_reading) Rebuild(stream);
}

void CUhfRadio::Rebuild(CModemStream& stream) {
  stream.Clear();
  CAllCh list;
  list.Read(m_model.source, stream, kUhfradioListCommand);
  const auto& channels = list.Channels();

  if (m_model.pick) {
    const std::shared_ptr<const IDeviceDescription> description = GetDeviceDescription();
    const UhfTables tables =
        m_model.pick(IdentityText(description, L"Firmware Version"), IdentityText(description, L"Hardware Version"));
    for (std::size_t i = 0; i < std::size(kUhfradioRows); ++i) {
      const DialectRow& row = kUhfradioRows[i];
      if (row.options != O::Protocols && row.options != O::Modulations) continue;
      const auto entries = EntriesOf(row.options == O::Protocols ? tables.protocols : tables.modulations);
      m_built[i]->GetOptionSet() = CModemParameter::OptionsOf(row.vt, entries, true);
    }
  }

  std::vector<CModemParameter::ValueEntry> channelEntries;
  for (const auto& [number, info] : channels) {
    channelEntries.push_back({pellard::Variant(static_cast<std::uint8_t>(number)), MHzText(info.frequency), L"", 0});
  }
  std::vector<CModemParameter::ValueEntry> spacingEntries;
  for (const int code : {4, 3, 1, 2, 0}) {
    const bool used = std::any_of(channels.begin(), channels.end(), [&](const auto& c) { return c.second.spacing == code; });
    if (used) spacingEntries.push_back({pellard::Variant(static_cast<std::uint8_t>(code)), sendrel::ClfSpacingText(code), L"", 0});
  }

  const bool internal = GetReceiverPortId() == kInternalModemPort;
  ClearParameters();
  std::shared_ptr<CModemParameter> spacing;
  std::shared_ptr<CModemParameter> tx;
  for (std::size_t i = 0; i < std::size(kUhfradioRows); ++i) {
    const DialectRow& row = kUhfradioRows[i];
    const std::shared_ptr<CModemParameter> before = m_built[i];
    if (row.role == R::Group) {
      m_built[i] = Make(row, nullptr, row.access);
    } else if (row.role == R::PortRate || row.role == R::PortFlow) {
      // Behind the receiver's internal modem port the radio's port is the receiver's to set.
      m_built[i] = Make(row, nullptr, internal ? kUhfradioRo : row.access);
    } else if (row.options == O::Channels) {
      m_built[i] = Make(row, &channelEntries, row.access);
    } else if (row.options == O::Spacings) {
      m_built[i] = Make(row, &spacingEntries, row.access);
    }
    // A new object keeps what the last write said of the setting.
    if (before && before != m_built[i] && before->IsLastingNote()) m_built[i]->SetLastingNote(before->GetNote());
    if (std::wstring_view(row.id) == uhf::kSpacing) spacing = m_built[i];
    if (std::wstring_view(row.id) == uhf::kTx) tx = m_built[i];
    if (Offered(row)) AddParameter(m_built[i]);
  }

  // What the channel list allows: the channels and modulations of a spacing, the powers and
  // protocols of a transmit channel.
  std::map<pellard::ustring, CDependency> bySpacing;
  for (int code = 0; code <= 4; ++code) {
    std::vector<pellard::Variant> ofCode;
    for (const auto& [number, info] : channels) {
      if (info.spacing == code) ofCode.push_back(pellard::Variant(number));
    }
    const pellard::Variant trigger(static_cast<std::uint8_t>(code));
    DependencyIn(bySpacing, uhf::kRx).AddLink(CLink(trigger, ofCode));
    DependencyIn(bySpacing, uhf::kTx).AddLink(CLink(trigger, ofCode));
    DependencyIn(bySpacing, uhf::kModulation)
        .AddLink(CLink(trigger, code <= 2 ? Values({0, 1, 2, 3}, 3) : Values({0, 1, 3}, 3)));
  }
  spacing->SetDependencies(SetOf(bySpacing));

  std::map<pellard::ustring, CDependency> byChannel;
  for (const auto& [number, info] : channels) {
    std::vector<pellard::Variant> powers;
    for (int code = 1; code <= 8; ++code) {
      if (sendrel::PowerCodeDBm(code) <= info.maxPower) powers.push_back(pellard::Variant::Int(code));
    }
    const pellard::Variant trigger(number);
    DependencyIn(byChannel, uhf::kPower).AddLink(CLink(trigger, powers));
    DependencyIn(byChannel, uhf::kProtocol)
        .AddLink(CLink(trigger, info.maxPower > 0 ? Values(kAllProtocols, m_model.protocolLimit)
                                                  : Values(kReceiveOnly, m_model.protocolLimit)));
  }
  tx->SetDependencies(SetOf(byChannel));
}

void CUhfRadio::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  pellard::CLocker lock(GetOperationLock());
  BeginOperation();
  std::shared_ptr<CUhfParameter> rate;
  for (std::size_t i = 0; i < std::size(kUhfradioRows); ++i) {
    auto parameter = std::dynamic_pointer_cast<CUhfParameter>(m_built[i]);
    if (!parameter) continue;
    parameter->ForgetWritten();
    if (kUhfradioRows[i].role == R::PortRate) rate = parameter;
  }
  CModem::WriteParameters(parameters);
  if (m_model.receiveOnly && rate && rate->Written() && !pellard::VariantEqual(*rate->Written(), m_readRate)) {
    rate->SetLastingNote(pellard::CTranslatorInstance::Ref().Xlate(L"takes effect when the radio restarts"));
  }
  // Only a rate this pass wrote and the radio took: the host then meets the radio at it.
  if (!m_model.follows || !rate || !rate->Written()) return;
  pellard::Variant code = *rate->Written();
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, code, 0)) return;
  ChangePortSettings(uhf::BaudOfCode(code.ulVal()), false, true);
}

void CUhfRadio::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  MemberPortCapabilities(c, pellard::BAUD_1200 | pellard::BAUD_2400 | pellard::BAUD_4800 | pellard::BAUD_9600 |
                                pellard::BAUD_14400 | pellard::BAUD_19200 | pellard::BAUD_38400 |
                                pellard::BAUD_57600 | pellard::BAUD_115200);
}

CModem::MODEMINFO* CUhfRadio::FillModemInfo(void* storage) const {
  return MemberModemInfo(storage, m_model.id, m_model.model, 150);
}

int CUhfRadio::CheckIdentification(const std::string& answer) const { return CheckIdentity(m_model.member, answer); }

std::shared_ptr<IPropertySet> CUhfRadio::CreateIdentityProperties(const std::string& answer) const {
  return IdentityProperties(m_model.member, m_model.id, L"Orvanta", m_model.model, answer);
}

void CUhfRadio::SetIdentification(const pellard::ustring& answer) {
  SetIdentificationText(IdentificationText(m_model.member, answer));
}

bool CUhfRadio::IsSupportedBy(const wchar_t* receiverModel, bool) const {
  return IsListed(m_model.receivers, receiverModel);
}

// --- the commands --------------------------------------------------------------------------------

std::shared_ptr<IPropertySet> CFactoryReset::GetModemArguments(CModem&) { return std::make_shared<CPropertySet>(); }

std::shared_ptr<IPropertySet> CFactoryReset::ExecuteOnModem(const std::shared_ptr<IPropertySet>&, CModem& modem,
                                                            int* reboot) {
  pellard::CLocker lock(modem.GetOperationLock());
  modem.BeginOperation();
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  if (reboot) *reboot = 1;
  SendSetCommand(m_model.source, stream, kResetCommand, kFlashWriteMs);
  return nullptr;
}

CUploadFileCmd::CUploadFileCmd(const UhfModel& model)
    : CModemEscapeFunction(L"UploadFile", 0),
      m_model(model),
      m_file(std::make_shared<CProperty>(L"File", CProperty::ACCESS_FULL, pellard::VT_ARRAY | pellard::VT_UI1, 0, 0)) {
  m_file->SetFileExt(L".dclf");
  m_file->SetFileFilter(LoadSendrelString(116));
}

std::shared_ptr<IPropertySet> CUploadFileCmd::GetModemArguments(CModem&) {
  auto set = std::make_shared<CPropertySet>();
  set->AddCopy(*m_file);
  return set;
}

std::shared_ptr<IPropertySet> CUploadFileCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                             CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  pellard::Variant file;
  if (!arguments || !arguments->GetValueById(L"File", &file) || file.vt() != (pellard::VT_ARRAY | pellard::VT_UI1)) {
    throw pellard::CWinException(PELLARD_HERE, m_model.source, kUhfradioBadArgument, L"File");
  }
  const pellard::ByteArray& bytes = file.parray();
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The editors may end the text with one CR LF; the radio takes the file as the rest of one line.
  if (raw.size() >= 2 && raw.substr(raw.size() - 2) == "\r\n") raw.remove_suffix(2);
  if (raw.find('\0') != std::string_view::npos) {
    throw pellard::CWinException(PELLARD_HERE, m_model.source, kUhfradioBadArgument, L"File");
  }
  const pellard::ustring text = pellard::ustring::fromUtf8(raw);
  RequirePlainText(m_model.source, text, __func__);
  pellard::CLocker lock(modem.GetOperationLock());
  modem.BeginOperation();
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Clear();
  SendSetCommand(m_model.source, stream, pellard::ustring(kUploadCommand) + text, kFlashWriteMs);
  return std::make_shared<CPropertySet>();
}

}  // namespace corvel::dialect
