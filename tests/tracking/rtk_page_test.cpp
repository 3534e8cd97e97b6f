// The RTK page: the extrapolation limit by firmware, the dynamics by engine generation, the write
// order with the advanced settings last, the advanced dialog's record written only on the
// sheet's OK, and an AMP mode the dialog cannot offer left unwritten.
#include <qwl/combobox.h>

#include "tessanlib/tracking/TrackingPositioning_RTKPP.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using corvel::zqv::FW_VERSION;

class RtkPage : public TrackingPageTest {
 protected:
  static qwl::ComboBox& Combo(qwl::Window& page, int id) { return *dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id)); }
  // Gives an empty string when nothing is selected (an index below zero), which is how the
  // Generation2AboveOne case states that the combo stays blank.
  static std::wstring Selected(qwl::Window& page, int id) {
    qwl::ComboBox& combo = Combo(page, id);
    return combo.GetCurSel() < 0 ? std::wstring() : std::wstring(combo.GetLBText(combo.GetCurSel()));
  }
  static std::vector<std::wstring> Entries(qwl::Window& page, int id) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < Combo(page, id).GetCount(); ++i) texts.push_back(Combo(page, id).GetLBText(i));
    return texts;
  }
  // Matches whole commands against what the last RunPage had logged when its page came up, so it
  // needs a RunPage before it and does not see what OK sends.
  bool Read(const wchar_t* command) const { return std::find(reads.begin(), reads.end(), command) != reads.end(); }
};

// What OK writes with the simulated receiver's tree (generation 3, firmware 5.4.1).
const std::vector<std::wstring> kGeneration3Writes = {
    L"set,pos/pd/mode,delay",      L"set,pos/pd/textr,0.000000", L"set,pos/pd/period,0.000000",
    L"set,pos/rtk/dynamic,kinematic", L"set,pos/pd/aflevel,medium", L"set,pos/rtk/sec,auto",
    L"set,pos/pd/vrs,on",          L"set,pos/rtk/ifr,0.000000",  L"set,pos/rtk/weightres,on",
    L"set,pos/rtk/maxsatres,150"};

TEST(RtkPageLimit, TheExtrapolationLimitGrowsWithFirmware51) {
  const std::pair<FW_VERSION, double> cases[] = {{{4, 9, 0, 0}, 60.0},
                                                 {{5, 0, 9, 9}, 60.0},
                                                 {{5, 1, 0, 0}, 600.0},
                                                 {{6, 0, 0, 0}, 600.0}};
  for (const auto& [firmware, limit] : cases)
    EXPECT_EQ(CTrackingPositioning_RTKPP::MaxExtrapolationTime(firmware), limit) << firmware.ToString().toUtf8();
}

struct LimitCase {
  const wchar_t* firmware;
  const wchar_t* time;
  bool accepted;
};
const LimitCase kLimits[] = {{L"4.9.0 Jan,01,2020", L"60", true},   {L"5.0.3 Jan,01,2020", L"60.5", false},
                             {L"5.1.0.0 Jan,01,2021", L"600", true}, {L"5.1.0.0 Jan,01,2021", L"600.5", false},
                             {L"5.4.1", L"-1", false},                {L"5.4.1", L"x", false}};

TEST_F(RtkPage, AnExtrapolationTimeAboveTheFirmwaresLimitKeepsTheUserOnThePage) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(pellard::ustring(c.firmware).toUtf8() + " " + pellard::ustring(c.time).toUtf8());
    Set(L"rcv/ver/main", c.firmware);
    const int result = RunPage<CTrackingPositioning_RTKPP>(
        true, [&](CTrackingPositioning_RTKPP& page) {
          Click(page, IDC_RTK_EXTRAPOLATION);
          page.SetDlgItemText(IDC_RTK_EXTRAPOLATION_TIME, c.time);
        },
        c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""});
    // A refused OK leaves the sheet open and RunPage then cancels it, so IDCANCEL alone would not
    // tell a refusal from a sheet that ended by itself; stayed does.
    EXPECT_EQ(result, c.accepted ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(stayed, !c.accepted);
    const std::vector<std::wstring> sent = Sent();
    if (c.accepted) {
      // The three antenna writes take places 0 to 2, so the page's mode and time are at 3 and 4.
      // The size is checked first because operator[] does not check it.
      ASSERT_GE(sent.size(), 5u);
      EXPECT_EQ(sent[3], L"set,pos/pd/mode,extrap");
      // The accepted times in the table are whole numbers, so adding six zeros gives the sent
      // form: 60 becomes 60.000000.
      EXPECT_EQ(sent[4], L"set,pos/pd/textr," + std::wstring(c.time) + L".000000");
    } else {
      // Not even the antenna page's writes may be there: one page refusing its input holds back
      // the output of the whole sheet.
      EXPECT_TRUE(sent.empty());
    }
  }
}

