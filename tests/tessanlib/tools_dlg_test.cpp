// The Tools dialog, opened through its launcher over a pty to the simulated receiver: every
// button with Yes and No against a receiver that answers, lacks the command, answers another
// error or stays silent; what reaches the receiver, how the dialog ends and which boxes it shows;
// and its buttons in one or two columns.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "qwl/dialog.h"
#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "simulator/lib/paramtree.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/ToolsDlgResources.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;
using qwl::testing::ModalScript;

// The four ways the simulated receiver can treat a button's command. WrongFirstParameter is kept
// apart from OtherError because Expect predicts a different outcome for it on buttons that ask a
// question first: the dialog then stays open with its own message instead of ending.
enum class Receiver { Answers, WrongFirstParameter, OtherError, Silent };
const char* Name(Receiver r) {
  switch (r) {
    case Receiver::Answers:
      return "answers";
    case Receiver::WrongFirstParameter:
      return "wrong 1st parameter";
    case Receiver::OtherError:
      return "another error";
    case Receiver::Silent:
      return "silent";
  }
  // Reached only by a value outside the enumerators; each of them returns inside the switch.
  return "?";
}

// Ties a button's control id to the traffic it must cause. The remaining facts, its question, its
// text and its closing message, come from the dialog's own ToolButton found by the same id.
struct Button {
  qwl::UINT id;
  const wchar_t* word;  // the command's word, for the faults
  // Compared whole and in order with what the receiver got, so an extra, missing or swapped
  // command fails. It must not be empty: the silent case waits for its last entry.
  std::vector<std::wstring> sent;
};

// Each id has to be one that FindToolButton knows, since the test dereferences the result.
const Button kButtons[] = {
    {IDC_RESET_RECEIVER, L"set", {L"print,/cur/term", L"set,reset,yes"}},
    {IDC_FACTORY_RESET, L"init", {L"", L"init,/dev/nvm/a"}},
    {IDC_RESET_PARAMETERS, L"init", {L"", L"init,/setup/"}},
    {IDC_POWER_OFF, L"set", {L"", L"set,power,off"}},
    {IDC_SLEEP, L"set", {L"", L"set,/par/sleep,on"}},
    {IDC_RESET_RTK, L"set", {L"set,pos/pd/reset,on"}},
    {IDC_RESET_KELDA, L"set", {L"set,pos/hd/reset,on"}},
};

// The resources are ensured on each call because Expect loads texts before the dialog has been
// launched for that case.
pellard::ustring Text(qwl::UINT id) {
  EnsureToolsDlgResources();
  return pellard::ustring::load(kModuleName, id);
}

// What a case must show: the boxes (each a text it contains) and the dialog's end (-1: open).
struct Expected {
  // In the order they appear; the script answers them in this order too.
  std::vector<pellard::ustring> boxes;
  // Any value other than -1 is what run_ToolsDlg must return once the dialog has ended by itself.
  int result;
  // Decides both the expected traffic, b.sent or nothing, and the number of wait cursors, two or
  // one.
  bool sends;
};

// Predicts a case from the tool alone. With a question, No stops there, and Yes ends the dialog
// unless the command is not supported. Without a question the dialog stays open whatever happens:
// a success shows the tool's done text, and the three failures, silence included, share one error
// box.
Expected Expect(const ToolButton& tool, bool yes, Receiver receiver) {
  if (tool.question) {
    const pellard::ustring question = Text(tool.question);
    if (!yes) return {{question}, -1, false};
    switch (receiver) {
      case Receiver::Answers:
      case Receiver::Silent:  // a receiver that resets or switches off does not answer
        return {{question}, 4, true};
      case Receiver::WrongFirstParameter:
        return {{question, Text(IDS_COMMAND_NOT_SUPPORTED)}, -1, true};
      case Receiver::OtherError:
        return {{question, L"ToolsDlg, line"}, qwl::IDCANCEL, true};
    }
  }
  if (receiver == Receiver::Answers) return {{Text(tool.done)}, -1, true};
  return {{L"ToolsDlg, line"}, -1, true};
}

