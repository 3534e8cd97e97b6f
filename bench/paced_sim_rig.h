// The simulated receiver behind a real receiver object over an in-memory port pair paced at a
// baud rate (each character takes its line time), on the real clock, for the benchmarks that
// measure what a slow link costs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "corvel/IPort.h"
#include "paced_pty_link.h"
#include "corvel/IReceiver.h"
#include "corvelport/portpair.h"
#include "pellard/variant.h"
#include "corvel/IPortAddr.h"
#include "simulator/lib/paramtree.h"
#include "simulator/lib/portlink.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcpserver.h"

namespace ferrox::bench {

// Gives the simulated receiver the current firmware's tree (a rig's set-up function).
inline void CurrentFirmware(ferrox::sim::CSimReceiver& sim) {
  const std::string tree = ferrox::sim::CParamTree::DefaultFile();
  sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/current.xml");
}

inline void SetBaudRate(corvel::IPort& port, unsigned baud) {
  auto settings = port.GetSettings();
  settings->SetValueById(L"BaudRate", pellard::Variant(std::uint32_t{baud}));
  port.SetSettings(settings);
}

// A baud rate of 0 leaves the pair unpaced (as fast as memory), for the benchmarks that measure
// the round trip without a line. The set-up function, when given, gives the simulated receiver
// its tree before the port opens.
struct PacedSimRig {
  explicit PacedSimRig(unsigned baud, const std::function<void(ferrox::sim::CSimReceiver&)>& setUp = {})
      : pair(Paced(baud)), link(sim, pair.PeerPort()) {
    if (setUp) setUp(sim);
    if (baud) {
      SetBaudRate(*pair.SystemPort(), baud);
      SetBaudRate(*pair.PeerPort(), baud);
    }
    pair.SystemPort()->Open();
    receiver = corvel::IReceiver::CreateInstance(pair.SystemPort());
    receiver->Open(nullptr, {});
  }
  ~PacedSimRig() { receiver->Close(); }
  PacedSimRig(const PacedSimRig&) = delete;
  PacedSimRig& operator=(const PacedSimRig&) = delete;

  static corvel::test::PortPair::Options Paced(unsigned baud) {
    corvel::test::PortPair::Options o;
    o.paced = baud != 0;
    return o;
  }

  corvel::test::PortPair pair;
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPortLink link;
  std::shared_ptr<corvel::IReceiver> receiver;
};

// The simulated receiver behind a real receiver object over a pseudo-terminal at a baud rate, on
// the real clock; paced, the simulator holds the bytes to that rate (a pty alone does not). The
// set-up function, when given, gives the simulated receiver its tree before the port opens.
struct PtySimRig {
  explicit PtySimRig(const std::function<void(ferrox::sim::CSimReceiver&)>& setUp = {}, unsigned baud = 115200,
                     bool paced = false)
      : link(sim, paced ? baud : 0), baudRate(baud) {
    if (setUp) setUp(sim);
    port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(link.SlavePath())));
    SetBaudRate(*port, baud);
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

  // Every reply of the simulated receiver comes delayMs late (0: none), as over a slow link.
  void DelayEveryReply(unsigned delayMs) {
    if (!delayMs) return;
    ferrox::sim::Fault late;
    late.kind = ferrox::sim::Fault::Kind::Delay;
    late.path = L"/";
    late.delayMs = delayMs;
    sim.AddFault(late);
  }

  // The line time of the bytes that crossed since the counts were taken, in seconds.
  double LineSecondsSince(std::size_t toReceiver, std::size_t fromReceiver) const {
    return ::bench::LineSeconds(link.BytesToReceiver() - toReceiver + link.BytesFromReceiver() - fromReceiver,
                                baudRate);
  }

  ferrox::sim::CSimReceiver sim;
  ::bench::CPacedPtyLink link;
  unsigned baudRate;
  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
};

// The simulated receiver behind a real receiver object over TCP on the loopback, on the real
// clock. The set-up function, when given, gives the simulated receiver its tree before the port
// opens.
struct TcpSimRig {
  explicit TcpSimRig(const std::function<void(ferrox::sim::CSimReceiver&)>& setUp = {})
      : server(Prepared(sim, setUp)) {
    port = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(server.Port())));
    port->Open();
    receiver = corvel::IReceiver::CreateInstance(port);
    receiver->Open(nullptr, {});
  }
  ~TcpSimRig() {
    receiver->Close();
    port->Close();
  }
  TcpSimRig(const TcpSimRig&) = delete;
  TcpSimRig& operator=(const TcpSimRig&) = delete;
  static ferrox::sim::CSimReceiver& Prepared(ferrox::sim::CSimReceiver& sim,
                                            const std::function<void(ferrox::sim::CSimReceiver&)>& setUp) {
    if (setUp) setUp(sim);
    return sim;
  }

  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimTcpServer server;
  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
};

}  // namespace ferrox::bench
