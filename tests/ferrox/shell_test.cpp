// The program's start, its modes and menu bars, the status bar and its tooltip, the about box and
// the exit question, offscreen with the window harness.
#include <gtest/gtest.h>

#include <brackel/handheld.h>

#include <QMainWindow>
#include <filesystem>
#include <QMenuBar>
#include <QShortcut>

#include "ferrox/AboutDlg.h"
#include "ferrox/FerroxResources.h"
#include "ferrox/TessanApp.h"
#include "pellard/module.h"
#include "quilmet/ResizableWnd.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/messages.h"
#include "qwl/screen.h"
#include "qwl/sheet.h"
#include "support/env_guard.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "tessanlib/TessanLibDoc.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;
using Settings = CTessanGlobalSettings;

// Starts the whole application offscreen and checks it as a person would meet it. A test that runs
// the program builds a CTessanApp, calls InitInstance, reaches the frame through GetMainWnd, sends
// it commands, keys or taps, and reads the result from the menu model, the Qt widgets or the
// recorded boxes. The window is gone again before the application object leaves scope. The
// application mode and the handheld model live outside the fixture, so SetUp stores a known mode
// and TearDown takes the model back. Answers to a modal box or dialog are scripted before the
// command that opens it, because that command returns only once the box has closed.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::Ref().SetApplicationMode(Settings::ReceiverManaging); }
  void TearDown() override { brackel::SetHandheld(nullptr); }

  // Call it before InitInstance, as the bar test does: the model has to be in place when the frame
  // gets its menu.
  static void UseModel(std::wstring_view profile) {
    brackel::SetHandheld(brackel::MakeHandheld(brackel::HandheldProfile::Parse(profile)));
  }
  // The labels of a pop-up, separators as "-".
  static std::vector<pellard::ustring> Labels(qwl::MenuModel* menu) {
    std::vector<pellard::ustring> out;
    for (const auto& item : menu->Items()) out.push_back(item.IsSeparator() ? pellard::ustring(L"-") : item.text);
    return out;
  }
  // Looks the pop-up up by a command in it, not by position, since a tools entry moves the
  // positions in the Device menu. The pointer belongs to the bar of the moment; a mode change puts
  // in a new bar, so fetch it again afterwards.
  static qwl::MenuModel* ModesPopup(CMainFrame& frame) {
    return frame.GetMenu()->GetSubMenu(0)->FindPopupMenuFromID(ID_MODE_FIRST);
  }
  // The marked mode commands after the menu's update walk.
  static std::vector<qwl::UINT> Marked(CMainFrame& frame) {
    qwl::MenuModel* modes = ModesPopup(frame);
    // The check marks read below are those the last update walk left, so without this walk a mode
    // change would not show yet.
    qwl::UpdateMenuCommands(&frame, modes);
    std::vector<qwl::UINT> marked;
    // Gathers every marked command instead of stopping at the first, so that an old mark left
    // beside the new one fails the comparison. The loop relies on the mode commands having
    // consecutive ids.
    for (qwl::UINT id = ID_MODE_FIRST; id <= ID_MODE_LAST; ++id) {
      if (modes->GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_CHECKED) marked.push_back(id);
    }
    return marked;
  }
  static void Press(CMainFrame& frame, qwl::UINT vk) {
    // Fires the frame's own shortcut objects directly, found by their object name, so no keyboard
    // focus is needed. A key that no shortcut binds does nothing here, and the caller's checks
    // have to notice it.
    for (QShortcut* s : frame.GetWidget()->findChildren<QShortcut*>(QStringLiteral("qwl_accelerator"))) {
      if (s->key() == QKeySequence(qwl::QtKeyFromVirtualKey(vk))) Q_EMIT s->activated();
    }
    // Handles whatever the shortcut posted, so the caller sees the finished effect of the key.
    qwl::MessageQueue::DispatchPending();
  }

  // As a fixture member it exists before a test body builds its application and outlasts it, so
  // the windows have their harness for their whole life.
  qwl::testing::WindowTestEnv env{480, 640, 1.0};
};

