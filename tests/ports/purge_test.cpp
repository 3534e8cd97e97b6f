// A purge while the port's I/O thread is between taking bytes from the descriptor or the queue
// and booking them: the I/O thread is held at that point by a gate the test opens, over one end
// of a socket pair whose other end the test reads and writes.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "corvelport/fdport.h"
#include "pellard/winconst.h"
#include "port_test_util.h"

namespace ferrox::test::ports {
namespace {

using corvel::detail::CFdPort;
using corvel::detail::UniqueFd;

// Holds the I/O thread once, just after it read or wrote, until Open is called.
class Gate {
 public:
  void Arm() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = true;
  }
  // On the I/O thread.
  void PassOrWait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_armed) return;
    m_armed = false;
    m_held = true;
    m_changed.notify_all();
    m_changed.wait_for(lock, std::chrono::milliseconds(kGuardMs), [&] { return m_open; });
  }
  bool WaitHeld() {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kGuardMs), [&] { return m_held; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_armed = false;
  bool m_held = false;
  bool m_open = false;
};

class CGatedPort final : public CFdPort {
 public:
  CGatedPort(int fd, Gate& reads, Gate& writes)
      : CFdPort(nullptr, L"gated"), m_fd(fd), m_reads(reads), m_writes(writes) {}
  ~CGatedPort() override { Close(); }

 protected:
  std::unique_ptr<corvel::detail::Channel> Connect(corvel::detail::AbortToken&) override {
    auto channel = std::make_unique<corvel::detail::FdChannel>();
    channel->fd.Reset(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
    ::fcntl(channel->fd.Get(), F_SETFL, O_NONBLOCK);
    return channel;
  }
  ssize_t ReadSome(int fd, void* buffer, std::size_t n) override {
    const ssize_t r = CFdPort::ReadSome(fd, buffer, n);
    if (r > 0) m_reads.PassOrWait();
    return r;
  }
  ssize_t WriteSome(int fd, const void* data, std::size_t n) override {
    const ssize_t w = CFdPort::WriteSome(fd, data, n);
    if (w > 0) m_writes.PassOrWait();
    return w;
  }

 private:
  const int m_fd;
  Gate& m_reads;
  Gate& m_writes;
};

class PortPurge : public ::testing::Test {
 protected:
  PortPurge() {
    int fds[2] = {-1, -1};
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    m_near.Reset(fds[0]);
    m_far.Reset(fds[1]);
    port = std::make_shared<CGatedPort>(m_near.Get(), reads, writes);
    port->Open();
  }
  ~PortPurge() override { port->Close(); }

  void FarWrite(const std::string& bytes) {
    EXPECT_EQ(::write(m_far.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What reaches the far end until it ends with last (or the guard passes).
  std::string FarReadUntil(char last) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
    while ((got.empty() || got.back() != last) && std::chrono::steady_clock::now() < end) {
      pollfd in{m_far.Get(), POLLIN, 0};
      if (::poll(&in, 1, 100) <= 0) continue;
      char buffer[64];
      const ssize_t r = ::read(m_far.Get(), buffer, sizeof buffer);
      if (r > 0) got.append(buffer, static_cast<std::size_t>(r));
    }
    return got;
  }
  std::string PortReadUntil(char last) {
    auto data = Subscribed(port, corvel::IPort::EVENT_DATA);
    std::string got;
    while (got.empty() || got.back() != last) {
      char buffer[64];
      const unsigned r = port->Read(buffer, sizeof buffer);
      if (r > 0) {
        got.append(buffer, r);
      } else if (!AwaitReal(data)) {
        break;
      }
    }
    return got;
  }

  Gate reads;
  Gate writes;
  UniqueFd m_near;
  UniqueFd m_far;
  std::shared_ptr<CGatedPort> port;
};

// A purge of the output while bytes taken before it are being written: the bytes written after
// the purge all leave (an answer must never go with the purged output).
TEST_F(PortPurge, OutputWrittenAfterAPurgeLeavesWhileThePurgedOutputIsOnItsWay) {
  writes.Arm();
  ASSERT_EQ(port->Write("UUUU", 4), 4u);
  ASSERT_TRUE(writes.WaitHeld());
  port->Purge(pellard::PURGE_TXCLEAR | pellard::PURGE_TXABORT);
  ASSERT_EQ(port->Write("\x06", 1), 1u);
  writes.Open();
  EXPECT_EQ(FarReadUntil('\x06'), "UUUU\x06");
}

// A purge of the input while bytes read before it are on their way into the buffer: those are
// gone, what arrives after the purge is read.
TEST_F(PortPurge, InputReadBeforeAPurgeIsGoneAndInputAfterItIsKept) {
  reads.Arm();
  FarWrite("X");
  ASSERT_TRUE(reads.WaitHeld());
  port->Purge(pellard::PURGE_RXCLEAR | pellard::PURGE_RXABORT);
  reads.Open();
  FarWrite("Y");
  EXPECT_EQ(PortReadUntil('Y'), "Y");
}

}  // namespace
}  // namespace ferrox::test::ports
