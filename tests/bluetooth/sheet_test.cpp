// The Bluetooth sheet over a pty to the simulated receiver: the pages the receiver's trees call
// for, what the local and long-range module pages read, check and write, a page never shown that
// sends nothing, and the local page of a handheld connected through that very module.
#include "bluetooth_fixture.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/BluetoothPS.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

// ModalScript matches a dialog by this class name, so it has to follow any rename of the sheet
// class.
constexpr char kSheet[] = "CBluetoothPS";
// The trademark sign is part of the caption. Tab texts are compared whole, so "Ryvex" alone would
// not match.
const std::wstring kRyvexTab = L"Ryvex\u2122";

// One receiver set-up and the sheet expected from it. appTree says which tree the local page must
// have read, and so which module name it must show.
struct TreeCase {
  const char* name;
  std::vector<std::wstring> removed;                          // trees the receiver lacks
  std::vector<std::pair<std::wstring, std::wstring>> added;  // values it holds besides
  std::vector<std::wstring> tabs;
  bool appTree;
};

// Texts carry their own quotes, as the receiver holds them, while the mode is a bare word. The
// page must show the name as app, without the quotes.
const std::vector<std::pair<std::wstring, std::wstring>> kAppTree = {{L"/app/bt/device/mode", L"bcsp"},
                                                                     {L"/app/bt/device/name", L"\"app\""},
                                                                     {L"/app/bt/device/pincode", L"\"0042\""},
                                                                     {L"/app/bt/device/addr", L"00:0A:00:0A:00:0A"}};

// Read together, the rows give the rule. /par/bt brings the long-range tab and Client; General
// needs /par/bts or the application tree, and when both are there the application tree is the one
// read. OnlyLongRange removes /par/bts and adds nothing, so General is absent.
const TreeCase kTrees[] = {
    {"SystemAndLongRange", {}, {}, {L"General", kRyvexTab, L"Client"}, false},
    {"ApplicationAndSystem", {L"/par/bt"}, kAppTree, {L"General"}, true},
    {"EveryTree", {}, kAppTree, {L"General", kRyvexTab, L"Client"}, true},
    {"OnlyLongRange", {L"/par/bts"}, {}, {kRyvexTab, L"Client"}, false},
};

class BluetoothSheetPages : public BluetoothWindowTest, public ::testing::WithParamInterface<TreeCase> {};

