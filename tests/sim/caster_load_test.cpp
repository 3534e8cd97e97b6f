// The simulated receiver program's built-in NTRIP caster as hostile peers meet it: moved between
// two ports again and again while clients keep connecting, every move is answered, the caster
// ends up on the last port and SIGTERM still ends the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "simrcv_process.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/ntrip_client_rig.h"

namespace {

using ferrox::test::SimProcess;
using ferrox::test::WynClient;
using ferrox::test::WynFrame;

bool SourceTable(const std::string& got) {
  return got.find("ENDSOURCETABLE") != std::string::npos;
}

// Clients that connect to either port, ask for the source table and go, over and over, until
// the object goes.
class Connecting {
 public:
  Connecting(std::uint16_t first, std::uint16_t second, int clients) {
    for (int c = 0; c < clients; ++c) {
      m_threads.emplace_back([this, port = c % 2 ? second : first] {
        while (!m_stop) ferrox::test::AskCaster(port, ferrox::test::NtripGet("", "", ""), SourceTable, 2000);
      });
    }
  }
  ~Connecting() {
    m_stop = true;
    for (std::thread& t : m_threads) t.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_threads;
};

TEST(SimCasterLoad, MovedFiftyTimesWhileClientsConnectItFollowsAndTheProgramStillEnds) {
  const std::uint16_t ports[2] = {ferrox::test::FreeLoopbackPort(), ferrox::test::FreeLoopbackPort()};
  ASSERT_NE(ports[0], ports[1]);
  SimProcess sim({"--quiet", "--no-pty", "--tree", ferrox::sim::CParamTree::DataFile("profiles/ntrip_caster.xml")});
  auto link = WynClient::Tcp(sim.TcpPort());
  WynFrame reply;
  {
    const Connecting clients(ports[0], ports[1], 4);
    for (int move = 0; move < 50; ++move) {
      const std::string tag = "m" + std::to_string(move);
      link->Write("%" + tag + "%set,/app/ntrip/caster/1/port," + std::to_string(ports[move % 2]) + "\r\n");
      ASSERT_TRUE(link->Reply(tag, reply)) << "move " << move << " was not answered";
      ASSERT_EQ(reply.Id(), "RE") << "move " << move;
    }
    // Answered only once the last move is done.
    link->Write("%last%print,/app/ntrip/caster/1/port\r\n");
    ASSERT_TRUE(link->Reply("last", reply));
  }
  const std::string table = ferrox::test::AskCaster(ports[1], ferrox::test::NtripGet("", "", ""), SourceTable);
  EXPECT_EQ(table.substr(0, table.find("\r\n")), "SOURCETABLE 200 OK");
  link.reset();
  const int status = sim.Stop();
  ASSERT_TRUE(WIFEXITED(status)) << "SIGTERM did not end the program";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