TEST_F(ShellTest, StartShowsTheTitleTheModelsBarAndTheStoredMode) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame& frame = *app.GetMainWnd();
  EXPECT_EQ(frame.GetWindowText(), L"Kestrival");
  EXPECT_EQ(frame.View().GetCaptionCtrl().GetTitle(), L"Kestrival") << "the view's caption bar";
  qwl::MenuModel* bar = frame.GetMenu();
  // Stops the test on a wrong count, because the lines below reach into the pop-ups 0 to 2.
  ASSERT_EQ(bar->GetMenuItemCount(), 3);
  EXPECT_EQ(Labels(bar), (std::vector<pellard::ustring>{L"Device", L"View", L"Help"}));
  EXPECT_EQ(Labels(bar->GetSubMenu(0)), (std::vector<pellard::ustring>{L"Connect", L"Disconnect", L"-", L"Setup", L"-",
                                                                       L"Application Mode", L"-", L"Exit"}));
  EXPECT_EQ(Labels(ModesPopup(frame)), (std::vector<pellard::ustring>{L"Simple Terminal", L"Receiver Managing",
                                                                      L"Modem Managing", L"Firmware Loading",
                                                                      L"Frequency Editing"}));
  EXPECT_EQ(Labels(bar->GetSubMenu(1)), std::vector<pellard::ustring>{L"Status Bar"});
  EXPECT_EQ(Labels(bar->GetSubMenu(2)), (std::vector<pellard::ustring>{L"&Help", L"About..."}));
  // Receiver Managing, the mode SetUp stored, is the second of the modes and so has the first id
  // plus 1.
  EXPECT_EQ(Marked(frame), std::vector<qwl::UINT>{ID_MODE_FIRST + 1});
  EXPECT_EQ(frame.mainWindow()->menuBar()->actions().size(), 3);
  // Seven keys: F11 and F12 for Connect and Disconnect, and F2 to F6 for the five modes.
  EXPECT_EQ(frame.GetWidget()->findChildren<QShortcut*>(QStringLiteral("qwl_accelerator")).size(), 7);

  const QString shots = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (!shots.isEmpty()) qwl::testing::SaveScreenshot(frame.GetWidget(), shots + QStringLiteral("/ferrox-main.png"));
  frame.DestroyWindow();
}

// The menus show the keys the frame binds: Connect F11 and Disconnect F12 on the Device menu, the
// modes F2 to F6, each item's text as it stands.
TEST_F(ShellTest, TheMenusShowTheKeysTheFrameBinds) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame& frame = *app.GetMainWnd();
  const auto shown = [](QMenu* menu) {
    // Sent by hand as Qt does when a pop-up opens, so that work the program leaves until then is
    // done before the texts are read.
    Q_EMIT menu->aboutToShow();
    std::vector<std::wstring> out;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      out.push_back(a->text().toStdWString());
      if (QMenu* sub = a->menu()) {
        Q_EMIT sub->aboutToShow();
        // The entries of a pop-up follow their parent, indented by two spaces, which keeps both
        // levels in one list to compare.
        for (QAction* m : sub->actions()) out.push_back(L"  " + m->text().toStdWString());
      }
    }
    return out;
  };
  const QList<QAction*> popups = frame.mainWindow()->menuBar()->actions();
  ASSERT_FALSE(popups.isEmpty());
  EXPECT_EQ(shown(popups[0]->menu()),
            (std::vector<std::wstring>{L"Connect\tF11", L"Disconnect\tF12", L"Setup", L"Application Mode",
                                       L"  Simple Terminal\tF2", L"  Receiver Managing\tF3", L"  Modem Managing\tF4",
                                       L"  Firmware Loading\tF5", L"  Frequency Editing\tF6", L"Exit"}));
  // The key stands only in the Qt action's text; the menu model still says plain "Connect".
  EXPECT_EQ(Labels(frame.GetMenu()->GetSubMenu(0))[0], L"Connect") << "the item's own text is kept";
  frame.DestroyWindow();
}

TEST_F(ShellTest, TheHandheldModelChoosesTheBar) {
  const struct {
    const wchar_t* profile;
    const wchar_t* tools;  // the entry after Setup, null for none
  } cases[] = {
      {L"model=desktop", nullptr},
      {L"model=lumo", L"HVL Tools"},
      {L"model=lumox", L"HVL Tools"},
      {L"model=corrin", L"&Backpack Tools"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << pellard::ustring(c.profile).toUtf8());
    UseModel(c.profile);
    CTessanApp app;
    ASSERT_TRUE(app.InitInstance());
    // Separators count as entries: Connect is 0, Disconnect 1, a separator 2 and Setup 3. Entry 4
    // is therefore the tools entry where the model has one, and otherwise the separator that
    // follows Setup.
    const std::vector<pellard::ustring> device = Labels(app.GetMainWnd()->GetMenu()->GetSubMenu(0));
    if (c.tools) {
      ASSERT_GE(device.size(), 5u);
      EXPECT_EQ(device[4], c.tools);
      EXPECT_EQ(device[5], L"-");
    } else {
      EXPECT_EQ(device[4], L"-");
    }
    app.GetMainWnd()->DestroyWindow();
  }
}

