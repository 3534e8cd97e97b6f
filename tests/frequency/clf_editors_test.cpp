// The light radio's band (RCLF) and channel (DCLF) editors offscreen, driven by control id: the
// golden files through the editors, the entry dialogs' refusals, the band and channel limits, the
// default channel's fit, the warning icon, the default serial, and every bad file.
#include <qwl/dialog.h>

#include "frequency/editor_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/frequency/ClfImage.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "tessanlib/modems/frequency/Vimbra_CreateDCLFDlg.h"

namespace tessanlib::frequency::testing {
namespace {

using qwl::testing::DialogStep;
using qwl::testing::ModalScript;

// As in the CCF editor's tests, this is a position in the combo box: item 7 is stored as 30 and
// listed as 1000 mW.
constexpr int clfEditorsK30dBm = 7;  // the item of 30 dBm in the 24 dBm list
// These files are text made of hex digits, not binary like a CCF file, so the saved file is
// compared with this string as it is. The 100 digits stand for 50 bytes.
constexpr const char* kRclfGolden =
    "52434C460101" "00000000000000000000000000000000" "C092ED190080001E8047A11900DE391A030000000000001EFC883BD7";

// One fixture serves both editors. A test queues the editor first, then the dialogs and boxes its
// clicks open, in that order, and the run call at the end plays them. Band fills the RCLF entry
// dialog and Channels the DCLF one; both press OK and return the step, so that a test can correct
// a refused entry in the same dialog.
class ClfEditorTest : public EditorTest {
 protected:
  ModalScript script{env.boxes()};

