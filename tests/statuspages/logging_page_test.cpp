// The real-time logging page inside the status sheet, recording from the simulated receiver over a
// pty into real files: names and rotation by receiver time, the one-file prompt, the checks before
// a start, the bytes of the file, the commands on the port and their undoing, and its settings
// dialog.
#include <QAbstractButton>
#include <QCoreApplication>
#include <filesystem>

#include "pellard/store.h"
#include "simulator/lib/frames.h"
#include "status_pages_rig.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/status/LoggingDialogs.h"
#include "tessanlib/status/RTLoggingMultipleFilesSettingsDlg.h"
#include "tessanlib/status/StatusRealTimeLoggingPP.h"
#include "tessanlib/status/res/StateResources.h"

namespace tessanlib::testing {
namespace {

namespace fs = std::filesystem;
using namespace tessanlib::status;
using Page = CStatusRealTimeLoggingPP;
using qwl::testing::ModalScript;

// Clicks the Qt button behind a control, so the page gets the click the way a user would cause it.
// Qt ignores click() on a disabled button. A failed assertion leaves only this helper, and the
// calling test goes on.
void Click(qwl::Window& window, qwl::UINT id) {
  qwl::Window* control = window.GetDlgItem(int(id));
  ASSERT_NE(control, nullptr) << id;
  auto* button = qobject_cast<QAbstractButton*>(control->GetWidget());
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// A status record with nothing but its time. The page takes the receiver time from it for file
// names and for rotation.
corvel::IStatusListener::STATUS StatusAt(int year, int month, int day, int hour, int minute, int second) {
  corvel::IStatusListener::STATUS s;
  s.dateTime = pellard::CSystemTime(pellard::WORD(year), pellard::WORD(month), pellard::WORD(day), pellard::WORD(hour),
                                    pellard::WORD(minute), pellard::WORD(second));
  return s;
}

// Runs what was posted so far (a check that something did not happen).
void Drain() {
  // The second pass also runs what handlers posted during the first, so a rotation in two steps
  // would not be missed.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

class LoggingPage : public ReceiverWindowTest {
 protected:
  // Points the settings at a temporary folder and gives the simulator what a start needs: two
  // message sets and the receiver's intervals. The set def has periods of 1 s and 2 s, well above
  // the intervals of 100 ms, so the period check passes unless a test changes a value.
  void SetUp() override {
    qwl::testing::TestModule();
    pellard::SetConfigFolder(config.path());
    rig.sim.AddMessageSet(L"def", {{L"wyn/RT", L"{1.00,0.00,0,0x0}"}, {L"wyn/PO", L"{2.00,0.00,0,0x0}"}});
    rig.sim.AddMessageSet(L"def2", {{L"wyn/RT", L"{1.00,0.00,0,0x0}"}});
    rig.sim.SetValue(L"/par/raw/msint", L"100");
    rig.sim.SetValue(L"/par/pos/msint", L"100");
    // The table of dialogs is shared by the whole program. It is kept here so that TearDown can
    // undo a test's replacement.
    saved = LoggingDialogsInUse();
  }
  void TearDown() override {
    LoggingDialogsInUse() = saved;
    pellard::SetConfigFolder({});
  }
  // Runs the body on a shown page. The optional steps prepare the answers to the message boxes and
  // dialogs the body will cause; they have to be given up front, because a modal box blocks the
  // body.
  void WithPage(const std::function<void(Page&)>& body, const std::function<void(ModalScript&)>& steps = {}) {
    WithStatusPage<Page>(
        rig.receiver, env.boxes(), [&](Page& page, CReceiverStatusPS&) { body(page); }, steps);
  }
  // Several files into the test folder with these settings.
  void Multiple(Page& page, int suffix = Page::SUFFIX_COUNTER) {
    page.CheckDlgButton(int(IDC_LOG_MULTIPLE), 1);
    // CheckDlgButton changes the button's state without telling the page, so the click notice is
    // sent as well and the page switches its mode.
    page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_LOG_MULTIPLE, qwl::BN_CLICKED), 0);
    // Each mode keeps its own path, so the path is written after the switch; written before, it
    // would go to the one-file mode.
    page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(folder.path()));
    // Written straight into the page's settings, without the dialog. With the default unit, 15
    // means minutes.
    page.Settings().suffix = suffix;
    page.Settings().newFileEvery = 15;
  }
  std::wstring Name(const Page& page) const {
    // The file name alone, so that expectations do not depend on the temporary folder.
    return fs::path(page.CurrentFile().toUtf8()).filename().wstring();
  }
  std::string File(const std::string& name) const { return (fs::path(folder.path()) / name).string(); }

