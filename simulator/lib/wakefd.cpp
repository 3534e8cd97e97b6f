#include "simulator/lib/wakefd.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace ferrox::sim {

CWakeFd::CWakeFd() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (m_fd < 0) throw std::runtime_error("eventfd failed");
}

CWakeFd::~CWakeFd() {
  ::close(m_fd);
}

void CWakeFd::Signal() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(m_fd, &one, sizeof one);
}

int CWakeFd::Wait(int fd, short events) {
  return Wait(fd, events, -1);
}

int CWakeFd::Wait(int fd, short events, int timeoutMs) {
  pollfd fds[2] = {{fd, events, 0}, {m_fd, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeoutMs);
  if (ready < 0) return errno == EINTR ? 0 : -1;
  if (ready == 0) return 0;
  if (fds[1].revents & POLLIN) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t r = ::read(m_fd, &count, sizeof count);
    // The signal is used up here: were fd's readiness reported instead, a loop that waits while
    // fd is ready would never see it and wait on for a signal that has already come.
    return 0;
  }
  return fds[0].revents;
}

}  // namespace ferrox::sim
