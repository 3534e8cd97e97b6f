#include "sendrel/dialect/uhf460.h"

#include <algorithm>
#include <cwchar>

#include "pellard/exception.h"
#include "pellard/redact.h"
#include "pellard/winconst.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/dialect/internalmodem.h"
#include "sendrel/dialect/uhftables.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::UHF460 {

namespace {

using namespace dialect::table_words;
constexpr const wchar_t* kUhf460Source = L"UHF460";
const dialect::DialectPlace kUhf460Place{kUhf460Source, L"modem/uhf/", dialect::DialectForm::Tolerant};

constexpr std::wstring_view kUhf460Ends[] = {L"\r\n\nOK\r\n"};
constexpr dialect::DialectMember kUhf460Member{L"Modem UHF460 ", kUhf460Ends, false, false, {}, {}};
constexpr std::wstring_view kUhf460Receivers[] = {L"WQ2", L"ARVEX"};

constexpr DialectValue kUhf460Baud[] = {{0, false, L"115200", nullptr, 0}, {1, false, L"57600", nullptr, 0},
                                  {2, false, L"38400", nullptr, 0},  {3, false, L"19200", nullptr, 0},
                                  {4, false, L"9600", nullptr, 0},   {5, false, L"4800", nullptr, 0}};
constexpr DialectValue kUhf460Protocol[] = {{0, false, L"ZQV", nullptr, 0}, {1, false, L"PDL", nullptr, 0}};
constexpr DialectValue kUhf460Modulation[] = {
    {0, false, L"OFF", nullptr, 0}, {1, false, L"4-Level-FSK", nullptr, 0}, {2, false, L"GMSK", nullptr, 0}};
// 4800 last: the modem's own numbering.
constexpr DialectValue kUhf460LinkRate[] = {
    {0, false, L"9600", nullptr, 0}, {1, false, L"19200", nullptr, 0}, {2, false, L"4800", nullptr, 0}};
constexpr DialectValue kScrambler[] = {{0, false, L"OFF", nullptr, 0}, {1, false, L"ON", nullptr, 0}};
constexpr DialectValue kFec[] = {{0, false, L"Off", nullptr, 0}, {1, false, L"On", nullptr, 0}};
constexpr DialectValue kUhf460Power[] = {{0, false, L"2W", nullptr, 0},    {1, false, L"1W", nullptr, 0},
                                   {2, false, L"500mW", nullptr, 0}, {3, false, L"250mW", nullptr, 0},
                                   {4, false, L"100mW", nullptr, 0}, {5, false, L"50mW", nullptr, 0},
                                   {6, false, L"20mW", nullptr, 0},  {7, false, L"10mW", nullptr, 0}};
constexpr DialectValue kUhf460FcsNoise[] = {{0, false, L"Custom", nullptr, 0}, {1, false, L"100dBm", nullptr, 0},
                                      {2, false, L"85dBm", nullptr, 0},  {3, false, L"70dBm", nullptr, 0}};
constexpr DialectValue kUhf460GsmMode[] = {{0, false, L"Off", nullptr, 0}, {1, false, L"Slave", nullptr, 0},
                                     {2, false, L"Master", nullptr, 0}, {3, false, L"Direct", nullptr, 0}};

// The settings in list order. A row without a key is a number the protocol mode carries.
constexpr DialectRow kRows[] = {
    {0, L"", L"General", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {2, L"brport", L"BaudRate", kFull, VT_UI1, 0, 0, O::Table, kUhf460Baud, false, 0, 0, false, R::PortRate},
    {0, L"", L"Radio", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"mprot", L"Protocol", kFull, VT_UI1, 0, 0, O::Table, kUhf460Protocol, false, 0, 0, false, R::Value},
    {0, L"type", L"Type", kFull, VT_UI1, 0, 0, O::Table, kUhf460Modulation, false, 0, 0, false, R::Value},
    {0, L"rlink", L"RadioLink", kFull, VT_UI1, 0, 0, O::Table, kUhf460LinkRate, false, 0, 0, false, R::Value},
    {0, L"prmode", L"LinkProtocol", kFull, VT_UI1, 0, 0, O::Table, dialect::kProtocolModes, false, 0, 0, false, R::Value},
    {0, L"", L"Timeout", kFull, VT_UI1, 0, 0, O::None, {}, true, 1, 50, false, R::Value},
    {0, L"", L"ControlChar", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"scr", L"Scrambler", kFull, VT_UI1, 0, 0, O::Table, kScrambler, false, 0, 0, false, R::Value},
    {0, L"fec", L"FEC", kFull, VT_UI1, 0, 0, O::Table, kFec, false, 0, 0, false, R::Value},
    {0, L"chrx", L"RxChannel, MHz", kFull, VT_UI1, 0, 0, O::Channels, {}, true, 0, 48, false, R::Value},
    {0, L"chtx", L"TxChannel, MHz", kFull, VT_UI1, 0, 0, O::Channels, {}, true, 0, 48, false, R::Value},
    {0, L"lpower", L"Power", kFull, VT_UI1, 0, 0, O::Table, kUhf460Power, false, 0, 0, false, R::Value},
    {0, L"fcsmode", L"FcsMode", kFull, VT_UI1, 0, 0, O::Table, dialect::kFcsModes, false, 0, 0, false, R::Value},
    {0, L"fcsnoisedb", L"FcsNoiseDb", kFull, VT_UI1, 0, 0, O::Table, kUhf460FcsNoise, false, 0, 0, false, R::Value},
    {0, L"", L"GSM", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"gsmmode", L"GsmMode", kFull, VT_UI1, 0, 0, O::Table, kUhf460GsmMode, false, 0, 0, false, R::Value},
    {0, L"gsmpin", L"GsmPin", kFull, VT_BSTR, 0, 0, O::None, {}, true, 4, 4, false, R::Value},
    {0, L"gsmdial", L"GsmDial", kFull, VT_BSTR, 0, 0, O::None, {}, true, 0, 14, false, R::Value},
    {0, L"gsmsndtime", L"GsmSndTime", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
};
constexpr DialectRow kAllChRow{0, L"allch", L"allch", kRo, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value};

const std::vector<CModemParameter::ValueEntry>* ModeEntries() {
  static const std::vector<CModemParameter::ValueEntry> entries = dialect::EntriesOf(dialect::kProtocolModes);
  return &entries;
}

// "key=value" split at "=": the value field when there are exactly two.
bool Uhf460ValueOf(const pellard::ustring& line, pellard::ustring& value) {
  std::vector<pellard::ustring> fields;
  if (line.split(L'=', fields, true) != 2) return false;
  value = fields[1];
  return true;
}

}  // namespace

// --- the settings --------------------------------------------------------------------------------

std::shared_ptr<IProperty> CUHF460Parameter::Clone() const { return std::make_shared<CUHF460Parameter>(*this); }

void CUHF460Parameter::ReadFromModem(CModemStream& stream) {
  pellard::ustring text;
  if (!Uhf460ValueOf(dialect::QueryFirstLine(m_source, stream, Command(L"print")), text)) return;
  text.trim(L'"');
  // The modem may follow the value with more words; the value is the first.
  if (const std::size_t blank = text.find(L' '); blank != std::wstring::npos) text.erase(blank);
  dialect::MatchValueText(*this, text, false);
}

void CUHF460Parameter::WriteToModem(CModemStream& stream) {
  ForgetWritten();
  pellard::Variant v = GetValue();
  pellard::ustring text;
  if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0)) text = v.bstrVal();
  dialect::RequirePlainText(m_source, text, __func__);
  if (pellard::IsSecretPath(m_key)) dialect::RequirePin(m_source, text);
  Send(stream, Command(L"set") + L"," + text);
}

