// The explorer's files page inside its sheet, over a pty to the simulated receiver, one poll of
// its worker at a time on the test clock: the splitter sizes and their memory, the file system's
// initialisation and the listing that follows it, an unmounted drive, the current drive, a file
// the receiver is writing, the keys, and leaving the page while the receiver is held.
#include <algorithm>
#include <fstream>
#include <set>
#include <atomic>
#include <thread>

#include "files_page_rig.h"
#include "qwl/harness/services.h"
#include "support/temp_dir.h"
#include "support/time_runner.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/explorer/CopyJobDlg.h"
#include "pellard/lock.h"
#include "qwl/menu.h"
#include "rcvlib/zqv/text.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using qwl::testing::ModalScript;

TEST(ExplorerFilesPaneSizes, WithoutStoredSizesTheFileListTakesTwoThirdsAndTheDriveListAThird) {
  struct Case {
    int width, height, column, driveList;
  };
  // A third is cut to a whole number before it is doubled: 310 / 3 = 103 gives 206, and 100 / 3 =
  // 33 gives 66. The width 2 shows the order of the steps, since 2 / 3 = 0 gives 0, while doubling
  // first would give 1.
  for (const Case c : {Case{310, 180, 206, 60}, Case{100, 50, 66, 16}, Case{2, 2, 0, 0}}) {
    const auto sizes = CExplorerFilesPP::DefaultPaneSizes(c.width, c.height);
    EXPECT_EQ(sizes.fileListWidth, c.column) << c.width;
    EXPECT_EQ(sizes.driveListHeight, c.driveList) << c.height;
  }
}

// Two sheets are opened one after the other, so the second can know the moved bars only from what
// the first one stored. The sizes are compared within 8 pixels, not exactly.
TEST_F(ExplorerFilesPage, TheSplitterStartsAtItsDefaultsAndTheMovedBarsAreUsedNextTime) {
  CExplorerFilesPP::PANE_SIZES moved{};
  Run([&](CExplorerFilesPP& page) {
    qwl::RECT client{};
    page.GetClientRect(&client);
    const auto defaults = CExplorerFilesPP::DefaultPaneSizes(client.right, client.bottom);
    EXPECT_NEAR(page.CurrentPaneSizes().fileListWidth, defaults.fileListWidth, 8);
    EXPECT_NEAR(page.CurrentPaneSizes().driveListHeight, defaults.driveListHeight, 8);
    // A quarter of the width and half of the height are far from the default two thirds and one
    // third, so falling back to the defaults cannot pass for remembering.
    page.SetPaneSizes({client.right / 4, client.bottom / 2});
    // Takes the sizes the splitter really holds after the move, which need not be exactly those
    // asked for. They are kept outside the action because the page is gone when the second sheet
    // runs.
    moved = page.CurrentPaneSizes();
  });
  Run([&](CExplorerFilesPP& page) {
    EXPECT_NEAR(page.CurrentPaneSizes().fileListWidth, moved.fileListWidth, 8);
    EXPECT_NEAR(page.CurrentPaneSizes().driveListHeight, moved.driveListHeight, 8);
  });
}

// The second number of fsinit is the progress: 40 shows as 40%, and 100 makes the file system
// ready. No listing may be sent before that.
TEST_F(ExplorerFilesPage, InitialisationShowsItsPercentThenTheDriveIsListedWithoutAUserAction) {
  rig.sim.SetValue(L"/par/stat/fsinit", L"{100,40}");
  Run([&](CExplorerFilesPP& page) {
    ASSERT_TRUE(PollUntil(page, [&] { return EmptyText(page) == L"Initializing: 40%"; }));
    EXPECT_FALSE(page.IsFileSystemReady());
    EXPECT_EQ(Listings(), 0u);
    rig.sim.SetValue(L"/par/stat/fsinit", L"{100,100}");
    // This poll only notices that the file system is ready; the listing belongs to the next one,
    // which is why the two are waited for separately.
    Polls(page, 1);
    EXPECT_TRUE(page.IsFileSystemReady());
    Polls(page, 1);
    EXPECT_EQ(Listings(), 1u) << "listed in the poll after the file system became ready";
    std::vector<std::wstring> names = Names(page);
    // Sorted here because the order in which the receiver lists its files is not what this test is
    // about.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"base \"2\".zqv", L"site1.zqv"}));
    EXPECT_EQ(EmptyText(page), L"");
  });
}

