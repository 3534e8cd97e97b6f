// Masks secrets (PINs, passwords) in command texts before they reach an error text, a log or a
// stored file. One table of secret names and one of secret-carrying commands serve every layer.
//
// Thread safety: pure functions.
#pragma once

#include <string_view>

#include "pellard/ustring.h"

namespace pellard {

// True when the last segment of a receiver parameter path, modem setting or value name names a
// secret: "passwd", "password", "pincode" (also as the end of a longer name such as "ftppasswd"),
// "pin", "gsmpin", "btpin", "pass". Case-insensitive; surrounding blanks, quotes and a trailing "/" are
// ignored. "modem/pin", "/par/net/ftp/passwd", "bt/client/pincode" are secret paths.
bool IsSecretPath(std::wstring_view path);

// The text with every secret argument replaced by "***" up to the end of its line: a MIVO
// "set,<secret path>,<value>" (also behind a reply tag or inside a log line), "AT+CPIN=<pin>",
// the password of "AT+CLCK=<fac>,<mode>,<password>", the passwords of "AT+CPWD=" and
// "BT PIN <pin>". Other text is unchanged.
ustring RedactSecrets(std::wstring_view text);

}  // namespace pellard
