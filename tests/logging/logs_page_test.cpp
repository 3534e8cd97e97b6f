// The explorer's Logs page inside its sheet, over a pty to the simulated receiver: its rows and
// columns by the receiver's capabilities and the user's view (remembered between runs), the file
// columns the page's worker keeps up to date on the test clock, starting and stopping a log from
// the menu, and what OK writes.
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include <qwl/draw.h>
#include <qwl/screen.h>

#include "message_dialogs_rig.h"
#include "support/data_folder.h"
#include "support/store_fixture.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/DriveImageList.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"
#include "tessanlib/logging/ExplorerStartLoggingDlg.h"
#include "tessanlib/logging/LogsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::logs;
using ferrox::sim::Fault;
using LogsPagePage = CExplorerLogsNewPP;

// Run builds a new sheet each time and destroys it on return, so whatever passes from one Run to
// the next within a test has to live outside the page: in the simulated receiver, the receiver
// object or the saved view. The static helpers read the page's list as it stands at that moment
// and never wait.
class LogsPage : public SettingsPageTest {
 protected:
  LogsPage() : SettingsPageTest("logging.xml") {}

  // Opens the sheet on the Logs page, runs act there, ends with OK or Cancel.
  // Each box that shows must hold the next of boxes.
  void Run(const std::function<void(LogsPagePage&)>& act, bool ok = false, const std::vector<std::wstring>& boxes = {}) {
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    RunSheetPage<LogsPagePage>(sheet, "CReceiverFileExplorerPS", ok, act, boxes);
  }
  static std::vector<std::wstring> Captions(LogsPagePage& page) {
    std::vector<std::wstring> captions;
    for (int c = 0; c < page.List().GetColumnCount(); ++c) captions.push_back(page.List().GetColumnText(c));
    return captions;
  }
  // Takes the text of column 0, the "Log" column. No view command removes that column, so the rows
  // can be read whatever view the user has chosen.
  static std::vector<std::wstring> Rows(LogsPagePage& page) {
    std::vector<std::wstring> rows;
    for (int r = 0; r < page.List().GetItemCount(); ++r) rows.push_back(page.List().GetItemText(r, 0));
    return rows;
  }
  static std::wstring Cell(LogsPagePage& page, int row, LogsPagePage::EColumn column) {
    return page.Column(column) < 0 ? L"<none>" : std::wstring(page.List().GetItemText(row, page.Column(column)));
  }
  // Whether the menu command is enabled, as the menu shows it.
  static bool MenuEnabled(LogsPagePage& page, qwl::UINT id) {
    // The menu is loaded anew for each question and the page's update handlers run on it, so the
    // answer reflects the page's state now and nothing is carried over from an earlier call.
    auto menu = qwl::LoadMenu(g_TessanLibApp.GetModuleState(), IDR_LOGS_MENU);
    qwl::MenuModel* popup = menu->GetSubMenu(0);
    qwl::UpdateMenuCommands(&page, popup);
    return (popup->GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) == 0;
  }
  // SendMessage returns after the page has handled the command, including any modal dialog it
  // opens. That is why the tests can look at the sent commands on the very next line.
  static void Command(LogsPagePage& page, qwl::UINT id) { page.SendMessage(qwl::WM_COMMAND, id, 0); }
  // What was sent since the last look, without the page's worker's refresh (it runs meanwhile).
  std::vector<std::wstring> SentByCommand() {
    std::vector<std::wstring> sent;
    for (const std::wstring& c : Sent()) {
      // rfind with position 0 matches a prefix and nothing further in. "print,out/cur/file/a" is
      // dropped as refresh traffic, while "print,out/elm/cur/file/a", which a start sends, is kept
      // because it differs after "out/".
      if (c.rfind(L"print,/cur/file/", 0) != 0 && c.rfind(L"print,out/cur/file/", 0) != 0) sent.push_back(c);
    }
    return sent;
  }
  // Runs the page's worker pass by pass until the row's cell shows what is wanted.
  bool Shows(LogsPagePage& page, int row, LogsPagePage::EColumn column, const std::function<bool(const std::wstring&)>& shown) {
    // The cell is read again at each try, so the predicate must cope with every text the cell
    // passes through on the way, including an empty one.
    return PollUntil([&] { return shown(Cell(page, row, column)); }, LogsPagePage::kRefreshPeriodMs);
  }
  bool Shows(LogsPagePage& page, int row, LogsPagePage::EColumn column, const std::wstring& text) {
    return Shows(page, row, column, [&](const std::wstring& cell) { return cell == text; });
  }

