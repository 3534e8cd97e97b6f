// The level and compass dialog and its calibration on the simulated receiver over a pty: what the
// dialog sends for its check box and range, the sensor switched on only for a calibration, and the
// calibrations followed in the progress window on the test clock, as the receiver counts its
// remaining time down, keeps its mode on, lets the time rise or starts at 0.
#include <cstdio>

#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/ProgressDlg.h"
#include "tessanlib/sensors/ELCCalibrationDlg.h"
#include "tessanlib/sensors/ElcResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::sensors;
using ferrox::sim::Fault;
using qwl::testing::FindControl;
using qwl::testing::ModalScript;

// Runs the dialogs modally, with a ModalScript that queues beforehand the steps for each window
// and the answers to message boxes. SetUp gives the simulated receiver a known state; a test then
// compares the commands sent with those expected and reads the parameters back from the simulator.
// Windows nest: a click that starts a calibration opens the progress window, and the calibration
// dialog's next step runs only after that window has closed. Calibration time passes when
// TickAfter moves the manual clock and fires the progress timer.
constexpr wchar_t kMode[] = L"/par/ins/elc/mode";
constexpr wchar_t kRange[] = L"/par/ins/elc/level/range";
constexpr wchar_t kCalibMode[] = L"/par/ins/elc/calib/mode";
constexpr wchar_t kLevelDate[] = L"/par/ins/elc/calib/date/level";
constexpr wchar_t kCompassDate[] = L"/par/ins/elc/calib/date/compass";
constexpr wchar_t kAlignmentDate[] = L"/par/ins/elc/calib/date/compassA";
// One y or n for each calibration, in the order level, compass, alignment.
constexpr wchar_t kNeed[] = L"/par/ins/elc/calib/need";

bool Enabled(qwl::Window& dlg, qwl::UINT id) {
  qwl::Window* w = FindControl(dlg, int(id));
  // A control that does not exist counts as disabled, so a test that expects false should first
  // have seen true for the same control.
  return w && w->IsWindowEnabled();
}

// The date as the dialog writes it, from the receiver's own form.
std::wstring Shown(const std::wstring& receiverDate) {
  unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The receiver has two date forms. For "2025-06-07 08:09:10" this scan stops at the missing Y
  // with one field read, not six, and the second scan then fills all of them.
  if (std::swscanf(receiverDate.c_str(), L"%uY%uM%uD%uh%um%us", &y, &mo, &d, &h, &mi, &s) != 6) {
    std::swscanf(receiverDate.c_str(), L"%u-%u-%u %u:%u:%u", &y, &mo, &d, &h, &mi, &s);
  }
  const pellard::CSystemTime t{pellard::WORD(y), pellard::WORD(mo), pellard::WORD(d),
                               pellard::WORD(h), pellard::WORD(mi), pellard::WORD(s)};
  // Formatted for the user's locale, so the expected text follows the machine's settings instead
  // of being a fixed string.
  return t.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE) + L" " +
         t.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT);
}

class ElcDialog : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.SetValue(kMode, L"on");
    rig.sim.SetValue(kRange, L"30");
    rig.sim.SetValue(kCalibMode, L"none");
    rig.sim.SetValue(L"/par/ins/elc/calib/rtime", L"0");
    // The level and compass dates use the two different forms on purpose, and the alignment date
    // is no date at all, which the dialog shows as N/A.
    rig.sim.SetValue(kLevelDate, L"2025Y1M2D3h4m5s");
    rig.sim.SetValue(kCompassDate, L"2025-06-07 08:09:10");
    rig.sim.SetValue(kAlignmentDate, L"never");
    rig.sim.SetValue(kNeed, L"{y,y,n}");
    // Empties the record of commands, so that a test sees only what its dialog sends.
    rig.Take();
  }
  std::size_t Sent(std::wstring_view command) {
    // Counts exact matches in log, not in the live record; a test has to fill log from rig.Take()
    // first.
    return std::size_t(std::count(log.begin(), log.end(), command));
  }
  // The progress window's tick after ms more of the test clock.
  void TickAfter(qwl::Window& progress, std::uint64_t ms) {
    // The clock moves before the timer fires, because the tick works out the progress from the
    // time it finds.
    rig.clock->Advance(ms);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(progress, CProgressDlg::kProgressTimer));
  }
  static int BarPos(qwl::Window& d) {
    qwl::Window* bar = FindControl(d, int(tessanlib::explorer::IDC_PROGRESS_BAR));
    // No bar gives -1, which no expected position equals.
    return bar ? int(bar->SendMessage(qwl::PBM_GETPOS)) : -1;
  }
  std::vector<std::wstring> log;
};

