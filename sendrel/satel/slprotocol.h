// The SL command forms every Satel radio shares: a query answered with the value and a
// terminator, a setting answered "OK" or "ERROR", the closing save "SL**>", the firmware version
// text and its gates, and the check that keeps typed text from carrying commands of its own.
//
// Every command is written as it stands, with no line end; the radio takes a pause as its end.
//
// Errors: pellard::CCommException (the command, the matched text, "Modem") where an answer is
// judged; the stream's own errors (cancel, a port that fails) pass through.
//
// Thread safety: functions on the caller's thread, under the modem's operation lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "pellard/ustring.h"

namespace corvel {
class CModemStream;
}

namespace corvel::SATELLINE_3AS {

inline constexpr std::uint32_t kQueryMs = 1000;
inline constexpr int kQueryTries = 5;
inline constexpr std::uint32_t kSettingMs = 1000;
inline constexpr std::uint32_t kSaveMs = 2000;
// The pause before the closing save, in which the radio settles at its new rate.
inline constexpr std::uint32_t kSaveDelayMs = 600;

// Clear, write, read up to the terminator; again while the answer is empty, at most five tries.
// The answer is empty after five silent tries, which is no error.
pellard::ustring Query(CModemStream& stream, std::wstring_view query, std::wstring_view terminator);
// Writes the setting after a Clear and requires "OK" (any case) before "ERROR" within 1000 ms.
void Setting(CModemStream& stream, std::wstring_view setting);
// "SL**>" and its "OK" within 2000 ms.
void Save(CModemStream& stream);
// Whether two answers are the same ignoring letter case.
bool IsAnswer(std::wstring_view answer, std::wstring_view expected);

struct SoftVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned build = 0;
  wchar_t letter = 0;
  // major x 65536 + minor (the minor taken to 16 bits).
  std::uint32_t Value() const { return (major << 16) | (minor & 0xFFFFu); }
  bool Above(unsigned major, unsigned minor) const { return Value() > ((major << 16) | (minor & 0xFFFFu)); }
};
// "V3.59" (3.59), "3.44N" (3.44 and N), "1.0.3.61.2" (3.61 build 2); false for a text with fewer
// than two or more than five dot-separated items (the version then 0.0).
bool ParseVersion(const pellard::ustring& text, SoftVersion& version);

// True when the text holds no control character (a CR would end the setting and start another).
bool IsPlainText(std::wstring_view text);

}  // namespace corvel::SATELLINE_3AS
