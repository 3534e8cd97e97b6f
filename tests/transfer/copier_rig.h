// A receiver opened over a watched in-memory link with the simulated receiver at the other end, on
// virtual time, and a runner that copies one file with the file copier and records what it saw.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "support/auto_clock.h"
#include "corvel/INotice.h"
#include "corvel/IReceiver.h"
#include "simulator/lib/portlink.h"
#include "simulator/lib/simreceiver.h"
#include "tavrin/transfer/IFileCopier.h"
#include "support/watched_link.h"

namespace ferrox::test {

class CopierRig {
 public:
  CopierRig();
  ~CopierRig();
  CopierRig(const CopierRig&) = delete;
  CopierRig& operator=(const CopierRig&) = delete;

  AutoClock& clock() { return m_clock.clock(); }
  sim::CSimReceiver& sim() { return m_sim; }
  sim::CFileStore& files() { return m_sim.Files(); }
  const std::shared_ptr<corvel::IReceiver>& receiver() const { return m_receiver; }
  WatchedLink& link() { return m_link; }

  // The commands the receiver got, in order.
  std::vector<std::wstring> Commands() const;
  // Whether a command went after the last one that starts with `word` and it was the empty one
  // (the ping after a transfer).
  bool PingedAfter(std::wstring_view word) const;

 private:
  AutoClockScope m_clock;
  WatchedLink m_link;
  sim::CSimReceiver m_sim{ferrox::test::PlainTree()};
  sim::CSimPortLink m_simLink;
  std::shared_ptr<corvel::IReceiver> m_receiver;
};

// What one copy did.
struct CopyRun {
  std::optional<std::uint32_t> code;                    // the stored error's code (a CCommException gives 0)
  bool failed = false;                                  // an error was stored
  std::vector<unsigned> events;                         // in order
  std::vector<corvel::IFileCopier::PROGRESS> progress;  // at each event 1
  corvel::CDTPLoader::STATISTICS statistics;
};

// Copies and waits for the end; `during` (when given) runs on the test thread after the start.
CopyRun RunCopy(corvel::IFileCopier& copier, AutoClock& clock,
                const std::shared_ptr<corvel::IDataAccessor>& local, const std::wstring& path,
                unsigned timeLimitS, unsigned blockSize, unsigned direction, unsigned mode,
                const std::function<void()>& during = {});

}  // namespace ferrox::test
