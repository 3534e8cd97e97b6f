// The Kelda page and its advanced dialog: what enables what, the separation's and the angles'
// ranges, an unknown initialisation type, settings the receiver does not answer, and the
// advanced record written after the page's own settings on the sheet's OK only.
#include <qwl/combobox.h>

#include "qwl/harness/modal_script.h"
#include "tessanlib/tracking/TrackingPositioning_KeldaPP.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using qwl::testing::ModalScript;

class KeldaPage : public TrackingPageTest {
 protected:
  // The index is tested before the text is fetched, since a negative index means that no entry is
  // selected and there is no text to ask for.
  static std::wstring Selected(qwl::Window& page) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_KELDA_INIT_TYPE));
    return combo->GetCurSel() < 0 ? std::wstring() : std::wstring(combo->GetLBText(combo->GetCurSel()));
  }
  static bool Shown(qwl::Window& page, int id) { return page.GetDlgItem(id)->IsWindowVisible(); }
};

// The page's writes with the simulated receiver's tree, in the write order.
const std::vector<std::wstring> kKeldaPagePageWrites = {
    L"set,pos/hd/mode,on",          L"set,pos/hd/len,1.200000",          L"set,pos/hd/l2,on",
    L"set,pos/rtk/kelda/distmode,on", L"set,pos/hd/init/type,vel"};
// The order matters twice: the receiver must get the commands in it, and tests below replace
// entries by index (0 the angles, 2 the inclination shift, 4 the cable). Inserting a command means
// checking those indices as well.
const std::vector<std::wstring> kAdvancedWrites = {
    L"set,pos/hd/init/angles,{0.000000,0.000000}", L"set,pos/hd/init/azmshift,0.000000",
    L"set,pos/hd/init/elvshift,0.000000",          L"set,pos/hd/dlock,on",
    L"set,pos/hd/dcable,on",                       L"set,pos/hd/asmooth,on",
    L"set,pos/hd/headonly,on"};

// The first list is taken by value and extended, so the shared constants stay unchanged for the
// next test.
std::vector<std::wstring> Joined(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The save flag describes the moment right after Kelda is switched on, before the test picks other
// initialisation types.
struct KeldaPageEnablingCase {
  const char* name;
  bool l2Answered;
  const wchar_t* initType;
  bool l2, save;  // enabled once Kelda is switched on
};
// The two flags have separate causes. L2 follows whether the receiver answered pos/hd/l2, and
// saving the computed separation follows the type: allowed for auto, not for vel. The third row
// shows that a refused L2 doesn't take the save box with it.
const KeldaPageEnablingCase kKeldaPageEnabling[] = {
    {"AutoWithL2", true, L"auto", true, true},
    {"VelocityWithL2", true, L"vel", true, false},
    {"AutoWithoutL2", false, L"auto", false, true},
};

class KeldaEnabling : public KeldaPage, public ::testing::WithParamInterface<KeldaPageEnablingCase> {};

TEST_P(KeldaEnabling, SwitchingKeldaOnEnablesWhatTheReceiverServes) {
  const KeldaPageEnablingCase& c = GetParam();
  // Kelda must start switched off, so that the first click on the enable box turns it on and the
  // disabled state before it can be checked.
  Set(L"pos/hd/mode", L"off");
  Set(L"pos/hd/init/type", c.initType);
  if (!c.l2Answered) Set(L"pos/hd/l2", Answer::Error());
  RunPage<CTrackingPositioning_KeldaPP>(false, [&](CTrackingPositioning_KeldaPP& page) {
    for (const qwl::UINT id : {IDC_KELDA_INIT_TYPE, IDC_KELDA_MANUAL, IDC_KELDA_USE_L2, IDC_KELDA_SAVE_COMPUTED})
      EXPECT_FALSE(Enabled(page, int(id))) << id;
    Click(page, IDC_KELDA_ENABLE);
    EXPECT_TRUE(Enabled(page, IDC_KELDA_INIT_TYPE));
    EXPECT_TRUE(Enabled(page, IDC_KELDA_MANUAL));
    EXPECT_EQ(Enabled(page, IDC_KELDA_USE_L2), c.l2);
    EXPECT_EQ(Enabled(page, IDC_KELDA_SAVE_COMPUTED), c.save);
    // The save box must follow the list at once, without the page being reopened. In the velocity
    // row this pick turns it from disabled to enabled; in the auto rows it must stay enabled.
    qwl::testing::PickCombo(page, IDC_KELDA_INIT_TYPE, 3);  // Auto
    EXPECT_TRUE(Enabled(page, IDC_KELDA_SAVE_COMPUTED));
    qwl::testing::PickCombo(page, IDC_KELDA_INIT_TYPE, 2);  // Manual
    EXPECT_FALSE(Enabled(page, IDC_KELDA_SAVE_COMPUTED));
    // The second click switches Kelda off again, and the type list must be disabled with it.
    Click(page, IDC_KELDA_ENABLE);
    EXPECT_FALSE(Enabled(page, IDC_KELDA_INIT_TYPE));
  });
  EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeldaEnabling, ::testing::ValuesIn(kKeldaPageEnabling),
                         [](const auto& info) { return std::string(info.param.name); });

// A null written text marks a refused input. Both ends of the range are accepted, so 0 and 10 pass
// while -0.1 and 10.5 do not, and text that isn't a number is refused like a value out of range.
TEST_F(KeldaPage, TheManualSeparationIsAcceptedFromZeroToTenMetres) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"10.5", nullptr}, {L"-0.1", nullptr}, {L"abc", nullptr}, {L"0", L"0.000000"}, {L"10", L"10.000000"}};
  for (const auto& [typed, written] : cases) {
    SCOPED_TRACE(pellard::ustring(typed).toUtf8());
    const int result = RunPage<CTrackingPositioning_KeldaPP>(
        true, [&](CTrackingPositioning_KeldaPP& page) { page.SetDlgItemText(IDC_KELDA_MANUAL, typed); },
        written ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""});
    EXPECT_EQ(result, written ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(stayed, written == nullptr);
    if (written) {
      // The advanced settings are part of the expected writes although the advanced dialog is
      // never opened here: OK sends the record as it was read.
      std::vector<std::wstring> expected = Joined(kKeldaPagePageWrites, kAdvancedWrites);
      // Entry 1 of the page's list is the separation; typing 10 gives pos/hd/len,10.000000 there
      // and leaves the other commands as they are.
      expected[1] = L"set,pos/hd/len," + std::wstring(written);
      EXPECT_EQ(Sent(), AfterAntenna(expected));
    } else {
      EXPECT_TRUE(Sent().empty());
    }
  }
}

