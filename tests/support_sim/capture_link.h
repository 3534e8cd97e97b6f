// A link to the simulated receiver that keeps what the receiver sends, for the tests that talk to
// it directly: a command handed to CSimReceiver::OnBytes is answered into `sent` before it returns.
//
// Thread safety: the test's thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "simulator/lib/link.h"

namespace ferrox::test {

class CaptureLink : public ferrox::sim::ISimLink {
 public:
  explicit CaptureLink(std::wstring port = L"dev/ser/a") : m_port(std::move(port)) {}
  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override { sent += bytes; }
  void Drop() override { dropped = true; }

  std::string Take() { return std::exchange(sent, {}); }
  std::string sent;
  bool dropped = false;

 private:
  std::wstring m_port;
};

}  // namespace ferrox::test