  ferrox::test::TempDir config;
  ferrox::test::TempDir folder;
  LoggingDialogs saved;
};

TEST_F(LoggingPage, CounterNamesGoOnAcrossFilesAndSkipExistingOnes) {
  ASSERT_TRUE(ferrox::test::WriteWhole(File("Site0000.zqv"), "taken"));
  WithPage([&](Page& page) {
    Multiple(page);
    // The time has to be known before the start: a file opened without it is not rotated, as
    // NoRotationWhileTheReceiverTimeWasUnknownAtOpening shows.
    page.OnStatus(StatusAt(2023, 4, 24, 10, 7, 42));
    Click(page, IDC_LOG_START);
    ASSERT_TRUE(page.IsLogging());
    EXPECT_EQ(Name(page), L"Site0001.zqv");
    // The counter already points past the file in use: 0 was taken, 1 is open, 2 comes next.
    EXPECT_EQ(page.Settings().counter, 2u);
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_START)), L"Stop Logging");
    // The start at 10:07:42 counts from the whole minute, so the first 15 minutes end at 10:22:00.
    // One second earlier the file must stay the same, and at that second it must change.
    page.OnStatus(StatusAt(2023, 4, 24, 10, 21, 59));
    Drain();
    EXPECT_EQ(Name(page), L"Site0001.zqv") << "the period started at 10:07:00";
    page.OnStatus(StatusAt(2023, 4, 24, 10, 22, 0));
    // The new file is opened through the message loop and not inside OnStatus, so the test waits
    // for it.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return Name(page) == L"Site0002.zqv"; }));
    EXPECT_EQ(page.Settings().counter, 3u);
    Click(page, IDC_LOG_START);
    EXPECT_FALSE(page.IsLogging());
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_START)), L"Start Logging");
  });
  // The name in use was skipped and not opened, so the older file still has its content.
  EXPECT_EQ(ferrox::test::ReadWhole(File("Site0000.zqv")), "taken");
  EXPECT_TRUE(fs::exists(File("Site0002.zqv")));
}

TEST_F(LoggingPage, AFirstFileInAnEmptyFolderIsSite0000ThenSite0001) {
  WithPage([&](Page& page) {
    Multiple(page);
    page.OnStatus(StatusAt(2023, 4, 24, 10, 7, 42));
    Click(page, IDC_LOG_START);
    EXPECT_EQ(Name(page), L"Site0000.zqv");
    page.OnStatus(StatusAt(2023, 4, 24, 10, 22, 0));
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return Name(page) == L"Site0001.zqv"; }));
  });
}

TEST_F(LoggingPage, NoRotationWhileTheReceiverTimeWasUnknownAtOpening) {
  WithPage([&](Page& page) {
    Multiple(page);
    // No status record has come yet, so the file is opened with no receiver time. Records that
    // arrive later, even more than a day apart, must not give it a start time afterwards.
    Click(page, IDC_LOG_START);
    ASSERT_EQ(Name(page), L"Site0000.zqv");
    page.OnStatus(StatusAt(2023, 4, 24, 10, 0, 0));
    page.OnStatus(StatusAt(2023, 4, 24, 11, 30, 0));
    page.OnStatus(StatusAt(2023, 4, 25, 11, 31, 0));
    Drain();
    EXPECT_EQ(Name(page), L"Site0000.zqv");
  });
}

