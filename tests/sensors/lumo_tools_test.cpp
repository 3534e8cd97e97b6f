// The handheld tools sheet, its compass page and the compass calibration on the fake handheld: the
// pages the model has, the power flags of both pages kept apart, the power and model texts, the
// live compass paused for a calibration, and the calibration's outcomes. Time for the compass's
// reading thread comes from the test clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>

#include "brackel/fake.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/sheet.h"
#include "support/manual_clock.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/sensors/ElcResources.h"
#include "tessanlib/sensors/LumoToolsPS.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::sensors;
using brackel::EModel;
using brackel::test::FakeHandheld;
using qwl::testing::ModalScript;

// The text of a heading that is absent or stale; the tests below compare with it to tell whether a
// live reading has arrived.
constexpr wchar_t kNoHeading[] = L"Heading:\r\n----";

class LumoTools : public ::testing::Test {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  // Runs the sheet, body on it while it runs; more: the windows the body opens.
  int RunSheet(const std::function<void(qwl::PropertySheet&)>& body,
               const std::function<void(ModalScript&)>& more = {}) {
    // The script must be complete before the sheet runs, because run_LumoToolsPS returns only once
    // the sheet has ended. EndsByItself leaves the closing to body, which is why the bodies finish
    // with EndModalWindow.
    ModalScript script(env.boxes());
    script.OnDialog("CLumoToolsPS").Do([&](qwl::Window& w) { body(dynamic_cast<qwl::PropertySheet&>(w)); })
        .EndsByItself();
    if (more) more(script);
    const int result = run_LumoToolsPS(nullptr);
    // A count of zero proves that each scripted window and message box really appeared.
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  // Counts exact matches in the fake's call log; where an entry carries its argument, as in
  // "Compass_Calibrate(true)", the name passed must carry it too.
  std::size_t CallsOf(const std::string& name) const {
    const auto calls = fake->Calls();
    return std::size_t(std::count(calls.begin(), calls.end(), name));
  }
  qwl::testing::WindowTestEnv env;
  ferrox::test::ManualClockScope clock;
  // The default model has all three pages, so the tests can use 0 for the receiver, 1 for the
  // modem and 2 for the compass.
  brackel::test::ScopedFakeHandheld fake{EModel::LumoX};
};

TEST_F(LumoTools, TheModemPageIsThereOnlyOnTheModelWithAnInternalModem) {
  for (const EModel model : {EModel::Lumo, EModel::LumoX}) {
    // The model is set before the sheet is constructed, since the page count is checked without
    // running the sheet.
    fake->SetModel(model);
    CLumoToolsPS sheet(nullptr, 0);
    EXPECT_EQ(sheet.GetPageCount(), model == EModel::LumoX ? 3 : 2);
    // The compass page comes last on both models, at index 1 without the modem page and at index 2
    // with it.
    EXPECT_NE(dynamic_cast<CLumoToolsCompassPP*>(sheet.GetPage(sheet.GetPageCount() - 1)), nullptr);
  }
}

TEST_F(LumoTools, EachPageStoresOnlyItsOwnPowerFlagsWhicheverIsStoredLast) {
  for (const bool receiverLast : {false, true}) {
    SCOPED_TRACE(receiverLast);
    // Receiver: bits 1; modem: bits 3 and 5.
    CTessanGlobalSettings::Ref().SetLumoSettings(CTessanGlobalSettings::Lumo_Settings(0b101010));
    RunSheet([&](qwl::PropertySheet& sheet) {
      sheet.SetActivePage(1);
      auto* receiver = dynamic_cast<CLumoToolsPage*>(sheet.GetPage(0));
      auto* modem = dynamic_cast<CLumoToolsPage*>(sheet.GetPage(1));
      ASSERT_TRUE(receiver && modem);
      receiver->CheckDlgButton(int(IDC_LUMO_FLAG1), qwl::BST_CHECKED);  // bit 0 on
      modem->CheckDlgButton(int(IDC_LUMO_FLAG3), qwl::BST_UNCHECKED);   // bit 5 off
      // OnApply is called directly to choose the order of the two stores, and the sheet is then
      // cancelled so that closing it does not store through OK.
      if (receiverLast) {
        modem->OnApply();
        receiver->OnApply();
      } else {
        receiver->OnApply();
        modem->OnApply();
      }
      qwl::testing::EndModalWindow(sheet, qwl::IDCANCEL);
    });
    EXPECT_EQ(CTessanGlobalSettings::Ref().GetLumoSettings().ToWord(), 0b001011u);
  }
}

TEST_F(LumoTools, TheModemModelShowsOnlyForTheKnownModelsAndThePowerStateAlways) {
  const struct {
    brackel::CLumoBase::EModemModel model;
    const wchar_t* text;
  } cases[] = {{brackel::CLumoBase::MODEM_MODEL_2, L"Wavecom Q26"},
               {brackel::CLumoBase::MODEM_MODEL_4, L"Cinterion HC28"},
               {brackel::CLumoBase::MODEM_MODEL_7, L"Wavecom Q26 Elite"},
               {brackel::CLumoBase::MODEM_UNKNOWN, L""},
               {static_cast<brackel::CLumoBase::EModemModel>(8), L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    fake->SetModemModel(c.model);
    RunSheet([&](qwl::PropertySheet& sheet) {
      sheet.SetActivePage(1);
      qwl::Window& page = *sheet.GetPage(1);
      EXPECT_EQ(page.GetDlgItemText(int(IDC_LUMO_MODEL)), c.text);
      EXPECT_EQ(page.GetDlgItemText(int(IDC_LUMO_STATE)), fake->ModemPowered() ? L"On" : L"Off");
      qwl::testing::EndModalWindow(sheet, qwl::IDCANCEL);
    });
  }
}

TEST_F(LumoTools, APowerToggleSwapsTheStateAndTheButtonText) {
  RunSheet([&](qwl::PropertySheet& sheet) {
    for (const int index : {0, 1}) {
      sheet.SetActivePage(index);
      qwl::Window& page = *sheet.GetPage(index);
      auto powered = [&] { return index == 0 ? fake->ReceiverPowered() : fake->ModemPowered(); };
      // The state text names what is, the button what a click will do. The second round checks the
      // texts the first toggle left and returns the power to where it started.
      for (int toggle = 0; toggle < 2; ++toggle) {
        const bool on = powered();
        EXPECT_EQ(page.GetDlgItemText(int(IDC_LUMO_STATE)), on ? L"On" : L"Off") << index;
        EXPECT_EQ(page.GetDlgItemText(int(IDC_LUMO_POWER)), on ? L"Power Off" : L"Power On") << index;
        page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_LUMO_POWER, qwl::BN_CLICKED), 0);
        EXPECT_NE(powered(), on) << index;
      }
    }
    qwl::testing::EndModalWindow(sheet, qwl::IDCANCEL);
  });
  // Two toggles on the receiver page make exactly two calls, so opening and closing the sheet
  // switch nothing on the receiver.
  EXPECT_EQ(CallsOf("Receiver_SetPowerState"), 2u);
}

