// The files page's drive list and drive information over a pty to the simulated receiver: which
// drives are listed and marked current, their icons, the properties of the selected drive, the
// menu's rules, and each menu command with what the receiver does after it (a drive mounting,
// checking, formatting, the memory emptied).
#include <optional>
#include <set>

#include "files_page_rig.h"
#include "rcvlib/zqv/text.h"
#include "support/data_folder.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using View = CExplorerDriveView;

TEST(ExplorerDriveMenu, MountAndCheckItemsFollowTheDrivesState) {
  struct Case {
    const char* what;
    std::optional<int> state;
    bool mount, unmount, exportDrive, start, stop;
  };
  // The state numbers are those the view keeps for the drive's mode. An exported drive (4) can be
  // mounted or unmounted but not exported again, and stopping is offered only while checking (6).
  // A state not yet read turns all five items off, unlike 0, which is a known "off".
  const Case cases[] = {
      {"off", 0, true, false, true, false, false},        {"used", 1, false, true, true, true, false},
      {"mounting", 2, false, false, false, false, false}, {"export", 4, true, true, false, false, false},
      {"checking", 6, false, false, false, false, true},  {"not read", std::nullopt, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    View::DRIVE_STATE d;
    d.letter = L'b';
    d.state = c.state;
    const View::MENU_STATE s = View::MenuState(true, d);
    EXPECT_EQ(s.mount, c.mount) << c.what;
    EXPECT_EQ(s.unmount, c.unmount) << c.what;
    EXPECT_EQ(s.exportDrive, c.exportDrive) << c.what;
    EXPECT_EQ(s.start, c.start) << c.what;
    EXPECT_EQ(s.stop, c.stop) << c.what;
    // Formatting does not depend on the state: the item stays enabled even while the state has not
    // been read.
    EXPECT_TRUE(s.format) << c.what;
  }
}

TEST(ExplorerDriveMenu, DeleteAllAutoCheckAndTheCurrentDriveFollowTheirFields) {
  struct Case {
    const char* what;
    bool ready;
    View::DRIVE_STATE d;
    bool deleteAll, autoCheck, autoMarked, current;
    int mark;
  };
  // After the letter come the size, the file count, whether deleted files are shown, the automatic
  // check, the state and the current drive. Delete all needs a ready file system, at least one
  // file and deleted files hidden. The automatic check needs a value that was read and a size
  // above 0; in the last row its mark stays although the item is disabled.
  const Case cases[] = {
      {"all there", true, {L'b', 8, 3, false, true, 1, 2}, true, true, true, true, 2},
      {"file system not ready", false, {L'b', 8, 3, false, false, 1, 0}, false, true, false, true, 0},
      {"no file in the memory", true, {L'b', 8, 0, false, false, 1, {}}, false, true, false, false, -1},
      {"deleted files shown", true, {L'b', 8, 3, true, {}, 1, {}}, false, false, false, false, -1},
      {"a drive of size 0", true, {L'c', 0, 3, false, true, 0, {}}, true, false, true, false, -1},
  };
  for (const Case& c : cases) {
    const View::MENU_STATE s = View::MenuState(c.ready, c.d);
    EXPECT_EQ(s.deleteAll, c.deleteAll) << c.what;
    EXPECT_EQ(s.autoCheck, c.autoCheck) << c.what;
    EXPECT_EQ(s.autoCheckMarked, c.autoMarked) << c.what;
    EXPECT_EQ(s.currentDrive, c.current) << c.what;
    // An empty current drive gives -1, no mark at all, whereas 0 is a real choice with its own
    // mark.
    EXPECT_EQ(s.currentMark, c.mark) << c.what;
  }
  View::DRIVE_STATE none;  // no drive selected: what the gathering reads without a letter
  none.fileCount = 3;
  none.currentDrive = 0;
  const View::MENU_STATE s = View::MenuState(true, none);
  // Comparing the whole structure checks all items at once: two are enabled without a drive, and
  // the mark is on choice 0.
  EXPECT_EQ(s, (View::MENU_STATE{true, true, false, false, false, false, false, false, false, 0, false}));
}

TEST(ExplorerDriveName, TheCurrentDriveCarriesItsMark) {
  EXPECT_EQ(View::FormatDriveName(L'b', false), L"/blk/b");
  EXPECT_EQ(View::FormatDriveName(L'c', true), L"/blk/c (Current)");
}

class ExplorerDrives : public ExplorerFilesPage {
 protected:
  // The icon numbers expected below depend on the shipped drive data, so this folder has to be in
  // place while a page runs.
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};
  static std::vector<std::wstring> Items(CExplorerFilesPP& page) {
    std::vector<std::wstring> texts;
    qwl::ListCtrl& list = page.DriveView()->List();
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, 0));
    return texts;
  }
  // Finds the row by the letter kept as item data, since the text may carry " (Current)" and the
  // position depends on which drives are listed. Returns -1 for a drive that is not listed.
  static int ItemOf(CExplorerFilesPP& page, wchar_t letter) {
    qwl::ListCtrl& list = page.DriveView()->List();
    for (int i = 0; i < list.GetItemCount(); ++i) {
      if (list.GetItemData(i) == std::uintptr_t(letter)) return i;
    }
    return -1;
  }
  static void Choose(CExplorerFilesPP& page, wchar_t letter) {
    const int item = ItemOf(page, letter);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_GE(item, 0) << char(letter);
    constexpr qwl::UINT kBoth = qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED;
    page.DriveView()->List().SetItemState(item, kBoth, kBoth);
    // Lets the page handle what the new selection has queued, so that callers see its effect at
    // once.
    qwl::MessageQueue::DispatchPending();
  }
  // The drives listed, then the one chosen.
  void Listed(CExplorerFilesPP& page, wchar_t letter = 0) {
    // Three rows are b, c and d, since the memory is left out beside other drives. The file system
    // must be ready too, because the menu's delete item depends on it.
    ASSERT_TRUE(PollUntil(page, [&] { return Items(page).size() == 3 && page.IsFileSystemReady(); }));
    if (letter) Choose(page, letter);
  }
  // The cached text without the quotes of a text value.
  std::optional<std::wstring> CachedValue(const std::wstring& path) {
    // A path missing from the cache gives nullopt, which equals no text, so a PollUntil that
    // compares with a value keeps waiting until the path has been read.
    auto value = rig.receiver->GetFirmwareCache()->GetRawParameterValue(path);
    return value ? std::optional<std::wstring>(corvel::zqv::UnquoteValue(*value)) : std::nullopt;
  }
  static bool Greyed(const qwl::MenuModel& menu, qwl::UINT id) {
    return menu.GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED;
  }
  static bool Marked(const qwl::MenuModel& menu, qwl::UINT id) {
    return menu.GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_CHECKED;
  }
  // The drive's move in progress ends at the receiver's next read of a drive, whatever the time.
  void EndMove(wchar_t letter) { rig.sim.SetValue(std::wstring(L"/sim/blk/") + letter + L"/due", L"0"); }
  // The commands sent since the last look that start with a text.
  std::vector<std::wstring> SentStarting(std::wstring_view start) {
    // Sent() hands over everything since the last look, so commands with another start are dropped
    // here as well. A second call sees newer ones only.
    std::vector<std::wstring> found;
    for (const std::wstring& c : Sent()) {
      if (c.starts_with(start)) found.push_back(c);
    }
    return found;
  }
};

