// The pages opened through their tabs after the first one are laid out to the page area the sheet
// has then, as the first one is: no edit or group runs past a page's right edge (with
// QWL_SCREENSHOT_DIR set, a picture of each page as it is shown).
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "network_fixture.h"
#include "qwl/harness/services.h"
#include "support_windows/page_bounds.h"
#include "tessanlib/network/NetworkWlanPP.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using namespace tessanlib::network;

TEST_F(NetworkPageTest, EveryPageHoldsItsControlsAfterEveryTabWasShown) {
  CNetworkPS sheet(rig.receiver, nullptr);
  std::vector<std::string> faults;
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS")
      .Do([&](qwl::Window&) { faults = ferrox::test::ControlsOutsideTheirPagesPictured(sheet, "network"); })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_GE(sheet.GetPageCount(), 2) << "the fault shows only on pages opened after the first";
  EXPECT_THAT(faults, ::testing::IsEmpty());
  EXPECT_EQ(env.boxes().Opened(), 0u);
}

using ferrox::test::HandheldScreen;

class NetworkLayouts : public NetworkPageTest, public ::testing::WithParamInterface<HandheldScreen> {};

TEST_P(NetworkLayouts, WiFiHoldsItsControlsAndTakesTwoColumnsOnlyInLandscape) {
  const HandheldScreen& c = GetParam();
  env.screen().SetSize(c.cx, c.cy);
  CNetworkPS sheet(rig.receiver, nullptr);
  std::vector<std::string> faults;
  int wlanIndex = -1;
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS")
      .Do([&](qwl::Window&) {
        faults = ferrox::test::ControlsOutsideTheirPagesPictured(sheet, QString("network-") + QString::fromLatin1(c.name));
        qwl::PropertyPage* wlan = nullptr;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          if (!dynamic_cast<CNetworkWlanPP*>(sheet.GetPage(i))) continue;
          wlan = sheet.GetPage(i);
          wlanIndex = i;
        }
        ASSERT_NE(wlan, nullptr);
        using ferrox::test::StandsRightOf;
        EXPECT_TRUE(StandsRightOf(*wlan, IDC_WLAN_MODE, IDC_WLAN_MAC)) << "the first row holds both";
        EXPECT_EQ(StandsRightOf(*wlan, IDC_WLAN_AP_NAME, IDC_WLAN_AP_PASSWORD), c.wide);
        EXPECT_EQ(StandsRightOf(*wlan, IDC_WLAN_CLIENT_PASSWORD, IDC_WLAN_CLIENT_ADDR), c.wide);
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  // The Wi-Fi page's own controls; the other pages' landscape layouts have tests of their own.
  for (const std::string& fault : faults) {
    if (fault.find("page " + std::to_string(wlanIndex) + ":") != std::string::npos) ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, NetworkLayouts, ::testing::ValuesIn(ferrox::test::kHandheldScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessanlib::testing
