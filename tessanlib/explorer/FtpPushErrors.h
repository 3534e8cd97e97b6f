// The texts of the receiver's FTP push error codes: a fixed table, and "Unknown Error 0x%X(%d)"
// (translated, the code in hexadecimal as a 32-bit word and in decimal) for every other code.
//
// Thread safety: pure functions over constant data.
#pragma once

#include <cstdint>
#include <string_view>

#include "pellard/ustring.h"

namespace tessanlib::explorer {

pellard::ustring FtpPushErrorText(std::int32_t code);
// The receiver's error reply as a code: its leading decimal integer, 0 when it gives none.
std::int32_t ParseFtpPushError(std::wstring_view reply);

}  // namespace tessanlib::explorer
