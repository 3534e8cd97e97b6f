// What the socket transports share: connecting a resolved socket, waiting for a connect to
// finish, and the texts they make of an address.
//
// Thread safety: stateless functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "corvel/IPortAddr.h"
#include "corvelport/portcore.h"
#include "pellard/ustring.h"

namespace corvel::detail {

// The text trimmed of blanks, as UTF-8 for the socket calls.
std::string Utf8(const pellard::ustring& s);

// "host:service" ("[host]:service" for an IPv6 address), the display name of a network port.
pellard::ustring NetDisplay(const std::shared_ptr<const IPortAddr>& address);

// Waits for a non-blocking connect to finish; returns 0 or the socket error.
int FinishConnect(int fd, AbortToken& token, std::uint64_t deadlineMs);

}  // namespace corvel::detail