TEST_F(LoggingPage, DateNamesTakeTheReceiverTimeThenALetter) {
  // The plain name for 10:05 is year, month, day, hour and minute with two digits each. It exists
  // already, so the first letter is tried; the 30 seconds do not appear in the name.
  ASSERT_TRUE(ferrox::test::WriteWhole(File("Site2304241005.zqv"), "taken"));
  WithPage([&](Page& page) {
    Multiple(page, Page::SUFFIX_DATE_TIME);
    page.OnStatus(StatusAt(2023, 4, 24, 10, 5, 30));
    Click(page, IDC_LOG_START);
    EXPECT_EQ(Name(page), L"Site2304241005a.zqv");
  });
}

TEST_F(LoggingPage, AllTwentySevenDateNamesTakenFailTheStartWithAMessage) {
  ASSERT_TRUE(ferrox::test::WriteWhole(File("Site2304241005.zqv"), ""));
  // The plain name and the letters a to z make 27 files, which leaves no name for that minute.
  for (char c = 'a'; c <= 'z'; ++c) ASSERT_TRUE(ferrox::test::WriteWhole(File(std::string("Site2304241005") + c + ".zqv"), ""));
  WithPage(
      [&](Page& page) {
        Multiple(page, Page::SUFFIX_DATE_TIME);
        page.OnStatus(StatusAt(2023, 4, 24, 10, 5, 30));
        // Empties the command log so that what follows belongs to this start alone.
        rig.Take();
        Click(page, IDC_LOG_START);
        EXPECT_FALSE(page.IsLogging());
        EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_START)), L"Start Logging");
        const auto commands = rig.Take();
        ASSERT_FALSE(commands.empty());
        // The start fails after the port's elevation mask was changed, so the page has to undo it
        // before it gives up. -90 is the value the port had before.
        EXPECT_EQ(commands.back(), L"set,out/elm/cur/term,-90") << "the port got its mask back";
      },
      [](ModalScript& s) { s.OnMessageBox(qwl::IDOK, L"No free file name"); });
}

TEST_F(LoggingPage, OneFileAskedYesReplacesNoAppendsCancelStaysIdle) {
  const std::string path = File("one.zqv");
  const std::string text = "data\r\n";
  for (const int answer : {qwl::IDYES, qwl::IDNO, qwl::IDCANCEL}) {
    // Written anew for each answer, since the answers before may have replaced or extended the
    // file.
    ASSERT_TRUE(ferrox::test::WriteWhole(path, "OLD"));
    WithPage(
        [&](Page& page) {
          page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(path));
          Click(page, IDC_LOG_START);
          if (answer == qwl::IDCANCEL) {
            EXPECT_FALSE(page.IsLogging());
            // Nothing was started, so there is no recording to stop.
            return;
          }
          ASSERT_TRUE(page.IsLogging());
          rig.sim.EmitRaw(text);
          // Stops right after the bytes were sent. They must still reach the file, so a stop has
          // to take in what is already on its way.
          Click(page, IDC_LOG_START);
        },
        [&](ModalScript& s) { s.OnMessageBox(answer, L"already exists"); });
    // The expected content for the three answers: "data" alone, "OLD" followed by "data", and
    // "OLD" untouched.
    const std::string expected = answer == qwl::IDYES ? text : answer == qwl::IDNO ? "OLD" + text : "OLD";
    EXPECT_EQ(ferrox::test::ReadWhole(path), expected) << answer;
  }
}

