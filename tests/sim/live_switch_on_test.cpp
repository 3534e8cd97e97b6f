// A message switched on streams from that moment on: a client that asks late gets no burst of the
// epochs it missed. The moment is judged by receiver times alone: an epoch another client has
// already received lies before the late client's request, so the late client's first epoch comes
// after it.
#include <gtest/gtest.h>

#include "simrcv_process.h"

namespace {

using ferrox::test::SimProcess;
using ferrox::test::WynClient;
using ferrox::test::WynFrame;


// Switches RT on at 0.1 s and returns the receiver time of the next `count` epochs.
std::vector<std::uint32_t> SwitchOnAndRead(WynClient& client, const std::string& tag, unsigned count) {
  client.Write("%" + tag + "%em,/cur/term,wyn/RT:{0.1}\r\n");
  WynFrame frame;
  std::vector<std::uint32_t> times;
  if (!client.Reply(tag, frame) || frame.Id() != "RE") return times;
  while (times.size() < count && client.Next(frame))
    if (frame.Id() == "~~") times.push_back(frame.TimeOfDay());
  return times;
}

TEST(SimLiveSwitchOn, ALateClientGetsEpochsFromItsRequestOn) {
  // Ten receiver seconds per real second: a late request lies seconds after the start.
  struct Case {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"tcp", {"--quiet", "--no-pty", "--start", "2024-05-17T00:00:00Z", "--rate", "10"}},
      {"pty", {"--quiet", "--start", "2024-05-17T00:00:00Z", "--rate", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimProcess sim(c.args);
    auto early = WynClient::Tcp(sim.TcpPort());
    // The early client sees the receiver's clock pass two seconds.
    std::vector<std::uint32_t> seen = SwitchOnAndRead(*early, "sgl?1", 20);
    ASSERT_EQ(seen.size(), 20u);
    WynFrame frame;
    while (seen.back() < 2000 && early->Next(frame))
      if (frame.Id() == "~~") seen.push_back(frame.TimeOfDay());
    ASSERT_GE(seen.back(), 2000u);
    const std::uint32_t before = seen.back();

    auto late = std::string(c.name) == "tcp" ? WynClient::Tcp(sim.TcpPort()) : WynClient::Serial(sim.PtyPath());
    const std::vector<std::uint32_t> times = SwitchOnAndRead(*late, "sgl?2", 10);
    ASSERT_EQ(times.size(), 10u);
    EXPECT_GT(times.front(), before) << "no epoch from before the request";
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i], times[i - 1] + 100) << i;
  }
}

}  // namespace
