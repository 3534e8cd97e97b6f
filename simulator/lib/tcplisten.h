// The listening socket of a simulated TCP service (the receiver's TCP ports, the built-in NTRIP
// caster): bound to one IPv4 address and port (0: a free one), address reuse on, close-on-exec,
// and the system's largest backlog.
//
// Thread safety: a pure function.
#pragma once

#include <netinet/in.h>

#include <cstdint>

namespace ferrox::sim {

// The listening descriptor, and in bound the port it listens on; -1 with errno kept when the
// socket cannot be made, bound or listened on.
int ListenTcp(in_addr address, std::uint16_t port, std::uint16_t& bound);

}  // namespace ferrox::sim
