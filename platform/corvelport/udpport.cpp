#include <sys/socket.h>

#include <cerrno>

#include "corvelport/netports.h"
#include "internal/netsocket.h"

namespace corvel::detail {

namespace {
PortLimits DatagramLimits() {
  PortLimits limits;
  limits.datagrams = true;
  return limits;
}
}  // namespace

CUdpPort::CUdpPort(std::shared_ptr<const IPortAddr> address)
    : CFdPort(address, NetDisplay(address), DatagramLimits()) {}

CUdpPort::~CUdpPort() {
  Close();
}

std::unique_ptr<Channel> CUdpPort::Connect(AbortToken& token) {
  auto address = GetAddress();
  if (!address) ThrowError(87, L"no address");
  auto channel = std::make_unique<FdChannel>();
  channel->fd = ConnectAddress(*address, SOCK_DGRAM, token);
  return channel;
}

ssize_t CUdpPort::ReadSome(int fd, void* buffer, std::size_t n) {
  return ::recv(fd, buffer, n, 0);
}

ssize_t CUdpPort::WriteSome(int fd, const void* data, std::size_t n) {
  return ::send(fd, data, n, MSG_NOSIGNAL);
}

bool CUdpPort::IsTransientError(int err) const {
  if (err == ECONNREFUSED) {
    ++m_refused;
    return true;
  }
  return CFdPort::IsTransientError(err);
}

}  // namespace corvel::detail
