// The IPv4 page: one table of what the receiver answers and what the user does, with the exact
// writes of OK and whether the sheet then offers the soft reset (only a value written that
// differs from the one read, and DHCP off to on, raise it).
#include <functional>

#include "network_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

// Two tables drive the IPv4 page through the network sheet. The first pairs receiver answers and a
// user action with the exact writes of OK and with whether the reset question appears; the second
// holds texts that must keep the page open. The list here is the full set of writes for a static
// address, in the order switch, address, mask, gateway, DNS. Rows of the first table derive their
// expectation from it by index through Replace and Drop.
const std::vector<std::wstring> kIpv4PageStaticWrites = {
    L"set,net/ip/dhcp,off", L"set,net/ip/addr,\"192.168.1.50\"", L"set,net/ip/mask,\"255.255.255.0\"",
    L"set,net/ip/gw,\"192.168.1.1\"", L"set,net/ip/dns,\"192.168.1.2\""};

// The list comes in by value, so the shared one stays unchanged. The index must lie inside it: 4
// replaces the DNS write and leaves the other four.
std::vector<std::wstring> Replace(std::vector<std::wstring> writes, std::size_t at, std::wstring write) {
  writes[at] = std::move(write);
  return writes;
}
// Works on a copy as well and moves later writes up: dropping 0 removes the switch, so the address
// becomes the first write.
std::vector<std::wstring> Drop(std::vector<std::wstring> writes, std::size_t at) {
  writes.erase(writes.begin() + static_cast<std::ptrdiff_t>(at));
  return writes;
}

// One row of the table. The answers are set before the sheet opens, act may be empty, and reset
// tells whether the reset question is expected.
struct V4Case {
  const char* name;
  std::vector<std::pair<std::wstring, Answer>> answers;
  std::function<void(CNetworkEthernetV4PP&)> act;
  std::vector<std::wstring> writes;
  bool reset;
};

const V4Case kCases[] = {
    {"StaticUnchanged", {}, nullptr, kIpv4PageStaticWrites, false},
    {"DhcpKeptOn", {{L"net/ip/dhcp", Answer::Value(L"on")}}, nullptr, {L"set,net/ip/dhcp,on"}, false},
    {"SwitchedToDhcp", {}, [](auto& page) { NetworkPageTest::Pick(page, IDC_IP_SETUP, 1); },
     {L"set,net/ip/dhcp,on"}, true},
    {"SwitchedToStatic", {{L"net/ip/dhcp", Answer::Value(L"on")}},
     [](auto& page) { NetworkPageTest::Pick(page, IDC_IP_SETUP, 0); }, kIpv4PageStaticWrites, true},
    {"EmptyAddressIsZeros", {{L"net/ip/addr", Answer::Value(L"")}},
     [](auto& page) { EXPECT_EQ(page.GetDlgItemText(IDC_IP_ADDR), L"0.0.0.0"); },
     Replace(kIpv4PageStaticWrites, 1, L"set,net/ip/addr,\"0.0.0.0\""), false},
    {"OnlyTheDnsChanged", {}, [](auto& page) { page.SetDlgItemText(IDC_IP_DNS, L"9.9.9.9"); },
     Replace(kIpv4PageStaticWrites, 4, L"set,net/ip/dns,\"9.9.9.9\""), true},
    {"DnsRefused", {{L"net/ip/dns", Answer::Error()}},
     [](auto& page) {
       // A refused DNS read disables the edit but not its label, and OK leaves out that one write.
       EXPECT_FALSE(NetworkPageTest::Enabled(page, IDC_IP_DNS));
       EXPECT_TRUE(NetworkPageTest::Enabled(page, IDC_IP_DNS_LABEL));
       EXPECT_TRUE(page.GetDlgItemText(IDC_IP_DNS).empty());
     },
     Drop(kIpv4PageStaticWrites, 4), false},
    // A receiver without the switch is static: the address is written, the switch never.
    {"DhcpRefused", {{L"net/ip/dhcp", Answer::Error()}},
     [](auto& page) {
       // The list for static or DHCP cannot be used, yet the address fields stay editable.
       EXPECT_FALSE(NetworkPageTest::Enabled(page, IDC_IP_SETUP));
       EXPECT_FALSE(NetworkPageTest::ReadOnly(page, IDC_IP_ADDR));
     },
     Drop(kIpv4PageStaticWrites, 0), false},
};

