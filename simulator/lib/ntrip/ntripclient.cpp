#include "simulator/lib/ntrip/ntripclient.h"

#include <unistd.h>

#include "pellard/ustring.h"

namespace ferrox::sim {

CNtripClient::CNtripClient(Report report) : m_report(std::move(report)) {}

CNtripClient::~CNtripClient() {
  Stop();
}

void CNtripClient::Start(const ntrip::CLIENT_SETTINGS& settings) {
  Stop();
  {
    std::lock_guard<std::mutex> count(m_countMutex);
    m_received = 0;
  }
  Say("wait", {});
  m_thread.Start([this, settings](CWakeFd& wake) { Run(settings, wake); });
}

void CNtripClient::Stop() {
  if (m_thread.Stop()) Say("off", {});
}

std::size_t CNtripClient::Received() const {
  std::lock_guard<std::mutex> lock(m_countMutex);
  return m_received;
}

void CNtripClient::Say(const char* state, const std::string& error) {
  if (m_report) m_report(pellard::ustring::fromUtf8(state), pellard::ustring::fromUtf8(error));
}

void CNtripClient::Run(ntrip::CLIENT_SETTINGS settings, CWakeFd& wakeFd) {
  CWakeFd* wake = &wakeFd;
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
  if (!ntrip::Accepted(header)) {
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
