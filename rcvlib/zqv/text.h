// Text helpers for MIVO commands and replies: quoting, reply lists, on/off values and durations.
//
// Thread safety: pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pellard/systime.h"
#include "pellard/ustring.h"

namespace corvel::zqv {

// The name unchanged when it begins with "/", else root + name (an empty name gives the root).
pellard::ustring MakeAbsolutePath(std::wstring_view name, std::wstring_view root);

// Whether a bare (unquoted) argument holds a character that would end, split or retag the command
// it stands in: , ; " % @ or a line end.
bool BreaksCommand(std::wstring_view argument);

// Each backslash doubled and each double quote preceded by a backslash; the caller adds the
// enclosing quotes, as in set,%ls,"%ls".
pellard::ustring EscapeValue(std::wstring_view text);

// How a value stands in a set or em command: a text goes between double quotes, escaped; a bare
// value (a number, an enum's or a table's text, a list item, a message name) as it is; a list is
// "{" items "}" with items separated by commas, each a bare value or a list itself.
enum class ValueForm : std::uint8_t { Bare, Text, List };

// Whether a bare value holds a character that would end, split or retag its command or its list:
// ; , { } " \ % @ or a control character.
bool BreaksValue(std::wstring_view bare);
bool BreaksValue(std::string_view bare);  // UTF-8

// The one composer of the values of set and em commands: a text between double quotes with
// EscapeValue, a bare value or a list unchanged. Nothing for a bare value that BreaksValue, a list
// that is not one or holds an item that BreaksValue, nor for a text holding a line end or a NUL
// (a line end ends the command inside quotes too, a NUL cuts it short): no part of it may go
// out, and the caller refuses the command.
std::optional<pellard::ustring> ComposeValue(std::wstring_view value, ValueForm form);
std::optional<std::string> ComposeValue(std::string_view value, ValueForm form);  // UTF-8

// Whether a composed command line is one command as the receiver reads it: no ";", "%", "@" or
// control character outside double quotes, every quote closed with no escape pending, and no line
// end or NUL anywhere.
bool IsOneCommand(std::wstring_view line);
bool IsOneCommand(std::string_view line);  // UTF-8

// The text trimmed; when it is then longer than one character and enclosed in double quotes, the
// quotes go and the escapes \\ and \" are undone (in one pass, so EscapeValue round-trips). Any
// other backslash stays.
pellard::ustring UnquoteValue(std::wstring_view text);

// Reads "%huY%huM%huD%huh%hum%hus" into year, month, day, hour, minute and second of a zeroed
// time; true when all six were read.
bool ParseDuration(std::wstring_view text, pellard::SYSTEMTIME& time);
// The time as "%04uY%02uM%02uD%02uh%02um%02us" (year, month, day, hour, minute, second): the form
// ParseDuration reads.
pellard::ustring FormatDuration(const pellard::SYSTEMTIME& time);

// The trimmed text compared, ignoring letter case, with trueText, then falseText. Anything else
// raises pellard::CCommException with the reply "{2,,value out of range}" and device "Receiver".
bool ParseBoolValue(std::wstring_view text, std::wstring_view trueText = L"on",
                    std::wstring_view falseText = L"off");

// Trims text; an opening bracket after the first character splits the part before it off into
// prefix and the rest is trimmed again. Then a text that begins with `open` and ends with `close`
// loses both: {true, true}; an empty text or one with neither: {true, false}; a text with only
// one of the two: {false, false} (text left trimmed).
std::pair<bool, bool> StripBrackets(pellard::ustring& text, pellard::ustring& prefix, wchar_t open,
                                    wchar_t close);
// StripBrackets with "{" and "}", the prefix discarded.
std::pair<bool, bool> StripBraces(pellard::ustring& text);

// The text the flag chooses.
inline std::wstring_view BoolToText(bool flag, std::wstring_view trueText = L"on", std::wstring_view falseText = L"off") {
  return flag ? trueText : falseText;
}
// Trimmed and ignoring letter case, "on", "y", "yes" and "true" are true; anything else false.
bool ParseBool(std::wstring_view text);
// The text as a decimal count of seconds after 1988-01-01 00:00:00 (the receiver's file times);
// a text that is no count gives that epoch itself.
pellard::CSystemTime ReceiverSecondsToTime(std::wstring_view text);

// Splits a reply list at `separator`, counted only outside double quotes and at brace depth 0
// (inside quotes a backslash escapes the next character). Quotes, braces and escapes stay in their
// item; each item is trimmed. An empty last item is kept only with keepTrailingEmpty. False, with
// an empty list, for a separator that is a quote or a brace, unbalanced braces, an open quote or a
// pending escape. An empty text gives an empty list and true.
bool SplitList(std::wstring_view text, std::vector<pellard::ustring>& out, wchar_t separator,
               bool keepTrailingEmpty = false);

// Reads the receiver's time interval "%ud%uh%um%fs" or "%uh%um%fs" (spaces ignored) into
// milliseconds, the seconds rounded half away from zero; false (ms 0) for any other text.
bool ParseTimeInterval(std::wstring_view text, std::uint64_t& ms);

}  // namespace corvel::zqv
