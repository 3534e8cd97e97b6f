// What the receiver settings-sheet tests share, on the receiver window rig: the simulated receiver
// holding a current firmware's settings tree, a parameter's answer set per test (a value, an error
// reply, missing, or no answer at all), a sheet's tabs, one page of a sheet opened as the user opens
// it, the commands a step sent, a page's worker brought to its next poll, and the clicks and texts
// of a page's controls.
//
// Thread safety: UI thread, except the keeper's own thread.
#pragma once

#include <QAbstractButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "qwl/harness/fixtures.h"
#include "qwl/messages.h"
#include "qwl/modal.h"
#include "qwl/sheet.h"
#include "simulator/lib/paramtree.h"
#include "support/test_side_thread.h"
#include "support/thread_states.h"
#include "support_windows/receiver_window_rig.h"

namespace tessanlib::testing {

// A simulated receiver's profile file ("current.xml").
inline std::string SimProfileFile(const char* name) {
  const std::string tree = ferrox::sim::CParamTree::DefaultFile();
  return tree.substr(0, tree.rfind('/')) + "/profiles/" + name;
}

// How the receiver answers a parameter.
struct Answer {
  enum class Kind { Value, Error, Missing, Silent };
  Kind kind = Kind::Value;
  std::wstring value;
  static Answer Value(std::wstring v) { return {Kind::Value, std::move(v)}; }
  static Answer Error() { return {Kind::Error, {}}; }
  static Answer Missing() { return {Kind::Missing, {}}; }
  static Answer Silent() { return {Kind::Silent, {}}; }
};

class SettingsPageTest : public ReceiverWindowTest {
 protected:
  explicit SettingsPageTest(const char* profile = "current.xml") {
    qwl::testing::TestModule();
    rig.sim.LoadTree(SimProfileFile(profile));
  }
  // simPort: the receiver port the handheld is connected to.
  SettingsPageTest(const char* profile, std::wstring simPort) : ReceiverWindowTest(std::move(simPort)) {
    qwl::testing::TestModule();
    rig.sim.LoadTree(SimProfileFile(profile));
  }