// The sheet is built here and not through run_BluetoothPS, because the script needs the object
// itself to list its tabs and find a page by type.
TEST_P(BluetoothSheetPages, FollowTheTreesTheReceiverLists) {
  const TreeCase& c = GetParam();
  // The simulator is set up before the sheet is constructed, so the sheet sees the case's trees
  // whenever it looks for them.
  for (const std::wstring& tree : c.removed) rig.sim.RemoveValue(tree);
  for (const auto& [path, value] : c.added) rig.sim.SetValue(path, value);
  CBluetoothPS sheet(rig.receiver, nullptr);
  // Filled while the sheet is open and compared after DoModal returns, when its windows are gone.
  std::vector<std::wstring> tabs;
  std::vector<std::wstring> first;
  ModalScript script(env.boxes());
  script.OnDialog(kSheet)
      .Do([&](qwl::Window&) {
        tabs = Tabs(sheet);
        // In OnlyLongRange there is no such page and these checks are skipped; the comparison of
        // tabs below is what proves its absence.
        if (auto* page = FindPage<CLinux_BluetoothGeneralPP>(sheet)) {
          EXPECT_EQ(page->IsApplicationTree(), c.appTree);
          // The two trees hold different names, so the text shows where the page really read from,
          // whatever IsApplicationTree() reports.
          EXPECT_EQ(page->GetDlgItemText(int(IDC_BT_NAME)), c.appTree ? L"app" : L"rover");
        }
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(tabs, c.tabs);
  // A tree that is missing while another is present is no error and must not raise a message.
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// The case name becomes the suffix of the test name. GoogleTest wants it unique and without blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Trees, BluetoothSheetPages, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

class BluetoothSheet : public BluetoothWindowTest {
 protected:
  // Runs the sheet through the launcher: act on the first page, then OK.
  int RunOk(const std::function<void(qwl::PropertySheet&)>& act, const std::vector<std::wstring>& boxes = {}) {
    // The script has to live until the launcher returns, since its steps run inside the sheet's
    // modal loop. The same holds for act, which the step captures by reference.
    std::unique_ptr<ModalScript> script = std::make_unique<ModalScript>(env.boxes());
    // The cast to a reference throws std::bad_cast if the window is no property sheet, so act can
    // rely on its argument. The step is kept by reference so that its ending can be chosen below.
    auto& step = script->OnDialog(kSheet).Do([&](qwl::Window& w) {
      Sent();
      act(dynamic_cast<qwl::PropertySheet&>(w));
    });
    step.Click(qwl::IDOK);
    // The expected boxes decide how the run must end. With a box the OK was refused: the sheet
    // still has its window and is cancelled, so RunOk returns IDCANCEL. Without one, OK alone must
    // close it and the result is IDOK.
    if (!boxes.empty()) step.Do([](qwl::Window& w) { EXPECT_TRUE(w.m_hWnd) << "the page kept the sheet"; }).Click(qwl::IDCANCEL);
    else step.EndsByItself();
    // A box opens while the sheet is still up, during the click on OK, yet it is scripted as an
    // entry of its own beside the dialog's steps.
    for (const std::wstring& box : boxes) script->OnMessageBox(qwl::IDOK, box);
    return run_BluetoothPS(rig.receiver, nullptr);
  }
};

TEST_F(BluetoothSheet, NoTreeTellsTheUserAndOpensNoSheet) {
  // Both trees have to go: with either one left the sheet opens with the pages of that tree, as
  // the cases above show.
  for (const wchar_t* tree : {L"/par/bt", L"/par/bts"}) rig.sim.RemoveValue(tree);
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"not supported by the connected hardware");
  EXPECT_EQ(run_BluetoothPS(rig.receiver, nullptr), qwl::IDCANCEL);
  // Without this a launcher that returned IDCANCEL silently would pass; zero remaining steps means
  // the message was really shown.
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(BluetoothSheet, TheLocalPageWritesNamePinAndModeAndThePagesNeverShownSendNothing) {
  std::vector<std::wstring> after;
  EXPECT_EQ(RunOk([&](qwl::PropertySheet& sheet) {
              qwl::Window& page = *sheet.GetActivePage();
              // These are the values the fixture's simulator starts with; a mode of bcsp is what
              // ticks the enable box.
              EXPECT_TRUE(Checked(page, int(IDC_BT_ENABLE)));
              EXPECT_EQ(page.GetDlgItemText(int(IDC_BT_PIN)), L"0000");
              EXPECT_EQ(page.GetDlgItemText(int(IDC_BT_ADDRESS)), L"00:0A:0B:0C:0D:0E");
              EXPECT_TRUE(Masked(page, int(IDC_BT_PIN)));
              EXPECT_EQ(Limit(page, int(IDC_BT_NAME)), kBtNameLimit);
              EXPECT_EQ(Limit(page, int(IDC_BT_PIN)), kBtPinLimit);
              page.SetDlgItemText(int(IDC_BT_NAME), L"rover#2");
              // The click unticks the box, and the name field must follow at once, before anything
              // is sent.
              Click(page, int(IDC_BT_ENABLE));
              EXPECT_FALSE(Enabled(page, int(IDC_BT_NAME))) << "a module switched off has nothing to edit";
            }),
            qwl::IDOK);
  // The whole list is compared, so order counts: name, PIN, then mode. The PIN goes out though
  // nobody edited it, and the name set before the module was switched off is still written. No
  // set,bt/ line may appear, because the long-range page was never shown.
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,bts/device/name,\"rover#2\"", L"set,bts/device/pincode,\"0000\"",
                                                 L"set,bts/device/mode,none"}));
}

