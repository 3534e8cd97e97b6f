// The CCF editor offscreen, driven by control id: a fresh save, adding a band and its golden
// file, the four-slot limit, slots kept across deletion, the entry dialog's refusals, odd bands
// saved back unchanged, and every bad file.
#include <qwl/dialog.h>

#include "frequency/editor_rig.h"
#include "support/locale_guard.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/frequency/CcfImage.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace tessanlib::frequency::testing {
namespace {

using qwl::testing::DialogStep;
using qwl::testing::ModalScript;

// The editor's remembered path lies under a section named after the dialog, so the RCLF and DCLF
// editors, with sections of their own, do not share it.
constexpr wchar_t kCcfEditorSection[] = L"private\\CSoren2_CreateCCFDlg";
constexpr wchar_t kCcfEditorPathValue[] = L"CCFPath";
constexpr int kCcfEditorList = IDC_CCF_LIST;
// An item number, not a power: picking item 7 stores 30 and lists 1000 mW, while item 0 stores and
// lists 0.
constexpr int ccfEditorK30dBm = 7;  // the item of 30 dBm in the 23 dBm list

// Each test first queues the editor with its clicks, then, in the order in which they open, the
// entry dialogs and boxes those clicks bring up. Nothing happens until run_Soren2_CreateCCFDlg
// runs the script. What a step sees inside the dialog is copied into locals and compared after the
// dialog has closed.
class CcfEditor : public EditorTest {
 protected:
  ModalScript script{env.boxes()};

  DialogStep& Editor() { return script.OnDialog("CSoren2_CreateCCFDlg"); }
  // The spacings are check box ids; an empty list leaves them all clear, which the dialog refuses.
  // The step is returned after its OK, so a test can go on in the same dialog when that OK is
  // turned down.
  DialogStep& Entry(std::wstring_view start, std::wstring_view end, std::initializer_list<qwl::UINT> spacings,
                    int power) {
    DialogStep& entry =
        script.OnDialog("CSoren2_CreateCCFEntryDlg").SetText(IDC_START_FREQUENCY, start).SetText(IDC_END_FREQUENCY, end);
    for (const qwl::UINT id : spacings) entry.Click(static_cast<int>(id));
    return entry.PickCombo(IDC_POWER, power).Command(qwl::IDOK);
  }
  // Reads a saved file back through the parser, so that tests compare slots and not offsets. The
  // check is an EXPECT because a fatal assertion cannot stand in a function that returns a value.
  static CCF_IMAGE Parsed(const std::string& bytes) {
    CCF_IMAGE image;
    EXPECT_EQ(ParseCcfImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), image), ImageCheck::Ok);
    return image;
  }
  // Provides for both things a save brings up, the file question and the box that confirms it.
  // Call it where the box is due among the other queued dialogs and boxes, or the script is out of
  // step with the editor.
  void Saved(const std::string& name) {
    script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
    Choose(name);
  }
};

TEST_F(CcfEditor, AFreshImageSavesItsGoldenBytes) {
  Editor().Click(IDC_SAVE).End(qwl::IDCANCEL);
  Saved("fresh.ccf");
  run_Soren2_CreateCCFDlg(nullptr);
  // With no band added, everything between the magic and the checksum is zero: 4 bytes, then 136
  // digits for 68 bytes, then 4 bytes, 76 in all.
  EXPECT_EQ(Hex(Read("fresh.ccf")), "43434647" + std::string(136, '0') + "7D453CA3");
  EXPECT_EQ(env.files().requests.at(0).defaultExt, L".ccf");
  EXPECT_EQ(Remembered(kCcfEditorSection, kCcfEditorPathValue), dir.wide("fresh.ccf"));
}

