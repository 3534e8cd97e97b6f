// Socket drivers: TCP client, connected UDP, Bluetooth RFCOMM, and the Bluetooth LE stand-in.
//
// TCP: the host and service ("Service" is a port number or a service name) are resolved on a
// helper thread and connected without blocking, both bounded by kConnectTimeoutMs on pellard's
// clock and ended by Close. TCP_NODELAY is on (replies are short command lines) and so is
// SO_KEEPALIVE. "Adapter" binds the socket to that local address, or to that interface when it
// is not an address. End of stream is 1226, a reset 10054.
//
// UDP: one remote address and port. Each datagram is one record of the receive buffer and one
// Write is one datagram of at most 65507 bytes (a longer Write is accepted partly). An ICMP
// refusal (no one listens yet) is counted, not a failure.
//
// Bluetooth RFCOMM: the device address of the address's "PhysicalName" and the channel of its
// "Service" (1 when it has none). Pairing is the system's: a device that needs a PIN is paired
// with the desktop's Bluetooth tools first.
//
// Bluetooth LE: no serial-over-GATT profile is defined, so Open raises 50.
//
// Thread safety: as IPort.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "corvelport/fdport.h"

namespace corvel::detail {

inline constexpr std::uint32_t kConnectTimeoutMs = 10000;

// Resolves and connects a socket of the type (SOCK_STREAM, SOCK_DGRAM), bound to `adapter` when
// it is not empty. Raises the program's codes (1225 refused, 1460 time-out, 11001 unknown host,
// 995 aborted).
UniqueFd ConnectSocket(const std::string& host, const std::string& service, int socketType,
                       const std::string& adapter, AbortToken& token, std::uint64_t deadlineMs);

class CTcpPort final : public CFdPort {
 public:
  explicit CTcpPort(std::shared_ptr<const IPortAddr> address);
  ~CTcpPort() override;

 protected:
  std::unique_ptr<Channel> Connect(AbortToken& token) override;
  ssize_t ReadSome(int fd, void* buffer, std::size_t n) override;
  ssize_t WriteSome(int fd, const void* data, std::size_t n) override;
};

class CUdpPort final : public CFdPort {
 public:
  explicit CUdpPort(std::shared_ptr<const IPortAddr> address);
  ~CUdpPort() override;
  // ICMP refusals seen since the port was created.
  unsigned GetRefusedCount() const { return m_refused.load(); }

 protected:
  std::unique_ptr<Channel> Connect(AbortToken& token) override;
  ssize_t ReadSome(int fd, void* buffer, std::size_t n) override;
  ssize_t WriteSome(int fd, const void* data, std::size_t n) override;
  std::uint32_t EndOfStreamCode() const override { return 0; }
  bool IsTransientError(int err) const override;

 private:
  mutable std::atomic<unsigned> m_refused{0};
};

class CRfcommPort final : public CFdPort {
 public:
  explicit CRfcommPort(std::shared_ptr<const IPortAddr> address);
  ~CRfcommPort() override;

 protected:
  std::unique_ptr<Channel> Connect(AbortToken& token) override;
  ssize_t WriteSome(int fd, const void* data, std::size_t n) override;
};

class CBlePort final : public CPortCore {
 public:
  explicit CBlePort(std::shared_ptr<const IPortAddr> address);

 protected:
  std::unique_ptr<Channel> Connect(AbortToken& token) override;
  void Attach(std::unique_ptr<Channel> channel) override { (void)channel; }
  void Detach() override {}
};

// Whether the machine has a Bluetooth adapter the kernel knows.
bool HasBluetoothAdapter();

}  // namespace corvel::detail
