// Every kind of window with a worker, closed while its worker waits on a receiver that stopped
// answering: the window ends within its bound on the test clock, nothing is told that the person
// did not cause, nothing more goes to the receiver once the close began (but the commands that put
// the receiver back as it was), and no thread of the window is left running (a worker let go would
// write into the destroyed window: the sanitizer runs report that too). The windows whose close
// shows a box or that need a device besides the receiver (the NTRIP source table, the modem
// settings exchange, the firmware wizard) have such a test beside their others.
//
// The close waits as the window layer's waits do, painting under the wait cursor. A page that reads
// on the UI thread (the stick's file list) is tapped to read once the receiver fell silent: the read
// waits painting under the wait cursor and ends within one reply time-out with its report of the
// silent receiver, the one box, which ends the sheet; its worker must then stop as any other.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "qwl/harness/fixtures.h"
#include "qwl/sheet.h"
#include "qwl/task.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/files/stick.h"
#include "simulator/lib/paramtree.h"
#include "support/thread_list.h"
#include "support_windows/receiver_window_rig.h"
#include "support_windows/settings_page_rig.h"
#include "support_windows/ui_gap_watch.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/explorer/ExplorerUMSFilesPP.h"
#include "tessanlib/explorer/UMSResources.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::CSimReceiver;
using ferrox::test::NewThreads;
using ferrox::test::Threads;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;
using qwl::testing::RunUntil;

// What a close may take on the test clock when it waits for nothing: the stop is at once, and the
// test clock moves only while every thread, the UI thread too, sleeps.
constexpr std::uint64_t kCloseBoundMs = 1000;

struct Row {
  const char* name;
  int (*run)(ReceiverPtr receiver, qwl::Window* parent);
  const char* dialog;  // the class name of the window the launcher opens
  const char* page = nullptr;  // the page whose worker is waited on (null: the window's own or first)
  // What the close may take on the test clock: the window's stop is at once; a window that puts the
  // receiver back as it was sends its first restore command and, unanswered, no more.
  std::uint64_t boundMs = kCloseBoundMs;
  // The commands the close may still send (their start): a window that puts the receiver back.
  const wchar_t* restore = nullptr;
  // The receiver's profile (null: the default tree) and what the row adds to it.
  const char* profile = nullptr;
  void (*prepare)(CSimReceiver& sim) = nullptr;
  // Silent from before the window opens on this path and below (null: the whole receiver falls
  // silent once the page shows): a window whose worker asks all it needs while it opens.
  const wchar_t* silentFromStart = nullptr;
  // A command of the page that reads on the UI thread, tapped once the receiver fell silent and
  // the page's worker is between its looks (idle tells when); the read's report box holds box.
  qwl::UINT tap = 0;
  bool (*idle)(qwl::Window& page) = nullptr;
  const wchar_t* box = nullptr;
};

// One restore command's time-out: the message output's disabling, the first thing put back.
constexpr std::uint64_t kRestoreBoundMs = corvel::CZqvReceiverMate::kDisableMessagesTimeoutMs + kCloseBoundMs;

// How long the worker may take to ask the receiver something once the receiver fell silent: the
// slowest polls look once a few seconds.
constexpr std::uint64_t kAskWithinMs = 30000;

void PlugStick(CSimReceiver& sim) {
  ferrox::sim::PlugStick(sim, {{L"a.zqv", 1500, L"2026Y03M01D08h00m00s"}});
}

bool StickPageIdle(qwl::Window& page) {
  const auto& stick = dynamic_cast<const CExplorerUMSFilesPP&>(page);
  return stick.PollCount() >= 1 && !stick.IsPolling();
}