TEST_F(ShellTest, ModeKeysStoreTheModeAndTheMarkAndStatusFollow) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame& frame = *app.GetMainWnd();
  // Function key codes are consecutive, so VK_F1 + 3 is F4. The modes begin at F2, which makes F4
  // the third mode, with the command ID_MODE_FIRST + 2.
  Press(frame, pellard::VK_F1 + 3);  // F4
  EXPECT_EQ(Settings::Ref().GetApplicationMode(), Settings::ModemManaging);
  EXPECT_EQ(Marked(frame), std::vector<qwl::UINT>{ID_MODE_FIRST + 2});
  EXPECT_EQ(EnsureFerroxResources()->XLoadString(ModeOf(Settings::ModemManaging).text), L"Modem Managing Mode");
  EXPECT_EQ(ModeOf(Settings::ModemManaging).icon, 197u);

  // The same mode again puts in a fresh bar.
  const qwl::MenuModel* before = frame.GetMenu();
  Press(frame, pellard::VK_F1 + 3);
  EXPECT_NE(frame.GetMenu(), before);
  // Here key is the number on the function key: 2 sends VK_F1 + 1, which is F2, and expects
  // ID_MODE_FIRST + 0; 6 sends F6 and expects ID_MODE_FIRST + 4. The order jumps about and comes
  // back to F2, so a mode is also entered from one that is not its neighbour.
  for (qwl::UINT key : {2u, 6u, 5u, 2u, 4u, 3u}) {
    Press(frame, pellard::VK_F1 + key - 1);
    EXPECT_EQ(Marked(frame), std::vector<qwl::UINT>{ID_MODE_FIRST + key - 2});
  }
  frame.DestroyWindow();
}

TEST_F(ShellTest, AStoredModeStartsInItAndAnUnknownOneAsReceiverManaging) {
  const struct {
    int stored;
    Settings::EApplicationMode runs;
  } cases[] = {{4, Settings::FrequencyEditing}, {0, Settings::SimpleTerminal}, {7, Settings::ReceiverManaging},
               {-1, Settings::ReceiverManaging}};
  for (const auto& c : cases) {
    // The cast lets the settings hold numbers that name no mode, such as 7 and -1, as a settings
    // store might.
    Settings::Ref().SetApplicationMode(static_cast<Settings::EApplicationMode>(c.stored));
    CTessanApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(Marked(*app.GetMainWnd()), std::vector<qwl::UINT>{CommandOf(c.runs)}) << c.stored;
    // The replacement is stored too, not just used for this run: after a start with 7 the settings
    // say Receiver Managing.
    EXPECT_EQ(Settings::Ref().GetApplicationMode(), c.runs);
    app.GetMainWnd()->DestroyWindow();
  }
}