TEST_F(RtkPage, DelayDisablesTheExtrapolationTimeWhichIsStillWritten) {
  EXPECT_EQ(RunPage<CTrackingPositioning_RTKPP>(true,
                                                [&](CTrackingPositioning_RTKPP& page) {
                                                  EXPECT_TRUE(Checked(page, IDC_RTK_DELAY));
                                                  EXPECT_FALSE(Enabled(page, IDC_RTK_EXTRAPOLATION_TIME));
                                                  Click(page, IDC_RTK_EXTRAPOLATION);
                                                  EXPECT_TRUE(Enabled(page, IDC_RTK_EXTRAPOLATION_TIME));
                                                  page.SetDlgItemText(IDC_RTK_EXTRAPOLATION_TIME, L"2.5");
                                                  // Going back to delay after the entry shows that
                                                  // disabling the box does not drop its text: 2.5
                                                  // still goes out as 2.500000.
                                                  Click(page, IDC_RTK_DELAY);
                                                  EXPECT_FALSE(Enabled(page, IDC_RTK_EXTRAPOLATION_TIME));
                                                }),
            qwl::IDOK);
  std::vector<std::wstring> expected = kGeneration3Writes;
  expected[1] = L"set,pos/pd/textr,2.500000";
  EXPECT_EQ(Sent(), AfterAntenna(expected));
}

// In writes the IF setting must come last and the dynamics, if any, before it, because the test
// splits the list there. An empty list means that the engine gets neither.
struct EngineCase {
  const char* name;
  const wchar_t* generation;
  const wchar_t* pdDyn;
  std::vector<std::wstring> entries;
  std::wstring selected;
  std::vector<std::wstring> writes;  // after aflevel's, what OK writes for dynamics and IF
};
// Generation 2 keeps the dynamics as a number: 0.5 selects Kinematic and goes back as 1.000000,
// 0.49 selects Static and goes back as 0.000000, 1.5 selects nothing and is not written.
// Generation 3 shows Kinematic although pos/pd/dyn is 0.0, so its choice does not come from that
// number.
const EngineCase kEngines[] = {
    {"Generation2Half", L"2", L"0.5", {L"Static", L"Kinematic"}, L"Kinematic",
     {L"set,pos/pd/dyn,1.000000", L"set,pos/pd/ionr,0.000000"}},
    {"Generation2BelowHalf", L"2", L"0.49", {L"Static", L"Kinematic"}, L"Static",
     {L"set,pos/pd/dyn,0.000000", L"set,pos/pd/ionr,0.000000"}},
    {"Generation2AboveOne", L"2", L"1.5", {L"Static", L"Kinematic"}, L"", {L"set,pos/pd/ionr,0.000000"}},
    {"Generation3", L"3", L"0.0", {L"Static", L"Kinematic", L"Stop And Go"}, L"Kinematic",
     {L"set,pos/rtk/dynamic,kinematic", L"set,pos/rtk/ifr,0.000000"}},
    {"Generation4", L"4", L"0.0", {}, L"", {}},
};

