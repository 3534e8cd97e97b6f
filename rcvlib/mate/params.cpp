#include <cwchar>
#include "rcvlib/mate/params.h"

#include <cstdlib>
#include <limits>
#include <optional>

#include "pellard/exception.h"
#include "rcvlib/mate/rows.h"
#include "rcvlib/zqv/text.h"

namespace corvel::mate {

namespace {

constexpr const wchar_t* kParamsCategory = L"ZqvReceiverMate";
constexpr const wchar_t* kOutOfRange = L"{2,,value out of range}";

std::wstring_view ParamsTrimmed(std::wstring_view s) {
  constexpr std::wstring_view blanks = L" \t\r\n";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::wstring_view::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}


// The leading decimal integer of the text (blanks skipped, sign allowed); false when none leads
// or it does not fit 64 bits.
bool LeadingInteger(std::wstring_view text, std::int64_t& out) {
  text = ParamsTrimmed(text);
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
bool ParamsLeadingNumber(std::wstring_view text, double& out) {
  text = ParamsTrimmed(text);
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

// The leading hexadecimal number of the text, at most FFFF.
bool LeadingHex16(std::wstring_view text, std::int64_t& out) {
  text = ParamsTrimmed(text);
  if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) text.remove_prefix(2);
  std::size_t i = 0;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    int digit = -1;
    if (c >= L'0' && c <= L'9')
      digit = c - L'0';
    else if (c >= L'a' && c <= L'f')
      digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
      digit = c - L'A' + 10;
    if (digit < 0) break;
    v = v * 16 + digit;
    if (v > 0xFFFF) return false;
  }
  if (i == 0) return false;
  out = v;
  return true;
}

}  // namespace

// A new area's array joins here, and only here.
constexpr auto kAllRows = JoinRows(kIdentityRows, kPortRows, kPowerRows, kModemRows, kComRows,
                                          kInfoRows, kStatusRows,
                                          // satellites sheet, tracking and positioning pages
                                          kSatelliteRows, kCorrectionRows, kPositioningRows,
                                          // notifications sheet
                                          kNotifRows,
                                          // network sheet
                                          kNetworkRows,
                                          // Bluetooth
                                          kBluetoothRows,
                                          // file explorer
                                          kFilesRows,
                                          // pulse, event and frequency sheet
                                          kSensorsRows,
                                          // NTRIP sheet
                                          kNtripRows,
                                          // NTRIP sheet: the built-in caster
                                          kNtripCasterRows,
                                          kNtripServerRows,
                                          // receiver logs
                                          kLoggingRows,
                                          // receiver-side RINEX conversion
                                          kRinexRows);
static_assert(KeysUnique(kAllRows), "two rows of the mate's table share a key");

std::span<const PARAM* const> AllParams() {
  return kAllRows;
}

const PARAM* FindParam(std::wstring_view key) {
  for (const PARAM* row : kAllRows) {
    if (key == row->key) return row;
  }
  return nullptr;
}

void ThrowOutOfRange(std::wstring_view command) {
  throw pellard::CCommException(PELLARD_HERE, kParamsCategory, pellard::ustring(command), kOutOfRange, L"Receiver");
}

void ThrowKindMismatch(const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kParamsCategory, 87, what);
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
    case ArgKind::PortNetPath: {
      pellard::ustring path = PortPath(arg.port);
      for (std::size_t at = path.find(L"dev/"); at != pellard::ustring::npos; at = path.find(L"dev/", at))
        path.erase(at, 4);
      return pellard::ustring::format(row.path, path);
    }
    case ArgKind::PortLetter: {
      const pellard::ustring path = PortPath(arg.port);
      return pellard::ustring::format(row.path, path.empty() ? L'a' : path.back());
    }
    case ArgKind::Channel:
      return pellard::ustring::format(row.path, arg.letter);
    case ArgKind::Index:
      return pellard::ustring::format(row.path, arg.number);
    case ArgKind::Name:
      if (zqv::BreaksCommand(arg.name)) {
        throw pellard::CWinException(PELLARD_HERE, kParamsCategory, 87, L"the name would change the command");
      }
      return pellard::ustring::format(row.path, arg.name);
    case ArgKind::ChannelIndex:
      return pellard::ustring::format(row.path, arg.letter, arg.number);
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
      ThrowOutOfRange(command);
    }
    case ValueKind::Integer: {
      std::int64_t v = 0;
      if (!LeadingInteger(zqv::UnquoteValue(rawReply), v)) {
        if (!row.zeroWhenNotANumber) ThrowOutOfRange(command);
        v = 0;
      }
      return v;
    }
    case ValueKind::Number: {
      double v = 0;
      if (!ParamsLeadingNumber(zqv::UnquoteValue(rawReply), v)) ThrowOutOfRange(command);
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
    case ValueKind::Hex: {
      std::int64_t v = 0;
      if (!LeadingHex16(zqv::UnquoteValue(rawReply), v)) ThrowOutOfRange(command);
      return v;
    }
  }
  ThrowKindMismatch(L"an unknown parameter kind");
}

pellard::ustring CommandValue(std::wstring_view value, zqv::ValueForm form) {
  std::optional<pellard::ustring> out = zqv::ComposeValue(value, form);
  if (!out) ThrowKindMismatch(L"the value would change the command");
  return std::move(*out);
}

std::wstring_view CheckedPath(std::wstring_view path) {
  if (zqv::BreaksCommand(path)) ThrowKindMismatch(L"the path would change the command");
  return path;
}

pellard::ustring EncodeValue(const PARAM& row, const ParamValue& value) {
  // Every value goes through the one composer of command values; one it refuses is not sent.
  const auto composed = CommandValue;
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
    case ValueKind::Text: {
      const pellard::ustring raw = FromParamValue<pellard::ustring>(value);
      if (std::wcscmp(row.writeFormat, kQuoted) == 0) return composed(raw, zqv::ValueForm::Text);
      // A text written bare is a list the caller composed ("{W84,1.0,2.0,3.0}"), whose items must
      // each stand bare, or a text that goes quoted when a bare value cannot carry it: a
      // separator, a quote or a backslash, or blanks at either end, which a bare value loses when
      // it is read.
      if (std::wcscmp(row.writeFormat, L"%ls") == 0) {
        if (!raw.empty() && raw.front() == L'{') return composed(raw, zqv::ValueForm::List);
        if (zqv::BreaksValue(raw) || zqv::UnquoteValue(raw) != raw) return composed(raw, zqv::ValueForm::Text);
      }
      text = raw;
      break;
    }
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
    case ValueKind::Hex: {
      const std::int64_t v = FromParamValue<std::int64_t>(value);
      if (v < 0 || v > 0xFFFF) ThrowKindMismatch(L"a 16-bit value out of range");
      text = pellard::ustring::format(L"%04X", static_cast<unsigned>(v));
      break;
    }
  }
  return pellard::ustring::format(row.writeFormat, composed(text, zqv::ValueForm::Bare));
}

}  // namespace corvel::mate
