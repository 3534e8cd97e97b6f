// The USB stick's pages inside the explorer sheet, over a pty to the simulated receiver whose
// stick the tests plug and pull, the page's worker on the test clock: the list that follows the
// stick by itself, the deletion of rows, the sorting, a refresh while a copy holds the receiver,
// the errors; the settings page's greyed boxes, its writes, and the information dialog it opens.
#include <atomic>
#include <thread>

#include "explorer_rig.h"
#include "pellard/lock.h"
#include "qwl/menu.h"
#include "simulator/lib/files/stick.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/ExplorerUMSCfgPP.h"
#include "tessanlib/explorer/ExplorerUMSFilesPP.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"
#include "tessanlib/explorer/UMSResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using ferrox::sim::Fault;
using ferrox::sim::STICK_FILE;
using Page = CExplorerUMSFilesPP;

constexpr wchar_t kListing[] = L"print,/ms/&[name,size,time]";

class UmsPages : public SettingsPageTest {
 protected:
  UmsPages() : SettingsPageTest("explorer.xml") { ferrox::sim::PullStick(rig.sim); }

  static std::vector<STICK_FILE> Files() {
    return {{L"b.zqv", 1500, L"2026Y03M01D08h00m00s"},
            {L"a.zqv", 3000000000ull, L"2026Y03M02D08h00m00s"},
            {L"C.zqv", 20, L"2026Y02M01D08h00m00s"}};
  }
  // Opens the sheet on the page of type P and runs act there; the boxes must show in turn.
  template <class P>
  int Run(const std::function<void(P&)>& act, bool ok = false, const std::vector<std::wstring>& boxes = {}) {
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    return RunSheetPage<P>(sheet, "CReceiverFileExplorerPS", ok, act, boxes);
  }
  static std::vector<std::wstring> Column(Page& page, int column) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < page.List().GetItemCount(); ++i) texts.push_back(page.List().GetItemText(i, column));
    return texts;
  }
  // Whether done holds within the worker's next looks at the stick, a second apart on the test
  // clock: the one under way may have missed the change, and on a loaded machine the refresh it
  // asks for may show only after the next look has started.
  bool WithinTheNextLooks(const std::function<bool()>& done) {
    return PollUntil(L"print,dev/blk/ms/fs/mount", Page::kPollMs, done, 3);
  }
  // The worker's first look is over and what it asked for is shown.
  static void Settle(Page& page) {
    ASSERT_TRUE(RunUntil([&] { return page.PollCount() >= 1 && !page.IsPolling(); }));
    qwl::MessageQueue::DispatchPending();
  }
  static void Command(qwl::Window& page, qwl::UINT id) { page.SendMessage(qwl::WM_COMMAND, id, 0); }
  static void Select(Page& page, std::initializer_list<int> rows) {
    for (const int r : rows) page.List().SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  }
};

// Without a stick the empty list reads "File system not mounted.", a line of the list, no box.
TEST_F(UmsPages, APluggedStickIsListedWithinASecondAndAHalfAndAPulledOneEmptiesTheListWithoutABox) {
  Run<Page>([&](Page& page) {
    EXPECT_EQ(page.List().GetItemCount(), 0);
    ferrox::sim::PlugStick(rig.sim, Files());
    EXPECT_TRUE(WithinTheNextLooks([&] { return page.List().GetItemCount() == 3; }));
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"C.zqv", L"a.zqv", L"b.zqv"}));
    EXPECT_EQ(Column(page, 1), (std::vector<std::wstring>{L"20", L"3000000000", L"1500"})) << "in full above 2^31";
    EXPECT_EQ(page.List().GetDefaultText(), L"");
    ferrox::sim::PullStick(rig.sim);
    EXPECT_TRUE(WithinTheNextLooks([&] { return page.List().GetItemCount() == 0 && page.IsNotMounted(); }))
        << page.List().GetItemCount() << " rows, not mounted: " << page.IsNotMounted();
    // The empty list says why it is empty.
    EXPECT_EQ(page.List().GetDefaultText(), L"File system not mounted.");
    // Nothing more to show: the polls go on quietly.
    const std::size_t listings = CountOf(kListing);
    NextPoll(L"print,dev/blk/ms/fs/mount", Page::kPollMs);
    NextPoll(L"print,dev/blk/ms/fs/mount", Page::kPollMs);
    EXPECT_EQ(CountOf(kListing), listings);
  });
  EXPECT_EQ(env.boxes().Boxes().size(), 0u);
}