TEST_F(CcfEditor, ABandIsListedAndSavedAsItsGolden) {
  for (const bool comma : {false, true}) {
    SCOPED_TRACE(comma ? "comma locale" : "C locale");
    ferrox::test::CommaLocale locale;
    if (comma) {
      ASSERT_TRUE(locale.active());
    }
    Rows rows;
    Editor().Click(IDC_CCF_ADD).Do([&](qwl::Window& d) { rows = RowsOf(d, kCcfEditorList); }).Click(IDC_SAVE).End(qwl::IDCANCEL);
    Entry(L"430", L"440", {IDC_SPACING_25, IDC_SPACING_12_5}, ccfEditorK30dBm);
    Saved("band.ccf");
    run_Soren2_CreateCCFDlg(nullptr);
    EXPECT_EQ(rows, (Rows{{L"430.000000", L"440.000000", L"25.0 12.5", L"1000"}}));
    const std::string file = Read("band.ccf");
    // The size does not depend on the number of bands: 8 bytes of head, four slots of 16 and 4 of
    // checksum make 76. It is asserted before the slices below, as substr(72) throws on a string
    // shorter than that.
    ASSERT_EQ(file.size(), 76u);
    EXPECT_EQ(Hex(file.substr(8, 16)), "8047A119" "00DE391A" "03000000" "0000001E");
    EXPECT_EQ(Hex(file.substr(72)), "773A9464");
  }
}

// Slots 0, 1 and 2 are filled and slot 1 is deleted; slot 2 does not move up. The next band (461)
// goes into the gap at slot 1, the one after it (400) into slot 3, and the last Add finds no slot
// free.
TEST_F(CcfEditor, FourBandsAreTheLimitAndADeletedSlotIsFilledAgain) {
  Rows afterDelete, afterAdd;
  Editor()
      .Click(IDC_CCF_ADD)
      .Click(IDC_CCF_ADD)
      .Click(IDC_CCF_ADD)
      .Do([](qwl::Window& d) { SelectRow(d, kCcfEditorList, 1); })
      .Click(IDC_CCF_DELETE)
      .Do([&](qwl::Window& d) { afterDelete = RowsOf(d, kCcfEditorList); })
      .Click(IDC_CCF_ADD)
      .Do([&](qwl::Window& d) { afterAdd = RowsOf(d, kCcfEditorList); })
      .Click(IDC_CCF_ADD)
      .Click(IDC_CCF_ADD)
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  Entry(L"430", L"440", {IDC_SPACING_25}, ccfEditorK30dBm);
  Entry(L"441", L"450", {IDC_SPACING_12_5}, ccfEditorK30dBm);
  Entry(L"451", L"460", {IDC_SPACING_20}, ccfEditorK30dBm);
  script.OnMessageBox(qwl::IDYES, L"Confirm deletion.");
  Entry(L"461", L"470", {IDC_SPACING_25}, 0);
  Entry(L"400", L"410", {IDC_SPACING_25}, 0);
  // The sixth Add brings up this box instead of an entry dialog, so no Entry is queued for it.
  script.OnMessageBox(qwl::IDOK, L"The CCF entries limit has been reached.");
  Saved("slots.ccf");
  run_Soren2_CreateCCFDlg(nullptr);
  ASSERT_EQ(afterDelete.size(), 2u);
  EXPECT_EQ(afterDelete[1][0], L"451.000000");
  ASSERT_EQ(afterAdd.size(), 3u);
  EXPECT_EQ(afterAdd[1][0], L"461.000000") << "listed in slot order";
  // The spacing field is a mask: 1 stands for 25 kHz and 4 for 20 kHz. Slot 2 still holds 451 MHz,
  // which shows that the deletion left the other slots in place.
  const CCF_IMAGE saved = Parsed(Read("slots.ccf"));
  EXPECT_EQ(saved.bands[0], (CCF_BAND{430000000, 440000000, 1, {}, 30}));
  EXPECT_EQ(saved.bands[1], (CCF_BAND{461000000, 470000000, 1, {}, 0}));
  EXPECT_EQ(saved.bands[2], (CCF_BAND{451000000, 460000000, 4, {}, 30}));
  EXPECT_EQ(saved.bands[3], (CCF_BAND{400000000, 410000000, 1, {}, 0}));
}

