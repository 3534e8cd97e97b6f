#include "sendrel/arwest/soren2.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>
#include <vector>

#include "sendrel/arwest/arwestcommands.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/arwest/soren2commands.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/radiofiles/PowerCodes.h"

namespace corvel::Soren2 {

namespace {

using arwest::ArValue;
using arwest::Match;
using arwest::ParamRow;
using arwest::RowKind;
using Entry = CModemParameter::ValueEntry;

constexpr auto kAnswer = Match::ValueOrCommand;

constexpr ArValue kFirmwareModes[] = {{0, L"Locked", nullptr, 0},
                                      {1, L"Factory", nullptr, 0},
                                      {2, L"Dealer", nullptr, 0},
                                      {3, L"User", nullptr, 0}};
constexpr ArValue kSoren2Protocols[] = {{7, L"TrimTalk Receiver", nullptr, 0},
                                  {8, L"TrimTalk Transmitter", nullptr, 0},
                                  {11, L"TrimTalk Repeater", nullptr, 0},
                                  {12, L"PDL Receiver", nullptr, 0},
                                  {13, L"PDL Transmitter", nullptr, 0},
                                  {14, L"PDL Repeater", nullptr, 0},
                                  {15, L"Satel 3AS Receiver", nullptr, 0},
                                  {16, L"Satel 3AS Transmitter", nullptr, 0},
                                  {17, L"Satel 3AS Repeater", nullptr, 0},
                                  {18, L"Satel 3AS FCS Receiver", nullptr, 0},
                                  {19, L"Satel 3AS FCS Transmitter", nullptr, 2},
                                  {20, L"Satel 3AS FCS Repeater", nullptr, 2},
                                  {22, L"Satel 3AS FCS TX + Repeater", nullptr, 2},
                                  {21, L"Satel 3AS FCS RX + Repeater", nullptr, 0}};
constexpr ArValue kModulations[] = {{5, L"GMSK", nullptr, 0}, {6, L"4FSK", nullptr, 0}};
constexpr ArValue kSoren2Spacings[] = {
    {1, L"12.5", nullptr, 0}, {2, L"20.0", nullptr, 0}, {0, L"25.0", nullptr, 0}};
constexpr ArValue kOffOn[] = {{0, L"Off", nullptr, 0}, {1, L"On", nullptr, 0}};

constexpr const wchar_t* kProtocolId = L"Protocol";
constexpr const wchar_t* kSpacingId = L"Spacing, kHz";
constexpr const wchar_t* kPowerId = L"Power, mW";
constexpr int kHex = CProperty::FLAG_HEX;

constexpr ParamRow kSoren2Rows[] = {
    {L"General", L"", pellard::VT_EMPTY, 0, RowKind::Group, {}},
    {arwest::kModeId, L"LINK RFSW", pellard::VT_UI1, 0, RowKind::Options, arwest::kModeValues, 0, 0, false,
     kAnswer},
    {arwest::kBaudId, L"MPORT RATE", pellard::VT_UI1, 3, RowKind::Options, arwest::kBaudValues, 0, 0, false,
     kAnswer},
    {L"Flow Control", L"DPORT FLOW", pellard::VT_UI1, 0, RowKind::Options, arwest::kFlowValues, 0, 0, false,
     kAnswer},
    {L"Firmware Mode", L"STATE MODE", pellard::VT_UI1, 0, RowKind::Options, kFirmwareModes, 0, 2, true,
     kAnswer},
    {L"Radio", L"", pellard::VT_EMPTY, 0, RowKind::Group, {}},
    {arwest::kFrequencyId, L"LINK FREQ", pellard::VT_UI4, 0, RowKind::Free, {}, 0, 0, false, kAnswer},
    {kProtocolId, L"LINK PROT", pellard::VT_UI1, 0, RowKind::Options, kSoren2Protocols, 0, 0, false, kAnswer},
    {L"Modulation", L"LINK MOD", pellard::VT_UI1, 0, RowKind::Options, kModulations, 0, 0, false, kAnswer},
    {kSpacingId, L"LINK SPACE", pellard::VT_UI1, 0, RowKind::Options, kSoren2Spacings, 0, 0, false, kAnswer},
    {kPowerId, L"LINK PWRB", pellard::VT_UI2, 2, RowKind::Power, {}, 0, 0, false, kAnswer},
    {L"Scrambler", L"LINK SCRAM", pellard::VT_UI1, 0, RowKind::Options, kOffOn, 0, 0, false, kAnswer},
    {L"FEC", L"LINK FEC", pellard::VT_UI1, 0, RowKind::Options, kOffOn, 0, 0, false, kAnswer},
    {L"Call Sign", L"STATE CALLSIGN", pellard::VT_BSTR, 0, RowKind::Free, {}, 0, 0, true, kAnswer},
    {L"Satel", L"", pellard::VT_EMPTY, 0, RowKind::Group, {}},
    {L"FCS Net ID, hex", L"FCS NETID", pellard::VT_UI2, 0, RowKind::Free, {}, kHex, 0, false, kAnswer},
    {L"RX Listen Timeouts, ms", L"FCS RXLT", pellard::VT_UI2, 0, RowKind::Free, {}, 0, 2, false, kAnswer},
    {L"Beacon Interval, ms", L"FCS BI", pellard::VT_UI2, 0, RowKind::Free, {}, 0, 2, false, kAnswer},
    {L"TX Addressing", L"ADDR TXEN", pellard::VT_UI1, 0, RowKind::Options, kOffOn, 0, 0, false, kAnswer},
    {L"TX1 Address, hex", L"ADDR TXP", pellard::VT_UI2, 0, RowKind::Free, {}, kHex, 0, false, kAnswer},
    {L"TX2 Address, hex", L"ADDR TXS", pellard::VT_UI2, 0, RowKind::Free, {}, kHex, 0, false, kAnswer},
    {L"RX Addressing", L"ADDR RXEN", pellard::VT_UI1, 0, RowKind::Options, kOffOn, 0, 0, false, kAnswer},
    {L"RX1 Address, hex", L"ADDR RXP", pellard::VT_UI2, 0, RowKind::Free, {}, kHex, 0, false, kAnswer},
    {L"RX2 Address, hex", L"ADDR RXS", pellard::VT_UI2, 0, RowKind::Free, {}, kHex, 0, false, kAnswer},
};

constexpr const wchar_t* kSoren2Hosts[] = {L"EXT",      L"ARVEX", L"WQ2",      L"WQ4",   L"WQ-4",        L"WQ-7",
                                     L"Arvex Q7", L"WQ4+",  L"WQ-4+",    L"LumoX", L"TERRA_STEER", L"KU41",
                                     L"HZ5",      L"HRV5",  L"EVENLINE", L"MX-k7", L"MX-k8",       L"OBRIX"};

// Which "Modulation", "Scrambler" and "FEC" values each group of protocols allows.
struct ProtocolLink {
  const wchar_t* id;
  std::initializer_list<int> protocols;
  std::initializer_list<pellard::Variant> allowed;
};

CDependencySet ProtocolDependencies() {
  const std::initializer_list<int> trimTalk = {7, 8, 11};
  const std::initializer_list<int> pdl = {12, 13, 14};
  const std::initializer_list<int> satel = {15, 16, 17, 18, 19, 20, 21, 22};
  const ProtocolLink links[] = {
      {L"Modulation", trimTalk, {pellard::Variant::Int(5)}},
      {L"Modulation", pdl, {pellard::Variant::Int(5), pellard::Variant::Int(6)}},
      {L"Modulation", satel, {pellard::Variant::Int(6)}},
      {L"Scrambler", trimTalk, {pellard::Variant::Bool(true)}},
      {L"Scrambler", satel, {pellard::Variant::Bool(false)}},
      {L"FEC", trimTalk, {pellard::Variant::Bool(false)}},
  };
  CDependencySet set;
  for (const wchar_t* id : {L"Modulation", L"Scrambler", L"FEC"}) {
    CDependency dependency;
    dependency.SetPropertyId(id);
    for (const ProtocolLink& link : links) {
      if (std::wstring_view(link.id) != id) continue;
      for (const int p : link.protocols) dependency.AddLink(CLink(pellard::Variant::Int(p), link.allowed));
    }
    set.Add(dependency);
  }
  return set;
}

constexpr arwest::ModelFace kSoren2Face{L"Orvanta|Soren2",
                                  L"Soren Radio II",
                                  L"Soren Radio II Radio Modem",
                                  true,
                                  {},
                                  30,
                                  kSoren2Hosts,
                                  true,
                                  kSoren2Rows,
                                  &ProtocolDependencies,
                                  70,
                                  false};

const ParamRow& RowOf(std::wstring_view id) {
  return *std::find_if(std::begin(kSoren2Rows), std::end(kSoren2Rows), [&](const ParamRow& r) { return id == r.id; });
}

// The power choices: the 23 dBm codes shown in milliwatts; the low ones for the dealer only.
std::vector<Entry> Soren2PowerEntries() {
  std::vector<Entry> entries;
  for (const int code : sendrel::PowerCodes23dBm()) {
    entries.push_back({pellard::Variant::Int(code),
                       pellard::ustring::format(L"%d", sendrel::DBm2MilliWatt(code)), L"",
                       static_cast<std::uint8_t>(code <= 17 ? 2 : 0)});
  }
  return entries;
}

// The seven lists a power code may allow, built once.
const std::vector<pellard::Variant>& PowersUpTo(int code) {
  static const std::map<int, std::vector<pellard::Variant>> kLists = [] {
    std::map<int, std::vector<pellard::Variant>> lists;
    lists[0] = {pellard::Variant::Int(0)};
    for (const int top : {10, 13, 17, 20, 23, 27, 30}) {
      for (const int c : sendrel::PowerCodes23dBm()) {
        if (c >= 10 && c <= top) lists[top].push_back(pellard::Variant::Int(c));
      }
    }
    return lists;
  }();
  const auto it = kLists.find(code);
  return it == kLists.end() ? kLists.at(30) : it->second;
}

pellard::ustring MhzText(std::uint32_t hz) {
  return pellard::ustring::format(L"%.6f", static_cast<double>(hz) * 0.000001);
}

// The frequency lists of the three spacings (codes 0, 1, 2: 25, 12.5 and 20 kHz).
struct SpacingLists {
  std::vector<pellard::Variant> of[3];
  void Put(int code, std::uint32_t hz) {
    if (code >= 0 && code <= 2) of[code].push_back(pellard::Variant::Int(static_cast<std::int32_t>(hz)));
  }
};

struct Band {
  std::uint32_t low;
  std::uint32_t high;
  int power;
  bool allows[3];  // by spacing code
};

// A band line "low - high;power;spacing,spacing"; none for any other line or an unbounded band.
std::optional<Band> ParseBand(const pellard::ustring& line) {
  std::vector<pellard::ustring> items;
  line.split(L';', items, true);
  if (items.size() != 3) return std::nullopt;
  int low = 0;
  int high = 0;
  if (std::swscanf(items[0].c_str(), L"%d - %d", &low, &high) != 2) return std::nullopt;
  if (low < 0 || high < low || static_cast<std::uint32_t>(high - low) > CSoren2Modem::kBandSpanHz)
    return std::nullopt;
  Band band{static_cast<std::uint32_t>(low),
            static_cast<std::uint32_t>(high),
            static_cast<int>(std::wcstol(items[1].c_str(), nullptr, 10)),
            {false, false, false}};
  std::vector<pellard::ustring> spacings;
  items[2].split(L',', spacings, true);
  for (pellard::ustring& s : spacings) {
    s.trim(L" \t");
    wchar_t* end = nullptr;
    const long code = std::wcstol(s.c_str(), &end, 10);
    if (end != s.c_str() && code >= 0 && code <= 2) band.allows[code] = true;
  }
  return band;
}

}  // namespace

CLink MakePowerLink(std::uint32_t frequency, int maxPowerCode) {
  return CLink(pellard::Variant::Int(static_cast<std::int32_t>(frequency)), PowersUpTo(maxPowerCode));
}

std::uint32_t FirmwareVersion(const pellard::ustring& identification) {
  const pellard::ustring text = arwest::FieldOf(identification, L"Software =");
  std::size_t digit = 0;
  while (digit < text.size() && !std::iswdigit(text[digit])) ++digit;
  int major = 0;
  int minor = 0;
  std::swscanf(text.c_str() + digit, L"%d.%d", &major, &minor);
  return static_cast<std::uint32_t>(major) * 65536u + static_cast<std::uint32_t>(minor);
}

CSoren2Modem::CSoren2Modem() : CArWestModem(kSoren2Face, true), m_protocolDependencies(ProtocolDependencies()) {
  const auto powers = Soren2PowerEntries();
  Replace(kPowerId, arwest::MakeParameter(RowOf(kPowerId), powers, true));
  AddAgain();
  ClearEscapeFunctions();
  AddEscapeFunction(std::make_shared<CUploadFileCmd>());
  AddEscapeFunction(std::make_shared<arwest::CBootCfgCmd>());
  AddEscapeFunction(std::make_shared<CFactoryReset>());
}

void CSoren2Modem::BuildList(CModemStream& stream) {
  const std::uint32_t version = FirmwareVersion(GetIdentification());
  std::vector<ArValue> known;
  for (const ArValue& row : kSoren2Protocols) {
    if (version > 131073u || (row.value != 21 && row.value != 22)) known.push_back(row);
  }
  auto protocol = arwest::MakeParameter(RowOf(kProtocolId), arwest::EntriesOf(known), true);
  protocol->SetDependencies(m_protocolDependencies);
  Replace(kProtocolId, protocol);
  std::shared_ptr<arwest::CUhfParameter> spacing;
  auto frequency = BuildFrequencyParameter(stream, spacing);
  Replace(kSpacingId, spacing);
  Replace(arwest::kFrequencyId, frequency);
  AddAgain();
}

std::shared_ptr<arwest::CUhfParameter> CSoren2Modem::BuildFrequencyParameter(
    CModemStream& stream, std::shared_ptr<arwest::CUhfParameter>& spacing) {
  const pellard::ustring map = arwest::ReadMapText(stream);
  std::vector<Entry> choices;
  SpacingLists lists;
  CDependency power;
  power.SetPropertyId(kPowerId);
  bool ordered = true;
  bool anyLink = false;
  if (!map.empty()) {
    std::vector<pellard::ustring> items;
    map.split(L';', items, false);
    for (const pellard::ustring& item : items) {
      std::vector<pellard::ustring> fields;
      item.split(L',', fields, true);
      if (fields.size() < 3) continue;
      const auto hz = static_cast<std::uint32_t>(std::wcstoul(fields[0].c_str(), nullptr, 10));
      const int code = static_cast<int>(std::wcstol(fields[1].c_str(), nullptr, 10));
      const int powerCode = static_cast<int>(std::wcstol(fields[2].c_str(), nullptr, 10));
      choices.push_back({pellard::Variant::UInt(hz), MhzText(hz), L"", 0});
      power.AddLink(MakePowerLink(hz, powerCode));
      anyLink = true;
      lists.Put(code, hz);
    }
  } else {
    stream.WriteLine(L"STATE BAND");
    std::vector<Band> bands;
    for (;;) {
      pellard::ustring line;
      stream.ReadLine(line);
      if (line.find(L'@') != pellard::ustring::npos) break;
      if (const auto band = ParseBand(line)) bands.push_back(*band);
    }
    const bool limited = std::any_of(bands.begin(), bands.end(), [](const Band& b) { return b.power != 0; });
    const auto level = static_cast<std::uint8_t>(limited ? 2 : 0);
    std::map<std::uint32_t, int> found;  // frequency -> power code of the first band that gave it
    for (auto& l : lists.of) l.reserve(11201);
    lists.of[2].reserve(7001);
    const auto add = [&](std::uint32_t hz, int code) { found.emplace(hz, code); };
    for (const Band& band : bands) {
      if (band.allows[0] || band.allows[1]) {
        for (std::uint32_t hz = band.low; hz <= band.high; hz += 6250) {
          add(hz, band.power);
          if (band.allows[0]) lists.Put(0, hz);
          if (band.allows[1]) lists.Put(1, hz);
        }
      }
      if (band.allows[2]) {
        for (std::uint32_t hz = band.low; hz <= band.high; hz += 10000) {
          add(hz, band.power);
          lists.Put(2, hz);
        }
      }
    }
    choices.reserve(18202);
    for (const auto& [hz, code] : found) {
      choices.push_back({pellard::Variant::UInt(hz), MhzText(hz), L"", level});
      if (code != 30) {
        power.AddLink(MakePowerLink(hz, code));
        anyLink = true;
      }
    }
    ordered = false;  // already by value, and a long list is quick to build that way
  }
  std::vector<ArValue> allowed;
  for (const ArValue& row : kSoren2Spacings) {
    if (!lists.of[row.value].empty()) allowed.push_back(row);
  }
  spacing = arwest::MakeParameter(RowOf(kSpacingId), arwest::EntriesOf(allowed), true);
  CDependency byFrequency;
  byFrequency.SetPropertyId(arwest::kFrequencyId);
  for (int code = 0; code < 3; ++code)
    byFrequency.AddLink(CLink(pellard::Variant::Int(code), lists.of[code]));
  CDependencySet spacingDependencies;
  spacingDependencies.Add(std::move(byFrequency));
  spacing->SetDependencies(spacingDependencies);
  ParamRow row = RowOf(arwest::kFrequencyId);
  row.order = 1;
  auto frequency = arwest::MakeParameter(row, choices, ordered);
  if (anyLink) {
    CDependencySet frequencyDependencies;
    frequencyDependencies.Add(std::move(power));
    frequency->SetDependencies(frequencyDependencies);
  }
  return frequency;
}

}  // namespace corvel::Soren2
