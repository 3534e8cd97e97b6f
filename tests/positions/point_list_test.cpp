// The auto seed point list on the simulated receiver through its launcher: the slots read on the
// worker, the commands the menu offers, protected points, a failing reading, a refresh during a
// reading, and the point list file written from the receiver and read back into an emptied one,
// with the files a user may bring that are no point list.
#include <fstream>
#include <string>
#include <vector>

#include "pellard/store.h"
#include "positions_rig.h"
#include "simulator/lib/commands/refpoints.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/positions/AutoSeed_PointListDlg.h"
#include "tessanlib/positions/PositionsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::positions;
using Dlg = CAutoSeed_PointListDlg;

// Both texts carry six decimals in the seconds and in the height, and the second takes south and
// west. The export and import test compares them character for character, so a changed digit or a
// dropped trailing zero, as in 12.345600, fails it.
const wchar_t kGeoA[] = L"{W84,N55d45m21.123456s,E037d37m4.000000s,150.000000}";
const wchar_t kGeoB[] = L"{W84,S33d30m0.500000s,W070d15m0.000000s,12.345600}";

class PointList : public PositionsTest {
 protected:
  // The seeding leaves all slots free, so a test fills its slots with Point after this constructor
  // has run.
  PointList() {
    pellard::SetConfigFolder(config.path());
    ferrox::sim::SeedReferencePoints(rig.sim);
  }
  // Clears the process-wide folder while config still exists, as members are destroyed after this
  // body. Without it the next test would be left with the path of a removed folder.
  ~PointList() override { pellard::SetConfigFolder({}); }

  // Fills one slot directly in the simulator, so nothing of this counts as a command sent by the
  // dialog. Slot 3 gives the base path /par/ref/avg/list/pnts/03/. The name is put between quotes
  // as it stands, without escaping quotes inside it.
  void Point(int slot, const wchar_t* name, const wchar_t* id, const wchar_t* geo, bool protect = false) {
    wchar_t base[48];
    std::swprintf(base, 48, L"/par/ref/avg/list/pnts/%02d/", slot);
    const std::wstring b = base;
    rig.sim.SetValue(b + L"name", std::wstring(L"\"") + name + L"\"");
    rig.sim.SetValue(b + L"id", id);
    rig.sim.SetValue(b + L"date", L"\"2026/12/21 10:15:00\"");
    rig.sim.SetValue(b + L"protect", protect ? L"y" : L"n");
    // Both reference points of the slot get the same position. The Cartesian values below are
    // fixed and do not match geo, so a test can compare the geo leaves only.
    for (const wchar_t* leaf : {L"pos/geo", L"arp/geo"}) rig.sim.SetValue(b + leaf, geo);
    for (const wchar_t* leaf : {L"pos/xyz", L"arp/xyz"}) rig.sim.SetValue(b + leaf, L"{W84,1.0000,2.0000,3.0000}");
  }
  // Gives the raw text the simulator holds, so names come back with their quotes. A path without a
  // value gives an empty string.
  std::wstring SlotValue(int slot, const wchar_t* leaf) {
    wchar_t path[64];
    std::swprintf(path, 64, L"/par/ref/avg/list/pnts/%02d/%ls", slot, leaf);
    return rig.sim.GetValue(path).value_or(L"");
  }
  static Dlg& Of(qwl::Window& w) { return dynamic_cast<Dlg&>(w); }
  // The ASSERT leaves this helper alone: after a timeout the failure is recorded, but the caller
  // goes on and its script still closes the dialog.
  static void Read(Dlg& dlg) { ASSERT_TRUE(RunUntil([&] { return dlg.IsRead(); })) << "the list was not read"; }
  static void Select(Dlg& dlg, int row) {
    const unsigned state = qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED;
    dlg.List().SetItemState(row, state, state);
  }
  // Runs the list: act sees it once it is read; the boxes come in order with their answers.
  int RunList(const std::function<void(Dlg&)>& act, const std::vector<std::wstring>& boxes = {},
              const std::vector<int>& answers = {}) {
    // Passes false for ok, so the list is closed by Cancel. A test whose dialog closes by itself,
    // or whose reading does not finish, needs its own script instead.
    const int result = Run(
        "CAutoSeed_PointListDlg", [&] { return run_AutoSeed_PointListDlg(rig.receiver, nullptr); },
        [&](qwl::Window& w) {
          Read(Of(w));
          Sent();
          act(Of(w));
        },
        false, boxes, answers);
    // Filled after the launcher has returned. Code inside act cannot find its own commands here
    // and calls TakeWrites itself; a second RunList replaces the content.
    writes = TakeWrites();
    return result;
  }
  // With an empty text no file is created and just the path is given, which is what an export
  // needs as its target. An import passes the content.
  std::string File(const char* name, const std::string& text = {}) {
    const std::string path = folder.path() + "/" + name;
    if (!text.empty()) ferrox::test::WriteWhole(path, text);
    return path;
  }
  // Queues the answer of the next file dialog, so it must be called before the command that opens
  // one.
  void Choose(const std::string& path) { env.files().answers.push_back(pellard::ustring::fromUtf8(path)); }

