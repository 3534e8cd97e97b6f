// The modem library's own identity: the module name its string table is registered under.
//
// Thread safety: constants and a function that may be called from any thread.
#pragma once

#include <string_view>

#include "pellard/ustring.h"

namespace corvel {

// The module of this library's string table (pellard::FindString, ustring::load).
inline constexpr std::string_view kSendrelModule = "Sendrel";

// The text of one of this library's strings (101 to 117: the modem loaders' category, messages,
// file extensions and filters); empty for an id the table does not hold.
pellard::ustring LoadSendrelString(unsigned id);

}  // namespace corvel