TEST_F(ShellTest, ClosingAsksAndOnlyYesEnds) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame& frame = *app.GetMainWnd();
  bool ended = false;
  // Set when the window is really destroyed, which tells an ended program from a box that was
  // merely answered.
  frame.onDestroyed = [&] { ended = true; };
  {
    ModalScript script(env.boxes());
    script.OnMessageBox(qwl::IDNO, L"Exit the program?");
    frame.SendMessage(qwl::WM_CLOSE);
  }
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(env.boxes().Boxes()[0].style, pellard::MB_YESNO | pellard::MB_ICONQUESTION);
  EXPECT_TRUE(frame.m_hWnd) << "No keeps the program";
  {
    ModalScript script(env.boxes());
    script.OnMessageBox(qwl::IDYES, L"Exit the program?");
    // The Exit command leads to the same question as closing the window above, so both ways out
    // are covered.
    frame.SendMessage(qwl::WM_COMMAND, ID_EXIT, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(frame.m_hWnd, nullptr);
  EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(ShellTest, PortPanesShowTheKindAndName) {
  using A = corvel::IPortAddr;
  // What the pane shows depends on the kind. A serial port shows its device without the Windows
  // prefix, so "\\.\COM3" becomes "COM3", and its friendly name "Cable" is not used. Bluetooth
  // shows the name if there is one and the address if not, USB shows the name, and TCP shows the
  // host without its port "8002" or its name "Base".
  const struct {
    std::shared_ptr<const A> address;
    qwl::UINT icon;
    const wchar_t* text;
  } cases[] = {
      {A::CreateInstance_Serial(L"\\\\.\\COM3"), IDI_PORT_SERIAL, L"COM3"},
      {A::CreateInstance_Serial(L"/dev/ttyUSB0", L"Cable"), IDI_PORT_SERIAL, L"/dev/ttyUSB0"},
      {A::CreateInstance(A::Bluetooth, L"00:11:22:AA:BB:CC"), IDI_PORT_BLUETOOTH, L"00:11:22:AA:BB:CC"},
      {A::CreateInstance(A::Bluetooth, L"00:11:22:AA:BB:CC", L"Rover"), IDI_PORT_BLUETOOTH, L"Rover"},
      {A::CreateInstance(A::USB, L"usb-1", L"Receiver USB"), IDI_PORT_USB, L"Receiver USB"},
      {A::CreateInstance_TCP(L"192.168.0.7", L"8002", L"Base"), IDI_PORT_TCP, L"192.168.0.7"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.address);
    const PortPane pane = PortPaneOf(*c.address);
    EXPECT_EQ(pane.icon, c.icon) << pellard::ustring(c.text).toUtf8();
    EXPECT_EQ(pane.text, c.text);
  }
}

TEST_F(ShellTest, OnlyATapOnTheConnectedPortPaneOpensTheDetails) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame& frame = *app.GetMainWnd();
  CMainStatusBar& bar = frame.StatusBar();
  qwl::CRect pane0, pane1, pane2;
  bar.GetRect(0, &pane0);
  bar.GetRect(1, &pane1);
  bar.GetRect(2, &pane2);
  // The panes must have been laid out, or the tap positions taken from their edges would mean
  // nothing.
  ASSERT_LT(pane0.right, pane1.right);
  const auto tap = [&](int x) {
    bar.SendMessage(qwl::WM_LBUTTONDOWN, 0, qwl::MAKELPARAM(x, 2));
    return bar.ToolTip().IsAlive();
  };
  EXPECT_FALSE(tap(pane1.left + 5)) << "not connected";
  // Setting an address on the frame is enough to count as connected for the status bar; no port is
  // opened.
  frame.SetPortAddress(corvel::IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB0", L"Cable"));
  frame.SetReceiverPortText(L"Serial A");
  // The panes that must not react are tapped while no tooltip is open, so a tooltip left from an
  // earlier tap cannot be mistaken for their answer.
  EXPECT_FALSE(tap(pane0.left + 5));
  EXPECT_FALSE(tap(pane2.left + 2));
  EXPECT_TRUE(tap(pane1.left + 5));
  EXPECT_EQ(bar.ToolTip().Lines(),
            (std::vector<pellard::ustring>{L"/dev/ttyUSB0", L"Cable", L"Receiver's Port: Serial A"}));
  frame.SetPortAddress(nullptr);
  EXPECT_FALSE(bar.ToolTip().IsAlive()) << "clearing the address closes it";
  frame.DestroyWindow();
}

TEST_F(ShellTest, TheAboutBoxNamesProgramVersionDateAndEdition) {
  // The build date comes from the library, so the expected text stays right from one build to the
  // next.
  const pellard::ustring expected = L"\r\nKestrival\r\n\r\nVersion 3.6.2, build 170189\r\n" +
                                    CTessanLibDoc::GetBuildDate() + L"\r\n\r\nLinux desktop edition";
  EXPECT_EQ(CAboutDlg::AboutText(), expected);
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  ModalScript script(env.boxes());
  script.OnDialog("CAboutDlg")
      .Do([&](qwl::Window& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_ABOUT_TEXT), expected);
        EXPECT_EQ(dlg.GetWindowText(), L"Kestrival");
      })
      .End(qwl::IDOK);
  app.GetMainWnd()->SendMessage(qwl::WM_COMMAND, ID_APP_ABOUT, 0);
  // Shows that the dialog did appear. The checks inside the script run only then, and would
  // otherwise be skipped without a failure.
  EXPECT_EQ(script.Remaining(), 0u);

  // A box of its text's size on a desktop, not the whole screen, and Escape closes it wherever
  // the focus is.
  for (const int focus : {0, static_cast<int>(IDC_ABOUT_TEXT)}) {
    SCOPED_TRACE(focus);
    ModalScript keys(env.boxes());
    keys.OnDialog("CAboutDlg")
        .Do([&](qwl::Window& dlg) {
          const qwl::CRect box = qwl::CRect::fromQRect(dlg.GetWidget()->frameGeometry());
          const qwl::SIZE screen = qwl::ScreenService::Get()->ScreenSize();
          EXPECT_LT(box.Width(), screen.cx);
          EXPECT_LT(box.Height(), screen.cy / 2) << "five lines of text";
        })
        .Key(focus, pellard::VK_ESCAPE)
        .EndsByItself();
    app.GetMainWnd()->SendMessage(qwl::WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_EQ(keys.Remaining(), 0u);
  }
  app.GetMainWnd()->DestroyWindow();
}

// --fullscreen on a handheld screen: the main window covers the screen from its first showing.
TEST(ShellScreen, FullScreenCoversAHandheldScreenFromTheStart) {
  // An environment of its own with a 240 by 320 screen, which is why this test does not use the
  // fixture and its larger one.
  qwl::testing::WindowTestEnv handheld{240, 320, 1.0};
  CTessanApp::Options options;
  options.fullScreen = true;
  CTessanApp app(options);
  ASSERT_TRUE(app.InitInstance());
  qwl::MessageQueue::DispatchPending();
  EXPECT_EQ(qwl::CRect::fromQRect(app.GetMainWnd()->GetWidget()->geometry()), qwl::CRect(0, 0, 240, 320));
  app.GetMainWnd()->DestroyWindow();
}

// Help > Help opens the mode's help page, or says that none is installed and where it belongs.
TEST_F(ShellTest, HelpHelpOpensTheHelpOrSaysNoneIsInstalled) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  const ModeRow& mode = ModeOf(CTessanGlobalSettings::Ref().GetApplicationMode());
  pellard::ustring path, anchor;
  // Looks for the page first and sets its expectation by the outcome, so the test holds on
  // machines with and without installed help: either one page opened and no box, or one box and
  // nothing opened.
  const bool installed = quilmet::detail::GetHelpPath(app.GetMainWnd(), mode.helpKey, path, anchor);
  ModalScript script(env.boxes());
  if (!installed) script.OnMessageBox(qwl::IDOK, L"No help is installed. Its pages belong in " + pellard::GetHelpFolder());
  app.GetMainWnd()->SendMessage(qwl::WM_COMMAND, ID_HELP, 0);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.help().opened.size(), installed ? 1u : 0u);
  app.GetMainWnd()->DestroyWindow();
}

