// Openings: how they nest and pause, whose they are, and the one box of a silent one.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pellard/exception.h"
#include "pellard/opening.h"
#include "pellard/uiwaithook.h"
#include "pellard/wait.h"

namespace {

using namespace pellard;

// Checks when an opening counts as active or silent, on which threads, and how failures inside a
// silent one are shown. The fixture makes the test's thread the UI thread and installs a reporter
// that records each failure's own box in shown; some tests add a silent report and count its
// calls. The destructor removes both hooks, as they refer to the fixture and to locals of the
// test.
class Openings : public ::testing::Test {
 protected:
  Openings() {
    SetUiThread();
    SetErrorReporter([this](const CStdException& e, void*, unsigned, std::wstring_view, int) {
      shown.push_back(e.GetMessage().toUtf8());
      return 1;
    });
  }
  ~Openings() override {
    opening::SetSilentReport(nullptr);
    SetErrorReporter(nullptr);
    ClearUiThread();
  }
  void Fail(const wchar_t* what) { CWinException(PELLARD_HERE, L"Test", 1460, what).ReportError(nullptr, 0); }

  std::vector<std::string> shown;  // the failures' own boxes
};

TEST_F(Openings, NestedOnesJoinAndAPauseKeepsTheOpeningsStateForAfterIt) {
  EXPECT_FALSE(opening::Active());
  opening::MarkSilent();
  EXPECT_FALSE(opening::Silent()) << "outside an opening nothing is marked";
  {
    const COpening outer;
    EXPECT_TRUE(opening::Active());
    {
      const COpening inner;
      opening::MarkSilent();
    }
    EXPECT_TRUE(opening::Silent()) << "the inner one was part of the outer";
    {
      // The pause hides the outer opening for its own scope only. When it ends, the outer one is
      // active again with its silent mark, whatever was marked in between.
      const COpeningPause pause;
      EXPECT_FALSE(opening::Active());
      EXPECT_FALSE(opening::Silent());
      const COpening own;
      EXPECT_FALSE(opening::Silent()) << "an opening in a pause starts afresh";
      opening::MarkSilent();
    }
    EXPECT_TRUE(opening::Silent());
  }
  EXPECT_FALSE(opening::Active());
  const COpening next;
  EXPECT_FALSE(opening::Silent()) << "each opening starts afresh";
}

TEST_F(Openings, TheyAreTheUiThreadsAndItsWaitHelpers) {
  const COpening opening;
  opening::MarkSilent();
  bool workerSees = true;
  bool helperSees = false;
  std::thread([&] {
    workerSees = opening::Active() || opening::Silent();
    opening::MarkSilent();
  }).join();
  std::thread([&] {
    // This object gives its thread the UI thread's view of the opening; the plain worker above,
    // without one, sees neither an opening nor a mark.
    const CUiWaitHelper forUi;
    helperSees = opening::Silent();
  }).join();
  EXPECT_FALSE(workerSees);
  EXPECT_TRUE(helperSees);
}

TEST_F(Openings, ASilentOnesFirstFailureIsReportedOnceThroughTheSilentReport) {
  int silentBoxes = 0;
  opening::SetSilentReport([&](void*) {
    ++silentBoxes;
    // Differs from the fixture reporter's 1, so ReportError's result tells which of the two
    // answered.
    return 2;
  });
  Fail(L"outside");
  {
    const COpening opening;
    // Reported before the mark, so it shows its own box and does not use up the single silent
    // report.
    Fail(L"answered");
    opening::MarkSilent();
    EXPECT_EQ(CWinException(PELLARD_HERE, L"Test", 1460, L"first").ReportError(nullptr, 0), 2);
    Fail(L"second");
    Fail(L"third");
  }
  Fail(L"after");
  EXPECT_EQ(silentBoxes, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"outside: " + ErrorText(1460).toUtf8(), "answered: " + ErrorText(1460).toUtf8(),
                                             "after: " + ErrorText(1460).toUtf8()}));
}

TEST_F(Openings, WithoutASilentReportTheFirstFailureShowsItsOwnBox) {
  {
    const COpening opening;
    opening::MarkSilent();
    Fail(L"first");
    Fail(L"second");
  }
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 tests for a prefix; the context given to Fail opens the message.
  EXPECT_EQ(shown[0].rfind("first", 0), 0u);
}

TEST_F(Openings, OnlyTheUiThreadsReportsAreCountedAndOnlyItShowsTheSilentOne) {
  int silentBoxes = 0;
  opening::SetSilentReport([&](void*) { return ++silentBoxes; });
  const COpening opening;
  opening::MarkSilent();
  std::thread([&] { Fail(L"worker"); }).join();
  std::thread([&] {
    const CUiWaitHelper forUi;
    Fail(L"helper");
  }).join();
  // The worker's and the helper's failures did not count as the opening's first, so this one still
  // brings the silent box and the next one shows nothing.
  Fail(L"ui");
  Fail(L"ui again");
  EXPECT_EQ(silentBoxes, 1);
  ASSERT_EQ(shown.size(), 2u) << "a box from another thread is the window layer's to queue";
  EXPECT_EQ(shown[0].rfind("worker", 0), 0u);
  EXPECT_EQ(shown[1].rfind("helper", 0), 0u);
}

}  // namespace