TEST_F(ExplorerFilesPage, ADriveOfSizeZeroSaysTheFileSystemIsNotMounted) {
  rig.sim.SetValue(L"/par/dev/blk/a/size", L"0");
  Run([&](CExplorerFilesPP& page) {
    ASSERT_TRUE(PollUntil(page, [&] { return EmptyText(page) == L"File system not mounted."; }));
    EXPECT_FALSE(page.IsFileSystemReady());
    EXPECT_EQ(Listings(), 0u);
  });
}

// The listing command is the same text for either drive, so a second listing alone would not prove
// the change; the path has to move from /blk/a to /blk/b as well. Three polls at most are allowed
// for both.
TEST_F(ExplorerFilesPage, ANewCurrentDriveChangesThePathAndListsAgain) {
  Run([&](CExplorerFilesPP& page) {
    ASSERT_TRUE(PollUntil(page, [&] { return Listings() == 1 && !Names(page).empty(); }));
    EXPECT_EQ(page.FilesView()->GetPath(), L"/blk/a");
    EXPECT_EQ(page.DriveView()->Letters(), (std::set<wchar_t>{L'a', L'b', L'c', L'd'}));
    rig.sim.SetValue(L"/par/dev/blk/cur/act", L"b");
    ASSERT_TRUE(PollUntil(page, [&] { return page.FilesView()->GetPath() == L"/blk/b" && Listings() == 2; }, 3));
  });
}

TEST_F(ExplorerFilesPage, TheSizeOfAFileTheReceiverWritesFollowsIt) {
  rig.sim.SetValue(L"/cur/file/a", L"live.zqv");
  rig.sim.SetValue(L"/sim/file/a/rate", L"100");
  Run([&](CExplorerFilesPP& page) {
    // Gives -1 while the file is not in the list, so a result of 0 or more tells that the row
    // exists, even if nothing has been written to it yet.
    auto liveSize = [&]() -> std::int64_t {
      for (const auto& f : page.FilesView()->Entries()) {
        if (f.name == L"live.zqv") return f.size;
      }
      return -1;
    };
    ASSERT_TRUE(PollUntil(page, [&] { return liveSize() >= 0; }));
    const std::int64_t first = liveSize();
    const std::uint64_t since = rig.clock->NowMs();
    ASSERT_TRUE(PollUntil(page, [&] { return rig.clock->NowMs() >= since + 2000; }, 40));
    // One more poll, so that the size is read after the two seconds are over and not just before
    // their end.
    Polls(page, 1);
    EXPECT_GE(liveSize(), first + 200) << "two seconds at 100 bytes a second";
    // The single listing is the one made when the page opened; the growing size has to come by
    // another way than listing the drive again.
    EXPECT_EQ(Listings(), 1u) << "the size follows without new listings";
  });
}

TEST_F(ExplorerFilesPage, ASortedListKeepsItsSortForANewListingAndAppendsALiveFileUnsorted) {
  Run([&](CExplorerFilesPP& page) {
    ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 2; }));
    CExplorerFilesView& view = *page.FilesView();
    // The first call sorts a column upwards and another call on the same column turns it round, so
    // two calls give descending and the third, further down, ascending again.
    view.SortByColumn(1);
    view.SortByColumn(1);  // "Size, B" descending
    EXPECT_EQ(Names(page).front(), L"site1.zqv");
    // Written straight into the simulator's files, so the list learns of it only from the listing
    // that the refresh asks for. Its 4000 bytes put it above 1500 and 20 in the descending order.
    rig.sim.Files().Write(L"/log/big.zqv", std::vector<std::uint8_t>(4000, 3));
    page.RequestRefresh();
    ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 3; }));
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"big.zqv", L"site1.zqv", L"base \"2\".zqv"}));
    view.SortByColumn(1);  // ascending
    rig.sim.SetValue(L"/cur/file/a", L"live.zqv");
    // At one byte a second the live file stays below the 20 bytes of the smallest stored file.
    // Sorted in ascending order it would come first, so finding it last shows that it was
    // appended.
    rig.sim.SetValue(L"/sim/file/a/rate", L"1");
    ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 4; }));
    EXPECT_EQ(Names(page).back(), L"live.zqv") << "the smallest, yet last";
  });
}

