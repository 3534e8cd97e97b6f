#include "sendrel/dialect/sodrin2.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>

#include "pellard/exception.h"
#include "pellard/winconst.h"
#include "rcvlib/props/dependency.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/dialect/internalmodem.h"
#include "sendrel/dialect/sodrin2commands.h"
#include "sendrel/dialect/uhftables.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::Sodrin2 {

namespace {

using namespace dialect::table_words;
constexpr const wchar_t* kSodrin2Source = L"Sodrin2";
const dialect::DialectPlace kSodrin2Place{kSodrin2Source, L"modem/uhf/", dialect::DialectForm::Strict};

constexpr std::wstring_view kSodrin2Ends[] = {L"OK\r\n"};
constexpr dialect::DialectMember kSodrin2Member{L" Sodrin2 ", kSodrin2Ends, true, true, {}, {}};
constexpr std::wstring_view kSodrin2Receivers[] = {L"EXT", L"WQ2", L"WQ4", L"TERRA_STEER", L"HRV5", L"EVENLINE", L"KU41"};

constexpr DialectValue kSodrin2Band[] = {{0, false, L"UHF460", nullptr, 0},
                                  {1, false, L"UHF440", nullptr, 0},
                                  {2, false, L"UHF420", nullptr, 0},
                                  {3, false, L"VHF160", nullptr, 0},
                                  {4, false, L"VHF160_20", nullptr, 0}};
constexpr DialectValue kSodrin2Baud[] = {{5, false, L"4800", nullptr, 2},  {4, false, L"9600", nullptr, 2},
                                  {3, false, L"19200", nullptr, 0}, {2, false, L"38400", nullptr, 0},
                                  {1, false, L"57600", nullptr, 2}, {0, false, L"115200", nullptr, 2}};
constexpr DialectValue kSodrin2Protocol[] = {{0, false, L"ZQV", nullptr, 0},
                                      {1, false, L"PDL", nullptr, 0},
                                      {2, false, L"Satel 3AS", L"Satel", 0},
                                      {3, false, L"Satel NMS", nullptr, 0},
                                      {4, false, L"TrimTalk", L"Trimble", 0}};
constexpr DialectValue kSodrin2Modulation[] = {
    {0, false, L"OFF", nullptr, 0}, {1, false, L"4FSK", L"4-Level-FSK", 0}, {2, false, L"GMSK", nullptr, 0}};
constexpr DialectValue kSodrin2LinkRate[] = {
    {2, false, L"4800", nullptr, 0}, {0, false, L"9600", nullptr, 0}, {1, false, L"19200", nullptr, 0}};
constexpr DialectValue kOffOnA[] = {{0, false, L"Off", nullptr, 2}, {1, false, L"On", nullptr, 0}};
constexpr DialectValue kOffOnB[] = {{0, false, L"Off", nullptr, 0}, {1, false, L"On", nullptr, 0}};
constexpr DialectValue kSodrin2Power[] = {{7, false, L"10", nullptr, 2},  {6, false, L"20", nullptr, 2},
                                   {5, false, L"50", nullptr, 2},  {4, false, L"100", nullptr, 0},
                                   {3, false, L"250", nullptr, 0}, {2, false, L"500", nullptr, 0},
                                   {1, false, L"1000", nullptr, 0}};
constexpr DialectValue kSodrin2FcsNoise[] = {
    {1, false, L"-100", nullptr, 0}, {2, false, L"-85", nullptr, 0}, {3, false, L"-70", nullptr, 0}};
constexpr DialectValue kSatelMode[] = {
    {0, false, L"FCS OFF", nullptr, 0},
    {1, false, L"FCS OFF Rx/Tx Repeater", nullptr, 0},
    {2, false, L"FCS in the transmitting mode (Master)", nullptr, 0},
    {3, false, L"FCS in the receiving mode (Slave)", nullptr, 0},
    {4, false, L"FCS Master w/Repeater in radio line", nullptr, 2},
    {5, false, L"FCS Rx/Tx Repeater", nullptr, 2},
    {6, false, L"FCS Slave w/Repeater in radio line", nullptr, 2},
    {7, false, L"\u201cSource Message Routing\u201d mode", nullptr, 2},
    {8, false, L"\u201cVirtual Message Routing\u201d mode", nullptr, 2},
    {10, false, L"Rx/Tx-Mode", nullptr, 0},
    {11, false, L"Rx/Tx-Repeater", nullptr, 0},
    {12, false, L"Master advance mode", nullptr, 0},
    {13, false, L"Slave advance mode", nullptr, 0}};
constexpr DialectValue kSodrin2GsmMode[] = {{0, false, L"Off", nullptr, 0},
                                     {1, false, L"Slave", nullptr, 0},
                                     {2, false, L"Master", nullptr, 0},
                                     {3, false, L"Direct", nullptr, 0},
                                     {4, false, L"Extended GSM Slave", nullptr, 2},
                                     {5, false, L"Extended GSM Master", nullptr, 2}};

// The settings in list order. A row without a key is a number the protocol mode carries; the Ids
// stay as the modem's settings files know them ("Frequecny").
constexpr DialectRow kRows[] = {
    {0, L"", L"General", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {1, L"brport0", L"Baud Rate, baud", kFull, VT_UI1, 0, 0, O::Table, kSodrin2Baud, false, 0, 0, false, R::PortRate},
    {0, L"", L"Radio", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"swmodemfreqimg", L"Band", kRo, VT_UI1, 0, 0, O::Table, kSodrin2Band, false, 0, 0, false, R::Value},
    {0, L"chrx", L"RX Frequecny, MHz", kFull, VT_UI2, 0, 0, O::Channels, {}, false, 0, 0, true, R::Value},
    {0, L"chtx", L"TX Frequecny, MHz", kFull, VT_UI2, 0, 0, O::Channels, {}, false, 0, 0, true, R::Value},
    {0, L"mprot", L"Protocol", kFull, VT_UI1, 0, 0, O::Table, kSodrin2Protocol, false, 0, 0, false, R::Value},
    {0, L"type", L"Modulation", kFull, VT_UI1, 0, 0, O::Table, kSodrin2Modulation, false, 0, 0, false, R::Value},
    {0, L"rlink", L"Link Rate, baud", kFull, VT_UI1, 0, 0, O::Table, kSodrin2LinkRate, false, 0, 0, false, R::Value},
    {0, L"prmode", L"Protocol Mode", kFull, VT_UI1, 0, 2, O::Table, dialect::kProtocolModes, false, 0, 0, false, R::Value},
    {0, L"", L"Timeout, 10 ms", kFull, VT_UI1, 0, 2, O::None, {}, true, 1, 255, false, R::Value},
    {0, L"", L"Character", kFull, VT_UI1, 0, 2, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"scr", L"Scrambling", kFull, VT_UI1, 0, 0, O::Table, kOffOnA, false, 0, 0, false, R::Value},
    {0, L"fec", L"FEC", kFull, VT_UI1, 0, 0, O::Table, kOffOnA, false, 0, 0, false, R::Value},
    {0, L"checkcrcenbl", L"CRC Checking", kFull, VT_UI1, 0, 0, O::Table, kOffOnB, false, 0, 0, false, R::Value},
    {0, L"lpower", L"Power, mW", kFull, VT_UI1, 0, 0, O::Table, kSodrin2Power, false, 0, 0, false, R::Value},
    {0, L"fcsmode", L"FCS", kFull, VT_UI1, 0, 0, O::Table, dialect::kFcsModes, false, 0, 0, false, R::Value},
    {0, L"fcstimeout", L"FCS Timeout, s", kFull, VT_UI1, 0, 2, O::None, {}, true, 1, 255, false, R::Value},
    {0, L"fcsnoisedb", L"FCS Noise, dBm", kFull, VT_UI1, 0, 2, O::Table, kSodrin2FcsNoise, false, 0, 0, false, R::Value},
    {0, L"", L"Satel Protocol Settings", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"slmode", L"Satel Mode", kFull, VT_UI1, 0, 0, O::Table, kSatelMode, false, 0, 0, false, R::Value},
    {0, L"slfec", L"Satel FEC", kFull, VT_UI1, 0, 0, O::Table, kOffOnA, false, 0, 0, false, R::Value},
    {0, L"slcheckcrc", L"Satel CRC Checking", kFull, VT_UI1, 0, 0, O::Table, kOffOnB, false, 0, 0, false, R::Value},
    {0, L"slenbltxadr", L"Satel TX Addressing", kFull, VT_UI1, 0, 0, O::Table, kOffOnB, false, 0, 0, false, R::Value},
    {0, L"sltxadr", L"Satel TX Address, hex", kFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"slenblrxadr", L"Satel RX Addressing", kFull, VT_UI1, 0, 0, O::Table, kOffOnB, false, 0, 0, false, R::Value},
    {0, L"slrxadr", L"Satel RX Address, hex", kFull, VT_UI2, 1, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"", L"GSM", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"gsmmode", L"Mode", kFull, VT_UI1, 0, 0, O::Table, kSodrin2GsmMode, false, 0, 0, false, R::Value},
    {0, L"gsmpin", L"PIN", kFull, VT_BSTR, 0, 0, O::None, {}, true, 4, 4, false, R::Value},
    {0, L"gsmdial", L"Dial", kFull, VT_BSTR, 0, 0, O::None, {}, true, 0, 14, false, R::Value},
    {0, L"gsmsndtime", L"Send Time, s", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
};

// What one setting's value allows of another.
struct Sodrin2Rule {
  const wchar_t* owner;
  const wchar_t* target;
  std::initializer_list<int> values;
  std::initializer_list<int> allowed;
};
const Sodrin2Rule kSodrin2Rules[] = {
    {L"Protocol", L"Modulation", {0, 1}, {0, 1, 2}},
    {L"Protocol", L"Modulation", {2, 3}, {0, 1}},
    {L"Protocol", L"Modulation", {4}, {2}},
    {L"Protocol", L"Satel Mode", {0, 1, 4}, {0}},
    {L"Protocol", L"Satel Mode", {2}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {L"Protocol", L"Satel Mode", {3}, {10, 11, 12, 13}},
    {L"Band", L"Power, mW", {0, 1, 2}, {1, 2, 3, 4, 5, 6, 7}},
    {L"Band", L"Power, mW", {3, 4}, {1, 2, 3, 4}},
    {L"Band", L"Protocol", {0, 1, 2}, {0, 1, 2, 4}},
    {L"Band", L"Protocol", {3, 4}, {0, 1, 3, 4}},
    {L"Modulation", L"Link Rate, baud", {0}, {0, 1, 2}},
    {L"Modulation", L"Link Rate, baud", {1}, {0, 1}},
    {L"Modulation", L"Link Rate, baud", {2}, {0, 2}},
};

// The power texts the modem reads back, by level from 1.
constexpr std::wstring_view kPowerTexts[] = {L"1W", L"500mW", L"250mW", L"100mW", L"50mW", L"20mW", L"10mW"};

const std::vector<CModemParameter::ValueEntry>* EntriesOfRow(const DialectRow& row) {
  static std::map<const DialectRow*, std::vector<CModemParameter::ValueEntry>> entries = [] {
    std::map<const DialectRow*, std::vector<CModemParameter::ValueEntry>> all;
    for (const DialectRow& r : kRows) {
      if (!r.table.empty()) all[&r] = dialect::EntriesOf(r.table);
    }
    return all;
  }();
  const auto found = entries.find(&row);
  return found == entries.end() ? nullptr : &found->second;
}

}  // namespace

// --- the settings --------------------------------------------------------------------------------

std::shared_ptr<IProperty> CChannel::Clone() const { return std::make_shared<CChannel>(*this); }

void CChannel::ReadFromModem(CModemStream& stream) {
  const pellard::ustring text = dialect::QueryParameter(m_source, stream, Command(L"print"));
  int channel = 0;
  int index = 0;
  float mhz = 0;
  std::wstring fcs;
  if (pellard::scan(text, L"%d %d [%f MHz] FCS:%ls", &channel, &index, &mhz, &fcs) == 4) {
    SetValueForced(pellard::Variant::Int(channel));
  } else {
    SetValueForced(pellard::Variant());
  }
}

std::shared_ptr<IProperty> CBand::Clone() const { return std::make_shared<CBand>(*this); }

void CBand::ReadFromModem(CModemStream& stream) {
  const pellard::ustring text = dialect::QueryParameter(m_source, stream, Command(L"print"));
  if (text.empty()) {
    SetValueForced(pellard::Variant());
    return;
  }
  long band = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9' || band > 1000) break;
    band = band * 10 + (c - L'0');
  }
  SetValueForced(pellard::Variant::Int(static_cast<int>(band)));
}

std::shared_ptr<IProperty> CPower::Clone() const { return std::make_shared<CPower>(*this); }

void CPower::ReadFromModem(CModemStream& stream) {
  SetValueForced(pellard::Variant());
  const pellard::ustring text = dialect::QueryParameter(m_source, stream, Command(L"print"));
  for (std::size_t i = 0; i < std::size(kPowerTexts); ++i) {
    if (pellard::CompareNoCase(text, kPowerTexts[i]) == 0) {
      SetValue(pellard::Variant::Int(static_cast<int>(i + 1)), pellard::LCID_EN_US);
      return;
    }
  }
  // An unknown text stays empty: read as the highest power, the next write would program it.
}

std::shared_ptr<IProperty> CPin::Clone() const { return std::make_shared<CPin>(*this); }

void CPin::WriteToModem(CModemStream& stream) {
  ForgetWritten();
  dialect::RequirePin(m_source, GetValueString(pellard::LCID_EN_US));
  CUhfParameter::WriteToModem(stream);
}

CPrmode::CPrmode(const DialectRow& row, const std::vector<ValueEntry>* options,
                 const std::shared_ptr<CModemParameter>& timeout, const std::shared_ptr<CModemParameter>& character)
    : CUhfParameter(row, row.key, row.access, kSodrin2Place.source, kSodrin2Place.prefix, kSodrin2Place.form, options),
      m_timeout(timeout),
      m_character(character) {}

std::shared_ptr<IProperty> CPrmode::Clone() const { return std::make_shared<CPrmode>(*this); }

void CPrmode::ReadFromModem(CModemStream& stream) {
  const pellard::ustring value = dialect::QueryParameter(m_source, stream, Command(L"print"));
  dialect::ApplyProtocolMode(*this, *m_timeout, *m_character, value);
}

void CPrmode::WriteToModem(CModemStream& stream) {
  const pellard::ustring value = dialect::ProtocolModeValue(m_source, *this, *m_timeout, *m_character);
  dialect::SendSetCommand(m_source, stream, Command(L"set") + L"," + value);
}

std::map<std::uint16_t, pellard::ustring> ParseChannels(const std::vector<pellard::ustring>& lines) {
  std::map<std::uint16_t, pellard::ustring> channels;
  for (const pellard::ustring& line : lines) {
    int channel = 0;
    int index = 0;
    float mhz = 0;
    std::wstring fcs;
    if (pellard::scan(line, L"Channel: %d ch=%d [%f MHz] FCS:%ls", &channel, &index, &mhz, &fcs) != 4) continue;
    if (channel < 0 || channel > 0xFFFF) continue;
    channels.try_emplace(static_cast<std::uint16_t>(channel), pellard::ustring::format(L"%.4f", static_cast<double>(mhz)));
  }
  return channels;
}

// --- the modem -----------------------------------------------------------------------------------

namespace {

const dialect::InternalModel kSodrin2Model{L"Orvanta|Sodrin2", L"Sodrin2", kSodrin2Source, kSodrin2Member, kSodrin2Receivers, 150, kRows};

}  // namespace

CSodrin2Modem::CSodrin2Modem() : CInternalModem(kSodrin2Model) {
  for (std::size_t i = 0; i < std::size(kRows); ++i) m_built[i] = MakePlain(kRows[i], kSodrin2Place);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const DialectRow& row = kRows[i];
    if (m_built[i]) continue;
    const std::wstring_view key(row.key);
    const auto* options = EntriesOfRow(row);
    const auto make = [&](auto* kind) -> std::shared_ptr<CModemParameter> {
      using T = std::remove_pointer_t<decltype(kind)>;
      return std::make_shared<T>(row, row.key, row.access, kSodrin2Place.source, kSodrin2Place.prefix, kSodrin2Place.form, options);
    };
    if (key == L"prmode") {
      m_built[i] = std::make_shared<CPrmode>(row, options, m_built[RowOf(L"Timeout, 10 ms")],
                                             m_built[RowOf(L"Character")]);
    } else if (row.channel) {
      m_built[i] = make(static_cast<CChannel*>(nullptr));
    } else if (key == L"swmodemfreqimg") {
      m_built[i] = make(static_cast<CBand*>(nullptr));
    } else if (key == L"lpower") {
      m_built[i] = make(static_cast<CPower*>(nullptr));
    } else if (key == L"gsmpin") {
      m_built[i] = make(static_cast<CPin*>(nullptr));
    } else {
      m_built[i] = make(static_cast<dialect::CUhfParameter*>(nullptr));
    }
  }
  Dependencies();
  AddCommands(*this);
  m_switch.emplace(*this, m_built[RowOf(L"Mode")]);
}

void CSodrin2Modem::Dependencies() {
  std::map<std::wstring_view, std::map<std::wstring_view, CDependency>> byOwner;
  for (const Sodrin2Rule& rule : kSodrin2Rules) {
    auto [at, made] = byOwner[rule.owner].try_emplace(rule.target);
    if (made) at->second.SetPropertyId(rule.target);
    std::vector<pellard::Variant> allowed;
    for (const int v : rule.allowed) allowed.push_back(pellard::Variant::Int(v));
    for (const int v : rule.values) at->second.AddLink(CLink(pellard::Variant::Int(v), allowed));
  }
  for (auto& [owner, targets] : byOwner) {
    CDependencySet set;
    for (auto& [target, dependency] : targets) set.Add(dependency);
    m_built[RowOf(owner)]->SetDependencies(set);
  }
}

std::vector<CModemParameter::ValueEntry> CSodrin2Modem::ReadChannels(CModemStream& stream) {
  stream.Clear();
  std::vector<CModemParameter::ValueEntry> entries;
  for (const auto& [number, text] : ParseChannels(dialect::ReadList(kSodrin2Source, stream, dialect::kChannelListCommand))) {
    entries.push_back({pellard::Variant::Int(number), text, L"", 0});
  }
  return entries;
}

std::shared_ptr<CModemParameter> CSodrin2Modem::MakeChannel(const DialectRow& row,
                                                           const std::vector<CModemParameter::ValueEntry>& channels) {
  return std::make_shared<CChannel>(row, row.key, row.access, kSodrin2Place.source, kSodrin2Place.prefix, kSodrin2Place.form, &channels);
}

}  // namespace corvel::Sodrin2
