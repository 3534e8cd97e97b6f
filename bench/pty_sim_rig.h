// The simulated receiver behind a real receiver over a pseudo-terminal at 115200 baud, on the real
// clock, for the benchmarks that measure what a dialog costs against it. The set-up function
// gives the simulated receiver its tree before the port opens.
#pragma once

#include <functional>
#include <memory>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "paced_sim_rig.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::bench {

struct PtySimRig {
  explicit PtySimRig(const std::function<void(sim::CSimReceiver&)>& setUp) : link(sim) {
    setUp(sim);
    port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(link.SlavePath())));
    SetBaudRate(*port, 115200);
    port->Open();
    receiver = corvel::IReceiver::CreateInstance(port);
    receiver->Open(nullptr, {});
  }
  ~PtySimRig() {
    receiver->Close();
    port->Close();
  }
  PtySimRig(const PtySimRig&) = delete;
  PtySimRig& operator=(const PtySimRig&) = delete;

  sim::CSimReceiver sim;
  sim::CSimPtyLink link;
  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
};

}  // namespace ferrox::bench
