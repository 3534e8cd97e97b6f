// The TCP server pages over the pty to the simulated receiver: which parameter the time-out stands
// for by the firmware version (compared number by number), authentication and the password, the
// soft-reset flag, and a failing write.
#include "network_fixture.h"
#include "tessanlib/network/NetworkTCPNewPP.h"
#include "tessanlib/network/NetworkTCPOldPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

// Works the two TCP pages through RunPage, which opens a page, runs a lambda on it and presses OK
// when its first argument is true, and then compares the commands from Writes with the expected
// ones. Answers given to Set must be in place before the run, since the page reads them as it
// opens. Simulator faults and recorded boxes outlive a run, so the loops clear them.
const wchar_t kResetBox[] = L"soft reset. Proceed?";

TEST_F(NetworkPageTest, TheFirmwareVersionDecidesWhatTheTimeOutIsAndItsLimits) {
  struct Case {
    const wchar_t* version;
    const wchar_t* path;
    const wchar_t* refused;  // a value outside the limits
    const wchar_t* box;
  };
  // Each refused value lies one step outside its limits: 0 is below 1, and 2001 is above 2000.
  const Case cases[] = {
      {L"3.4.9 Feb,1,2019", L"net/tcp/timeout", L"0", L"between 1 and 2147483647"},
      {L"3.5 Mar,1,2019", L"net/tcp/idle", L"2001", L"between 0 and 2000"},
      {L"3.10.2", L"net/tcp/idle", L"2001", L"between 0 and 2000"},  // newer than 3.5, though 3.10 < 3.5 as a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.version).toUtf8());
    Set(L"rcv/ver/main", c.version);
    RunPage<CNetworkTCPNewPP>(true, [](CNetworkTCPNewPP&) {});
    const auto sent = Writes();
    ASSERT_FALSE(sent.empty());
    // Searching at position 0 only makes this a prefix test, and the trailing comma keeps a longer
    // path from matching.
    EXPECT_EQ(sent.front().rfind(L"set," + std::wstring(c.path) + L",", 0), 0u) << ::testing::PrintToString(sent);
    RunPage<CNetworkTCPNewPP>(true, [&](CNetworkTCPNewPP& page) { page.SetDlgItemText(IDC_TCP_TIMEOUT, c.refused); },
                              {{c.box}});
    EXPECT_TRUE(stayed);
    // A refused time-out holds back the other values too, so no half-written set reaches the
    // receiver.
    EXPECT_TRUE(Writes().empty());
    env.boxes().Clear();
  }
}

TEST_F(NetworkPageTest, ClearedAuthenticationDisablesThePasswordAndStillSendsIt) {
  Set(L"net/tcp/a/port", Answer::Missing());  // the old page
  RunPage<CNetworkTCPOldPP>(true, [](CNetworkTCPOldPP& page) {
    EXPECT_TRUE(Checked(page, IDC_TCP_AUTH));
    EXPECT_TRUE(Enabled(page, IDC_TCP_PASSWORD));
    Click(page, IDC_TCP_AUTH);
    EXPECT_FALSE(Enabled(page, IDC_TCP_PASSWORD));
  }, {{kResetBox, qwl::IDNO}});
  // The switch is inverted on the wire: a cleared authentication box is sent as noauth,on.
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,net/tcp/port,8002", L"set,net/tcp/idle,120", L"set,net/passwd,\"NetPass\"",
                                               L"set,net/tcp/noauth,on", L"set,net/tcp/nodelay,off",
                                               L"set,net/tcp/highprio,off"}));
}

TEST_F(NetworkPageTest, OnlyAChangedValueRaisesTheResetFlagAndAFailedWriteNever) {
  struct Case {
    const char* name;
    std::function<void(CNetworkTCPNewPP&)> act;
    bool passwordFails;
    bool reset;
  };
  // The receiver holds NetPass, so netpass differs only in case and must still count as a change.
  const Case cases[] = {
      {"nothing changed", [](CNetworkTCPNewPP&) {}, false, false},
      {"the password's letter case", [](CNetworkTCPNewPP& page) { page.SetDlgItemText(IDC_TCP_PASSWORD, L"netpass"); },
       false, true},
      {"high priority", [](CNetworkTCPNewPP& page) { NetworkPageTest::Click(page, IDC_TCP_HIGHPRIO); }, false, true},
      {"a failing password write", [](CNetworkTCPNewPP& page) { page.SetDlgItemText(IDC_TCP_PASSWORD, L"other"); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.sim.ClearFaults();
    // The error is tied to the set command, so the page can still read the password and open.
    if (c.passwordFails) Set(L"net/passwd", Answer::Error(), L"set");
    std::vector<Box> boxes;
    if (c.passwordFails) boxes.push_back({L"***"});
    if (c.reset) boxes.push_back({kResetBox, qwl::IDNO});
    RunPage<CNetworkTCPNewPP>(true, c.act, boxes);
    const auto sent = Writes();
    if (c.passwordFails) {
      // The second command is the refused password itself; nothing after it is sent.
      EXPECT_EQ(sent.size(), 2u) << "the time-out before it stays written: " << ::testing::PrintToString(sent);
    } else {
      EXPECT_EQ(sent.size(), 4u) << ::testing::PrintToString(sent);
    }
    // Equal counts also catch a reset prompt that should not have appeared.
    EXPECT_EQ(env.boxes().Boxes().size(), boxes.size());
    env.boxes().Clear();
  }
}

TEST_F(NetworkPageTest, AnOnOffReplyThatIsNeitherEndsTheSheetWithTheReadError) {
  Set(L"net/tcp/nodelay", Answer::Value(L"yes"));
  // The run does not press OK, and IDCANCEL comes from the sheet ending itself after the box.
  EXPECT_EQ(RunPage<CNetworkTCPNewPP>(false, [](CNetworkTCPNewPP&) {}, {{L"line 95"}}), qwl::IDCANCEL);
  EXPECT_TRUE(Writes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
