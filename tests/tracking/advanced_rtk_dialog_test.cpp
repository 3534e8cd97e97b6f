// The advanced RTK dialog through its launcher: the AMP list by firmware and heading L2 switch,
// controls disabled for settings the receiver did not answer, the ranges, and a record that
// changes only on OK. The dialog itself sends nothing.
#include <qwl/combobox.h>

#include "tessanlib/Launchers.h"
#include "tessanlib/tracking/TrackingPositioning_AdvancedRTKDlg.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using corvel::zqv::FW_VERSION;
using qwl::testing::ModalScript;

// Runs the modal dialog through run_PositioningAdvancedRTKDlg and checks its controls, the
// launcher's result and the caller's record. FullRecord builds a record, a lambda inspects or
// edits the open dialog, and a scripted button or EndDialog ends it, after which the record is
// compared with an expected or saved copy. The constants are the values of m_ampMode, not list
// positions: Bridge is mode 5 yet stands at index 4 in the list for firmware 5.4 without heading
// L2, so tests pick entries by their text.
constexpr int kOff = 0, kAuto = 1, kIonoFree = 2, kVhd = 4, kBridge = 5;

// Gives each setting a value, which makes its control live; a record with only the firmware set
// stands for a receiver that did not answer.
AdvancedRTKStruct FullRecord(FW_VERSION firmware, bool headingL2, int amp) {
  AdvancedRTKStruct r;
  r.m_firmwareVersion = firmware;
  r.m_hasHeadingL2 = headingL2;
  r.m_vrsMode = false;
  r.m_ifBaseline = 12.5;
  r.m_residualWeighting = true;
  r.m_maxResidual = 300;
  r.m_ampMode = amp;
  return r;
}

class AdvancedRtkDialog : public TrackingPageTest {
 protected:
  // The control must exist and be a ComboBox, as the cast result is dereferenced directly.
  static qwl::ComboBox& Amp(qwl::Window& dlg) { return *dynamic_cast<qwl::ComboBox*>(dlg.GetDlgItem(IDC_ARTK_AMP_MODE)); }
  static std::vector<std::wstring> Entries(qwl::Window& dlg) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < Amp(dlg).GetCount(); ++i) texts.push_back(Amp(dlg).GetLBText(i));
    return texts;
  }
  // Runs the launcher on the record: act sees the dialog, then the button ends it.
  int Run(AdvancedRTKStruct& record, const std::function<void(qwl::Window&)>& act, int button) {
    // The script has to be in place before the launcher is called, since that call returns only
    // once the dialog has ended.
    ModalScript script(env.boxes());
    script.OnDialog("CTrackingPositioning_AdvancedRTKDlg").Do(act).Command(button);
    const int result = run_PositioningAdvancedRTKDlg(rig.receiver, nullptr, record);
    // A step left over means the dialog did not open or did not get as far as the button.
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
};

struct ListCase {
  const char* name;
  FW_VERSION firmware;
  bool headingL2;
  std::vector<std::wstring> entries;
};
const ListCase kLists[] = {
    {"Firmware53WithHeadingL2", {5, 3, 2, 0}, true, {L"Off", L"Auto", L"Iono-Free", L"Wide-Lane", L"VHD"}},
    {"Firmware54WithoutHeadingL2", {5, 4, 0, 0}, false,
     {L"Off", L"Auto", L"Iono-Free", L"Wide-Lane", L"Bridge", L"Rare"}},
    {"Firmware5399WithoutHeadingL2", {5, 3, 99, 99}, false, {L"Off", L"Auto", L"Iono-Free", L"Wide-Lane"}},
};

class AdvancedRtkList : public AdvancedRtkDialog, public ::testing::WithParamInterface<ListCase> {};

TEST_P(AdvancedRtkList, OffersTheModesOfTheFirmwareAndTheHeadingSwitch) {
  const ListCase& c = GetParam();
  AdvancedRTKStruct record = FullRecord(c.firmware, c.headingL2, kAuto);
  std::vector<std::wstring> entries;
  // The texts are copied out while the dialog lives, because its controls are gone when Run
  // returns.
  EXPECT_EQ(Run(record, [&](qwl::Window& dlg) {
    entries = Entries(dlg);
    EXPECT_EQ(Amp(dlg).GetLBText(Amp(dlg).GetCurSel()), L"Auto");
  }, qwl::IDCANCEL), qwl::IDCANCEL);
  EXPECT_EQ(entries, c.entries);
  EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvancedRtkList, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvancedRtkDialog, OkStoresTheUsersValuesAndSendsNothing) {
  AdvancedRTKStruct record = FullRecord({5, 4, 0, 0}, true, kAuto);
  EXPECT_EQ(Run(record, [&](qwl::Window& dlg) {
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ARTK_IF_BASELINE), L"12.5");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ARTK_MAX_RESIDUAL), L"300");
    EXPECT_TRUE(Checked(dlg, IDC_ARTK_WEIGHT));
    // Both boxes flip from the record's values: VRS from false to true, weighting from true to
    // false.
    Click(dlg, IDC_ARTK_VRS);
    Click(dlg, IDC_ARTK_WEIGHT);
    // The highest values shown to be accepted: 999999.8 and 1000 are stored, while 999999.9 and
    // 1001 are refused in the range test.
    dlg.SetDlgItemText(IDC_ARTK_IF_BASELINE, L"999999.8");
    dlg.SetDlgItemText(IDC_ARTK_MAX_RESIDUAL, L"1000");
    // A start index of -1 searches the list from its first entry.
    Amp(dlg).SetCurSel(Amp(dlg).FindStringExact(-1, L"Bridge"));
  }, qwl::IDOK), qwl::IDOK);
  // Starting from a full record means the comparison also catches a change to a field the user
  // left alone.
  AdvancedRTKStruct expected = FullRecord({5, 4, 0, 0}, true, kBridge);
  expected.m_vrsMode = true;
  expected.m_residualWeighting = false;
  expected.m_ifBaseline = 999999.8;
  expected.m_maxResidual = 1000;
  EXPECT_EQ(record, expected);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(AdvancedRtkDialog, CancelLeavesTheRecordAsItWas) {
  AdvancedRTKStruct record = FullRecord({5, 4, 0, 0}, true, kAuto);
  const AdvancedRTKStruct before = record;
  EXPECT_EQ(Run(record, [&](qwl::Window& dlg) {
    // The edits are valid ones, so only the Cancel button can be the reason they are dropped.
    Click(dlg, IDC_ARTK_VRS);
    dlg.SetDlgItemText(IDC_ARTK_MAX_RESIDUAL, L"7");
    Amp(dlg).SetCurSel(0);
  }, qwl::IDCANCEL), qwl::IDCANCEL);
  EXPECT_EQ(record, before);
}