  ferrox::test::TempDir config;
  ferrox::test::TempDir folder;
  std::vector<std::wstring> writes;
};

// No slot is filled here, so each still has the name "UNUSED" from the seeding, and such a slot
// gives no row.
TEST_F(PointList, AllSlotsFreeGiveAnEmptyListWithoutExportAndDeleteAll) {
  RunList([&](Dlg& dlg) {
    EXPECT_EQ(dlg.List().GetItemCount(), 0);
    EXPECT_FALSE(dlg.CanRun(ID_POINT_EXPORT));
    EXPECT_FALSE(dlg.CanRun(ID_POINT_DELETE_ALL));
    EXPECT_TRUE(dlg.CanRun(ID_POINT_ADD));
    EXPECT_TRUE(dlg.CanRun(ID_POINT_IMPORT));
  });
}

// The receiver a person meets first holds the list with every slot free: it opens empty, no error.
TEST_F(PositionsTest, TheDefaultReceiverGivesAnEmptyPointList) {
  // Based on PositionsTest and not on PointList: no seeding call is made, so the test covers the
  // state the simulated receiver starts with.
  Run(
      "CAutoSeed_PointListDlg", [&] { return run_AutoSeed_PointListDlg(rig.receiver, nullptr); },
      [&](qwl::Window& w) {
        Dlg& dlg = dynamic_cast<Dlg&>(w);
        ASSERT_TRUE(RunUntil([&] { return dlg.IsRead(); })) << "the list was not read";
        EXPECT_EQ(dlg.List().GetItemCount(), 0);
        EXPECT_TRUE(dlg.CanRun(ID_POINT_ADD));
      },
      false);
}

TEST_F(PointList, ShowsTheUsedSlotsInOrderWithTheirTexts) {
  // Slot 17 is stored before slot 3, so the row order checked below must come from the slot
  // numbers and not from the order of storing.
  Point(17, L"Mast", L"7", kGeoB);
  Point(3, L"Hill", L"12", kGeoA, true);
  RunList([&](Dlg& dlg) {
    ASSERT_EQ(dlg.List().GetItemCount(), 2);
    // The slot shows without its leading zero. The one date value "2026/12/21 10:15:00" is split
    // over columns 2 and 3.
    EXPECT_EQ(dlg.List().GetItemText(0, 0), L"3");
    EXPECT_EQ(dlg.List().GetItemText(0, 1), L"Hill");
    EXPECT_EQ(dlg.List().GetItemText(0, 2), L"2026/12/21");
    EXPECT_EQ(dlg.List().GetItemText(0, 3), L"10:15:00");
    EXPECT_EQ(dlg.List().GetItemText(0, 6), L"12");
    EXPECT_EQ(dlg.List().GetItemText(1, 0), L"17");
    // The menu follows the selected row: row 0 is the protected slot 3, row 1 the unprotected slot
    // 17.
    Select(dlg, 0);
    EXPECT_TRUE(dlg.CanRun(ID_POINT_UNPROTECT));
    EXPECT_FALSE(dlg.CanRun(ID_POINT_PROTECT));
    Select(dlg, 1);
    EXPECT_TRUE(dlg.CanRun(ID_POINT_PROTECT));
  });
}