TEST_F(ElcDialog, ClearingEnableDisablesRangeAndCalibrationAndOkSendsModeOffThenTheRange) {
  ModalScript script(env.boxes());
  script.OnDialog("CELCDlg")
      .Do([](qwl::Window& d) {
        EXPECT_EQ(d.GetDlgItemText(int(IDC_ELC_RANGE)), L"30");
        EXPECT_TRUE(Enabled(d, IDC_ELC_RANGE));
        EXPECT_TRUE(Enabled(d, IDC_ELC_CALIBRATION));
      })
      .Click(int(IDC_ELC_ENABLE))
      .Do([](qwl::Window& d) {
        EXPECT_FALSE(Enabled(d, IDC_ELC_RANGE));
        EXPECT_FALSE(Enabled(d, IDC_ELC_CALIBRATION));
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_ELCDlg(rig.receiver, nullptr), qwl::IDOK);
  // The range is sent although its field is disabled by then, and the mode goes first.
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,ins/elc/mode,off", L"set,ins/elc/level/range,30"}));
  EXPECT_EQ(rig.sim.GetValue(kMode).value_or(L""), L"off");
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ElcDialog, ARangeOutsideOneToNinetyKeepsTheDialogOpenAndCancelSendsNothing) {
  // The nearest values outside the range on either side.
  for (const wchar_t* range : {L"0", L"91"}) {
    SCOPED_TRACE(pellard::ustring(range).toUtf8());
    ModalScript script(env.boxes());
    // OK must leave the dialog open, so the script still needs its own Cancel to end it.
    script.OnDialog("CELCDlg").SetText(int(IDC_ELC_RANGE), range).Command(qwl::IDOK).End(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK);
    EXPECT_EQ(run_ELCDlg(rig.receiver, nullptr), qwl::IDCANCEL);
    EXPECT_TRUE(TakeWrites().empty());
    // Nothing left in the script means that the message box did appear for this value.
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

TEST_F(ElcDialog, AReceiverWithoutTheSensorGetsTheMessageInsteadOfTheDialog) {
  // The dialog learns whether there is a sensor by reading its mode; an error reply to that read
  // counts as no sensor.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, kMode, L"print", L"{2,,wrong 1st parameter}"));
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"not supported by the connected hardware");
  EXPECT_EQ(run_ELCDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(script.seen.empty()) << "no dialog";
}

TEST_F(ElcDialog, ASensorOffInTheReceiverIsOnOnlyForTheCalibrationWhateverTheDialogShows) {
  rig.sim.SetValue(kMode, L"off");
  // Once with the calibration window closed by the user, once ending itself on a receiver that
  // stops answering its need flags.
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    // The fault stays in the simulator for the following reads, so the failing round comes second.
    if (failing) rig.sim.AddFault(FaultOn(Fault::Kind::Error, kNeed, L"print", L"{2,,busy}"));
    ModalScript script(env.boxes());
    // The receiver's mode is off, so the box starts cleared and this click checks it, which
    // enables the calibration button. The receiver itself stays off until the calibration starts.
    auto& elc = script.OnDialog("CELCDlg").Click(int(IDC_ELC_ENABLE)).Click(int(IDC_ELC_CALIBRATION));
    if (failing) {
      script.OnMessageBox(qwl::IDOK);
    } else {
      script.OnDialog("CELCCalibrationDlg")
          .Do([&](qwl::Window&) { EXPECT_EQ(rig.sim.GetValue(kMode).value_or(L""), L"on"); })
          .End(qwl::IDCANCEL);
    }
    elc.End(qwl::IDCANCEL);
    EXPECT_EQ(run_ELCDlg(rig.receiver, nullptr), qwl::IDCANCEL);
    // Both ways out switch the sensor off again. Cancel in the outer dialog adds no write for the
    // box that was checked.
    EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,ins/elc/mode,on", L"set,ins/elc/mode,off"}));
    EXPECT_EQ(rig.sim.GetValue(kMode).value_or(L""), L"off");
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

TEST_F(ElcDialog, AFinishedCalibrationShowsItsNewDateAndRereadsOnlyThatOne) {
  rig.sim.SetValue(L"/sim/elc/duration", L"30");
  rig.sim.SetValue(L"/sim/elc/dateform", L"iso");
  CELCCalibrationDlg dlg(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CELCCalibrationDlg")
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(d.GetDlgItemText(int(IDC_LEVEL_DATE)), Shown(L"2025Y1M2D3h4m5s"));
        EXPECT_EQ(d.GetDlgItemText(int(IDC_COMPASS_DATE)), Shown(L"2025-06-07 08:09:10"));
        EXPECT_EQ(d.GetDlgItemText(int(IDC_ALIGNMENT_DATE)), L"N/A");
        // Drops the reads made while opening, so the counts below cover the calibration alone.
        rig.Take();
      })
      .Click(int(IDC_LEVEL_CALIBRATE))
      .Do([&](qwl::Window& d) {
        log = rig.Take();
        const std::wstring date = rig.sim.GetValue(kLevelDate).value_or(L"");
        // The ticks add 1000 and 29000 ms, which puts the end 30 seconds after the test clock's
        // start.
        EXPECT_EQ(date, L"1970-01-01 00:00:30");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_LEVEL_DATE)), Shown(date));
        EXPECT_EQ(d.GetDlgItemText(int(IDC_COMPASS_DATE)), Shown(L"2025-06-07 08:09:10"));
        // Only the level flag is cleared: {y,y,n} becomes {n,y,n}.
        EXPECT_EQ(rig.sim.GetValue(kNeed).value_or(L""), L"{n,y,n}");
      })
      .End(qwl::IDCANCEL);
  script.OnDialog("CProgressDlg")
      .Do([&](qwl::Window& p) {
        EXPECT_EQ(rig.sim.GetValue(kCalibMode).value_or(L""), L"level");
        TickAfter(p, 1000);
        // The bar runs to 1000, so one second of 30 gives 33 in whole numbers.
        EXPECT_EQ(BarPos(p), 1000 / 30);
        TickAfter(p, 29000);
      })
      .EndsByItself();
  EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "no failure";
  EXPECT_EQ(Sent(L"set,ins/elc/calib/mode,level"), 1u);
  EXPECT_EQ(Sent(L"print,ins/elc/calib/date/level"), 1u);
  // The other two dates cannot have changed, so they are not read again.
  EXPECT_EQ(Sent(L"print,ins/elc/calib/date/compass"), 0u);
  EXPECT_EQ(Sent(L"print,ins/elc/calib/date/compassA"), 0u);
  EXPECT_EQ(Sent(L"print,ins/elc/calib/need"), 1u);
  // Maps a calibration's id, counted from 0, to the remaining seconds that the receiver gave at
  // its start.
  EXPECT_EQ(dlg.StartTimes(), (std::map<std::int32_t, std::int32_t>{{0, 30}}));
}

