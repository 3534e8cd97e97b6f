// What the socket transports share: connecting to an address, waiting for a connect to finish,
// and the texts they make of an address.
//
// Thread safety: stateless functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "corvel/IPortAddr.h"
#include "corvelport/fdport.h"
#include "pellard/ustring.h"

namespace corvel::detail {

// The text trimmed of blanks, as UTF-8 for the socket calls.
std::string Utf8(const pellard::ustring& s);

// "host:service" ("[host]:service" for an IPv6 address), the display name of a network port.
pellard::ustring NetDisplay(const std::shared_ptr<const IPortAddr>& address);

// Connects a socket of the type (SOCK_STREAM, SOCK_DGRAM) to the address's host and service, bound
// to its adapter when it names one, within the connect time-out on pellard's clock.
UniqueFd ConnectAddress(const IPortAddr& address, int socketType, AbortToken& token);

// Waits for a non-blocking connect to finish; returns 0 or the socket error.
int FinishConnect(int fd, AbortToken& token, std::uint64_t deadlineMs);

}  // namespace corvel::detail