struct ProtectedCase {
  const char* name;
  qwl::UINT command;
};
// Both commands would change the point, and each must stop at the same box. A further command that
// protection blocks can be added as a row.
const ProtectedCase kProtected[] = {{"Delete", ID_POINT_DELETE}, {"Edit", ID_POINT_EDIT}};

class PointListProtected : public PointList, public ::testing::WithParamInterface<ProtectedCase> {};

TEST_P(PointListProtected, OnlySaysThePointIsProtected) {
  Point(3, L"Hill", L"12", kGeoA, true);
  RunList(
      [&](Dlg& dlg) {
        Select(dlg, 0);
        // The script holds one message box and no step for an edit dialog or a delete question, so
        // the command has to end at that box.
        dlg.SendMessage(qwl::WM_COMMAND, GetParam().command, 0);
      },
      {L"The point is protected."});
  EXPECT_TRUE(writes.empty());
}

// The name of the case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PointListProtected, ::testing::ValuesIn(kProtected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointList, DeletingAskedAndAnsweredNoSendsNothingYesDeletesTheSlot) {
  Point(3, L"Hill", L"12", kGeoA);
  // The same question comes twice and takes its answers in order: No for the first command, Yes
  // for the second. The check between the two shows that No sent nothing.
  RunList(
      [&](Dlg& dlg) {
        Select(dlg, 0);
        dlg.SendMessage(qwl::WM_COMMAND, ID_POINT_DELETE, 0);
        EXPECT_TRUE(TakeWrites().empty());
        dlg.SendMessage(qwl::WM_COMMAND, ID_POINT_DELETE, 0);
        EXPECT_EQ(dlg.List().GetItemCount(), 0);
      },
      {L"delete the point #3?", L"delete the point #3?"}, {qwl::IDNO, qwl::IDYES});
  // Exactly one command for both attempts, with the slot as 3 and not as 03. The simulator then
  // marks the slot free by its name.
  EXPECT_EQ(writes, std::vector<std::wstring>{L"set,ref/avg/list/pnts/del,3"});
  EXPECT_EQ(SlotValue(3, L"name"), L"\"UNUSED\"");
}

