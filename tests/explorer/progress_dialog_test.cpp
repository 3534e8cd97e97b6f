// The progress window through its launcher, driven by scripted routines on the test clock: what
// a tick shows, when it closes itself, who may cancel it, and routines that fail.
#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/ProgressDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using qwl::testing::FindControl;
using qwl::testing::FireTimerForTest;
using qwl::testing::ModalScript;

// What the routines answer and what they were asked, reached through the record's user value.
struct Operation {
  PROGRESS_PAIR next;
  bool throwOnProgress = false;
  bool throwOnStart = false;
  bool allowCancel = true;
  int starts = 0;
  int ticks = 0;
  int cancels = 0;
  std::int32_t parameterSeen = 0;
};

Operation& Of(void* user) {
  return *static_cast<Operation*>(user);
}

void Start(ReceiverPtr receiver, std::int32_t parameter, void* user) {
  EXPECT_TRUE(receiver);
  Operation& op = Of(user);
  ++op.starts;
  op.parameterSeen = parameter;
  if (op.throwOnStart) THROW_STD(L"Copy", L"The copy could not start");
}

PROGRESS_PAIR Progress(ReceiverPtr, std::int32_t, void* user) {
  Operation& op = Of(user);
  ++op.ticks;
  if (op.throwOnProgress) THROW_STD(L"Copy", L"The link has stalled");
  return op.next;
}

bool Cancel(ReceiverPtr, std::int32_t, void* user) {
  Operation& op = Of(user);
  ++op.cancels;
  return op.allowCancel;
}

class ProgressDialog : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }

  PROGRESS_INFO Info(bool autoClose = false, bool cancellable = true) {
    PROGRESS_INFO info;
    info.autoClose = autoClose;
    info.caption = L"Download";
    info.text = L"/log/site1.zqv";
    info.parameter = 7;
    info.user = &op;
    info.start = &Start;
    info.progress = &Progress;
    info.cancel = cancellable ? &Cancel : nullptr;
    return info;
  }

  // One tick of the window's timer after ms more of the test clock.
  void TickAfter(qwl::Window& d, std::uint64_t ms) {
    rig.clock->Advance(ms);
    ASSERT_TRUE(FireTimerForTest(d, CProgressDlg::kProgressTimer));
  }

  static int BarPos(qwl::Window& d) {
    qwl::Window* bar = FindControl(d, int(IDC_PROGRESS_BAR));
    return bar ? int(bar->SendMessage(qwl::PBM_GETPOS)) : -1;
  }

  Operation op;
};

TEST_F(ProgressDialog, ShowsTheTextAndEmptyTimesUntilTheFirstTickThenElapsedAndTimeLeft) {
  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(op.starts, 1);
        EXPECT_EQ(op.parameterSeen, 7);
        EXPECT_EQ(d.GetDlgItemText(int(IDC_PROGRESS_TEXT)), L"/log/site1.zqv");
        EXPECT_EQ(static_cast<CProgressDlg&>(d).GetCaptionCtrl().GetTitle(), L"Download");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_ELAPSED)), L"");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_REMAINING)), L"");
        op.next = {4000, 0};
        TickAfter(d, 1000);
        EXPECT_EQ(d.GetDlgItemText(int(IDC_ELAPSED)), L"00:00:01");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_REMAINING)), L"") << "nothing done: no estimate yet";
        op.next = {4000, 1000};
        TickAfter(d, 9000);
        EXPECT_EQ(BarPos(d), 250);
        EXPECT_EQ(d.GetDlgItemText(int(IDC_ELAPSED)), L"00:00:10");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_REMAINING)), L"00:00:30");
        op.next = {4000, 0};
        TickAfter(d, 1000);
        EXPECT_EQ(d.GetDlgItemText(int(IDC_REMAINING)), L"00:00:30") << "kept until the next estimate";
      })
      .End(qwl::IDOK);
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info()), qwl::IDOK);
  EXPECT_EQ(op.ticks, 3);
}

TEST_F(ProgressDialog, TimesTakeTheDayFormOnlyWithWholeDays) {
  struct Case {
    std::uint32_t ms;
    const wchar_t* text;
  };
  const Case cases[] = {{25u * 3600 * 1000, L"1.01:00:00"},
                        {59u * 60 * 1000, L"00:59:00"},
                        {0, L"00:00:00"},
                        {24u * 3600 * 1000 - 1000, L"23:59:59"},
                        {10u * 24 * 3600 * 1000 + 61000, L"10.00:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(CProgressDlg::FormatSpan(c.ms), c.text) << c.ms;

  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([&](qwl::Window& d) {
        op.next = {100, 1};
        TickAfter(d, 25ull * 3600 * 1000);
        EXPECT_EQ(d.GetDlgItemText(int(IDC_ELAPSED)), L"1.01:00:00");
      })
      .End(qwl::IDOK);
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info()), qwl::IDOK);
}

