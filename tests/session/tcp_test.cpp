// The simulated receiver on a loopback TCP port, reached through the system's TCP port: commands,
// and a dropped connection that the receiver's I/O thread connects again.
#include <gtest/gtest.h>

#include "corvel/IPortAddr.h"
#include "support_sim/session_rig.h"
#include "simulator/lib/tcpserver.h"

namespace {

using corvel::ISession;
using ferrox::test::Exec;
using ferrox::test::Finish;
using ferrox::test::Start;

TEST(TcpLink, CommandsAndAReconnectAfterTheServerDropsTheLine) {
  ferrox::test::ManualClockScope clock;
  ferrox::sim::CSimReceiver sim;
  // The server supplies its own port number, so the test does not depend on a fixed one being
  // free.
  ferrox::sim::CSimTcpServer server(sim);
  auto port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(server.Port())));
  ASSERT_TRUE(port);
  port->Open();
  auto receiver = corvel::IReceiver::CreateInstance(port);
  corvel::IReceiver::INIT_PARAMETERS parameters;
  // Lets the I/O thread go on connecting after the line drops.
  parameters.ReconnectTimeout = corvel::IReceiver::kReconnectForever;
  receiver->Open(nullptr, parameters);
  auto session = receiver->CreateSession({});
  EXPECT_EQ(Exec(*session, L"print,/cur/term", ISession::CACHE_NEVER, ISession::FLAG_SINGLE).text,
            L"/dev/tcp/a");

  ferrox::sim::Fault silence;
  silence.path = L"/par/pos";
  sim.AddFault(silence);
  const auto waiting = Start(*session, L"print,/par/pos/elev");
  // The first print is one entry, the waiting print and its "%etx" two more.
  ASSERT_TRUE(sim.WaitForLog(3));
  // The fault must go before the line does, or the command sent again after the reconnect could be
  // silenced too. The first copy got no answer, so the 10 comes from the second.
  sim.ClearFaults();
  server.DropAll();
  const auto outcome = Finish(*session, waiting);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.text, L"10");
  EXPECT_EQ(server.Connections(), 1u);
  receiver->Close();
  port->Close();
}

}  // namespace
