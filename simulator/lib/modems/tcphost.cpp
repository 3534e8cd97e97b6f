/*
 * Relays bytes between a TCP client and a pty slave on a thread of its own. Run waits for a client
 * and hands it to Serve, which polls both sides, the listener and the wake descriptor until the
 * client goes or the host stops. Serve opens and closes the slave for each client, while Run
 * closes the client's socket. Stopping takes the flag and the eventfd together: the flag says why,
 * the eventfd ends a poll that has no timeout.
 */
#include "simulator/lib/modems/tcphost.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "simulator/lib/modems/ptypeer.h"
#include "simulator/lib/tcplisten.h"

namespace ferrox::sim {

namespace {

// Writes all of it; false when the descriptor fails (a client gone).
bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    // Both descriptors are non-blocking, so a full buffer shows up as EAGAIN. Waiting for room and
    // trying again keeps the remaining bytes, in order.
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

CSimModemTcpHost::CSimModemTcpHost(ISimWire& wire, unsigned fallbackRate, std::uint16_t port,
                                   const std::string& bind)
    : m_wire(wire), m_fallbackRate(fallbackRate) {
  in_addr address{};
  if (::inet_pton(AF_INET, bind.c_str(), &address) != 1)
    throw std::runtime_error("not an IPv4 address: " + bind);
  m_listen = ListenTcp(address, port, m_port);
  if (m_listen < 0)
    throw std::runtime_error("cannot listen on " + bind + ":" + std::to_string(port) + ": " + std::strerror(errno));
  m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // The destructor does not run when a constructor throws, so the listener is closed by hand.
  if (m_wake < 0) {
    ::close(m_listen);
    throw std::runtime_error("no eventfd");
  }
  m_wire.SetRatesApply(false);
  // Started last, because Run uses both descriptors at once.
  m_thread = std::thread([this] { Run(); });
}

CSimModemTcpHost::~CSimModemTcpHost() {
  // The flag is set before the wake, so the woken thread sees it. The descriptors are closed after
  // the join, when nothing polls them any more.
  m_stop = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t w = ::write(m_wake, &one, sizeof one);
  m_thread.join();
  ::close(m_listen);
  ::close(m_wake);
}

void CSimModemTcpHost::Run() {
  while (!m_stop) {
    pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (m_stop) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) continue;
    ++m_clients;
    const bool goOn = Serve(client);
    ::close(client);
    if (!goOn) return;
  }
}

void CSimModemTcpHost::FollowRate(int slave, unsigned& speed) const {
  unsigned rate = m_wire.Rate();
  if (rate == 0) rate = m_fallbackRate;
  // speed is the rate last set on this slave. Serve starts it at 0, which differs from any real
  // rate, so the first call sets the line.
  if (rate == speed) return;
  for (const LineSpeed& row : LineSpeeds()) {
    if (row.rate != rate) continue;
    termios t{};
    if (::tcgetattr(slave, &t) != 0) return;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, row.speed);
    ::cfsetospeed(&t, row.speed);
    // speed changes on success alone, so a failed setting is tried again at the client's next
    // bytes.
    if (::tcsetattr(slave, TCSANOW, &t) == 0) speed = rate;
    return;
  }
}

bool CSimModemTcpHost::Serve(int client) {
  const int slave = ::open(m_wire.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return true;
  unsigned speed = 0;
  FollowRate(slave, speed);
  char buffer[4096];
  bool goOn = true;
  for (;;) {
    pollfd fds[4] = {{client, POLLIN, 0}, {slave, POLLIN, 0}, {m_wake, POLLIN, 0}, {m_listen, POLLIN, 0}};
    if (::poll(fds, 4, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (m_stop) {
      goOn = false;
      break;
    }
    if (fds[1].revents & POLLIN) {
      const ssize_t n = ::read(slave, buffer, sizeof buffer);
      if (n > 0 && !WriteAll(client, buffer, static_cast<std::size_t>(n))) break;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
      // Checked after the read, so the bytes that reveal the drop are discarded, not relayed.
      if (m_wire.Dropped()) break;
      if (n > 0) {
        FollowRate(slave, speed);
        if (!WriteAll(slave, buffer, static_cast<std::size_t>(n))) break;
      }
    }
    // One client at a time: another one while this one stays is refused.
    if (fds[3].revents & POLLIN) {
      // Accepting takes the connection off the queue; left there, it would make each poll return
      // at once.
      const int other = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (other >= 0) ::close(other);
    }
  }
  ::close(slave);
  return goOn;
}

}  // namespace ferrox::sim