// Edit and Delete wait for a selected band, from the opening on and again after a deletion.
TEST_F(CcfEditor, EditAndDeleteAreEnabledOnlyWithASelectedBand) {
  // The pair is Edit, then Delete. The window state is compared with FALSE to turn it into a bool.
  const auto enabled = [](qwl::Window& d) {
    return std::pair{qwl::testing::FindControl(d, IDC_CCF_EDIT)->IsWindowEnabled() != qwl::FALSE,
                     qwl::testing::FindControl(d, IDC_CCF_DELETE)->IsWindowEnabled() != qwl::FALSE};
  };
  std::vector<std::pair<bool, bool>> states;
  Editor()
      .Do([&](qwl::Window& d) { states.push_back(enabled(d)); })
      .Click(IDC_CCF_ADD)
      .Do([&](qwl::Window& d) { states.push_back(enabled(d)); })
      .Do([&](qwl::Window& d) {
        SelectRow(d, kCcfEditorList, 0);
        states.push_back(enabled(d));
      })
      .Click(IDC_CCF_DELETE)
      .Do([&](qwl::Window& d) { states.push_back(enabled(d)); })
      .End(qwl::IDCANCEL);
  Entry(L"430", L"440", {IDC_SPACING_25}, ccfEditorK30dBm);
  script.OnMessageBox(qwl::IDYES, L"Confirm deletion.");
  run_Soren2_CreateCCFDlg(nullptr);
  // The four states are those at opening, after an Add (the new band is not selected by itself),
  // with row 0 selected, and after its deletion.
  EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}, {true, true}, {false, false}}));
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(CcfEditor, TheEntryRefusesNoSpacingAndACopyButTakesAnotherPower) {
  pellard::ustring kept;
  Rows rows;
  Editor()
      .Click(IDC_CCF_ADD)
      .Click(IDC_CCF_ADD)
      .Click(IDC_CCF_ADD)
      .Click(IDC_CCF_ADD)
      .Do([&](qwl::Window& d) { rows = RowsOf(d, kCcfEditorList); })
      .End(qwl::IDCANCEL);
  Entry(L"430", L"440", {IDC_SPACING_25, IDC_SPACING_12_5}, ccfEditorK30dBm);
  // No spacing: refused, the typed values stay; then a spacing makes it a copy of the first band.
  DialogStep& copy = Entry(L"430", L"440", {}, ccfEditorK30dBm);
  // Both boxes belong to one entry dialog: its first OK meets this one, and its second, after the
  // two spacings are ticked, the one about the copy. The reference in copy is used again after
  // more has been queued, so the script must keep its steps in place as it grows.
  script.OnMessageBox(qwl::IDOK, L"At least one channel spacing value has to be selected.");
  copy.Do([&](qwl::Window& d) { kept = qwl::testing::FindControl(d, IDC_START_FREQUENCY)->GetWindowText(); })
      .Click(IDC_SPACING_25)
      .Click(IDC_SPACING_12_5)
      .Command(qwl::IDOK);
  script.OnMessageBox(qwl::IDOK, L"The band is already in the list.");
  copy.Do([](qwl::Window& d) { EXPECT_EQ(dynamic_cast<qwl::Dialog&>(d).GetModalResult(), -1) << "stays open"; })
      .End(qwl::IDCANCEL);
  Entry(L"430", L"440", {IDC_SPACING_25, IDC_SPACING_12_5}, 0);  // differs in power only
  Entry(L"450", L"440", {IDC_SPACING_20}, 0);                    // end below start is taken
  run_Soren2_CreateCCFDlg(nullptr);
  EXPECT_EQ(kept, L"430");
  EXPECT_EQ(rows, (Rows{{L"430.000000", L"440.000000", L"25.0 12.5", L"1000"},
                        {L"430.000000", L"440.000000", L"25.0 12.5", L"0"},
                        {L"450.000000", L"440.000000", L"20.0", L"0"}}));
  const auto& boxes = env.boxes().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].style, pellard::MB_OK);
  EXPECT_EQ(boxes[1].style & pellard::MB_ICONMASK, pellard::MB_ICONERROR);
}