TEST_F(LoggingPage, TheFileHoldsWhatTheReceiverSentWithoutTheRepliesAndThePortIsGivenBack) {
  // The port already sends this message before the recording starts. The stop has to switch it on
  // again, with the period it had.
  rig.mate->EnableMessage(corvel::zqv::CUR_TERM, L"wyn/PO");
  const std::string path = File("rec.zqv");
  std::string sent;
  std::vector<std::wstring> start, stop;
  WithPage([&](Page& page) {
    page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(path));
    page.SetDlgItemText(int(IDC_LOG_ELEVATION), L"10");
    // Drops the commands from opening the page, so that start holds only what the click caused.
    rig.Take();
    Click(page, IDC_LOG_START);
    ASSERT_TRUE(page.IsLogging());
    start = rig.Take();
    for (int i = 0; i < 50; ++i) {
      // The four body bytes run from 0 to 49, so control characters and line ends occur inside
      // frames. A recorder that treated the stream as text would change them.
      const std::string frame = ferrox::sim::Frame("TT", std::string(4, char(i)));
      rig.sim.EmitRaw(frame);
      sent += frame;
      // Commands of other sessions meanwhile: their replies must not reach the file.
      if (i % 10 == 0) rig.mate->GetOutputElevationMask(corvel::zqv::CUR_TERM);
    }
    // A text message without the binary frame has to be recorded as well.
    rig.sim.EmitRaw("$GPGGA,1*00\r\n");
    sent += "$GPGGA,1*00\r\n";
    // Drops the queries of the other session, so that stop begins with the first command of the
    // stop itself.
    rig.Take();
    Click(page, IDC_LOG_START);
    stop = rig.Take();
  });
  EXPECT_EQ(ferrox::test::ReadWhole(path), sent);

  // Gives the position of a command, or the log's size if it is absent. In the chain below the
  // last command must lie before n, so each earlier one is proved present as well as in order.
  auto at = [](const std::vector<std::wstring>& log, const std::wstring& text) {
    return std::find(log.begin(), log.end(), text) - log.begin();
  };
  const auto n = std::ptrdiff_t(start.size());
  // The port's messages are read before anything is changed; the stop needs that list to put them
  // back.
  EXPECT_LT(at(start, L"print,out/cur/term:on"), at(start, L"set,out/elm/cur/term,10")) << ::testing::PrintToString(start);
  EXPECT_LT(at(start, L"set,out/elm/cur/term,10"), at(start, L"dm,/cur/term"));
  EXPECT_LT(at(start, L"dm,/cur/term"), at(start, L"em,/cur/term,/msg/def"));
  EXPECT_LT(at(start, L"em,/cur/term,/msg/def"), n);
  ASSERT_GE(stop.size(), 3u) << ::testing::PrintToString(stop);
  // The stop switches the output off first and restores messages and mask after that, so no old
  // message is sent while the recording is still being closed.
  EXPECT_EQ(stop[0], L"dm,/cur/term");
  EXPECT_EQ(stop[1], L"dm,/cur/term");
  EXPECT_NE(at(stop, L"em,/cur/term,wyn/PO:{1.00,0.00,0,0x0}"), std::ptrdiff_t(stop.size()))
      << ::testing::PrintToString(stop);
  EXPECT_EQ(stop.back(), L"set,out/elm/cur/term,-90") << "the mask the port had, not a fixed one";
}