TEST_F(UmsPages, AFileTheReceiverCopiesOntoTheStickIsListedByItself) {
  ferrox::sim::PlugStick(rig.sim, Files());
  Run<Page>([&](Page& page) {
    ASSERT_EQ(page.List().GetItemCount(), 3);
    ferrox::sim::AddStickFile(rig.sim, {L"d.zqv", 7, L"2026Y03M03D08h00m00s"});
    EXPECT_TRUE(WithinTheNextLooks([&] { return page.List().GetItemCount() == 4; }));
  });
}

TEST_F(UmsPages, AStickThatGoesMidListingEmptiesTheListWithoutABox) {
  ferrox::sim::PlugStick(rig.sim, Files());
  Run<Page>([&](Page& page) {
    ASSERT_EQ(page.List().GetItemCount(), 3);
    // Mounted at the first question, gone at the second.
    rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/ms", L"print", L"{3,,file system not mounted}"));
    EXPECT_TRUE(PollUntil([&] { return page.List().GetItemCount() == 0 && page.IsNotMounted(); }, Page::kPollMs));
    EXPECT_TRUE(StillRunning(*page.GetParent()));
  });
  EXPECT_EQ(env.boxes().Boxes().size(), 0u);
}

TEST_F(UmsPages, ThreeRowsDeletedAskOnceAndRemoveInRowOrderThenListOnce) {
  ferrox::sim::PlugStick(rig.sim, Files());
  Run<Page>(
      [&](Page& page) {
        Settle(page);
        ASSERT_EQ(page.List().GetItemCount(), 3);
        Select(page, {0, 1, 2});
        Sent();
        runningScript->OnMessageBox(qwl::IDYES, L"Confirm deletion.");
        Command(page, ID_UMS_DELETE);
        std::vector<std::wstring> removes;
        std::size_t listings = 0;
        for (const std::wstring& c : Sent()) {
          if (c.rfind(L"remove,", 0) == 0) removes.push_back(c);
          if (c == kListing) ++listings;
        }
        EXPECT_EQ(removes, (std::vector<std::wstring>{L"remove,\"/ms/C.zqv\"", L"remove,\"/ms/a.zqv\"",
                                                      L"remove,\"/ms/b.zqv\""}));
        EXPECT_EQ(listings, 1u);
        EXPECT_EQ(page.List().GetItemCount(), 0);
      });
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(UmsPages, DeleteWithoutARowAsksNothingAndRemovesNothing) {
  ferrox::sim::PlugStick(rig.sim, Files());
  Run<Page>([&](Page& page) {
    Sent();
    Command(page, ID_UMS_DELETE);
    EXPECT_TRUE(WritesOf(Sent()).empty());
    EXPECT_EQ(page.List().GetItemCount(), 3);
  });
  EXPECT_EQ(env.boxes().Boxes().size(), 0u);
}

TEST_F(UmsPages, ColumnsSortUpThenDownAndARefreshClearsTheMark) {
  ferrox::sim::PlugStick(rig.sim, Files());
  Run<Page>([&](Page& page) {
    const struct {
      int column;
      std::vector<std::wstring> names;
    } clicks[] = {{0, {L"a.zqv", L"b.zqv", L"C.zqv"}},
                  {0, {L"C.zqv", L"b.zqv", L"a.zqv"}},
                  {1, {L"a.zqv", L"b.zqv", L"C.zqv"}},  // the direction stays with the new column
                  {2, {L"a.zqv", L"b.zqv", L"C.zqv"}},
                  {2, {L"C.zqv", L"b.zqv", L"a.zqv"}}};
    for (const auto& click : clicks) {
      page.SortByColumn(click.column);
      EXPECT_EQ(Column(page, 0), click.names) << "column " << click.column;
    }
    Command(page, ID_UMS_REFRESH);
    int column = 0;
    quilmet::CHeaderCtrlEx::ESortingMark mark = quilmet::CHeaderCtrlEx::smUp;
    page.List().GetHeaderCtrlEx().GetSortingMark(column, mark);
    EXPECT_EQ(mark, quilmet::CHeaderCtrlEx::smNone);
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"C.zqv", L"a.zqv", L"b.zqv"}));
  });
}