  // Being a member, it covers every Run of one test and ends with the fixture, which gtest creates
  // anew per test. A view remembered by one Run can thus be found by the next without reaching
  // other tests.
  ferrox::test::ConfigFolderScope config;
};

// The full set in display order, compared as exact strings: "\r" and "\r\n" are both line breaks,
// and "&&" is drawn as one "&". A new or moved column has to be entered here at its place.
const std::vector<std::wstring> kAllColumns = {
    L"Log", L"File Name", L"File Size, B", L"Current\rLogging Period, s", L"Elevation\rMask, \u00b0", L"Prefix",
    L"MINTER && AFRM\rLogging Period, s", L"AFRM Rotation\rPeriod, s", L"Use for\rMINTER && AFRM",
    L"Message\r\nSet", L"RINEX\rVersion", L"Drive", L"Path", L"Quota,\r\nSize", L"Quota,\r\nFiles",
    L"Quota,\r\nTime, hrs"};

TEST_F(LogsPage, RowsAndColumnsFollowTheReceiversCapabilities) {
  struct Case {
    const char* name;
    std::function<void(ferrox::sim::CSimReceiver&)> receiver;
    std::vector<std::wstring> rows;
    std::vector<std::wstring> missing;  // columns not shown
    std::wstring rotation;               // row 0's rotation period
  };
  // The rotation text counts when the receiver has no multiplier. With the multiplier of 2 the
  // period of 3600 is shown as 3600 * 2 = 7200; once the multiplier is removed the cell shows 3600
  // itself.
  const Case cases[] = {
      {"AllLogs", [](auto&) {}, {L"File A", L"File B", L"File C"}, {}, L"3600"},
      {"NoMessageSetParameters",
       [](auto& sim) {
         for (const wchar_t* x : {L"a", L"b", L"c"}) sim.RemoveValue(std::wstring(L"/par/log/") + x + L"/msgset");
       },
       {L"File A", L"File B", L"File C"}, {L"Message\r\nSet"}, L"3600"},
      {"NoRotationMultiplier", [](auto& sim) { sim.RemoveValue(L"/par/log/a/rot/mul"); },
       {L"File A", L"File B", L"File C"}, {}, L"3600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case removes values from the tree, so it is loaded again first. The multiplier must be
    // set before the case's own change, or NoRotationMultiplier would have it put back after
    // removing it.
    rig.sim.LoadTree(SimProfileFile("logging.xml"));
    rig.sim.SetValue(L"/par/log/a/rot/mul", L"2");
    c.receiver(rig.sim);
    // Taken before the sheet opens, so that an equal count afterwards shows that the page did not
    // ask for a log's message set when the receiver has no such parameters.
    const std::size_t setReads = CountOf(L"print,log/b/msgset");
    Run([&](LogsPagePage& page) {
      EXPECT_EQ(Rows(page), c.rows);
      std::vector<std::wstring> expected;
      // copy_if keeps the order of kAllColumns, so the comparison below checks the position of the
      // remaining columns as well as their presence.
      std::copy_if(kAllColumns.begin(), kAllColumns.end(), std::back_inserter(expected), [&](const std::wstring& col) {
        return std::find(c.missing.begin(), c.missing.end(), col) == c.missing.end();
      });
      EXPECT_EQ(Captions(page), expected);
      if (!c.rows.empty()) {
        const bool multiplier = page.Caps().hasRotationMultiplier;
        EXPECT_EQ(Cell(page, 0, LogsPagePage::COL_ROTATION_PERIOD), multiplier ? L"7200" : c.rotation);
        EXPECT_EQ(Cell(page, 0, LogsPagePage::COL_MESSAGE_SET), c.missing.empty() ? L"def" : L"<none>");
        EXPECT_EQ(Cell(page, 0, LogsPagePage::COL_QUOTA_SIZE), L"None");
      }
    });
    if (std::string(c.name) == "NoMessageSetParameters") {
      EXPECT_EQ(CountOf(L"print,log/b/msgset"), setReads);
    }
  }
}

TEST_F(LogsPage, WithoutFilePortsOnlyTheExtensionSubtreeGivesALog) {
  for (const bool extended : {false, true}) {
    rig.sim.LoadTree(SimProfileFile("logging.xml"));
    // This value, set while /cur/file is removed, is what makes the page list a single log.
    // Without it the list has no rows at all, though its columns are still there.
    if (extended) rig.sim.SetValue(L"/ext/rcv/ver/hw", L"3");
    rig.sim.RemoveValue(L"/cur/file");
    // The tree was changed directly in the simulator, behind the receiver object. Answers cached
    // during the first pass could otherwise decide the second pass's capabilities.
    rig.receiver->InvalidateCache(L"*");
    Run([&](LogsPagePage& page) {
      EXPECT_EQ(Rows(page), extended ? std::vector<std::wstring>{L"File A"} : std::vector<std::wstring>{});
      const auto captions = Captions(page);
      // With the extension the caption names MINTER alone instead of "MINTER && AFRM", and the
      // rotation and use-for columns go. Comparing each condition with extended checks both
      // directions: present in one pass, absent in the other.
      EXPECT_EQ(std::find(captions.begin(), captions.end(), L"MINTER\rLogging Period, s") != captions.end(), extended);
      EXPECT_EQ(page.Column(LogsPagePage::COL_ROTATION_PERIOD) == -1, extended);
      EXPECT_EQ(page.Column(LogsPagePage::COL_USE_FOR_MINTER) == -1, extended);
    });
  }
}

TEST_F(LogsPage, EveryViewOffLeavesTheLogColumnAndTheViewSurvivesAReopen) {
  Run([&](LogsPagePage& page) {
    // Each command flips one group of columns, and all groups are on at the start, so sending each
    // once turns everything off. The rows do not depend on the view and stay at three.
    for (const qwl::UINT id : {ID_LOG_VIEW_CURRENT, ID_LOG_VIEW_MINTER, ID_LOG_VIEW_RINEX, ID_LOG_VIEW_DESTINATION,
                               ID_LOG_VIEW_QUOTAS}) {
      Command(page, id);
    }
    EXPECT_EQ(Captions(page), std::vector<std::wstring>{L"Log"});
    EXPECT_EQ(Rows(page).size(), 3u);
  });
  Run([&](LogsPagePage& page) { EXPECT_EQ(Captions(page), std::vector<std::wstring>{L"Log"}); });
  // The view is still all off from the first Run, so the same command that hid the quota columns
  // there now brings them back, and their group alone.
  Run([&](LogsPagePage& page) {
    Command(page, ID_LOG_VIEW_QUOTAS);
    EXPECT_EQ(Captions(page), (std::vector<std::wstring>{L"Log", L"Quota,\r\nSize", L"Quota,\r\nFiles",
                                                         L"Quota,\r\nTime, hrs"}));
  });
}

TEST_F(LogsPage, TheFileColumnsFollowTheReceiver) {
  // The leading "/log/" is cut from the shown name, giving "2023/a.zqv", while a name without a
  // folder is shown as it is.
  rig.sim.SetValue(L"/cur/file/a", L"/log/2023/a.zqv");
  rig.sim.SetValue(L"/cur/file/b", L"b.zqv");
  // Two messages with different periods, 1.00 and 0.50, make log a "Variable". In log b the period
  // of 0.00 is left out of the comparison, so the single 1.00 remains and the cell shows "1".
  rig.sim.SetValue(L"/par/out/cur/file/a", L"{wyn/RT={1.00,0.00,0,0x0},wyn/SI={0.50,0.00,0,0x0}}");
  rig.sim.SetValue(L"/par/out/cur/file/b", L"{wyn/RT={0.00,0.00,0,0x0},wyn/SI={1.00,0.00,0,0x0}}");
  // Only the size of b's file is refused. Its name and period must still be filled in, with
  // "Error" confined to the size cell.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/cur/file/b&size", L"print", L"{2,,busy}"));
  Run([&](LogsPagePage& page) {
    // Once this name is there, the cells below are read without further waiting, so they are
    // expected to have arrived by the same time.
    ASSERT_TRUE(Shows(page, 0, LogsPagePage::COL_FILE_NAME, L"2023/a.zqv"));
    EXPECT_EQ(Cell(page, 0, LogsPagePage::COL_CURRENT_PERIOD), L"Variable");
    EXPECT_EQ(Cell(page, 1, LogsPagePage::COL_FILE_NAME), L"b.zqv");
    EXPECT_EQ(Cell(page, 1, LogsPagePage::COL_FILE_SIZE), L"Error");
    EXPECT_EQ(Cell(page, 1, LogsPagePage::COL_CURRENT_PERIOD), L"1");
    EXPECT_EQ(Cell(page, 2, LogsPagePage::COL_FILE_NAME), L"");
    const std::wstring first = Cell(page, 0, LogsPagePage::COL_FILE_SIZE);
    // stoll throws on an empty text, so the cell is checked first. The later wait then needs a
    // strictly larger number than this first reading.
    ASSERT_FALSE(first.empty());
    const long long size = std::stoll(first);
    ASSERT_TRUE(Shows(page, 0, LogsPagePage::COL_FILE_SIZE, [&](const std::wstring& cell) { return std::stoll(cell) > size; }))
        << "the size grows";
  });
}

TEST_F(LogsPage, TheFileNameAndTheDriveShowTheIconsOfTheirDrives) {
  // A stick as b, a memory as c: the page's own look at the drives brings them into the cache the
  // icons' rules read.
  for (const auto& [letter, id] : {std::pair{L"b", L"USB stick"}, std::pair{L"c", L"MEM internal"}}) {
    rig.sim.SetValue(std::wstring(L"/par/dev/blk/") + letter + L"/id", id);
    rig.sim.SetValue(std::wstring(L"/par/dev/blk/") + letter + L"/size", L"1000");
  }
  // Log a writes to drive b while its current file lies on drive c. The two differ on purpose: a
  // column that took its icon from the other one's drive would fail.
  rig.sim.SetValue(L"/par/log/a/dev", L"b");
  rig.sim.SetValue(L"/par/log/b/dev", L"auto");
  rig.sim.SetValue(L"/cur/file/a", L"/blk/c/x.zqv");
  rig.sim.SetValue(L"/cur/file/b", L"b.zqv");
  // Has to precede the opening of the sheet, because the icon rules read the drive details from
  // the cache that the page's look at the drives fills.
  rig.receiver->EnableCache(true);
  ferrox::test::DataFolder data;
  // The patterns match the ids set above: "MEM*" takes "MEM internal" on c and "USB*" takes "USB
  // stick" on b. The rules must be in place before the page builds its icons.
  data.Write("Drives", R"(<Drives><Drive Icon="tessanlib:drive_memory"><Blk id="MEM*"/></Drive>)"
                       R"(<Drive Icon="tessanlib:drive_stick"><Blk id="USB*"/></Drive></Drives>)");
  Run([&](LogsPagePage& page) {
    ASSERT_TRUE(Shows(page, 0, LogsPagePage::COL_FILE_NAME, L"/blk/c/x.zqv"));
    EXPECT_EQ(CountOf(L"print,dev/blk:on"), 1u);
    // A second list built from the same receiver at the small icon size supplies the expected
    // indexes, so the test does not depend on the numbers given to the icons.
    const CDriveImageList images(rig.receiver, pellard::GetSystemMetrics(qwl::SM_CXSMICON),
                                 pellard::GetSystemMetrics(qwl::SM_CYSMICON));
    const int stick = images.GetDriveImage(L'b'), memory = images.GetDriveImage(L'c');
    // A negative index means no image. Both are ruled out first, since the cell checks below would
    // otherwise also pass for a page that shows no icons.
    ASSERT_GE(stick, 0);
    ASSERT_GE(memory, 0);
    EXPECT_NE(stick, memory);
    const auto image = [&](int row, LogsPagePage::EColumn column) { return page.List().GetItemImage(row, page.Column(column)); };
    EXPECT_EQ(image(0, LogsPagePage::COL_DRIVE), stick);
    EXPECT_EQ(image(0, LogsPagePage::COL_FILE_NAME), memory);
    EXPECT_EQ(image(1, LogsPagePage::COL_DRIVE), -1) << "auto names no drive";
    EXPECT_EQ(image(1, LogsPagePage::COL_FILE_NAME), -1) << "a name without a drive";
    EXPECT_EQ(image(2, LogsPagePage::COL_FILE_NAME), -1) << "no file";
    // Saves a picture when the environment variable names a folder; the checks are the same with
    // or without it.
    if (const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR"); !dir.isEmpty())
      qwl::testing::SaveScreenshot(page.GetParent()->GetWidget(), dir + "/logs-drive-icons.png");
  });
}

TEST_F(LogsPage, LoggingStartsAndStopsFromTheMenu) {
  Run([&](LogsPagePage& page) {
    // The start and stop commands act on the selected log, so a row must be selected before the
    // menu is asked or a command sent.
    Select(page.List(), {0}, 0);
    EXPECT_TRUE(MenuEnabled(page, ID_LOG_START_DEFAULT));
    EXPECT_FALSE(MenuEnabled(page, ID_LOG_STOP));
    // Discards what opening the page sent, leaving the command's own traffic for the comparison.
    Sent();
    Command(page, ID_LOG_START_DEFAULT);
    // The order matters: the file is created before messages are enabled to it. None of these
    // commands carries the name "loga1.zqv" that the row shows later, so the page has to learn it
    // from the receiver.
    const std::vector<std::wstring> start = {L"print,out/elm/cur/file/a", L"print,cmd/create/pre/a", L"create,:a",
                                             L"em,/cur/file/a,/msg/def"};
    EXPECT_EQ(SentByCommand(), start);
    ASSERT_TRUE(Shows(page, 0, LogsPagePage::COL_FILE_NAME, L"loga1.zqv"));
    EXPECT_TRUE(MenuEnabled(page, ID_LOG_STOP));
    EXPECT_FALSE(MenuEnabled(page, ID_LOG_START_MANUAL));
    Sent();
    Command(page, ID_LOG_STOP);
    EXPECT_EQ(SentByCommand(), std::vector<std::wstring>{L"dm,/cur/file/a"});
    ASSERT_TRUE(Shows(page, 0, LogsPagePage::COL_FILE_NAME, L""));
    EXPECT_TRUE(MenuEnabled(page, ID_LOG_START_DEFAULT));
  });
}

TEST_F(LogsPage, StorageThatIsNotReadyOffersNeitherStartNorStop) {
  // A size of 0 marks drive a as not ready; with a row selected, the drive's state is then what
  // keeps the commands grayed.
  rig.sim.SetValue(L"/par/dev/blk/a/size", L"0");
  Run([&](LogsPagePage& page) {
    Select(page.List(), {0}, 0);
    for (const qwl::UINT id : {ID_LOG_START_DEFAULT, ID_LOG_START_MANUAL, ID_LOG_STOP}) {
      EXPECT_FALSE(MenuEnabled(page, id)) << id;
    }
  });
}

TEST_F(LogsPage, AReceiverErrorInAStartIsShownOnceAndNothingFollows) {
  // Refusing the create stops the start between its steps: the "em" that would enable messages to
  // the file must not follow, as the count of 0 below checks.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/", L"create", L"{3,,busy}"));
  Run(
      [&](LogsPagePage& page) {
        Select(page.List(), {0}, 0);
        Command(page, ID_LOG_START_DEFAULT);
      },
      false, {L"Reply: {3,,busy}"});
  EXPECT_EQ(BoxesWith(L"busy"), 1);
  EXPECT_EQ(CountOf(L"em,/cur/file/a,/msg/def"), 0u);
  EXPECT_FALSE(pageStayed) << "the error ends the sheet";
}

TEST_F(LogsPage, OkWritesOnlyWhatTheUserChanged) {
  Run(
      [&](LogsPagePage& page) {
        // The change goes straight into the page's data. 1201 is the second log, so OK must
        // produce a single write under log/b and none for the logs left alone.
        page.Logs()[corvel::zqv::EDev(1201)].quotaTime = 12;
        Sent();
      },
      true);
  const std::vector<std::wstring> expected = {L"set,log/b/quota/time,12"};
  EXPECT_EQ(TakeWrites(), expected);
}

}  // namespace
}  // namespace tessanlib::testing

