/*
 * Describes the survey radios' parameters as a table of rows and builds the live list from what
 * the radio reports. The constructor prepares the rows, protocol links and maker; ReadLists then
 * asks for version, channels and protocols, and BuildList lets the base class create the
 * parameters before it links some of them together. The stored channels travel from CChannels,
 * which reads and parses them, through SlLists to CChannel, which offers them as options. Both
 * modem types here fill their modem information through the same helper and differ in the names
 * they give.
 */
#include "sendrel/satel/survey.h"

#include <algorithm>
#include <cwctype>

#include "pellard/exception.h"
#include "pellard/winconst.h"
#include "rcvlib/props/dependency.h"
#include "rcvlib/zqv/tables.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/mcfupload.h"
#include "sendrel/satel/slcommands.h"
#include "sendrel/satel/sllist.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::EASy_35W_SURV {

namespace {

using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_I1;
using pellard::VT_I2;
using pellard::VT_UI1;
using pellard::VT_UI2;
using pellard::VT_UI4;
using K = SATELLINE_3AS::SlKind;
using G = SATELLINE_3AS::SlGate;
constexpr int kSurveyFull = CProperty::ACCESS_FULL;
constexpr int kSurveyRo = CProperty::ACCESS_READ_ONLY;

constexpr SlValue kSurveyBaudRates[] = {{1200, nullptr, L"1200", nullptr, 2},   {2400, nullptr, L"2400", nullptr, 2},
                                  {4800, nullptr, L"4800", nullptr, 2},   {9600, nullptr, L"9600", nullptr, 0},
                                  {19200, nullptr, L"19200", nullptr, 0}, {38400, nullptr, L"38400", nullptr, 0}};
// The entries stand in display order, not by number: 5 comes before 3. The list is told to keep
// this order with SlOrder::Table.
constexpr SlValue kSurveyProtocols[] = {
    {0, nullptr, L"Satel 3AS", nullptr, 0},     {1, nullptr, L"PDL 4FSK", nullptr, 0},
    {2, nullptr, L"PDL GMSK", nullptr, 0},      {5, nullptr, L"PacCrest FST", nullptr, 0},
    {3, nullptr, L"TrimTalk (P)", nullptr, 0},  {4, nullptr, L"TrimTalk (T)", nullptr, 0},
    {20, nullptr, L"8FSK FEC OFF", nullptr, 0}, {21, nullptr, L"8FSK FEC ON", nullptr, 0},
    {22, nullptr, L"16FSK FEC ON", nullptr, 0}};
// The values are the texts "O" and "R"; the zeros are ignored by EntriesOf. LinkPositionA compares
// with "R" exactly, so the two must change together.
constexpr SlValue kSurveyRepeater[] = {{0, L"O", L"No", nullptr, 0}, {0, L"R", L"Yes", nullptr, 0}};
constexpr SlValue kAddressing[] = {{0, L"0", L"Off", nullptr, 0}, {0, L"1", L"On", nullptr, 0}};

// An all-empty row whose null id marks a free position. It keeps its place in the table, so the
// indexes of the rows after it stay the same whether or not the position is filled.
constexpr SlRow kNone{};
constexpr SlRow kSurveyOwnRows[] = {
    {L"Baud Rate, baud", L"SL%B", L"\r", VT_UI4, kSurveyFull, 0, 0, 10, K::BaudRate, kSurveyBaudRates, false, 0, 0, G::Always},
    {L"Bluetooth", L"", L"", VT_EMPTY, kSurveyRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Bluetooth},
    {L"Bluetooth Address", L"SLBA", L"\r", VT_BSTR, kSurveyRo, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Bluetooth},
    {L"Bluetooth Classic Name", L"SLBCN", L"\r", VT_BSTR, kSurveyFull, 0, 0, 0, K::Plain, {}, true, 0, 19, G::Bluetooth},
    {L"Bluetooth LE Name", L"SLBLN", L"\r", VT_BSTR, kSurveyFull, 0, 0, 0, K::Plain, {}, true, 0, 19, G::Bluetooth},
    {L"Connection Timeout", L"SLBT", L"\r", VT_UI2, kSurveyFull, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Bluetooth},
    {L"Radio", L"", L"", VT_EMPTY, kSurveyRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"Channel", L"SL$F", L"\r", VT_I2, kSurveyFull, 0, 0, 0, K::StoredChannels, {}, false, 0, 0, G::Always},
    {L"Protocol", L"SL@S", L"\r", VT_UI1, kSurveyFull, 0, 0, 0, K::Protocols, {}, false, 0, 0, G::Always},
    kNone,  // position A
    {L"Repeater", L"SL@M", L"\r", VT_BSTR, kSurveyFull, 0, 0, 0, K::Plain, kSurveyRepeater, false, 0, 0, G::Always},
    kNone,  // position B
    {L"Satel FEC", L"SL%F", L"\r", VT_UI1, kSurveyFull, 0, 0, 0, K::Plain, SATELLINE_3AS::kSlFec, false, 0, 0, G::Always},
    kNone,  // position C
    {L"Signal Threshold, dBm", L"SL@T", L"dBm", VT_I1, kSurveyFull, 0, 2, 0, K::Plain, {}, true, -118, -80, G::Always},
    {L"Addresses", L"SL#A", L"\r", VT_BSTR, kSurveyFull, 0, 3, 0, K::Addresses, {}, false, 0, 0, G::Always},
    {L"TX Delay, ms", L"SL@D", L" ms", VT_UI2, kSurveyFull, 0, 2, 0, K::Plain, {}, false, 0, 0, G::Always},
    kNone,  // position D
    {L"TX Addressing", L"SL#Q", L"\r", VT_UI1, kSurveyFull, 0, 0, 0, K::Plain, kAddressing, false, 0, 0, G::Always},
    {L"TX1 Address, hex", L"", L"", VT_UI2, kSurveyFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"TX2 Address, hex", L"", L"", VT_UI2, kSurveyFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX Addressing", L"SL#W", L"\r", VT_UI1, kSurveyFull, 0, 0, 0, K::Plain, kAddressing, false, 0, 0, G::Always},
    {L"RX1 Address, hex", L"", L"", VT_UI2, kSurveyFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX2 Address, hex", L"", L"", VT_UI2, kSurveyFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"Call Sign", L"SL@C", L"\r", VT_BSTR, kSurveyRo, 0, 0, 1, K::CallSign, {}, true, 0, 16, G::Above358},
};
constexpr auto kSurveyRows = SATELLINE_3AS::JoinRows(SATELLINE_3AS::kSlIdentityRows, kSurveyOwnRows);
// Six identity rows and 25 own rows. The fixed indexes below rely on this layout; the assertion
// notices an added or removed row, but not two rows that change places.
static_assert(std::size(kSurveyRows) == 31);

// Six identity rows come first and the repeater is at index 10 of kSurveyOwnRows, which gives 16.
constexpr std::size_t kRepeaterRow = 16;
// The last row: 6 + 24 = 30. The constructor changes its gate through this index.
constexpr std::size_t kCallSignRow = 30;

// "Satel FEC" may be On only with the Satel protocol (0) or RTCM SC135 (14).
const SATELLINE_3AS::SlFecLink kSurveyFecLinks[] = {{0, {0, 1}}, {14, {0, 1}}, {SATELLINE_3AS::kAnyOther, {0}}};

std::size_t Find(const pellard::ustring& text, std::wstring_view what) { return text.find(what); }

}  // namespace

// --- the channel list -----------------------------------------------------------------------

CChannels::CChannels(bool hidePower)
    : CUhfParameter(0, L"SL$C", L"\r", L"", kSurveyRo, VT_UI1, 0, 0), m_bHidePower(hidePower) {}

std::shared_ptr<IProperty> CChannels::Clone() const { return std::make_shared<CChannels>(*this); }

// Takes a line such as "CH 3, 438.000 MHz, 500 mW" apart: the value is 3, the power 500, and the
// text is the whole line, or "CH 3, 438.000 MHz" when the power is hidden. A line without "CH "
// gives no entry.
std::optional<CChannels::Entry> CChannels::ParseLine(const pellard::ustring& line, bool hidePower) {
  const std::size_t ch = Find(line, L"CH ");
  if (ch == std::wstring::npos) return std::nullopt;
  // The number starts three characters on, after "CH ". The minus sign is accepted too, and if no
  // digit follows the value is 0.
  std::size_t end = ch + 3;
  while (end < line.size() && (std::iswdigit(line[end]) || line[end] == L'-')) ++end;
  Entry entry;
  entry.value = pellard::Variant::Int(
      static_cast<std::int32_t>(std::wcstol(line.substr(ch + 3, end - ch - 3).c_str(), nullptr, 10)));
  entry.text = line;
  // Power is kept in milliwatts, so a figure in watts is multiplied by 1000: "0.5 W" gives 500.
  std::size_t unit = Find(line, L" mW");
  unsigned scale = 1;
  if (unit == std::wstring::npos) {
    unit = Find(line, L" W");
    scale = 1000;
  }
  // With no unit there is no power to cut out, so the whole line stays as the text.
  if (unit == std::wstring::npos) return entry;
  // Looks backwards from the unit for the comma before the power. A unit at position 0 is handled
  // apart, because unit - 1 would wrap round and make rfind search the entire line.
  const std::size_t comma = unit == 0 ? std::wstring::npos : line.rfind(L',', unit - 1);
  const std::size_t from = comma == std::wstring::npos ? 0 : comma;
  pellard::ustring power = line.substr(from, unit - from);
  while (!power.empty() && (power.front() == L',' || power.front() == L' ')) power.erase(0, 1);
  while (!power.empty() && (power.back() == L',' || power.back() == L' ')) power.pop_back();
  const double mW = std::wcstod(power.c_str(), nullptr) * scale;
  // Clamped before the cast, since converting a double outside the 16-bit range is undefined: 70 W
  // is 70000 mW and is stored as 65535.
  entry.power = static_cast<std::uint16_t>(std::clamp(mW, 0.0, 65535.0));
  // The text is cut at the comma before the power. This also happens when the power is 0, even if
  // hiding was not asked for.
  if (entry.power == 0 || hidePower) entry.text = line.substr(0, from);
  return entry;
}

void CChannels::ReadFromModem(CModemStream& stream) {
  // Cleared before the first query, so a radio that stays silent leaves an empty list and not the
  // channels of an earlier read.
  m_entries.clear();
  const pellard::ustring count = Ask(stream);
  // The count may follow other text. An answer without digits counts as 0.
  std::size_t first = 0;
  while (first < count.size() && !std::iswdigit(count[first])) ++first;
  const long n = std::wcstol(count.c_str() + first, nullptr, 10);
  // A garbled count must not keep the read going for hours.
  for (long i = 0; i < n && i < 1000; ++i) {
    pellard::ustring line =
        SATELLINE_3AS::Query(stream, pellard::ustring::format(L"SL$L?%d", static_cast<int>(i)), L"\r");
    // Lines that do not parse are left out, so the list may hold fewer entries than the radio's
    // count. The value comes from the line itself and not from the loop index.
    if (auto entry = ParseLine(line.trim(), m_bHidePower)) m_entries.push_back(std::move(*entry));
  }
}

std::vector<CModemParameter::ValueEntry> CChannels::GetEntries() const {
  return {m_entries.begin(), m_entries.end()};
}

// --- the channel ----------------------------------------------------------------------------

CChannel::CChannel(std::span<const ValueEntry> channels)
    : CUhfParameter(0, L"SL$F", L"\r", L"Channel", kSurveyFull, VT_I2, 0, 0, channels) {}

std::shared_ptr<IProperty> CChannel::Clone() const { return std::make_shared<CChannel>(*this); }

void CChannel::WriteToModem(CModemStream& stream) {
  // The text is made once, so both settings below carry the same number. Setting throws on a
  // refusal, so "SL$D" is sent only after the radio has accepted "SL$F".
  const pellard::ustring number = SettingText();
  SATELLINE_3AS::Setting(stream, GetCommand() + L"=" + number);
  SATELLINE_3AS::Setting(stream, L"SL$D=" + number);
}

// --- the output power -----------------------------------------------------------------------

std::shared_ptr<IProperty> COutputPower::Clone() const { return std::make_shared<COutputPower>(*this); }

void COutputPower::WriteToModem(CModemStream& stream) {
  pellard::Variant value = GetValue();
  // Works on a copy, so the conversion does not change the parameter's own value. Only a value
  // that converts to exactly 0 is held back; one that cannot be converted goes on to the base
  // class.
  if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, value, 0) && value.lVal() == 0) return;
  CUhfParameter::WriteToModem(stream);
}

