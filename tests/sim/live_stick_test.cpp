// The simulated receiver program as a person handles it: its USB stick plugged in from the start
// with --stick, pulled out and plugged in again by turns with SIGUSR1; the commands it prints.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "simrcv_process.h"

namespace {

std::string Ask(ferrox::test::WynClient& client, const std::string& tag, const std::string& command) {
  client.Write("%" + tag + "%" + command + "\r\n");
  ferrox::test::WynFrame reply;
  if (!client.Reply(tag, reply)) return "(no reply)";
  return std::string(reply.payload.begin(), reply.payload.end());
}

TEST(SimLiveStick, PluggedAtTheStartAndPulledAndPluggedBySignal) {
  ferrox::test::SimProcess sim({"--quiet", "--no-pty", "--stick"});
  auto client = ferrox::test::WynClient::Tcp(sim.TcpPort());
  EXPECT_EQ(Ask(*client, "m1", "print,/par/dev/blk/ms/fs/mount"), "%m1%on");
  const std::string listed = Ask(*client, "l1", "print,/ms/&[name,size,time]");
  EXPECT_NE(listed.find("archive.zqv"), std::string::npos) << listed;
  EXPECT_NE(listed.find("3000000000"), std::string::npos) << "a file beyond 2^31 bytes: " << listed;

  ASSERT_EQ(::kill(sim.Pid(), SIGUSR1), 0);
  ASSERT_TRUE(sim.WaitForOutput("USB stick pulled out"));
  EXPECT_EQ(Ask(*client, "m2", "print,/par/dev/blk/ms/fs/mount"), "%m2%off");
  EXPECT_NE(Ask(*client, "l2", "print,/ms/&[name,size,time]").find("file system not mounted"), std::string::npos);

  ASSERT_EQ(::kill(sim.Pid(), SIGUSR1), 0);
  ASSERT_TRUE(sim.WaitForOutput("USB stick plugged in"));
  EXPECT_EQ(Ask(*client, "m3", "print,/par/dev/blk/ms/fs/mount"), "%m3%on");
  EXPECT_EQ(sim.Stop(), 0);
}

}  // namespace

namespace {

// The command log a person reads shows a password set as masked, the rest of the command as it came.
TEST(SimReceiverProgram, PrintsASecretOfASetMasked) {
  ferrox::test::SimProcess sim({"--no-pty"});
  auto client = ferrox::test::WynClient::Tcp(sim.TcpPort());
  EXPECT_EQ(Ask(*client, "p1", "set,net/passwd,\"NetPass\""), "%p1%");
  EXPECT_EQ(Ask(*client, "p2", "print,/par/rcv/model"), "%p2%\"ARVEX_Q4\"");
  ASSERT_TRUE(sim.WaitForOutput("print,/par/rcv/model"));
  const std::string printed = sim.Output();
  EXPECT_NE(printed.find("set,net/passwd,***"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("NetPass"), std::string::npos) << printed;
  EXPECT_EQ(sim.Stop(), 0);
}

}  // namespace
