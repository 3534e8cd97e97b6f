// A loopback TCP socket bound to a free port; listening unless told otherwise. A bound socket
// that does not listen keeps its port closed: nothing else can take it while the test runs.
//
// Thread safety: one owner.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace ferrox::test {

class LoopbackSocket {
 public:
  explicit LoopbackSocket(bool listen, int backlog = 8) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0) ADD_FAILURE() << "bind";
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    if (listen && ::listen(m_fd, backlog) != 0) ADD_FAILURE() << "listen";
  }
  ~LoopbackSocket() { ::close(m_fd); }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;
  std::uint16_t port() const { return m_port; }
  int fd() const { return m_fd; }

 private:
  int m_fd;
  std::uint16_t m_port;
};

// A client socket connected to the loopback port; with receiveBuffer, that small a receive buffer
// (set before the connection, so the window is small from the start).
inline int ConnectLoopback(std::uint16_t port, int receiveBuffer = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  return fd;
}

}  // namespace ferrox::test