// The cycle runs from the drives to the information, then the files, then back to the drives. Keys
// go to the page in the form in which a pane forwards them, so the focus is checked after each
// one.
TEST_F(ExplorerFilesPage, TabCyclesThePanesAndEscapeEndsTheSheet) {
  const int result = Run([&](CExplorerFilesPP& page) {
    page.DriveView()->List().SetFocus();
    const qwl::Window* order[] = {&page.InfoView()->List(), &page.FilesView()->List(), &page.DriveView()->List()};
    for (const qwl::Window* next : order) {
      Key(page, qwl::VK_TAB);
      EXPECT_EQ(qwl::Window::GetFocus(), next);
    }
    // Closes the sheet from inside the action; Run() then finds the sheet closed and sends no
    // Escape of its own.
    Key(page, qwl::VK_ESCAPE);
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
}

TEST_F(ExplorerFilesPage, LeavingThePageWhileACopyHoldsTheReceiverNeitherBlocksNorPollsAfter) {
  // A stick gives the sheet its pages; its settings page reads once, as it is first shown, and
  // after that is a page that does not talk to the receiver.
  rig.sim.SetValue(L"/par/dev/blk/ms/fs/mount", L"on");
  for (const wchar_t* setting : {L"active", L"overwrite", L"autocopy", L"autodownload"}) {
    rig.sim.SetValue(std::wstring(L"/par/dev/blk/ms/") + setting, L"off");
  }
  Run([&](CExplorerFilesPP& page) {
    auto* sheet = dynamic_cast<qwl::PropertySheet*>(page.GetParent());
    ASSERT_NE(sheet, nullptr);
    auto* quiet = FindPage<CExplorerUMSCfgPP>(*sheet);
    ASSERT_NE(quiet, nullptr);
    // Shown once in advance so that its reading is done. Otherwise its own commands would mix with
    // those counted at the end, and it would need the receiver while the copier holds it.
    sheet->SetActivePage(quiet);
    ASSERT_TRUE(quiet->IsLoaded());
    sheet->SetActivePage(&page);
    Polls(page, 1);
    // The two flags are the handshake with the copier: held says that it owns the receiver's lock,
    // release tells it to let go. They are atomic because two threads use them.
    std::atomic<bool> held{false}, release{false};
    std::thread copier([&] {
      const ferrox::test::TestSideThread side;
      // Stands in for a running copy: the lock is kept until the thread leaves this scope, so a
      // poll started meanwhile cannot get at the receiver.
      pellard::CLockerP<corvel::IReceiver> hold(rig.receiver.get());
      held = true;
      while (!release) std::this_thread::yield();
    });
    // The lock must be taken before the clock moves; a poll that started earlier could finish
    // normally and the page would have nothing to wait for.
    ASSERT_TRUE(RunUntil([&] { return held.load(); }));
    {
      // The poll waits for the receiver; the page waits, bounded, for the poll, time running.
      TimeRunner time(rig.clock.clock());
      // From here a poll is under way and stuck on the lock, which is the moment at which the page
      // is left.
      ASSERT_TRUE(RunUntil([&] { return page.IsPolling(); }));
      // Whatever is sent from here is the files page's.
      sheet->SetActivePage(quiet);
      // The change of page has to return while the lock is still held, as release is set only
      // further down. A wait without a bound would hang the test here.
      EXPECT_NE(sheet->GetActivePage(), &page);
    }
    release = true;
    copier.join();
    // The stuck poll may still finish once the lock is free, so its end is awaited and its
    // commands are dropped before the counting starts.
    ASSERT_TRUE(RunUntil([&] { return !page.IsPolling(); }));
    Sent();
    const std::uint64_t polls = page.PollCount();
    {
      TimeRunner time(rig.clock.clock());
      // Twenty poll periods pass on the test clock, time enough for a timer that was left running
      // to show itself in the poll count or in the commands.
      ASSERT_TRUE(RunUntil([&] { return time.Moved() >= 20 * CExplorerFilesPP::kPollMs; }));
    }
    EXPECT_EQ(page.PollCount(), polls);
    EXPECT_TRUE(Sent().empty()) << "no command while another page is shown";
  });
}

TEST(ExplorerFilesMenu, EachCommandIsEnabledByItsConditions) {
  using View = CExplorerFilesView;
  struct Case {
    bool ready, recoverySupported, recoveryOn, selected, stick;
    // The last flag places the mark between the two modes: true marks recovery, false marks
    // normal.
    View::MENU_STATE state;  // refresh, delete, download, upload, copy to stick, normal, recovery, marked
  };
  // Reading down the rows: recovery mode takes away delete and upload but leaves download; without
  // a selection delete, download and copy to stick go, while upload stays; without a stick only
  // the copy to it goes. A file system that is not ready greys all the file commands, yet the two
  // modes stay as they are, with recovery following recoverySupported alone.
  const Case cases[] = {
      {true, false, false, true, true, {true, true, true, true, true, true, false, false}},
      {true, true, true, true, true, {true, false, true, false, true, true, true, true}},
      {true, true, false, false, true, {true, false, false, true, false, true, true, false}},
      {true, false, false, true, false, {true, true, true, true, false, true, false, false}},
      {false, true, false, true, true, {false, false, false, false, false, true, true, false}},
  };
  for (const Case& c : cases) {
    View::CAPABILITIES caps;
    caps.recoverySupported = c.recoverySupported;
    caps.recoveryOn = c.recoveryOn;
    caps.stickMounted = c.stick;
    // The flags are printed as digits in the order ready, supported, on, selected, stick, so 11011
    // in a failure names the second row.
    EXPECT_TRUE(View::MenuState(c.ready, caps, c.selected) == c.state)
        << c.ready << c.recoverySupported << c.recoveryOn << c.selected << c.stick;
  }
}

TEST(ExplorerFilesUpload, TheReceiverNameFollowsTheExtensionAndTheReceiversKind) {
  struct Case {
    const wchar_t* local;
    bool icommLocal;
    const wchar_t* name;
  };
  // The local folder is replaced by /log/ in each case. The zqv extension is recognised in
  // capitals too and is dropped or kept as icommLocal says; another extension is kept, and a name
  // without one gets .zqv.
  for (const Case c : {Case{L"/h/site1.ZQV", false, L"/log/site1"}, Case{L"/h/site1.ZQV", true, L"/log/site1.ZQV"},
                       Case{L"/h/site2.wyn", false, L"/log/site2.wyn"}, Case{L"/h/site3", false, L"/log/site3.zqv"}}) {
    EXPECT_EQ(CExplorerFilesView::UploadName(c.local, c.icommLocal), c.name) << c.local << c.icommLocal;
  }
}

TEST_F(ExplorerFilesPage, TheMenuMarksNormalAndGreysRecoveryOnAReceiverWithoutIt) {
  Run([&](CExplorerFilesPP& page) {
    ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 2; }));
    const qwl::MenuModel menu = OpenMenu(page);
    EXPECT_TRUE(menu.GetMenuState(ID_FILES_MODE_RECOVERY, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(ID_FILES_MODE_NORMAL, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(ID_FILES_MODE_NORMAL, qwl::MF_BYCOMMAND) & qwl::MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(ID_FILES_DELETE, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) << "no row selected";
    EXPECT_FALSE(menu.GetMenuState(ID_FILES_UPLOAD, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
    // Empties the record of commands, so that the check below sees only what choosing Normal
    // sends.
    Sent();
    OpenMenu(page, ID_FILES_MODE_NORMAL);
    // The comma after the parameter's name is part of the search, because a set has its value
    // there; a plain print of the parameter does not match.
    EXPECT_TRUE(SentWith(rig, L"dev/blk/a/removed,").empty()) << "Normal does nothing without recovery";
  });
}

TEST_F(ExplorerFilesPage, InRecoveryModeDeleteAndUploadAreGreyedAndNormalSwitchesBack) {
  // Set before the sheet opens, so the page meets a receiver that is already in recovery mode.
  rig.sim.SetValue(L"/par/dev/blk/a/removed", L"on");
  Run([&](CExplorerFilesPP& page) {
    ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 2; }));
    // With a row selected, the missing selection cannot be what greys Delete; only the mode is
    // left as the reason.
    Select(page, {0});
    const qwl::MenuModel menu = OpenMenu(page);
    for (const qwl::UINT id : {ID_FILES_DELETE, ID_FILES_UPLOAD}) {
      EXPECT_TRUE(menu.GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) << id;
    }
    EXPECT_TRUE(menu.GetMenuState(ID_FILES_MODE_RECOVERY, qwl::MF_BYCOMMAND) & qwl::MF_CHECKED);
    const std::size_t listings = Listings();
    OpenMenu(page, ID_FILES_MODE_NORMAL);
    EXPECT_EQ(rig.sim.GetValue(L"/par/dev/blk/a/removed"), L"off");
    // Leaving recovery mode has to bring a new listing without a refresh by the user, hence the
    // count taken before the command.
    ASSERT_TRUE(PollUntil(page, [&] { return Listings() > listings; }));
  });
}

TEST_F(ExplorerFilesPage, DeletingRowsTwoAndFiveOfSixRemovesThemInOrderWithoutANewListing) {
  // Four files join the two from the fixture, which makes the six rows.
  for (int i = 3; i <= 6; ++i) {
    rig.sim.Files().Write(L"/log/n" + std::to_wstring(i) + L".zqv", std::vector<std::uint8_t>(std::size_t(i), 1));
  }
  Run(
      [&](CExplorerFilesPP& page) {
        ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 6; }));
        const std::vector<std::wstring> before = Names(page);
        const std::size_t listings = Listings();
        // Rows count from 0, so 1 and 4 are the second and the fifth.
        Select(page, {1, 4});
        Sent();
        OpenMenu(page, ID_FILES_DELETE);
        std::vector<std::wstring> removes;
        for (const std::wstring& c : Sent()) {
          if (c.rfind(L"remove,", 0) == 0) removes.push_back(c);
        }
        ASSERT_EQ(removes.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
          // The command carries the name in its escaped form. One of the fixture's names contains
          // quotes, so the plain name would not be found if that file stood in a chosen row.
          EXPECT_NE(removes[k].find(corvel::zqv::EscapeValue(before[k == 0 ? 1 : 4])), std::wstring::npos) << removes[k];
        }
        std::vector<std::wstring> left = before;
        // The higher index goes first; erasing row 1 before it would move the fifth name to index
        // 3.
        left.erase(left.begin() + 4);
        left.erase(left.begin() + 1);
        EXPECT_EQ(Names(page), left);
        // The rows are taken out of the list itself. Two further polls give a listing that was
        // merely put off the chance to show up.
        Polls(page, 2);
        EXPECT_EQ(Listings(), listings);
      },
      {{qwl::IDYES, L"Confirm deletion."}});
}

