// The simulated receiver program streams what a client switches on, on the real clock: fifty
// epochs in a row, a tenth of a second apart in receiver time, none missing or repeated, each
// frame passing the SDK's frame detector with its checksum; on TCP and on the pty. The long run
// goes at ten receiver seconds a real one, so it waits one second of real time, not ten.
#include <gtest/gtest.h>

#include <set>

#include "simrcv_process.h"

namespace {

using ferrox::test::SimProcess;
using ferrox::test::WynClient;
using ferrox::test::WynFrame;


// Switches the messages on at 0.1 s and checks `epochs` consecutive epochs.
void ExpectSteadyEpochs(WynClient& client, unsigned epochs) {
  const char* messages[] = {"RT", "PO", "SI", "EL", "AZ", "ET"};
  std::string line;
  for (const char* m : messages) line += std::string("%sgl?") + m + "%em,/cur/term,wyn/" + m + ":{0.1}\r\n";
  client.Write(line);
  WynFrame frame;
  ASSERT_TRUE(client.Reply("sgl?ET", frame));
  ASSERT_EQ(frame.Id(), "RE");

  // Skip to the first whole epoch.
  do {
    ASSERT_TRUE(client.Next(frame));
  } while (frame.Id() != "~~");
  std::uint32_t previous = frame.TimeOfDay();
  for (unsigned epoch = 0; epoch < epochs; ++epoch) {
    SCOPED_TRACE(epoch);
    std::multiset<std::string> seen;
    for (;;) {
      ASSERT_TRUE(client.Next(frame));
      if (frame.Id() == "::") break;
      seen.insert(frame.Id());
    }
    EXPECT_EQ(frame.TimeOfDay(), previous) << "the epoch ends at its own time";
    EXPECT_EQ(seen, (std::multiset<std::string>{"AZ", "EL", "PO", "SI"}));
    ASSERT_TRUE(client.Next(frame));
    ASSERT_EQ(frame.Id(), "~~");
    EXPECT_EQ(frame.TimeOfDay(), previous + 100) << "one epoch a tenth of a second after the last";
    previous = frame.TimeOfDay();
  }
}

TEST(SimLiveEpochs, FiftyEpochsATenthApartOnTcpAndOnThePty) {
  SimProcess sim({"--quiet", "--start", "2024-05-17T10:20:30Z", "--rate", "10"});
  ASSERT_NE(sim.TcpPort(), 0);
  ASSERT_FALSE(sim.PtyPath().empty());
  {
    SCOPED_TRACE("tcp");
    auto client = WynClient::Tcp(sim.TcpPort());
    ExpectSteadyEpochs(*client, 50);
  }
  {
    SCOPED_TRACE("pty");
    auto client = WynClient::Serial(sim.PtyPath());
    ExpectSteadyEpochs(*client, 50);
  }
}

TEST(SimLiveEpochs, TwoTcpClientsHaveTheirOwnPortsAndOutput) {
  SimProcess sim({"--quiet", "--no-pty"});
  auto first = WynClient::Tcp(sim.TcpPort());
  auto second = WynClient::Tcp(sim.TcpPort());
  WynFrame frame;
  first->Write("%sgl?1%print,/cur/term\r\n");
  ASSERT_TRUE(first->Reply("sgl?1", frame));
  EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?1%/dev/tcp/a");
  second->Write("%sgl?2%print,/cur/term\r\n");
  ASSERT_TRUE(second->Reply("sgl?2", frame));
  EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?2%/dev/tcp/b");
  // Only the second streams; the first hears nothing but its own reply.
  ExpectSteadyEpochs(*second, 5);
  first->Write("%sgl?3%\r\n");
  ASSERT_TRUE(first->Next(frame));
  EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?3%");
}

TEST(SimLiveEpochs, ADropAtThreeSecondsComesAfterTheLastEpochBeforeIt) {
  // Ten receiver seconds per real second; the drop at receiver time 3 s.
  SimProcess sim({"--quiet", "--no-pty", "--start", "2024-05-17T00:00:00Z", "--rate", "10", "--fault", "drop at 3"});
  auto client = WynClient::Tcp(sim.TcpPort());
  client->Write("%sgl?1%em,/cur/term,wyn/RT:{0.1}\r\n");
  WynFrame frame;
  ASSERT_TRUE(client->Reply("sgl?1", frame));
  std::uint32_t last = 0;
  while (client->Next(frame)) {
    if (frame.Id() == "~~") last = frame.TimeOfDay();
  }
  EXPECT_TRUE(client->Failed()) << "the link dropped rather than the guard ending the wait";
  EXPECT_EQ(last, 2900u);

  auto again = WynClient::Tcp(sim.TcpPort());
  again->Write("%sgl?2%print,/par/rcv/model\r\n");
  ASSERT_TRUE(again->Reply("sgl?2", frame));
  EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?2%\"ARVEX_Q4\"");
}

}  // namespace
