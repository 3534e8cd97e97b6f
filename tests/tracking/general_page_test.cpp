// The "Positioning" page: which mode and DION buttons a firmware, a DION mode and the RTK DION
// switch leave enabled after a click, and what OK writes, in order.
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using GeneralPagePage = CTrackingPositioning_GeneralPP;

class GeneralPage : public TrackingPageTest {
 protected:
  // Every test of this fixture starts from standalone mode. A test that needs another mode calls
  // Set again before RunPage, as the page shows what the receiver answers when the sheet opens.
  GeneralPage() { Set(L"pos/mode/cur", L"sp"); }
  // "1" for each enabled button of the list, "0" for each disabled one.
  static std::string EnabledOf(qwl::Window& page, std::initializer_list<qwl::UINT> ids) {
    // The result is positional: character i belongs to the i-th id of the list. For Off, Local,
    // Smooth, HD2 the string "1010" means that Off and Smooth are enabled. One string comparison
    // then shows the whole pattern when a row fails.
    std::string bits;
    for (const qwl::UINT id : ids) bits += Enabled(page, int(id)) ? '1' : '0';
    return bits;
  }
};

// One row: what the receiver answers before the page opens, the single click, and the pattern
// expected after it. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct GeneralPageEnablingCase {
  const char* name;
  const wchar_t* firmware;
  const wchar_t* dion;
  const wchar_t* rtkDion;
  qwl::UINT click;
  const char* modes;  // Standalone, DGNSS, RTK Float, RTK Fixed, PPP, Aerolane
  const char* dions;  // Off, Local, Smooth, HD2 Base
};

// With DION off, clicking RTK Fixed leaves only the Off button ("1000") while the RTK DION switch
// is off; with the switch on, firmware 4.5.3 leaves Off and Smooth ("1010"). A click on Local
// disables all six modes in every row that has one. In the HD2 rows "110011" has its zeros at the
// third and fourth places, RTK Float and RTK Fixed.
const GeneralPageEnablingCase kGeneralPageEnabling[] = {
    {"Old_Off_NoRtkDion_Fixed", L"4.5.3", L"off", L"off", IDC_GEN_MODE_FIXED, "111111", "1000"},
    {"Old_Off_RtkDion_Fixed", L"4.5.3", L"off", L"on", IDC_GEN_MODE_FIXED, "111111", "1010"},
    {"Old_Off_NoRtkDion_Local", L"4.5.3", L"off", L"off", IDC_GEN_DION_LOCAL, "000000", "1110"},
    {"New_Off_RtkDion_Local", L"4.6.0.0", L"off", L"on", IDC_GEN_DION_LOCAL, "000000", "1111"},
    {"New_Off_NoRtkDion_Fixed", L"4.6.0.0", L"off", L"off", IDC_GEN_MODE_FIXED, "111111", "1000"},
    // In DION mode HD2 the RTK modes are off limits: the click on a disabled button does nothing.
    {"Old_Hd2_NoRtkDion_Fixed", L"4.5.3", L"hd2", L"off", IDC_GEN_MODE_FIXED, "110011", "1111"},
    {"New_Hd2_RtkDion_Fixed", L"4.6.0.0", L"hd2", L"on", IDC_GEN_MODE_FIXED, "110011", "1111"},
    {"Old_Hd2_RtkDion_Local", L"4.5.3", L"hd2", L"on", IDC_GEN_DION_LOCAL, "000000", "1111"},
};

class GeneralPageEnabling : public GeneralPage, public ::testing::WithParamInterface<GeneralPageEnablingCase> {};

TEST_P(GeneralPageEnabling, TheClickLeavesTheButtonsTheReceiverAllows) {
  const GeneralPageEnablingCase& c = GetParam();
  // The three answers must be in place before RunPage, because the page is built from them.
  Set(L"rcv/ver/main", c.firmware);
  Set(L"pos/dion/mode", c.dion);
  Set(L"pos/rtk/dion", c.rtkDion);
  // The checks sit inside the callback because the controls exist only while the sheet runs. The
  // false closes the sheet with Cancel.
  RunPage<GeneralPagePage>(false, [&](GeneralPagePage& page) {
    Click(page, int(c.click));
    // The ids must stay in the order documented at the modes field, or the strings in the table
    // would describe other buttons.
    EXPECT_EQ(EnabledOf(page, {IDC_GEN_MODE_SP, IDC_GEN_MODE_CD, IDC_GEN_MODE_FLOAT, IDC_GEN_MODE_FIXED,
                               IDC_GEN_MODE_PPP, IDC_GEN_MODE_AEROLANE}),
              c.modes);
    EXPECT_EQ(EnabledOf(page, {IDC_GEN_DION_OFF, IDC_GEN_DION_LOCAL, IDC_GEN_DION_SMOOTH, IDC_GEN_DION_HD2}),
              c.dions);
  });
  EXPECT_TRUE(Sent().empty()) << "Cancel writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralPageEnabling, ::testing::ValuesIn(kGeneralPageEnabling),
                         [](const auto& info) { return std::string(info.param.name); });

