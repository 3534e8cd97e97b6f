// Masks secrets (PINs, passwords) in command texts before they reach an error text, a log or a
// stored file. One table of secret paths and patterns serves every layer.
//
// Thread safety: pure functions.
#pragma once

#include "pellard/ustring.h"

namespace pellard {

// True when a receiver parameter path or modem setting name holds a secret
// ("*/passwd", "*/password", "*/pin", "*/pincode", "gsmpin", ...). Case-insensitive.
bool IsSecretPath(std::wstring_view path);

// The text with every secret value replaced by "***": MIVO "set,<secret path>,<value>" (also
// inside ";" batches and tagged lines), AT+CPIN=, AT+CLCK with a password, and similar.
ustring RedactSecrets(std::wstring_view text);

}  // namespace pellard
