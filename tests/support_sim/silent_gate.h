// A gate for a TimeRunner over a receiver that falls silent on a path: time runs while the command
// the receiver got last lies below that path, and only to that command's time-out. Whoever waits
// on it sends its next command then (a check whether the receiver answers at all); those bytes can
// still be on their way with every thread asleep and the silent command last in the log, and time
// that ran on would end the next command's wait too. So time runs to no deadline past the silent
// command's time-out plus half the next one's wait: once the receiver has the next command, the
// gate asks again (it runs on if that one is silent too).
//
// Thread safety: the gate is called from the runner's thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "support_sim/pty_rig.h"

namespace ferrox::test {

inline std::function<bool()> WhileSilentOn(PtyRig& rig, std::wstring path, std::uint64_t commandWaitMs,
                                          std::uint64_t nextWaitMs) {
  struct Armed {
    std::size_t logSize = 0;
    std::uint64_t endsMs = 0;
  };
  return [&rig, path = std::move(path), commandWaitMs, nextWaitMs, armed = std::make_shared<Armed>()] {
    pellard::ManualClock& clock = rig.clock.clock();
    const auto log = Commands(rig.sim);
    if (log.empty() || log.back().find(path) == std::wstring::npos) return false;
    if (log.size() != armed->logSize) *armed = {log.size(), clock.NowMs() + commandWaitMs + nextWaitMs / 2};
    return clock.NextDeadline() <= armed->endsMs;
  };
}

}  // namespace ferrox::test
