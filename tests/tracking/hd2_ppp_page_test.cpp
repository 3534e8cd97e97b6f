// The HD2 and PPP pages: groups enabled and written by what the receiver answered, the smoothing
// weight's range, the PPP lists and an unknown PPP value left unwritten.
#include <qwl/combobox.h>

#include "support/time_runner.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;

class Hd2Page : public TrackingPageTest {};

// The written text is used only for accepted rows; for a refused weight no command is expected at
// all.
struct WeightCase {
  const wchar_t* weight;
  bool accepted;
  const wchar_t* written;
};
// Both limits belong to the range: 0.001 and 1.0 pass, while 0.0009 and 1.5 lie outside it.
// Accepted values are sent with six decimals, so 0.001 goes out as 0.001000.
const WeightCase kWeights[] = {
    {L"0.0009", false, L""}, {L"1.5", false, L""}, {L"0.001", true, L"0.001000"}, {L"1.0", true, L"1.000000"}};

TEST_F(Hd2Page, TheSmoothingWeightIsAcceptedOnlyFromAThousandthToOne) {
  // Each row runs a complete sheet on the same receiver. The typed weight replaces whatever the
  // page read, so a row doesn't depend on the weight an earlier one wrote.
  for (const WeightCase& c : kWeights) {
    // The rows share one test, so the trace is what tells which weight failed.
    SCOPED_TRACE(pellard::ustring(c.weight).toUtf8());
    const int result = RunPage<CTrackingPositioning_HD2PP>(
        true, [&](CTrackingPositioning_HD2PP& page) {
          page.SetDlgItemText(IDC_HD2_WEIGHT, c.weight);
        },
        c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""});
    // A refused weight keeps the page open when OK is pressed, and the run then ends with
    // IDCANCEL. The last argument of RunPage accordingly lists one box for a refused weight and
    // none for an accepted one.
    EXPECT_EQ(result, c.accepted ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(stayed, !c.accepted);
    // A refused weight must hold back the whole sheet, including the groups that have nothing to
    // do with smoothing and the antenna commands. An accepted one is written last, after its
    // smoothing switch.
    EXPECT_EQ(Sent(), c.accepted ? AfterAntenna({L"set,hd/mode,on", L"set,pos/rtk/distmode,on",
                                                 L"set,pos/filter/azm/mode,on", L"set,pos/filter/azm/wrms," + std::wstring(c.written)})
                                 : std::vector<std::wstring>{});
  }
}

// Disabled doesn't mean unwritten here. The separation and smoothing settings were answered, so
// they go back to the receiver with the values read, although their controls are disabled; only
// the refused hd/mode is left out.
TEST_F(Hd2Page, WithoutTheRoverSwitchEveryControlIsDisabledAndTheOtherGroupsAreWritten) {
  Set(L"hd/mode", Answer::Error());
  EXPECT_EQ(RunPage<CTrackingPositioning_HD2PP>(true,
                                                [&](CTrackingPositioning_HD2PP& page) {
                                                  for (const qwl::UINT id :
                                                       {IDC_HD2_ROVER, IDC_HD2_SEPARATION, IDC_HD2_SAVE_SEPARATION,
                                                        IDC_HD2_SMOOTHING, IDC_HD2_WEIGHT})
                                                    EXPECT_FALSE(Enabled(page, int(id))) << id;
                                                }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/rtk/distmode,on", L"set,pos/filter/azm/mode,on",
                                  L"set,pos/filter/azm/wrms,0.010000"}));
}