TEST_F(KeldaPage, AnUnknownInitialisationTypeReadsAsVelocityVector) {
  Set(L"pos/hd/init/type", L"spin");
  // The text is copied out of the callback because the page is gone once RunPage returns. Cancel
  // keeps the substituted type from being written.
  std::wstring selected;
  RunPage<CTrackingPositioning_KeldaPP>(false,
                                        [&](CTrackingPositioning_KeldaPP& page) { selected = Selected(page); });
  EXPECT_EQ(selected, L"Velocity Vector");
}

TEST_F(KeldaPage, WhatTheReceiverDoesNotAnswerIsHiddenOrDisabledAndNotWritten) {
  // The computed separation is only displayed and has no command of its own, so refusing it
  // removes nothing from the writes. The three other refusals each remove one command.
  Set(L"pos/rtk/kelda/distval", Answer::Error());
  Set(L"pos/rtk/kelda/distmode", Answer::Error());
  Set(L"pos/hd/init/angles", Answer::Error());
  Set(L"pos/hd/dcable", Answer::Error());
  EXPECT_EQ(RunPage<CTrackingPositioning_KeldaPP>(true,
                                                  [&](CTrackingPositioning_KeldaPP& page) {
                                                    EXPECT_FALSE(Shown(page, IDC_KELDA_COMPUTED));
                                                    EXPECT_FALSE(Shown(page, IDC_KELDA_COMPUTED_LABEL));
                                                    EXPECT_FALSE(Shown(page, IDC_KELDA_SAVE_COMPUTED));
                                                    // The record itself remembers that the angles
                                                    // weren't answered, and this must keep the angles
                                                    // command back. The two shifts are separate
                                                    // parameters and are still sent.
                                                    EXPECT_FALSE(page.Advanced().anglesPresent);
                                                  }),
            qwl::IDOK);
  std::vector<std::wstring> expected = Joined(kKeldaPagePageWrites, kAdvancedWrites);
  // Erasing by value removes only an exact match. If the text of a command in the lists above
  // changes, it must change here too, or the entry stays in the expected list and the comparison
  // fails.
  std::erase(expected, L"set,pos/rtk/kelda/distmode,on");
  std::erase(expected, L"set,pos/hd/init/angles,{0.000000,0.000000}");
  std::erase(expected, L"set,pos/hd/dcable,on");
  EXPECT_EQ(Sent(), AfterAntenna(expected));
}

TEST_F(KeldaPage, TheComputedSeparationIsShown) {
  RunPage<CTrackingPositioning_KeldaPP>(false, [&](CTrackingPositioning_KeldaPP& page) {
    EXPECT_TRUE(Shown(page, IDC_KELDA_COMPUTED));
    EXPECT_EQ(page.GetDlgItemText(IDC_KELDA_COMPUTED), L"0.98");
  });
}

