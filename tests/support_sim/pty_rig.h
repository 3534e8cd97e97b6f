// The simulated receiver behind a real receiver object over a pseudo-terminal: the system opens
// the slave as a serial port. Time comes from a manual clock that only the test moves, so no
// command times out on its own.
#pragma once

#include <memory>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "support/manual_clock.h"

namespace ferrox::test {

struct PtyRig {
  PtyRig() : link(sim) {
    port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(link.SlavePath())));
    port->Open();
    receiver = corvel::IReceiver::CreateInstance(port);
    receiver->Open(nullptr, {});
  }
  ~PtyRig() {
    receiver->Close();
    port->Close();
  }
  PtyRig(const PtyRig&) = delete;
  PtyRig& operator=(const PtyRig&) = delete;

  ManualClockScope clock;
  sim::CSimReceiver sim;
  sim::CSimPtyLink link;
  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
};

}  // namespace ferrox::test
