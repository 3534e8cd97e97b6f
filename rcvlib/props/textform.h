// Pieces of the property text form that code building texts by hand needs.
//
// A text value in double quotes may hold any character: a double quote inside is written twice.
// Code that formats a property text itself (for example "Id=UID,vt=VT_BSTR,value=%ls") passes a
// device-supplied text through QuotePropertyText, so a name or password containing ";", ",", "|",
// "=" or a quote cannot split the set or add a property.
//
// Thread safety: pure functions.
#pragma once

#include <string_view>

#include "pellard/ustring.h"

namespace corvel {

// "text" with every '"' doubled.
pellard::ustring QuotePropertyText(std::wstring_view text);

}  // namespace corvel
