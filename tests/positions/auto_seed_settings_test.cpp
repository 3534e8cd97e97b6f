// The auto seed settings dialog on the simulated receiver through its launcher: which firmware
// opens it, what it reads and writes, the enabling of its controls, the ranges and the question
// about the soft reset when auto seed is switched on.
#include <string>
#include <vector>

#include "positions_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/positions/AutoSeedDlg.h"
#include "tessanlib/positions/PositionsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::positions;

// Drives the auto seed dialog through its launcher against settings placed in the simulated
// receiver, and judges it by the commands the receiver was sent and the boxes that came up. The
// fixture gives the receiver a full set of values, a test overrides some of them, and RunDialog
// then opens the dialog, acts on it and closes it. The commands that change settings are left in a
// member for the test to check afterwards. The overrides have to come before the run, because the
// dialog shows what it reads from the receiver.
const wchar_t kUnsupported[] = L"The receiver is running a version of firmware that does not support this functionality.";
const wchar_t kSoftReset[] = L"The changes will take effect after the receiver is soft reset. Proceed?";

// The starting state is auto seed off with both of its conditions on. A test that needs the fields
// enabled must therefore click the enable box or set the mode to on first.
class AutoSeedSettings : public PositionsTest {
 protected:
  AutoSeedSettings() {
    Set(L"ref/avg/mode", L"off");
    Set(L"ref/avg/check", L"on");
    Set(L"ref/avg/limit", L"2.5");
    Set(L"ref/avg/span", L"600");
    Set(L"ref/avg/stb/mode", L"on");
    Set(L"ref/avg/stb/rms", L"0.02");
  }
  // The flag ok chooses between closing with OK and with Cancel; boxes holds the texts of the
  // message boxes expected on the way and answers the buttons pressed in them. The writes are
  // collected after the dialog has closed, so they include what OK sent.
  int RunDialog(const std::function<void(qwl::Window&)>& act, bool ok, const std::vector<std::wstring>& boxes = {},
                const std::vector<int>& answers = {}) {
    const int result =
        Run("CAutoSeedDlg", [&] { return run_AutoSeedDlg(rig.receiver, nullptr); }, act, ok, boxes, answers);
    writes = TakeWrites();
    return result;
  }
  std::vector<std::wstring> writes;
};

struct FirmwareCase {
  const char* name;
  const wchar_t* version;
  bool opens;
};
// The parts of the version count as numbers: in 3.10 the minor part 10 is above 2, although as
// text or as a decimal fraction 3.10 would come before 3.2. In the same way 10.0 is above 3.2,
// which a comparison of text would get wrong.
const FirmwareCase kFirmware[] = {
    {"ThreePointOneIsRefused", L"3.1 Jan,02,2009", false},
    {"ThreePointTwoOpens", L"3.2 Jun,01,2010", true},
    {"ThreePointTenIsNewerThanThreePointTwo", L"3.10 Feb,03,2012", true},
    {"TenOpens", L"10.0 Mar,02,2026", true},
};

class AutoSeedFirmware : public AutoSeedSettings, public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(AutoSeedFirmware, OpensFromVersion32On) {
  const FirmwareCase& c = GetParam();
  Set(L"rcv/ver/main", Answer::Value(c.version));
  // The script is used directly instead of RunDialog, since a refused version brings up a message
  // box and no dialog to act on.
  qwl::testing::ModalScript script(env.boxes());
  if (c.opens) {
    script.OnDialog("CAutoSeedDlg").End(qwl::IDCANCEL);
  } else {
    script.OnMessageBox(qwl::IDOK, kUnsupported);
  }
  // A refusal and a cancelled dialog return the same value, so the result cannot tell them apart;
  // the emptied script and the count of boxes do.
  EXPECT_EQ(run_AutoSeedDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(BoxesWith(kUnsupported), c.opens ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoSeedFirmware, ::testing::ValuesIn(kFirmware),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoSeedSettings, ShowsTheReceiversValuesAndOkWritesThemAllInOrder) {
  EXPECT_EQ(RunDialog(
                [&](qwl::Window& w) {
                  EXPECT_FALSE(Checked(w, int(IDC_AS_ENABLE)));
                  EXPECT_TRUE(Checked(w, int(IDC_AS_CHECK)));
                  EXPECT_EQ(w.GetDlgItemText(int(IDC_AS_SPAN)), L"600");
                  EXPECT_EQ(w.GetDlgItemText(int(IDC_AS_LIMIT)), L"2.5");
                  EXPECT_EQ(w.GetDlgItemText(int(IDC_AS_RMS)), L"0.02");
                  // Off: everything but the list button is disabled, yet written.
                  for (const qwl::UINT id : {IDC_AS_SPAN, IDC_AS_CHECK, IDC_AS_LIMIT, IDC_AS_STB, IDC_AS_RMS})
                    EXPECT_FALSE(Enabled(w, int(id))) << id;
                  EXPECT_TRUE(Enabled(w, int(IDC_AS_POINTS)));
                  Sent();
                },
                true),
            qwl::IDOK);
  // Comparing whole vectors fixes the order as well as the content. The limit and the rms go out
  // with six decimals, so 2.5 becomes 2.500000, while the span stays a whole number.
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,ref/avg/mode,off", L"set,ref/avg/check,on",
                                               L"set,ref/avg/limit,2.500000", L"set,ref/avg/span,600",
                                               L"set,ref/avg/stb/mode,on", L"set,ref/avg/stb/rms,0.020000"}));
  EXPECT_EQ(BoxesWith(kSoftReset), 0) << "auto seed stays off: nothing to ask";
}

