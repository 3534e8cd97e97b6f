// The simulated receiver's built-in NTRIP caster as hostile peers meet it: moved between two
// ports again and again while clients keep connecting (every move is answered, the caster ends up
// on the last port and SIGTERM still ends the program); a flood of refused requests and of idle
// connections (a bounded record, a cap with a clear refusal, a deadline for the request on the
// clock); and a process out of descriptors (it serves again once the attackers leave).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pellard/clock.h"
#include "simrcv_process.h"
#include "simulator/lib/ntrip/ntripcaster.h"
#include "simulator/lib/paramtree.h"
#include "support/real_clock_until.h"
#include "support_sim/ntrip_client_rig.h"
#include "support_sim/open_caster.h"

namespace {

using ferrox::sim::CCasterListener;
using ferrox::test::IdleClient;
using ferrox::test::OpenCaster;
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

std::size_t Threads() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// What the caster sends the client before it closes (under a real-time hang guard).
std::string AnswerOf(int fd) {
  std::string got;
  while (ferrox::sim::ntrip::ReadSome(fd, got, nullptr, 10000) > 0) {
  }
  return got.substr(0, got.find("\r\n"));
}

bool Until(const std::function<bool()>& done) {
  return ferrox::test::UntilOnRealClock(done, std::chrono::seconds(20));
}

TEST(SimCasterLoad, ABurstOfRefusedRequestsLeavesABoundedRecordAndNoThreads) {
  const std::uint16_t port = ferrox::test::FreeLoopbackPort();
  OpenCaster own(port);
  const std::size_t threads = Threads();
  for (int i = 0; i < 1000; ++i) {
    const std::string answer = ferrox::test::AskCaster(port, "POST / HTTP/1.0\r\n\r\n", [](const std::string&) {
      return false;
    });
    ASSERT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.0 400 Bad Request") << "request " << i;
  }
  ASSERT_TRUE(own.caster.WaitForAnswers(1000));
  EXPECT_EQ(own.caster.AnswerCount(), 1000u);
  EXPECT_LE(own.caster.Answers().size(), 256u) << "the record of answers grows with the requests";
  EXPECT_EQ(own.caster.Answers().back().status, "HTTP/1.0 400 Bad Request");
  ASSERT_TRUE(Until([&] { return own.caster.Connections() == 0; }));
  // None per request is left (a sanitizer may start a helper of its own meanwhile). A connection
  // leaves the count before its thread is joined, so the threads are waited for too.
  EXPECT_TRUE(Until([&] { return Threads() <= threads + 2; })) << Threads() << " threads, " << threads << " before";
}

TEST(SimCasterLoad, IdleConnectionsAreCappedRefusedClearlyAndEndedWhenNoRequestComesInTime) {
  const auto clock = std::make_shared<pellard::ManualClock>();
  const pellard::ScopedClock scope(clock);
  const std::uint16_t port = ferrox::test::FreeLoopbackPort();
  OpenCaster own(port);
  const std::size_t threads = Threads();
  constexpr std::size_t kClients = 3 * CCasterListener::kMaxConnections;
  std::vector<int> clients;
  for (std::size_t c = 0; c < kClients; ++c) {
    clients.push_back(IdleClient(port));
    ASSERT_GE(clients.back(), 0);
    // Accepted one after the other, so exactly the first ones are served.
    ASSERT_TRUE(Until([&] { return own.caster.Connections() == std::min(c + 1, CCasterListener::kMaxConnections); }));
  }
  for (std::size_t c = CCasterListener::kMaxConnections; c < kClients; ++c) {
    EXPECT_EQ(AnswerOf(clients[c]), "HTTP/1.0 503 Service Unavailable") << "client " << c;
  }
  EXPECT_LE(Threads(), threads + CCasterListener::kMaxConnections + 2);
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(CCasterListener::kRequestMs);
  for (std::size_t c = 0; c < CCasterListener::kMaxConnections; ++c) {
    EXPECT_EQ(AnswerOf(clients[c]), "HTTP/1.0 408 Request Timeout") << "client " << c;
  }
  for (const int fd : clients) ::close(fd);
  ASSERT_TRUE(Until([&] { return own.caster.Connections() == 0; }));
  EXPECT_TRUE(Until([&] { return Threads() <= threads + 2; })) << Threads() << " threads, " << threads << " before";
  const std::string table = ferrox::test::AskCaster(port, ferrox::test::NtripGet("", "", ""), SourceTable);
  EXPECT_EQ(table.substr(0, table.find("\r\n")), "SOURCETABLE 200 OK");
}

TEST(SimCasterLoad, OutOfDescriptorsItServesAgainOnceTheAttackersLeave) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer's runtime needs descriptors of its own in the limited child, so the
  // caster there never gets back to serving; the release and thread sanitizer runs check it.
  GTEST_SKIP() << "needs the descriptors the address sanitizer takes";
#endif
  const std::uint16_t port = ferrox::test::FreeLoopbackPort();
  int ready[2];
  int quit[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(quit), 0);
  // The caster in a process of its own with 64 descriptors, the attackers in this one.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(120);  // a hang guard: a child that never ends is ended by the signal
    // No request deadline passes: only the attackers' leaving frees the caster.
    const pellard::ScopedClock scope(std::make_shared<pellard::ManualClock>());
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(2);
    {
      OpenCaster own(port);
      char b = 'R';
      (void)!::write(ready[1], &b, 1);
      (void)!::read(quit[0], &b, 1);
    }
    ::_exit(0);
  }
  char b = 0;
  ASSERT_EQ(::read(ready[0], &b, 1), 1);
  std::vector<int> attackers;
  for (int c = 0; c < 200; ++c) attackers.push_back(IdleClient(port));
  // The caster has taken descriptors until none was left.
  const std::filesystem::path fds = "/proc/" + std::to_string(child) + "/fd";
  ASSERT_TRUE(Until([&] {
    std::size_t n = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n >= 62;
  }));
  for (const int fd : attackers) ::close(fd);
  const std::string table =
      ferrox::test::AskCaster(port, ferrox::test::NtripGet("", "", ""), SourceTable, 20000);
  EXPECT_EQ(table.substr(0, table.find("\r\n")), "SOURCETABLE 200 OK") << "the caster stayed shut";
  (void)!::write(quit[1], &b, 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the caster's process did not end by itself";
  for (const int fd : {ready[0], ready[1], quit[0], quit[1]}) ::close(fd);
}

}  // namespace
