#include "simulator/lib/modems/ptypeer.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "corvelport/pty.h"
#include "pellard/clock.h"
#include "pellard/wait.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {
namespace {

constexpr struct {
  speed_t speed;
  unsigned rate;
} kSpeeds[] = {{B300, 300},       {B1200, 1200},     {B2400, 2400},     {B4800, 4800},
               {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
               {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};

}  // namespace

unsigned HostRateOf(const corvel::CPty& pty) {
  const termios t = pty.GetAttributes();
  const speed_t speed = cfgetospeed(&t);
  for (const auto& row : kSpeeds) {
    if (row.speed == speed) return row.rate;
  }
  return 0;
}

void ReadMasterUntil(const corvel::CPty& pty, CWakeFd& wake, const pellard::CEvent& stop,
                     const std::function<void(const char*, std::size_t)>& got) {
  char buffer[4096];
  while (!stop.IsSet()) {
    const int revents = wake.Wait(pty.MasterFd(), POLLIN);
    if (revents < 0 || stop.IsSet()) return;
    if ((revents & POLLIN) == 0) continue;
    const ssize_t n = ::read(pty.MasterFd(), buffer, sizeof(buffer));
    if (n > 0) got(buffer, static_cast<std::size_t>(n));
  }
}

CSimPtyPeer::CSimPtyPeer() : m_pty(std::make_unique<corvel::CPty>()), m_wake(std::make_unique<CWakeFd>()) {}

CSimPtyPeer::~CSimPtyPeer() {
  End();
}

void CSimPtyPeer::Begin() {
  m_reader = std::thread([this] { ReadPty(); });
  m_thread = std::thread([this] { Run(); });
}

void CSimPtyPeer::End() {
  m_stop.Set();
  m_wake->Signal();
  if (m_thread.joinable()) m_thread.join();
  if (m_reader.joinable()) m_reader.join();
}

std::string CSimPtyPeer::SlavePath() const {
  return m_pty->SlavePath();
}

unsigned CSimPtyPeer::HostRate() const {
  return HostRateOf(*m_pty);
}

std::string CSimPtyPeer::Received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log;
}

void CSimPtyPeer::Hangup() {
  m_stop.Set();
  m_wake->Signal();
  if (m_thread.joinable()) m_thread.join();
  if (m_reader.joinable()) m_reader.join();
  m_pty->CloseMaster();
}

std::uint64_t CSimPtyPeer::NextDeadline() const {
  return pellard::kNeverMs;
}

void CSimPtyPeer::OnDeadline(std::uint64_t) {}

void CSimPtyPeer::Send(std::string_view bytes, std::size_t piece, std::uint32_t gapMs) {
  const std::size_t step = piece ? piece : std::max<std::size_t>(bytes.size(), 1);
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    if (at > 0 && gapMs > 0) {
      // The lock is let go for the gap so that the test may look at the device meanwhile.
      m_mutex.unlock();
      const bool stopped = pellard::Sleep(gapMs, &m_stop);
      m_mutex.lock();
      if (stopped) return;
    }
    const std::string_view part = bytes.substr(at, step);
    m_pty->WriteMaster(part.data(), part.size());
    m_written += part.size();
  }
}

void CSimPtyPeer::ReadPty() {
  ReadMasterUntil(*m_pty, *m_wake, m_stop, [this](const char* bytes, std::size_t n) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_inbox.append(bytes, n);
      m_read += n;
    }
    m_data.Set();
  });
}

void CSimPtyPeer::Run() {
  for (;;) {
    std::uint32_t timeout = pellard::INFINITE;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const std::uint64_t deadline = NextDeadline();
      const std::uint64_t now = pellard::NowMs();
      if (deadline != pellard::kNeverMs) {
        timeout = deadline > now ? static_cast<std::uint32_t>(std::min<std::uint64_t>(deadline - now, 0x7FFFFFFF)) : 0;
      }
    }
    const std::uint32_t r = pellard::WaitAny({&m_stop, &m_data}, timeout);
    if (r != pellard::WAIT_OBJECT_0 + 1 && r != pellard::WAIT_TIMEOUT) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (NextDeadline() <= pellard::NowMs()) OnDeadline(pellard::NowMs());
    m_data.Reset();
    std::string bytes;
    bytes.swap(m_inbox);
    if (bytes.empty()) continue;
    m_log += bytes;
    OnBytes(bytes);
  }
}

}  // namespace ferrox::sim