  DialogStep& Band(std::wstring_view start, std::wstring_view end, std::initializer_list<qwl::UINT> spacings,
                   int power = clfEditorsK30dBm) {
    DialogStep& entry =
        script.OnDialog("CVimbra_CreateRCLFEntryDlg").SetText(IDC_START_FREQUENCY, start).SetText(IDC_END_FREQUENCY, end);
    for (const qwl::UINT id : spacings) entry.Click(static_cast<int>(id));
    return entry.PickCombo(IDC_POWER, power).Command(qwl::IDOK);
  }
  // One dialog can add several channels: each ticked spacing gives a channel of its own at the
  // same frequency.
  DialogStep& Channels(std::wstring_view mhz, std::initializer_list<qwl::UINT> spacings) {
    DialogStep& entry = script.OnDialog("CVimbra_CreateDCLFEntryMultiDlg").SetText(IDC_FREQUENCY, mhz);
    for (const qwl::UINT id : spacings) entry.Click(static_cast<int>(id));
    return entry.Command(qwl::IDOK);
  }
  void Saved(const std::string& name) {
    script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
    Choose(name);
  }
  // The warning is carried by the image of the first column, so it is read apart from the texts
  // that RowsOf gives.
  static std::vector<int> Icons(qwl::Window& d) {
    qwl::ListCtrl& list = ListOf(d, IDC_DCF_LIST);
    std::vector<int> icons;
    for (int r = 0; r < list.GetItemCount(); ++r) icons.push_back(list.GetItemImage(r, 0));
    return icons;
  }
  static std::vector<std::uint8_t> FileOf(const std::string& text) { return {text.begin(), text.end()}; }
};

using FrequencyRclfEditor = ClfEditorTest;
using FrequencyDclfEditor = ClfEditorTest;

TEST_F(FrequencyRclfEditor, ABandAndTheDefaultChannelSaveTheGoldenText) {
  Rows rows;
  pellard::ustring defaultText;
  script.OnDialog("CVimbra_CreateRCLFDlg")
      .Click(IDC_CCF_ADD)
      .Click(IDC_DEFAULT_EDIT)
      .Do([&](qwl::Window& d) {
        rows = RowsOf(d, IDC_CCF_LIST);
        defaultText = qwl::testing::FindControl(d, IDC_DEFAULT_CHANNEL)->GetWindowText();
      })
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  Band(L"430", L"440", {IDC_SPACING_25, IDC_SPACING_12_5});
  // Only the frequency is typed. The 25 kHz and 1000 mW in the text below are what the default
  // channel had already.
  script.OnDialog("CVimbra_CreateDCLFEntryDlg").SetText(IDC_FREQUENCY, L"435").Command(qwl::IDOK);
  Saved("band.rclf");
  EXPECT_EQ(run_CreateRCLFDlg(nullptr), qwl::IDCANCEL);
  EXPECT_EQ(rows, (Rows{{L"430.000000", L"440.000000", L"25.0 12.5", L"1000"}}));
  EXPECT_EQ(defaultText, L"435.000000 MHz, 25.0 kHz, 1000 mW");
  EXPECT_EQ(Read("band.rclf"), kRclfGolden);
  EXPECT_EQ(Remembered(L"private\\CVimbra_CreateRCLFDlg", L"RCLFPath"), dir.wide("band.rclf"));
  EXPECT_EQ(env.files().requests.at(0).defaultExt, L".rclf");
}

TEST_F(FrequencyRclfEditor, SaveNeedsABandHoldingTheDefaultChannel) {
  // Save is tried twice: with no band at all, and with a band that covers the frequency but not
  // the spacing. The fit is checked before a file is asked for, so no Choose is queued.
  script.OnDialog("CVimbra_CreateRCLFDlg").Click(IDC_SAVE).Click(IDC_CCF_ADD).Click(IDC_SAVE).End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"The default channel does not fit any bands.");
  // 400 MHz at 25 kHz and 30 dBm: a band at 20 kHz only does not hold it.
  Band(L"400", L"410", {IDC_SPACING_20});
  script.OnMessageBox(qwl::IDOK, L"The default channel does not fit any bands.");
  run_CreateRCLFDlg(nullptr);
  EXPECT_TRUE(env.files().requests.empty()) << "no file was asked for";
}

// Eight Adds are accounted for as six bands taken, one copy refused and one Add stopped by the
// limit. The second dialog is refused once and then corrected, so it still gives a band.
TEST_F(FrequencyRclfEditor, TheBandDialogsRefusalsAndTheSixBandLimit) {
  Rows rows;
  auto& editor = script.OnDialog("CVimbra_CreateRCLFDlg");
  for (int i = 0; i < 8; ++i) editor.Click(IDC_CCF_ADD);
  editor.Do([&](qwl::Window& d) { rows = RowsOf(d, IDC_CCF_LIST); }).End(qwl::IDCANCEL);
  // Start above end by 1 Hz, then no spacing, then taken.
  DialogStep& first = Band(L"440.000001", L"440", {});
  script.OnMessageBox(qwl::IDOK, L"The first frequency of the band cannot be greater than the last one.");
  // The first OK had two faults, the order and the missing spacing, and only the order was told;
  // the spacing is told once the order is right. Start equal to end is allowed, so 440 to 440
  // becomes a band.
  first.SetText(IDC_START_FREQUENCY, L"440").Command(qwl::IDOK);
  script.OnMessageBox(qwl::IDOK, L"At least one channel spacing value has to be selected.");
  first.Click(IDC_SPACING_6_25).Command(qwl::IDOK);
  // 399.9 MHz is out of range, while 473 MHz is accepted as both start and end.
  DialogStep& range = Band(L"399.9", L"410", {IDC_SPACING_25});
  script.OnMessageBox(qwl::IDOK);  // the range message
  range.SetText(IDC_START_FREQUENCY, L"473").SetText(IDC_END_FREQUENCY, L"473").Command(qwl::IDOK);
  Band(L"440", L"440", {IDC_SPACING_6_25});  // a copy of the first
  // No Cancel is queued for the copy, as the CCF entry dialog needs: here the entry ends with its
  // OK and the band is simply not added.
  script.OnMessageBox(qwl::IDOK, L"The band is already in the list.");
  Band(L"400", L"410", {IDC_SPACING_10});
  Band(L"410", L"420", {IDC_SPACING_10});
  Band(L"420", L"430", {IDC_SPACING_10});
  Band(L"430", L"435", {IDC_SPACING_10});
  script.OnMessageBox(qwl::IDOK, L"The bands number limit has been reached.");
  run_CreateRCLFDlg(nullptr);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (std::vector<pellard::ustring>{L"440.000000", L"440.000000", L"6.25", L"1000"}));
  EXPECT_EQ(rows[1][0], L"473.000000");
}

