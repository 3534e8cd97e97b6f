// The simulated receiver on a TCP port: every connection is a link of its own to a receiver port
// of the TCP server family, the first free one from the port given ("dev/tcp/a", then
// "dev/tcp/b" ...), with its own output queue. A port a connection takes gets the parameters of
// the first one when the tree lacks them; when the connection ends its message output is
// switched off, so the next client on that port starts quiet.
//
// Drop ends that one connection; the server goes on listening, so a client can connect again. A
// client that stops reading is dropped once its output queue is over its limit, and never holds
// up another.
//
// Thread safety: as ISimLink for each connection; one thread accepts and clears ended
// connections, each connection has its own thread (CSimFdLink).
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/lib/fdlink.h"

namespace ferrox::sim {

class CSimReceiver;

class CSimTcpServer {
 public:
  // Listens on the address (127.0.0.1 unless given) at the port (0: a free port the system
  // picks); raises std::runtime_error when it cannot.
  CSimTcpServer(CSimReceiver& receiver, std::uint16_t port = 0, std::wstring receiverPort = L"dev/tcp/a",
                const std::string& address = "127.0.0.1",
                std::size_t outputLimit = CSimFdLink::kDefaultOutputLimit);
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
  void Reap();
  std::wstring FreePort() const;

  CSimReceiver& m_receiver;
  const std::wstring m_receiverPort;
  const std::size_t m_outputLimit;
  int m_listen = -1;
  CWakeFd m_wake;
  std::uint16_t m_portNumber = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;  // the connection list
  std::list<std::unique_ptr<Connection>> m_connections;
  std::thread m_thread;
};

}  // namespace ferrox::sim
