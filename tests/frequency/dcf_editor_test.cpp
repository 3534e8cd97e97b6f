// The DCF editor offscreen, driven by control id: adding, the 64-channel limit, editing into a
// duplicate, the power list of the edit dialog, the frequency range, loading every kind of bad
// file, and saving, also under a comma-decimal locale.
#include <qwl/combobox.h>
#include <qwl/dialog.h>

#include <filesystem>

#include "frequency/editor_rig.h"
#include "support/locale_guard.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/frequency/DcfImage.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace tessanlib::frequency::testing {
namespace {

using qwl::testing::DialogStep;
using qwl::testing::ModalScript;

constexpr wchar_t kDcfEditorSection[] = L"private\\CSoren2_CreateDCFDlg";
constexpr wchar_t kDcfEditorPathValue[] = L"DCFPath";
constexpr int kDcfEditorList = IDC_DCF_LIST;

class DcfEditor : public EditorTest {
 protected:
  ModalScript script{env.boxes()};

  DialogStep& Editor() { return script.OnDialog("CSoren2_CreateDCFDlg"); }
  // One Add: the frequency typed, the spacing boxes ticked, the power item picked (-1: as offered).
  DialogStep& Add(std::wstring_view mhz, std::initializer_list<qwl::UINT> spacings, int power = -1) {
    DialogStep& entry = script.OnDialog("CSoren2_CreateDCFEntryMultiDlg").SetText(IDC_FREQUENCY, mhz);
    for (const qwl::UINT id : spacings) entry.Click(static_cast<int>(id));
    if (power >= 0) entry.PickCombo(IDC_POWER, power);
    return entry.Command(qwl::IDOK);
  }
  static std::vector<DCF_CHANNEL> Parsed(const std::string& bytes) {
    DcfContent content;
    EXPECT_EQ(ParseDcfImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), content), ImageCheck::Ok);
    return content.channels;
  }
};

const std::vector<pellard::ustring> kRow25{L"433.500000", L"25.0", L"1000"};
const std::vector<pellard::ustring> kRow12{L"433.500000", L"12.5", L"1000"};
const std::vector<pellard::ustring> kRow20{L"433.500000", L"20.0", L"1000"};

TEST_F(DcfEditor, AddAppendsEverySpacingInOrderAndTheSameAgainAddsNothing) {
  for (const bool comma : {false, true}) {
    SCOPED_TRACE(comma ? "comma locale" : "C locale");
    ferrox::test::CommaLocale locale;
    if (comma) {
      ASSERT_TRUE(locale.active());
    }
    Rows rows, again;
    Editor()
        .Click(IDC_DCF_ADD)
        .Do([&](qwl::Window& d) { rows = RowsOf(d, kDcfEditorList); })
        .Click(IDC_DCF_ADD)
        .Do([&](qwl::Window& d) { again = RowsOf(d, kDcfEditorList); })
        .SetText(IDC_CALLSIGN, L"TEST")
        .Click(IDC_SAVE)
        .End(qwl::IDCANCEL);
    Add(L"433.5", {IDC_SPACING_25, IDC_SPACING_12_5, IDC_SPACING_20});
    Add(L"433.5", {IDC_SPACING_25, IDC_SPACING_12_5, IDC_SPACING_20});
    script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
    Choose("three.dcf");
    EXPECT_EQ(run_Soren2_CreateDCFDlg(nullptr), qwl::IDCANCEL);
    EXPECT_EQ(rows, (Rows{kRow25, kRow12, kRow20}));
    EXPECT_EQ(again, rows) << "no duplicate, no message";
    const std::string file = Read("three.dcf");
    ASSERT_EQ(file.size(), 44u + 3 * 8);
    EXPECT_EQ(Hex(file.substr(8, 4)), "54455354");
    EXPECT_EQ(Parsed(file), (std::vector<DCF_CHANNEL>{{433500000, 0, 0, 30}, {433500000, 0, 1, 30}, {433500000, 0, 2, 30}}));
    EXPECT_EQ(Remembered(kDcfEditorSection, kDcfEditorPathValue), dir.wide("three.dcf"));
  }
}

