#include "simulator/lib/ntrip/ntripserver.h"

#include <unistd.h>

#include <cmath>
#include <set>
#include <vector>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/ntrip/rtcm3frame.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kFamily = L"rtcm3/";
// How long the server waits while its port sends nothing it can frame.
constexpr std::uint64_t kIdleMs = 1000;

// The caster's answer to an upload: its status line decides.
bool Accepted(const std::string& status) {
  return status.rfind("ICY 200", 0) == 0 || status.rfind("HTTP/1.1 200", 0) == 0 ||
         status.rfind("HTTP/1.0 200", 0) == 0;
}

std::string RefusalText(const std::string& status) {
  if (status.find("401") != std::string::npos || status.find("Bad Password") != std::string::npos) {
    return "caster refused the password";
  }
  return "caster refused the mountpoint";
}

// The RTCM 3 messages of the output with their periods in ms (a period of 0 sends nothing).
std::map<std::wstring, std::pair<unsigned, std::uint64_t>> Framed(const std::wstring& outputs) {
  std::map<std::wstring, std::pair<unsigned, std::uint64_t>> framed;
  pellard::ustring list(outputs);
  std::vector<pellard::ustring> items;
  if (!corvel::zqv::StripBraces(list).first || !corvel::zqv::SplitList(list, items, L',')) return framed;
  for (const pellard::ustring& item : items) {
    std::vector<pellard::ustring> parts;
    if (!corvel::zqv::SplitList(item, parts, L'=', true) || parts.size() != 2) continue;
    pellard::ustring name = parts[0];
    name.trim();
    if (name.compare(0, kFamily.size(), kFamily) != 0) continue;
    bool ok = false;
    const double id = pellard::ustring::strtod(name.substr(kFamily.size()), &ok);
    if (!ok || id < 0 || id > 4095) continue;
    try {
      const corvel::zqv::MSG_SCHEDULE schedule(parts[1]);
      if (schedule.period <= 0) continue;
      framed[name] = {static_cast<unsigned>(id), static_cast<std::uint64_t>(std::llround(schedule.period * 1000.0))};
    } catch (const pellard::CStdException&) {
      // Not a schedule: the message is skipped.
    }
  }
  return framed;
}

std::string Chunk(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string size;
  for (std::size_t n = bytes.size(); size.empty() || n != 0; n >>= 4) size.insert(size.begin(), kHex[n & 0xF]);
  return size + "\r\n" + bytes + "\r\n";
}

}  // namespace

CNtripServer::CNtripServer(Report report) : m_report(std::move(report)) {}

CNtripServer::~CNtripServer() {
  Stop();
}

void CNtripServer::Start(const ntrip::CLIENT_SETTINGS& settings, Output output) {
  Stop();
  std::lock_guard<std::mutex> lock(m_threadMutex);
  {
    std::lock_guard<std::mutex> state(m_mutex);
    m_stop = false;
    m_frames = 0;
    m_due.clear();
  }
  Say("wait", {});
  m_clock = pellard::GetClock();
  m_wake = std::make_unique<CWakeFd>();
  m_thread = std::thread([this, settings, output = std::move(output)] { Run(settings, output); });
}

void CNtripServer::Stop() {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (!m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> state(m_mutex);
    m_stop = true;
  }
  m_stopped.notify_all();
  m_wake->Signal();
  m_thread.join();
  m_wake.reset();
  Say("off", {});
}

std::size_t CNtripServer::FramesSent() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_frames;
}

void CNtripServer::Say(const char* state, const std::string& error) {
  if (m_report) m_report(pellard::ustring::fromUtf8(state), pellard::ustring::fromUtf8(error));
}

bool CNtripServer::SendDue(int fd, bool chunked, const std::wstring& outputs, std::uint64_t now, std::uint64_t& next) {
  const auto framed = Framed(outputs);
  std::string bytes;
  std::size_t frames = 0;
  next = now + kIdleMs;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Messages switched off lose their place; new ones are due at once.
    std::erase_if(m_due, [&](const auto& due) { return !framed.contains(due.first); });
    for (const auto& [name, message] : framed) {
      auto [it, added] = m_due.try_emplace(name, now);
      if (it->second <= now) {
        bytes += rtcm3::Frame(message.first);
        ++frames;
        // A late wake sends one frame, not the ones it missed.
        it->second = std::max(it->second + message.second, now + 1);
      }
      next = std::min(next, it->second);
    }
  }
  if (bytes.empty()) return true;
  if (!ntrip::SendAll(fd, chunked ? Chunk(bytes) : bytes)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_frames += frames;
  return true;
}

void CNtripServer::Run(ntrip::CLIENT_SETTINGS settings, Output output) {
  CWakeFd* wake = m_wake.get();
  std::string error;
  const int fd = ntrip::Connect(settings, wake, -1, error);
  if (fd < 0) {
    Say("sleep", error);
    return;
  }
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
    Say("sleep", "caster closed the connection");
    return;
  }
  if (!Accepted(status)) {
    ::close(fd);
    Say("sleep", RefusalText(status));
    return;
  }
  Say("data", {});
  const bool chunked = settings.protocol == "http";
  while (true) {
    std::uint64_t next = 0;
    if (!SendDue(fd, chunked, output(), m_clock->NowMs(), next)) {
      ::close(fd);
      Say("sleep", "caster closed the connection");
      return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_clock->WaitUntil(lock, m_stopped, next, [this] { return m_stop; })) break;
  }
  ::close(fd);
}

}  // namespace ferrox::sim
