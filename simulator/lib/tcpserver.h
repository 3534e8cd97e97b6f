// The simulated receiver on a loopback TCP port: every connection is a link to the receiver port
// given (a receiver's TCP server port, "dev/tcp/a").
//
// Drop ends that one connection; the server goes on listening, so a client can connect again.
//
// Thread safety: as ISimLink for each connection; one thread serves the listening socket and every
// connection.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/lib/link.h"

namespace ferrox::sim {

class CSimReceiver;

class CSimTcpServer {
 public:
  // Listens on 127.0.0.1 at the port (0: a free port the system picks); raises std::runtime_error
  // when it cannot.
  CSimTcpServer(CSimReceiver& receiver, std::uint16_t port = 0, std::wstring receiverPort = L"dev/tcp/a",
                const std::string& address = "127.0.0.1");
  ~CSimTcpServer();
  CSimTcpServer(const CSimTcpServer&) = delete;
  CSimTcpServer& operator=(const CSimTcpServer&) = delete;

  std::uint16_t Port() const { return m_portNumber; }
  // Connections open now.
  std::size_t Connections() const;
  // Ends every connection as if their cables were pulled.
  void DropAll();

  class Connection;

 private:
  void Run();
  void Wake();

  CSimReceiver& m_receiver;
  const std::wstring m_receiverPort;
  int m_listen = -1;
  int m_wake = -1;
  std::uint16_t m_portNumber = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;  // the connection list
  std::list<std::unique_ptr<Connection>> m_connections;
  std::thread m_thread;
};

}  // namespace ferrox::sim