TEST_F(ExplorerFilesPage, ARefusedRemovalIsReportedAndWhatIsLeftIsListedAgain) {
  rig.sim.Files().Write(L"/log/third.zqv", std::vector<std::uint8_t>(5, 1));
  Run(
      [&](CExplorerFilesPP& page) {
        ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 3; }));
        const std::vector<std::wstring> names = Names(page);
        Select(page, {0, 1, 2});
        // Names and selection still hold all three files, so the deletion removes the first, fails
        // at the second and stops there without trying the third.
        rig.sim.Files().Remove(L"/log/" + names[1]);  // gone behind the list's back: refused
        const std::size_t listings = Listings();
        OpenMenu(page, ID_FILES_DELETE);
        // The failure makes the list out of date, so here, unlike after a deletion that succeeds,
        // a new listing is needed; it finds just the third file.
        ASSERT_TRUE(PollUntil(page, [&] { return Listings() > listings && Names(page).size() == 1; }));
        EXPECT_EQ(Names(page), std::vector<std::wstring>{names[2]}) << "the first stays removed";
      },
      {{qwl::IDYES, L"Confirm deletion."}, {qwl::IDOK, L""}});
}

}  // namespace
}  // namespace tessanlib::testing

namespace tessanlib::testing {
namespace {

// A download from the file list: the receiver's blocks take their time on a 115200 baud wire (on
// the test clock), so the dialog's Elapsed and Remaining show that time as it runs; the dialog
// closes as the last block lands, and a notice says that the download is done and where to.
TEST_F(ExplorerFilesPage, ADownloadShowsItsRunningTimesAndEndsWithANotice) {
  // 48 KB at 11520 bytes a second take about 4.27 s. The term i >> 9 is the number of the 512-byte
  // block and shifts the pattern by one for each block. As the pattern alone repeats every 256
  // bytes, a block written twice or in the wrong place would otherwise compare equal.
  std::vector<std::uint8_t> bytes(48 * 1024);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 13 + (i >> 9));
  rig.sim.Files().Write(L"/log/big.zqv", bytes);
  CTessanGlobalSettings::Ref().SetDTPBlockSize(512);
  CTessanGlobalSettings::Ref().SetDTPTimeout(5);
  // Ten bits a byte at 115200 baud.
  rig.sim.Files().SetWireTime([&](std::size_t n) { rig.clock.clock().Advance(n * 10 * 1000 / 115200); });
  ferrox::test::TempDir folder;
  auto folders = std::make_shared<qwl::testing::ScriptedFolderDialogs>();
  // The folder the user would pick. The scripted service answers in place of the real folder
  // dialog for as long as folderSlot lives.
  folders->answers.push_back(folder.wide());
  const qwl::ScopedService<qwl::FolderDialogService> folderSlot(folders);
  std::set<std::wstring> elapsed, remaining;
  // The sheet is run by hand because Run() can only expect message boxes after it, and here the
  // copy dialog has to be watched as well.
  CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
  auto* page = FindPage<CExplorerFilesPP>(sheet);
  ASSERT_NE(page, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverFileExplorerPS")
      .Do([&](qwl::Window&) {
        Show(sheet, *page);
        ASSERT_TRUE(PollUntil(*page, [&] { return Names(*page).size() == 3; }));
        const auto names = Names(*page);
        // The row is looked up by name, since the position of the new file depends on the order of
        // the listing.
        const auto at = std::find(names.begin(), names.end(), L"big.zqv");
        ASSERT_NE(at, names.end());
        Select(*page, {int(at - names.begin())});
        OpenMenu(*page, ID_FILES_DOWNLOAD);
        Key(*page, qwl::VK_ESCAPE);
      })
      .EndsByItself();
  script.OnDialog("CCopyFilesDlg")
      .Do([&](qwl::Window& w) {
        auto& dialog = dynamic_cast<CCopyJobDlg&>(w);
        // The blocks move time themselves; once the transfer has ended the copier's pings that
        // put the line back end by their time-outs.
        ferrox::test::TimeRunner after(rig.clock.clock(), [&] { return !rig.sim.Files().Transfers().empty(); });
        const QString shots = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
        // The condition doubles as the sampler: at each check it records both texts, and it ends
        // the wait when the dialog has stopped running. The sets keep each different text once.
        EXPECT_TRUE(RunUntil([&] {
          // Worked out before the insertion below; afterwards the text would already be in the set
          // and the picture would never be taken.
          const bool firstAtTwo = dialog.ElapsedText() == L"00:00:02" && !elapsed.count(L"00:00:02");
          elapsed.insert(std::wstring(dialog.ElapsedText()));
          remaining.insert(std::wstring(dialog.RemainingText()));
          if (firstAtTwo && !shots.isEmpty())
            qwl::testing::SaveScreenshot(dialog.GetWidget(), shots + QStringLiteral("/explorer-download-running.png"));
          return !StillRunning(dialog);
        }, 30000));
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"is complete");
  sheet.DoModal();
  EXPECT_EQ(script.Remaining(), 0u);
  std::ifstream in(folder / "big.zqv", std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
  // About 4.3 s on the wire: the times run through whole seconds. The blocks move time on the
  // simulator's thread, so a busy UI thread may see a second go by unshown: an earlier time and
  // the last one are what it must have shown.
  elapsed.erase(L"");
  remaining.erase(L"");
  // The times have a fixed width with leading zeros, so comparing them as text orders them as
  // times.
  EXPECT_TRUE(std::any_of(elapsed.begin(), elapsed.end(), [](const std::wstring& t) { return t < L"00:00:04"; }))
      << "Elapsed moved through the seconds";
  EXPECT_TRUE(elapsed.count(L"00:00:04")) << "the transfer's time";
  // Two different texts prove a change, and the check after this one that it was not zero all
  // along.
  EXPECT_GE(remaining.size(), 2u) << "Remaining counted down";
  EXPECT_TRUE(std::any_of(remaining.begin(), remaining.end(), [](const std::wstring& t) { return t != L"00:00:00"; }));
}

}  // namespace
}  // namespace tessanlib::testing
