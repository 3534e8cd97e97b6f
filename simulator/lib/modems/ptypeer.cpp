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

constexpr std::size_t kPtypeerLogKeep = std::size_t{1} << 22;

constexpr LineSpeed kSpeeds[] = {{B300, 300},       {B1200, 1200},     {B2400, 2400},     {B4800, 4800},
               {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
               {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};

}  // namespace

std::span<const LineSpeed> LineSpeeds() { return kSpeeds; }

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

CSimPtyPeer::CSimPtyPeer(std::string errorAnswer)
    : CSimWireCommon(nullptr, std::move(errorAnswer)), m_pty(std::make_unique<corvel::CPty>()), m_wake(std::make_unique<CWakeFd>()) {}

CSimPtyPeer::CSimPtyPeer(std::shared_ptr<corvel::IPort> port, std::string errorAnswer)
    : CSimWireCommon(port, std::move(errorAnswer)), m_port(std::move(port)), m_wake(std::make_unique<CWakeFd>()) {
  m_portData = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port->Subscribe(m_portData, corvel::IPort::EVENT_DATA);
}

CSimPtyPeer::~CSimPtyPeer() {
  End();
  if (m_port) m_port->Unsubscribe(m_portData, 0);
}

void CSimPtyPeer::Begin() {
  if (m_pty) m_reader = std::thread([this] { ReadPty(); });
  m_thread = std::thread([this] { Run(); });
}

void CSimPtyPeer::End() {
  m_stop.Set();
  m_wake->Signal();
  if (m_thread.joinable()) m_thread.join();
  if (m_reader.joinable()) m_reader.join();
}

std::string CSimPtyPeer::SlavePath() const {
  return m_pty ? m_pty->SlavePath() : std::string();
}

unsigned CSimPtyPeer::HostRate() const {
  return m_pty ? HostRateOf(*m_pty) : PortRate();
}

void CSimPtyPeer::Wake() {
  m_data.Set();
}

std::string CSimPtyPeer::Received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log;
}

void CSimPtyPeer::Hangup() {
  End();
  if (m_pty) m_pty->CloseMaster();
}

std::uint64_t CSimPtyPeer::NextDeadline() const {
  return pellard::kNeverMs;
}

void CSimPtyPeer::OnDeadline(std::uint64_t) {}

void CSimPtyPeer::OnRestart() {}

void CSimPtyPeer::Send(std::string_view bytes, std::size_t piece, std::uint32_t gapMs) {
  CWireFaults::Action action = CWireFaults::Action::None;
  const std::string answer = m_faults.Answer(std::string(bytes), pellard::NowMs(), action);
  if (action == CWireFaults::Action::Reboot) OnRestart();
  Pass(answer, piece, gapMs);
}

void CSimPtyPeer::OnSecondBytes(std::string_view bytes) {
  Pass(bytes);
}

void CSimPtyPeer::Pass(std::string_view answer, std::size_t piece, std::uint32_t gapMs) {
  if (!answer.empty()) Observe({});
  const std::size_t step = piece ? piece : std::max<std::size_t>(answer.size(), 1);
  for (std::size_t at = 0; at < answer.size(); at += step) {
    if (at > 0 && gapMs > 0) {
      // The lock is let go for the gap so that the test may look at the device meanwhile.
      m_mutex.unlock();
      const bool stopped = pellard::Sleep(gapMs, &m_stop);
      m_mutex.lock();
      if (stopped) return;
    }
    std::string_view part = answer.substr(at, step);
    if (m_port) {
      while (!part.empty()) {
        const unsigned n = m_port->Write(part.data(), static_cast<unsigned>(part.size()));
        part.remove_prefix(n);
        m_written += n;
        if (n == 0) std::this_thread::yield();
      }
      continue;
    }
    // At another host speed the host reads noise.
    const std::string out = Outgoing(part, HostRate());
    m_pty->WriteMaster(out.data(), out.size());
    m_written += out.size();
  }
}

void CSimPtyPeer::ReadPty() {
  ReadMasterUntil(*m_pty, *m_wake, m_stop, [this](const char* bytes, std::size_t n) {
    // Judged as the bytes arrive: the host may change its speed before they are handled.
    const bool understood = Understood(HostRate());
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (understood) m_inbox.append(bytes, n);
      else m_log.append(bytes, n);  // bounded by the next handling
      m_read += n;
    }
    m_data.Set();
  });
}

std::string CSimPtyPeer::TakePort() {
  std::string bytes;
  for (unsigned waiting; (waiting = m_port->Read(nullptr, 0)) > 0;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + waiting);
    bytes.resize(had + m_port->Read(bytes.data() + had, waiting));
    if (bytes.size() == had) break;
  }
  m_read += bytes.size();
  return bytes;
}

void CSimPtyPeer::Run() {
  std::vector<pellard::Waitable*> waits = {&m_stop, &m_data};
  if (m_portData) waits.push_back(m_portData.get());
  if (SecondData()) waits.push_back(SecondData());
  for (;;) {
    std::uint32_t timeout = pellard::INFINITE;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const std::uint64_t deadline = std::min(NextDeadline(), m_faults.NextDue());
      const std::uint64_t now = pellard::NowMs();
      if (deadline != pellard::kNeverMs) {
        timeout = deadline > now ? static_cast<std::uint32_t>(std::min<std::uint64_t>(deadline - now, 0x7FFFFFFF)) : 0;
      }
    }
    const std::uint32_t r = pellard::WaitAny(waits, timeout);
    if (r == pellard::WAIT_OBJECT_0 || r == pellard::WAIT_FAILED) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint64_t now = pellard::NowMs();
    if (m_faults.TakeDue(now) == CWireFaults::Action::Reboot) {
      m_inbox.clear();
      OnRestart();
    }
    if (NextDeadline() <= now) OnDeadline(now);
    for (std::string second; !(second = TakeSecond()).empty();) {
      if (!Dropped()) OnSecondBytes(second);
    }
    m_data.Reset();
    std::string bytes;
    bytes.swap(m_inbox);
    if (m_port) bytes += TakePort();
    if (bytes.empty()) continue;
    m_log += bytes;
    // A host that floods a long-running device: the log keeps its newer half.
    if (m_log.size() > kPtypeerLogKeep) m_log.erase(0, m_log.size() - kPtypeerLogKeep / 2);
    m_faults.Received(bytes);
    Observe(bytes);
    OnBytes(bytes);
  }
}

}  // namespace ferrox::sim