TEST_F(ShellTest, TheDeviceAndViewCommandsReachTheirWindows) {
  CTessanApp app;
  ASSERT_TRUE(app.InitInstance());
  CMainFrame& frame = *app.GetMainWnd();
  ModalScript script(env.boxes());
  script.OnDialog("CSetupPS").Do([&](qwl::Window& sheet) { EXPECT_EQ(dynamic_cast<qwl::PropertySheet&>(sheet).m_pParentWnd, &frame); }).End(qwl::IDCANCEL);
  frame.SendMessage(qwl::WM_COMMAND, ID_SETUP, 0);
  EXPECT_EQ(script.Remaining(), 0u);

  // The status bar comes and goes with its menu item, whose mark follows.
  qwl::MenuModel* view = frame.GetMenu()->GetSubMenu(1);
  // The widget around the status bar is the one checked for showing and hiding. isVisibleTo asks
  // whether it would show if the frame did, so the answer does not depend on the frame being on
  // screen.
  QWidget* holder = frame.StatusBar().GetWidget()->parentWidget();
  // The bar starts out shown, so the first command hides it and the second brings it back.
  for (bool shown : {false, true}) {
    frame.SendMessage(qwl::WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    qwl::UpdateMenuCommands(&frame, view);
    EXPECT_EQ(holder->isVisibleTo(frame.GetWidget()), shown);
    EXPECT_EQ((view->GetMenuState(ID_VIEW_STATUS_BAR, qwl::MF_BYCOMMAND) & qwl::MF_CHECKED) != 0, shown);
  }
  frame.DestroyWindow();
}

TEST_F(ShellTest, TheMenuEntryIsWrittenOnlyWhenMissing) {
  ferrox::test::TempDir home;
  // Sends the entry to a temporary folder instead of the user's own menu. Declared after the
  // folder, the guard is destroyed before it.
  ferrox::test::EnvGuard xdg("XDG_DATA_HOME", home.path().c_str());
  CTessanApp::CreateMenuEntry();
  const std::filesystem::path entry = home / "applications" / "Kestrival.desktop";
  ASSERT_TRUE(std::filesystem::exists(entry));
  EXPECT_NE(ferrox::test::ReadWhole(entry).find("Name=Kestrival"), std::string::npos);

  // One of the user's own stays as it is, even when it starts something else.
  ASSERT_TRUE(ferrox::test::WriteWhole(entry, "[Desktop Entry]\nExec=/usr/bin/other\n"));
  CTessanApp::CreateMenuEntry();
  // Compared byte for byte: that the file exists decides, not what it contains.
  EXPECT_EQ(ferrox::test::ReadWhole(entry), "[Desktop Entry]\nExec=/usr/bin/other\n");
}

}  // namespace
}  // namespace ferrox::testing