TEST_F(LoggingPage, AnOwnPeriodGoesWithTheSetAndAShortPeriodIsRefused) {
  WithPage(
      [&](Page& page) {
        page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(File("p.zqv")));
        page.CheckDlgButton(int(IDC_LOG_DEFAULT), 0);
        // Clearing the box needs its click notice too; it is what makes the period field editable.
        page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_LOG_DEFAULT, qwl::BN_CLICKED), 0);
        EXPECT_TRUE(page.GetDlgItem(int(IDC_LOG_PERIOD))->IsWindowEnabled());
        page.SetDlgItemText(int(IDC_LOG_PERIOD), L"0.5");
        rig.Take();
        Click(page, IDC_LOG_START);
        ASSERT_TRUE(page.IsLogging());
        const auto log = rig.Take();
        // The period is added to the set's name with six decimals, and it replaces the periods
        // listed in the set.
        EXPECT_NE(std::find(log.begin(), log.end(), L"em,/cur/term,/msg/def:0.500000"), log.end())
            << ::testing::PrintToString(log);
        Click(page, IDC_LOG_START);

        // Back to the set's periods (shortest 1 s) against a position interval of 2 s.
        page.CheckDlgButton(int(IDC_LOG_DEFAULT), 1);
        page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_LOG_DEFAULT, qwl::BN_CLICKED), 0);
        // A position interval of 2000 ms is longer than the set's shortest period of 1 s, so the
        // receiver could not deliver the set as asked.
        rig.sim.SetValue(L"/par/pos/msint", L"2000");
        rig.Take();
        Click(page, IDC_LOG_START);
        EXPECT_FALSE(page.IsLogging());
        // A refused start may ask the receiver but must not change it: only print and list
        // commands are allowed in the log.
        for (const auto& command : rig.Take()) {
          EXPECT_TRUE(command.rfind(L"print,", 0) == 0 || command.rfind(L"list,", 0) == 0) << command;
        }
      },
      [](ModalScript& s) { s.OnMessageBox(qwl::IDOK, L"doesn't correspond"); });
}

TEST_F(LoggingPage, BadPathsAreReportedAfterThePageStopped) {
  WithPage(
      [&](Page& page) {
        Click(page, IDC_LOG_START);  // one file, no path
        EXPECT_FALSE(page.IsLogging());
        Multiple(page);
        // Multiple() entered an existing folder, so the missing one is written over it afterwards.
        page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(File("missing")));
        Click(page, IDC_LOG_START);
        EXPECT_FALSE(page.IsLogging());
      },
      [](ModalScript& s) {
        // One box for each failed start: first the empty path, then the missing folder.
        s.OnMessageBox(qwl::IDOK);
        s.OnMessageBox(qwl::IDOK);
      });
  ASSERT_EQ(env.boxes().Boxes().size(), 2u);
}

TEST_F(LoggingPage, ANextFileThatCannotBeMadeStopsWithItsReasonAndGivesThePortBack) {
  const std::string sub = File("sub");
  fs::create_directory(sub);
  WithPage(
      [&](Page& page) {
        Multiple(page, Page::SUFFIX_DATE_TIME);
        page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(sub));
        page.OnStatus(StatusAt(2023, 4, 24, 10, 5, 30));
        Click(page, IDC_LOG_START);
        ASSERT_TRUE(page.IsLogging());
        EXPECT_EQ(Name(page), L"Site2304241005.zqv");
        // The first file is already open, so the recording goes on without its folder. The trouble
        // appears only when the next file is to be created.
        fs::remove_all(sub);
        rig.Take();
        // 15 minutes after 10:05:00 the next file is due, and no name can be opened in a folder
        // that is gone.
        page.OnStatus(StatusAt(2023, 4, 24, 10, 20, 0));
        // The failure comes while the page handles a rotation and not from a click, so the page
        // must get back to its idle state by itself: button text, path field and port.
        ASSERT_TRUE(qwl::testing::RunUntil([&] { return !page.IsLogging(); }));
        EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_START)), L"Start Logging");
        EXPECT_TRUE(page.GetDlgItem(int(IDC_LOG_PATH))->IsWindowEnabled());
        const auto log = rig.Take();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), L"set,out/elm/cur/term,-90");
      },
      [](ModalScript& s) { s.OnMessageBox(qwl::IDOK, L"No free file name"); });
}