const Row kRows[] = {
    {.name = "receiver information", .run = &run_ReceiverInfoDlg, .dialog = "CReceiverInfoDlg"},
    {.name = "file explorer", .run = &run_ReceiverFileExplorerPS, .dialog = "CReceiverFileExplorerPS",
     .page = "CExplorerFilesPP"},
    {.name = "explorer logs", .run = &run_ReceiverFileExplorerPS, .dialog = "CReceiverFileExplorerPS",
     .page = "CExplorerLogsNewPP"},
    {.name = "explorer FTP push", .run = &run_ReceiverFileExplorerPS, .dialog = "CReceiverFileExplorerPS",
     .page = "CExplorerFTPPushPP"},
    {.name = "explorer file rotation", .run = &run_ReceiverFileExplorerPS, .dialog = "CReceiverFileExplorerPS",
     .page = "CExplorerAFRMPP", .profile = "logging.xml"},
    {.name = "explorer RINEX", .run = &run_ReceiverFileExplorerPS, .dialog = "CReceiverFileExplorerPS",
     .page = "CExplorerRinexPP", .profile = "rinex.xml"},
    {.name = "explorer stick files", .run = &run_ReceiverFileExplorerPS, .dialog = "CReceiverFileExplorerPS",
     .page = "CExplorerUMSFilesPP", .profile = "explorer.xml", .prepare = &PlugStick,
     .tap = tessanlib::explorer::ID_UMS_REFRESH, .idle = &StickPageIdle, .box = L"ExplorerUMSFilesPP"},
    {.name = "stick information", .run = &run_UMSDeviceInfoDlg, .dialog = "CUMSDeviceInfoDlg", .silentFromStart = L"/"},
    {.name = "status heading", .run = &run_ReceiverStatusPS, .dialog = "CReceiverStatusPS",
     .page = "CStatusHeadingPP", .boundMs = kRestoreBoundMs, .restore = L"dm,/cur/term"},
    {.name = "network cellular", .run = &run_NetworkPS, .dialog = "CNetworkPS", .page = "CNetworkCellPP"},
    {.name = "network Wi-Fi", .run = &run_NetworkPS, .dialog = "CNetworkPS", .page = "CNetworkWlanPP"},
    {.name = "tracking antenna", .run = &run_TrackingPositioningPS, .dialog = "CTrackingPositioningPS",
     .page = "CTrackingPositioning_AntPP"},
    {.name = "pulses event", .run = &run_PPSEventFrqPS, .dialog = "CPPSEventFrqPS", .page = "CEventPP"},
    {.name = "pulses frequency", .run = &run_PPSEventFrqPS, .dialog = "CPPSEventFrqPS", .page = "CFrqPP"},
    // The worker reads every sound's volume as soon as the dialog is up, before a step of the test
    // could silence the receiver: only the extension board's hardware question, which the dialog
    // asks before it opens, is answered.
    {.name = "volume control", .run = &run_VolumeControlDlg, .dialog = "CVelsk_VolumeControlDlg",
     .silentFromStart = L"/ext/audio"},
    // The worker asks for the points as soon as the list opens (the default receiver, which holds
    // none, would refuse the first in a box were it not silent).
    {.name = "auto seed point list", .run = &run_AutoSeed_PointListDlg, .dialog = "CAutoSeed_PointListDlg",
     .silentFromStart = L"/"},
};