TEST_F(PointList, AReadingErrorClosesTheListAfterOneReport) {
  Point(3, L"Hill", L"12", kGeoA);
  Set(L"ref/avg/list/pnts/03/id", Answer::Error());
  qwl::testing::ModalScript script(env.boxes());
  // RunList does not fit here, as it waits for a finished reading and then cancels. This dialog
  // must end without a step from the script, and the launcher then returns IDCANCEL.
  script.OnDialog("CAutoSeed_PointListDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"busy");
  EXPECT_EQ(run_AutoSeed_PointListDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Opened(), 1u);
}

TEST_F(PointList, RefreshDuringAReadingStartsAgainFromSlotZero) {
  // The silent answer holds the reading at slot 50, so the refresh is certain to arrive while it
  // is under way.
  Set(L"ref/avg/list/pnts/50/name", Answer::Silent());
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CAutoSeed_PointListDlg").Do([&](qwl::Window& w) {
    ASSERT_TRUE(RunUntil([&] { return Got(L"print,ref/avg/list/pnts/50/name"); }));
    Of(w).SendMessage(qwl::WM_COMMAND, ID_POINT_REFRESH, 0);
    // The second request for slot 00 proves the new start. By then slot 51 must not have been
    // asked for, or the first reading would have run on past the refresh.
    EXPECT_TRUE(RunUntil([&] { return CountOf(L"print,ref/avg/list/pnts/00/name") == 2; }));
    EXPECT_EQ(CountOf(L"print,ref/avg/list/pnts/51/name"), 0u) << "the first reading stopped at the slot it was in";
  }).End(qwl::IDCANCEL);
  run_AutoSeed_PointListDlg(rig.receiver, nullptr);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(PointList, AnExportedListImportsIntoAnEmptiedReceiverAsTheSameSlots) {
  Point(3, L"Hill", L"12", kGeoA);
  Point(17, L"Mast \"B\"", L"7", kGeoB);
  const std::string path = File("points.xml");
  RunList(
      [&](Dlg& dlg) {
        Choose(path);
        dlg.SendMessage(qwl::WM_COMMAND, ID_POINT_EXPORT, 0);
      },
      {L"The file has been successfully created."});
  const std::string xml = ferrox::test::ReadWhole(path);
  // Pins the order of the elements and the index without padding. Slot 4 is free and must not
  // appear in the file.
  EXPECT_NE(xml.find("<Point><Index>3</Index><Id>12</Id><Name>Hill</Name>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Index>17</Index>"), std::string::npos);
  EXPECT_EQ(xml.find("<Index>4</Index>"), std::string::npos);

  ferrox::sim::SeedReferencePoints(rig.sim);  // another receiver, all slots free
  RunList(
      [&](Dlg& dlg) {
        Choose(path);
        dlg.SendMessage(qwl::WM_COMMAND, ID_POINT_IMPORT, 0);
        // The import starts a new reading, so the rows can be counted once that has finished.
        EXPECT_TRUE(RunUntil([&] { return dlg.IsRead(); }));
        EXPECT_EQ(dlg.List().GetItemCount(), 2) << "the list is read again";
      },
      {L"Points added: 2, errors: 0."});
  EXPECT_EQ(SlotValue(3, L"name"), L"\"Hill\"");
  EXPECT_EQ(SlotValue(3, L"id"), L"12");
  EXPECT_EQ(SlotValue(3, L"pos/geo"), kGeoA);
  // The quotes inside the name, stored bare by Point, come back escaped, because the import sends
  // the name as a quoted string.
  EXPECT_EQ(SlotValue(17, L"name"), L"\"Mast \\\"B\\\"\"");
  EXPECT_EQ(SlotValue(17, L"arp/geo"), kGeoB);
  EXPECT_EQ(SlotValue(4, L"name"), L"\"UNUSED\"");
}

// Builds a point that converts when index and id are valid: the name is P and both positions are
// the same. The tag is a parameter so that a case can write it in lower case.
std::string PointXml(const char* index, const char* id, const char* tag = "Point") {
  return std::string("<") + tag + "><Index>" + index + "</Index><Id>" + id +
         "</Id><Name>P</Name><L1PC_GEO>{W84,N01d00m00.000000s,E002d00m00.000000s,3.000000}</L1PC_GEO>"
         "<ARP_GEO>{W84,N01d00m00.000000s,E002d00m00.000000s,3.000000}</ARP_GEO></" + tag + ">";
}