TEST_F(FrequencyRclfEditor, BandsDifferingOnlyInReservedBytesAreDuplicates) {
  // The loaded band equals the one typed below, 430 to 440 MHz at 25 kHz and 30 dBm, except for
  // the reserved 7, 7, 7, where a typed band has zeros. The CCF editor compares the power too;
  // what is shown here is only that reserved bytes do not count.
  RclfContent content{1, L"SER", {430000000, 0, 0, 30}, {{430000000, 440000000, 0x01, {7, 7, 7}, 30}}};
  Write("reserved.rclf", ClfText(BuildRclfImage(content)));
  Rows rows;
  pellard::ustring serial;
  script.OnDialog("CVimbra_CreateRCLFDlg")
      .Click(IDC_LOAD)
      .Click(IDC_CCF_ADD)
      .Do([&](qwl::Window& d) {
        rows = RowsOf(d, IDC_CCF_LIST);
        serial = qwl::testing::FindControl(d, IDC_SERIAL)->GetWindowText();
      })
      .End(qwl::IDCANCEL);
  Choose("reserved.rclf");
  Band(L"430", L"440", {IDC_SPACING_25});
  script.OnMessageBox(qwl::IDOK, L"The band is already in the list.");
  run_CreateRCLFDlg(nullptr);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(serial, L"SER");
}

TEST_F(FrequencyDclfEditor, GridsWarningsAndTheVersionThroughTheEditor) {
  // No grid holds 470.000001 MHz, so only a file brings such a channel.
  Write("high.dclf", ClfText(BuildDclfImage(DclfContent{1, L"", L"", {{470000001, 0, 2, 30}}})));
  Rows rows;
  std::vector<int> icons;
  script.OnDialog("CVimbra_CreateDCLFDlg")
      .Click(IDC_LOAD)
      .Click(IDC_DCF_ADD)
      .Click(IDC_DCF_ADD)
      .Click(IDC_DCF_ADD)
      .Do([&](qwl::Window& d) {
        rows = RowsOf(d, IDC_DCF_LIST);
        icons = Icons(d);
      })
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  Choose("high.dclf");
  // Two spacings give two rows at one frequency. The next dialog repeats the 25 kHz one, which
  // shows that a channel counts as listed by its frequency and spacing together.
  Channels(L"400.00625", {IDC_SPACING_25, IDC_SPACING_12_5});
  Channels(L"400.00625", {IDC_SPACING_25});  // already listed: nothing, no message
  // At 6.25 kHz spacing, 400.0015625 MHz (1.5625 kHz above 400) is refused and 400.003125 MHz
  // (3.125 kHz above) is taken.
  DialogStep& refused = Channels(L"400.0015625", {IDC_SPACING_6_25});
  script.OnMessageBox(qwl::IDOK, L"The frequency does not match the spacing value(s).");
  refused.SetText(IDC_FREQUENCY, L"400.003125").Command(qwl::IDOK);
  Saved("grid.dclf");
  run_CreateDCLFDlg(nullptr);
  EXPECT_EQ(rows, (Rows{{L"470.000001", L"20.0", L"1000"},
                        {L"400.006250", L"25.0", L"1000"},
                        {L"400.006250", L"12.5", L"1000"},
                        {L"400.003125", L"6.25", L"1000"}}));
  EXPECT_EQ(icons, std::vector<int>(4, CVimbra_CreateDCLFDlg::kImageWarning));
  DclfContent saved;
  ASSERT_EQ(ParseDclfFile(FileOf(Read("grid.dclf")), saved), ImageCheck::Ok);
  // The file was loaded as version 1, so the editor sets the version anew when it saves.
  EXPECT_EQ(saved.version, 3);
  // A channel's spacing is a number, not a mask as in a band: 0 is 25 kHz, 2 is 20 kHz and 4 is
  // 6.25 kHz. Index 0 is the loaded channel; those added here carry kClfFreeChannelScan, which the
  // loaded one did not.
  EXPECT_EQ(saved.channels[1], (CLF_CHANNEL{400006250, kClfFreeChannelScan, 0, 30}));
  EXPECT_EQ(saved.channels[3], (CLF_CHANNEL{400003125, kClfFreeChannelScan, 4, 30}));
}

TEST_F(FrequencyDclfEditor, AnEmptyListSavesTheGoldenAndLoadsBackWithAnEmptySerial) {
  pellard::ustring serial = L"unset";
  // The serial is typed after the save, so the file does not hold it and the load has to clear the
  // box. The local starts as "unset" to tell an empty box from a step that did not run.
  script.OnDialog("CVimbra_CreateDCLFDlg")
      .Click(IDC_SAVE)
      .SetText(IDC_SERIAL, L"typed")
      .Click(IDC_LOAD)
      .Do([&](qwl::Window& d) { serial = qwl::testing::FindControl(d, IDC_SERIAL)->GetWindowText(); })
      .End(qwl::IDCANCEL);
  Saved("empty.dclf");
  Choose("empty.dclf");
  run_CreateDCLFDlg(nullptr);
  EXPECT_EQ(Read("empty.dclf"), "44434C46010046585230303030303030303031" + std::string(70, '0') + "AE037006");
  EXPECT_EQ(serial, L"");
}

