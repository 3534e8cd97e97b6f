#include "corvelport/fdport.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "pellard/clock.h"

namespace corvel::detail {

namespace {
// How long one poll slice waits before the deadline on pellard's clock is looked at again, so
// that a scaled or manual clock governs connect time-outs.
constexpr int kSliceMs = 100;
constexpr std::size_t kChunk = 64u << 10;

void DrainEventFd(int fd) {
  std::uint64_t v;
  while (::read(fd, &v, sizeof v) > 0) {
  }
}
}  // namespace

void UniqueFd::Reset(int fd) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = fd;
}

short WaitFdOrAbort(int fd, short events, AbortToken& token, std::uint64_t deadlineMs) {
  auto clock = pellard::GetClock();
  for (;;) {
    if (token.IsAborted()) throw pellard::CWinException(PELLARD_HERE, kPortCategory, 995);
    const std::uint64_t now = clock->NowMs();
    if (deadlineMs != pellard::kNeverMs && now >= deadlineMs) return 0;
    int slice = kSliceMs;
    if (deadlineMs != pellard::kNeverMs)
      slice = static_cast<int>(std::min<std::uint64_t>(kSliceMs, deadlineMs - now));
    pollfd fds[2] = {{fd, events, 0}, {token.FD(), POLLIN, 0}};
    const int n =
        ::poll(fds, token.FD() >= 0 ? 2 : 1, token.FD() >= 0 && deadlineMs == pellard::kNeverMs ? -1 : slice);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw pellard::CWinException(PELLARD_HERE, kPortCategory, pellard::ErrnoToCode(errno), L"poll");
    }
    if (token.IsAborted()) throw pellard::CWinException(PELLARD_HERE, kPortCategory, 995);
    if (n > 0 && fds[0].revents) return fds[0].revents;
  }
}

CFdPort::CFdPort(std::shared_ptr<const IPortAddr> address, pellard::ustring displayName, PortLimits limits)
    : CPortCore(std::move(address), std::move(displayName), limits) {}

CFdPort::~CFdPort() {
  // Subclasses close in their destructors; this only catches a thread left running.
  if (m_thread.joinable()) {
    m_stop = true;
    Wake();
    if (m_thread.get_id() == std::this_thread::get_id()) {
      m_thread.detach();
    } else {
      m_thread.join();
    }
  }
}

int CFdPort::CurrentFd() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channel ? m_channel->fd.Get() : -1;
}

void CFdPort::Attach(std::unique_ptr<Channel> channel) {
  std::unique_ptr<FdChannel> fdChannel(static_cast<FdChannel*>(channel.release()));
  if (!m_wake) {
    m_wake.Reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!m_wake) ThrowError(pellard::ErrnoToCode(errno), L"eventfd");
  }
  DrainEventFd(m_wake.Get());
  m_stop = false;
  const int fd = fdChannel->fd.Get();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_channel = std::move(fdChannel);
  }
  m_thread = std::thread([this, fd] { Loop(fd); });
}

void CFdPort::Detach() {
  m_stop = true;
  Wake();
  if (m_thread.joinable()) {
    if (m_thread.get_id() == std::this_thread::get_id()) {
      // Closed from inside a notice on the I/O thread: it ends as soon as the notice returns.
      m_thread.detach();
    } else {
      m_thread.join();
    }
  }
  std::unique_ptr<FdChannel> old;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    old = std::move(m_channel);
  }
  if (old && old->fd) BeforeClose(old->fd.Get());
}

void CFdPort::Wake() {
  if (!m_wake) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t r = ::write(m_wake.Get(), &one, sizeof one);
}

ssize_t CFdPort::ReadSome(int fd, void* buffer, std::size_t n) {
  return ::read(fd, buffer, n);
}

ssize_t CFdPort::WriteSome(int fd, const void* data, std::size_t n) {
  return ::write(fd, data, n);
}

bool CFdPort::IsTransientError(int err) const {
  return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

bool CFdPort::HandleRead(int fd) {
  const std::size_t room = RxFree();
  if (room == 0) return true;
  const std::uint64_t purges = RxPurges();
  const ssize_t r = ReadSome(fd, m_chunk.get(), std::min(room, kChunk));
  if (r > 0) {
    AppendRx(m_chunk.get(), static_cast<std::size_t>(r), purges);
    return true;
  }
  if (r == 0) {
    const std::uint32_t code = EndOfStreamCode();
    if (code == 0) return true;
    Fail(code, L"the peer closed the link");
    return false;
  }
  const int err = errno;
  if (IsTransientError(err)) return true;
  Fail(pellard::ErrnoToCode(err));
  return false;
}

bool CFdPort::HandleWrite(int fd) {
  const std::size_t k = PeekTx(m_chunk.get(), kChunk);
  if (k == 0) return true;
  const ssize_t w = WriteSome(fd, m_chunk.get(), k);
  if (w >= 0) {
    CommitTx(static_cast<std::size_t>(w));
    return true;
  }
  const int err = errno;
  if (IsTransientError(err)) return true;
  Fail(pellard::ErrnoToCode(err));
  return false;
}

void CFdPort::Loop(int fd) {
  if (!m_chunk) m_chunk.reset(new std::uint8_t[kChunk]);
  const int tick = TickPeriodMs();
  while (!m_stop) {
    pollfd fds[2] = {{m_wake.Get(), POLLIN, 0}, {fd, 0, 0}};
    if (RxFree() > 0) fds[1].events |= POLLIN;
    if (!TxEmpty()) fds[1].events |= POLLOUT;
    const int n = ::poll(fds, 2, tick);
    if (m_stop) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(pellard::ErrnoToCode(errno), L"poll");
      break;
    }
    if (fds[0].revents & POLLIN) DrainEventFd(m_wake.Get());
    const short re = fds[1].revents;
    bool alive = true;
    if (re & (POLLIN | POLLHUP | POLLERR)) {
      // A hang-up or error shows as a failing (or empty) read once the data before it is read.
      if (RxFree() > 0) {
        alive = HandleRead(fd);
      } else if (re & (POLLHUP | POLLERR)) {
        // Nothing can be read now; keep the data and report the loss.
        Fail(1167, L"the link was lost");
        alive = false;
      }
    }
    if (alive && (re & POLLOUT)) alive = HandleWrite(fd);
    if (alive && (re & POLLNVAL)) {
      Fail(1167, L"the device is gone");
      alive = false;
    }
    if (!alive) break;
    if (tick >= 0) Tick(fd);
  }
}

}  // namespace corvel::detail
