// What the receiver window tests of every library share: the offscreen window environment, the simulated receiver
// behind a real receiver over a pty, and faults of the simulated receiver.
//
// Thread safety: UI thread, except the keeper's own thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "simulator/lib/faults.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"

namespace tessanlib::testing {

using ferrox::test::TimeRunner;

// A fault of the simulated receiver on the path (and below it), for the commands of word (empty:
// all); Error faults answer with text.
inline ferrox::sim::Fault FaultOn(ferrox::sim::Fault::Kind kind, std::wstring path, std::wstring word = {},
                                  std::wstring text = {}) {
  ferrox::sim::Fault fault;
  fault.kind = kind;
  fault.path = std::move(path);
  fault.word = std::move(word);
  fault.errorText = std::move(text);
  return fault;
}

class ReceiverWindowTest : public ::testing::Test {
 protected:
  ReceiverWindowTest() = default;
  // The handheld on another port of the receiver ("dev/bth/a").
  explicit ReceiverWindowTest(std::wstring simPort) : rig(std::move(simPort)) {}

  // Boxes shown so far whose text contains part.
  int BoxesWith(std::wstring_view part) const {
    int n = 0;
    for (const auto& b : const_cast<ReceiverWindowTest*>(this)->env.boxes().Boxes()) {
      n += b.text.find(part) != pellard::ustring::npos;
    }
    return n;
  }

  // The set commands among what the receiver got since the last Take.
  std::vector<std::wstring> TakeWrites() {
    std::vector<std::wstring> sets;
    for (const std::wstring& c : rig.Take()) {
      if (c.rfind(L"set,", 0) == 0) sets.push_back(c);
    }
    return sets;
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::PtyRig rig;  // its clock is the current one from here on
};

}  // namespace tessanlib::testing
