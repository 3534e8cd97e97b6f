// The simulated receiver's NTRIP client against the test caster on loopback, byte for byte: the
// request of each protocol version, through a proxy, the states it reports and its error texts.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "pellard/ustring.h"
#include "support_sim/reported_states.h"
#include "simulator/lib/ntrip/ntripclient.h"
#include "support_sim/ntrip_caster.h"
#include "support_sim/ntrip_client_rig.h"

namespace ferrox::sim {
namespace {

// Ends in \r\n as one line of a table does; TheSourceTableComesAsTheReceiverAnswersIt relies on
// exactly that ending when it cuts it off.
constexpr char kSimClientTable[] = "STR;MP1;Frankfurt;RTCM 3.2;1004(1);2;GPS;NET;DEU;50.09;8.66;0;0;gen;none;B;N;9600;\r\n";
constexpr char kCredentials[] = "cm04FQQ8x7JuvrW6";  // rover:secret

using States = ferrox::test::ReportedStates;

ntrip::CLIENT_SETTINGS SimClientSettings(std::uint16_t port) {
  return test::LoopbackSettings(port, "MP1", "rover", "secret");
}

TEST(SimNtripClient, EachSettingAsksTheCasterAsItShould) {
  struct Case {
    const char* what;
    // Runs once the caster has its port, because the proxy case needs that port; the other cases
    // ignore the second argument.
    std::function<void(ntrip::CLIENT_SETTINGS&, std::uint16_t)> change;
    std::string request;  // %P: the caster's port
    const char* state;
    const char* error;
  };
  const Case cases[] = {
      {"version 1", [](ntrip::CLIENT_SETTINGS&, std::uint16_t) {},
       "GET /MP1 HTTP/1.0\r\nUser-Agent: NTRIP FerroxSimulator/1.0\r\nAuthorization: Basic cm04FQQ8x7JuvrW6\r\n\r\n",
       "data", ""},
      {"version 2", [](ntrip::CLIENT_SETTINGS& s, std::uint16_t) { s.protocol = "http"; },
       "GET /MP1 HTTP/1.1\r\nHost: 127.0.0.1:%P\r\nNtrip-Version: Ntrip/2.0\r\nUser-Agent: NTRIP "
       "FerroxSimulator/1.0\r\nAuthorization: Basic cm04FQQ8x7JuvrW6\r\n\r\n",
       "data", ""},
      {"a wrong password", [](ntrip::CLIENT_SETTINGS& s, std::uint16_t) { s.password = "guess"; },
       "GET /MP1 HTTP/1.0\r\nUser-Agent: NTRIP FerroxSimulator/1.0\r\nAuthorization: Basic cm92ZXI6Z3Vlc3M=\r\n\r\n",
       "sleep", "caster refused the user"},
      {"through a proxy",
       [](ntrip::CLIENT_SETTINGS& s, std::uint16_t port) {
         // The test caster plays the proxy here. Names under .invalid do not resolve, so the
         // request can arrive only if the client connects to the proxy address and puts the
         // caster's name and port into the absolute URL. MP1 is registered without such a prefix,
         // and the case expects the mountpoint to be refused.
         s.proxyAddress = "127.0.0.1";
         s.proxyPort = port;
         s.casterAddress = "caster.invalid";
         s.casterPort = 2101;
       },
       "GET http://caster.invalid:2101/MP1 HTTP/1.0\r\nUser-Agent: NTRIP FerroxSimulator/1.0\r\nAuthorization: "
       "Basic cm04FQQ8x7JuvrW6\r\n\r\n",
       "sleep", "caster refused the mountpoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::NtripTestCaster caster(kSimClientTable);
    // The length is given because the bytes contain zeros: a std::string built from the bare
    // literal would stop at the first one and hold a single byte.
    caster.AddMountpoint("MP1", kCredentials, std::string("\xD3\x00\x00\x47\xEA\x4B", 6));
    States states;
    CNtripClient client(states.Reporter());
    ntrip::CLIENT_SETTINGS settings = SimClientSettings(caster.Port());
    c.change(settings, caster.Port());
    client.Start(settings);
    ASSERT_TRUE(states.WaitFor(c.state));
    std::string request = c.request;
    if (const auto at = request.find("%P"); at != std::string::npos) request.replace(at, 2, std::to_string(caster.Port()));
    EXPECT_EQ(caster.Requests(), std::vector<std::string>{request});
    EXPECT_EQ(states.Error(), c.error);
    EXPECT_EQ(states.All().front(), "wait");
    client.Stop();
    EXPECT_EQ(states.All().back(), "off");
  }
}

TEST(SimNtripClient, ACasterThatIsGoneOrGoesAwayPutsTheClientToSleep) {
  // Kept outside the block so that the second client can try the same port after the first caster
  // is destroyed.
  std::uint16_t port = 0;
  {
    test::NtripTestCaster caster(kSimClientTable);
    port = caster.Port();
    caster.AddMountpoint("MP1", kCredentials, std::string("\xD3\x00\x00\x47\xEA\x4B", 6));
    States states;
    CNtripClient client(states.Reporter());
    client.Start(SimClientSettings(port));
    ASSERT_TRUE(states.WaitFor("data"));
    // Checked straight after "data" is seen, so the client has to count the mountpoint's 6 bytes
    // before it reports that state.
    EXPECT_EQ(client.Received(), 6u);
    caster.Stop();
    ASSERT_TRUE(states.WaitFor("sleep"));
    EXPECT_EQ(states.Error(), "caster closed the connection");
  }
  States states;
  CNtripClient client(states.Reporter());
  client.Start(SimClientSettings(port));
  ASSERT_TRUE(states.WaitFor("sleep"));
  EXPECT_EQ(states.Error(), "caster unreachable");
}

TEST(SimNtripClient, TheSourceTableComesAsTheReceiverAnswersIt) {
  test::NtripTestCaster caster(std::string(kSimClientTable) + "STR;MP2;Kassel;CMR+;;1;GPS;NET;DEU;51.3;9.5;0;0;gen;none;N;N;4800;\n");
  std::string table, error;
  ASSERT_TRUE(ntrip::FetchSourceTable(SimClientSettings(caster.Port()), 10000, table, error)) << error;
  // sizeof counts the terminating NUL, so minus 3 drops the NUL, \n and \r. The expected text puts
  // \r\n back between the records: the answer joins lines with \r\n even where the caster ended
  // one with a bare \n, and has no line end after the last.
  EXPECT_EQ(table, std::string(kSimClientTable, sizeof kSimClientTable - 3) + "\r\nSTR;MP2;Kassel;CMR+;;1;GPS;NET;DEU;51.3;9.5;0;0;gen;none;N;N;4800;");
  caster.Stop();
  EXPECT_FALSE(ntrip::FetchSourceTable(SimClientSettings(caster.Port()), 10000, table, error));
  EXPECT_EQ(error, "{6,,caster unreachable}");
}

}  // namespace
}  // namespace ferrox::sim
