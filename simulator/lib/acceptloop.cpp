#include "simulator/lib/acceptloop.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace ferrox::sim {

namespace {

constexpr int kPauseMs = 100;

}  // namespace

void PauseAccepting(CWakeFd& wake) {
  wake.Wait(-1, 0, kPauseMs);
}

void RunAcceptLoop(int listen, CWakeFd& wake, const std::atomic<bool>& stop, const std::function<void()>& reap,
                   const std::function<void(int fd)>& take) {
  while (!stop) {
    const int events = wake.Wait(listen, POLLIN);
    if (events < 0) return;
    // A connection that ends wakes the loop too: its descriptor goes at once, not at the next
    // accept, which may never come while descriptors are short.
    reap();
    if (!(events & POLLIN)) continue;
    const int fd = ::accept4(listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      take(fd);
    } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      PauseAccepting(wake);
    }
  }
}

}  // namespace ferrox::sim
