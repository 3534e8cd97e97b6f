// CSimModemTcpHost: a simulated modem on a loopback TCP port, for a host that connects to the
// device by TCP instead of opening a serial port. The device runs on its pty; the host relays
// between one client at a time and the pty's slave, whose speed it keeps at the device's rate, and
// no rates apply on the connection (see ISimWire::SetRatesApply). A second client while one is
// connected is refused (closed at once); a client that goes away leaves the device as it is for
// the next one. After a drop fault the client is cut off at its next bytes.
//
// Thread safety: every member may be called from any thread; the relay runs its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "simulator/lib/modems/simwire.h"

namespace ferrox::sim {

class CSimModemTcpHost {
 public:
  // Listens on bind:port (0: a free port); raises std::runtime_error when it cannot. The wire
  // (a pty form) must outlive the host; fallbackRate is the line's speed while the device has no
  // rate of its own.
  CSimModemTcpHost(ISimWire& wire, unsigned fallbackRate, std::uint16_t port,
                   const std::string& bind = "127.0.0.1");
  ~CSimModemTcpHost();
  CSimModemTcpHost(const CSimModemTcpHost&) = delete;
  CSimModemTcpHost& operator=(const CSimModemTcpHost&) = delete;

  std::uint16_t Port() const { return m_port; }
  // Clients served so far (the one connected now included).
  unsigned Clients() const { return m_clients; }

 private:
  void Run();
  // Relays for one client until it goes away or the host stops; false when the host stops.
  bool Serve(int client);
  void FollowRate(int slave, unsigned& speed) const;

  ISimWire& m_wire;
  const unsigned m_fallbackRate;
  int m_listen = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<unsigned> m_clients{0};
  int m_wake = -1;  // an eventfd that ends the relay's waits
  std::thread m_thread;
};

}  // namespace ferrox::sim
