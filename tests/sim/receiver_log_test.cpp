// The simulated receiver's command log: all of it by default, the last N when bounded, none at 0;
// the count of commands waited for goes on either way. The counts per command path stay bounded
// whatever paths a peer makes up, and so does the record of the commands it refused.
#include <gtest/gtest.h>

#include "simulator/lib/simreceiver.h"

namespace {

class NullLink : public ferrox::sim::ISimLink {
 public:
  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view) override {}
  void Drop() override {}

 private:
  std::wstring m_port = L"dev/ser/a";
};

TEST(SimReceiverLog, BoundedToTheLastCommandsWhenAsked) {
  const struct {
    std::optional<std::size_t> limit;
    std::size_t kept;
  } cases[] = {{std::nullopt, 20}, {3, 3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    ferrox::sim::CSimReceiver sim;
    sim.SetLogLimit(c.limit);
    NullLink link;
    sim.Attach(link);
    for (int i = 0; i < 10; ++i) sim.OnBytes(link, "print,/par/pos/elev\r\nset,/par/pos/elev," + std::to_string(i) + "\r\n");
    sim.Detach(link);
    const auto log = sim.GetLog();
    ASSERT_EQ(log.size(), c.kept);
    if (!log.empty()) {
      EXPECT_EQ(log.back().text, L"set,/par/pos/elev,9");
    }
    EXPECT_TRUE(sim.WaitForLog(20, 0));
  }
}

TEST(SimReceiverLog, CommandsWithEverNewPathsKeepTheCountsBounded) {
  ferrox::sim::CSimReceiver sim;
  sim.SetLogLimit(0);
  NullLink link;
  sim.Attach(link);
  sim.OnBytes(link, "print,/par/pos/elev\r\n");
  for (int i = 0; i < 10000; ++i) sim.OnBytes(link, "print,/junk/" + std::to_string(i) + "\r\n");
  const std::string longPath = "/junk/" + std::string(10000, 'x');
  sim.OnBytes(link, "print," + longPath + "\r\nprint,/par/pos/elev\r\n");
  sim.Detach(link);
  EXPECT_EQ(sim.CountOf(L"print", L"/junk/0"), 1u);
  EXPECT_EQ(sim.CountOf(L"print", L"/junk/9999"), 0u) << "every made-up path is kept";
  EXPECT_EQ(sim.CountOf(L"print", std::wstring(longPath.begin(), longPath.end())), 0u);
  EXPECT_EQ(sim.CountOf(L"print", L"/par/pos/elev"), 2u) << "a path counted before the flood counts on";
  // The refused ones are told up to a bound, the latest in order.
  const auto refused = sim.Refused();
  ASSERT_EQ(refused.size(), 4096u);
  EXPECT_EQ(refused.front().text, L"print,/junk/5905");
  EXPECT_EQ(refused[1].text, L"print,/junk/5906");
  EXPECT_EQ(refused.back().text, (L"print," + std::wstring(longPath.begin(), longPath.end())).substr(0, 512))
      << "a long text is kept cut";
}

TEST(SimReceiverLog, LongRefusedCommandsKeepTheRecordBoundedInBytes) {
  ferrox::sim::CSimReceiver sim;
  sim.SetLogLimit(0);
  NullLink link;
  sim.Attach(link);
  // Past the cut, a longer text weighs no more: a kilobyte stands for the 60 kB prints of a flood.
  const std::string filler(1024, 'x');
  for (int i = 0; i < 3000; ++i) sim.OnBytes(link, "print,/junk/" + std::to_string(i) + "/" + filler + "\r\n");
  sim.Detach(link);
  const auto refused = sim.Refused();
  ASSERT_FALSE(refused.empty());
  std::size_t bytes = 0;
  for (const auto& r : refused) {
    EXPECT_LE(r.text.size(), 512u);
    EXPECT_LE(r.error.size(), 512u);
    bytes += sizeof r + (r.port.size() + r.text.size() + r.error.size()) * sizeof(wchar_t) + r.tag.size();
  }
  EXPECT_LE(bytes, 4u << 20);
  EXPECT_LT(refused.size(), 3000u) << "the bytes bound the record before the count does";
  EXPECT_EQ(refused.back().text.rfind(L"print,/junk/2999/xxx", 0), 0u) << "the latest is kept";
}

}  // namespace
