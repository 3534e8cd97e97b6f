// Feeds arbitrary bytes to the simulated receiver as if they came in on a port; checks that every
// reply frame it sends has the length its three-digit field states, and that nothing it sends
// breaks the frame layout (id, length, body, CR LF).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "simulator/lib/simreceiver.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class CaptureLink : public ferrox::sim::ISimLink {
 public:
  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override { sent += bytes; }
  void Drop() override {}
  std::string sent;

 private:
  std::wstring m_port = L"dev/ser/a";
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ferrox::sim::CSimReceiver* sim = [] {
    auto* s = new ferrox::sim::CSimReceiver();
    s->SetLogLimit(0);
    return s;
  }();
  CaptureLink link;
  sim->Attach(link);
  // Every input ends its last line, so each command is answered within this run.
  std::string input(reinterpret_cast<const char*>(data), size);
  input += "\r\n";
  sim->OnBytes(link, input);
  sim->Detach(link);

  // Replies are RE/ER frames each followed by CR LF (garbage faults are never armed here).
  std::string_view out = link.sent;
  while (!out.empty()) {
    Check(out.size() >= 7);
    Check(out.substr(0, 2) == "RE" || out.substr(0, 2) == "ER");
    std::size_t length = 0;
    for (std::size_t i = 2; i < 5; ++i) {
      const int digit = Hex(out[i]);
      Check(digit >= 0);
      length = length * 16 + static_cast<std::size_t>(digit);
    }
    Check(out.size() >= 5 + length + 2);
    Check(out.substr(5 + length, 2) == "\r\n");
    out.remove_prefix(5 + length + 2);
  }
  return 0;
}
