// The Ethernet page: the MAC address as the utility writes it, the host name, the IP version list
// and what OK writes; a refused parameter only disables or hides its line.
#include "network_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;

// Checks the Ethernet tab by running the whole network sheet against the simulated receiver. Set
// changes what the receiver answers before the sheet opens, RunPage shows the page and lets a
// lambda act on it, and Sent then yields the commands logged since it was last called. RunPage
// empties that log just before the lambda runs, so what remains comes from the action and from OK,
// not from the first reads.
class EthernetPage : public NetworkPageTest {};

TEST_F(EthernetPage, ShowsTheReceiversValuesAndWritesTheModeOnce) {
  EXPECT_EQ(RunPage<CNetworkEthernetPP>(true,
                                        [&](CNetworkEthernetPP& page) {
                                          EXPECT_EQ(page.GetDlgItemText(IDC_ETH_MAC), L"00-1A-2B-3C-4D-5E");
                                          EXPECT_EQ(page.GetDlgItemText(IDC_ETH_HOST), L"rover-42");
                                          EXPECT_TRUE(page.GetDlgItem(IDC_ETH_MODE)->IsWindowVisible());
                                          EXPECT_EQ(page.GetDlgItemText(IDC_ETH_MODE), L"IPv4 + IPv6");
                                        }),
            qwl::IDOK);
  const auto sent = Sent();
  // The mode is written although the user changed nothing, and counting catches a second write of
  // it.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), L"set,net/ip/mode,both"), 1);
}

TEST_F(EthernetPage, ARefusedMacDisablesOnlyItsLine) {
  // The refusal is set before the sheet opens, because the page reads its values when it is shown.
  Set(L"net/mac/addr", Answer::Error());
  RunPage<CNetworkEthernetPP>(false, [&](CNetworkEthernetPP& page) {
    EXPECT_FALSE(Enabled(page, IDC_ETH_MAC_LABEL));
    EXPECT_FALSE(Enabled(page, IDC_ETH_MAC));
    EXPECT_TRUE(page.GetDlgItemText(IDC_ETH_MAC).empty());
    EXPECT_TRUE(Enabled(page, IDC_ETH_HOST));
    EXPECT_EQ(page.GetDlgItemText(IDC_ETH_HOST), L"rover-42");
    EXPECT_TRUE(page.GetDlgItem(IDC_ETH_MODE)->IsWindowVisible());
  });
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(EthernetPage, WithoutTheModeNoModeLineAndOkSendsNothingOfThePage) {
  Set(L"net/ip/mode", Answer::Missing());
  EXPECT_EQ(RunPage<CNetworkEthernetPP>(true,
                                        [&](CNetworkEthernetPP& page) {
                                          EXPECT_FALSE(page.GetDlgItem(IDC_ETH_MODE)->IsWindowVisible());
                                          EXPECT_FALSE(page.GetDlgItem(IDC_ETH_MODE_LABEL)->IsWindowVisible());
                                        }),
            qwl::IDOK);
  // The mode is the page's only write, so without it OK has nothing to send.
  EXPECT_TRUE(Sent().empty());
}

// A mode the list lacks would have been written as "none", switching the network off.
TEST_F(EthernetPage, AModeOutsideTheListShowsNothingAndIsWrittenOnlyWhenPicked) {
  Set(L"net/ip/mode", L"dual");
  EXPECT_EQ(RunPage<CNetworkEthernetPP>(true, [&](CNetworkEthernetPP& page) {
              // No entry matches "dual", so the list stays without a selection instead of falling
              // back to its first entry.
              EXPECT_EQ(Selected(page, IDC_ETH_MODE), -1);
            }),
            qwl::IDOK);
  EXPECT_TRUE(Sent().empty());
  // OK has closed the sheet, and the receiver still holds the value the page could not show.
  EXPECT_EQ(rig.sim.GetValue(L"/par/net/ip/mode").value_or(L""), L"dual");
  // The second run starts from the same unknown mode; picking entry 1 gives the page something to
  // write, here IPv4.
  EXPECT_EQ(RunPage<CNetworkEthernetPP>(true, [&](CNetworkEthernetPP& page) { Pick(page, IDC_ETH_MODE, 1); }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), (std::vector<std::wstring>{L"set,net/ip/mode,IPv4"}));
}

TEST_F(EthernetPage, ASecondActivationSendsNothing) {
  RunPage<CNetworkEthernetPP>(false, [&](CNetworkEthernetPP& page) {
    auto* sheet = page.GetParentSheet();
    sheet->SetActivePage(1);
    // Drops what showing the other page sent, so the check below sees only the return to this one.
    Sent();
    sheet->SetActivePage(0);
    EXPECT_TRUE(Sent().empty());
  });
}

TEST_F(EthernetPage, AReceiverThatStopsAnsweringEndsTheSheetAtTheFirstTimeOut) {
  Set(L"net/ip/hostname", Answer::Silent());
  // Set up before DoModal, because that call does not return while the page is still waiting for
  // the silent receiver.
  TimeRunner time(rig.clock.clock(), UntilBox(L"print,net/ip/hostname"));
  qwl::testing::ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"NetworkEthernetPP, line 103");
  CNetworkPS sheet(rig.receiver, nullptr);
  // The sheet ends with IDCANCEL by itself; the script only answers the message box.
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  // The sheet must not leave the receiver's cache switched on, even when it ends through an error.
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

}  // namespace
}  // namespace tessanlib::testing
