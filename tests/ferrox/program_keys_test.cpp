// The program from the keyboard, each key given as the window system gives it: to the top-level
// window, which hands it to the widget with the focus. Enter or Space on a selected action opens
// it, also in a window made active before its actions were enabled, Escape
// closes every window an action opens, F1 there asks for the window's own help, Enter presses a
// window's default button, Enter in the Terminal's command line sends the line and Ctrl+L clears
// its view, and the mode and connection keys of the main window work.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "corvelui/TerminalResources.h"
#include "qwl/harness/input.h"
#include "qwl/help.h"
#include "qwl/modal.h"
#include "qwl/sheet.h"
#include "support/env_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

namespace ferrox::testing {
namespace {

using qwl::testing::KeyClick;
using qwl::testing::ModalScript;

// The widget of the window a key goes to: the one holding the focus in it, else the window itself.
QWidget* FocusIn(qwl::Window& w) {
  QWidget* widget = w.GetWidget();
  QWidget* focus = widget->window()->focusWidget();
  return focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
}

// The shown entry of the view selected as a tap selects it, then the key (Enter, Space) on the
// view's list; false when the view does not show it.
bool EnterOn(ProgramRig& rig, std::wstring_view text, int key = Qt::Key_Return) {
  qwl::ListCtrl& list = rig.View().List();
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (list.GetItemText(i, 0) != text) continue;
    list.SetItemState(i, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
    for (QAbstractItemView* view : list.GetWidget()->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible()) continue;
      KeyClick(view, key);
      return true;
    }
  }
  return false;
}

// The modal loop window runs in; null when it runs in none.
qwl::ModalLoop* LoopOf(qwl::Window& w) {
  for (qwl::ModalLoop* loop : qwl::ModalLoop::Stack())
    if (loop->Owner() == &w) return loop;
  return nullptr;
}

// The address's part a help key's section gives: "class CStatusPositionPP" is the section
// CStatusPositionPP of its page.
pellard::ustring SectionOf(const pellard::ustring& key) {
  const pellard::ustring anchor = key.rfind(L"class ", 0) == 0 ? pellard::ustring(key.substr(6)) : key;
  return qwl::HelpAddress(L"", anchor).substr(7);
}

bool EndsWith(const pellard::ustring& s, const pellard::ustring& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The key that opens the table's next action: Enter and Space by turns, so each opens actions of
// both lists.
struct OpeningKey {
  int key;
  const char* name;
};
constexpr OpeningKey kOpeningKeys[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Space, "Space"}};

TEST(ProgramKeys, EnterOrSpaceOpensEachActionEscapeClosesItsWindowAndF1AsksForItsHelp) {
  ferrox::test::EnvGuard help("FERROX_HELP_DIR", FERROX_INSTALLED_HELP_DIR);
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  auto& opened = rig.env.help().opened;
  std::ostringstream table;
  int windows = 0;
  for (const bool settings : {false, true}) {
    if (settings) {
      ASSERT_TRUE(EnterOn(rig, L"Receiver Settings", Qt::Key_Space));
    }
    for (const std::wstring& entry : rig.Entries()) {
      if (entry == L"Receiver Settings" || entry == L"Back") continue;
      const std::string name = pellard::ustring(entry).toUtf8();
      const OpeningKey& opening = kOpeningKeys[windows % 2];
      SCOPED_TRACE(name + " by " + opening.name);
      bool ran = false;
      bool closed = false;
      std::string helpSeen;
      {
        ModalScript script(rig.env.boxes());
        script.OnDialog("").Do([&](qwl::Window& w) {
          ran = true;
          rig.LetIn();
          // F1 on the window's focus: its own help (a sheet's, its active page's).
          auto* sheet = dynamic_cast<qwl::PropertySheet*>(&w);
          qwl::Window& topic = sheet && sheet->GetActivePage() ? *sheet->GetActivePage() : w;
          const pellard::ustring key = topic.GetRuntimeClassName();
          const bool hasTopic = !pellard::CContextHelpInstance::Ref().GetHelpFileName(key).empty();
          const std::size_t before = opened.size();
          KeyClick(FocusIn(w), Qt::Key_F1);
          if (hasTopic) {
            EXPECT_EQ(opened.size(), before + 1) << "F1 opened no help";
            if (opened.size() == before + 1) {
              EXPECT_TRUE(EndsWith(opened.back().url, SectionOf(key))) << pellard::ustring(opened.back().url).toUtf8();
            }
            helpSeen = "F1 opened " + pellard::ustring(SectionOf(key)).toUtf8();
          } else {
            EXPECT_EQ(opened.size(), before);
            helpSeen = "no help topic for " + key.toUtf8();
          }
          KeyClick(FocusIn(w), Qt::Key_Escape);
          qwl::ModalLoop* loop = LoopOf(w);
          closed = loop && loop->Ended() && loop->Code() == qwl::IDCANCEL;
        });
        ASSERT_TRUE(EnterOn(rig, entry, opening.key));
      }
      EXPECT_TRUE(ran) << opening.name << " opened no window";
      EXPECT_TRUE(closed) << "Escape did not cancel the window";
      EXPECT_TRUE(rig.env.boxes().Boxes().empty());
      rig.env.boxes().Clear();
      table << name << ": opened by " << opening.name << ", " << helpSeen << ", closed by Escape\n";
      ++windows;
    }
    if (settings) {
      ASSERT_TRUE(EnterOn(rig, L"Back"));
    }
  }
  std::cout << "Keys on every action:\n" << table.str();
  EXPECT_GE(windows, 19);
  EXPECT_TRUE(rig.Connection().IsConnected());
}

// The window system with no window manager: a window that goes gives the keyboard back to the
// main window at once (an X server reverting the focus to the parent), before the program's work
// after the window's end has run.
class FocusRevertsToMain : public QObject {
 public:
  explicit FocusRevertsToMain(QWidget* main) : m_main(main) { QCoreApplication::instance()->installEventFilter(this); }
  ~FocusRevertsToMain() override { QCoreApplication::instance()->removeEventFilter(this); }
  FocusRevertsToMain(const FocusRevertsToMain&) = delete;
  FocusRevertsToMain& operator=(const FocusRevertsToMain&) = delete;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Hide && w && w->isWindow() && w != m_main && m_main->isVisible()) {
      QApplication::setActiveWindow(m_main);
      if (m_main->isActiveWindow() && !m_main->isAncestorOf(QApplication::focusWidget())) ++reverted;
    }
    return false;
  }
  int reverted = 0;  // times the main window took the keyboard with nothing in it focused

 private:
  QWidget* m_main;
};