  // path is below /par ("pos/pd/ver"); word limits errors and silence to one command word.
  void Set(const std::wstring& path, const Answer& answer, const std::wstring& word = {}) {
    const std::wstring full = L"/par/" + path;
    switch (answer.kind) {
      case Answer::Kind::Value:
        rig.sim.SetValue(full, answer.value);
        break;
      case Answer::Kind::Error:
        rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, full, word, L"{3,,busy}"));
        break;
      case Answer::Kind::Missing:
        rig.sim.RemoveValue(full);
        break;
      case Answer::Kind::Silent:
        rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, full, word));
        break;
    }
  }
  void Set(const std::wstring& path, const wchar_t* value) { Set(path, Answer::Value(value)); }

  // The tab texts of the sheet's pages, in order.
  static std::vector<std::wstring> Tabs(qwl::PropertySheet& sheet) {
    std::vector<std::wstring> tabs;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      qwl::PropertyPage* p = sheet.GetPage(i);
      tabs.push_back((p->m_psp.dwFlags & qwl::PSP_USETITLE) ? p->m_psp.title : p->GetTemplateCaption());
    }
    return tabs;
  }
  // The sheet's page of type P, null when the sheet does not hold one.
  template <class P>
  static P* FindPage(qwl::PropertySheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      if (auto* p = dynamic_cast<P*>(sheet.GetPage(i))) return p;
    }
    return nullptr;
  }
  // Runs the posted messages until done holds; false when it does not within the guard (the
  // page's worker or the receiver answer on threads of their own).
  static bool RunUntil(const std::function<bool()>& done, unsigned guardMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      qwl::MessageQueue::DispatchPending();
      std::this_thread::yield();
    }
    return true;
  }
  // Whether the receiver got the command so far (time runs past a silent receiver only then).
  bool Got(const std::wstring& command) const {
    const auto log = ferrox::test::Commands(rig.sim);
    return std::find(log.begin(), log.end(), command) != log.end();
  }
  // A gate for a TimeRunner: time runs once the receiver got the command and until a box opens
  // (the window reports the time-out), so the window's closing after it (its workers stopping on
  // the same clock) does not race time that runs on.
  std::function<bool()> UntilBox(std::wstring command) {
    const std::size_t before = env.boxes().Opened();
    return [this, command = std::move(command), before] { return env.boxes().Opened() == before && Got(command); };
  }
  // The commands sent since the last call.
  std::vector<std::wstring> Sent() { return rig.Take(); }
  // The writes among commands: the sets and the message output's "dm" and "em".
  static std::vector<std::wstring> WritesOf(const std::vector<std::wstring>& commands) {
    std::vector<std::wstring> writes;
    for (const std::wstring& c : commands) {
      if (c.rfind(L"set,", 0) == 0 || c.rfind(L"dm,", 0) == 0 || c.rfind(L"em,", 0) == 0) writes.push_back(c);
    }
    return writes;
  }

  // Whether the window's modal loop still runs (a sheet keeps the result of an OK a page refused).
  static bool StillRunning(const qwl::Window& window) {
    for (qwl::ModalLoop* loop : qwl::ModalLoop::Stack()) {
      if (loop->Owner() == &window) return !loop->Ended();
    }
    return false;
  }
  // Runs the sheet (its class name as the script knows it): the page of type P is shown, act works
  // on it (what it sends is in the log from here on, what came before in pageReads), then OK
  // (ok); Cancel ends a sheet that is still open (pageStayed). Each box that shows must hold the
  // next of boxes and is answered with OK. The sheet's result.
  template <class P, class Sheet>
  int RunSheetPage(Sheet& sheet, const char* sheetClass, bool ok, const std::function<void(P& page)>& act,
                   const std::vector<std::wstring>& boxes = {}) {
    pageStayed = false;
    qwl::testing::ModalScript script(env.boxes());
    runningScript = &script;
    auto& step = script.OnDialog(sheetClass).Do([&](qwl::Window&) {
      P* page = FindPage<P>(sheet);
      ASSERT_NE(page, nullptr);
      if (sheet.GetActivePage() != page) Show(sheet, *page);
      pageReads = Sent();
      act(*page);
    });
    if (ok) step.Click(qwl::IDOK);
    step.Do([&](qwl::Window&) {
      if (StillRunning(sheet)) {
        pageStayed = true;
        sheet.EndDialog(qwl::IDCANCEL);
      }
    });
    step.EndsByItself();
    for (const std::wstring& box : boxes) script.OnMessageBox(qwl::IDOK, box);
    const int result = static_cast<int>(sheet.DoModal());
    runningScript = nullptr;
    EXPECT_EQ(script.Remaining(), 0u) << "a box did not show";
    return result;
  }
  bool pageStayed = false;
  // The script of the sheet RunSheetPage runs, for act to add the steps of the windows it opens.
  qwl::testing::ModalScript* runningScript = nullptr;
  std::vector<std::wstring> pageReads;

  // How many times the receiver got the command so far.
  std::size_t CountOf(const std::wstring& command) const {
    const auto log = ferrox::test::Commands(rig.sim);
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), command));
  }
  // The clock moves on, one sleeper's deadline at a time and never more than a period ahead, and
  // only while no command waits for its reply (the receiver's own short waits would otherwise add
  // up, step by step, to the time-out of a reply on its way), until a page's worker has sent its
  // next poll. The worker starts its period only once it has the answer, so how far the clock moved
  // says nothing; the data do.
  void NextPoll(const std::wstring& command, std::uint64_t periodMs) {
    const std::size_t target = CountOf(command) + 1;
    EXPECT_TRUE(PollUntil([&] { return CountOf(command) >= target; }, periodMs));
  }
  // The clock moves on the same way until done holds (what the polls showed, as data); false when
  // it does not within the guard. It moves only while every other thread sleeps: a worker still
  // busy before its next command (making its mate, say, slow under a sanitizer) would otherwise
  // see minutes pass, as other sleepers' short waits keep offering deadlines to step to. Nor does
  // it move while a message waits for this thread: what a worker posted at the end of its look
  // (a refresh that takes the receiver only when free) is handled at that moment, not after a
  // jump to the worker's next period, when the worker holds the receiver for its next look.
  // Whether done holds is asked again once every thread is seen asleep, just before a step: a
  // worker may have finished its poll and gone back to sleep since the last look at done, and a
  // step then would start the poll after it.
  bool PollUntil(const std::function<bool()>& done, std::uint64_t periodMs) {
    pellard::ManualClock& clock = rig.clock.clock();
    return RunUntil([&] {
      // Two looks with none run between them (see ThreadStates::LookAgain), the deadline taken
      // between them, then the queue, so that what a thread posted before it went to sleep is
      // handled first; messages held back (a test's hold, a paint-only wait) do not keep time
      // standing.
      const std::set<pid_t> skip = ferrox::test::TestSideThread::All();
      if (rig.AwaitsReply() || threads.LookAgain(skip).awake) return done();
      const std::uint64_t now = clock.NowMs();
      const std::uint64_t next = clock.NextDeadline();
      if (next <= now || next > now + periodMs) return done();
      const ferrox::test::ThreadStates::Look again = threads.LookAgain(skip);
      if (!again.awake && !again.ran && qwl::MessageQueue::DispatchPending() == 0) {
        if (done()) return true;
        clock.SetNow(next);
      }
      return done();
    });
  }
  ferrox::test::ThreadStates threads;

  // Waits, the clock standing, until no command waits for its reply, nothing is posted to this
  // thread and two looks find every other thread asleep with none run between: what a worker had
  // begun before (a poll already past its look at the page's state) is then in the receiver's log.
  bool Settle() {
    return RunUntil([&] {
      const std::set<pid_t> skip = ferrox::test::TestSideThread::All();
      if (rig.AwaitsReply() || threads.LookAgain(skip).awake) return false;
      const ferrox::test::ThreadStates::Look again = threads.LookAgain(skip);
      return !again.awake && !again.ran && qwl::MessageQueue::DispatchPending() == 0 && !rig.AwaitsReply();
    });
  }
  // Polls (NextPoll) until done holds, looking once the page has shown each answer; at most
  // maxPolls polls. A poll already on its way when the receiver changed may still bring the old
  // value, so a test that waits for a new one asks for it this way.
  bool PollUntil(const std::wstring& command, std::uint64_t periodMs, const std::function<bool()>& done,
                 int maxPolls = 20) {
    for (int i = 0; i < maxPolls; ++i) {
      NextPoll(command, periodMs);
      if (RunUntil([&] { return done() || Answered(periodMs); }) && done()) return true;
    }
    return false;
  }
  // The answer to the last poll has reached the page: no command waits for its reply, nothing is
  // posted to the windows, and a worker sleeps its period again. (A look that comes too early
  // costs one poll more, never a wait on real time.)
  bool Answered(std::uint64_t periodMs) {
    pellard::ManualClock& clock = rig.clock.clock();
    const std::uint64_t now = clock.NowMs();
    const std::uint64_t next = clock.NextDeadline();
    return !rig.AwaitsReply() && qwl::MessageQueue::Pending().empty() && next > now && next <= now + periodMs;
  }

  // A page's controls, as the user works them.
  static void Click(qwl::Window& page, int id) {
    qwl::Window* c = page.GetDlgItem(id);
    ASSERT_NE(c, nullptr) << "no control " << id;
    auto* button = qobject_cast<QAbstractButton*>(c->GetWidget());
    ASSERT_NE(button, nullptr) << "control " << id << " is no button";
    button->click();
  }
  static bool Enabled(qwl::Window& page, int id) {
    qwl::Window* c = page.GetDlgItem(id);
    return c && c->IsWindowEnabled();
  }
  static bool Checked(qwl::Window& page, int id) { return page.IsDlgButtonChecked(id) != 0; }
  // The page made active, as a tap on its tab does.
  static qwl::Window& Show(qwl::PropertySheet& sheet, qwl::PropertyPage& page) {
    sheet.SetActivePage(&page);
    return page;
  }
};

}  // namespace tessanlib::testing
