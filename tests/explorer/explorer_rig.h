// What the explorer tests share: a stored FTP account on the simulated receiver, and the commands
// it got since the last look that contain a part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support_sim/pty_rig.h"

namespace tessanlib::testing {

inline void SeedFtpAccount(ferrox::sim::CSimReceiver& sim) {
  sim.SetValue(L"/par/net/ftppush/addr", L"10.0.0.7");
  sim.SetValue(L"/par/net/ftppush/login", L"surveyor");
  sim.SetValue(L"/par/net/ftppush/passwd", L"pw");
}

inline std::vector<std::wstring> SentWith(ferrox::test::PtyRig& rig, std::wstring_view part) {
  std::vector<std::wstring> found;
  for (const std::wstring& c : rig.Take()) {
    if (c.find(part) != std::wstring::npos) found.push_back(c);
  }
  return found;
}

}  // namespace tessanlib::testing
