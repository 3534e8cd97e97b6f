// The receiver window bases on a real receiver over a pty to the simulated receiver: the end of
// the I/O thread and a queued error reach the window as posted messages, the background task
// starts, restarts and stops (also while it waits for the receiver, and when it will not stop),
// and a failed initialisation is reported and ends the window.
#include <future>
#include <thread>

#include "qwl/harness/fixtures.h"
#include "rcvlib/mate/mate.h"
#include "qwl/uiwait.h"
#include "support_windows/receiver_window_rig.h"
#include "support_windows/ui_gap_watch.h"
#include "support_sim/session_rig.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/TessanPropertySheet.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;

// Counts what the base hands its subclasses; the test decides whether the close ends the window.
template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  // Keeps the base's answer, so a test can tell a failed initialisation reported by a box from one
  // reported by the return value.
  qwl::BOOL OnInitDialog() override {
    initResult = Base::OnInitDialog();
    return initResult;
  }
  // With endOnClose false the notice is counted but not passed on, so the window stays open until
  // something else ends it.
  void OnReceiverClosed(qwl::WPARAM w, qwl::LPARAM l) override {
    ++closed;
    if (endOnClose) Base::OnReceiverClosed(w, l);
  }
  void OnReceiverError(const pellard::CStdException& e) override {
    ++errors;
    Base::OnReceiverError(e);
  }
  // Runs body with the window's own stop event; without a body the task ends at once with 0. Set
  // body before StartBackgroundTask, since the worker reads it without a lock.
  qwl::DWORD BackgroundTask() override { return body ? body(this->m_evStop) : 0; }

  std::function<qwl::DWORD(pellard::CEvent& stop)> body;
  bool endOnClose = true;
  int closed = 0;
  int errors = 0;
  // Neither TRUE nor FALSE, so a window whose OnInitDialog never ran can be told apart.
  qwl::BOOL initResult = -1;
};

class ProbeDialog : public Probe<CTessanDialog> {
 public:
  explicit ProbeDialog(CTessanDialog::ReceiverPtr r)
      : Probe<CTessanDialog>(std::move(r), qwl::testing::kSimpleDialog, nullptr, 0) {}
};
class ProbeSheet : public Probe<CTessanPropertySheet> {
 public:
  explicit ProbeSheet(CTessanPropertySheet::ReceiverPtr r)
      : Probe<CTessanPropertySheet>(std::move(r), 0, nullptr, 0, 0, nullptr) {}
};
class ProbePage : public Probe<CTessanPropertyPage> {
 public:
  ProbePage(CTessanPropertyPage::ReceiverPtr r, qwl::UINT id) : Probe<CTessanPropertyPage>(std::move(r), id) {}
};

class BaseWndTest : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }

  // Waits (under a guard of real time) until the simulated receiver has got the command.
  bool WaitForCommand(const std::wstring& text) {
    // Each turn asks for one more log entry and then scans all the commands again, so a command
    // logged before the call is found too. The text must match whole. When WaitForLog gives up,
    // the result is false.
    for (std::size_t n = 1; rig.sim.WaitForLog(n); ++n) {
      for (const auto& c : ferrox::test::Commands(rig.sim)) {
        if (c == text) return true;
      }
    }
    return false;
  }
};