TEST_F(BluetoothSheet, ANameWithABlankPassesTheLongRangePageAndNotTheLocalOne) {
  // First run: the local page refuses the blank, so RunOk expects the box and has to cancel the
  // sheet.
  EXPECT_EQ(RunOk([&](qwl::PropertySheet& sheet) {
              qwl::Window& page = *sheet.GetActivePage();
              page.SetDlgItemText(int(IDC_BT_NAME), L"rover 2");
            },
            {L"Bluetooth name contains inadmissible symbols"}),
            qwl::IDCANCEL);
  // The check comes before the first write: one bad name also holds back the PIN and the mode.
  EXPECT_TRUE(Writes().empty());
  // Second run, with a new sheet. The local page is untouched this time and passes its check with
  // the name it read.
  EXPECT_EQ(RunOk([&](qwl::PropertySheet& sheet) {
              auto* ryvex = FindPage<CRyvex_BluetoothGeneralPP>(sheet);
              // Inside a lambda ASSERT_NE leaves only the lambda. The script still goes on to
              // click OK, so the sheet does not hang.
              ASSERT_NE(ryvex, nullptr);
              // Showing the page matters: a page that was never shown sends nothing on OK.
              Show(sheet, *ryvex);
              EXPECT_EQ(ryvex->GetDlgItemText(int(IDC_BT_NAME)), L"long range");
              EXPECT_TRUE(ryvex->GetDlgItem(int(IDC_BT_POWER_BUTTON))->IsWindowVisible());
              ryvex->SetDlgItemText(int(IDC_BT_NAME), L"base 2");
              // Braces in the PIN are accepted here and travel unchanged inside the quotes.
              ryvex->SetDlgItemText(int(IDC_BT_PIN), L"{12}");
            }),
            qwl::IDOK);
  const auto sets = Writes();
  // The local page was shown first, so its name, PIN and mode lead the list. Skipping three
  // entries leaves those of the long-range page.
  const std::vector<std::wstring> ryvexSets(sets.begin() + 3, sets.end());
  // The service type is sent along with the name and PIN although the test never touches it.
  EXPECT_EQ(ryvexSets, (std::vector<std::wstring>{L"set,bt/device/name,\"base 2\"", L"set,bt/device/pincode,\"{12}\"",
                                                   L"set,bt/svc/a/type,sb"}))
      << "after the local page's three";
}

TEST_F(BluetoothSheet, AModeOtherThanBcspLeavesTheModuleOffAndItsFieldsDisabled) {
  rig.sim.SetValue(L"/par/bts/device/mode", L"none");
  // No box is expected, so RunOk also checks that OK closes a sheet whose module is off.
  RunOk([&](qwl::PropertySheet& sheet) {
    qwl::Window& page = *sheet.GetActivePage();
    EXPECT_FALSE(Checked(page, int(IDC_BT_ENABLE)));
    // The enable box itself must stay usable, or a module that is off could not be switched on
    // from this page.
    EXPECT_TRUE(Enabled(page, int(IDC_BT_ENABLE)));
    for (const qwl::UINT id : {IDC_BT_NAME, IDC_BT_PIN, IDC_BT_ADDRESS}) EXPECT_FALSE(Enabled(page, int(id)));
  });
}

TEST_F(BluetoothSheet, AFirstReadingThatFailsIsReportedOnceAndEndsTheSheet) {
  // Only the reading of the name fails; the trees are still listed, so the launcher gets past its
  // test for support.
  Set(L"bts/device/name", Answer::Error(), L"print");
  // The first page reads as the sheet opens: the report comes before the sheet runs.
  ModalScript script(env.boxes());
  // The script has no OnDialog entry, because the sheet never gets as far as its modal loop. The
  // box names the page that failed.
  script.OnMessageBox(qwl::IDOK, L"Linux_BluetoothGeneralPP");
  EXPECT_EQ(run_BluetoothPS(rig.receiver, nullptr), qwl::IDCANCEL);
  // One failure, one box: the sheet must not report again what its page has already reported.
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_TRUE(Writes().empty());
}

// Puts the connection itself on the Bluetooth port. The name given to the base and the port set up
// in the simulator have to agree.
class BluetoothSheetOverItsModule : public BluetoothWindowTest {
 protected:
  BluetoothSheetOverItsModule() : BluetoothWindowTest(L"dev/bth/a") {
    rig.sim.EnsurePort(L"dev/bth/a", L"dev/ser/a");
    rig.sim.SetValue(L"/par/out/dev/bth/a", L"{}");
  }
};

TEST_F(BluetoothSheetOverItsModule, TheLocalPageShowsTheValuesAndChangesNothing) {
  // Leaves the local page as the only one for a system tree, so no other page can add writes.
  rig.sim.RemoveValue(L"/par/bt");
  CBluetoothPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog(kSheet)
      .Do([&](qwl::Window&) {
        auto* page = FindPage<CLinux_BluetoothGeneralPP>(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsOverBluetooth());
        EXPECT_EQ(page->GetDlgItemText(int(IDC_BT_NAME)), L"rover");
        // The enable box is in this list too, unlike the case of a module that is merely off:
        // switching it here would cut the connection in use.
        for (const qwl::UINT id : {IDC_BT_ENABLE, IDC_BT_NAME, IDC_BT_PIN, IDC_BT_SHOW_PIN, IDC_BT_ADDRESS})
          EXPECT_FALSE(Enabled(*page, int(id)));
        Sent();
      })
      .Click(qwl::IDOK)
      .EndsByItself();
  // OK still succeeds and closes the sheet, and although the local page was shown it writes none
  // of its three values.
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  EXPECT_TRUE(Writes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