TEST_F(LoggingPage, TheRateIsSmoothedOverTheTimeBetweenUpdates) {
  // 1200 bytes in 1000 ms are 1200 * 8000 / 1000 = 9600 bits per second. An old rate of 0 is not
  // averaged in; a quarter share would have given 2400.
  EXPECT_EQ(Page::SmoothRate(0, 1200, 1000), 9600u);
  // Three quarters of the old rate and one quarter of the new: 300 bytes in 250 ms are again 9600,
  // so 7200 + 2400 stays at 9600.
  EXPECT_EQ(Page::SmoothRate(9600, 300, 250), std::uint32_t(0.75 * 9600 + 0.25 * 300 * 8000.0 / 250));
  EXPECT_EQ(Page::SmoothRate(0, 10, 0), 80u) << "no time is counted as 1 ms";
}

TEST_F(LoggingPage, StatisticsAndBytesTheListenerCouldNotHold) {
  WithPage([&](Page& page) {
    page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(File("s.zqv")));
    Click(page, IDC_LOG_START);
    ASSERT_TRUE(page.IsLogging());
    rig.clock->Advance(61'000);
    // The texts are renewed by the timer, so it is fired after the clock has moved: 61 s are one
    // minute and one second.
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, Page::kStatsTimer));
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_ELAPSED)), L"0.00:01:01");
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_BYTES)), L"0");
    // Sends the notice of an overflow directly, since a real one would need more data than the
    // listener can hold. The loss is noted at once and shown at the next timer.
    page.SendMessage(Page::WM_RAW_DATA, corvel::INoticeMsg::PackWParam(corvel::IListener::EVENT_OVERFLOW, 0));
    EXPECT_TRUE(page.DataLost());
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, Page::kStatsTimer));
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_BYTES)), L"0 (bytes lost)");
    Click(page, IDC_LOG_START);
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_BYTES)), L"");
  });
}

TEST_F(LoggingPage, TheLoggingSessionsDialogsWaitUntilTheyExistAndThenGetTheirArguments) {
  WithPage([&](Page& page) {
    EXPECT_TRUE(page.GetDlgItem(int(IDC_LOG_MESSAGES))->IsWindowEnabled()) << "the message set dialog exists";
    EXPECT_TRUE(page.GetDlgItem(int(IDC_LOG_SITE))->IsWindowEnabled()) << "the site configuration exists";
  });
  std::vector<std::wstring> calls;
  std::vector<pellard::ustring> sets;
  int siteWrites = 0;
  CTessanGlobalSettings::SiteParameters site = CTessanGlobalSettings::Ref().GetSiteParameters();
  site.AutoSend = true;
  // The site data are sent with a new file only when this setting is on; it is set before the page
  // opens.
  CTessanGlobalSettings::Ref().SetSiteParameters(site);
  // Replaces the real dialogs with functions that note their calls; the last two values say that
  // both dialogs exist. The functions refer to this test's local variables, so the saved table has
  // to come back afterwards, which TearDown sees to.
  LoggingDialogsInUse() = LoggingDialogs{
      [&](auto, qwl::Window*, const wchar_t* set, const std::vector<pellard::ustring>& names) {
        calls.push_back(std::wstring(L"messages ") + set);
        sets = names;
        return qwl::IDOK;
      },
      [&](auto, qwl::Window*) {
        calls.push_back(L"site");
        return qwl::IDOK;
      },
      [&](corvel::CZqvReceiverMate&, const CTessanGlobalSettings::SiteParameters&) { ++siteWrites; }, true, true};
  WithPage([&](Page& page) {
    Click(page, IDC_LOG_MESSAGES);
    Click(page, IDC_LOG_SITE);
    page.SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(File("site.zqv")));
    Click(page, IDC_LOG_START);
    // The choice of messages is fixed once the recording runs, so the button must be off until the
    // stop.
    EXPECT_FALSE(page.GetDlgItem(int(IDC_LOG_MESSAGES))->IsWindowEnabled()) << "fixed while recording";
    Click(page, IDC_LOG_START);
  });
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"messages def", L"site"}));
  EXPECT_EQ(sets, (std::vector<pellard::ustring>{L"def", L"def2"})) << "the default sets";
  // One start made one file, so one write is expected; the stop must not send the data again.
  EXPECT_EQ(siteWrites, 1) << "sent automatically at the start of the file";
}