TEST_F(ExplorerDrives, TheMemoryIsListedOnlyAloneAndTheCurrentDriveIsMarkedByOneLetter) {
  Run([&](CExplorerFilesPP& page) {
    Listed(page);
    EXPECT_EQ(Items(page), (std::vector<std::wstring>{L"/blk/b", L"/blk/c", L"/blk/d"}));
    qwl::ListCtrl& list = page.DriveView()->List();
    EXPECT_EQ(list.GetItemImage(ItemOf(page, L'b'), 0), 3) << "the card's icon";
    EXPECT_EQ(list.GetItemImage(ItemOf(page, L'c'), 0), 0) << "an empty drive's icon";
    View& view = *page.DriveView();
    // The list is filled directly, since the simulated receiver has other drives beside its
    // memory. The memory alone is shown; together with b and c it is left out.
    view.FillDriveList({L'a'});
    EXPECT_EQ(Items(page), std::vector<std::wstring>{L"/blk/a"});
    view.FillDriveList({L'a', L'b', L'c'});
    EXPECT_EQ(Items(page), (std::vector<std::wstring>{L"/blk/b", L"/blk/c"}));
    rig.sim.SetValue(L"/par/dev/blk/cur/act", L"b");
    ASSERT_TRUE(PollUntil(page, [&] { return Items(page).front() == L"/blk/b (Current)"; }));
    EXPECT_EQ(Items(page)[1], L"/blk/c");
    // A value of two letters must not be cut to its first one, which would leave b marked.
    rig.sim.SetValue(L"/par/dev/blk/cur/act", L"bc");
    ASSERT_TRUE(PollUntil(page, [&] { return Items(page).front() == L"/blk/b"; }));
    EXPECT_EQ(Items(page)[1], L"/blk/c") << "two letters mark no drive";
  });
}

