// What the variable editors accept and how variables are shown.
//
// A numeric value is a whole number (an optional sign and digits only) within the template's range
// when it gives one: a text such as "12abc" would otherwise reach the receiver's scripts. A
// variable whose name marks a secret (a PIN, a password) is shown masked wherever it is listed.
//
// Thread safety: pure functions.
#pragma once

#include <pellard/exception.h>
#include <pellard/ustring.h>

#include <initializer_list>
#include <string_view>

#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

// Empty when text is an acceptable value of the numeric variable, else the message to show.
pellard::ustring CheckNumericValue(const CTPLFile::VARIABLE& variable, std::wstring_view text);

// True for a variable whose value must not be shown (the system's one table of secret names).
bool IsSecretVariable(std::wstring_view name);
// The same for a driver variable that also has a label (the template's description, the
// registry's friendly name such as "Password"): either may mark it secret.
bool IsSecretVariable(std::wstring_view name, std::wstring_view label);

// The refusal of a command that carried secret values, with each non-empty one masked in the
// command and in the reply (a receiver may echo what it refused). What it says otherwise, its
// category and device, are kept.
pellard::CCommException MaskSecretValues(const pellard::CCommException& refusal,
                                         std::initializer_list<std::wstring_view> secrets);

// The value as the user sees it: the choice's display text, masked for a secret.
pellard::ustring DisplayValueText(std::wstring_view name, const CTPLFile::VARIABLE& variable);

inline constexpr std::wstring_view kMaskedValue = L"********";

}  // namespace tessanlib