TEST(UmsFilesRows, TheComparisonReadsItsCopyAndAnIndexOutsideItComparesEqual) {
  std::vector<corvel::RECEIVER_FILE> files(2);
  files[0] = {L"Alpha", 5, {}};
  files[1] = {L"beta", 3000000000ll, {}};
  files[0].time.wYear = 2026;
  files[1].time.wYear = 2025;
  const struct {
    int column;
    std::uintptr_t a, b;
    bool ascending;
    int expected;
  } cases[] = {{0, 0, 1, true, -1}, {0, 0, 1, false, 1}, {1, 1, 0, true, 1}, {2, 0, 1, true, 1},
               {3, 0, 1, true, 0},  {0, 0, 7, true, 0},  {1, 9, 1, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Page::CompareRows(files, c.a, c.b, c.column, c.ascending), c.expected)
        << c.column << " " << c.a << " " << c.b;
  }
}

TEST_F(UmsPages, ARefreshWhileACopyHoldsTheReceiverSaysSoAndTheListFollowsOnceItIsFree) {
  ferrox::sim::PlugStick(rig.sim, Files());
  Run<Page>(
      [&](Page& page) {
        ASSERT_EQ(page.List().GetItemCount(), 3);
        std::atomic<bool> held{false}, release{false};
        std::thread copier([&] {
          const ferrox::test::TestSideThread side;
          pellard::CLockerP<corvel::IReceiver> hold(rig.receiver.get());
          held = true;
          while (!release) std::this_thread::yield();
        });
        ASSERT_TRUE(RunUntil([&] { return held.load(); }));
        // The refresh the worker asks for neither waits behind the copy nor tells: it stays asked
        // for, the rows as they were.
        page.SendMessage(Page::WM_REFRESH_FILES, 0, 0);
        EXPECT_TRUE(page.IsRefreshRequested());
        EXPECT_EQ(page.List().GetItemCount(), 3);
        ferrox::sim::AddStickFile(rig.sim, {L"d.zqv", 7, L"2026Y03M03D08h00m00s"});
        {
          // A person's refresh does not wait behind the copy either: it tells at once and returns.
          TimeRunner time(rig.clock.clock());
          Command(page, ID_UMS_REFRESH);
          EXPECT_LT(time.Moved(), rig.mate->GetDefaultTimeout()) << "the refresh waited for the receiver";
        }
        EXPECT_TRUE(StillRunning(*page.GetParent()));
        EXPECT_TRUE(page.IsRefreshRequested());
        release = true;
        copier.join();
        EXPECT_TRUE(PollUntil([&] { return page.List().GetItemCount() == 4; }, Page::kPollMs));
        EXPECT_FALSE(page.IsRefreshRequested());
      },
      false, {L"The receiver is busy; the list will be refreshed."});
}

TEST_F(UmsPages, AListErrorOtherThanNotMountedIsOneBoxAndEndsTheSheet) {
  ferrox::sim::PlugStick(rig.sim, Files());
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/ms", L"print", L"{3,,device error}"));
  const int result = Run<Page>([&](Page& page) { EXPECT_FALSE(StillRunning(*page.GetParent())); }, false,
                               {L"device error"});
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_FALSE(pageStayed);
}