TEST_F(ExplorerDrives, TheChosenDrivesPropertiesShowBelowAndGoWithTheChoice) {
  Run([&](CExplorerFilesPP& page) {
    Listed(page, L'b');
    const std::vector<PROPERTY_ROW>& rows = page.InfoView()->List().Rows();
    // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), (PROPERTY_ROW{L"File System Info", L"", 0}));
    EXPECT_NE(std::find(rows.begin(), rows.end(), PROPERTY_ROW{L"Available Size, GB", L"8.00", 1}), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), PROPERTY_ROW{L"Mode", L"used", 1}), rows.end());
    EXPECT_EQ(page.InfoView()->List().GetItemCount(), int(rows.size()));
    // A new state of 0 under the mask LVIS_SELECTED clears the selection and leaves the focus
    // where it is, so a focused row alone must not count as the chosen drive.
    page.DriveView()->List().SetItemState(ItemOf(page, L'b'), 0, qwl::LVIS_SELECTED);
    qwl::MessageQueue::DispatchPending();
    EXPECT_TRUE(page.InfoView()->List().Rows().empty());
  });
}

TEST_F(ExplorerDrives, WithoutAChosenDriveOnlyTheCurrentDriveAndDeleteAllFilesCanBeChosen) {
  Run([&](CExplorerFilesPP& page) {
    Listed(page);
    const qwl::MenuModel menu = OpenMenu(*page.DriveView());
    // These are the two files in the memory. The count is gathered without a chosen drive, and it
    // is what keeps the delete item enabled below.
    EXPECT_EQ(page.DriveView()->Drive().fileCount, 2);
    for (const qwl::UINT id : {ID_DRIVE_FORMAT, ID_DRIVE_MOUNT, ID_DRIVE_UNMOUNT, ID_DRIVE_EXPORT, ID_DRIVE_AUTO_CHECK,
                               ID_DRIVE_CHECK_START, ID_DRIVE_CHECK_STOP}) {
      EXPECT_TRUE(Greyed(menu, id)) << id;
    }
    for (const qwl::UINT id : {ID_DRIVE_CURRENT_AUTO, ID_DRIVE_CURRENT_D, ID_DRIVE_DELETE_ALL}) {
      EXPECT_FALSE(Greyed(menu, id)) << id;
    }
    EXPECT_TRUE(Marked(menu, ID_DRIVE_CURRENT_AUTO));
    EXPECT_FALSE(Marked(menu, ID_DRIVE_CURRENT_B));
  });
}

TEST_F(ExplorerDrives, AStateTextOutsideTheTableCountsAsOff) {
  // Set before the page runs, so that the state is already unknown when the page first reads it.
  rig.sim.SetValue(L"/par/dev/blk/b/status/mode", L"sleeping");
  Run([&](CExplorerFilesPP& page) {
    Listed(page, L'b');
    const qwl::MenuModel menu = OpenMenu(*page.DriveView());
    // The result is 0 and not an empty state: the menu offers mounting and exporting as for a
    // drive that is off, while an empty state would disable both.
    EXPECT_EQ(page.DriveView()->Drive().state, 0);
    EXPECT_FALSE(Greyed(menu, ID_DRIVE_MOUNT));
    EXPECT_FALSE(Greyed(menu, ID_DRIVE_EXPORT));
    for (const qwl::UINT id : {ID_DRIVE_UNMOUNT, ID_DRIVE_CHECK_START, ID_DRIVE_CHECK_STOP}) {
      EXPECT_TRUE(Greyed(menu, id)) << id;
    }
  });
}

