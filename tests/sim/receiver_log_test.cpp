// The simulated receiver's command log: all of it by default, the last N when bounded, none at 0;
// the count of commands waited for goes on either way.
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

}  // namespace
