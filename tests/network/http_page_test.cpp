// The web server page over the pty to the simulated receiver: the two fixed accounts and the
// single account of an older receiver, the order of the writes, and the limits of texts and ports.
#include "network_fixture.h"
#include "tessanlib/network/NetworkHTTPPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

// Runs the web server page against two kinds of receiver: one with fixed admin and user accounts,
// and one with a single account whose login can be changed. The page is shown, edited and
// confirmed through RunPage, and Writes gives the resulting commands in order. Account data comes
// first, then the HTTPS port, and the HTTP port last. The final test covers the limits on the
// login and on both ports.
TEST_F(NetworkPageTest, TwoFixedAccountsAreShownReadOnlyAndOnlyTheirPasswordsAreWrittenHttpsFirst) {
  RunPage<CNetworkHTTPPP>(true, [](CNetworkHTTPPP& page) {
    EXPECT_EQ(page.GetDlgItemText(IDC_HTTP_LOGIN1), L"admin");
    EXPECT_EQ(page.GetDlgItemText(IDC_HTTP_LOGIN2), L"user");
    EXPECT_TRUE(ReadOnly(page, IDC_HTTP_LOGIN1));
    EXPECT_TRUE(ReadOnly(page, IDC_HTTP_LOGIN2));
    EXPECT_TRUE(Enabled(page, IDC_HTTP_PASSWORD2));
    // 64000 is the highest port accepted, so the sheet closes on OK.
    page.SetDlgItemText(IDC_HTTP_PORT, L"64000");
  });
  EXPECT_FALSE(stayed);
  // The read-only logins are absent. The HTTPS port is written although it was not changed.
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,net/http/adminpasswd,\"admin-pw\"", L"set,net/http/userpasswd,\"user-pw\"",
                                               L"set,net/http/sport,443", L"set,net/http/port,64000"}));
}

TEST_F(NetworkPageTest, ASingleAccountHasAnEditableLoginAndTheSecondRowDisabled) {
  // The other parameter tree has to be loaded before the sheet opens, since the page chooses its
  // layout from what the receiver offers.
  rig.sim.LoadTree(SimProfileFile("network_old.xml"));
  RunPage<CNetworkHTTPPP>(true, [](CNetworkHTTPPP& page) {
    EXPECT_EQ(page.GetDlgItemText(IDC_HTTP_LOGIN1), L"operator");
    EXPECT_FALSE(ReadOnly(page, IDC_HTTP_LOGIN1));
    EXPECT_FALSE(Enabled(page, IDC_HTTP_LOGIN2));
    EXPECT_FALSE(Enabled(page, IDC_HTTP_PASSWORD2));
    page.SetDlgItemText(IDC_HTTP_LOGIN1, L"chief");
  });
  // With a single account the login is written too, ahead of its password, and both use other
  // parameter names than the fixed accounts.
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,net/http/login,\"chief\"", L"set,net/http/passwd,\"op-pw\"",
                                               L"set,net/http/sport,443", L"set,net/http/port,80"}));
}

TEST_F(NetworkPageTest, TheWebServerPageTakesNoLoginOver15CharactersAndNoPortAbove64000) {
  rig.sim.LoadTree(SimProfileFile("network_old.xml"));
  RunPage<CNetworkHTTPPP>(true, [](CNetworkHTTPPP& page) {
    // The text has 16 characters; the edit keeps the first 15 and drops the last x.
    page.SetDlgItemText(IDC_HTTP_LOGIN1, L"sixteen-chars-xx");
    EXPECT_EQ(page.GetDlgItemText(IDC_HTTP_LOGIN1), L"sixteen-chars-x") << "the 16th character cannot be typed";
  });
  // The login is the first write on this receiver, so front is enough to see the shortened text
  // arrive.
  EXPECT_EQ(Writes().front(), L"set,net/http/login,\"sixteen-chars-x\"");
  struct Case {
    qwl::UINT edit;
    const wchar_t* text;
    const wchar_t* box;
  };
  // Both ports share the limit of 64000, which is lower than the 65535 a TCP port could reach.
  for (const Case& c : {Case{IDC_HTTP_PORT, L"64001", L"between 0 and 64000"},
                        Case{IDC_HTTPS_PORT, L"70000", L"between 0 and 64000"}}) {
    SCOPED_TRACE(c.text);
    RunPage<CNetworkHTTPPP>(true, [&](CNetworkHTTPPP& page) { page.SetDlgItemText(int(c.edit), c.text); }, {{c.box}});
    EXPECT_TRUE(stayed);
    // Accounts are written before ports, so an empty list shows that the port check comes before
    // the first write.
    EXPECT_TRUE(Writes().empty());
    env.boxes().Clear();
  }
}

}  // namespace
}  // namespace tessanlib::testing