// --- the radio ------------------------------------------------------------------------------

CEASy35SURVModem::CEASy35SURVModem(bool bForceCallSign) : m_bForceCallSign(bForceCallSign) {
  // Each modem gets its own copy of the rows, because the table is constant while gates and free
  // positions may differ from object to object.
  std::copy(std::begin(kSurveyRows), std::end(kSurveyRows), m_rows.begin());
  // Shows the call sign whatever the firmware; otherwise its row needs a version above 3.58.
  if (m_bForceCallSign) m_rows[kCallSignRow].gate = G::Always;
  // Starts from empty lists, so that nothing set up by the base class remains beside the entries
  // added below.
  ClearParameters();
  ClearEscapeFunctions();
  List().SetProtocols(SATELLINE_3AS::SlOrder::Table, SATELLINE_3AS::FecDependencies(kSurveyFecLinks));
  List().SetMaker([](const SlRow& row, const SATELLINE_3AS::SlLists& lists) { return MakeOwn(row, lists); });
  AddEscapeFunction(std::make_shared<CUploadChannels>());
  AddEscapeFunction(std::make_shared<SATELLINE_3AS::CFactoryReset>());
}

std::span<const SlValue> CEASy35SURVModem::GetProtocolTable() const { return kSurveyProtocols; }

