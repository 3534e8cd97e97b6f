// The Bluetooth Smart module's reply lines: zero or more data lines, then "OK", or one line
// "ERROR=<reason>".
//
// Thread safety: a pure function.
#pragma once

#include <string_view>

namespace corvel::CC2541 {

enum EReply : int {
  REPLY_DONE = 0,   // "OK"
  REPLY_ERROR = 1,  // "ERROR=..." (only without throwOnError)
  REPLY_DATA = 2,
};

// One line without its "\r\n". With throwOnError an "ERROR=" line raises pellard::CCommException
// (the command, the reason, device "Modem"; a PIN in the command is masked where it is shown).
int CheckReply(std::wstring_view line, std::wstring_view command, bool throwOnError);

}  // namespace corvel::CC2541