struct AdvancedRtkDialogRangeCase {
  int id;
  const wchar_t* text;
};
// The numbers lie just outside either end of each range; the last text is no number at all.
const AdvancedRtkDialogRangeCase kOutOfRange[] = {{IDC_ARTK_IF_BASELINE, L"999999.9"}, {IDC_ARTK_IF_BASELINE, L"-0.1"},
                                 {IDC_ARTK_MAX_RESIDUAL, L"1001"},    {IDC_ARTK_MAX_RESIDUAL, L"-1"},
                                 {IDC_ARTK_MAX_RESIDUAL, L"abc"}};

TEST_F(AdvancedRtkDialog, AValueOutOfRangeKeepsTheDialogOpenAndTheRecordAsItWas) {
  for (const AdvancedRtkDialogRangeCase& c : kOutOfRange) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    AdvancedRTKStruct record = FullRecord({5, 4, 0, 0}, true, kAuto);
    const AdvancedRTKStruct before = record;
    // Starts false, so the test also fails if the step that sets it does not run.
    bool open = false;
    ModalScript script(env.boxes());
    // Run does not fit here because it presses its button last: OK must come first, and the next
    // step then looks at whether the dialog survived it.
    script.OnDialog("CTrackingPositioning_AdvancedRTKDlg")
        .SetText(c.id, c.text)
        .Command(qwl::IDOK)
        .Do([&](qwl::Window& dlg) {
          open = StillRunning(dlg);
          // The refused OK leaves the dialog running, so it is ended by hand; IDCANCEL is then
          // what the launcher returns.
          dynamic_cast<qwl::Dialog&>(dlg).EndDialog(qwl::IDCANCEL);
        })
        .EndsByItself();
    // The refusal shows a message box, which needs an answer before the script can go on.
    script.OnMessageBox(qwl::IDOK, L"");
    EXPECT_EQ(run_PositioningAdvancedRTKDlg(rig.receiver, nullptr, record), qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(open);
    EXPECT_EQ(record, before);
  }
}

TEST_F(AdvancedRtkDialog, SettingsTheReceiverDidNotAnswerAreDisabledAndStayEmpty) {
  AdvancedRTKStruct record;
  // The firmware alone is known, yet that must not be enough to fill the AMP list.
  record.m_firmwareVersion = {5, 4, 0, 0};
  const AdvancedRTKStruct before = record;
  EXPECT_EQ(Run(record, [&](qwl::Window& dlg) {
    for (const qwl::UINT id : kAdvRtkControls) EXPECT_FALSE(Enabled(dlg, int(id))) << id;
    EXPECT_EQ(Amp(dlg).GetCount(), 0);
  }, qwl::IDOK), qwl::IDOK);
  // OK must skip disabled controls: storing their empty texts would turn unanswered settings into
  // values.
  EXPECT_EQ(record, before);
}

TEST_F(AdvancedRtkDialog, AModeTheListCannotOfferStaysUnlessTheUserPicksOne) {
  for (const bool pick : {false, true}) {
    // VHD needs heading L2 on this firmware, so the record holds a mode that has no entry to
    // select.
    AdvancedRTKStruct record = FullRecord({5, 3, 0, 0}, false, kVhd);
    EXPECT_FALSE(CTrackingPositioning_AdvancedRTKDlg::OffersAmpMode(record, kVhd));
    EXPECT_EQ(Run(record, [&](qwl::Window& dlg) {
      EXPECT_EQ(Amp(dlg).GetCurSel(), -1);
      if (pick) Amp(dlg).SetCurSel(Amp(dlg).FindStringExact(-1, L"Iono-Free"));
    }, qwl::IDOK), qwl::IDOK);
    // With no selection OK keeps mode 4; picking Iono-Free replaces it with 2.
    EXPECT_EQ(record.m_ampMode, pick ? kIonoFree : kVhd);
  }
  // The counterpart on the same firmware and heading switch: Off is offered, so the refusal above
  // concerns the mode itself.
  EXPECT_TRUE(CTrackingPositioning_AdvancedRTKDlg::OffersAmpMode(FullRecord({5, 3, 0, 0}, false, kOff), kOff));
}

}  // namespace
}  // namespace tessanlib::testing