namespace tessanlib::testing {
namespace {

class StartLoggingDialog : public SettingsPageTest {
 protected:
  StartLoggingDialog() : SettingsPageTest("logging.xml") {}
};

TEST_F(StartLoggingDialog, RefusesWhatTheReceiverWouldNotTakeAndHandsBackTheChoice) {
  struct Case {
    const char* name;
    int nameRadio;                // IDC_START_NAME_AUTO or _TYPED
    const wchar_t* typedName;
    int periodRadio;              // IDC_START_PERIOD_SET, _DEFAULT or _TYPED
    const wchar_t* typedPeriod;
    const wchar_t* box;           // the refusal shown, or null
    std::wstring nameOut;
    double periodOut;
  };
  // The period handed back encodes the choice: the typed value itself, -1 for the default and 0
  // for the set's own schedule. A generated name comes back empty. At the simulated receiver's
  // rates 0.05 is refused and 0.1 accepted.
  const Case cases[] = {
      {"EmptyName", IDC_START_NAME_TYPED, L"", IDC_START_PERIOD_SET, L"1", L"too short", L"", 0},
      {"Space", IDC_START_NAME_TYPED, L"a b.zqv", IDC_START_PERIOD_SET, L"1", L"inadmissible symbols", L"", 0},
      {"Colon", IDC_START_NAME_TYPED, L"c:x", IDC_START_PERIOD_SET, L"1", L"inadmissible symbols", L"", 0},
      {"FasterThanMeasured", IDC_START_NAME_TYPED, L"site#1", IDC_START_PERIOD_TYPED, L"0.05",
       L"raw measurement or position update rate", L"", 0},
      {"TypedBoth", IDC_START_NAME_TYPED, L"site#1", IDC_START_PERIOD_TYPED, L"0.1", nullptr, L"site#1", 0.1},
      {"Generated", IDC_START_NAME_AUTO, L"ignored", IDC_START_PERIOD_DEFAULT, L"1", nullptr, L"", -1.0},
      {"SetsSchedule", IDC_START_NAME_AUTO, L"", IDC_START_PERIOD_SET, L"1", nullptr, L"", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting values that no case expects, so a match after OK shows that the dialog really wrote
    // both results.
    pellard::ustring name = L"before";
    double period = 99;
    CExplorerStartLoggingDlg dialog(rig.receiver, nullptr, corvel::zqv::EDev(1200), L"/msg/def", name, period);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CExplorerStartLoggingDlg")
        .Do([&](qwl::Window& w) {
          EXPECT_EQ(w.GetDlgItemText(int(IDC_START_LOG)), L"File A");
          EXPECT_FALSE(Enabled(w, int(IDC_START_NAME)));
          // The radio buttons come first because the name field is disabled until the typed choice
          // is made.
          Click(w, c.nameRadio);
          Click(w, c.periodRadio);
          EXPECT_EQ(Enabled(w, int(IDC_START_NAME)), c.nameRadio == int(IDC_START_NAME_TYPED));
          if (c.nameRadio == int(IDC_START_NAME_TYPED)) w.SetDlgItemText(int(IDC_START_NAME), c.typedName);
          if (c.periodRadio == int(IDC_START_PERIOD_TYPED)) w.SetDlgItemText(int(IDC_START_PERIOD), c.typedPeriod);
        })
        .Click(qwl::IDOK)
        .Do([&](qwl::Window& w) {
          // A refusal leaves the dialog open after OK, so it is ended here with Cancel, which is
          // why refused cases expect IDCANCEL. An accepted OK has already closed it.
          if (StillRunning(w)) static_cast<qwl::Dialog&>(w).EndDialog(qwl::IDCANCEL);
        })
        .EndsByItself();
    // The box is announced for refused cases alone; together with Remaining being 0 below, this
    // shows that the refusal appeared.
    if (c.box) script.OnMessageBox(qwl::IDOK, c.box);
    const auto result = dialog.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(result, c.box ? qwl::IDCANCEL : qwl::IDOK);
    if (!c.box) {
      EXPECT_EQ(name, c.nameOut);
      EXPECT_EQ(period, c.periodOut);
    }
  }
}

TEST_F(LogsPage, TheFrontPanelSettingsAreReadOnceAndOnlyTheirChangesWritten) {
  Set(L"button/file", Answer::Error());
  Run(
      [&](LogsPagePage& page) {
        const MinterSettings& minter = page.Minter();
        EXPECT_EQ(minter.fnKeyMode, corvel::zqv::FnKeyMode::DYN);
        EXPECT_EQ(minter.dynamicMode, corvel::zqv::ButtonDynamicMode::STATIC);
        EXPECT_EQ(minter.autoStart, corvel::zqv::ReceiverBehaviorOnStartUp::OFF);
        EXPECT_FALSE(minter.fileName) << "a refused read leaves the value absent";
        // The script must be ready before the command is sent, because the command opens a modal
        // dialog and returns after it has closed.
        runningScript->OnDialog("CExplorerMinterAdvDlg")
            .Do([&](qwl::Window& w) {
              EXPECT_FALSE(Enabled(w, int(IDC_MINTER_FILE)));
              Click(w, int(IDC_MINTER_AUTO_ALWAYS));
            })
            .Command(qwl::IDOK)
            .EndsByItself();
        Command(page, ID_LOG_MINTER_ADVANCED);
        EXPECT_EQ(page.Minter().autoStart, corvel::zqv::ReceiverBehaviorOnStartUp::ALWAYS);
        // Clears the record before the sheet's OK, so the writes collected below come from that OK
        // and not from the advanced dialog.
        Sent();
      },
      true);
  std::vector<std::wstring> writes;
  for (const std::wstring& c : Sent()) {
    if (c.rfind(L"set,button/", 0) == 0) writes.push_back(c);
  }
  EXPECT_EQ(writes, std::vector<std::wstring>{L"set,button/auto,always"});
  EXPECT_EQ(rig.sim.GetValue(L"/par/button/auto").value_or(L""), L"always");
}

// The item is 45 - 4 = 41 high, so two lines get 20 each: 4 to 24 and 24 to 44, with the odd pixel
// left at the bottom. A trailing "\r" still opens a second, empty line.
TEST(LogsHeader, CaptionsBreakIntoLinesThatShareTheItemsHeight) {
  using Lines = std::vector<pellard::ustring>;
  EXPECT_EQ(CHeaderCtrlEx::CaptionLines(L"Log"), Lines{L"Log"});
  EXPECT_EQ(CHeaderCtrlEx::CaptionLines(L"Current\rLogging Period, s"), (Lines{L"Current", L"Logging Period, s"}));
  EXPECT_EQ(CHeaderCtrlEx::CaptionLines(L"Quota,\r\nSize"), (Lines{L"Quota,", L"Size"}));
  EXPECT_EQ(CHeaderCtrlEx::CaptionLines(L"a\r"), (Lines{L"a", L""}));
  const qwl::CRect item(10, 4, 90, 45);
  EXPECT_EQ(CHeaderCtrlEx::LineBand(item, 0, 2), qwl::CRect(10, 4, 90, 24));
  EXPECT_EQ(CHeaderCtrlEx::LineBand(item, 1, 2), qwl::CRect(10, 24, 90, 44));
  EXPECT_EQ(CHeaderCtrlEx::LineBand(item, 0, 1), item);
}

TEST_F(LogsPage, TheHeaderIsTwoLinesHighAndEachColumnAsWideAsItsWidestCaptionLine) {
  Run([&](LogsPagePage& page) {
    const CHeaderCtrlEx& header = page.Header();
    const QFontMetrics normal(pellard::GetGUIFonts().GetNormalFont());
    const int edges = 4 * pellard::GetSystemMetrics(qwl::SM_CXEDGE);
    // "Logging Period, s" is the longer of the caption's two lines and sets the width; measuring
    // the whole caption as one line would make the column far too wide.
    EXPECT_EQ(header.GetTextWidth(page.Column(LogsPagePage::COL_CURRENT_PERIOD)),
              normal.horizontalAdvance(QStringLiteral("Logging Period, s")) + edges);
    EXPECT_EQ(header.GetTextWidth(page.Column(LogsPagePage::COL_USE_FOR_MINTER)),
              normal.horizontalAdvance(QStringLiteral("MINTER & AFRM")) + edges)
        << "\"&&\" reads as one \"&\"";
    for (int c = 0; c < page.List().GetColumnCount(); ++c) {
      EXPECT_GE(page.List().GetColumnWidth(c), header.GetTextWidth(c)) << c;
    }
    ASSERT_NE(header.GetWidget(), nullptr);
    EXPECT_GE(header.GetWidget()->sizeHint().height(), 2 * normal.height());
  });
}

TEST_F(LogsPage, AStartSendsTheSiteOnlyWhenItGoesAutomatically) {
  // The site parameters are global and outlive the test, so they are kept here and put back at the
  // end.
  const CTessanGlobalSettings::SiteParameters saved = CTessanGlobalSettings::Ref().GetSiteParameters();
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    // The first pass leaves a log running in the simulator. Reloading the tree and dropping the
    // cache lets the second start from a stopped log again.
    rig.sim.LoadTree(SimProfileFile("logging.xml"));
    rig.receiver->InvalidateCache(L"*");
    CTessanGlobalSettings::SiteParameters site;
    site.AutoSend = automatic;
    site.SiteName = L"Pier";
    site.AntennaHeight = 2.0f;
    site.Slant = true;
    CTessanGlobalSettings::Ref().SetSiteParameters(site);
    Run([&](LogsPagePage& page) {
      Select(page.List(), {0}, 0);
      Sent();
      Command(page, ID_LOG_START_DEFAULT);
      std::vector<std::wstring> expected = {L"print,out/elm/cur/file/a", L"print,cmd/create/pre/a", L"create,:a",
                                            L"em,/cur/file/a,/msg/def"};
      if (automatic) {
        // The site events follow the four start commands. The height 2.0 goes out as "2.000000s",
        // the "s" coming from Slant, and fields left unset here, such as the description, are sent
        // with an empty value.
        expected.insert(expected.end(), {L"event,\"_SIT=Pier\"", L"event,\"_DSC=\"", L"event,\"_ANH=2.000000s\"",
                                         L"event,\"_DYM=STATIC\"", L"event,\"_ANT=\""});
      }
      EXPECT_EQ(SentByCommand(), expected);
    });
  }
  CTessanGlobalSettings::Ref().SetSiteParameters(saved);
}

}  // namespace
}  // namespace tessanlib::testing