TEST_F(LumoTools, TheCompassGoesStaleWhileTheCalibrationDialogIsOpenAndComesBackAfter) {
  fake->SetCalibration(FakeHandheld::Calibration::BlockUntilEnded);
  // Shared by both callbacks: the sheet's body sets it before the button opens the calibration
  // dialog, whose own callback then reads it.
  CLumoToolsCompassPP* compass = nullptr;
  RunSheet(
      [&](qwl::PropertySheet& sheet) {
        sheet.SetActivePage(2);
        compass = dynamic_cast<CLumoToolsCompassPP*>(sheet.GetPage(2));
        ASSERT_NE(compass, nullptr);
        EXPECT_TRUE(fake->CompassPowered()) << "powered when shown";
        // Time runs: a first reading the loaded machine made before the power came waits its
        // second after a failure.
        ASSERT_TRUE(qwl::testing::RunUntil([&] {
          clock->Advance(50);
          return compass->Compass().GetText() != kNoHeading;
        }));
        // On this page the button opens the modal calibration dialog, so SendMessage returns only
        // after that dialog's callback has run and it has closed. The checks after it therefore
        // see the page once calibration is over.
        compass->SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_LUMO_POWER, qwl::BN_CLICKED), 0);
        EXPECT_FALSE(compass->Compass().IsPaused());
        // The dialog's callback moved the clock past the stale limit, so a heading here must come
        // from a reading made after the pause.
        ASSERT_TRUE(qwl::testing::RunUntil([&] {
          clock->Advance(50);
          return compass->Compass().GetText() != kNoHeading;
        }));
        qwl::testing::EndModalWindow(sheet, qwl::IDCANCEL);
      },
      [&](ModalScript& script) {
        script.OnDialog("CCompassCalibrationDlg")
            .Do([&](qwl::Window&) {
              // Waits until the calibration is really running, because the pause is checked right
              // after it.
              ASSERT_TRUE(fake->WaitForCalibration());
              EXPECT_TRUE(compass->Compass().IsPaused());
              // One millisecond past the limit; the text goes stale only if no reading arrived
              // during the pause.
              clock->Advance(1501);
              EXPECT_EQ(compass->Compass().GetText(), kNoHeading);
            })
            .End(qwl::IDCANCEL);
      });
  EXPECT_FALSE(fake->CompassPowered()) << "off when the sheet closes";
}

