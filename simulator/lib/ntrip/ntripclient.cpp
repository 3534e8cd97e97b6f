#include "simulator/lib/ntrip/ntripclient.h"

#include <unistd.h>

#include "pellard/ustring.h"

namespace ferrox::sim {

CNtripClient::CNtripClient(Report report) : m_thread(std::move(report)) {}

CNtripClient::~CNtripClient() {
  Stop();
}

void CNtripClient::Start(const ntrip::CLIENT_SETTINGS& settings) {
  Stop();
  {
    std::lock_guard<std::mutex> count(m_countMutex);
    m_received = 0;
  }
  m_thread.Say("wait", {});
  m_thread.Start([this, settings](CWakeFd& wake) { Run(settings, wake); });
}

void CNtripClient::Stop() {
  if (m_thread.Stop()) m_thread.Say("off", {});
}

std::size_t CNtripClient::Received() const {
  std::lock_guard<std::mutex> lock(m_countMutex);
  return m_received;
}

void CNtripClient::Run(ntrip::CLIENT_SETTINGS settings, CWakeFd& wakeFd) {
  CWakeFd* wake = &wakeFd;
  const int fd = m_thread.Connect(settings, wakeFd);
  if (fd < 0) return;
  std::string header, body;
  if (!ntrip::SendAll(fd, ntrip::StreamRequest(settings)) || !ntrip::ReadHeader(fd, header, body, wake, -1)) {
    ::close(fd);
    m_thread.Say("sleep", "caster closed the connection");
    return;
  }
  if (!ntrip::Accepted(header)) {
    ::close(fd);
    const std::string status = header.substr(0, header.find("\r\n"));
    m_thread.Say("sleep", status.find("401") != std::string::npos ? "caster refused the user" : "caster refused the mountpoint");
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
        m_thread.Say("data", {});
      }
    }
    const int n = ntrip::ReadSome(fd, body, wake, -1);
    if (n > 0) continue;
    ::close(fd);
    // Woken: Stop says "off" itself.
    if (n != -2) m_thread.Say("sleep", "caster closed the connection");
    return;
  }
}

}  // namespace ferrox::sim