class RtkEngine : public RtkPage, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(RtkEngine, TheGenerationDecidesTheDynamicsAndTheIfBaseline) {
  const EngineCase& c = GetParam();
  Set(L"pos/pd/ver", c.generation);
  Set(L"pos/pd/dyn", c.pdDyn);
  std::vector<std::wstring> entries;
  std::wstring selected;
  EXPECT_EQ(RunPage<CTrackingPositioning_RTKPP>(true,
                                                [&](CTrackingPositioning_RTKPP& page) {
                                                  // Copied while the page exists, because the sheet is
                                                  // gone when RunPage returns.
                                                  entries = Entries(page, IDC_RTK_DYNAMICS);
                                                  selected = Selected(page, IDC_RTK_DYNAMICS);
                                                }),
            qwl::IDOK);
  EXPECT_EQ(entries, c.entries);
  EXPECT_EQ(selected, c.selected);
  const bool generation4 = c.writes.empty();
  EXPECT_EQ(Read(L"print,pos/pd/ionr"), std::wstring(c.generation) == L"2");
  EXPECT_EQ(Read(L"print,pos/rtk/ifr"), std::wstring(c.generation) == L"3");
  std::vector<std::wstring> expected = {L"set,pos/pd/mode,delay", L"set,pos/pd/textr,0.000000",
                                        L"set,pos/pd/period,0.000000"};
  // The dynamics first, then the level, the AMP mode, VRS, the IF baseline and the rest.
  std::vector<std::wstring> dynamics = c.writes, baseline;
  // Moves the last write into baseline. Generation2AboveOne has just the IF write, so its dynamics
  // end up empty; generation 4 has an empty list, on which back and pop_back would be undefined.
  if (!generation4) {
    baseline.push_back(dynamics.back());
    dynamics.pop_back();
  }
  expected.insert(expected.end(), dynamics.begin(), dynamics.end());
  expected.insert(expected.end(), {L"set,pos/pd/aflevel,medium", L"set,pos/rtk/sec,auto", L"set,pos/pd/vrs,on"});
  expected.insert(expected.end(), baseline.begin(), baseline.end());
  expected.insert(expected.end(), {L"set,pos/rtk/weightres,on", L"set,pos/rtk/maxsatres,150"});
  EXPECT_EQ(Sent(), AfterAntenna(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, RtkEngine, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

// The advanced dialog is closed with its own OK in both runs, and only the button on the sheet
// differs. So a Cancel that sends nothing shows that the dialog's OK does not send the edits
// itself.
TEST_F(RtkPage, AdvancedEditsAreWrittenOnlyWithTheSheetsOk) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const int result = RunPage<CTrackingPositioning_RTKPP>(
        ok, [&](CTrackingPositioning_RTKPP& page) { Click(page, IDC_RTK_ADVANCED); }, {},
        [](qwl::testing::ModalScript& script) {
          script.OnDialog("CTrackingPositioning_AdvancedRTKDlg")
              .SetText(IDC_ARTK_MAX_RESIDUAL, L"500")
              .Click(IDC_ARTK_VRS)
              .Command(qwl::IDOK);
        });
    EXPECT_EQ(result, ok ? qwl::IDOK : qwl::IDCANCEL);
    std::vector<std::wstring> expected = kGeneration3Writes;
    // The tree has VRS on, so the one click in the dialog turns it off.
    expected[6] = L"set,pos/pd/vrs,off";
    expected[9] = L"set,pos/rtk/maxsatres,500";
    EXPECT_EQ(Sent(), ok ? AfterAntenna(expected) : std::vector<std::wstring>{});
  }
}

TEST_F(RtkPage, SettingsTheReceiverRefusesAreNeitherOfferedNorWritten) {
  Set(L"pos/pd/vrs", Answer::Error());
  Set(L"pos/rtk/maxsatres", Answer::Error());
  AdvancedRTKStruct advanced;
  EXPECT_EQ(RunPage<CTrackingPositioning_RTKPP>(
                true, [&](CTrackingPositioning_RTKPP& page) { advanced = page.Advanced(); }),
            qwl::IDOK);
  EXPECT_FALSE(advanced.m_vrsMode.has_value());
  EXPECT_FALSE(advanced.m_maxResidual.has_value());
  EXPECT_TRUE(advanced.m_hasHeadingL2);
  EXPECT_EQ(advanced.m_firmwareVersion, (FW_VERSION{5, 4, 1, 0}));
  std::vector<std::wstring> expected = kGeneration3Writes;
  // The later place goes first. Erasing place 6 first would leave nine entries, and begin() + 9
  // would then be the end, which must not be erased.
  expected.erase(expected.begin() + 9);
  expected.erase(expected.begin() + 6);
  EXPECT_EQ(Sent(), AfterAntenna(expected));
}

// Only the AMP write, place 5 of the ten, drops out; the other nine still go, so the receiver
// keeps its mode while the rest of the page is saved.
TEST_F(RtkPage, AnAmpModeTheFirmwareCannotOfferIsLeftUnwritten) {
  Set(L"rcv/ver/main", L"5.3.2 Jan,01,2025");
  Set(L"pos/rtk/sec", L"brg");
  EXPECT_EQ(RunPage<CTrackingPositioning_RTKPP>(true, [](CTrackingPositioning_RTKPP&) {}), qwl::IDOK);
  std::vector<std::wstring> expected = kGeneration3Writes;
  expected.erase(expected.begin() + 5);
  EXPECT_EQ(Sent(), AfterAntenna(expected));
}

// An error for the mode stops the page, unlike the errors for VRS and the residual above, which
// just drop those settings.
TEST_F(RtkPage, AFailedReadIsShownAndEndsTheSheet) {
  Set(L"pos/pd/mode", Answer::Error());
  EXPECT_EQ(RunPage<CTrackingPositioning_RTKPP>(false, [](CTrackingPositioning_RTKPP&) {},
                                                {L"TrackingPositioning_RTKPP, line 183"}),
            qwl::IDCANCEL);
  EXPECT_TRUE(Sent().empty());
}

// The antenna page is run here, so the RTK page is in the sheet but never activated; OK must give
// the antenna's three writes and none of the RTK page's ten.
TEST_F(RtkPage, APageNeverShownWritesNothing) {
  EXPECT_EQ(RunPage<CTrackingPositioning_AntPP>(true, [](CTrackingPositioning_AntPP&) {}), qwl::IDOK);
  EXPECT_EQ(Sent(), kAntennaWrites);
}

}  // namespace
}  // namespace tessanlib::testing