TEST_F(BaseWndTest, TheEndOfTheIoThreadEndsADialogWithCancelAndNoBox) {
  ProbeDialog dialog(rig.receiver);
  ModalScript script(env.boxes());
  // The step only closes the receiver and presses nothing, so the posted notice has to end the
  // dialog.
  script.OnDialog("ProbeDialog").Do([&](qwl::Window&) { rig.receiver->Close(); }).EndsByItself();
  EXPECT_EQ(dialog.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(dialog.closed, 1);
  EXPECT_EQ(dialog.initResult, qwl::TRUE);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(BaseWndTest, ASheetWithPagesOfTheFamilyEndsOnceWithCancel) {
  ProbeSheet sheet(rig.receiver);
  ProbePage shown(rig.receiver, qwl::testing::kPageA);
  ProbePage never(rig.receiver, qwl::testing::kPageB);
  sheet.AddPage(&shown);
  sheet.AddPage(&never);
  ModalScript script(env.boxes());
  script.OnDialog("ProbeSheet").Do([&](qwl::Window&) { rig.receiver->Close(); }).EndsByItself();
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  // The sum leaves open whether the sheet or the shown page gets its notice first; either may end
  // the sheet, but not both.
  EXPECT_EQ(sheet.closed + shown.closed, 1) << "the first handler ends the sheet; the rest is dropped with it";
  EXPECT_EQ(never.closed, 0) << "a page never shown has no notices";
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(BaseWndTest, AnErrorMessageWithoutAPendingErrorChangesNothingAndWithOneEndsSilently) {
  ProbeDialog dialog(rig.receiver);
  dialog.endOnClose = false;  // a window that only marks the close, so the error decides
  // Declared outside the step so that the session outlives it: the reply and the throwing callback
  // may come after the step has returned.
  std::shared_ptr<corvel::ISession> session;
  ModalScript script(env.boxes());
  script.OnDialog("ProbeDialog")
      .Do([&](qwl::Window& w) {
        // SendMessage returns after the handler has run, so the two checks that follow already see
        // its effect.
        w.SendMessage(CTessanDialog::WM_RECEIVER_ERROR);
        EXPECT_EQ(dialog.errors, 0);
        EXPECT_EQ(dialog.GetModalResult(), -1) << "still running";
        // A session callback that throws: the I/O thread stores the error and ends.
        session = rig.receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
        // The callback throws a plain int, not a std::exception, and the window must still receive
        // it as an error it can handle.
        session->SetCallback(
            [](std::uint16_t, const std::vector<std::uint8_t>*, void*, void*) -> int { throw 42; }, nullptr,
            nullptr);
        ferrox::test::Start(*session, L"print,/par/pos/elev");
      })
      .EndsByItself();
  EXPECT_EQ(dialog.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(dialog.errors, 1);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "the base shows no queued error";
}

TEST_F(BaseWndTest, StartingWhileATaskRunsStopsItAndStartsTheNextWithTheEventReset) {
  ProbeDialog dialog(rig.receiver);
  // One promise for each run of the task, picked by generation: the first run gets g = 1 and sets
  // started[0], the second gets g = 2 and sets started[1].
  std::promise<void> started[2];
  std::atomic<int> generation{0};
  std::atomic<bool> firstSawStop{false};
  std::atomic<bool> secondStartedClear{false};
  dialog.body = [&](pellard::CEvent& stop) -> qwl::DWORD {
    const int g = ++generation;
    // Read before the promise is set, so the value is in place once the test has seen started[1]
    // become ready.
    if (g == 2) secondStartedClear = !stop.IsSet();
    started[g - 1].set_value();
    // No time-out here: only the stop event ends either run, the first at the restart and the
    // second when the window closes.
    pellard::WaitFor(stop, pellard::INFINITE);
    if (g == 1) firstSawStop = true;
    return 0;
  };
  ModalScript script(env.boxes());
  script.OnDialog("ProbeDialog")
      .Do([&](qwl::Window&) {
        dialog.StartBackgroundTask();
        // The ten seconds are real time and only keep a task that never starts from hanging the
        // test.
        ASSERT_EQ(started[0].get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        dialog.StartBackgroundTask();
        ASSERT_EQ(started[1].get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_TRUE(firstSawStop) << "the old task ended before the new one began";
        EXPECT_TRUE(secondStartedClear);
      })
      .End(qwl::IDOK);
  EXPECT_EQ(dialog.DoModal(), qwl::IDOK);
  EXPECT_EQ(generation, 2);
  // One stop comes from the second start and one from the closing window; a depth of 0 afterwards
  // shows that every begin had its end.
  EXPECT_GE(env.cursor().begun, 2) << "every stop shows the wait cursor";
  EXPECT_EQ(env.cursor().depth, 0);
}

TEST_F(BaseWndTest, ClosingWhileTheTaskWaitsForAReplyCancelsTheWaitAtOnce) {
  // The simulated receiver takes the command but does not answer, which holds the worker inside
  // Execute.
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos"));
  ProbeDialog dialog(rig.receiver);
  // Stays 0 if Execute returns without throwing, so the check for 1223 also proves that the wait
  // was broken off.
  std::atomic<std::uint32_t> code{0};
  dialog.body = [&](pellard::CEvent& stop) -> qwl::DWORD {
    try {
      corvel::CZqvReceiverMate mate(rig.receiver, stop, 0, 5);
      mate.Execute(L"print,/par/pos/elev", 0, 0, 1);
    } catch (const pellard::CWinException& e) {
      code = e.GetErrorCode();
    }
    return 0;
  };
  // No TimeRunner is made in this test, so a time-out is not what frees the worker; the unchanged
  // clock at the end confirms it.
  const std::uint64_t before = rig.clock->NowMs();
  ModalScript script(env.boxes());
  script.OnDialog("ProbeDialog")
      .Do([&](qwl::Window&) {
        dialog.StartBackgroundTask();
        // Without this the window could close before the worker had begun to wait, and the cancel
        // would go untested.
        ASSERT_TRUE(WaitForCommand(L"print,/par/pos/elev"));
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(code, 1223u) << "the stop event is the mate's cancel event";
  EXPECT_EQ(rig.clock->NowMs(), before) << "no time had to pass";
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(BaseWndTest, AWorkerThatDoesNotStopIsReportedAfterTheBoundAndWaitedForTillItEnds) {
  ProbeDialog dialog(rig.receiver);
  std::promise<void> running, release;
  // Shared because the body is kept in a std::function, which needs a copyable lambda, and a plain
  // future cannot be copied.
  auto released = release.get_future().share();
  std::atomic<bool> returned{false};
  dialog.body = [&, released](pellard::CEvent&) -> qwl::DWORD {
    running.set_value();
    // The limit is real time and lets the test end even if the release never comes.
    released.wait_for(std::chrono::seconds(20));  // deaf to the stop event
    returned = true;
    return 0;
  };
  std::uint64_t moved = 0;
  ModalScript script(env.boxes());
  script.OnDialog("ProbeDialog")
      .Do([&](qwl::Window&) {
        dialog.StartBackgroundTask();
        ASSERT_EQ(running.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        // The worker lets go only once the stop has reported it: the stop waited on past its bound.
        std::thread releaser([&] {
          const ferrox::test::TestSideThread side;
          while (env.boxes().Opened() == 0) std::this_thread::yield();
          release.set_value();
        });
        // The stop's bound is measured on the test clock, so time has to run during the stop. The
        // releaser is started before it because StopBackgroundTask does not return while the
        // worker still runs.
        TimeRunner time(rig.clock.clock());
        dialog.StopBackgroundTask();
        moved = time.Moved();
        releaser.join();
        EXPECT_TRUE(returned) << "the window is never left to a worker that still runs";
        EXPECT_NE(dialog.GetBackgroundTaskExitCode(), pellard::STILL_ACTIVE);
      })
      .EndsByItself();
  // Registered before DoModal, as the box opens while the dialog's step is still inside
  // StopBackgroundTask.
  script.OnMessageBox(qwl::IDOK, L"did not stop in time");
  EXPECT_EQ(dialog.DoModal(), qwl::IDCANCEL);
  EXPECT_GE(moved, CTessanDialog::kStopBoundMs) << "the stop reported at its bound";
  EXPECT_EQ(BoxesWith(L"did not stop in time"), 1);
}

TEST_F(BaseWndTest, TheGapWatchCountsAWaitOfTheUiThreadItselfButNotAPaintOnlyOne) {
  // Made before both waits so that its clock is in front for each of them.
  UiGapWatch watch([&] { return env.cursor().depth > 0; });
  pellard::CEvent never;
  {
    TimeRunner time(rig.clock.clock());
    // The event is never set, so the wait lasts its full 1000 ms of test time. The helper calls
    // the clock from its own thread, and the watch passes such calls on uncounted.
    qwl::UiWait::WaitFor(qwl::UiWait::Mode::PaintOnly, never, 1000);
  }
  EXPECT_EQ(watch.Get().blockingWaits, 0) << "a helper waited; the UI thread painted";
  {
    TimeRunner time(rig.clock.clock());
    // Same event and same length, but now the UI thread calls the clock itself and sees it move,
    // which makes one counted wait.
    pellard::WaitFor(never, 1000);
  }
  EXPECT_EQ(watch.Get().blockingWaits, 1);
  EXPECT_GT(watch.Get().longestBlockingMs, 0u) << "with the test-clock time it took";
}

TEST_F(BaseWndTest, AFailedSubscribeIsReportedWithLine161AndEndsWithCancel) {
  ProbeDialog dialog(nullptr);  // no receiver to subscribe at
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"TessanBaseWnd, line 161");
  EXPECT_EQ(dialog.DoModal(), qwl::IDCANCEL);
  // The failure does not show in the return value: OnInitDialog still gives TRUE, and the box and
  // the IDCANCEL result carry it.
  EXPECT_EQ(dialog.initResult, qwl::TRUE);
  // Stops the test here if there is no box, since the next line reads the first one.
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  // The style word holds more than the icon, so the mask leaves just the icon bits to compare.
  EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONMASK, pellard::MB_ICONERROR);
}

}  // namespace
}  // namespace tessanlib::testing
