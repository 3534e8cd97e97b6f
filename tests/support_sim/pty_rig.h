// The simulated receiver behind a real receiver object over a pseudo-terminal: the system opens
// the slave as a serial port. Time comes from a manual clock that only the test moves, so no
// command times out on its own. A receiver mate is ready on the receiver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "support/manual_clock.h"
#include "tavrin/receiver.h"

namespace ferrox::test {

// The commands the simulated receiver got, as text, from the log index on (the end markers of
// replies in pieces left out).
inline std::vector<std::wstring> Commands(const sim::CSimReceiver& sim, std::size_t from = 0) {
  std::vector<std::wstring> texts;
  const auto log = sim.GetLog();
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].tag.rfind("etx?", 0) != 0) texts.push_back(log[i].text);
  }
  return texts;
}

struct PtyRig {
  // simPort: the receiver port the handheld's cable is on; utcStartMs: the clock's UTC time at
  // the start (for rules on the receiver's date).
  explicit PtyRig(std::wstring simPort = L"dev/ser/a", std::int64_t utcStartMs = 0)
      : clock(kTickWrapStartMs, utcStartMs), link(sim, std::move(simPort)) {
    port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(link.SlavePath())));
    port->Open();
    receiver = corvel::IReceiver::CreateInstance(port);
    receiver->Open(nullptr, {});
    mate = std::make_shared<corvel::CZqvReceiverMate>(receiver);
  }
  ~PtyRig() {
    mate.reset();
    receiver->Close();
    port->Close();
  }
  PtyRig(const PtyRig&) = delete;
  PtyRig& operator=(const PtyRig&) = delete;

  // Everything the receiver got since the last call.
  std::vector<std::wstring> Take() {
    const std::size_t end = sim.LogSize();
    auto texts = Commands(sim, taken);
    taken = end;
    return texts;
  }
  // Whether a command sent to the receiver still waits for its reply: the test clock moved on now
  // could run into the command's time-out while the reply is on its way.
  bool AwaitsReply() const {
    auto* zqv = dynamic_cast<corvel::CZqvReceiver*>(receiver.get());
    return zqv && zqv->GetSessionManager().MsToNextTimeout() != pellard::kNeverMs;
  }

  ManualClockScope clock;
  sim::CSimReceiver sim{ferrox::test::PlainTree()};
  sim::CSimPtyLink link;
  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::CZqvReceiverMate> mate;
  std::size_t taken = 0;
};

}  // namespace ferrox::test