// Each combination gets its own window environment and rig, so no fault, log entry or box carries
// over to the next. The whole script has to be laid down before run_ToolsDlg is called, because
// the dialog is modal and the call returns only when it has closed.
TEST(ToolsDlg, EveryButtonAgainstEveryReceiverSendsItsCommandEndsAsItShouldAndShowsItsBoxes) {
  for (const Button& b : kButtons) {
    const ToolButton& tool = *FindToolButton(b.id);
    // A button with a question gives five cases, Yes with each of the four receivers and No with
    // the answering one; a button without a question gives four.
    for (const bool yes : {true, false}) {
      if (!tool.question && !yes) continue;  // nothing to answer
      for (const Receiver receiver :
           {Receiver::Answers, Receiver::WrongFirstParameter, Receiver::OtherError, Receiver::Silent}) {
        if (!yes && receiver != Receiver::Answers) continue;  // No sends nothing to answer
        SCOPED_TRACE(pellard::ustring(tool.text).toUtf8() + (yes ? " yes, receiver " : " no, receiver ") +
                     Name(receiver));
        qwl::testing::WindowTestEnv env;
        ferrox::test::PtyRig rig;
        switch (receiver) {
          case Receiver::Answers:
            break;
          case Receiver::WrongFirstParameter:
            // The refusal is made in two ways: as an injected error for a tool with a question,
            // and by another parameter tree for a tool without one.
            if (tool.question) {
              // The command word narrows the fault. For the receiver reset the word is set, so the
              // print,/cur/term that goes first is not meant to fail, only set,reset,yes.
              rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/", b.word, L"{2,,wrong 1st parameter}"));
            } else {
              rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("receiver_basic.xml"));  // no engines
            }
            break;
          case Receiver::OtherError:
            rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/", b.word, L"{3,,busy}"));
            break;
          case Receiver::Silent:
            rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/", b.word));
            break;
        }
        const Expected expected = Expect(tool, yes, receiver);
        // Declared outside the handler that fills it, so the runner lives on through the rest of
        // the modal run and not just until the handler returns.
        std::optional<TimeRunner> time;
        ModalScript script(env.boxes());
        auto& dialog = script.OnDialog("CToolsDlg").Do([&](qwl::Window&) {
          // Drops what opening the dialog sent, so that the Take after the run sees the click's
          // commands alone.
          rig.Take();
          if (receiver == Receiver::Silent) {
            // Only silence needs the clock driven, since the wait for a reply has to run out. The
            // predicate turns true when the button's last command is in the log, so for the
            // receiver reset it holds at set,reset,yes and not yet at print,/cur/term.
            time.emplace(rig.clock.clock(), [&] {
              const auto log = ferrox::test::Commands(rig.sim);
              return std::find(log.begin(), log.end(), b.sent.back()) != log.end();
            });
          }
        });
        dialog.Click(static_cast<int>(b.id));
        for (std::size_t i = 0; i < expected.boxes.size(); ++i) {
          // Only the first box of a tool with a question takes Yes or No; a result or error box
          // has just OK.
          const bool question = i == 0 && tool.question;
          script.OnMessageBox(question ? (yes ? qwl::IDYES : qwl::IDNO) : qwl::IDOK, expected.boxes[i]);
        }
        // A dialog that stays open is looked at after its boxes and then closed by the script, as
        // run_ToolsDlg would otherwise not return. That is why the IDCANCEL expected below stands
        // for "still open" here.
        if (expected.result == -1) {
          dialog.Do([&](qwl::Window& w) {
            EXPECT_EQ(dynamic_cast<qwl::Dialog&>(w).GetModalResult(), -1) << "stays open";
          });
          dialog.End(qwl::IDCANCEL);
        } else {
          dialog.EndsByItself();
        }
        EXPECT_EQ(run_ToolsDlg(rig.receiver, nullptr), expected.result == -1 ? qwl::IDCANCEL : expected.result);
        // The runner's predicate reads the simulator's log, so the runner goes before Take reads
        // that log.
        time.reset();
        EXPECT_EQ(rig.Take(), expected.sends ? b.sent : std::vector<std::wstring>{}) << "nothing after No";
        // An ASSERT, because the loop below indexes the shown boxes by the expected count.
        ASSERT_EQ(env.boxes().Boxes().size(), expected.boxes.size());
        for (std::size_t i = 0; i < expected.boxes.size(); ++i) {
          const auto& box = env.boxes().Boxes()[i];
          // A part of the text is enough: the error boxes carry a source line after "ToolsDlg,
          // line", which may change.
          EXPECT_NE(box.text.find(expected.boxes[i]), pellard::ustring::npos) << box.text.toUtf8();
          if (i == 0 && tool.question) {
            EXPECT_EQ(box.caption, L"Ferrox");
            EXPECT_EQ(box.style, pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2) << "No is the default";
          }
        }
        EXPECT_EQ(env.cursor().begun, expected.sends ? 2 : 1)
            << "the command waits under the wait cursor, as the window's stop when it goes";
        // Every wait cursor that was begun has also been ended, on the failing paths too.
        EXPECT_EQ(env.cursor().depth, 0);
        // A scripted step left over would mean a box or an ending that never came.
        EXPECT_EQ(script.Remaining(), 0u);
      }
    }
  }
}

