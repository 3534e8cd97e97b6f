/*
 * Opens a pseudo-terminal pair and moves bytes through its master side. The constructor acquires
 * both descriptors and switches the slave to raw mode. WriteMaster and ReadMaster loop over
 * partial transfers, and the destructor closes whatever is still open.
 */
#include "corvelport/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "corvelport/portcore.h"
#include "pellard/exception.h"

namespace corvel {

namespace {
[[noreturn]] void PtyThrowErrno(const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, detail::kPortCategory, pellard::ErrnoToCode(errno), what);
}
}  // namespace

CPty::CPty() {
  m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_master < 0) PtyThrowErrno(L"posix_openpt");
  char name[128];
  if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
      ::ptsname_r(m_master, name, sizeof name) != 0) {
    // The destructor does not run when a constructor throws, so the master is closed here; close
    // may overwrite errno, hence the copy.
    const int err = errno;
    ::close(m_master);
    errno = err;
    PtyThrowErrno(L"pty slave");
  }
  m_slavePath = name;
  m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_slave < 0) {
    const int err = errno;
    ::close(m_master);
    errno = err;
    PtyThrowErrno(L"open pty slave");
  }
  termios t{};
  if (::tcgetattr(m_slave, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(m_slave, TCSANOW, &t);
  }
}

CPty::~CPty() {
  if (m_slave >= 0) ::close(m_slave);
  CloseMaster();
}

termios CPty::GetAttributes() const {
  termios t{};
  if (::tcgetattr(m_master, &t) != 0) PtyThrowErrno(L"tcgetattr");
  return t;
}

void CPty::WriteMaster(const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (n > 0) {
    const ssize_t w = ::write(m_master, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd fd{m_master, POLLOUT, 0};
        ::poll(&fd, 1, 1000);
        continue;
      }
      PtyThrowErrno(L"write pty master");
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

std::vector<std::uint8_t> CPty::ReadMaster(std::size_t n, int guardMs) {
  std::vector<std::uint8_t> out;
  out.reserve(n);
  std::vector<std::uint8_t> buffer(64u << 10);
  while (out.size() < n) {
    pollfd fd{m_master, POLLIN, 0};
    const int r = ::poll(&fd, 1, guardMs);
    if (r < 0 && errno == EINTR) continue;
    // Zero means the guard ran out; the bytes collected so far are returned instead of an
    // exception.
    if (r <= 0) break;
    // Capped at what is still missing, so bytes beyond n stay queued for the next call.
    const ssize_t k = ::read(m_master, buffer.data(), std::min(buffer.size(), n - out.size()));
    if (k <= 0) {
      if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      break;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + k);
  }
  return out;
}

void CPty::CloseMaster() {
  if (m_master >= 0) ::close(m_master);
  // Marks the master closed, so a second call or the destructor does not close a descriptor number
  // that has been reused.
  m_master = -1;
}

}  // namespace corvel
