#include "simulator/lib/ptylink.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "corvelport/pty.h"
#include "pellard/exception.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

CSimPtyLink::CSimPtyLink(CSimReceiver& receiver, std::wstring port)
    : m_receiver(receiver), m_port(std::move(port)), m_pty(std::make_unique<corvel::CPty>()) {
  m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_wake < 0) throw std::runtime_error("eventfd failed");
  m_receiver.Attach(*this);
  m_thread = std::thread([this] { Run(); });
}

CSimPtyLink::~CSimPtyLink() {
  m_stop = true;
  Wake();
  if (m_thread.joinable()) m_thread.join();
  m_receiver.Detach(*this);
  ::close(m_wake);
}

const std::string& CSimPtyLink::SlavePath() const {
  return m_pty->SlavePath();
}

void CSimPtyLink::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(m_wake, &one, sizeof one);
}

void CSimPtyLink::Send(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  if (m_dropped || m_pty->MasterFd() < 0) return;
  try {
    m_pty->WriteMaster(bytes.data(), bytes.size());
  } catch (const pellard::CStdException&) {
    // The line is gone; what it did not take is lost as on a cable.
  }
}

void CSimPtyLink::Drop() {
  m_dropped = true;
  Wake();
}

void CSimPtyLink::Run() {
  char buffer[4096];
  while (!m_stop) {
    if (m_dropped) {
      std::lock_guard<std::mutex> lock(m_sendMutex);
      m_pty->CloseMaster();
      return;
    }
    pollfd fds[2] = {{m_pty->MasterFd(), POLLIN, 0}, {m_wake, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t r = ::read(m_wake, &count, sizeof count);
    }
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(m_pty->MasterFd(), buffer, sizeof buffer);
      if (n > 0) m_receiver.OnBytes(*this, std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // Nobody has the slave open at the moment; wait for a wake rather than spin.
      pollfd wake{m_wake, POLLIN, 0};
      ::poll(&wake, 1, 20);
    }
  }
}

}  // namespace ferrox::sim