TEST(ToolsDlg, EachConfirmationSaysWhatItsCommandDoes) {
  EXPECT_EQ(Text(IDS_CONFIRM_FACTORY_RESET),
            L"All receiver settings will be erased and the factory defaults restored. Continue?");
  EXPECT_EQ(Text(IDS_CONFIRM_RESET_PARAMETERS),
            L"All receiver parameters will be reset to their default values. Continue?");
  // A set, so a question shared by two buttons counts once; buttons without a question are left
  // out.
  std::set<qwl::UINT> questions;
  for (const ToolButton& b : ToolButtons()) {
    if (b.question) questions.insert(b.question);
  }
  EXPECT_EQ(questions.size(), 4u) << "the reset, the two that lose settings, and the disconnecting pair";
}

// The column layout is read from the real button positions. Buttons with the same left edge form
// one column, so a single pixel of difference would already count as another column.
TEST(ToolsDlg, AWideScreenHasTwoColumnsOfFourAndThreeButtonsANarrowOneOneColumn) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide);
    qwl::testing::WindowTestEnv env(wide ? 320 : 240, wide ? 240 : 320);
    ferrox::test::PtyRig rig;
    ModalScript script(env.boxes());
    script.OnDialog("CToolsDlg")
        .Do([&](qwl::Window& w) {
          // Ordered by the left edge: begin() is the leftmost column and rbegin() the rightmost.
          std::map<int, std::vector<qwl::RECT>> columns;
          for (const ToolButton& b : ToolButtons()) {
            qwl::Window* button = w.GetDlgItem(static_cast<int>(b.id));
            // A failed ASSERT leaves only this handler; the scripted End still closes the dialog.
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->IsWindowEnabled());
            qwl::RECT r;
            button->GetWindowRect(&r);
            columns[r.left].push_back(r);
          }
          qwl::RECT client;
          w.GetClientRect(&client);
          if (wide) {
            ASSERT_EQ(columns.size(), 2u);
            EXPECT_EQ(columns.begin()->second.size(), 4u);
            EXPECT_EQ(columns.rbegin()->second.size(), 3u);
            const auto& left = columns.begin()->second.front();
            const auto& right = columns.rbegin()->second.front();
            EXPECT_LT(left.right, right.left) << "side by side";
            // Measured from the left edge of the first column to the right edge of the second; on
            // the 320 wide screen this must exceed half the client width.
            EXPECT_GT(right.right - left.left, client.right / 2) << "together they use the width";
          } else {
            ASSERT_EQ(columns.size(), 1u);
            const auto& r = columns.begin()->second.front();
            EXPECT_GT(r.right - r.left, client.right / 2) << "one column over the width";
          }
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(run_ToolsDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  }
}

}  // namespace
}  // namespace tessanlib::testing
