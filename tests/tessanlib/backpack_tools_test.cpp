// The backpack tools against the handheld fake: the sheet refused without a backpack model or
// with a backpack that does not answer, the power button and its texts, a failing reset, and the
// three power flags stored on OK over the other bits and not on Cancel.
#include <gtest/gtest.h>

#include <algorithm>

#include <brackel/fake.h>
#include <qwl/sheet.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/modems/BackpackResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::backpack;
using brackel::EModel;
using qwl::testing::ModalScript;

constexpr char kNoBackpack[] = "GNSS Backpack not found";

struct Shown {
  pellard::ustring state, button;
};

// Reads the texts from the live controls, so it has to be called while the sheet is open, that is
// from a Do step of the script.
Shown ShownOf(qwl::Window& sheet) {
  return {qwl::testing::FindControl(sheet, IDC_POWER_STATE)->GetWindowText(),
          qwl::testing::FindControl(sheet, IDC_POWER_BUTTON)->GetWindowText()};
}

// Writes through the shared settings object, so a word stored by one test is still there when the
// next one runs.
void SetFlags(std::uint32_t word) {
  CTessanGlobalSettings::Ref().SetLumoSettings(CTessanGlobalSettings::Lumo_Settings(word));
}

std::uint32_t Flags() {
  return CTessanGlobalSettings::Ref().GetLumoSettings().ToWord();
}

class BackpackTools : public ::testing::Test {
 protected:
  qwl::testing::WindowTestEnv env;
  // Declared after env because its initialiser uses env.boxes(); members are built in this order
  // and destroyed in reverse.
  ModalScript script{env.boxes()};
};

TEST_F(BackpackTools, NoBackpackModelOrASilentBackpackShowsTheMessageAndNoSheet) {
  // Each pass gets a fresh fake. Lumo is refused for its model alone and needs no failure, while
  // the other two are refused because the query fails.
  for (const EModel model : {EModel::Lumo, EModel::HC7400, EModel::Corrin}) {
    brackel::test::ScopedFakeHandheld fake(model);
    const bool backpack = model != EModel::Lumo;
    if (backpack) fake->SetFailure(1167);  // the power query fails
    script.OnMessageBox(qwl::IDOK, pellard::ustring::fromUtf8(kNoBackpack));
    EXPECT_EQ(run_BackpackToolsPS(nullptr), qwl::IDCANCEL);
    EXPECT_EQ(script.seen.size(), 0u) << "no sheet";
  }
}

TEST_F(BackpackTools, ThePowerButtonAlwaysOffersTheOppositeAndTwiceReturns) {
  brackel::test::ScopedFakeHandheld fake(EModel::HC7400);
  const bool first = fake->ReceiverPowered();
  std::vector<Shown> shown;
  // Starts equal to first, so the EXPECT_NE below fails if the step after the first click never
  // runs.
  bool afterOne = first;
  script.OnDialog("CBackpackToolsPS")
      .Do([&](qwl::Window& w) { shown.push_back(ShownOf(w)); })
      .Click(IDC_POWER_BUTTON)
      .Do([&](qwl::Window& w) {
        shown.push_back(ShownOf(w));
        afterOne = fake->ReceiverPowered();
      })
      .Click(IDC_POWER_BUTTON)
      .Do([&](qwl::Window& w) { shown.push_back(ShownOf(w)); })
      .End(qwl::IDCANCEL);
  run_BackpackToolsPS(nullptr);
  EXPECT_NE(afterOne, first);
  EXPECT_EQ(fake->ReceiverPowered(), first);
  ASSERT_EQ(shown.size(), 3u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // An odd i means an odd number of presses. With first false, i = 0, 1, 2 gives off, on, off;
    // with first true it gives on, off, on.
    const bool on = (i % 2 == 1) != first;
    EXPECT_EQ(shown[i].state, on ? L"On" : L"Off") << i;
    EXPECT_EQ(shown[i].button, on ? L"Power Off" : L"Power On") << i;
  }
}

TEST_F(BackpackTools, AFailingResetIsReportedAndEndsTheSheet) {
  brackel::test::ScopedFakeHandheld fake(EModel::Corrin);
  // The failure is set only once the sheet is up; set earlier, it would keep the sheet from
  // opening, as in the first test.
  script.OnDialog("CBackpackToolsPS")
      .Do([&](qwl::Window&) { fake->SetFailure(1167); })
      .Click(IDC_RESET_BUTTON)
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"BackpackToolsReceiverPP, line 171");
  EXPECT_EQ(run_BackpackToolsPS(nullptr), qwl::IDCANCEL);
}

TEST_F(BackpackTools, OkStoresTheThreeFlagsOverTheOtherBitsAndCancelStoresNothing) {
  brackel::test::ScopedFakeHandheld fake(EModel::HC7400);
  // All six low bits start set, so each click clears a flag: 0x3F becomes 0x3C, which means the
  // two clicks own the bits of 0x03 and the other four survive.
  SetFlags(0x3F);
  script.OnDialog("CBackpackToolsPS")
      .Click(IDC_ON_AT_CONNECT)
      .Click(IDC_OFF_AT_DISCONNECT)
      .Do([](qwl::Window& w) { dynamic_cast<qwl::PropertySheet&>(w).PressButton(qwl::PSBTN_OK); })
      .EndsByItself();
  run_BackpackToolsPS(nullptr);
  EXPECT_EQ(Flags(), 0x3Cu);
  // The third flag is toggled and then cancelled, so an unchanged 0x3C shows that the click alone
  // stores nothing.
  script.OnDialog("CBackpackToolsPS")
      .Click(IDC_OFF_AT_EXIT)
      .Do([](qwl::Window& w) { dynamic_cast<qwl::PropertySheet&>(w).PressButton(qwl::PSBTN_CANCEL); })
      .EndsByItself();
  run_BackpackToolsPS(nullptr);
  EXPECT_EQ(Flags(), 0x3Cu);
  // The fake lives through both runs, so the count covers the OK run as well as the cancelled one.
  const auto calls = fake->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Receiver_Reset"), 0) << "Cancel resets nothing";
  // Leaves the shared settings at a fixed word instead of the 0x3C this test ended with.
  SetFlags(0x09);
}

}  // namespace
}  // namespace tessanlib::testing
