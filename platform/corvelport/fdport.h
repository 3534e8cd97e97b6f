// Ports over a file descriptor (ttys, sockets): one I/O thread per open port polls the descriptor
// and a wake eventfd, reads into the receive buffer and writes from the transmit queue.
//
// Thread safety: as CPortCore. The hooks below run on the I/O thread unless noted.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "corvelport/portcore.h"

namespace corvel::detail {

// Owns a descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : m_fd(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  int Get() const { return m_fd; }
  int Release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void Reset(int fd = -1);
  explicit operator bool() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

struct FdChannel : Channel {
  UniqueFd fd;
};

// Waits until fd is ready for `events` (POLLIN/POLLOUT), the abort token fires or the deadline on
// pellard's clock passes. Returns the poll revents of fd, 0 on time-out; raises 995 on abort and
// the errno's code when poll fails.
short WaitFdOrAbort(int fd, short events, AbortToken& token, std::uint64_t deadlineMs);

class CFdPort : public CPortCore {
 public:
  ~CFdPort() override;

 protected:
  CFdPort(std::shared_ptr<const IPortAddr> address, pellard::ustring displayName, PortLimits limits = {});

  void Attach(std::unique_ptr<Channel> channel) override;
  void Detach() override;
  void Wake() override;

  // Reads one chunk (or one datagram). Returns what read(2) returns; errno as read(2) sets it.
  virtual ssize_t ReadSome(int fd, void* buffer, std::size_t n);
  // Writes what it can (one datagram at most); returns what write(2) returns.
  virtual ssize_t WriteSome(int fd, const void* data, std::size_t n);
  // The failure a read of 0 bytes (end of stream) means; 0 = not a failure (keep reading).
  virtual std::uint32_t EndOfStreamCode() const { return 1226; }
  // An errno from read or write that is not a failure of the link (counted and ignored).
  virtual bool IsTransientError(int err) const;
  // Poll period of Tick in ms (-1: no tick).
  virtual int TickPeriodMs() const { return -1; }
  // Called every TickPeriodMs on the I/O thread (modem lines).
  virtual void Tick(int fd) { (void)fd; }
  // Called on the closing thread after the I/O thread has stopped, just before fd is closed.
  virtual void BeforeClose(int fd) { (void)fd; }
  // The descriptor of the running channel, -1 when detached (any thread, under m_mutex).
  int CurrentFd() const;

 private:
  void Loop(int fd);
  bool HandleRead(int fd);
  bool HandleWrite(int fd);

  std::unique_ptr<FdChannel> m_channel;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  UniqueFd m_wake;
  // The loop thread's one buffer for every read and write, made once: a chunk made and cleared
  // at each read would cost more than the read at a stream's rates.
  std::unique_ptr<std::uint8_t[]> m_chunk;
};

}  // namespace corvel::detail