SATELLINE_3AS::SlLists CEASy35SURVModem::ReadLists(CModemStream& stream) {
  SATELLINE_3AS::SlLists lists;
  pellard::ustring version;
  // The result is not checked: an answer that cannot be parsed leaves version 0.0, and the version
  // gates then stay closed.
  SATELLINE_3AS::ReadVersion(stream, lists.version, &version);
  // Comes before the channel and protocol queries, each of which would use up all its tries on a
  // radio that does not answer.
  SATELLINE_3AS::RequireHeard(*this, stream);
  // Searched in the raw answer, because SoftVersion keeps only numbers and a letter.
  lists.bluetooth = version.find(L"B:") != std::wstring::npos;
  // A filled position B, seen by its id no longer being null, makes CChannels leave the power out
  // of the channel texts.
  CChannels channels(m_rows[static_cast<std::size_t>(Slot::B)].id != nullptr);
  channels.ReadFromModem(stream);
  lists.channels = channels.GetEntries();
  lists.protocols = SATELLINE_3AS::ReadProtocols(stream);
  lists.protocolTable = GetProtocolTable();
  return lists;
}

void CEASy35SURVModem::BuildList(CModemStream& stream) {
  // Must run first: the baud parameter and the built rows used below exist only after the base
  // class has made them.
  CSATELLINE_3AS::BuildList(stream);
  // Access is set in both directions on every build: read-only on port A, full on any other port.
  if (const auto& baud = List().Baud()) baud->SetAccess(GetReceiverPortId() == zqv::DEV_MODEM_A ? kSurveyRo : kSurveyFull);
  LinkPositionA();
}