// The worker's refresh, posted while a person's read was under way, finds the sheet ended by that
// read's error: it reads nothing more (on a receiver that stopped answering, one more time-out).
TEST_F(UmsPages, ARefreshPostedBeforeAReadEndedTheSheetReadsNothing) {
  ferrox::sim::PlugStick(rig.sim, Files());
  std::size_t atEnd = 0;
  Run<Page>(
      [&](Page& page) {
        Settle(page);
        rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/ms", L"print", L"{3,,device error}"));
        page.PostMessage(Page::WM_REFRESH_FILES, 0, 0);
        Command(page, ID_UMS_REFRESH);
        ASSERT_FALSE(StillRunning(*page.GetParent()));
        atEnd = rig.sim.LogSize();
        qwl::MessageQueue::DispatchPending();
        EXPECT_EQ(ferrox::test::Commands(rig.sim, atEnd), std::vector<std::wstring>{});
      },
      false, {L"device error"});
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(UmsPages, TheDeviceInfoCommandOpensTheInformationDialog) {
  ferrox::sim::PlugStick(rig.sim, Files());
  bool opened = false;
  Run<Page>([&](Page& page) {
    runningScript->OnDialog("CUMSDeviceInfoDlg").Do([&](qwl::Window&) { opened = true; }).End(qwl::IDCANCEL);
    Command(page, ID_UMS_DEVICE_INFO);
  });
  EXPECT_TRUE(opened);
}

// --- the settings page -----------------------------------------------------------------------------

using Cfg = CExplorerUMSCfgPP;

class UmsCfgPage : public UmsPages {
 protected:
  void Seed(const wchar_t* active, const wchar_t* overwrite, const wchar_t* autocopy, const wchar_t* autodownload) {
    Set(L"dev/blk/ms/active", active);
    Set(L"dev/blk/ms/overwrite", overwrite);
    Set(L"dev/blk/ms/autocopy", autocopy);
    Set(L"dev/blk/ms/autodownload", autodownload);
  }
  // The writes of the stick's settings among commands (the sheet's first page writes its own).
  static std::vector<std::wstring> StickWrites(const std::vector<std::wstring>& commands) {
    std::vector<std::wstring> writes;
    for (const std::wstring& c : WritesOf(commands)) {
      if (c.rfind(L"set,dev/blk/ms/", 0) == 0) writes.push_back(c);
    }
    return writes;
  }
  static std::vector<std::wstring> Sets(const wchar_t* a, const wchar_t* o, const wchar_t* c, const wchar_t* d) {
    return {std::wstring(L"set,dev/blk/ms/active,") + a, std::wstring(L"set,dev/blk/ms/overwrite,") + o,
            std::wstring(L"set,dev/blk/ms/autocopy,") + c, std::wstring(L"set,dev/blk/ms/autodownload,") + d};
  }
};

TEST_F(UmsCfgPage, AnInactiveStickGreysTheThreeBoxesWithTheirValuesAndOkWritesAllFour) {
  Seed(L"off", L"on", L"off", L"on");
  std::vector<std::wstring> writes;
  Run<Cfg>(
      [&](Cfg& page) {
        EXPECT_FALSE(Checked(page, IDC_UMS_ACTIVE));
        const struct {
          int id;
          bool checked;
        } boxes[] = {{IDC_UMS_OVERWRITE, true}, {IDC_UMS_AUTOCOPY, false}, {IDC_UMS_AUTODOWNLOAD, true}};
        for (const auto& b : boxes) {
          EXPECT_FALSE(Enabled(page, b.id)) << b.id;
          EXPECT_EQ(Checked(page, b.id), b.checked) << b.id;
        }
        EXPECT_TRUE(Enabled(page, IDC_UMS_ACTIVE));
        EXPECT_FALSE(Enabled(page, IDC_UMS_APPLY_NOW));
      },
      true);
  EXPECT_EQ(StickWrites(Sent()), Sets(L"off", L"on", L"off", L"on"));
}

TEST_F(UmsCfgPage, ApplyNowWritesTheFourInOrderAndGreysItselfAndCancelWritesNothingMore) {
  Seed(L"off", L"off", L"on", L"off");
  Run<Cfg>([&](Cfg& page) {
    Click(page, IDC_UMS_ACTIVE);
    for (const int id : {IDC_UMS_OVERWRITE, IDC_UMS_AUTOCOPY, IDC_UMS_AUTODOWNLOAD}) EXPECT_TRUE(Enabled(page, id));
    EXPECT_TRUE(Enabled(page, IDC_UMS_APPLY_NOW));
    Click(page, IDC_UMS_OVERWRITE);
    Sent();
    Click(page, IDC_UMS_APPLY_NOW);
    EXPECT_EQ(StickWrites(Sent()), Sets(L"on", L"on", L"on", L"off"));
    EXPECT_FALSE(Enabled(page, IDC_UMS_APPLY_NOW));
  });
  EXPECT_TRUE(pageStayed);
  EXPECT_TRUE(StickWrites(Sent()).empty()) << "Cancel writes nothing";
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/blk/ms/overwrite").value_or(L""), L"on");
}

TEST_F(UmsCfgPage, AFailedReadGreysTheBoxesReportsOnceAndEndsTheSheet) {
  Seed(L"on", L"on", L"on", L"on");
  Set(L"dev/blk/ms/autocopy", Answer::Error(), L"print");
  const int result = Run<Cfg>([&](Cfg& page) { EXPECT_FALSE(page.IsLoaded()); }, false, {L"busy"});
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

}  // namespace
}  // namespace tessanlib::testing
