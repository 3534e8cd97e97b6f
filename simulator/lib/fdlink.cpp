#include "simulator/lib/fdlink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "corvelport/fdport.h"
#include "pellard/winconst.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/threadname.h"

namespace ferrox::sim {

namespace {

bool IsSocket(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

// A write that never raises SIGPIPE on a socket whose peer has gone.
ssize_t WriteFd(int fd, bool socket, const void* data, std::size_t n) {
  return socket ? ::send(fd, data, n, MSG_NOSIGNAL) : ::write(fd, data, n);
}

// A bounded wait for the queue to leave before a transfer takes the line.
constexpr unsigned kFlushGuardMs = 10000;
// A dropped line writes out what was queued before it for this long at most.
constexpr unsigned kDropFlushGuardMs = 200;

}  // namespace

// The link's descriptor as a port of the system's kind, for the protocols that take the line over
// after a reply. It reads and writes a duplicate, so closing it leaves the link's line alone. What
// it read from the line and the transfer did not take is kept for the link: a command sent as soon
// as the transfer ended is not lost with the port.
class CAdoptedFdPort final : public corvel::detail::CFdPort {
 public:
  CAdoptedFdPort(int fd, std::atomic<std::size_t>& readCount, std::atomic<std::size_t>& writtenCount)
      : CFdPort(nullptr, L"simulated receiver line"),
        m_fd(fd),
        m_socket(IsSocket(fd)),
        m_readCount(readCount),
        m_writtenCount(writtenCount) {}
  ~CAdoptedFdPort() override { Close(); }

  unsigned Read(void* buffer, unsigned length) override {
    const unsigned got = CFdPort::Read(buffer, length);
    if (buffer && got > 0) {
      std::lock_guard<std::mutex> lock(m_unreadMutex);
      m_unread.erase(0, std::min<std::size_t>(got, m_unread.size()));
    }
    return got;
  }
  void Purge(std::uint32_t flags) override {
    CFdPort::Purge(flags);
    if (flags & pellard::PURGE_RXCLEAR) {
      std::lock_guard<std::mutex> lock(m_unreadMutex);
      m_unread.clear();
    }
  }
  // Ends the port; returns what it read from the line that nobody took.
  std::string CloseKeepingUnread() {
    {
      std::lock_guard<std::mutex> lock(m_unreadMutex);
      m_closing = true;
    }
    Close();
    std::lock_guard<std::mutex> lock(m_unreadMutex);
    return std::move(m_unread);
  }

 protected:
  ssize_t ReadSome(int fd, void* buffer, std::size_t n) override {
    // Under the lock the close takes: once it is closing, the line's bytes stay for the link.
    std::lock_guard<std::mutex> lock(m_unreadMutex);
    if (m_closing) {
      errno = EAGAIN;
      return -1;
    }
    const ssize_t r = ::read(fd, buffer, n);
    if (r > 0) {
      m_unread.append(static_cast<const char*>(buffer), static_cast<std::size_t>(r));
      m_readCount += static_cast<std::size_t>(r);
    }
    return r;
  }
  ssize_t WriteSome(int fd, const void* data, std::size_t n) override {
    const ssize_t w = WriteFd(fd, m_socket, data, n);
    if (w > 0) m_writtenCount += static_cast<std::size_t>(w);
    return w;
  }
  std::unique_ptr<corvel::detail::Channel> Connect(corvel::detail::AbortToken&) override {
    auto channel = std::make_unique<corvel::detail::FdChannel>();
    channel->fd.Reset(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
    if (!channel->fd) ThrowError(pellard::ErrnoToCode(errno), L"dup");
    return channel;
  }

 private:
  const int m_fd;
  const bool m_socket;
  std::atomic<std::size_t>& m_readCount;
  std::atomic<std::size_t>& m_writtenCount;
  std::mutex m_unreadMutex;
  bool m_closing = false;
  std::string m_unread;  // read from the line, not yet taken by Read, in order
};

CSimFdLink::CSimFdLink(CSimReceiver& receiver, std::wstring port, Overflow overflow, std::size_t outputLimit)
    : m_receiver(receiver), m_port(std::move(port)), m_overflow(overflow), m_limit(outputLimit) {
}

CSimFdLink::~CSimFdLink() {
  Stop();
}

void CSimFdLink::Start(int fd) {
  m_fd = fd;
  m_socket = IsSocket(fd);
  ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
  m_receiver.Attach(*this);
  m_attached = true;
  m_thread = std::thread([this] {
    NameThisThread("sim-link");
    Run();
  });
}

void CSimFdLink::Stop() {
  m_stop = true;
  m_rawStop.Set();
  Wake();
  if (m_thread.joinable()) m_thread.join();
  Release();
}

void CSimFdLink::Wake() {
  m_wake.Signal();
}

std::size_t CSimFdLink::Queued() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_queue.size();
}

void CSimFdLink::Send(std::string_view bytes) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // While a transfer has the line, nothing else goes on it.
    if (m_raw || m_dropped || m_ended) return;
    // A socket with nothing queued takes the bytes at once on the sender's thread: a client
    // streaming at 20 Hz then costs one write an epoch, not a wake of the link's thread as well.
    // What the socket does not take joins the queue whole, so that no message is cut.
    if (m_socket && m_queue.empty() && !m_held && m_attached) {
      bool failed = false;
      bytes.remove_prefix(Put(bytes, failed));
      if (bytes.empty()) return;
      m_queue.append(bytes);
    } else if (m_queue.size() + bytes.size() > m_limit) {
      if (m_overflow == Overflow::Lose) return;
      m_dropped = true;
    } else {
      m_queue.append(bytes);
    }
  }
  Wake();
}