void CUHF460Parameter::Send(CModemStream& stream, const pellard::ustring& command) {
  ForgetWritten();
  dialect::SendTolerantSet(m_source, stream, command, true);
  NoteWritten(GetValue());
}

// --- the channel list ------------------------------------------------------------------------------

CAllCh::CAllCh() : CUHF460Parameter(kAllChRow, kAllChRow.key, kRo, kUhf460Place.source, kUhf460Place.prefix, kUhf460Place.form, nullptr) {}

std::shared_ptr<IProperty> CAllCh::Clone() const { return std::make_shared<CAllCh>(*this); }

void CAllCh::ReadFromModem(CModemStream& stream) {
  m_channels.clear();
  std::vector<pellard::ustring> lines;
  try {
    lines = dialect::ReadList(m_source, stream, dialect::kChannelListCommand);
  } catch (const pellard::CCommException&) {
    // The modem's refusal is a list without channels: the channel settings then offer none.
    return;
  }
  Parse(lines);
}

void CAllCh::Parse(const std::vector<pellard::ustring>& lines) {
  m_channels.clear();
  constexpr std::wstring_view kLabel = L"Channel: ";
  for (const pellard::ustring& line : lines) {
    const std::size_t at = line.find(kLabel);
    if (at == std::wstring::npos) break;
    const pellard::ustring rest(line.substr(at + kLabel.size()));
    const long number = std::wcstol(rest.c_str(), nullptr, 10);
    const std::size_t open = rest.find(L'[');
    const std::size_t close = rest.find(L"MHz]");
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) break;
    pellard::ustring frequency(rest.substr(open + 1, close - open - 1));
    frequency.trim(L' ');
    m_channels.push_back({pellard::Variant::Int(static_cast<int>(number)), frequency, L"", 0});
  }
}