// Smooth is compatible with RTK Fixed only through the RTK DION switch, so the click must neither
// uncheck nor disable it. RTK Fixed goes out as the mode value pd.
TEST_F(GeneralPage, RtkFixedWithRtkDionKeepsSmoothDion) {
  Set(L"pos/dion/mode", L"smooth");
  Set(L"pos/rtk/dion", L"on");
  EXPECT_EQ(RunPage<GeneralPagePage>(true,
                          [&](GeneralPagePage& page) {
                            Click(page, IDC_GEN_MODE_FIXED);
                            EXPECT_TRUE(Checked(page, IDC_GEN_DION_SMOOTH));
                            EXPECT_TRUE(Enabled(page, IDC_GEN_DION_SMOOTH));
                          }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/mode/cur,pd", L"set,pos/dion/mode,smooth", L"set,pos/mode/sp,on",
                                  L"set,pos/mode/cd,on"}));
}

// A disabled button can still be the checked one, and the write follows the check: cd is sent
// although its button is disabled. The sp switch is set to off so that the expected sp,off shows
// the receiver's own value coming back, not a constant.
TEST_F(GeneralPage, LocalKeepsTheCheckedModeAndWritesIt) {
  Set(L"pos/mode/cur", L"cd");
  Set(L"pos/mode/sp", L"off");
  EXPECT_EQ(RunPage<GeneralPagePage>(true,
                          [&](GeneralPagePage& page) {
                            Click(page, IDC_GEN_DION_LOCAL);
                            EXPECT_TRUE(Checked(page, IDC_GEN_MODE_CD));
                            EXPECT_FALSE(Enabled(page, IDC_GEN_MODE_CD));
                          }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/mode/cur,cd", L"set,pos/dion/mode,local", L"set,pos/mode/sp,off",
                                  L"set,pos/mode/cd,on"}));
}

// Without a DION answer there is no DION mode to restrict the modes, so all six stay enabled. The
// DION group is disabled and its command is missing from the expected list, while the remaining
// writes keep their order.
TEST_F(GeneralPage, ARefusedDionReadEnablesEveryModeAndLeavesDionUnwritten) {
  Set(L"pos/dion/mode", Answer::Error());
  EXPECT_EQ(RunPage<GeneralPagePage>(true,
                          [&](GeneralPagePage& page) {
                            EXPECT_EQ(EnabledOf(page, {IDC_GEN_MODE_SP, IDC_GEN_MODE_CD, IDC_GEN_MODE_FLOAT,
                                                       IDC_GEN_MODE_FIXED, IDC_GEN_MODE_PPP, IDC_GEN_MODE_AEROLANE}),
                                      "111111");
                            EXPECT_FALSE(Enabled(page, IDC_GEN_DION_GROUP));
                          }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/mode/cur,sp", L"set,pos/mode/sp,on", L"set,pos/mode/cd,on"}));
}

// A newer firmware's mode is no button of the page: none is checked and the mode is left as the
// receiver has it, unless the user picks one.
TEST_F(GeneralPage, AnUnknownModeIsShownUncheckedAndWrittenOnlyWhenPicked) {
  Set(L"pos/mode/cur", L"px");
  EXPECT_EQ(RunPage<GeneralPagePage>(true,
                          [&](GeneralPagePage& page) {
                            for (const qwl::UINT id : kModeButtons) EXPECT_FALSE(Checked(page, int(id)));
                          }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/dion/mode,off", L"set,pos/mode/sp,on", L"set,pos/mode/cd,on"}));
  // This looks into the simulated receiver's tree, so the check covers the value it holds and not
  // only the commands it was sent.
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/mode/cur").value_or(L""), L"px");

  // The second run meets the same receiver, still in mode px because the first run left it alone.
  // Now a button is checked, so the mode command is back at the head of the list, as pp. The
  // Sent() after it must hold this run's commands only.
  EXPECT_EQ(RunPage<GeneralPagePage>(true, [&](GeneralPagePage& page) { Click(page, IDC_GEN_MODE_PPP); }), qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/mode/cur,pp", L"set,pos/dion/mode,off", L"set,pos/mode/sp,on",
                                  L"set,pos/mode/cd,on"}));
}

// The parameter is answered, but with a text that is neither on nor off. The run asks for OK, yet
// the sheet must end with IDCANCEL after showing the one listed box.
TEST_F(GeneralPage, AReplyThatIsNoSwitchEndsTheSheetWithItsBoxAndWritesNothing) {
  Set(L"pos/mode/sp", L"maybe");
  EXPECT_EQ(RunPage<GeneralPagePage>(true, [](GeneralPagePage&) {}, {L"TrackingPositioning_GeneralPP, line 225"}), qwl::IDCANCEL);
  // Reads may have been sent before the failure, so the list isn't required to be empty. Searching
  // backwards from position 0 can match only at the start, so the result is 0 exactly when the
  // command begins with "set,".
  for (const auto& command : Sent()) EXPECT_NE(command.rfind(L"set,", 0), 0u) << pellard::ustring(command).toUtf8();
}

}  // namespace
}  // namespace tessanlib::testing