TEST_F(LumoTools, ACompassThatCannotBeReadIsAskedAgainEverySecond) {
  RunSheet([&](qwl::PropertySheet& sheet) {
    sheet.SetActivePage(2);
    auto& page = dynamic_cast<CLumoToolsCompassPP&>(*sheet.GetPage(2));
    // The first reading is in and the reader waits for its next one (time runs meanwhile: a
    // reading made before the power came waits its second after a failure).
    ASSERT_TRUE(qwl::testing::RunUntil([&] {
      clock->Advance(50);
      return page.Compass().GetText() != kNoHeading;
    }));
    // With the reader asleep on the clock no call is under way, so the count taken next cannot
    // change until time moves.
    ASSERT_TRUE(clock->WaitForSleepers(1));
    const std::size_t before = CallsOf("Compass_GetHeading");
    fake->SetFailure(31);
    // This one step does two things: it wakes the reader into a failing call and makes the last
    // good heading stale.
    clock->Advance(1501);
    // The reader has failed once and sleeps its second.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return CallsOf("Compass_GetHeading") > before; }));
    ASSERT_TRUE(clock->WaitForSleepers(1));
    const std::size_t tries = CallsOf("Compass_GetHeading");
    EXPECT_EQ(page.Compass().GetText(), kNoHeading);
    // 999 ms leaves the reader asleep one millisecond short of its retry. The failure is lifted
    // before the last millisecond, so the very next try succeeds.
    clock->Advance(999);
    ASSERT_TRUE(clock->WaitForSleepers(1));
    EXPECT_EQ(CallsOf("Compass_GetHeading"), tries) << "not before the second is up";
    fake->SetFailure(0);
    clock->Advance(1);
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return page.Compass().GetText() != kNoHeading; }));
    qwl::testing::EndModalWindow(sheet, qwl::IDCANCEL);
  });
}

TEST_F(LumoTools, OkEndsTheCalibrationAndTheDialogClosesAfterTheResult) {
  fake->SetCalibration(FakeHandheld::Calibration::BlockUntilEnded);
  ModalScript script(env.boxes());
  script.OnDialog("CCompassCalibrationDlg")
      .Do([&](qwl::Window& d) {
        ASSERT_TRUE(fake->WaitForCalibration());
        EXPECT_TRUE(fake->CompassPowered());
        // OK only asks the calibration to end. The dialog stays until the result has come back and
        // its message is answered, and then returns IDOK.
        d.SendMessage(qwl::WM_COMMAND, qwl::IDOK, 0);
        EXPECT_TRUE(d.IsWindow()) << "OK alone does not close it";
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"Calibration completed successfully.");
  EXPECT_EQ(run_CompassCalibrationDlg(nullptr), qwl::IDOK);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(fake->CompassPowered()) << "left powered";
}

TEST_F(LumoTools, AFailureOffersAnotherCalibrationInTheSameDialog) {
  fake->SetCalibration(FakeHandheld::Calibration::Fail);
  ModalScript script(env.boxes());
  script.OnDialog("CCompassCalibrationDlg").EndsByItself();
  // Yes starts a second calibration in the same dialog and No closes it, which makes two
  // Compass_Calibrate calls in all.
  script.OnMessageBox(qwl::IDYES, L"Calibration failed. Try again?");
  script.OnMessageBox(qwl::IDNO, L"Calibration failed. Try again?");
  // The result is IDOK even though both attempts failed, so callers cannot read it as a successful
  // calibration.
  EXPECT_EQ(run_CompassCalibrationDlg(nullptr), qwl::IDOK);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(CallsOf("Compass_Calibrate(true)"), 2u);
}

TEST_F(LumoTools, CancelEndsARunningCalibrationAndWaitsForItWithoutAMessage) {
  fake->SetCalibration(FakeHandheld::Calibration::BlockUntilEnded);
  ModalScript script(env.boxes());
  // Cancel must meet a calibration in progress, so the callback returns only once the fake reports
  // one.
  script.OnDialog("CCompassCalibrationDlg").Do([&](qwl::Window&) { ASSERT_TRUE(fake->WaitForCalibration()); })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_CompassCalibrationDlg(nullptr), qwl::IDCANCEL);
  // The fake has to be idle by the time the dialog's call returns, which shows that Cancel waited
  // for the calibration to finish.
  EXPECT_FALSE(fake->IsCalibrating()) << "ended and joined";
  QCoreApplication::processEvents();  // a late result would show its message now
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
