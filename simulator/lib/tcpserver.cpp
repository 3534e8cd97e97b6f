#include "simulator/lib/tcpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

class CSimTcpServer::Connection : public ISimLink {
 public:
  Connection(int fd, std::wstring port, std::function<void()> wake)
      : m_fd(fd), m_port(std::move(port)), m_wake(std::move(wake)) {}
  ~Connection() override { ::close(m_fd); }

  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override {
    std::lock_guard<std::mutex> lock(m_sendMutex);
    while (!bytes.empty() && !m_dropped) {
      const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        return;  // the peer is gone
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void Drop() override {
    m_dropped = true;
    ::shutdown(m_fd, SHUT_RDWR);
    m_wake();
  }
  int Fd() const { return m_fd; }
  bool Dropped() const { return m_dropped; }

 private:
  const int m_fd;
  const std::wstring m_port;
  std::function<void()> m_wake;
  std::mutex m_sendMutex;
  std::atomic<bool> m_dropped{false};
};

CSimTcpServer::CSimTcpServer(CSimReceiver& receiver, std::uint16_t port, std::wstring receiverPort,
                             const std::string& address)
    : m_receiver(receiver), m_receiverPort(std::move(receiverPort)) {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listen < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  const int on = 1;
  ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
    ::close(m_listen);
    throw std::runtime_error("not an IPv4 address: " + address);
  }
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 8) != 0) {
    const std::string error = std::strerror(errno);
    ::close(m_listen);
    throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " + error);
  }
  socklen_t length = sizeof addr;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
  m_portNumber = ntohs(addr.sin_port);
  m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m_thread = std::thread([this] { Run(); });
}

CSimTcpServer::~CSimTcpServer() {
  m_stop = true;
  Wake();
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& connection : m_connections) m_receiver.Detach(*connection);
  m_connections.clear();
  ::close(m_listen);
  ::close(m_wake);
}

void CSimTcpServer::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(m_wake, &one, sizeof one);
}

std::size_t CSimTcpServer::Connections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_connections.size();
}

void CSimTcpServer::DropAll() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& connection : m_connections) connection->Drop();
}

void CSimTcpServer::Run() {
  char buffer[4096];
  while (!m_stop) {
    std::vector<pollfd> fds{{m_wake, POLLIN, 0}, {m_listen, POLLIN, 0}};
    std::vector<Connection*> polled;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (auto& connection : m_connections) {
        fds.push_back({connection->Fd(), POLLIN, 0});
        polled.push_back(connection.get());
      }
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t r = ::read(m_wake, &count, sizeof count);
    }
    if (fds[1].revents & POLLIN) {
      const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>(fd, m_receiverPort, [this] { Wake(); });
        m_receiver.Attach(*connection);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connections.push_back(std::move(connection));
      }
    }
    std::vector<Connection*> finished;
    for (std::size_t i = 0; i < polled.size(); ++i) {
      Connection* connection = polled[i];
      const short events = fds[i + 2].revents;
      bool gone = connection->Dropped();
      if (!gone && (events & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(connection->Fd(), buffer, sizeof buffer, 0);
        if (n > 0) {
          m_receiver.OnBytes(*connection, std::string_view(buffer, static_cast<std::size_t>(n)));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          gone = true;
        }
      }
      if (gone || connection->Dropped()) finished.push_back(connection);
    }
    for (Connection* connection : finished) {
      m_receiver.Detach(*connection);
      std::lock_guard<std::mutex> lock(m_mutex);
      m_connections.remove_if([&](const auto& c) { return c.get() == connection; });
    }
  }
}

}  // namespace ferrox::sim