// Closing with channels not saved asks first: No keeps the editor and its channels, a save
// makes the close quiet again, and Yes lets the channels go.
TEST_F(DcfEditor, ClosingWithUnsavedChannelsAsksFirst) {
  Rows kept;
  Editor()
      .Click(IDC_DCF_ADD)
      .Command(qwl::IDCANCEL)
      .Do([&](qwl::Window& d) { kept = RowsOf(d, kDcfEditorList); })
      .Click(IDC_SAVE)
      .Command(qwl::IDCANCEL)
      .EndsByItself();
  Add(L"433.5", {IDC_SPACING_25, IDC_SPACING_12_5});
  script.OnMessageBox(qwl::IDNO, L"Discard the unsaved changes?");
  script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
  Choose("two.dcf");
  EXPECT_EQ(run_Soren2_CreateDCFDlg(nullptr), qwl::IDCANCEL);
  EXPECT_EQ(kept, (Rows{kRow25, kRow12}));
  EXPECT_EQ(Parsed(Read("two.dcf")).size(), 2u);
  EXPECT_EQ(script.Remaining(), 0u);

  ModalScript again(env.boxes());
  again.OnDialog("CSoren2_CreateDCFDlg").Click(IDC_DCF_ADD).Command(qwl::IDCANCEL).EndsByItself();
  again.OnDialog("CSoren2_CreateDCFEntryMultiDlg")
      .SetText(IDC_FREQUENCY, L"433.5")
      .Click(static_cast<int>(IDC_SPACING_20))
      .Command(qwl::IDOK);
  again.OnMessageBox(qwl::IDYES, L"Discard the unsaved changes?");
  EXPECT_EQ(run_Soren2_CreateDCFDlg(nullptr), qwl::IDCANCEL);
  EXPECT_EQ(again.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Boxes().size(), 3u);
}

// An entry with no spacing ticked adds no channel without a word: it says what is missing and
// stays open.
TEST_F(DcfEditor, AnEntryWithoutASpacingIsRefused) {
  Rows rows;
  Editor().Click(IDC_DCF_ADD).Do([&](qwl::Window& d) { rows = RowsOf(d, kDcfEditorList); }).End(qwl::IDCANCEL);
  script.OnDialog("CSoren2_CreateDCFEntryMultiDlg").SetText(IDC_FREQUENCY, L"433.5").Command(qwl::IDOK).End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"At least one channel spacing value has to be selected.");
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(DcfEditor, AnEmptyListSavesFortyFourBytes) {
  Editor().Click(IDC_SAVE).End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
  Choose("empty.dcf");
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_EQ(Hex(Read("empty.dcf")), "44434647" "0000" "0000" + std::string(64, '0') + "64076806");
  ASSERT_EQ(env.files().requests.size(), 1u);
  EXPECT_FALSE(env.files().requests[0].open);
  EXPECT_EQ(env.files().requests[0].defaultExt, L".dcf");
  EXPECT_EQ(env.files().requests[0].flags, qwl::OFN_OVERWRITEPROMPT);
}

TEST_F(DcfEditor, AddStopsQuietlyAtSixtyFour) {
  std::vector<DCF_CHANNEL> many;
  for (std::uint32_t i = 0; i < 63; ++i) many.push_back({410000000 + i * 25000, 0, 0, 30});
  Write("63.dcf", Bytes(BuildDcfImage(L"", many)));
  std::size_t count = 0;
  Editor()
      .Click(IDC_LOAD)
      .Click(IDC_DCF_ADD)
      .Do([&](qwl::Window& d) { count = RowsOf(d, kDcfEditorList).size(); })
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  Choose("63.dcf");
  Add(L"433.5", {IDC_SPACING_25, IDC_SPACING_12_5, IDC_SPACING_20});
  script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
  Choose("64.dcf");
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_EQ(count, 64u);
  EXPECT_EQ(Read("64.dcf").size(), 556u);
  EXPECT_EQ(Parsed(Read("64.dcf")).back(), (DCF_CHANNEL{433500000, 0, 0, 30}));
}