TEST_F(FrequencyDclfEditor, AddStopsAtTwoHundredFiftyFiveAndSaysSo) {
  DclfContent content;
  // Channels 25 kHz apart from 410 MHz, the last (i = 253) at 416.325 MHz, so 460 MHz below
  // repeats none of them.
  for (std::uint32_t i = 0; i < 254; ++i) content.channels.push_back({410000000 + i * 25000, 0, 0, 30});
  Write("254.dclf", ClfText(BuildDclfImage(content)));
  std::size_t count = 0;
  script.OnDialog("CVimbra_CreateDCLFDlg")
      .Click(IDC_LOAD)
      .Click(IDC_DCF_ADD)
      .Do([&](qwl::Window& d) { count = RowsOf(d, IDC_DCF_LIST).size(); })
      .Click(IDC_DCF_ADD)
      .Click(IDC_SAVE)
      .End(qwl::IDCANCEL);
  Choose("254.dclf");
  // Of the two spacings the first makes channel 255 and the second meets the limit, which gives
  // the first box. The second Add then gives the other box without opening a dialog. The count
  // takes one byte of the image, so 255 is also the most it can hold.
  Channels(L"460", {IDC_SPACING_25, IDC_SPACING_12_5});
  script.OnMessageBox(qwl::IDOK, L"The channels number limit has been reached.");
  script.OnMessageBox(qwl::IDOK, L"The channels number limit has been reached.");
  Saved("255.dclf");
  run_CreateDCLFDlg(nullptr);
  EXPECT_EQ(count, 255u);
  DclfContent saved;
  ASSERT_EQ(ParseDclfFile(FileOf(Read("255.dclf")), saved), ImageCheck::Ok);
  EXPECT_EQ(saved.channels.size(), 255u);
}

TEST_F(FrequencyDclfEditor, EveryBadFileIsRefusedTheEditorKeepsItsDataAndOnlyACrcFailureMovesThePath) {
  const auto good = BuildDclfImage(DclfContent{1, L"", L"GOOD", {{440000000, 0, 0, 30}}});
  // Works on a copy, so good stays whole for the other cases. Resealing makes the checksum right
  // again, which leaves the changed byte as the only fault; without it the checksum is the fault.
  auto changed = [&](std::size_t at, std::uint8_t value, bool reseal) {
    std::vector<std::uint8_t> image = good;
    image[at] = value;
    if (reseal) SealImage(image);
    return ClfText(image);
  };
  const struct {
    const char* name;
    std::string text;
    bool movesPath;
  } cases[] = {
      {"nothex.dclf", "XY" + ClfText(good), false},
      {"short.dclf", ClfText(std::span(good).first(57)), false},
      {"version.dclf", changed(4, 4, true), false},
      {"magic.dclf", changed(0, 'X', true), false},
      {"count.dclf", changed(5, 2, true), false},
      {"crc.dclf", changed(60, 0x55, false), true},
  };
  Write("good.dclf", ClfText(good));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.text);
    Rows rows;
    // The good file is loaded before the bad one, so the rows and the path have a known state to
    // keep; only crc.dclf may then move the path.
    script.OnDialog("CVimbra_CreateDCLFDlg")
        .Click(IDC_LOAD)
        .Click(IDC_LOAD)
        .Do([&](qwl::Window& d) { rows = RowsOf(d, IDC_DCF_LIST); })
        .End(qwl::IDCANCEL);
    Choose("good.dclf");
    Choose(c.name);
    script.OnMessageBox(qwl::IDOK, L"The format of the specified file is invalid");
    run_CreateDCLFDlg(nullptr);
    EXPECT_EQ(rows, (Rows{{L"440.000000", L"25.0", L"1000"}}));
    EXPECT_EQ(Remembered(L"private\\CVimbra_CreateDCLFDlg", L"DCLFPath"), dir.wide(c.movesPath ? c.name : "good.dclf"));
  }
}

}  // namespace
}  // namespace tessanlib::frequency::testing