void CSimFdLink::Drop() {
  m_dropped = true;
  std::shared_ptr<corvel::IPort> raw;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    raw = m_rawPort;
  }
  // A transfer running on the line loses it at once.
  if (raw) raw->Close();
  Wake();
}

std::size_t CSimFdLink::Put(std::string_view bytes, bool& failed) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = WriteFd(m_fd, m_socket, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      m_writtenCount += static_cast<std::size_t>(n);
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    failed = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    break;
  }
  return done;
}

bool CSimFdLink::WriteSome() {
  std::lock_guard<std::mutex> lock(m_mutex);
  bool failed = false;
  m_queue.erase(0, Put(m_queue, failed));
  if (failed) m_queue.clear();
  return !failed;
}

bool CSimFdLink::Flush(unsigned guardMs, bool evenIfDropped) {
  for (unsigned waited = 0; Queued() > 0; waited += 10) {
    if (!WriteSome() || m_stop || (m_dropped && !evenIfDropped) || waited >= guardMs) return false;
    if (Queued() == 0) break;
    pollfd out{m_fd, POLLOUT, 0};
    ::poll(&out, 1, 10);
  }
  return true;
}

ISimLink::RawAccess CSimFdLink::Raw() {
  if (std::this_thread::get_id() != m_runner.load()) return {};
  // From here output waits in the queue, which is written out before the transfer takes the line:
  // nothing sent meanwhile may reach the line between the queue and the transfer's first byte.
  const auto hold = [this](bool held) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = held;
  };
  hold(true);
  if (!Flush(kFlushGuardMs)) {
    hold(false);
    return {};
  }
  auto port = std::make_shared<CAdoptedFdPort>(m_fd, m_readCount, m_writtenCount);
  try {
    port->Open();
  } catch (const std::exception&) {
    hold(false);
    return {};
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_raw = true;
  m_rawPort = port;
  m_rawStop.Reset();
  if (m_stop) m_rawStop.Set();
  return {port.get(), &m_rawStop};
}

std::string CSimFdLink::EndRaw() {
  std::shared_ptr<CAdoptedFdPort> port;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    port = std::move(m_rawPort);
    m_raw = false;
    m_held = false;
  }
  return port ? port->CloseKeepingUnread() : std::string();
}

void CSimFdLink::Run() {
  m_runner = std::this_thread::get_id();
  char buffer[4096];
  while (!m_stop) {
    if (m_dropped) {
      // What was sent before the drop reaches the peer first, as on a line that goes down after
      // its last byte; a peer that reads nothing holds the drop up for a moment at most.
      Flush(kDropFlushGuardMs, true);
      // The port is free for the next connection before the peer can see the line go.
      Release();
      CutLine();
      break;
    }
    const bool output = Queued() > 0;
    const int events = m_wake.Wait(m_fd, static_cast<short>(POLLIN | (output ? POLLOUT : 0)));
    if (events < 0) break;
    if ((events & POLLOUT) && !WriteSome() && EndsOnHangUp()) break;
    if (events & POLLIN) {
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      if (n > 0) {
        m_readCount += static_cast<std::size_t>(n);
        // A transfer the bytes started may leave bytes it read for the receiver.
        for (std::string bytes(buffer, static_cast<std::size_t>(n)); !bytes.empty(); bytes = EndRaw()) {
          m_receiver.OnBytes(*this, bytes);
        }
        continue;
      }
      if (n == 0 && EndsOnHangUp()) break;
      if (n < 0 && errno != EAGAIN && errno != EINTR && EndsOnHangUp()) break;
    }
    if (events & (POLLHUP | POLLERR)) {
      if (EndsOnHangUp()) break;
      // Nobody has the line open at the moment; look again a little later rather than spin.
      ::poll(nullptr, 0, 20);
    }
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
  }
  Release();
  m_ended = true;
  OnEnded();
}

void CSimFdLink::Release() {
  // Only the link's thread, or Stop once it has ended, gets here.
  if (!m_attached) return;
  OnRelease();
  {
    // A sender writing on the line holds the lock: once released, nobody writes on the descriptor
    // but the link's thread, which may cut it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_attached = false;
  }
  m_receiver.Detach(*this);
}

}  // namespace ferrox::sim
