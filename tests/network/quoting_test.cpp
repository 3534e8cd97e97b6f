// Texts the receiver holds in quotes, through a text field of each service page: each is written
// escaped, reads back unchanged, and a second OK writes the same bytes. A refused write of a
// password shows the error without the password (the sheet still closes, as after any failed
// write: a page's OK cannot keep it).
#include <functional>

#include "network_fixture.h"
#include "rcvlib/zqv/text.h"
#include "tessanlib/network/NetworkFTPPP.h"
#include "tessanlib/network/NetworkHTTPPP.h"
#include "tessanlib/network/NetworkPPPPP.h"
#include "tessanlib/network/NetworkTCPClientPP.h"
#include "tessanlib/network/NetworkWlanPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

const wchar_t* const kTexts[] = {
    L"a\"b", L"a\\b", L"\\\"", L"trailing\\", L"", L"a,b", L"{a}", L"a;b", L"Gr\u00FC\u00DFe", L"exactly-15-char",
};

class NetworkQuoting : public NetworkPageTest {
 public:
  using Act = std::function<void(qwl::Window&)>;
  using Runner = void (*)(NetworkQuoting&, const Act&, const std::vector<Box>&);
  // Runs the page of type P with OK.
  template <class P>
  static void On(NetworkQuoting& test, const Act& act, const std::vector<Box>& boxes) {
    test.RunPage<P>(true, [&](P& page) { act(page); }, boxes);
  }
};

// A text field of a page and the parameter behind it.
struct Field {
  const char* name;
  const wchar_t* path;
  NetworkQuoting::Runner run;
  qwl::UINT edit;
};

void PrintTo(const Field& field, std::ostream* out) {
  *out << field.name;
}

// One field a test: each is a hundred round trips through its page.
class NetworkQuotingField : public NetworkQuoting, public ::testing::WithParamInterface<Field> {};

const Field kFields[] = {
    {"FtpLogin", L"net/ftp/login", &NetworkQuoting::On<CNetworkFTPPP>, IDC_FTP_LOGIN},
    {"WebUserPassword", L"net/http/userpasswd", &NetworkQuoting::On<CNetworkHTTPPP>, IDC_HTTP_PASSWORD2},
    {"TcpClientAddress", L"net/tcpc/addr", &NetworkQuoting::On<CNetworkTCPClientPP>, IDC_TCPC_ADDR},
    {"WifiAccessPointName", L"wlan/ap/name", &NetworkQuoting::On<CNetworkWlanPP>, IDC_WLAN_AP_NAME},
    {"PppApn", L"ppp/gprs/pdp/apn", &NetworkQuoting::On<CNetworkPPPPP>, IDC_PPP_APN},
};

TEST_P(NetworkQuotingField, EveryTextIsWrittenEscapedReadBackUnchangedAndWrittenAgainTheSame) {
  const Field& field = GetParam();
  for (const wchar_t* text : kTexts) {
    SCOPED_TRACE(std::string(field.name) + ": " + pellard::ustring(text).toUtf8());
    // The address is checked: the texts go in as the receiver's own, which it is not asked about.
    const bool address = std::wstring_view(field.path) == L"net/tcpc/addr";
    if (address) Set(field.path, text);
    const std::wstring command =
        L"set," + std::wstring(field.path) + L",\"" + corvel::zqv::EscapeValue(text) + L"\"";
    field.run(*this, [&](qwl::Window& page) {
      if (!address) page.SetDlgItemText(int(field.edit), text);
    }, {});
    auto sent = Writes();
    EXPECT_NE(std::find(sent.begin(), sent.end(), command), sent.end()) << ::testing::PrintToString(sent);
    std::wstring shown;
    field.run(*this, [&](qwl::Window& page) { shown = page.GetDlgItemText(int(field.edit)); }, {});
    EXPECT_EQ(shown, text) << "read back unchanged";
    const auto again = Writes();
    EXPECT_EQ(again, sent) << "nothing grows";
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, NetworkQuotingField, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<Field>& info) { return std::string(info.param.name); });

TEST_F(NetworkQuoting, ARefusedPasswordWriteShowsTheErrorWithoutThePassword) {
  struct Case {
    const char* name;
    const wchar_t* path;
    NetworkQuoting::Runner run;
    const char* profile;
  };
  const Case cases[] = {
      {"FTP", L"net/ftp/passwd", &On<CNetworkFTPPP>, "network.xml"},
      {"web admin", L"net/http/adminpasswd", &On<CNetworkHTTPPP>, "network.xml"},
      {"web user", L"net/http/userpasswd", &On<CNetworkHTTPPP>, "network.xml"},
      {"web single account", L"net/http/passwd", &On<CNetworkHTTPPP>, "network_old.xml"},
      {"Wi-Fi access point", L"wlan/ap/passwd", &On<CNetworkWlanPP>, "network.xml"},
      {"Wi-Fi client", L"wlan/client/passwd", &On<CNetworkWlanPP>, "network.xml"},
      {"PPP", L"ppp/gprs/passwd", &On<CNetworkPPPPP>, "network.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.sim.LoadTree(SimProfileFile(c.profile));
    rig.sim.ClearFaults();
    Set(c.path, L"Secret-42");
    Set(c.path, Answer::Error(), L"set");
    c.run(*this, [](qwl::Window&) {}, {{L"***"}});
    ASSERT_FALSE(env.boxes().Boxes().empty());
    const std::wstring box = env.boxes().Boxes().back().text;
    EXPECT_NE(box.find(L"***"), std::wstring::npos) << pellard::ustring(box).toUtf8();
    EXPECT_EQ(box.find(L"Secret-42"), std::wstring::npos) << pellard::ustring(box).toUtf8();
    env.boxes().Clear();
  }
}

TEST_F(NetworkQuoting, TextsOverTheirLimitsCannotBeTyped) {
  struct Limit {
    qwl::UINT edit;
    int limit;
  };
  struct Case {
    const char* name;
    NetworkQuoting::Runner run;
    std::vector<Limit> limits;
  };
  const Case cases[] = {
      {"Wi-Fi", &On<CNetworkWlanPP>,
       {{IDC_WLAN_AP_NAME, 32}, {IDC_WLAN_AP_PASSWORD, 32}, {IDC_WLAN_CLIENT_NETWORK, 32}, {IDC_WLAN_CLIENT_USER, 32}}},
      {"PPP", &On<CNetworkPPPPP>, {{IDC_PPP_DIAL, 32}, {IDC_PPP_APN, 64}, {IDC_PPP_LOGIN, 32}, {IDC_PPP_PASSWORD, 32}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*this, [&](qwl::Window& page) {
      for (const Limit& l : c.limits) {
        page.SetDlgItemText(int(l.edit), std::wstring(std::size_t(l.limit) + 1, L'x'));
        EXPECT_EQ(page.GetDlgItemText(int(l.edit)), std::wstring(std::size_t(l.limit), L'x')) << l.edit;
      }
    }, {});
    EXPECT_FALSE(Writes().empty());
  }
}

}  // namespace
}  // namespace tessanlib::testing
