#include "simulator/lib/fdlink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "corvelport/fdport.h"
#include "pellard/winconst.h"
#include "simulator/lib/simreceiver.h"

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

// The link's descriptor as a port of the system's kind, for the protocols that take the line over
// after a reply. It reads and writes a duplicate, so closing it leaves the link's line alone.
// Every byte it moves is counted into `carried`, which must outlive it.
class CAdoptedFdPort final : public corvel::detail::CFdPort {
 public:
  CAdoptedFdPort(int fd, std::atomic<std::uint64_t>& carried)
      : CFdPort(nullptr, L"simulated receiver line"), m_fd(fd), m_socket(IsSocket(fd)), m_carried(carried) {}
  ~CAdoptedFdPort() override { Close(); }

  // Bytes the transfer has written that the port's thread has not yet put on the line.
  std::size_t Unsent() const { return TxSize(); }

  unsigned Read(void* buffer, unsigned length) override {
    const unsigned n = CFdPort::Read(buffer, length);
    if (buffer && n) {
      std::lock_guard<std::mutex> lock(m_unreadMutex);
      m_unread.erase(0, n);
    }
    return n;
  }
  // A purge of the input drops what was read and not yet taken too: the loader that purges means
  // the line's bytes so far, and none of them is the receiver's.
  void Purge(std::uint32_t flags) override {
    CFdPort::Purge(flags);
    if (flags & pellard::PURGE_RXCLEAR) {
      std::lock_guard<std::mutex> lock(m_unreadMutex);
      m_unread.clear();
    }
  }
  // Stops reading the line and gives what it read that the transfer did not take: the peer's
  // next command may follow the transfer's last answer at once, and it belongs to the link.
  std::string TakeUnread() {
    std::lock_guard<std::mutex> lock(m_unreadMutex);
    m_ending = true;
    return std::move(m_unread);
  }

 protected:
  ssize_t ReadSome(int fd, void* buffer, std::size_t n) override {
    std::lock_guard<std::mutex> lock(m_unreadMutex);
    if (m_ending) {
      errno = EAGAIN;
      return -1;
    }
    const ssize_t r = CFdPort::ReadSome(fd, buffer, n);
    if (r > 0) m_unread.append(static_cast<const char*>(buffer), static_cast<std::size_t>(r));
    return Count(r);
  }
  ssize_t WriteSome(int fd, const void* data, std::size_t n) override { return Count(WriteFd(fd, m_socket, data, n)); }
  std::unique_ptr<corvel::detail::Channel> Connect(corvel::detail::AbortToken&) override {
    auto channel = std::make_unique<corvel::detail::FdChannel>();
    channel->fd.Reset(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
    if (!channel->fd) ThrowError(pellard::ErrnoToCode(errno), L"dup");
    return channel;
  }

 private:
  ssize_t Count(ssize_t n) {
    if (n > 0) m_carried += static_cast<std::uint64_t>(n);
    return n;
  }

  const int m_fd;
  const bool m_socket;
  std::atomic<std::uint64_t>& m_carried;
  std::mutex m_unreadMutex;
  std::string m_unread;  // read from the line, not yet taken by the transfer
  bool m_ending = false;
};

// A bounded wait for the queue to leave before a transfer takes the line.
constexpr unsigned kFlushGuardMs = 10000;
// A dropped line writes out what was queued before it for this long at most.
constexpr unsigned kDropFlushGuardMs = 200;

}  // namespace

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
  m_thread = std::thread([this] { Run(); });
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

std::size_t CSimFdLink::InTransit() const {
  std::size_t bytes = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    bytes = m_queue.size();
    if (const auto* raw = dynamic_cast<const CAdoptedFdPort*>(m_rawPort.get())) bytes += raw->Unsent();
  }
  int unread = 0;
  if (m_fd >= 0 && ::ioctl(m_fd, FIONREAD, &unread) == 0 && unread > 0) bytes += static_cast<std::size_t>(unread);
  return bytes;
}

void CSimFdLink::Send(std::string_view bytes) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // While a transfer has the line, nothing else goes on it.
    if (m_raw || m_dropped || m_ended) return;
    if (m_queue.size() + bytes.size() > m_limit) {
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

bool CSimFdLink::WriteSome() {
  std::lock_guard<std::mutex> lock(m_mutex);
  while (!m_queue.empty()) {
    const ssize_t n = WriteFd(m_fd, m_socket, m_queue.data(), m_queue.size());
    if (n > 0) {
      m_carried += static_cast<std::uint64_t>(n);
      m_queue.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    m_queue.clear();
    return false;
  }
  return true;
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
  if (std::this_thread::get_id() != m_thread.get_id() || !Flush(kFlushGuardMs)) return {};
  auto port = std::make_shared<CAdoptedFdPort>(m_fd, m_carried);
  try {
    port->Open();
  } catch (const std::exception&) {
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
  std::shared_ptr<corvel::IPort> port;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    port = std::move(m_rawPort);
    m_raw = false;
  }
  if (!port) return {};
  std::string unread = static_cast<CAdoptedFdPort&>(*port).TakeUnread();
  port->Close();
  return unread;
}

void CSimFdLink::Run() {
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
        m_carried += static_cast<std::uint64_t>(n);
        m_receiver.OnBytes(*this, std::string_view(buffer, static_cast<std::size_t>(n)));
        for (std::string rest = EndRaw(); !rest.empty(); rest = EndRaw()) m_receiver.OnBytes(*this, rest);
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
  m_attached = false;
  m_receiver.Detach(*this);
}

}  // namespace ferrox::sim