TEST_F(LoggingPage, ThePathOfEachModeIsRemembered) {
  WithPage([&](Page& page) {
    page.SetDlgItemText(int(IDC_LOG_PATH), L"/data/one.zqv");
    // Switching the mode has to store the path typed for one file before the field takes the other
    // mode's path.
    Multiple(page);
    EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_PATH)), pellard::ustring::fromUtf8(folder.path()));
  });
  // A second sheet starts in the one-file mode and finds that mode's path, not the folder that was
  // shown last.
  WithPage([&](Page& page) { EXPECT_EQ(page.GetDlgItemText(int(IDC_LOG_PATH)), L"/data/one.zqv"); });
}

TEST_F(LoggingPage, ClosingTheSheetWhileRecordingAsksAndAStopGivesThePortBack) {
  const std::string path = File("close.zqv");
  // The sheet is run by hand and not through WithPage, because the closing itself is under test
  // and has to be tried twice.
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  Page* page = FindPage<Page>(sheet);
  ASSERT_NE(page, nullptr);
  std::vector<std::wstring> closing;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window&) {
        sheet.SetActivePage(page);
        page->SetDlgItemText(int(IDC_LOG_PATH), pellard::ustring::fromUtf8(path));
        Click(*page, IDC_LOG_START);
        ASSERT_TRUE(page->IsLogging());
        rig.sim.EmitRaw("kept\r\n");
        // From here on the log collects only what the closing sends.
        rig.Take();
      })
      .Click(qwl::IDCANCEL)
      .Do([&](qwl::Window& w) { EXPECT_NE(w.m_hWnd, nullptr) << "No keeps the sheet open"; })
      .Click(qwl::IDCANCEL)
      .EndsByItself();
  // The boxes are answered in this order: No at the first attempt, which keeps the recording
  // running, and Yes at the second, which stops it.
  script.OnMessageBox(qwl::IDNO, L"Real-Time Logging is in progress");
  script.OnMessageBox(qwl::IDYES, L"Real-Time Logging is in progress");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  // Read after DoModal has returned, so the port must have been restored by the time the sheet was
  // gone.
  closing = rig.Take();
  EXPECT_EQ(ferrox::test::ReadWhole(path), "kept\r\n");
  ASSERT_FALSE(closing.empty());
  EXPECT_EQ(closing.front(), L"dm,/cur/term") << ::testing::PrintToString(closing);
  EXPECT_NE(std::find(closing.begin(), closing.end(), L"set,out/elm/cur/term,-90"), closing.end());
}

// --- the settings dialog -------------------------------------------------------------------------

class LoggingSettings : public LoggingPage {
 protected:
  // Opens the dialog from the page and runs the steps in it.
  Page::MultipleFilesSettings Run(const std::function<void(qwl::testing::DialogStep&)>& dialog,
                                  const std::function<void(ModalScript&)>& boxes = {}) {
    Page::MultipleFilesSettings result;
    WithPage(
        [&](Page& page) {
          Multiple(page);
          // Multiple() wrote values of its own into the settings. They are reset, so that a dialog
          // that changes nothing leaves exactly the default record.
          page.Settings() = Page::MultipleFilesSettings{};
          // The dialog is modal: this call returns after the scripted steps have closed it, and
          // the settings read next are the final ones.
          Click(page, IDC_LOG_SETTINGS);
          result = page.Settings();
        },
        [&](ModalScript& s) {
          // The dialog is scripted before its message boxes. A test that expects a box adds its
          // answer through the second function.
          dialog(s.OnDialog("CRTLoggingMultipleFilesSettingsDlg"));
          if (boxes) boxes(s);
        });
    return result;
  }
};

