#include "rcvlib/mate/params.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "pellard/exception.h"
#include "rcvlib/zqv/text.h"

namespace corvel::mate {

namespace {

constexpr const wchar_t* kCategory = L"ZqvReceiverMate";
constexpr const wchar_t* kOutOfRange = L"{2,,value out of range}";
constexpr std::uint32_t kChecksum = 1;        // ISession::FLAG_CHECKSUM
constexpr std::uint32_t kChecksumSingle = 5;  // ISession::FLAG_CHECKSUM | FLAG_SINGLE

constexpr PARAM FlagRow(const wchar_t* key, const wchar_t* path, ArgKind arg, int cache,
                        std::uint8_t access = READ_WRITE, std::uint32_t flags = kChecksum) {
  PARAM p;
  p.key = key;
  p.path = path;
  p.arg = arg;
  p.kind = ValueKind::Flag;
  p.access = access;
  p.cacheMode = cache;
  p.flags = flags;
  return p;
}

constexpr PARAM TextRow(const wchar_t* key, const wchar_t* path, ArgKind arg, int cache, std::uint32_t flags,
                        std::uint8_t access) {
  PARAM p;
  p.key = key;
  p.path = path;
  p.arg = arg;
  p.kind = ValueKind::Text;
  p.access = access;
  p.cacheMode = cache;
  p.flags = flags;
  p.writeFormat = L"\"%ls\"";
  return p;
}

template <class Wrapper>
constexpr PARAM EnumRow(const wchar_t* key, const wchar_t* path, ArgKind arg, int cache) {
  PARAM p;
  p.key = key;
  p.path = path;
  p.arg = arg;
  p.kind = ValueKind::Enum;
  p.cacheMode = cache;
  p.codec = EnumCodecOf<Wrapper>::Codec();
  return p;
}

// A port named by its path; the path of dev/null (value 0) stands for a port the table lacks.
constexpr PARAM PortTargetRow(const wchar_t* key, const wchar_t* path, ArgKind arg, int cache,
                              std::uint32_t flags, std::uint8_t access, const wchar_t* writeFormat) {
  PARAM p;
  p.key = key;
  p.path = path;
  p.arg = arg;
  p.kind = ValueKind::TableValue;
  p.access = access;
  p.cacheMode = cache;
  p.flags = flags;
  p.writeFormat = writeFormat;
  p.table = &zqv::PortTable;
  p.fallback = zqv::DEV_NULL;
  return p;
}

std::wstring_view Trimmed(std::wstring_view s) {
  constexpr std::wstring_view blanks = L" \t\r\n";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::wstring_view::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

[[noreturn]] void Refuse(std::wstring_view command) {
  throw pellard::CCommException(PELLARD_HERE, kCategory, pellard::ustring(command), kOutOfRange, L"Receiver");
}

// The leading decimal integer of the text (blanks skipped, sign allowed); false when none leads
// or it does not fit 64 bits.
bool LeadingInteger(std::wstring_view text, std::int64_t& out) {
  text = Trimmed(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  const std::size_t digits = i;
  std::uint64_t magnitude = 0;
  constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - L'0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (i == digits) return false;
  if (!negative && magnitude == limit) return false;
  out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// The leading decimal number of the text ([sign] digits [. digits] [e [sign] digits]).
bool LeadingNumber(std::wstring_view text, double& out) {
  text = Trimmed(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
  std::size_t mantissa = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) ++mantissa;
  if (i < text.size() && text[i] == L'.') {
    for (++i; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) ++mantissa;
  }
  if (mantissa == 0) return false;
  std::size_t end = i;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) ++j;
    const std::size_t expDigits = j;
    while (j < text.size() && text[j] >= L'0' && text[j] <= L'9') ++j;
    if (j > expDigits) end = j;
  }
  bool ok = false;
  out = pellard::strtod(text.substr(0, end), &ok);
  return ok;
}

}  // namespace

// clang-format off
namespace P {
const PARAM TerminalPort = PortTargetRow(L"cur.term", L"/cur/term", ArgKind::None, 2, kChecksumSingle, READ, L"/%ls");
const PARAM BoardVersion = TextRow(L"rcv.ver.board", L"rcv/ver/board", ArgKind::None, 2, kChecksumSingle, READ);
const PARAM ExtHardwareVersion = TextRow(L"ext.rcv.ver.hw", L"/ext/rcv/ver/hw", ArgKind::None, 2, kChecksumSingle, READ);
const PARAM SerialNumberText = TextRow(L"rcv.sn", L"rcv/sn", ArgKind::None, 0, kChecksumSingle, READ);
const PARAM ModelText = TextRow(L"rcv.model", L"rcv/model", ArgKind::None, 2, kChecksumSingle, READ);

const PARAM PortRate = EnumRow<zqv::CBaudRateWrapper>(L"port.rate", L"%ls/rate", ArgKind::PortPath, 1);
const PARAM PortRtsCts = FlagRow(L"port.rtscts", L"%ls/rtscts", ArgKind::PortPath, 1);
const PARAM PortRts = FlagRow(L"port.rts", L"%ls/rts", ArgKind::PortPath, 0, WRITE);
const PARAM PortStops = EnumRow<zqv::CStopBitsWrapper>(L"port.stops", L"%ls/stops", ArgKind::PortPath, 1);
const PARAM PortParity = EnumRow<zqv::CParityWrapper>(L"port.parity", L"%ls/parity", ArgKind::PortPath, 1);
const PARAM PortBits = EnumRow<zqv::CByteSizeWrapper>(L"port.bits", L"%ls/bits", ArgKind::PortPath, 1);
const PARAM PortInputMode = EnumRow<zqv::CInputModeWrapper>(L"port.imode", L"%ls/imode", ArgKind::PortPath, 1);
const PARAM PortEchoOff = TextRow(L"port.eoff", L"%ls/eoff", ArgKind::PortPath, 1, kChecksum, READ_WRITE);
const PARAM PortEcho = PortTargetRow(L"port.echo", L"%ls/echo", ArgKind::PortPath, 1, kChecksum, READ_WRITE, L"/%ls");
const PARAM PortDup = PortTargetRow(L"port.dup", L"%ls/dup", ArgKind::PortPath, 1, kChecksum, READ_WRITE, L"/%ls");
const PARAM PortEchoWrap = FlagRow(L"port.ewrap", L"%ls/ewrap", ArgKind::PortPath, 1);
const PARAM PortOpen = FlagRow(L"port.open", L"%ls/open", ArgKind::PortPath, 0, READ);

const PARAM CellPower = FlagRow(L"pwr.cell", L"pwr/cell", ArgKind::None, 0);
const PARAM UhfPower = FlagRow(L"pwr.uhf", L"pwr/uhf", ArgKind::None, 0);
}  // namespace P
// clang-format on

namespace {

const std::array<const PARAM*, 19> kAll = {
    &P::TerminalPort,     &P::BoardVersion, &P::ExtHardwareVersion,
    &P::SerialNumberText, &P::ModelText,    &P::PortRate,
    &P::PortRtsCts,       &P::PortRts,      &P::PortStops,
    &P::PortParity,       &P::PortBits,     &P::PortInputMode,
    &P::PortEchoOff,      &P::PortEcho,     &P::PortDup,
    &P::PortEchoWrap,     &P::PortOpen,     &P::CellPower,
    &P::UhfPower,
};

}  // namespace

std::span<const PARAM* const> AllParams() {
  return kAll;
}

const PARAM* FindParam(std::wstring_view key) {
  for (const PARAM* row : kAll) {
    if (key == row->key) return row;
  }
  return nullptr;
}

void ThrowKindMismatch(const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kCategory, 87, what);
}

pellard::ustring PortPath(zqv::EDev port) {
  const zqv::VALUE_ENTRY* row = zqv::PortTable.FindByValue(port);
  if (!row) row = zqv::PortTable.FindByValue(zqv::DEV_NULL);
  return row ? row->path : pellard::ustring(L"dev/null");
}

pellard::ustring BuildPath(const PARAM& row, const ParamArg& arg) {
  switch (row.arg) {
    case ArgKind::None:
      return pellard::ustring(row.path);
    case ArgKind::PortPath:
      return pellard::ustring::format(row.path, PortPath(arg.port));
    case ArgKind::PortLetter: {
      const pellard::ustring path = PortPath(arg.port);
      return pellard::ustring::format(row.path, path.empty() ? L'a' : path.back());
    }
    case ArgKind::Channel:
      return pellard::ustring::format(row.path, arg.letter);
    case ArgKind::Index:
      return pellard::ustring::format(row.path, arg.number);
  }
  return pellard::ustring(row.path);
}

pellard::ustring ReadCommand(const PARAM& row, const ParamArg& arg) {
  return pellard::ustring::format(L"print,%ls", BuildPath(row, arg));
}

pellard::ustring WriteCommand(const PARAM& row, const ParamArg& arg, const ParamValue& value) {
  return pellard::ustring::format(L"set,%ls,%ls", BuildPath(row, arg), EncodeValue(row, value));
}

ParamValue DecodeValue(const PARAM& row, std::wstring_view rawReply, std::wstring_view command) {
  switch (row.kind) {
    case ValueKind::Flag: {
      const pellard::ustring text = zqv::UnquoteValue(rawReply);
      if (pellard::CompareNoCase(text, row.trueText) == 0) return true;
      if (pellard::CompareNoCase(text, row.falseText) == 0) return false;
      Refuse(command);
    }
    case ValueKind::Integer: {
      std::int64_t v = 0;
      if (!LeadingInteger(zqv::UnquoteValue(rawReply), v)) Refuse(command);
      return v;
    }
    case ValueKind::Number: {
      double v = 0;
      if (!LeadingNumber(zqv::UnquoteValue(rawReply), v)) Refuse(command);
      return v;
    }
    case ValueKind::Text:
      return zqv::UnquoteValue(rawReply);
    case ValueKind::Enum:
      if (!row.codec.parse) ThrowKindMismatch(L"an enum parameter without its wrapper");
      return static_cast<std::int64_t>(row.codec.parse(zqv::UnquoteValue(rawReply)));
    case ValueKind::TableValue: {
      if (!row.table) ThrowKindMismatch(L"a table parameter without its table");
      const zqv::VALUE_ENTRY* entry = row.table->FindByPath(zqv::UnquoteValue(rawReply));
      return static_cast<std::int64_t>(entry ? entry->value : row.fallback);
    }
  }
  ThrowKindMismatch(L"an unknown parameter kind");
}

pellard::ustring EncodeValue(const PARAM& row, const ParamValue& value) {
  pellard::ustring text;
  switch (row.kind) {
    case ValueKind::Flag:
      text = FromParamValue<bool>(value) ? row.trueText : row.falseText;
      break;
    case ValueKind::Integer:
      text = pellard::ustring::format(L"%I64d", FromParamValue<std::int64_t>(value));
      break;
    case ValueKind::Number:
      text = pellard::ustring::format(L"%f", FromParamValue<double>(value));
      break;
    case ValueKind::Text:
      text = zqv::EscapeValue(FromParamValue<pellard::ustring>(value));
      break;
    case ValueKind::Enum:
      if (!row.codec.write) ThrowKindMismatch(L"an enum parameter without its wrapper");
      text = row.codec.write(static_cast<int>(FromParamValue<std::int64_t>(value)));
      break;
    case ValueKind::TableValue: {
      if (!row.table) ThrowKindMismatch(L"a table parameter without its table");
      const zqv::VALUE_ENTRY* entry =
          row.table->FindByValue(static_cast<int>(FromParamValue<std::int64_t>(value)));
      if (!entry) entry = row.table->FindByValue(row.fallback);
      if (entry) text = entry->path;
      break;
    }
  }
  return pellard::ustring::format(row.writeFormat, text);
}

}  // namespace corvel::mate
