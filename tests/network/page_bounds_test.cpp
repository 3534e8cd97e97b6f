// The pages opened through their tabs after the first one are laid out to the page area the sheet
// has then, as the first one is: no edit or group runs past a page's right edge (with
// QWL_SCREENSHOT_DIR set, a picture of each page as it is shown).
#include <gmock/gmock.h>

#include <QCoreApplication>

#include "network_fixture.h"
#include "qwl/harness/services.h"
#include "support_windows/page_bounds.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using namespace tessanlib::network;

TEST_F(NetworkPageTest, EveryPageHoldsItsControlsAfterEveryTabWasShown) {
  CNetworkPS sheet(rig.receiver, nullptr);
  const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  std::vector<std::string> faults;
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS")
      .Do([&](qwl::Window& w) {
        faults = ferrox::test::ControlsOutsideTheirPages(sheet, [&](int i) {
          if (dir.isEmpty()) return;
          QCoreApplication::processEvents();
          qwl::testing::SaveScreenshot(w.GetWidget(), QString("%1/network-page%2.png").arg(dir).arg(i));
        });
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_GE(sheet.GetPageCount(), 2) << "the fault shows only on pages opened after the first";
  EXPECT_THAT(faults, ::testing::IsEmpty());
  EXPECT_EQ(env.boxes().Opened(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