// Refusing the weight alone takes the smoothing switch with it: neither pos/filter/azm/mode nor
// its wrms may appear among the writes, even though only wrms was refused.
TEST_F(Hd2Page, TheRoverSwitchAndSmoothingEnableTheirControls) {
  Set(L"pos/filter/azm/wrms", Answer::Error());  // the smoothing group goes with its weight
  EXPECT_EQ(RunPage<CTrackingPositioning_HD2PP>(true,
                                                [&](CTrackingPositioning_HD2PP& page) {
                                                  EXPECT_TRUE(Enabled(page, IDC_HD2_SEPARATION));
                                                  EXPECT_EQ(page.GetDlgItemText(IDC_HD2_SEPARATION), L"1.204");
                                                  EXPECT_FALSE(Enabled(page, IDC_HD2_SMOOTHING));
                                                  // The rover switch starts on, so the first click
                                                  // turns it off and must disable the separation
                                                  // controls at once. The second click turns it on
                                                  // again, which is why the sheet's OK still sends
                                                  // hd/mode,on.
                                                  Click(page, IDC_HD2_ROVER);
                                                  EXPECT_FALSE(Enabled(page, IDC_HD2_SEPARATION));
                                                  EXPECT_FALSE(Enabled(page, IDC_HD2_SAVE_SEPARATION));
                                                  Click(page, IDC_HD2_ROVER);
                                                  EXPECT_TRUE(Enabled(page, IDC_HD2_SAVE_SEPARATION));
                                                }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,hd/mode,on", L"set,pos/rtk/distmode,on"}));
}

class PppPage : public TrackingPageTest {
 protected:
  // Returns the texts in list order. If the id is missing or belongs to another kind of control,
  // the cast gives null and the result is empty, so the caller's comparison fails instead of the
  // test crashing.
  static std::vector<std::wstring> Entries(qwl::Window& page, int id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    std::vector<std::wstring> texts;
    if (combo) {
      for (int i = 0; i < combo->GetCount(); ++i) texts.push_back(combo->GetLBText(i));
    }
    return texts;
  }
  // A missing combo box gives -2, which differs from the -1 of a list with nothing selected. A
  // check for "unselected" therefore can't pass just because the control isn't there.
  static int Selected(qwl::Window& page, int id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    return combo ? combo->GetCurSel() : -2;
  }
};

TEST_F(PppPage, ListsAndFourWrites) {
  // Static is the last of the three entries, so the selection must be index 2. The same value must
  // then return to the receiver as the lower-case static, not as the entry's text.
  Set(L"pos/ppp/dynamic", L"static");
  EXPECT_EQ(RunPage<CTrackingPositioning_PPP_PP>(true,
                                                 [&](CTrackingPositioning_PPP_PP& page) {
                                                   EXPECT_EQ(Entries(page, IDC_PPP_DYNAMICS),
                                                             (std::vector<std::wstring>{L"Auto", L"Kinematic",
                                                                                        L"Static"}));
                                                   EXPECT_EQ(Selected(page, IDC_PPP_DYNAMICS), 2);
                                                   EXPECT_EQ(Entries(page, IDC_PPP_SOURCE).size(), 4u);
                                                   EXPECT_TRUE(Enabled(page, IDC_PPP_ALERT_FLAG));
                                                 }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/ppp/source,terra", L"set,pos/ppp/dynamic,static",
                                  L"set,pos/ppp/intresolution,on", L"set,pos/ppp/alertflg,on"}));
}

// A refused flag is shown as an unchecked, disabled box. That unchecked state mustn't reach the
// receiver as off, so the expected list ends at the integer resolution command.
TEST_F(PppPage, ARefusedHealthFlagIsDisabledAndNotWritten) {
  Set(L"pos/ppp/alertflg", Answer::Error());
  EXPECT_EQ(RunPage<CTrackingPositioning_PPP_PP>(true,
                                                 [&](CTrackingPositioning_PPP_PP& page) {
                                                   EXPECT_FALSE(Enabled(page, IDC_PPP_ALERT_FLAG));
                                                   EXPECT_FALSE(Checked(page, IDC_PPP_ALERT_FLAG));
                                                 }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/ppp/source,terra", L"set,pos/ppp/dynamic,auto",
                                  L"set,pos/ppp/intresolution,on"}));
}

// A newer firmware's source and dynamics are no entries of the lists: nothing is selected and the
// receiver keeps them unless the user picks an entry.
TEST_F(PppPage, ValuesTheListsLackAreShownUnselectedAndWrittenOnlyWhenPicked) {
  Set(L"pos/ppp/source", L"galileo_has");
  Set(L"pos/ppp/dynamic", L"marine");
  EXPECT_EQ(RunPage<CTrackingPositioning_PPP_PP>(true,
                                                 [&](CTrackingPositioning_PPP_PP& page) {
                                                   // With no entry selected there is nothing to
                                                   // translate back into a receiver value, so OK skips
                                                   // both commands and sends the two switches only.
                                                   EXPECT_EQ(Selected(page, IDC_PPP_SOURCE), -1);
                                                   EXPECT_EQ(Selected(page, IDC_PPP_DYNAMICS), -1);
                                                 }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/ppp/intresolution,on", L"set,pos/ppp/alertflg,on"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/ppp/source").value_or(L""), L"galileo_has");

  // The receiver still holds both unlisted values. Only the dynamics get a selection, so only
  // their command returns, and the source stays unwritten. This shows that the two lists are
  // decided independently.
  EXPECT_EQ(RunPage<CTrackingPositioning_PPP_PP>(true,
                                                 [&](CTrackingPositioning_PPP_PP& page) {
                                                   auto* combo =
                                                       dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_PPP_DYNAMICS));
                                                   // A fatal assertion leaves only the callback, not
                                                   // the test, and it needs a function that returns
                                                   // void, as this lambda does. It guards the
                                                   // dereference on the next line.
                                                   ASSERT_NE(combo, nullptr);
                                                   // Index 1 is Kinematic in the order Auto, Kinematic,
                                                   // Static.
                                                   combo->SetCurSel(1);
                                                 }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,pos/ppp/dynamic,kinematic", L"set,pos/ppp/intresolution,on",
                                  L"set,pos/ppp/alertflg,on"}));
}

TEST_F(PppPage, AReceiverThatStopsAnsweringEndsTheSheetAfterOneTimeOutWithNothingWritten) {
  // Unlike an error answer, which comes back as a reply, silence is noticed only once the time-out
  // has passed on the rig's clock.
  Set(L"pos/ppp/dynamic", Answer::Silent());
  // The runner is tied to the rig's clock and to the read that gets no reply. It must be created
  // before RunPage, which doesn't return until the sheet has closed, and stay alive throughout
  // that call.
  ferrox::test::TimeRunner time(rig.clock.clock(), UntilBox(L"print,pos/ppp/dynamic"));
  EXPECT_EQ(RunPage<CTrackingPositioning_PPP_PP>(true, [](CTrackingPositioning_PPP_PP&) {},
                                                 {L"TrackingPositioning_PPP_PP, line 106"}),
            qwl::IDCANCEL);
  // The reads made before the time-out are allowed; what must not appear is a command that starts
  // with "set,".
  for (const auto& command : Sent()) EXPECT_NE(command.rfind(L"set,", 0), 0u) << pellard::ustring(command).toUtf8();
}

}  // namespace
}  // namespace tessanlib::testing
