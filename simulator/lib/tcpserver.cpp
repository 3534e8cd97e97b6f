/*
 * Accepts TCP clients on one thread and gives each its own Connection, a link to a free port of
 * the receiver. Run hands RunAcceptLoop two callbacks: one reaps ended connections, the other
 * picks a port and adds a Connection to the list. A connection that ends signals m_wake, so that
 * the accept thread can clear it. m_mutex guards the list, which the accept thread shares with
 * callers of Connections and DropAll.
 */
#include "simulator/lib/tcpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "simulator/lib/acceptloop.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcplisten.h"
#include "simulator/lib/threadname.h"

namespace ferrox::sim {

class CSimTcpServer::Connection : public CSimFdLink {
 public:
  Connection(CSimReceiver& receiver, int fd, std::wstring port, std::size_t limit, std::function<void()> ended)
      : CSimFdLink(receiver, std::move(port), Overflow::Drop, limit),
        m_receiver(receiver),
        m_socket(fd),
        m_ended(std::move(ended)) {
    // Started in the body, once m_receiver, m_socket and m_ended are set, since the overrides
    // below use them.
    Start(m_socket);
  }
  ~Connection() override {
    // Stop has to come before the close and before the members go: the overrides use m_socket and
    // m_ended.
    Stop();
    ::close(m_socket);
  }

 protected:
  void CutLine() override { ::shutdown(m_socket, SHUT_RDWR); }
  bool EndsOnHangUp() const override { return true; }
  // The next client on the port starts quiet.
  void OnRelease() override { m_receiver.SetValue(L"/par/out/" + PortName(), L"{}"); }
  void OnEnded() override { m_ended(); }

 private:
  CSimReceiver& m_receiver;
  const int m_socket;
  std::function<void()> m_ended;
};

CSimTcpServer::CSimTcpServer(CSimReceiver& receiver, std::uint16_t port, std::wstring receiverPort,
                             const std::string& address, std::size_t outputLimit)
    : m_receiver(receiver), m_receiverPort(std::move(receiverPort)), m_outputLimit(outputLimit) {
  in_addr ip{};
  if (::inet_pton(AF_INET, address.c_str(), &ip) != 1) throw std::runtime_error("not an IPv4 address: " + address);
  m_listen = ListenTcp(ip, port, m_portNumber);
  if (m_listen < 0) {
    throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno));
  }
  m_thread = std::thread([this] {
    NameThisThread("sim-tcp");
    Run();
  });
}

CSimTcpServer::~CSimTcpServer() {
  // Set before Wake, so the woken loop finds the flag; after the join nothing more is added to the
  // list.
  m_stop = true;
  Wake();
  if (m_thread.joinable()) m_thread.join();
  std::list<std::unique_ptr<Connection>> connections;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    connections.swap(m_connections);
  }
  connections.clear();
  ::close(m_listen);
}

void CSimTcpServer::Wake() {
  m_wake.Signal();
}

std::size_t CSimTcpServer::Connections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::size_t open = 0;
  for (const auto& connection : m_connections) open += connection->Ended() ? 0 : 1;
  return open;
}

void CSimTcpServer::DropAll() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& connection : m_connections) connection->Drop();
}

// Reads m_connections without locking, so the caller must hold m_mutex.
std::wstring CSimTcpServer::FreePort() const {
  // The family's ports run from the given one's letter to z; a port is free when no link of the
  // receiver (of any server) holds it.
  std::wstring port = m_receiverPort;
  // back() on an empty string is undefined; the empty result makes Run close the client.
  if (port.empty()) return port;
  const std::vector<std::wstring> taken = m_receiver.LinkPorts();
  // With "dev/tcp/a" given and a and b held, the third pass returns "dev/tcp/c".
  for (wchar_t letter = port.back(); letter <= L'z'; ++letter) {
    port.back() = letter;
    bool held = std::find(taken.begin(), taken.end(), port) != taken.end();
    for (const auto& connection : m_connections)
      held = held || (!connection->Released() && connection->PortName() == port);
    if (!held) return port;
  }
  return {};
}

void CSimTcpServer::Reap() {
  // Destroyed after the lock is released, so stopping a connection doesn't hold up Connections or
  // DropAll.
  std::list<std::unique_ptr<Connection>> ended;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      if ((*it)->Ended()) {
        ended.push_back(std::move(*it));
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void CSimTcpServer::Run() {
  RunAcceptLoop(m_listen, m_wake, m_stop, [this] { Reap(); }, [this](int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Servers of one receiver pick their ports in turn.
    static std::mutex picking;
    // Held until the new Connection exists: m_mutex covers this server's list alone, so two
    // servers could otherwise choose the same port.
    std::lock_guard<std::mutex> pick(picking);
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::wstring port = FreePort();
    if (port.empty()) {
      ::close(fd);  // every port of the family is taken
      return;
    }
    if (port != m_receiverPort) m_receiver.EnsurePort(port, m_receiverPort);
    m_connections.push_back(std::make_unique<Connection>(m_receiver, fd, port, m_outputLimit, [this] { Wake(); }));
  });
}

}  // namespace ferrox::sim
