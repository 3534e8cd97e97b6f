// The TCP client page over the pty to the simulated receiver: the switch that disables the group
// and makes the edits read-only, the order of OK's writes, the range checks, and when the address
// is checked (an IPv6 one only on a receiver with IP version modes).
#include "network_fixture.h"
#include "tessanlib/network/NetworkTCPClientPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

TEST_F(NetworkPageTest, AClearedClientDisablesTheGroupAndTickingItMakesTheEditsEditable) {
  RunPage<CNetworkTCPClientPP>(true, [](CNetworkTCPClientPP& page) {
    EXPECT_FALSE(Checked(page, IDC_TCPC_ENABLE));
    for (const qwl::UINT id : {IDC_TCPC_GROUP, IDC_TCPC_ADDR_LABEL, IDC_TCPC_PORT_LABEL, IDC_TCPC_TIMEOUT_LABEL})
      EXPECT_FALSE(Enabled(page, int(id))) << id;
    for (const qwl::UINT id : {IDC_TCPC_ADDR, IDC_TCPC_PORT, IDC_TCPC_TIMEOUT}) EXPECT_TRUE(ReadOnly(page, int(id))) << id;
    Click(page, IDC_TCPC_ENABLE);
    for (const qwl::UINT id : {IDC_TCPC_GROUP, IDC_TCPC_ADDR_LABEL}) EXPECT_TRUE(Enabled(page, int(id))) << id;
    for (const qwl::UINT id : {IDC_TCPC_ADDR, IDC_TCPC_PORT, IDC_TCPC_TIMEOUT}) EXPECT_FALSE(ReadOnly(page, int(id))) << id;
  });
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,net/tcpc/addr,\"10.0.0.7\"", L"set,net/tcpc/enable,y",
                                               L"set,net/tcpc/port,2101", L"set,net/tcpc/timeout,30"}));
}

TEST_F(NetworkPageTest, TheClientsAddressIsCheckedWhenTheClientRunsOrTheAddressChanged) {
  struct Case {
    const char* name;
    const wchar_t* held;   // what the receiver holds
    bool enable;           // the user ticks the client on
    const wchar_t* typed;  // what the user types (null: nothing)
    bool ipMode;           // the receiver has IP version modes
    bool refused;
  };
  const Case cases[] = {
      {"an old address of a client that is off goes back as read", L"none", false, nullptr, true, false},
      {"the same address on a client switched on", L"none", true, nullptr, true, true},
      {"a changed address of a client that is off", L"10.0.0.7", false, L"10.0.0", true, true},
      {"an empty address", L"10.0.0.7", true, L"", true, true},
      {"IPv6 with IP version modes", L"10.0.0.7", true, L"2001:db8::7", true, false},
      {"IPv6 without", L"10.0.0.7", true, L"2001:db8::7", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(L"net/tcpc/addr", c.held);
    if (!c.ipMode) Set(L"net/ip/mode", Answer::Missing());
    std::vector<Box> boxes;
    if (c.refused) boxes.push_back({L"Invalid IP Address value."});
    RunPage<CNetworkTCPClientPP>(true, [&](CNetworkTCPClientPP& page) {
      if (c.enable) Click(page, IDC_TCPC_ENABLE);
      if (c.typed) page.SetDlgItemText(IDC_TCPC_ADDR, c.typed);
    }, boxes);
    EXPECT_EQ(stayed, c.refused);
    const auto sent = Writes();
    EXPECT_EQ(sent.empty(), c.refused) << ::testing::PrintToString(sent);
    env.boxes().Clear();
    if (!c.ipMode) Set(L"net/ip/mode", L"both");
  }
}

TEST_F(NetworkPageTest, TheClientsPortAndTimeOutAreCheckedForTheirRanges) {
  struct Case {
    qwl::UINT edit;
    const wchar_t* text;
    const wchar_t* box;  // null: accepted
  };
  for (const Case& c : {Case{IDC_TCPC_TIMEOUT, L"3601", L"between 0 and 3600"}, Case{IDC_TCPC_PORT, L"0", L"between 1 and 65535"},
                        Case{IDC_TCPC_TIMEOUT, L"0", nullptr}}) {
    SCOPED_TRACE(c.text);
    std::vector<Box> boxes;
    if (c.box) boxes.push_back({c.box});
    RunPage<CNetworkTCPClientPP>(true, [&](CNetworkTCPClientPP& page) { page.SetDlgItemText(int(c.edit), c.text); }, boxes);
    EXPECT_EQ(stayed, c.box != nullptr);
    EXPECT_EQ(Writes().empty(), c.box != nullptr);
    env.boxes().Clear();
  }
}

}  // namespace
}  // namespace tessanlib::testing