struct ImportCase {
  const char* name;
  std::string text;
  const wchar_t* box;
};
// A root in lower case is accepted, but a point in lower case is passed over without an error. A
// bad id or index counts as one error and does not stop the points after it: of 100 and 6, slot 6
// is added. A point lacking ARP_GEO counts as neither. CutShort keeps 40 characters of the point
// and so ends right after the P of its name.
const ImportCase kImports[] = {
    {"RootInLowerCaseIsAccepted", "<autoseedpointlistfile>" + PointXml("5", "1") + "</autoseedpointlistfile>",
     L"Points added: 1, errors: 0."},
    {"PointsInLowerCaseImportNothing", "<AutoSeedPointListFile>" + PointXml("5", "1", "point") + "</AutoSeedPointListFile>",
     L"Points added: 0, errors: 0."},
    {"AnIdThatIsNoNumberIsOneError", "<AutoSeedPointListFile>" + PointXml("5", "x1") + "</AutoSeedPointListFile>",
     L"Points added: 0, errors: 1."},
    {"AnIndexOutsideTheSlotsIsOneError", "<AutoSeedPointListFile>" + PointXml("100", "1") + PointXml("6", "2") +
     "</AutoSeedPointListFile>", L"Points added: 1, errors: 1."},
    {"APointWithoutItsReferencePointIsSkipped",
     "<AutoSeedPointListFile><Point><Index>5</Index><Id>1</Id><Name>P</Name><L1PC_GEO>x</L1PC_GEO></Point>"
     "</AutoSeedPointListFile>", L"Points added: 0, errors: 0."},
    {"NotXml", "Index;Id;Name\n5;1;P\n", L"The format of the specified file is invalid"},
    {"CutShort", "<AutoSeedPointListFile>" + PointXml("5", "1").substr(0, 40), L"The format of the specified file is invalid"},
    {"WithADocumentType", "<!DOCTYPE AutoSeedPointListFile [<!ENTITY e \"x\">]><AutoSeedPointListFile>" +
     PointXml("5", "1") + "</AutoSeedPointListFile>", L"The format of the specified file is invalid"},
    {"AnotherRoot", "<Points>" + PointXml("5", "1") + "</Points>", L"The format of the specified file is invalid"},
};

class PointListImport : public PointList, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(PointListImport, CountsWhatItAddsAndRefusesWhatIsNoPointList) {
  const ImportCase& c = GetParam();
  const std::string path = File("in.xml", c.text);
  RunList(
      [&](Dlg& dlg) {
        Choose(path);
        dlg.SendMessage(qwl::WM_COMMAND, ID_POINT_IMPORT, 0);
      },
      {c.box});
  // Derived from the expected box, which works because no case adds more than one point. A case
  // adding two would need its own count here.
  const bool added = std::wstring(c.box).find(L"added: 1") != std::wstring::npos;
  EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                          [](const std::wstring& w) { return w.rfind(L"set,ref/avg/list/pnts/add,", 0) == 0; }),
            added ? 1 : 0);
  if (!added) {
    EXPECT_TRUE(writes.empty()) << "nothing is sent for a point that does not convert or a file that is refused";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointListImport, ::testing::ValuesIn(kImports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointList, ImportAsksOnceBeforeItReplacesUsedSlotsAndNoKeepsThem) {
  Point(5, L"Old", L"9", kGeoA);
  Point(6, L"Old6", L"8", kGeoA);
  const std::string path = File("in.xml", "<AutoSeedPointListFile>" + PointXml("5", "1") + PointXml("6", "2") +
                                              PointXml("7", "3") + "</AutoSeedPointListFile>");
  // Slots 5 and 6 are both used, yet one question covers them. No applies to that question alone:
  // the free slot 7 is still filled, and the two kept points count neither as added nor as errors.
  // The second box has no answer listed and gets OK.
  RunList(
      [&](Dlg& dlg) {
        Choose(path);
        dlg.SendMessage(qwl::WM_COMMAND, ID_POINT_IMPORT, 0);
      },
      {L"Replace those points?", L"Points added: 1, errors: 0."}, {qwl::IDNO});
  EXPECT_EQ(SlotValue(5, L"name"), L"\"Old\"");
  EXPECT_EQ(SlotValue(6, L"name"), L"\"Old6\"");
  EXPECT_EQ(SlotValue(7, L"name"), L"\"P\"");
}

}  // namespace
}  // namespace tessanlib::testing