TEST_F(ExplorerDrives, EachCommandIsSentAndTheDriveMovesToItsNewState) {
  struct Case {
    const char* what;
    wchar_t letter;
    qwl::UINT item;
    const wchar_t* command;
    const wchar_t* path;  // in the cache after the next polls
    const wchar_t* value;
  };
  // The last case chooses drive b but picks the item for c: the command follows the menu item, not
  // the selected row.
  const Case cases[] = {
      {"mount", L'c', ID_DRIVE_MOUNT, L"set,dev/blk/c/mount,on", L"/par/dev/blk/c/status/mode", L"used"},
      {"unmount", L'b', ID_DRIVE_UNMOUNT, L"set,dev/blk/b/mount,off", L"/par/dev/blk/b/status/mode", L"off"},
      {"export", L'b', ID_DRIVE_EXPORT, L"set,dev/blk/b/mount,export", L"/par/dev/blk/b/status/mode", L"export"},
      {"auto check", L'b', ID_DRIVE_AUTO_CHECK, L"set,dev/blk/b/check/auto,on", L"/par/dev/blk/b/check/auto", L"on"},
      {"current drive", L'b', ID_DRIVE_CURRENT_C, L"set,dev/blk/cur/mode,c", L"/par/dev/blk/cur/act", L"c"},
  };
  for (const Case& c : cases) {
    // Each case changes the receiver, for example unmounting b, which the export case needs
    // mounted. Loading the tree again gives each case the same start.
    rig.sim.LoadTree(SimProfileFile("explorer.xml"));
    Run([&](CExplorerFilesPP& page) {
      Listed(page, c.letter);
      // Drops what the page sent while it was being set up, so that only the menu command is left
      // to match.
      Sent();
      OpenMenu(*page.DriveView(), c.item);
      EXPECT_EQ(SentStarting(L"set,"), std::vector<std::wstring>{c.command}) << c.what;
      // The command only starts the move. The new value reaches the cache through later polls, so
      // it is waited for and not compared at once.
      EXPECT_TRUE(PollUntil(page, [&] { return CachedValue(c.path) == c.value; })) << c.what;
    });
  }
}

TEST_F(ExplorerDrives, ACheckReadsCheckingUntilItEndsWithItsTimeAndResult) {
  rig.sim.SetValue(L"/sim/blk/b/delay", L"600000");  // ended by the test (EndMove)
  Run([&](CExplorerFilesPP& page) {
    Listed(page, L'b');
    OpenMenu(*page.DriveView(), ID_DRIVE_CHECK_START);
    // The menu is built from the cached state, so "checking" has to arrive there before the menu
    // is opened again.
    ASSERT_TRUE(PollUntil(page, [&] { return CachedValue(L"/par/dev/blk/b/status/mode") == L"checking"; }));
    qwl::MenuModel menu = OpenMenu(*page.DriveView());
    EXPECT_TRUE(Greyed(menu, ID_DRIVE_CHECK_START));
    EXPECT_FALSE(Greyed(menu, ID_DRIVE_CHECK_STOP));
    EndMove(L'b');
    ASSERT_TRUE(PollUntil(page, [&] { return CachedValue(L"/par/dev/blk/b/status/mode") == L"used"; }));
    EXPECT_EQ(CachedValue(L"/par/dev/blk/b/check/result"), L"ok");
    EXPECT_NE(CachedValue(L"/par/dev/blk/b/check/last"), L"0");
    // The receiver turns the start switch back off by itself when the check ends.
    EXPECT_EQ(CachedValue(L"/par/dev/blk/b/check/start"), L"off");
    // A check stopped half-way leaves the drive in use.
    OpenMenu(*page.DriveView(), ID_DRIVE_CHECK_START);
    ASSERT_TRUE(PollUntil(page, [&] { return CachedValue(L"/par/dev/blk/b/status/mode") == L"checking"; }));
    Sent();
    OpenMenu(*page.DriveView(), ID_DRIVE_CHECK_STOP);
    // Stopping has no command of its own; it sets the same start switch to off.
    EXPECT_EQ(SentStarting(L"set,"), std::vector<std::wstring>{L"set,dev/blk/b/check/start,off"});
    // Read from the simulated receiver and not from the cache, so no poll has to come first.
    EXPECT_EQ(rig.sim.GetValue(L"/par/dev/blk/b/status/mode"), L"used");
  });
}

