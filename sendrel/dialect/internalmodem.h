// What the maker's internal UHF modems share beyond the dialect: the link protocol mode, one
// "prmode" value on the wire ("TimeOut,20": the mode by its name and the one number it uses)
// shown as the mode and two numbers, and the rule for their GSM PIN.
//
// Thread safety: functions on the caller's thread, under the modem's operation lock.
#pragma once

#include <string_view>

#include "pellard/ustring.h"

namespace corvel {
class CProperty;
}  // namespace corvel

namespace corvel::dialect {

// The reply's value: the first item picks the mode by its option text (any case; a number picks
// none); the second becomes the timeout (mode 1) or the character (mode 2), through the ordinary
// setter so their limits apply. Without exactly two items the timeout is 1, the character 0.
void ApplyProtocolMode(CProperty& mode, CProperty& timeout, CProperty& character, const pellard::ustring& value);
// The value to set: "0", "1,<timeout>", "2,<character>"; 87 when a number it needs is missing.
pellard::ustring ProtocolModeValue(std::wstring_view source, const CProperty& mode, const CProperty& timeout,
                                   const CProperty& character);
// 87 unless the text is four decimal digits.
void RequirePin(std::wstring_view source, std::wstring_view text);

}  // namespace corvel::dialect
