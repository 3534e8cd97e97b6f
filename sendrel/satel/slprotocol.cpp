/*
 * Carries out the SL exchanges over the modem stream and takes version texts apart. Query repeats
 * a silent question and leaves the answer for its caller to judge, while Setting and Save insist
 * on OK and throw with the command and the matched text otherwise.
 */
#include "sendrel/satel/slprotocol.h"

#include <cwctype>
#include <vector>

#include "pellard/exception.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::SATELLINE_3AS {

namespace {

[[noreturn]] void SlprotocolRefused(const char* function, std::wstring_view command, const pellard::ustring& matched) {
  throw pellard::CCommException(__FILE__, __LINE__, function, L"Satel", pellard::ustring(command), matched, L"Modem");
}

// Stops at the first non-digit or after nine digits, so the result cannot overflow 32 bits. The
// digit count tells ParseVersion where a letter may follow.
unsigned SlprotocolLeadingNumber(const pellard::ustring& text, std::size_t* digits = nullptr) {
  unsigned value = 0;
  std::size_t n = 0;
  while (n < text.size() && n < 9 && std::iswdigit(text[n])) value = value * 10 + static_cast<unsigned>(text[n++] - L'0');
  if (digits) *digits = n;
  return value;
}

}  // namespace

bool IsAnswer(std::wstring_view answer, std::wstring_view expected) {
  return pellard::CompareNoCase(answer, expected) == 0;
}

pellard::ustring Query(CModemStream& stream, std::wstring_view query, std::wstring_view terminator) {
  const pellard::ustring end(terminator);
  pellard::ustring answer;
  // Each try waits up to a second, so a silent radio can hold the caller for about five.
  for (int tries = 0; tries < kQueryTries && answer.empty(); ++tries) {
    stream.Clear();
    stream.Write(query);
    pellard::ustring matched;
    stream.ReadUntil(answer, matched, end.c_str(), kQueryMs, false);
  }
  return answer;
}

void Setting(CModemStream& stream, std::wstring_view setting) {
  stream.Clear();
  stream.Write(setting);
  pellard::ustring reply;
  pellard::ustring matched;
  stream.ReadUntilAny(reply, matched, {L"OK", L"ERROR"}, kSettingMs, false);
  if (!IsAnswer(matched, L"OK")) SlprotocolRefused(__func__, setting, matched);
}

void Save(CModemStream& stream) {
  stream.Write(L"SL**>");
  pellard::ustring reply;
  pellard::ustring matched;
  // A refusal ends the wait at once: the radio says so instead of staying silent.
  stream.ReadUntilAny(reply, matched, {L"OK", L"ERROR"}, kSaveMs, false);
  if (!IsAnswer(matched, L"OK")) SlprotocolRefused(__func__, L"SL**>", matched);
}

bool ParseVersion(const pellard::ustring& text, SoftVersion& version) {
  version = SoftVersion();
  std::size_t first = 0;
  while (first < text.size() && !std::iswdigit(text[first])) ++first;
  std::vector<pellard::ustring> items;
  pellard::ustring(text.substr(first)).split(L'.', items, false);
  if (items.size() < 2 || items.size() > 5) return false;
  // Four or five items carry two leading ones that are dropped: "1.0.3.61.2" leaves 3, 61 and 2.
  if (items.size() >= 4) items.erase(items.begin(), items.begin() + 2);
  version.major = SlprotocolLeadingNumber(items[0]);
  std::size_t digits = 0;
  version.minor = SlprotocolLeadingNumber(items[1], &digits);
  // A third item is the build. Without one, the character after the minor's digits is looked at:
  // "44N" gives 44 and the letter N.
  if (items.size() == 3) {
    version.build = SlprotocolLeadingNumber(items[2]);
  } else if (digits < items[1].size() && std::iswalpha(items[1][digits])) {
    version.letter = items[1][digits];
  }
  return true;
}

bool IsPlainText(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace corvel::SATELLINE_3AS
