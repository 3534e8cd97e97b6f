// The channel plan editor offscreen, driven by control id: the entry dialog's range and
// duplicate rules, deleting, the callsign limit, a saved plan read back in a fresh editor, and
// loads that fail without touching the plan.
#include <qwl/dialog.h>

#include "frequency/editor_rig.h"
#include "sendrel/radiofiles/McfFile.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace tessanlib::frequency::testing {
namespace {

using qwl::testing::DialogStep;
using qwl::testing::ModalScript;
using sendrel::MCF_CHANNEL;

// Checks the channel plan editor through the dialogs and message boxes it opens. A test first
// queues a script: one step for the editor, whose clicks open further dialogs, then one answer for
// each entry dialog, file choice and box, in the order the clicks will need them. Nothing happens
// until run_CreateMCFDlg runs, and it returns once the scripted editor is cancelled. The lambdas
// in the script write into locals of the test, so those are filled, and can be compared, only
// after that call.
constexpr int kMcfEditorList = IDC_DCF_LIST;
// Positions in the combo, not values: item 0 shows as 12.500 in the list and item 2 as 25.000.
constexpr int k12500 = 0, k25000 = 2;  // spacing items
// Item 0 is stored in the plan as a power of 0 and item 7 as 1000.
constexpr int kUndefined = 0, k1000mW = 7;  // power items
constexpr wchar_t kMcfEditorSection[] = L"private\\CCreateMCFDlg";

class FrequencyMcfEditor : public EditorTest {
 protected:
  // The base class is constructed before this member, so env is there when the script asks it for
  // the boxes.
  ModalScript script{env.boxes()};