class Ipv4Page : public NetworkPageTest, public ::testing::WithParamInterface<V4Case> {};

TEST_P(Ipv4Page, WritesWhatThePageShowsAndAsksForTheResetOnlyAfterAChange) {
  const V4Case& c = GetParam();
  for (const auto& [path, answer] : c.answers) Set(path, answer);
  std::vector<Box> boxes;
  // The question is answered with No, so the log holds only the page's own writes and no reset
  // command.
  if (c.reset) boxes.push_back({L"soft reset. Proceed?", qwl::IDNO});
  EXPECT_EQ(RunPage<CNetworkEthernetV4PP>(true,
                                          [&](CNetworkEthernetV4PP& page) {
                                            if (c.act) c.act(page);
                                          },
                                          boxes),
            qwl::IDOK);
  EXPECT_FALSE(stayed);
  std::vector<std::wstring> sent = Sent();
  std::erase(sent, L"set,net/ip/mode,both");  // the Ethernet page's
  EXPECT_EQ(sent, c.writes);
  // For rows without a reset the expected count is 0, so an unexpected question fails here.
  EXPECT_EQ(env.boxes().Boxes().size(), boxes.size());
}

// The row's name becomes part of the test's name, so it has to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Ipv4Page, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkPageTest, WithDhcpTheFieldsAreReadOnlyAndNotChecked) {
  Set(L"net/ip/dhcp", L"on");
  // The third part, 256, is above 255. The mask is invalid on purpose, to show below that it is
  // not looked at.
  Set(L"net/ip/mask", L"255.255.256.0");
  RunPage<CNetworkEthernetV4PP>(false, [&](CNetworkEthernetV4PP& page) {
    for (const qwl::UINT id : {IDC_IP_ADDR, IDC_IP_MASK, IDC_IP_GW, IDC_IP_DNS})
      EXPECT_TRUE(ReadOnly(page, int(id))) << id;
    // The page may be left in spite of the bad mask, because with DHCP on the fields are not
    // checked.
    EXPECT_TRUE(page.OnKillActive());
    // Entry 0 is the static setup; picking it makes the four fields editable at once.
    Pick(page, IDC_IP_SETUP, 0);
    for (const qwl::UINT id : {IDC_IP_ADDR, IDC_IP_MASK, IDC_IP_GW, IDC_IP_DNS})
      EXPECT_FALSE(ReadOnly(page, int(id))) << id;
  });
}

// One row: the field, a text it must refuse, and the message that names that field.
struct BadCase {
  const char* name;
  qwl::UINT edit;
  const wchar_t* text;
  const wchar_t* box;
};
// Each row spoils a different field: a part of 256, an empty text, a part with a leading zero
// (01), and a name where an address is needed.
const BadCase kBad[] = {
    {"MaskPartAbove255", IDC_IP_MASK, L"255.255.256.0", L"Invalid IP Mask value."},
    {"EmptyAddress", IDC_IP_ADDR, L"", L"Invalid IP Address value."},
    {"LeadingZeroGateway", IDC_IP_GW, L"192.168.01.1", L"Invalid Gateway value."},
    {"NameAsDns", IDC_IP_DNS, L"dns.example", L"Invalid DNS value."},
};

class Ipv4BadInput : public NetworkPageTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(Ipv4BadInput, KeepsThePageNamesTheFieldAndFocusesIt) {
  const BadCase& c = GetParam();
  EXPECT_EQ(RunPage<CNetworkEthernetV4PP>(true,
                                          [&](CNetworkEthernetV4PP& page) {
                                            page.SetDlgItemText(int(c.edit), c.text);
                                            // This direct call shows the first box, and the OK
                                            // that follows runs the same check again. That is why
                                            // the same text is expected twice.
                                            EXPECT_FALSE(page.OnKillActive());
                                            EXPECT_TRUE(Focused(page, int(c.edit)));
                                          },
                                          {{c.box}, {c.box}}),
            qwl::IDCANCEL);
  EXPECT_TRUE(stayed);
  std::vector<std::wstring> sent = Sent();
  std::erase(sent, L"set,net/ip/mode,both");
  // One bad field holds back the whole page, including the writes for the fields that are valid.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(env.boxes().Boxes().front().style, pellard::MB_ICONERROR);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ipv4BadInput, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessanlib::testing