// The connect's windows go and the main window takes the keyboard while its actions are still
// disabled, so Qt focuses nothing in it; once they are enabled the window's keys reach them: Home
// selects the first, Enter opens it.
TEST(ProgramKeys, KeysReachTheActionsOfAWindowActivatedBeforeTheyWereEnabled) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  QWidget* frame = rig.Frame().GetWidget();
  QWidget* list = rig.View().List().GetWidget();
  ASSERT_FALSE(list->isEnabled()) << "no connection, no actions to open";
  {
    FocusRevertsToMain revert(frame);
    rig.Connect();
    ASSERT_GT(revert.reverted, 0) << "the main window was activated with its actions disabled";
  }
  ASSERT_TRUE(list->isEnabled());
  ASSERT_TRUE(frame->isActiveWindow());
  EXPECT_TRUE(list->isAncestorOf(QApplication::focusWidget())) << "the enabled actions hold the focus";
  const std::vector<std::wstring> entries = rig.Entries();
  ASSERT_FALSE(entries.empty());
  std::string opened;
  {
    ModalScript script(rig.env.boxes());
    script.OnDialog("").Do([&](qwl::Window& w) { opened = w.GetRuntimeClassName().toUtf8(); }).End(qwl::IDCANCEL);
    KeyClick(frame, Qt::Key_Home);
    KeyClick(frame, Qt::Key_Return);
  }
  EXPECT_FALSE(opened.empty()) << "Enter through the window opened no window for "
                               << pellard::ustring(entries.front()).toUtf8();
  EXPECT_TRUE(rig.env.boxes().Boxes().empty());
}

// Enter in a window whose focus is on no button presses the default button: the window ends as
// its OK ends it.
struct DefaultButtonRow {
  const wchar_t* action;
  bool setting;
};
const DefaultButtonRow kDefaultButtonRows[] = {
    {L"Information", false},
    {L"Ports", true},
};

TEST(ProgramKeys, EnterPressesTheDefaultButton) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  for (const DefaultButtonRow& row : kDefaultButtonRows) {
    SCOPED_TRACE(pellard::ustring(row.action).toUtf8());
    if (row.setting) {
      ASSERT_TRUE(EnterOn(rig, L"Receiver Settings"));
    }
    int code = -1;
    {
      ModalScript script(rig.env.boxes());
      script.OnDialog("").Do([&](qwl::Window& w) {
        rig.LetIn();
        KeyClick(FocusIn(w), Qt::Key_Return);
        if (qwl::ModalLoop* loop = LoopOf(w); loop && loop->Ended()) code = loop->Code();
      });
      ASSERT_TRUE(EnterOn(rig, row.action));
    }
    EXPECT_EQ(code, qwl::IDOK);
    if (row.setting) {
      ASSERT_TRUE(EnterOn(rig, L"Back"));
    }
  }
  EXPECT_TRUE(rig.env.boxes().Boxes().empty());
}