  DialogStep& Editor() { return script.OnDialog("CCreateMCFDlg"); }
  // Fills one entry dialog and presses OK. A negative spacing or power leaves that combo as the
  // dialog opened it. The step is returned so that a caller can go on after a refused OK; an
  // accepted one needs nothing more.
  DialogStep& Entry(std::wstring_view number, std::wstring_view tx, std::wstring_view rx, int spacing, int power) {
    DialogStep& entry = script.OnDialog("CCreateMCFEntryDlg")
                            .SetText(IDC_CHANNEL_NUMBER, number)
                            .SetText(IDC_TX_FREQUENCY, tx)
                            .SetText(IDC_RX_FREQUENCY, rx);
    if (spacing >= 0) entry.PickCombo(IDC_SPACING_COMBO, spacing);
    if (power >= 0) entry.PickCombo(IDC_POWER, power);
    return entry.Command(qwl::IDOK);
  }
  // The entry stays open after a refusal and is cancelled.
  void Refused(DialogStep& entry, std::wstring_view box) {
    script.OnMessageBox(qwl::IDOK, box);
    // A modal result of -1 means that OK has not ended the dialog. Cancelling it afterwards lets
    // the editor reach its next click.
    entry.Do([](qwl::Window& d) { EXPECT_EQ(dynamic_cast<qwl::Dialog&>(d).GetModalResult(), -1) << "stays open"; })
        .End(qwl::IDCANCEL);
  }
};

TEST_F(FrequencyMcfEditor, TheFrequencyRangeOfTheEntry) {
  Rows rows;
  // Four clicks for four entries: two are refused and two end up in the list.
  Editor().Click(IDC_DCF_ADD).Click(IDC_DCF_ADD).Click(IDC_DCF_ADD).Click(IDC_DCF_ADD)
      .Do([&](qwl::Window& d) { rows = RowsOf(d, kMcfEditorList); })
      .End(qwl::IDCANCEL);
  // 399.9 and 480.1 lie just outside the range, while the accepted entries use 400 and 480
  // themselves, so both limits belong to it.
  Refused(Entry(L"1", L"399.9", L"400", k12500, k1000mW), L"");
  Refused(Entry(L"1", L"480.1", L"400", k12500, k1000mW), L"");
  Entry(L"1", L"400", L"480", k12500, k1000mW);
  // 400.0125 MHz needs the fourth decimal, so a list that rounded to kilohertz would show up here.
  Entry(L"2", L"480", L"400.0125", k25000, kUndefined);
  run_CreateMCFDlg(nullptr);
  EXPECT_EQ(rows, (Rows{{L"1", L"400.000000", L"480.000000", L"12.500", L"1000"},
                        {L"2", L"480.000000", L"400.012500", L"25.000", L"Undefined"}}));
}

TEST_F(FrequencyMcfEditor, DuplicatesAreRefusedAndAnUnchangedEditIsTaken) {
  Rows rows;
  Editor().Click(IDC_DCF_ADD).Click(IDC_DCF_ADD).Click(IDC_DCF_ADD).Click(IDC_DCF_ADD)
      .Do([](qwl::Window& d) { SelectRow(d, kMcfEditorList, 0); })
      .Click(IDC_DCF_EDIT)
      .Do([&](qwl::Window& d) { rows = RowsOf(d, kMcfEditorList); })
      .End(qwl::IDCANCEL);
  Entry(L"1", L"450", L"450", k12500, k1000mW);
  // The same number with other frequencies, spacing and power is a duplicate.
  Refused(Entry(L"1", L"460", L"461", k25000, kUndefined), L"The channel is already in the list.");
  // So is a new number when everything else equals an existing channel.
  Refused(Entry(L"2", L"450", L"450", k12500, k1000mW), L"The channel is already in the list.");
  // The first OK comes with no spacing picked and is answered by the box below. The same dialog
  // then gets its spacing and a second OK, which adds channel 3.
  DialogStep& noSpacing = Entry(L"3", L"455", L"455", -1, -1);
  script.OnMessageBox(qwl::IDOK, L"The channel spacing value has to be specified.");
  noSpacing.PickCombo(IDC_SPACING_COMBO, k25000).Command(qwl::IDOK);  // power stays "Undefined"
  // This answers the Edit click on row 0. The values come back unchanged, so the duplicate check
  // must not compare the channel with itself.
  script.OnDialog("CCreateMCFEntryDlg").Command(qwl::IDOK);
  run_CreateMCFDlg(nullptr);
  EXPECT_EQ(rows, (Rows{{L"1", L"450.000000", L"450.000000", L"12.500", L"1000"},
                        {L"3", L"455.000000", L"455.000000", L"25.000", L"Undefined"}}));
}

TEST_F(FrequencyMcfEditor, DeletingTheFirstOfThreeRenumbersTheRows) {
  std::vector<std::uintptr_t> data;
  Editor().Click(IDC_DCF_ADD).Click(IDC_DCF_ADD).Click(IDC_DCF_ADD)
      .Do([](qwl::Window& d) { SelectRow(d, kMcfEditorList, 0); })
      .Click(IDC_DCF_DELETE)
      .Do([&](qwl::Window& d) {
        qwl::ListCtrl& list = ListOf(d, kMcfEditorList);
        // The data of each row is its position in the plan. With the first of three rows gone, the
        // two left would still hold 1 and 2 if they were not renumbered to 0 and 1.
        for (int r = 0; r < list.GetItemCount(); ++r) data.push_back(list.GetItemData(r));
      })
      .End(qwl::IDCANCEL);
  Entry(L"1", L"450", L"450", k12500, k1000mW);
  Entry(L"2", L"451", L"451", k12500, k1000mW);
  Entry(L"3", L"452", L"452", k12500, k1000mW);
  script.OnMessageBox(qwl::IDYES, L"Confirm deletion.");
  run_CreateMCFDlg(nullptr);
  EXPECT_EQ(data, (std::vector<std::uintptr_t>{0, 1}));
}

TEST_F(FrequencyMcfEditor, ASavedPlanReloadsEqualAndTheCallsignHoldsThirtyTwoCharacters) {
  pellard::ustring typed;
  Editor()
      .Click(IDC_DCF_ADD)
      .Click(IDC_DCF_ADD)
      .SetText(IDC_CALLSIGN, std::wstring(33, L'C'))
      .Do([&](qwl::Window& d) { typed = qwl::testing::FindControl(d, IDC_CALLSIGN)->GetWindowText(); })
      .SetText(IDC_CALLSIGN, L"AB1CD")
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  // A negative channel number is accepted and has to survive the file as well.
  Entry(L"-5", L"450", L"460", k12500, k1000mW);
  Entry(L"7", L"433.5", L"433.5", k25000, kUndefined);
  Choose("plan.mcf");
  run_CreateMCFDlg(nullptr);
  EXPECT_EQ(typed, std::wstring(32, L'C')) << "the field takes no 33rd character";
  pellard::ustring callsign;
  std::vector<MCF_CHANNEL> channels;
  // Reading the file without the editor tells a bad save from a bad load.
  ASSERT_TRUE(sendrel::ReadMCFFile(dir.wide("plan.mcf"), callsign, channels));
  EXPECT_EQ(callsign, L"AB1CD");
  // The typed megahertz are stored as whole hertz, so 433.5 becomes 433500000, and the spacing
  // 25.000 becomes 25000.
  EXPECT_EQ(channels, (std::vector<MCF_CHANNEL>{{-5, 450000000, 460000000, 12500, 1000}, {7, 433500000, 433500000, 25000, 0}}));
  EXPECT_EQ(Remembered(kMcfEditorSection, L"MCFPath"), dir.wide("plan.mcf"));

  Rows rows;
  pellard::ustring shown;
  // The second run starts a new editor, so what it shows can come only from the file.
  Editor()
      .Click(IDC_LOAD)
      .Do([&](qwl::Window& d) {
        rows = RowsOf(d, kMcfEditorList);
        shown = qwl::testing::FindControl(d, IDC_CALLSIGN)->GetWindowText();
      })
      .End(qwl::IDCANCEL);
  Choose("plan.mcf");
  run_CreateMCFDlg(nullptr);
  EXPECT_EQ(shown, L"AB1CD");
  EXPECT_EQ(rows, (Rows{{L"-5", L"450.000000", L"460.000000", L"12.500", L"1000"},
                        {L"7", L"433.500000", L"433.500000", L"25.000", L"Undefined"}}));
}

TEST_F(FrequencyMcfEditor, AFailedLoadKeepsThePlanAndTheCallsign) {
  sendrel::WriteMCFFile(dir.wide("good.mcf"), L"GOOD", {{1, 450000000, 450000000, 12500, 1000}});
  std::string bad = Read("good.mcf");
  // One digit changes and the length stays the same, so the file still looks like a plan but must
  // be refused.
  bad.replace(bad.find("450000000"), 9, "450000001");
  Write("bad.mcf", bad);
  Rows afterBad, afterMissing;
  pellard::ustring callsign;
  Editor()
      .Click(IDC_LOAD)
      .Click(IDC_LOAD)
      .Do([&](qwl::Window& d) {
        afterBad = RowsOf(d, kMcfEditorList);
        callsign = qwl::testing::FindControl(d, IDC_CALLSIGN)->GetWindowText();
      })
      .Click(IDC_LOAD)
      .Do([&](qwl::Window& d) { afterMissing = RowsOf(d, kMcfEditorList); })
      .End(qwl::IDCANCEL);
  // The three choices answer the three Load clicks in this order, each followed by the box it
  // causes. The good plan has to be loaded first, or there would be nothing for the failures to
  // damage.
  Choose("good.mcf");
  Choose("bad.mcf");
  script.OnMessageBox(qwl::IDOK, L"The format of the specified file is invalid");
  Choose("missing.mcf");
  script.OnMessageBox(qwl::IDOK, L"CreateMCFDlg");
  run_CreateMCFDlg(nullptr);
  const Rows good{{L"1", L"450.000000", L"450.000000", L"12.500", L"1000"}};
  EXPECT_EQ(afterBad, good);
  EXPECT_EQ(callsign, L"GOOD");
  EXPECT_EQ(afterMissing, good);
  EXPECT_EQ(Remembered(kMcfEditorSection, L"MCFPath"), dir.wide("bad.mcf")) << "a refused file is remembered, a missing one not";
}

}  // namespace
}  // namespace tessanlib::frequency::testing