TEST_F(KeldaPage, AdvancedEditsAreSentAfterThePagesOwnOnlyOnTheSheetsOk) {
  // The same edits, accepted in the dialog both times, run once with OK and once with Cancel on
  // the sheet. The dialog's OK alone must change only what the page holds; the sheet's Cancel then
  // drops it.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const int result = RunPage<CTrackingPositioning_KeldaPP>(
        ok, [&](CTrackingPositioning_KeldaPP& page) { Click(page, IDC_KELDA_ADVANCED); }, {},
        [](ModalScript& script) {
          // The steps are registered before the page opens because the click on Advanced runs a
          // modal dialog, and the callback can't go on until that dialog has closed.
          script.OnDialog("CTrackingPositioning_AdvancedKeldaDlg")
              .SetText(IDC_AKD_HEADING, L"360")
              .SetText(IDC_AKD_INCLINATION_SHIFT, L"-45")
              .Click(IDC_AKD_CABLE)
              .Command(qwl::IDOK);
        });
    EXPECT_EQ(result, ok ? qwl::IDOK : qwl::IDCANCEL);
    std::vector<std::wstring> advanced = kAdvancedWrites;
    // Heading and inclination travel as one pair, heading first, so typing only the heading still
    // sends the unchanged inclination: {360.000000,0.000000}. The cable box was on, so its single
    // click gives off.
    advanced[0] = L"set,pos/hd/init/angles,{360.000000,0.000000}";
    advanced[2] = L"set,pos/hd/init/elvshift,-45.000000";
    advanced[4] = L"set,pos/hd/dcable,off";
    EXPECT_EQ(Sent(), ok ? AfterAntenna(Joined(kKeldaPagePageWrites, advanced)) : std::vector<std::wstring>{});
  }
}

struct AngleCase {
  int id;
  const wchar_t* text;
  bool accepted;
};
// The limits themselves are accepted and the nearest tested values beyond them are not: heading
// 360 passes, 360.5 and -0.5 fail; heading shift -180 passes, 180.5 fails; inclination shift -45
// passes, -46 fails. An accepted value must also differ from the one the receiver starts with,
// because the test recognises acceptance by a changed record.
const AngleCase kAngles[] = {
    {IDC_AKD_HEADING, L"360", true},           {IDC_AKD_HEADING, L"360.5", false},
    {IDC_AKD_HEADING, L"-0.5", false},         {IDC_AKD_INCLINATION, L"30", true},
    {IDC_AKD_INCLINATION, L"-30.5", false},    {IDC_AKD_HEADING_SHIFT, L"-180", true},
    {IDC_AKD_HEADING_SHIFT, L"180.5", false},  {IDC_AKD_INCLINATION_SHIFT, L"-45", true},
    {IDC_AKD_INCLINATION_SHIFT, L"-46", false}, {IDC_AKD_INCLINATION_SHIFT, L"x", false},
};

TEST_F(KeldaPage, TheAdvancedAnglesAreCheckedAgainstTheirRanges) {
  for (const AngleCase& c : kAngles) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    // The record is copied right before and right after the click. As the click returns only when
    // the dialog has ended, the second copy shows what the dialog left in the page.
    AdvancedKeldaStruct before, after;
    bool open = false;
    RunPage<CTrackingPositioning_KeldaPP>(
        false,
        [&](CTrackingPositioning_KeldaPP& page) {
          before = page.Advanced();
          Click(page, IDC_KELDA_ADVANCED);
          after = page.Advanced();
        },
        c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""},
        [&](ModalScript& script) {
          script.OnDialog("CTrackingPositioning_AdvancedKeldaDlg")
              .SetText(c.id, c.text)
              .Command(qwl::IDOK)
              .Do([&](qwl::Window& dlg) {
                // This step runs after the dialog was sent OK, so a dialog still running means
                // that the value was refused.
                open = StillRunning(dlg);
                // A refused value leaves the modal dialog open. It has to be cancelled here, or
                // the click that opened it would never return and the test would hang.
                if (open) dynamic_cast<qwl::Dialog&>(dlg).EndDialog(qwl::IDCANCEL);
              })
              .EndsByItself();
        });
    EXPECT_EQ(open, !c.accepted);
    // Refusal must leave the whole record as it was, not just the field that was typed into.
    EXPECT_EQ(after == before, !c.accepted);
    // The sheet is cancelled in every row, so even an accepted angle must not reach the receiver.
    EXPECT_TRUE(Sent().empty());
  }
}

// Heading and inclination come from one parameter, so a single refusal disables both edits. The
// shifts and line biases are answered separately and stay usable.
TEST_F(KeldaPage, AnglesTheReceiverDidNotAnswerAreDisabledInTheDialog) {
  Set(L"pos/hd/init/angles", Answer::Error());
  RunPage<CTrackingPositioning_KeldaPP>(
      false, [&](CTrackingPositioning_KeldaPP& page) { Click(page, IDC_KELDA_ADVANCED); }, {},
      [](ModalScript& script) {
        script.OnDialog("CTrackingPositioning_AdvancedKeldaDlg").Do([](qwl::Window& dlg) {
          EXPECT_FALSE(Enabled(dlg, IDC_AKD_HEADING));
          EXPECT_FALSE(Enabled(dlg, IDC_AKD_INCLINATION));
          EXPECT_TRUE(Enabled(dlg, IDC_AKD_HEADING_SHIFT));
          EXPECT_TRUE(Enabled(dlg, IDC_AKD_LINE_BIASES));
        }).Command(qwl::IDCANCEL);
      });
}

}  // namespace
}  // namespace tessanlib::testing