// --- the protocol mode ---------------------------------------------------------------------------

CPrmode::CPrmode(const DialectRow& row, const std::shared_ptr<CModemParameter>& timeout,
                 const std::shared_ptr<CModemParameter>& controlChar)
    : CUHF460Parameter(row, row.key, row.access, kUhf460Place.source, kUhf460Place.prefix, kUhf460Place.form,
                       ModeEntries()),
      m_timeout(timeout.get()),
      m_controlChar(controlChar.get()) {}

std::shared_ptr<IProperty> CPrmode::Clone() const { return std::make_shared<CPrmode>(*this); }

void CPrmode::ReadFromModem(CModemStream& stream) {
  stream.Clear();
  pellard::ustring value;
  if (Uhf460ValueOf(dialect::QueryFirstLine(m_source, stream, Command(L"print")), value)) Apply(value);
}

void CPrmode::Apply(const pellard::ustring& value) {
  dialect::ApplyProtocolMode(*this, *m_timeout, *m_controlChar, value);
}

void CPrmode::WriteToModem(CModemStream& stream) {
  const pellard::ustring value = dialect::ProtocolModeValue(m_source, *this, *m_timeout, *m_controlChar);
  stream.Clear();
  Send(stream, Command(L"set") + L"," + value);
}

// --- the modem -----------------------------------------------------------------------------------

namespace {

const dialect::InternalModel kUhf460Model{L"Orvanta|Sodrin1", L"UHF460", kUhf460Source, kUhf460Member, kUhf460Receivers, 500, kRows};

}  // namespace

CUHF460Modem::CUHF460Modem() : CInternalModem(kUhf460Model) {
  for (std::size_t i = 0; i < std::size(kRows); ++i) m_built[i] = MakePlain(kRows[i], kUhf460Place);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const DialectRow& row = kRows[i];
    if (m_built[i]) continue;
    if (std::wstring_view(row.key) == L"prmode") {
      m_built[i] = std::make_shared<CPrmode>(row, m_built[RowOf(L"Timeout")], m_built[RowOf(L"ControlChar")]);
      continue;
    }
    std::vector<CModemParameter::ValueEntry> own = dialect::EntriesOf(row.table);
    m_built[i] = std::make_shared<CUHF460Parameter>(row, row.key, row.access, kUhf460Place.source, kUhf460Place.prefix,
                                                    kUhf460Place.form, row.table.empty() ? nullptr : &own);
  }
}

std::vector<CModemParameter::ValueEntry> CUHF460Modem::ReadChannels(CModemStream& stream) {
  m_allch.ReadFromModem(stream);
  return m_allch.Channels();
}

std::shared_ptr<CModemParameter> CUHF460Modem::MakeChannel(const DialectRow& row,
                                                          const std::vector<CModemParameter::ValueEntry>& channels) {
  return std::make_shared<CUHF460Parameter>(row, row.key, row.access, kUhf460Place.source, kUhf460Place.prefix, kUhf460Place.form,
                                            &channels);
}

}  // namespace corvel::UHF460