TEST_F(ProgressDialog, OverrunFillsTheBarWithNothingLeftAndAnUnknownTotalLeavesTheBar) {
  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([&](qwl::Window& d) {
        op.next = {1000, 500};
        TickAfter(d, 5000);
        EXPECT_EQ(BarPos(d), 500);
        op.next = {1000, 1500};
        TickAfter(d, 1000);
        EXPECT_EQ(BarPos(d), 1000) << "limited to the bar's range";
        EXPECT_EQ(d.GetDlgItemText(int(IDC_REMAINING)), L"00:00:00");
        op.next = {0, 800};
        TickAfter(d, 1000);
        EXPECT_EQ(BarPos(d), 1000) << "no total: the bar stays";
        EXPECT_EQ(d.GetDlgItemText(int(IDC_REMAINING)), L"00:00:00");
      })
      .End(qwl::IDOK);
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info(true)), qwl::IDOK);
}

TEST_F(ProgressDialog, AutoCloseEndsWithOkOnceDoneReachesAPositiveTotalOnly) {
  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([&](qwl::Window& d) {
        op.next = {0, 0};
        TickAfter(d, 1000);
        EXPECT_TRUE(d.IsWindowVisible()) << "a total of 0 is no completion";
        op.next = {300, 299};
        TickAfter(d, 1000);
        op.next = {300, 300};
        TickAfter(d, 1000);
      })
      .EndsByItself();
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info(true)), qwl::IDOK);
  EXPECT_EQ(op.ticks, 3);
}

TEST_F(ProgressDialog, WithoutAutoCloseCompletionKeepsTheWindowOpen) {
  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([&](qwl::Window& d) {
        op.next = {300, 300};
        TickAfter(d, 1000);
        EXPECT_EQ(BarPos(d), 1000);
      })
      .End(qwl::IDOK);
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info(false)), qwl::IDOK);
}

TEST_F(ProgressDialog, WithoutACancelRoutineTheCaptionCancelIsDisabledAndEscapeIgnored) {
  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([](qwl::Window& d) {
        EXPECT_FALSE(static_cast<CProgressDlg&>(d).GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonCancel));
      })
      .Key(0, qwl::VK_ESCAPE)
      .Command(qwl::IDCANCEL)
      .Do([](qwl::Window& d) { EXPECT_TRUE(d.IsWindowVisible()); })
      .End(qwl::IDOK);
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info(false, false)), qwl::IDOK);
  EXPECT_EQ(op.cancels, 0);
}

TEST_F(ProgressDialog, TheCancelRoutineDecidesWhetherTheWindowCloses) {
  op.allowCancel = false;
  ModalScript script(env.boxes());
  script.OnDialog("CProgressDlg")
      .Do([](qwl::Window& d) {
        EXPECT_TRUE(static_cast<CProgressDlg&>(d).GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonCancel));
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonCancel)
      .Do([&](qwl::Window& d) {
        EXPECT_EQ(op.cancels, 1);
        EXPECT_TRUE(d.IsWindowVisible()) << "refused: the window stays";
        op.allowCancel = true;
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonCancel)
      .EndsByItself();
  EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info()), qwl::IDCANCEL);
  EXPECT_EQ(op.cancels, 2);
}

TEST_F(ProgressDialog, AFailingRoutineIsReportedAndEndsWithCancel) {
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "start" : "progress");
    op = Operation{};
    op.throwOnStart = atStart;
    op.throwOnProgress = !atStart;
    env.boxes().Clear();
    ModalScript script(env.boxes());
    // A failed start ends the window before it runs: only the box is met.
    if (!atStart) script.OnDialog("CProgressDlg").Do([&](qwl::Window& d) { TickAfter(d, 1000); }).EndsByItself();
    script.OnMessageBox(qwl::IDOK, atStart ? L"The copy could not start" : L"The link has stalled");
    EXPECT_EQ(run_ProgressDlg(rig.receiver, nullptr, Info()), qwl::IDCANCEL);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONERROR, pellard::MB_ICONERROR);
  }
}

}  // namespace
}  // namespace tessanlib::testing
