// The text helpers of the settings converter: lists, substitution, wildcard patterns, type and
// attribute texts, and the receiver text forms of numbers, flags, messages and brace lists.
//
// Numbers follow the C library's rules (whole text, clamping to 32 bits, an optional "0x" in
// radix 16, "%lf" shortened, "%X"), but never read the process locale: a comma-decimal desktop
// reads and writes "1.5".
//
// Thread safety: functions of their arguments only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tessanlib/settingsfile/Types.h"

namespace MIVO2JSON {

// The text without the character at both ends (every repetition of it).
std::string Trim(std::string_view text, char c = ' ');
// Every occurrence of key replaced by value, scanning on after each inserted value.
std::string ReplaceAll(std::string_view text, std::string_view key, std::string_view value);
// The items of a list between separators, each trimmed of spaces: an empty text gives none, two
// separators in a row an empty item, and a separator at the very end adds none.
std::vector<std::string> SplitList(std::string_view text, char separator);
// 0 when the text matches the pattern: '?' stands for one character, '*' for any run (a '?'
// right after a '*' adds nothing), letters compare ignoring case, and a text that ends before
// the pattern matches. What follows a star that meets no tail of the text is compared with the
// text the star's comparison began with, so "ba" matches "b*ba". Else -1 or 1 (the first
// character that differs, or 1 for a text longer than the pattern). Work at worst: text squared
// times pattern.
int WildcardCompare(std::string_view text, std::string_view pattern);
// "boolean", "integer", ... "message", with a leading '[' for the arrays, letter case ignored;
// anything else is Unknown.
ValueType ParseValueType(std::string_view text);
// "Boolean" ... "[Message"; "Unknown" for 0 and for codes outside the table.
const char* GetValueTypeName(int type);
Attributes ParseAttributes(std::string_view text);
// The leading decimal number of the text (blanks before it and a sign allowed), 0 when none.
std::int32_t ParseDecimalPrefix(std::string_view text);

// --- receiver text forms ----------------------------------------------------------------------
bool ParseBoolean(std::string_view text, std::string_view trueText, std::string_view falseText, bool& out);
// The whole trimmed text in the radix (2..36); an empty text gives 0, out-of-range numbers are
// clamped to the 32-bit limits.
bool ParseInteger(std::string_view text, int radix, std::int32_t& out);
// The whole trimmed text as a finite decimal number; an empty text gives 0. "nan" and "inf"
// are refused: no settings file can hold them.
bool ParseFloat(std::string_view text, double& out);
// "name={period,phase,count,0xflags}" or "name:{...}".
bool ParseMessageValue(std::string_view text, MessageValue& out);
// When the text trimmed of spaces starts with open and ends with close, out is what stands
// between them and the result true; otherwise out is the text as it came and the result false.
bool StripEnclosing(std::string_view text, char open, char close, std::string& out);
// The items of a brace list's inside: split at commas outside quotes and nested braces, each
// item trimmed; false (and no items) for unbalanced braces or an open quote.
bool SplitBraceList(std::string_view text, std::vector<std::string>& items);
// "%d" for radix 10, "%X" of the 32-bit pattern for radix 16; any other radix gives false.
bool FormatInteger(std::int32_t value, int radix, std::string& out);
// "%lf" without trailing zeros but one after the point; false beyond 63 characters and for a
// number that is not finite.
bool FormatFloat(double value, std::string& out);
// "%s:{%f,%f,%u,0x%x}"; false beyond 127 characters or for a period or phase that is not finite.
bool FormatMessage(const MessageValue& value, std::string& out);

}  // namespace MIVO2JSON
