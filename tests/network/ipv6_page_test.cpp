// The IPv6 page: automatic settings write only the switch, static ones everything shown; the
// prefix range, the checks only for "Use the following", and a refused read ends the sheet.
#include "network_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

// Checks the IPv6 page by running the network sheet on the simulated receiver and comparing what
// OK sends. The list here holds the writes for static settings, in the order switch, address,
// prefix, gateway, DNS. PageWrites removes the Ethernet page's own write, so the expectations
// cover this page alone. The tests go through static and automatic settings, the limits of the
// prefix, a bad address and a failed read.
const std::vector<std::wstring> kIpv6PageStaticWrites = {
    L"set,net/ipv6/dhcp,off", L"set,net/ipv6/addr,\"fe80::21a:2bff:fe3c:4d5e\"", L"set,net/ipv6/prefix,64",
    L"set,net/ipv6/gw,\"fe80::1\"", L"set,net/ipv6/dns,\"2001:db8::53\""};

class Ipv6Page : public NetworkPageTest {
 protected:
  // What the last run sent without the Ethernet page's mode.
  std::vector<std::wstring> PageWrites() {
    // Sent hands over what was logged since its last call, so a test takes the result of a run
    // once and keeps it.
    std::vector<std::wstring> sent = Sent();
    std::erase(sent, L"set,net/ip/mode,both");
    return sent;
  }
};

TEST_F(Ipv6Page, UseTheFollowingWritesEverythingShownAndNeverAsksForAReset) {
  EXPECT_EQ(RunPage<CNetworkEthernetV6PP>(true,
                                          [&](CNetworkEthernetV6PP& page) {
                                            EXPECT_EQ(page.GetDlgItemText(IDC_IP_SETUP), L"Use the following");
                                            EXPECT_EQ(page.GetDlgItemText(IDC_IP_PREFIX), L"64");
                                            EXPECT_FALSE(ReadOnly(page, IDC_IP_ADDR));
                                          }),
            qwl::IDOK);
  EXPECT_EQ(PageWrites(), kIpv6PageStaticWrites);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(Ipv6Page, ObtainAutomaticallyWritesOnlyTheSwitchAndChecksNothing) {
  EXPECT_EQ(RunPage<CNetworkEthernetV6PP>(true,
                                          [&](CNetworkEthernetV6PP& page) {
                                            // Entry 1 is the automatic setup. It makes the
                                            // address, prefix, gateway and DNS read-only.
                                            Pick(page, IDC_IP_SETUP, 1);
                                            for (const qwl::UINT id : {IDC_IP_ADDR, IDC_IP_PREFIX, IDC_IP_GW, IDC_IP_DNS})
                                              EXPECT_TRUE(ReadOnly(page, int(id))) << id;
                                            // Setting the text from code works although the field
                                            // is read-only. OK still succeeds, which shows that
                                            // the text is neither checked nor written.
                                            page.SetDlgItemText(IDC_IP_DNS, L"not an address");
                                          }),
            qwl::IDOK);
  EXPECT_EQ(PageWrites(), (std::vector<std::wstring>{L"set,net/ipv6/dhcp,on"}));
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// A prefix as typed, and whether OK should take it.
struct PrefixCase {
  const wchar_t* text;
  bool accepted;
};
class Ipv6Prefix : public Ipv6Page, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(Ipv6Prefix, TakesZeroTo128) {
  const PrefixCase& c = GetParam();
  std::vector<Box> boxes;
  // Only a refused prefix brings up a box, and the text must state the range.
  if (!c.accepted) boxes.push_back({L"between 0 and 128"});
  RunPage<CNetworkEthernetV6PP>(true, [&](CNetworkEthernetV6PP& page) { page.SetDlgItemText(IDC_IP_PREFIX, c.text); },
                                boxes);
  // A refused value keeps the sheet open until RunPage cancels it; an accepted one lets OK close
  // it.
  EXPECT_EQ(stayed, !c.accepted);
  const auto sent = PageWrites();
  if (c.accepted) {
    // Index 2 is the prefix, after the switch and the address. For "128" the command is
    // set,net/ipv6/prefix,128. With too few writes at() throws, so the test fails instead of
    // reading past the end.
    EXPECT_EQ(sent.at(2), L"set,net/ipv6/prefix," + std::wstring(c.text));
  } else {
    EXPECT_TRUE(sent.empty());
  }
}

// Both ends of the range, 0 and 128, and the first value above it.
INSTANTIATE_TEST_SUITE_P(Cases, Ipv6Prefix,
                         ::testing::Values(PrefixCase{L"0", true}, PrefixCase{L"128", true},
                                           PrefixCase{L"129", false}));

TEST_F(Ipv6Page, ABadDnsKeepsThePageWithTheFocusOnIt) {
  // Run without OK, so the check happens only in the direct OnKillActive call and a single box is
  // expected.
  RunPage<CNetworkEthernetV6PP>(false,
                                [&](CNetworkEthernetV6PP& page) {
                                  // The letter z is not a hexadecimal digit, so this is not an
                                  // IPv6 address.
                                  page.SetDlgItemText(IDC_IP_DNS, L"2001:db8::zz");
                                  EXPECT_FALSE(page.OnKillActive());
                                  EXPECT_TRUE(Focused(page, IDC_IP_DNS));
                                },
                                {{L"Invalid DNS value."}});
  EXPECT_TRUE(PageWrites().empty());
}

TEST_F(Ipv6Page, ARefusedDnsReadEndsTheSheet) {
  Set(L"net/ipv6/dns", Answer::Error());
  qwl::testing::ModalScript script(env.boxes());
  CNetworkPS sheet(rig.receiver, nullptr);
  // The page at index 2 reads its values when it becomes active, so the refusal strikes inside
  // SetActivePage. The sheet then closes by itself, which is why RunPage, with its action on an
  // open page, does not fit here.
  script.OnDialog("CNetworkPS").Do([&](qwl::Window&) { sheet.SetActivePage(2); }).EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"NetworkEthernetV6PP, line 88");
  // Unlike on the IPv4 page, where a refused DNS only disables its edit, the whole sheet ends
  // here.
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 would mean a
  // write. Reads may be in the log, but no set command.
  for (const auto& command : Sent()) EXPECT_NE(command.rfind(L"set,", 0), 0u) << pellard::ustring(command).toUtf8();
}

}  // namespace
}  // namespace tessanlib::testing