// Makes the value at position A limit two others. With A at 0, B may take its non-zero options and
// the repeater any of its own; with A at 1, B is held to zero and the repeater may not be "R".
void CEASy35SURVModem::LinkPositionA() {
  const auto a = List().Built(static_cast<std::size_t>(Slot::A));
  const auto b = List().Built(static_cast<std::size_t>(Slot::B));
  const auto repeater = List().Built(kRepeaterRow);
  // Positions A and B can be free, and then there is nothing to link.
  if (!a || !b || !repeater) return;
  const auto key = [](unsigned v) { return pellard::Variant(static_cast<std::uint8_t>(v)); };
  // Collects the options that pass the filter, in their order. The options pointer is not tested,
  // so both linked parameters must have been made with an option table.
  const auto values = [](const CModemParameter& p, auto&& keep) {
    std::vector<pellard::Variant> kept;
    const IOptionSet* options = p.GetOptions();
    for (unsigned i = 0; i < options->GetCount(); ++i) {
      const pellard::Variant v = options->GetAt(i)->GetValue();
      if (keep(v)) kept.push_back(v);
    }
    return kept;
  };
  // Takes its argument by value because the conversion works in place. A value that is not a
  // number counts as non-zero.
  const auto isZero = [](pellard::Variant v) {
    return pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, v, 0) && v.lVal() == 0;
  };
  CDependency power;
  power.SetProperty(*b);
  power.AddLink(CLink(key(0), values(*b, [&](const pellard::Variant& v) { return !isZero(v); })));
  power.AddLink(CLink(key(1), values(*b, isZero)));
  CDependency relay;
  relay.SetProperty(*repeater);
  relay.AddLink(CLink(key(0), values(*repeater, [](const pellard::Variant&) { return true; })));
  relay.AddLink(CLink(key(1), values(*repeater, [](const pellard::Variant& v) {
                       // The type is tested first, since bstrVal() may be read only from a text
                       // value.
                       return v.vt() != pellard::VT_BSTR || std::wstring_view(v.bstrVal()) != L"R";
                     })));
  CDependencySet set;
  set.Add(power);
  set.Add(relay);
  a->SetDependencies(set);
}

