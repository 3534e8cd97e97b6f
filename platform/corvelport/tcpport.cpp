#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "corvelport/netports.h"
#include "internal/netsocket.h"

namespace corvel::detail {

CTcpPort::CTcpPort(std::shared_ptr<const IPortAddr> address) : CFdPort(address, NetDisplay(address)) {}

CTcpPort::~CTcpPort() {
  Close();
}

std::unique_ptr<Channel> CTcpPort::Connect(AbortToken& token) {
  auto address = GetAddress();
  if (!address) ThrowError(87, L"no address");
  auto channel = std::make_unique<FdChannel>();
  channel->fd = ConnectAddress(*address, SOCK_STREAM, token);
  const int one = 1;
  ::setsockopt(channel->fd.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(channel->fd.Get(), SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  return channel;
}

ssize_t CTcpPort::ReadSome(int fd, void* buffer, std::size_t n) {
  return ::recv(fd, buffer, n, 0);
}

ssize_t CTcpPort::WriteSome(int fd, const void* data, std::size_t n) {
  return ::send(fd, data, n, MSG_NOSIGNAL);
}

}  // namespace corvel::detail