TEST_F(LoggingSettings, OkWritesTheRecordAndCancelLeavesIt) {
  const auto ok = Run([](qwl::testing::DialogStep& d) {
    // The counter is typed while its field is still enabled; choosing suffix 1 then disables it.
    // OK has to store the typed 99999 all the same, which is the highest value allowed.
    d.SetText(int(IDC_FILES_PREFIX), L"").SetText(int(IDC_FILES_COUNTER), L"99999").PickCombo(int(IDC_FILES_SUFFIX), 1)
        .SetText(int(IDC_FILES_EVERY), L"2").PickCombo(int(IDC_FILES_UNIT), 2).Click(int(IDC_FILES_OVERWRITE))
        .Do([](qwl::Window& w) { EXPECT_FALSE(w.GetDlgItem(int(IDC_FILES_COUNTER))->IsWindowEnabled()); })
        .Click(qwl::IDOK);
  });
  EXPECT_EQ(ok, (Page::MultipleFilesSettings{L"", 1, 99999, 2, 2, true})) << "an empty prefix is accepted";
  const auto cancelled = Run([](qwl::testing::DialogStep& d) {
    d.SetText(int(IDC_FILES_PREFIX), L"X").PickCombo(int(IDC_FILES_UNIT), 1).Click(qwl::IDCANCEL);
  });
  // The changed prefix and unit must be dropped, which leaves the defaults that Run() had put in.
  EXPECT_EQ(cancelled, Page::MultipleFilesSettings{});
}

// One input the dialog has to refuse: the text typed into the control id, with the given suffix
// choice. The name becomes part of the test's name.
struct RefusedCase {
  const char* name;
  qwl::UINT id;
  std::wstring text;
  int suffix;
};
// 100000 is one above the highest value. A counter that suffix 1 has disabled is checked too, so a
// bad number cannot be stored unseen. The prefix becomes part of a file name, so text that could
// lead to another folder is refused.
const RefusedCase kRefused[] = {
    {"CounterAboveRange", IDC_FILES_COUNTER, L"100000", 0},
    {"CounterAboveRangeWhileDisabled", IDC_FILES_COUNTER, L"100000", 1},
    {"EveryZero", IDC_FILES_EVERY, L"0", 0},
    {"EveryAboveRange", IDC_FILES_EVERY, L"100000", 0},
    {"PrefixWithSlash", IDC_FILES_PREFIX, L"../up", 0},
    {"PrefixWithBackslash", IDC_FILES_PREFIX, L"a\\b", 0},
    {"PrefixWithDots", IDC_FILES_PREFIX, L"..", 0},
};

class LoggingSettingsRefused : public LoggingSettings, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LoggingSettingsRefused, StaysOpenAndChangesNothing) {
  const RefusedCase& c = GetParam();
  const auto result = Run(
      [&](qwl::testing::DialogStep& d) {
        // The suffix is chosen first, since it decides whether the counter field is enabled when
        // the text arrives. After the refused OK the dialog has to be closed with Cancel, or it
        // would stay open and block the test.
        d.PickCombo(int(IDC_FILES_SUFFIX), c.suffix).SetText(int(c.id), c.text).Click(qwl::IDOK)
            .Do([](qwl::Window& w) { EXPECT_NE(w.m_hWnd, nullptr) << "still open"; })
            .Click(qwl::IDCANCEL);
      },
      [](ModalScript& s) { s.OnMessageBox(qwl::IDOK); });
  EXPECT_EQ(result, Page::MultipleFilesSettings{});
  // One message for one refusal; the Cancel that follows must not bring another.
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

// GoogleTest needs names that are unique and made of letters, digits or underscores, so the table
// has names of its own and the typed texts are not used for this.
INSTANTIATE_TEST_SUITE_P(Cases, LoggingSettingsRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessanlib::testing