TEST_F(CcfEditor, AnOddLoadedBandIsShownAndSavedBackUnchangedAndEditKeepsItsReservedBytes) {
  CCF_IMAGE odd;
  odd.reserved = {1, 2, 3, 4};
  // Odd in every way the editor itself would not produce: the start lies above the end, 0x80 is no
  // spacing the list can name, so that column stays empty, and the reserved bytes are set. It sits
  // in slot 1 with slot 0 empty, so its row, 0, differs from its slot.
  odd.bands[1] = {450000000, 440000000, 0x80, {9, 8, 7}, 23};
  const std::vector<std::uint8_t> bytes = SealCcfImage(odd);
  Write("odd.ccf", Bytes(bytes));
  Rows rows;
  Editor()
      .Click(IDC_LOAD)
      .Do([&](qwl::Window& d) { rows = RowsOf(d, kCcfEditorList); })
      .Click(IDC_SAVE)
      .Do([](qwl::Window& d) { SelectRow(d, kCcfEditorList, 0); })
      .Click(IDC_CCF_EDIT)
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  Choose("odd.ccf");
  Saved("back.ccf");
  // Ticking 20 kHz replaces the mask as a whole: 0x80 becomes 4, not 0x84. The frequencies, the
  // power and the reserved bytes come through the dialog as they were.
  script.OnDialog("CSoren2_CreateCCFEntryDlg").Click(IDC_SPACING_20).Command(qwl::IDOK);
  Saved("edited.ccf");
  run_Soren2_CreateCCFDlg(nullptr);
  EXPECT_EQ(rows, (Rows{{L"450.000000", L"440.000000", L"", L"200"}}));
  EXPECT_EQ(Read("back.ccf"), Bytes(bytes));
  const CCF_IMAGE edited = Parsed(Read("edited.ccf"));
  EXPECT_EQ(edited.reserved, odd.reserved);
  EXPECT_EQ(edited.bands[1], (CCF_BAND{450000000, 440000000, 4, {9, 8, 7}, 23}));
}

TEST_F(CcfEditor, EveryBadFileIsRefusedTheImageKeptAndOnlyACrcFailureMovesThePath) {
  CCF_IMAGE image;
  // Mask 3 is 1 for 25 kHz plus 2 for 12.5 kHz, listed as "25.0 12.5".
  image.bands[0] = {430000000, 440000000, 3, {}, 30};
  const std::string good = Bytes(SealCcfImage(image));
  std::string magic = good, flipped = good;
  magic[1] = 'X';
  // Byte 20 lies in the first slot, which takes bytes 8 to 23. The checksum is not made anew, so
  // length and magic are right and the checksum alone is wrong.
  flipped[20] ^= 0x40;
  const struct {
    const char* name;
    std::string bytes;
    bool movesPath;
  } cases[] = {
      {"short.ccf", good.substr(0, 75), false},
      {"long.ccf", good + '\0', false},
      {"magic.ccf", magic, false},
      {"crc.ccf", flipped, true},
  };
  Write("good.ccf", good);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.bytes);
    Rows rows;
    // The good file is loaded first in each pass, which gives the editor rows to keep and sets the
    // path to good.ccf, whatever the pass before left there.
    Editor().Click(IDC_LOAD).Click(IDC_LOAD).Do([&](qwl::Window& d) { rows = RowsOf(d, kCcfEditorList); }).End(qwl::IDCANCEL);
    Choose("good.ccf");
    Choose(c.name);
    script.OnMessageBox(qwl::IDOK, L"The format of the specified file is invalid");
    run_Soren2_CreateCCFDlg(nullptr);
    EXPECT_EQ(rows, (Rows{{L"430.000000", L"440.000000", L"25.0 12.5", L"1000"}}));
    EXPECT_EQ(Remembered(kCcfEditorSection, kCcfEditorPathValue), dir.wide(c.movesPath ? c.name : "good.ccf"));
  }
}

}  // namespace
}  // namespace tessanlib::frequency::testing