TEST_F(ExplorerDrives, FormatAsksNamingTheDriveAndTheDriveIsFormattedThenEmpty) {
  rig.sim.SetValue(L"/sim/blk/b/delay", L"600000");  // ended by the test (EndMove)
  // Both values differ from those of an empty drive, so the 0 files and the full free size at the
  // end can only come from the formatting.
  rig.sim.SetValue(L"/par/dev/blk/b/free", L"1024");
  rig.sim.SetValue(L"/par/dev/blk/b/files", L"7");
  Run(
      [&](CExplorerFilesPP& page) {
        Listed(page, L'b');
        Sent();
        // Opened twice with two prepared answers: this first question gets No, the second one Yes.
        OpenMenu(*page.DriveView(), ID_DRIVE_FORMAT);
        EXPECT_TRUE(SentStarting(L"init,").empty()) << "No sends nothing";
        // Shows that the value was cached before, without which its absence after the command
        // would prove nothing.
        ASSERT_TRUE(CachedValue(L"/dev/blk/b&blocks").has_value());
        OpenMenu(*page.DriveView(), ID_DRIVE_FORMAT);
        EXPECT_EQ(SentStarting(L"init,"), std::vector<std::wstring>{L"init,/dev/blk/b"});
        // Checked before the next PollUntil, because the page's polls may fill these paths again.
        // They cover both factors of the physical size as well as the available size.
        for (const wchar_t* path : {L"/dev/blk/b&blocks", L"/dev/blk/b&block_size", L"/par/dev/blk/b/size"}) {
          EXPECT_FALSE(CachedValue(path).has_value()) << "the drive's cache is dropped: " << path;
        }
        EXPECT_TRUE(CachedValue(L"/dev/blk/c&blocks").has_value()) << "the other drives' stays";
        EXPECT_TRUE(CachedValue(L"/par/dev/blk/c/size").has_value());
        ASSERT_TRUE(PollUntil(page, [&] { return CachedValue(L"/par/dev/blk/b/status/mode") == L"formatting"; }));
        EndMove(L'b');
        ASSERT_TRUE(PollUntil(page, [&] { return CachedValue(L"/par/dev/blk/b/status/mode") == L"used"; }));
        EXPECT_EQ(CachedValue(L"/par/dev/blk/b/files"), L"0");
        // The full 8 GB are free again, instead of the 1024 bytes set at the start.
        EXPECT_EQ(CachedValue(L"/par/dev/blk/b/free"), L"8589934592");
        EXPECT_EQ(Names(page).size(), 2u) << "the memory keeps its files";
      },
      {{qwl::IDNO, L"Format /blk/b? Every file on it is erased."},
       {qwl::IDYES, L"Format /blk/b? Every file on it is erased."}});
}

TEST_F(ExplorerDrives, DeleteAllFilesAsksWithTheCountEmptiesTheMemoryAndListsItAgain) {
  Run(
      [&](CExplorerFilesPP& page) {
        Listed(page, L'b');
        // The question names the number of files, so both have to be listed before the command is
        // chosen.
        ASSERT_TRUE(PollUntil(page, [&] { return Names(page).size() == 2; }));
        // Counted before the command, so that a higher number later proves a new listing and not
        // merely an emptied view.
        const std::size_t listings = Listings();
        Sent();
        OpenMenu(*page.DriveView(), ID_DRIVE_DELETE_ALL);
        // The command names the memory's folder with its closing slash, so one command covers the
        // files instead of one for each.
        EXPECT_EQ(SentStarting(L"remove,"), std::vector<std::wstring>{L"remove,\"/log/\""});
        // The memory holds no file now; the communication slot's driver is not one of its files.
        EXPECT_EQ(rig.sim.Files().Count(), 0u);
        ASSERT_TRUE(PollUntil(page, [&] { return Listings() > listings && page.FilesView()->Entries().empty(); }));
        // The menu is opened anew because its states are gathered on opening; with a count of 0
        // the delete item is greyed.
        const qwl::MenuModel menu = OpenMenu(*page.DriveView());
        EXPECT_TRUE(Greyed(menu, ID_DRIVE_DELETE_ALL)) << "no file left to delete";
      },
      {{qwl::IDYES, L"Delete all 2 files in the receiver's memory?"}});
}

TEST_F(ExplorerDrives, ACommandTheReceiverRefusesIsOneBox) {
  Run(
      [&](CExplorerFilesPP& page) {
        Listed(page, L'b');
        // The menu goes by the cache and still offers the check, so the command goes out and the
        // receiver has to refuse it. That leads to the single box, and the drive stays off.
        rig.sim.SetValue(L"/par/dev/blk/b/status/mode", L"off");  // the cache still says used
        OpenMenu(*page.DriveView(), ID_DRIVE_CHECK_START);
        EXPECT_EQ(rig.sim.GetValue(L"/par/dev/blk/b/status/mode"), L"off");
      },
      {{qwl::IDOK, L"value out of range"}});
}

}  // namespace
}  // namespace tessanlib::testing
