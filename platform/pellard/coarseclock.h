// A cheap bound on the real clock's reading, for code that asks the time per byte and most often
// only needs to know that a moment has not come yet.
//
// On the real clock a coarse reading costs far less than NowMs() (on a virtual machine the precise
// read may even trap): NowMs() is then at least nowMs and at most nowMs + slackMs. Any other clock
// (a test's) gives no bound, and its NowMs() is asked instead.
//
// Thread safety: any thread.
#pragma once

#include <cstdint>

#include "pellard/clock.h"

namespace pellard {

// True with the bound when clock is the real clock.
bool CoarseNowMs(const Clock& clock, std::uint64_t& nowMs, std::uint64_t& slackMs);

}  // namespace pellard
