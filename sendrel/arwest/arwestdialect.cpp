#include "sendrel/arwest/arwestdialect.h"

#include <cwchar>
#include <cwctype>

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::arwest {

namespace {

constexpr std::uint32_t kArwestdialectTimeout = 1460;
constexpr std::uint32_t kArwestdialectCancelled = 1223;
constexpr const wchar_t* kIdentityFields[] = {L"S/N =", L"Software =", L"Hardware =", L"@00\r\n"};

bool IsTimeout(const pellard::CWinException& e) { return e.GetErrorCode() == kArwestdialectTimeout; }

}  // namespace

pellard::ustring StatusMessage(long status) {
  switch (status) {
    case 1:
      return L"Command Syntax Error.";
    case 2:
      return L"The parameter has a format error.";
    case 3:
      return L"The parameter is out of allowed range.";
    case 4:
      return L"The command is not valid for specific radio model.";
    case 5:
      return L"Unspecified Error.";
    default:
      return {};
  }
}

void CheckReply(const pellard::ustring& reply, const pellard::ustring& command) {
  const std::size_t at = reply.find(L'@');
  if (at == pellard::ustring::npos || reply.size() - at - 1 < 2) return;
  const wchar_t first = reply[at + 1];
  const wchar_t second = reply[at + 2];
  if (first == L'0' && second == L'0') return;
  // Leading digits of the two, as wcstol reads them; none gives 0.
  long status = 0;
  for (const wchar_t c : {first, second}) {
    if (!std::iswdigit(c)) break;
    status = status * 10 + (c - L'0');
  }
  throw pellard::CCommException(__FILE__, __LINE__, __func__, kCategory, command, StatusMessage(status), L"Modem");
}

pellard::ustring Exchange(CModemStream& stream, std::wstring_view command, std::uint32_t timeoutMs) {
  stream.WriteLine(command);
  pellard::ustring reply;
  stream.ReadLine(reply, timeoutMs);
  if (reply == command) stream.ReadLine(reply, timeoutMs);
  return reply;
}

void EchoOff(CModemStream& stream) {
  try {
    Exchange(stream, L"@ECHO OFF");
  } catch (const pellard::CWinException& e) {
    if (!IsTimeout(e)) throw;
  }
}

pellard::ustring ChannelText(unsigned n) {
  return pellard::ustring::format(L"%.5f", 410.0 + static_cast<double>(n - 1) * 0.00625);
}

pellard::ustring ReadMapText(CModemStream& stream) {
  static const pellard::ustring kCommand = L"LINK MAP";
  stream.Clear();
  stream.WriteLine(kCommand);
  pellard::ustring joined;
  bool echoSkipped = false;
  for (std::size_t lines = 0;;) {
    pellard::ustring line;
    stream.ReadLine(line);
    if (!echoSkipped && lines == 0 && line == kCommand) {
      echoSkipped = true;
      continue;
    }
    if (lines++) joined += L';';
    joined += line;
    if (line.find(L'@') != pellard::ustring::npos) break;
    if (lines == kMapLineLimit) {
      throw pellard::CCommException(__FILE__, __LINE__, __func__, kCategory, kCommand,
                                    L"The channel map has no end.", L"Modem");
    }
  }
  CheckReply(joined, kCommand);
  joined.erase(joined.find(L'@'));
  return joined;
}

std::vector<CModemParameter::ValueEntry> ReadChannelMap(CModemStream& stream, std::uint16_t& maxPower) {
  const pellard::ustring joined = ReadMapText(stream);
  std::vector<CModemParameter::ValueEntry> rows;
  std::vector<pellard::ustring> items;
  joined.split(L';', items, false);
  bool firstItem = true;
  for (const pellard::ustring& item : items) {
    std::vector<pellard::ustring> fields;
    item.split(L',', fields, true);
    const bool counted = fields.size() == 3;
    if (firstItem && counted) {
      maxPower = static_cast<std::uint16_t>(std::wcstoul(fields[2].c_str(), nullptr, 10));
    }
    firstItem = false;
    if (!counted) continue;
    const unsigned long n = std::wcstoul(fields[0].c_str(), nullptr, 10);
    rows.push_back({pellard::Variant::Int(static_cast<std::int32_t>(n)), ChannelText(static_cast<unsigned>(n)), L"", 0});
  }
  if (!joined.empty()) return rows;
  rows.reserve(kChannels);
  for (unsigned n = 1; n <= kChannels; ++n) {
    rows.push_back({pellard::Variant::Int(static_cast<std::int32_t>(n)), ChannelText(n), L"", 2});
  }
  return rows;
}

unsigned RateOfCode(long code) {
  constexpr unsigned kRates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600};
  return code >= 1 && code <= 8 ? kRates[code - 1] : 115200;
}

void FinishWrite(CModem& modem, unsigned rate) {
  if (rate) modem.ChangePortSettings(rate, false, true);
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  if (pellard::MsgSleep(kSettleMs, &modem.GetCancelEvent())) {
    throw pellard::CWinException(__FILE__, __LINE__, __func__, kCategory, kArwestdialectCancelled, L"cancelled");
  }
  stream.Clear();
  Exchange(stream, L"DPORT RATE 0");
  CheckSaved(Exchange(stream, L"SAVE", kFlashMs));
}

void CheckSaved(const pellard::ustring& reply) {
  try {
    CheckReply(reply, L"SAVE");
  } catch (const pellard::CCommException& e) {
    // The values were set but not stored: the radio restarts on its old ones, so the person must
    // hear that nothing lasted.
    throw pellard::CCommException(__FILE__, __LINE__, __func__, kCategory, L"SAVE",
                                  e.GetReply() + pellard::ustring(L" The settings were not stored."), L"Modem");
  }
}

int CheckIdentity(const std::string& answer, std::wstring_view mark) {
  const pellard::ustring text = pellard::ustring::fromUtf8(answer);
  if (text.find(mark) == pellard::ustring::npos) return 1;
  for (const wchar_t* field : kIdentityFields) {
    if (text.find(field) == pellard::ustring::npos) return 2;
  }
  return 0;
}

pellard::ustring FieldOf(const pellard::ustring& answer, std::wstring_view field) {
  const std::size_t at = answer.find(field);
  if (at == pellard::ustring::npos) return {};
  const std::size_t from = at + field.size();
  pellard::ustring value(answer.substr(from, answer.find(L"\r\n", from) - from));
  return value.trim(L" \t");
}

pellard::ustring WithoutEcho(const pellard::ustring& answer, std::wstring_view command) {
  std::wstring_view echo = command;
  while (!echo.empty() && (echo.back() == L'\r' || echo.back() == L'\n')) echo.remove_suffix(1);
  const std::size_t start = answer.find_first_not_of(L"\r\n ");
  if (echo.empty() || start == pellard::ustring::npos || answer.compare(start, echo.size(), echo) != 0) return answer;
  const std::size_t end = answer.find(L"\r\n", start + echo.size());
  return end == pellard::ustring::npos ? pellard::ustring() : pellard::ustring(answer.substr(end + 2));
}

}  // namespace corvel::arwest
