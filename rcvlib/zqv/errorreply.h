// A receiver's error reply reduced to its class and text, whichever form it came in.
//
// Receivers answer an error braced, "{class,position,text}" ("{2,,wrong 1st parameter}"); some
// answer with the bare text ("wrong 1st parameter"). Code that looks at an error asks here, so
// both forms mean the same everywhere.
//
// Thread safety: pure functions.
#pragma once

#include <string_view>

#include "pellard/ustring.h"

namespace corvel::zqv {

struct ERROR_REPLY {
  int errorClass = 0;     // the receiver's error class; 0 when the reply gives none (bare text)
  pellard::ustring text;  // the error text, trimmed, without braces or quotes
};

// "{<digits>,<anything>,<text>}" gives the class and the text (the rest of the reply after the
// second top-level comma, unquoted); any other reply is bare text of class 0, trimmed.
ERROR_REPLY ParseErrorReply(std::wstring_view reply);

// Whether the reply's error text is `text`, letter case ignored.
bool IsErrorText(std::wstring_view reply, std::wstring_view text);
// Whether the reply's error text contains `part`, letter case ignored.
bool ErrorTextContains(std::wstring_view reply, std::wstring_view part);

}  // namespace corvel::zqv