std::shared_ptr<CModemParameter> CEASy35SURVModem::MakeOwn(const SlRow& row, const SATELLINE_3AS::SlLists& lists) {
  // The options come from the channels ReadLists has just read, not from the row, whose own table
  // is empty.
  if (row.kind == K::StoredChannels) return std::make_shared<CChannel>(lists.channels);
  const auto table = SATELLINE_3AS::EntriesOf(row.values);
  // Every kind other than StoredChannels ends up here, so the maker must be called only for that
  // kind and OutputPower.
  return std::make_shared<COutputPower>(row.order, row.command, row.terminator, row.id, row.access, row.vt,
                                        row.flags, row.pl, std::span<const CModemParameter::ValueEntry>(table));
}

CModem::MODEMINFO* CEASy35SURVModem::FillSurveyInfo(void* storage, const wchar_t* id, const wchar_t* manufacturer,
                                                     const wchar_t* model, const char* identify, const char* escape,
                                                     const char* exit) {
  // SlModemInfo fills in the common part first; the assignments after it then replace just the
  // fields in which these radios differ, so the order matters.
  MODEMINFO* info = SATELLINE_3AS::SlModemInfo(storage, id, model);
  info->manufacturer = manufacturer;
  info->identifyCommand = identify;
  info->escapeSequence = escape;
  info->exitCommand = exit;
  info->guardTimeAfter = 1000;
  return info;
}

CModem::MODEMINFO* CEASy35SURVModem::FillModemInfo(void* storage) const {
  return FillSurveyInfo(storage, L"Satel|EASy-35W_SURV", L"Satel", L"EASy Pro 35 (SURV)", "SL%V?",
                        SATELLINE_3AS::kEasyEscape,
                        "SL++O");
}

// The radio's own text is ignored and a fixed name is set in its place.
void CEASy35SURVModem::SetIdentification(const pellard::ustring&) { SetIdentificationText(L"EASy-35W"); }

// The SATELLINE-3AS's hosts but the last ("EVENLINE"), as the EASy Pro 35's.
std::span<const std::wstring_view> CEASy35SURVModem::Hosts() const {
  // The entry is dropped by position, so a host added at the end of kHosts would change which one
  // is left out.
  return std::span<const std::wstring_view>(kHosts).first(std::size(kHosts) - 1);
}

}  // namespace corvel::EASy_35W_SURV

namespace corvel::QUESSA_SURV {

CModem::MODEMINFO* CQuessaSURVModem::FillModemInfo(void* storage) const {
  // The commands are the same as in the FillModemInfo above; only the id, manufacturer and model
  // differ.
  return FillSurveyInfo(storage, L"Orvanta|Quessa_SURV", L"Orvanta", L"Quessa", "SL%V?", SATELLINE_3AS::kEasyEscape,
                         "SL++O");
}

void CQuessaSURVModem::SetIdentification(const pellard::ustring&) { SetIdentificationText(L"Quessa"); }

}  // namespace corvel::QUESSA_SURV
