// The simulated receiver behind a real receiver object over an in-memory serial pair whose peer end
// follows the simulated receiver's own port settings (rates that garble while they differ, modem
// lines); the pseudo-terminal form is the shared PtyRig. Time comes from a manual clock that no
// test moves, so no command times out on its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "corvelport/portpair.h"
#include "pellard/variant.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/ports/portstate.h"
#include "simulator/lib/ports/seriallink.h"
#include "simulator/lib/simreceiver.h"
#include "support/manual_clock.h"
#include "support_sim/pty_rig.h"

namespace ferrox::test {

struct SerialPairRig {
  SerialPairRig() {
    auto settings = pair.SystemPort()->GetSettings();
    settings->SetValueById(L"BaudRate", pellard::Variant(static_cast<std::uint32_t>(115200)));
    pair.SystemPort()->SetSettings(settings);
    pair.SystemPort()->Open();
    link = std::make_unique<sim::CSimSerialLink>(sim, pair.PeerPort(), L"dev/ser/a");
    receiver = corvel::IReceiver::CreateInstance(pair.SystemPort());
    receiver->Open(nullptr, {});
    mate = std::make_shared<corvel::CZqvReceiverMate>(receiver);
  }
  ~SerialPairRig() {
    mate.reset();
    receiver->Close();
    link.reset();
  }
  std::uint32_t Rate(corvel::test::PortPair::End end) const {
    pellard::Variant v;
    pair.Port(end)->GetSettings()->GetValueById(L"BaudRate", &v);
    return v.ulVal();
  }
  bool Flag(corvel::test::PortPair::End end, const wchar_t* name) const {
    pellard::Variant v;
    pair.Port(end)->GetSettings()->GetValueById(name, &v);
    return v.boolVal() != 0;
  }

  ManualClockScope clock;
  corvel::test::PortPair pair;
  sim::CSimReceiver sim{ferrox::test::PlainTree()};
  std::unique_ptr<sim::CSimSerialLink> link;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::CZqvReceiverMate> mate;
};

}  // namespace ferrox::test