TEST_F(DcfEditor, EditIntoAnotherChannelIsRefusedAndChangingOnlyThePowerIsAccepted) {
  Rows refused, accepted;
  Editor()
      .Click(IDC_DCF_ADD)
      .Do([](qwl::Window& d) { SelectRow(d, kDcfEditorList, 1); })
      .Click(IDC_DCF_EDIT)
      .Do([&](qwl::Window& d) { refused = RowsOf(d, kDcfEditorList); })
      .Do([](qwl::Window& d) { SelectRow(d, kDcfEditorList, 1); })
      .Click(IDC_DCF_EDIT)
      .Do([&](qwl::Window& d) { accepted = RowsOf(d, kDcfEditorList); })
      .End(qwl::IDCANCEL);
  Add(L"433.5", {IDC_SPACING_25, IDC_SPACING_12_5});
  script.OnDialog("CSoren2_CreateDCFEntryDlg").PickCombo(IDC_SPACING_COMBO, 0).Command(qwl::IDOK);
  script.OnMessageBox(qwl::IDOK, L"The channel is already in the list.");
  script.OnDialog("CSoren2_CreateDCFEntryDlg").PickCombo(IDC_POWER, 0).Command(qwl::IDOK);
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_EQ(refused, (Rows{kRow25, kRow12}));
  EXPECT_EQ(accepted, (Rows{kRow25, {L"433.500000", L"12.5", L"0"}}));
}

TEST_F(DcfEditor, ATwentyThreeDbmChannelOpensOnTheLastPowerOfTheEditList) {
  pellard::ustring offered;
  Rows before, after;
  Editor()
      .Click(IDC_DCF_ADD)
      .Do([&](qwl::Window& d) { before = RowsOf(d, kDcfEditorList); })
      .Do([](qwl::Window& d) { SelectRow(d, kDcfEditorList, 0); })
      .Click(IDC_DCF_EDIT)
      .Do([&](qwl::Window& d) { after = RowsOf(d, kDcfEditorList); })
      .End(qwl::IDCANCEL);
  Add(L"433.5", {IDC_SPACING_20}, 5);  // 23 dBm
  script.OnDialog("CSoren2_CreateDCFEntryDlg")
      .Do([&](qwl::Window& d) {
        auto* power = dynamic_cast<qwl::ComboBox*>(qwl::testing::FindControl(d, IDC_POWER));
        ASSERT_NE(power, nullptr);
        offered = power->GetLBText(power->GetCurSel());
      })
      .Command(qwl::IDOK);
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_EQ(before, (Rows{{L"433.500000", L"20.0", L"200"}}));
  EXPECT_EQ(offered, L"1000");
  EXPECT_EQ(after, (Rows{{L"433.500000", L"20.0", L"1000"}}));
}