// A calibration that the receiver does not finish stays short of the end until the user cancels.
struct Unfinished {
  const char* name;
  const wchar_t* scenario;
  const wchar_t* duration;
  std::uint64_t afterMs;
  // The position expected after afterMs, and again a minute later.
  int bar;
};
// With the mode stuck on, the bar stops one second short of 30, at 29 * 1000 / 30 = 966. When the
// remaining time rises, progress would fall below zero and is held at 0. A start at 0 has no
// duration to take a share of, so it stays at 0 as well.
const Unfinished kUnfinished[] = {
    {"ModeStuckOn", L"stuck", L"30", 30000, 29 * 1000 / 30},
    {"TimeRises", L"rise", L"30", 5000, 0},
    {"StartsAtZeroModeOn", L"stuck", L"0", 1000, 0},
};

TEST_F(ElcDialog, AnUnfinishedCalibrationStaysOneStepShortAndCancelSetsTheModeToNone) {
  for (const Unfinished& c : kUnfinished) {
    SCOPED_TRACE(c.name);
    rig.sim.SetValue(L"/sim/elc/scenario", c.scenario);
    rig.sim.SetValue(L"/sim/elc/duration", c.duration);
    CELCCalibrationDlg dlg(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CELCCalibrationDlg").Click(int(IDC_COMPASS_CALIBRATE)).End(qwl::IDCANCEL);
    script.OnDialog("CProgressDlg")
        .Do([&](qwl::Window& p) {
          TickAfter(p, c.afterMs);
          EXPECT_EQ(BarPos(p), c.bar);
          TickAfter(p, 60000);
          EXPECT_EQ(BarPos(p), c.bar) << "never finished, never negative";
          // Leaves only the write of the Cancel that follows to be compared.
          rig.Take();
        })
        .Command(qwl::IDCANCEL)
        .EndsByItself();
    // A cancelled calibration is reported in the same way as a failed one.
    script.OnMessageBox(qwl::IDOK, L"Calibration has failed.");
    EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(TakeWrites(), std::vector<std::wstring>{L"set,ins/elc/calib/mode,none"});
    EXPECT_EQ(rig.sim.GetValue(kCalibMode).value_or(L""), L"none");
    EXPECT_EQ(rig.sim.GetValue(kCompassDate).value_or(L""), L"2025-06-07 08:09:10") << "no new date";
  }
}

TEST_F(ElcDialog, StartingAtZeroFinishesOnceTheModeIsNone) {
  rig.sim.SetValue(L"/sim/elc/duration", L"0");
  CELCCalibrationDlg dlg(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CELCCalibrationDlg").Click(int(IDC_ALIGNMENT_ALIGN)).End(qwl::IDCANCEL);
  // One tick is enough here because the mode has already gone back to none; with the mode stuck
  // on, the same zero start never finishes.
  script.OnDialog("CProgressDlg").Do([&](qwl::Window& p) { TickAfter(p, 1000); }).EndsByItself();
  EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_EQ(dlg.StartTimes(), (std::map<std::int32_t, std::int32_t>{{0, 0}}));
}

TEST_F(ElcDialog, TwoCalibrationsGetTheNextIdsAndTheirOwnStartTimes) {
  CELCCalibrationDlg dlg(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  // The second duration is set only after the first progress window has closed, so each
  // calibration starts with its own: 30, then 12.
  script.OnDialog("CELCCalibrationDlg")
      .Do([&](qwl::Window&) { rig.sim.SetValue(L"/sim/elc/duration", L"30"); })
      .Click(int(IDC_LEVEL_CALIBRATE))
      .Do([&](qwl::Window&) { rig.sim.SetValue(L"/sim/elc/duration", L"12"); })
      .Click(int(IDC_COMPASS_CALIBRATE))
      .End(qwl::IDCANCEL);
  for (const std::uint64_t ms : {30000u, 12000u}) {
    // ms is captured by value because the step runs inside DoModal, when the loop variable no
    // longer exists.
    script.OnDialog("CProgressDlg").Do([&, ms](qwl::Window& p) { TickAfter(p, ms); }).EndsByItself();
  }
  EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(dlg.StartTimes(), (std::map<std::int32_t, std::int32_t>{{0, 30}, {1, 12}}));
}

TEST_F(ElcDialog, NeedMarksFollowTheReceiversList) {
  // The second list has two flags instead of three. Such a list marks nothing, even though both of
  // its flags are y.
  for (const wchar_t* need : {L"{y,n,y}", L"{y,y}"}) {
    SCOPED_TRACE(pellard::ustring(need).toUtf8());
    rig.sim.SetValue(kNeed, need);
    // "{y,n,y}" has seven characters and "{y,y}" five, so the length tells the complete list from
    // the short one.
    const bool full = std::wstring_view(need).size() == 7;
    CELCCalibrationDlg dlg(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CELCCalibrationDlg")
        .Do([&](qwl::Window& d) {
          const qwl::UINT labels[] = {IDC_LEVEL_LABEL, IDC_COMPASS_LABEL, IDC_ALIGNMENT_LABEL};
          const bool marked[] = {full, false, full};
          for (int i = 0; i < 3; ++i) {
            auto* label = dynamic_cast<quilmet::CStaticEx*>(FindControl(d, int(labels[i])));
            ASSERT_NE(label, nullptr);
            // A mark is an image in the label, so a label without a mark holds none.
            EXPECT_EQ(label->GetImageCount(), marked[i] ? 1 : 0) << i;
          }
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
  }
}

}  // namespace
}  // namespace tessanlib::testing