// The page of the class named, shown, when the window is a sheet that holds it; the window itself
// when no page is named; null otherwise.
qwl::Window* ShowPage(qwl::Window& window, const char* page) {
  if (!page) return &window;
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  if (!sheet) return nullptr;
  for (int i = 0; i < sheet->GetPageCount(); ++i) {
    if (sheet->GetPage(i)->GetRuntimeClassName().toUtf8().find(page) == std::string::npos) continue;
    sheet->SetActivePage(i);
    return sheet->GetPage(i);
  }
  return nullptr;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class CloseWhileBusy : public ReceiverWindowTest, public ::testing::WithParamInterface<Row> {
 protected:
  CloseWhileBusy() {
    const Row& row = GetParam();
    rig.sim.LoadTree(row.profile ? SimProfileFile(row.profile) : ferrox::sim::CParamTree::DefaultFile());
    if (row.prepare) row.prepare(rig.sim);
  }
  void Silence(const wchar_t* path = L"/") { rig.sim.AddFault(FaultOn(Fault::Kind::Silence, path)); }

  // Whether the receiver got a command naming the silent path since the log's index before, and
  // one waits for its reply (the command that named it is in the log, not still on its way).
  bool AskedOn(std::size_t before, std::wstring_view path) {
    const std::vector<std::wstring> since = ferrox::test::Commands(rig.sim, before);
    return std::any_of(since.begin(), since.end(),
                       [&](const std::wstring& c) { return path == L"/" || c.find(path) != std::wstring::npos; });
  }
  // Lets time run until the silent receiver got a command on its silent path, then time stands,
  // so that the command still waits when the window closes; whether one waits. A command on its
  // way stops time too: it could run into its time-out.
  bool UntilAsked(std::size_t before, std::wstring_view path) {
    TimeRunner time(rig.clock.clock(), [&] { return !AskedOn(before, path) && !rig.AwaitsReply(); },
                    rig.clock->NowMs() + kAskWithinMs);
    return RunUntil([&] { return AskedOn(before, path) && rig.AwaitsReply(); }, 20000);
  }
  // The window's opening is answered (what it asked for in a burst, the sheet's message output),
  // then the receiver falls silent: what it gets from then on is a worker's question.
  bool SilenceAndWaitForAQuestion() {
    EXPECT_TRUE(RunUntil([&] { return !rig.AwaitsReply(); })) << "the opening's commands were not answered";
    const std::size_t before = rig.sim.LogSize();
    Silence();
    return UntilAsked(before, L"/");
  }

  // The person taps the page's command that reads on the UI thread, the receiver silent: the read
  // waits painting under the wait cursor and ends within one reply time-out with its report.
  void TapWhileSilent(const Row& row, qwl::Window& page) {
    ASSERT_TRUE(RunUntil([&] { return row.idle(page); })) << "the page's worker did not settle";
    Silence();
    UiGapWatch watch([&] { return env.cursor().depth > 0; });
    std::uint64_t moved = 0;
    {
      // Time runs only while the read waits for its reply and until its report shows: the
      // worker's next look, which waits for the receiver meanwhile, is not let run into its own
      // time-out.
      TimeRunner time(rig.clock.clock(), [&] { return rig.AwaitsReply() && env.boxes().Opened() == 0; },
                      pellard::kNeverMs, true);
      tapAt = rig.sim.LogSize();
      page.SendMessage(qwl::WM_COMMAND, row.tap, 0);
      moved = time.Moved();
    }
    EXPECT_EQ(watch.Get().blockingWaits, 0) << "the read blocked the UI thread";
    EXPECT_EQ(watch.Get().beatsWithoutCursor, 0) << "the read waited without the wait cursor";
    EXPECT_LE(moved, rig.mate->GetDefaultTimeout() + 1000) << "the read waited longer than one reply time-out";
  }

  // Whether the receiver got a command besides the tapped read (which the session may have sent
  // again) since the tap, and one waits for its reply.
  bool AskedBesidesTheRead() {
    const std::vector<std::wstring> since = ferrox::test::Commands(rig.sim, tapAt);
    return rig.AwaitsReply() &&
           std::any_of(since.begin(), since.end(), [&](const std::wstring& c) { return c != since.front(); });
  }

  std::size_t tapAt = 0;  // the log's index when the tapped command began: its read comes next
};

TEST_P(CloseWhileBusy, TheWindowClosesWithinItsBoundSendsNothingMoreAndLeavesNoThread) {
  const Row& row = GetParam();
  const auto threadsBefore = Threads();
  bool shown = false, asked = false;
  std::optional<TimeRunner> closing;
  // The UI thread's waits from the window's opening on; those of the close are judged.
  const UiGapWatch watch([&] { return env.cursor().depth > 0; });
  UiGapWatch::Figures atCloseFigures;
  std::size_t atClose = 0;
  const std::size_t silentFrom = rig.sim.LogSize();
  if (row.silentFromStart) Silence(row.silentFromStart);
  ModalScript script(env.boxes());
  script.OnDialog(row.dialog)
      .Do([&](qwl::Window& w) {
        qwl::Window* page = ShowPage(w, row.page);
        shown = page != nullptr;
        if (!shown) return;
        if (row.tap) {
          TapWhileSilent(row, *page);
        } else if (row.silentFromStart) {
          asked = UntilAsked(silentFrom, row.silentFromStart);
        } else {
          asked = SilenceAndWaitForAQuestion();
        }
        // A page that ended its window after its read has a worker that asks once the read let
        // the receiver go.
        if (row.tap) asked = RunUntil([&] { return AskedBesidesTheRead(); });
        atClose = rig.sim.LogSize();
        // Time stands once the window is gone and this thread runs on, so only the close counts.
        atCloseFigures = watch.Get();
        closing.emplace(rig.clock.clock(), std::function<bool()>{}, pellard::kNeverMs, true);
      })
      .End(qwl::IDCANCEL);
  if (row.box) script.OnMessageBox(qwl::IDOK, row.box);
  row.run(rig.receiver, nullptr);
  const std::uint64_t moved = closing ? closing->Moved() : 0;
  const UiGapWatch::Figures closeFigures = watch.Get();
  closing.reset();
  ASSERT_TRUE(shown) << "the window has no page " << row.page;
  EXPECT_TRUE(asked) << "the worker asked nothing of the silent receiver";
  // A worker that outlives the stop bound is told in a box (1460), which fails below.
  EXPECT_LE(moved, row.boundMs) << "the close waited on the receiver";
  // The close waits as the window layer's waits do: painting, under the wait cursor.
  EXPECT_EQ(closeFigures.blockingWaits, atCloseFigures.blockingWaits) << "the close blocked the UI thread";
  EXPECT_EQ(closeFigures.beatsWithoutCursor, atCloseFigures.beatsWithoutCursor) << "the close waited without the cursor";
  EXPECT_EQ(script.Remaining(), 0u) << "the read's report did not show";
  for (const auto& box : env.boxes().Boxes()) {
    if (!row.box || box.text.find(row.box) == pellard::ustring::npos) ADD_FAILURE() << "a box: " << box.text.toUtf8();
  }
  std::vector<std::wstring> sent = ferrox::test::Commands(rig.sim, atClose);
  std::erase_if(sent, [&](const std::wstring& c) { return row.restore && c.rfind(row.restore, 0) == 0; });
  EXPECT_TRUE(sent.empty()) << "sent once the close began: " << ::testing::PrintToString(sent);

  EXPECT_TRUE(RunUntil([&] { return NewThreads(threadsBefore).empty(); }, 5000))
      << "threads left behind:" << NewThreads(threadsBefore);
  std::cout << row.name << ": the close took " << moved << " ms of test time\n";
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseWhileBusy, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace tessanlib::testing
