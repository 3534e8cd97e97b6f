// The hooks the layer puts into the core, each registered by the file that owns it: ReportError
// as a box over its owner, the user's dates in the system locale, posts reaching windows.
#include <gtest/gtest.h>

#include <pellard/exception.h>
#include <pellard/message.h>
#include <pellard/systime.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "qwl/harness/services.h"
#include "qwl/hooks.h"
#include "qwl/messages.h"
#include "qwl/window.h"

namespace qwl::testing {
namespace {

class Target : public Window {
 public:
  int pings = 0;
  void OnPing() { ++pings; }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(Target, Window)
m.Message(WM_APP + 9, &Target::OnPing);
QWL_END_MESSAGE_MAP()

TEST(Hooks, TheCoresHooksReachTheWindowLayer) {
  WindowTestEnv env;
  InstallHooks();  // idempotent: the start-up and the first window made them already
  InstallHooks();
  Target target;
  ASSERT_TRUE(target.Attach(new WindowWidget, 0));

  // ReportError: a box with the error's text, its source and line.
  const pellard::CWinException error(PELLARD_HERE, L"Window", 1359, L"the receiver went away");
  EXPECT_EQ(error.ReportError(target.m_hWnd, pellard::MB_ICONERROR), IDOK);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  const BoxRecord& box = env.boxes().Boxes().front();
  EXPECT_NE(box.text.find(L"the receiver went away"), pellard::ustring::npos);
  EXPECT_NE(box.text.find(L"hooks_test, line "), pellard::ustring::npos);
  EXPECT_EQ(box.style, pellard::MB_ICONERROR);

  // The user's dates: the system locale's forms, as Qt writes them.
  pellard::CSystemTime t;
  t.wYear = 2024;
  t.wMonth = 3;
  t.wDay = 5;
  EXPECT_EQ(t.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_LONGDATE),
            FromQ(QLocale::system().toString(QDate(2024, 3, 5), QLocale::LongFormat)));

  // The core's PostMessage goes through the queue, and not to a window that is gone.
  EXPECT_TRUE(pellard::PostMessage(target.m_hWnd, WM_APP + 9, 0, 0));
  EXPECT_EQ(target.pings, 0);
  MessageQueue::DispatchPending();
  EXPECT_EQ(target.pings, 1);
  const HWND gone = target.m_hWnd;
  target.DestroyWindow();
  EXPECT_FALSE(pellard::PostMessage(gone, WM_APP + 9, 0, 0));
}

// A notice posted again while the same one waits is not queued twice; once handled it is queued
// again. Plain posts are never merged, and everything waiting is handled in one pass of the loop.
TEST(Hooks, APostOnceWaitingIsNotQueuedAgainButAPlainPostAlwaysIs) {
  WindowTestEnv env;
  Target target;
  ASSERT_TRUE(target.Attach(new WindowWidget, 0));
  MessageQueue::DispatchPending();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pellard::PostMessageOnce(target.m_hWnd, WM_APP + 9, 1, 0));
  EXPECT_TRUE(pellard::PostMessageOnce(target.m_hWnd, WM_APP + 9, 2, 0)) << "another wParam is another notice";
  EXPECT_EQ(MessageQueue::Pending().size(), 2u);
  MessageQueue::DispatchPending();
  EXPECT_EQ(target.pings, 2);
  EXPECT_TRUE(pellard::PostMessageOnce(target.m_hWnd, WM_APP + 9, 1, 0));
  EXPECT_EQ(MessageQueue::Pending().size(), 1u) << "handled: the next one is queued";

  for (int i = 0; i < 50; ++i) EXPECT_TRUE(pellard::PostMessage(target.m_hWnd, WM_APP + 9, 1, 0));
  EXPECT_EQ(MessageQueue::Pending().size(), 51u) << "plain posts are never merged";
  MessageQueue::DispatchPending();
  EXPECT_EQ(target.pings, 53);
  EXPECT_TRUE(MessageQueue::Pending().empty());
  target.DestroyWindow();
}

}  // namespace
}  // namespace qwl::testing