TEST(ProgramKeys, EnterInTheTerminalsCommandLineSendsTheLineAndCtrlLClearsTheView) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  const std::wstring line = L"print,/par/rcv/model";
  std::size_t sent = 0;
  {
    ModalScript script(rig.env.boxes());
    script.OnDialog("CTerminalDlg")
        .Do([&](qwl::Window& w) {
          rig.Settle();
          qwl::Window* command = qwl::testing::FindControl(w, IDC_TERMINAL_COMMAND);
          ASSERT_NE(command, nullptr);
          QWidget* field = command->GetWidget();
          if (auto* edit = field->findChild<QLineEdit*>()) field = edit;
          const std::size_t before = rig.sim.LogSize();
          qwl::testing::KeyClicks(field, QString::fromStdWString(line));
          KeyClick(field, Qt::Key_Return);
          rig.LetIn();
          const auto log = rig.sim.GetLog();
          for (std::size_t i = before; i < log.size(); ++i)
            if (log[i].text == line) ++sent;
          // Ctrl+L types the character 12, which clears the terminal's view.
          qwl::Window* view = qwl::testing::FindControl(w, IDC_TERMINAL_VIEW);
          ASSERT_NE(view, nullptr);
          EXPECT_FALSE(view->GetWindowText().empty()) << "the receiver's answer is shown";
          KeyClick(field, Qt::Key_L, Qt::ControlModifier);
          EXPECT_TRUE(view->GetWindowText().empty()) << "Ctrl+L cleared the view";
        })
        .End(qwl::IDCANCEL);
    ASSERT_TRUE(EnterOn(rig, L"Terminal"));
  }
  EXPECT_EQ(sent, 1u) << "Enter sends the typed line once";
}

// A mode key ends the connection; back in Receiver Managing, F11 offers the device last used and
// Enter connects to it again.
TEST(ProgramKeys, AfterAModeRoundTripF11OffersTheLastDeviceAndEnterConnects) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  QWidget* frame = rig.Frame().GetWidget();
  // The frame's keys are the active window's, as on a desktop where it has the keyboard.
  frame->activateWindow();
  QApplication::setActiveWindow(frame);
  KeyClick(frame, Qt::Key_F2);
  qwl::MessageQueue::DispatchPending();
  EXPECT_EQ(CTessanGlobalSettings::Ref().GetApplicationMode(), CTessanGlobalSettings::SimpleTerminal);
  EXPECT_FALSE(rig.Connection().IsConnected()) << "a mode change ends the connection";
  KeyClick(frame, Qt::Key_F3);
  qwl::MessageQueue::DispatchPending();
  ASSERT_EQ(CTessanGlobalSettings::Ref().GetApplicationMode(), CTessanGlobalSettings::ReceiverManaging);
  std::vector<std::string> windows;
  rig.WhileTimePasses([&] {
    ModalScript script(rig.env.boxes());
    script.OnDialog("").Do([&](qwl::Window& w) {
      windows.push_back(w.GetRuntimeClassName().toUtf8());
      ProgramRig::Screenshot(w, "f11-after-mode-round-trip");
      KeyClick(FocusIn(w), Qt::Key_Return);
    }).EndsByItself();
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    KeyClick(frame, Qt::Key_F11);
    qwl::MessageQueue::DispatchPending();
  });
  EXPECT_EQ(windows.size(), 1u) << "F11 opens the connect dialog";
  EXPECT_TRUE(rig.Connection().IsConnected()) << "Enter connects to the device offered";
  EXPECT_TRUE(rig.env.boxes().Boxes().empty());
}

// Help that exists but that no program shows is named in a box, from F1 and from Help > Help.
TEST(ProgramKeys, HelpNoProgramShowsIsNamedInABox) {
  ferrox::test::EnvGuard help("FERROX_HELP_DIR", FERROX_INSTALLED_HELP_DIR);
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  rig.env.help().shown = false;
  {
    ModalScript script(rig.env.boxes());
    script.OnDialog("CReceiverInfoDlg").Do([&](qwl::Window& w) {
      rig.LetIn();
      KeyClick(FocusIn(w), Qt::Key_F1);
      KeyClick(FocusIn(w), Qt::Key_Escape);
    });
    script.OnMessageBox(qwl::IDOK, L"receiver.htm#CReceiverInfoDlg");
    ASSERT_TRUE(EnterOn(rig, L"Information"));
  }
  {
    ModalScript script(rig.env.boxes());
    script.OnMessageBox(qwl::IDOK, L"index.htm#CMainFrame.ReceiverManaging");
    rig.Frame().SendMessage(qwl::WM_COMMAND, ID_HELP, 0);
  }
  for (const auto& box : rig.env.boxes().Boxes()) EXPECT_NE(box.text.find(L"cannot be shown"), pellard::ustring::npos);
  EXPECT_EQ(rig.env.boxes().Boxes().size(), 2u);
}

}  // namespace
}  // namespace ferrox::testing
