#include "simulator/lib/tcplisten.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace ferrox::sim {

int ListenTcp(in_addr address, std::uint16_t port, std::uint16_t& bound) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr = address;
  addr.sin_port = htons(port);
  socklen_t length = sizeof addr;
  // The kernel takes the backlog down to its own maximum (net.core.somaxconn): a burst of clients
  // waits there instead of having its connections dropped.
  if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, std::numeric_limits<int>::max()) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  bound = ntohs(addr.sin_port);
  return fd;
}

}  // namespace ferrox::sim
