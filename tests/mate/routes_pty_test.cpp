// A port's routing table and its serial line through a real receiver session on a pseudo-terminal,
// against the simulated receiver: the table read from its nested reply, every malformed entry
// refused, each field written as its own command, and the five sets of a line sent as one command
// line whose lost reply only the connection's own port may ignore.
#include <gtest/gtest.h>

#include <string>

#include "rcvlib/mate/mate.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::zqv::AIM_Route;
using corvel::zqv::AIM_Routes;
using ferrox::test::PtyRig;
namespace zqv = corvel::zqv;

std::string RoutesPtyProfile(const char* name) {
  const std::string tree = ferrox::sim::CParamTree::DefaultFile();
  return tree.substr(0, tree.rfind('/')) + "/profiles/" + name;
}

class RoutesOnPty : public ::testing::Test {
 protected:
  RoutesOnPty() { rig.sim.LoadTree(RoutesPtyProfile("ports.xml")); }
  // Gives serial B a route 7 with the four fields, each unless left out.
  void Route7(const wchar_t* leftOut) {
    const std::pair<const wchar_t*, const wchar_t*> kFields[] = {
        {L"mode", L"cmd"}, {L"id", L"12"}, {L"skip", L"n"}, {L"port", L"\"/dev/usb/a\""}};
    for (const auto& [name, value] : kFields) {
      if (std::wstring(name) != leftOut) rig.sim.SetValue(std::wstring(L"/par/dev/ser/b/wyn/7/") + name, value);
    }
  }
  PtyRig rig;
};

TEST_F(RoutesOnPty, ReadsEveryEntryOfTheNestedReply) {
  AIM_Routes routes = {{9, AIM_Route{}}};
  rig.mate->GetRoutes(zqv::DEV_SER_A, routes);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,dev/ser/a/wyn:on"}));
  ASSERT_EQ(routes.size(), 2u);
  // An empty destination is the port the stream came in on.
  EXPECT_EQ(routes[1], (AIM_Route{zqv::AIMMode::rtcm3, 65, true, zqv::DEV_THIS}));
  EXPECT_EQ(routes[3], (AIM_Route{zqv::AIMMode::cmd, std::nullopt, false, zqv::DEV_SER_B}));
  // The receiver's own answer to the table of a port that routes nothing.
  rig.sim.SetValue(L"/par/dev/ser/c/wyn", L"{}");
  rig.mate->GetRoutes(zqv::DEV_SER_C, routes);
  EXPECT_TRUE(routes.empty());
}

class RoutesMalformed : public RoutesOnPty, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(RoutesMalformed, AnEntryLackingAFieldIsRefused) {
  Route7(GetParam());
  AIM_Routes routes;
  try {
    rig.mate->GetRoutes(zqv::DEV_SER_B, routes);
    ADD_FAILURE() << "no error";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, RoutesMalformed, ::testing::Values(L"mode", L"id", L"skip", L"port"),
                         [](const auto& info) { return pellard::ustring(info.param).toUtf8(); });

TEST_F(RoutesOnPty, EachFieldIsItsOwnCommandAndLands) {
  rig.mate->SetRouteMode(zqv::DEV_SER_A, 3, zqv::AIMMode::nscmd);
  rig.mate->SetRouteId(zqv::DEV_SER_A, 3, 200);
  rig.mate->SetRouteSkip(zqv::DEV_SER_A, 3, true);
  rig.mate->SetRoutePort(zqv::DEV_SER_A, 3, zqv::DEV_THIS);
  rig.mate->SetRouteId(zqv::DEV_SER_A, 1, std::nullopt);
  rig.mate->SetRoutePort(zqv::DEV_SER_A, 1, zqv::DEV_SER_B);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{
                            L"set,dev/ser/a/wyn/3/mode,nscmd", L"set,dev/ser/a/wyn/3/id,200",
                            L"set,dev/ser/a/wyn/3/skip,y", L"set,dev/ser/a/wyn/3/port,\"\"",
                            L"set,dev/ser/a/wyn/1/id,-1", L"set,dev/ser/a/wyn/1/port,\"/dev/ser/b\""}));
  AIM_Routes routes;
  rig.mate->GetRoutes(zqv::DEV_SER_A, routes);
  EXPECT_EQ(routes[3], (AIM_Route{zqv::AIMMode::nscmd, 200, true, zqv::DEV_THIS}));
  EXPECT_EQ(routes[1], (AIM_Route{zqv::AIMMode::rtcm3, std::nullopt, true, zqv::DEV_SER_B}));
}

TEST_F(RoutesOnPty, TheFiveSetsOfALineGoAsOneCommandLine) {
  rig.mate->SetSerialPortSettings(zqv::DEV_SER_B, zqv::BAUD_9600, true, zqv::STOPBITS_2, zqv::PARITY_EVEN,
                                  zqv::BYTESIZE_7, false);
  const auto log = rig.sim.GetLog();
  ASSERT_GE(log.size(), 5u);
  std::vector<std::wstring> texts;
  for (std::size_t i = log.size() - 5; i < log.size(); ++i) {
    texts.push_back(log[i].text);
    EXPECT_EQ(log[i].tag, log.back().tag) << "one tagged line";
    EXPECT_TRUE(log[i].hasChecksum && log[i].checksumOk);
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"set,dev/ser/b/rate,9600", L"set,dev/ser/b/rtscts,on",
                                              L"set,dev/ser/b/stops,2", L"set,dev/ser/b/parity,E",
                                              L"set,dev/ser/b/bits,7"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/b/rate"), L"9600");
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/b/bits"), L"7");
}

TEST_F(RoutesOnPty, ALostLineReplyCountsAsDoneOnlyOnTheConnectionPort) {
  for (const bool connection : {true, false}) {
    SCOPED_TRACE(connection);
    ferrox::sim::Fault lost;
    lost.kind = ferrox::sim::Fault::Kind::Lost;
    lost.path = L"/par/dev/ser/b/rate";
    lost.count = 1;
    rig.sim.AddFault(lost);
    const std::size_t before = rig.sim.LogSize();
    ferrox::test::TimeRunner time(rig.clock.clock(), [&] { return rig.sim.LogSize() >= before + 5; });
    bool timedOut = false;
    try {
      rig.mate->SetSerialPortSettings(zqv::DEV_SER_B, zqv::BAUD_57600, false, zqv::STOPBITS_1, zqv::PARITY_NONE,
                                      zqv::BYTESIZE_8, connection);
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 1460u);
      timedOut = true;
    }
    EXPECT_EQ(timedOut, !connection);
    // The line was changed all the same.
    EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/b/rate"), L"57600");
    rig.sim.SetValue(L"/par/dev/ser/b/rate", L"115200");
  }
}

}  // namespace