TEST_F(DcfEditor, TheFrequencyRangeAndItsRounding) {
  const struct {
    const wchar_t* typed;
    bool accepted;
    const wchar_t* shown;
  } cases[] = {
      {L"400.0", true, L"400.000000"},
      {L"470.0", true, L"470.000000"},
      {L"470.001", false, nullptr},
      {L"399.999", false, nullptr},
      {L"400.0125", true, L"400.012500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.typed).toUtf8());
    Rows rows;
    Editor().Click(IDC_DCF_ADD).Do([&](qwl::Window& d) { rows = RowsOf(d, kDcfEditorList); }).End(qwl::IDCANCEL);
    DialogStep& entry = Add(c.typed, {IDC_SPACING_25});
    if (!c.accepted) {
      script.OnMessageBox(qwl::IDOK);  // the range message
      entry.Do([](qwl::Window& d) { EXPECT_EQ(dynamic_cast<qwl::Dialog&>(d).GetModalResult(), -1); })
          .End(qwl::IDCANCEL);
    }
    run_Soren2_CreateDCFDlg(nullptr);
    if (c.accepted) {
      EXPECT_EQ(rows, (Rows{{c.shown, L"25.0", L"1000"}}));
    } else {
      EXPECT_TRUE(rows.empty());
    }
  }
}

TEST_F(DcfEditor, EveryBadFileIsRefusedTheEditorKeepsItsDataAndOnlyACrcFailureMovesThePath) {
  const DCF_CHANNEL one[] = {{433500000, 0, 0, 30}};
  const std::string good = Bytes(BuildDcfImage(L"GOOD", one));
  const std::vector<DCF_CHANNEL> full(kDcfMaxChannels, DCF_CHANNEL{440000000, 0, 1, 20});
  const std::string largest = Bytes(BuildDcfImage(L"", full));
  std::string flipped = good, count65 = largest, magic = good;
  flipped[44] ^= 0x01;
  count65[6] = 65;
  magic[0] = 'X';
  const struct {
    const char* name;
    std::string bytes;
    bool movesPath;
  } cases[] = {
      {"long.dcf", largest + '\0', false},
      {"count.dcf", count65, false},
      {"magic.dcf", magic, false},
      {"crc.dcf", flipped, true},
  };
  Write("good.dcf", good);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.bytes);
    Rows rows;
    pellard::ustring callsign;
    Editor()
        .Click(IDC_LOAD)
        .SetText(IDC_CALLSIGN, L"typed")
        .Click(IDC_LOAD)
        .Do([&](qwl::Window& d) {
          rows = RowsOf(d, kDcfEditorList);
          callsign = qwl::testing::FindControl(d, IDC_CALLSIGN)->GetWindowText();
        })
        .End(qwl::IDCANCEL);
    Choose("good.dcf");
    Choose(c.name);
    script.OnMessageBox(qwl::IDOK, L"The format of the specified file is invalid");
    run_Soren2_CreateDCFDlg(nullptr);
    EXPECT_EQ(rows, (Rows{kRow25}));
    EXPECT_EQ(callsign, L"typed") << "nothing was refilled";
    EXPECT_EQ(Remembered(kDcfEditorSection, kDcfEditorPathValue), dir.wide(c.movesPath ? c.name : "good.dcf"));
  }
}

TEST_F(DcfEditor, LoadingRewritesTheCallsignBoxAndAMissingFileIsReported) {
  const DCF_CHANNEL one[] = {{433500000, 0, 0, 30}};
  Write("good.dcf", Bytes(BuildDcfImage(L"GOOD", one)));
  pellard::ustring callsign;
  Rows rows;
  Editor()
      .Click(IDC_LOAD)
      .Click(IDC_LOAD)
      .Do([&](qwl::Window& d) {
        rows = RowsOf(d, kDcfEditorList);
        callsign = qwl::testing::FindControl(d, IDC_CALLSIGN)->GetWindowText();
      })
      .End(qwl::IDCANCEL);
  Choose("good.dcf");
  Choose("missing.dcf");
  script.OnMessageBox(qwl::IDOK, L"Soren2_CreateDCFDlg");
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_EQ(rows, (Rows{kRow25}));
  EXPECT_EQ(callsign, L"GOOD");
  EXPECT_EQ(Remembered(kDcfEditorSection, kDcfEditorPathValue), dir.wide("good.dcf"));
  ASSERT_EQ(env.files().requests.size(), 2u);
  EXPECT_TRUE(env.files().requests[0].open);
  EXPECT_EQ(env.files().requests[0].flags, qwl::OFN_FILEMUSTEXIST | qwl::OFN_READONLY);
}

TEST_F(DcfEditor, AFailedSaveIsReportedWritesNothingAndRemembersThePath) {
  Write("old.dcf", "old bytes");
  Editor().Click(IDC_SAVE).Click(IDC_SAVE).End(qwl::IDCANCEL);
  env.files().answers.push_back(dir.wide("no-such-folder/x.dcf"));
  script.OnMessageBox(qwl::IDOK, L"Soren2_CreateDCFDlg");
  env.files().answers.push_back(std::nullopt);  // cancelled: nothing written, the path stays
  run_Soren2_CreateDCFDlg(nullptr);
  EXPECT_EQ(Read("old.dcf"), "old bytes");
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
  EXPECT_EQ(Remembered(kDcfEditorSection, kDcfEditorPathValue), dir.wide("no-such-folder/x.dcf"));
  ASSERT_EQ(env.files().requests.size(), 2u);
  EXPECT_EQ(env.files().requests[1].initialName, dir.wide("no-such-folder/x.dcf"));
}

}  // namespace
}  // namespace tessanlib::frequency::testing
