#include "simulator/lib/ntrip/ntripserver.h"

#include <unistd.h>

#include "pellard/ustring.h"

namespace ferrox::sim {

namespace {

std::string RefusalText(const std::string& status) {
  if (status.find("401") != std::string::npos || status.find("Bad Password") != std::string::npos) {
    return "caster refused the password";
  }
  return "caster refused the mountpoint";
}

}  // namespace

CNtripServer::CNtripServer(Report report) : m_thread(std::move(report)) {}

CNtripServer::~CNtripServer() {
  Stop();
}

void CNtripServer::Start(const ntrip::CLIENT_SETTINGS& settings, Output output) {
  Stop();
  {
    std::lock_guard<std::mutex> state(m_mutex);
    m_stop = false;
    m_frames = 0;
  }
  m_schedule.Clear();
  m_thread.Say("wait", {});
  m_clock = pellard::GetClock();
  m_thread.Start([this, settings, output = std::move(output)](CWakeFd& wake) { Run(settings, output, wake); });
}

void CNtripServer::Stop() {
  const bool stopped = m_thread.Stop([this] {
    {
      std::lock_guard<std::mutex> state(m_mutex);
      m_stop = true;
    }
    m_stopped.notify_all();
  });
  if (stopped) m_thread.Say("off", {});
}

std::size_t CNtripServer::FramesSent() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_frames;
}

bool CNtripServer::SendDue(int fd, bool chunked, const std::wstring& outputs, std::uint64_t now, std::uint64_t& next) {
  std::size_t frames = 0;
  const std::string bytes = m_schedule.Due(outputs, now, next, frames);
  if (bytes.empty()) return true;
  if (!ntrip::SendAll(fd, chunked ? ntrip::Chunk(bytes) : bytes)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_frames += frames;
  return true;
}

void CNtripServer::Run(ntrip::CLIENT_SETTINGS settings, Output output, CWakeFd& wakeFd) {
  CWakeFd* wake = &wakeFd;
  const int fd = m_thread.Connect(settings, wakeFd);
  if (fd < 0) return;
  // The status line of the caster's answer; what follows it (a version 2 header) is not needed.
  std::string answer;
  bool answered = ntrip::SendAll(fd, ntrip::UploadRequest(settings));
  while (answered && answer.find("\r\n") == std::string::npos) {
    const int n = ntrip::ReadSome(fd, answer, wake, -1);
    if (n == -2) {
      ::close(fd);  // woken: Stop says "off" itself
      return;
    }
    answered = n > 0;
  }
  const std::string status = answer.substr(0, answer.find("\r\n"));
  if (!answered && status.empty()) {
    ::close(fd);
    m_thread.Say("sleep", "caster closed the connection");
    return;
  }
  if (!ntrip::Accepted(status)) {
    ::close(fd);
    m_thread.Say("sleep", RefusalText(status));
    return;
  }
  m_thread.Say("data", {});
  const bool chunked = settings.protocol == "http";
  while (true) {
    std::uint64_t next = 0;
    if (!SendDue(fd, chunked, output(), m_clock->NowMs(), next)) {
      ::close(fd);
      m_thread.Say("sleep", "caster closed the connection");
      return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_clock->WaitUntil(lock, m_stopped, next, [this] { return m_stop; })) break;
  }
  ::close(fd);
}

}  // namespace ferrox::sim