TEST_F(AutoSeedSettings, TheChecksEnableTheirFields) {
  RunDialog(
      [&](qwl::Window& w) {
        // The fixture starts with auto seed off, so this click switches it on; the two conditions
        // start on, so the single clicks below switch them off.
        Click(w, int(IDC_AS_ENABLE));
        EXPECT_TRUE(Enabled(w, int(IDC_AS_SPAN)));
        EXPECT_TRUE(Enabled(w, int(IDC_AS_LIMIT)));
        EXPECT_TRUE(Enabled(w, int(IDC_AS_RMS)));
        Click(w, int(IDC_AS_CHECK));
        EXPECT_FALSE(Enabled(w, int(IDC_AS_LIMIT)));
        Click(w, int(IDC_AS_STB));
        EXPECT_FALSE(Enabled(w, int(IDC_AS_RMS)));
        // The check box itself must stay enabled when it is cleared, or the user could not set it
        // again.
        EXPECT_TRUE(Enabled(w, int(IDC_AS_STB)));
      },
      false);
  EXPECT_TRUE(writes.empty()) << "Cancel writes nothing";
}

TEST_F(AutoSeedSettings, AReceiverWithoutTheFixedOnlySettingsKeepsThemDisabledAndUnwritten) {
  Set(L"ref/avg/mode", L"on");
  // Just the rms value fails here, while the mode beside it still reads as on. One failing value
  // is enough to disable both controls and to drop both commands from what OK writes.
  Set(L"ref/avg/stb/rms", Answer::Error());
  RunDialog(
      [&](qwl::Window& w) {
        EXPECT_TRUE(Enabled(w, int(IDC_AS_SPAN)));
        EXPECT_FALSE(Enabled(w, int(IDC_AS_STB)));
        EXPECT_FALSE(Enabled(w, int(IDC_AS_RMS)));
      },
      true);
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,ref/avg/mode,on", L"set,ref/avg/check,on",
                                               L"set,ref/avg/limit,2.500000", L"set,ref/avg/span,600"}));
}

// A case is the mode the receiver starts with, whether the enable box is clicked, and what must
// follow. The click toggles the box, so with off before it means switching on, and with on before
// it means switching off.
struct ResetCase {
  const char* name;
  const wchar_t* modeBefore;
  bool clickEnable;
  std::vector<int> answers;  // empty: nothing is asked
  int result;
  bool reset;
};
// Both answers to the question close the dialog; Yes returns kReconnect and sends the reset, No
// returns IDOK without it.
const ResetCase kResets[] = {
    {"SwitchedOnAndYesResets", L"off", true, {qwl::IDYES}, CAutoSeedDlg::kReconnect, true},
    {"SwitchedOnAndNoKeepsTheReceiverRunning", L"off", true, {qwl::IDNO}, qwl::IDOK, false},
    {"SwitchedOffAsksNothing", L"on", true, {}, qwl::IDOK, false},
    {"LeftOnAsksNothing", L"on", false, {}, qwl::IDOK, false},
};

class AutoSeedReset : public AutoSeedSettings, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(AutoSeedReset, OnlySwitchingAutoSeedOnAsksForTheSoftReset) {
  const ResetCase& c = GetParam();
  Set(L"ref/avg/mode", c.modeBefore);
  std::vector<std::wstring> boxes;
  // The box is expected just when an answer is given for it, so the two lists passed to the run
  // stay the same length.
  if (!c.answers.empty()) boxes.push_back(kSoftReset);
  EXPECT_EQ(RunDialog(
                [&](qwl::Window& w) {
                  if (c.clickEnable) Click(w, int(IDC_AS_ENABLE));
                },
                true, boxes, c.answers),
            c.result);
  EXPECT_EQ(std::count(writes.begin(), writes.end(), L"set,reset,yes"), c.reset ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoSeedReset, ::testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
  const char* name;
  qwl::UINT field;
  const wchar_t* text;
  const wchar_t* box;
};
const RangeCase kRanges[] = {
    {"IntervalAbove32000", IDC_AS_SPAN, L"32001", L"between 0 and 32000"},
    {"DistanceBelowATenth", IDC_AS_LIMIT, L"0.05", L"between 0.1 and 10000"},
    {"RmsAboveOneMetre", IDC_AS_RMS, L"1.5", L"between 0.001 and 1"},
};

class AutoSeedRange : public AutoSeedSettings, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AutoSeedRange, OkKeepsTheDialogOpenAndWritesNothing) {
  const RangeCase& c = GetParam();
  // Auto seed is off in the fixture, so these fields are disabled while the text is put in; OK
  // checks their ranges all the same.
  RunDialog([&](qwl::Window& w) { w.SetDlgItemText(int(c.field), c.text); }, true, {c.box});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoSeedRange, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessanlib::testing
