#include "simulator/lib/ntrip/ntripclient.h"

#include <unistd.h>

#include "pellard/ustring.h"

namespace ferrox::sim {

namespace {

// The answers of a caster that sends the stream.
bool Accepted(const std::string& header) {
  return header.rfind("ICY 200", 0) == 0 || header.rfind("HTTP/1.1 200", 0) == 0 ||
         header.rfind("HTTP/1.0 200", 0) == 0;
}

}  // namespace

CNtripClient::CNtripClient(Report report) : m_report(std::move(report)) {}

CNtripClient::~CNtripClient() {
  Stop();
}

void CNtripClient::Start(const ntrip::CLIENT_SETTINGS& settings) {
  Stop();
  std::lock_guard<std::mutex> lock(m_mutex);
  {
    std::lock_guard<std::mutex> count(m_countMutex);
    m_received = 0;
  }
  Say("wait", {});
  m_wake = std::make_unique<CWakeFd>();
  m_thread = std::thread([this, settings] { Run(settings); });
}

void CNtripClient::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_thread.joinable()) return;
  m_wake->Signal();
  m_thread.join();
  m_wake.reset();
  Say("off", {});
}

std::size_t CNtripClient::Received() const {
  std::lock_guard<std::mutex> lock(m_countMutex);
  return m_received;
}

void CNtripClient::Say(const char* state, const std::string& error) {
  if (m_report) m_report(pellard::ustring::fromUtf8(state), pellard::ustring::fromUtf8(error));
}

void CNtripClient::Run(ntrip::CLIENT_SETTINGS settings) {
  CWakeFd* wake = m_wake.get();
  std::string error;
  const int fd = ntrip::Connect(settings, wake, -1, error);
  if (fd < 0) {
    Say("sleep", error);
    return;
  }
  std::string header, body;
  if (!ntrip::SendAll(fd, ntrip::StreamRequest(settings)) || !ntrip::ReadHeader(fd, header, body, wake, -1)) {
    ::close(fd);
    Say("sleep", "caster closed the connection");
    return;
  }
  if (!Accepted(header)) {
    ::close(fd);
    const std::string status = header.substr(0, header.find("\r\n"));
    Say("sleep", status.find("401") != std::string::npos ? "caster refused the user" : "caster refused the mountpoint");
    return;
  }
  bool data = false;
  while (true) {
    if (!body.empty()) {
      {
        std::lock_guard<std::mutex> count(m_countMutex);
        m_received += body.size();
      }
      body.clear();
      if (!data) {
        data = true;
        Say("data", {});
      }
    }
    const int n = ntrip::ReadSome(fd, body, wake, -1);
    if (n > 0) continue;
    ::close(fd);
    // Woken: Stop says "off" itself.
    if (n != -2) Say("sleep", "caster closed the connection");
    return;
  }
}

}  // namespace ferrox::sim
