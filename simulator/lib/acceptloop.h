// The accept loop of a simulated TCP service (the receiver's TCP ports, the built-in NTRIP
// caster): waits on the listening socket and the service's wake, clears ended connections at
// every wake, and hands each accepted descriptor on. When the process is out of descriptors (or
// memory for a socket) the client stays in the backlog and the listening socket stays ready: the
// loop pauses a moment then, rather than spin, and takes the client once a descriptor is free.
//
// Thread safety: runs on the service's own thread; stop and the wake may be set from any thread.
#pragma once

#include <atomic>
#include <functional>

#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

// Runs until stop is set (and the wake signalled) or the wait fails.
void RunAcceptLoop(int listen, CWakeFd& wake, const std::atomic<bool>& stop, const std::function<void()>& reap,
                   const std::function<void(int fd)>& take);
// The pause of the loop, for a service that cannot take an accepted client for want of
// descriptors or threads; ends early when woken.
void PauseAccepting(CWakeFd& wake);

}  // namespace ferrox::sim
