// The frame and its accelerators, menus, status panes and splitters; resource modules; screen
// metrics; nested modal windows; the help viewer named in the settings.
#include <gtest/gtest.h>

#include <pellard/exception.h>
#include <pellard/file.h>
#include <pellard/module.h>
#include <pellard/registry.h>

#include <QDir>
#include <QFile>

#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <stdexcept>

#include "quilmet/ResizableDialog.h"
#include "qwl/draw.h"
#include "qwl/frame.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/help.h"
#include "qwl/modal.h"
#include "qwl/msgbox.h"
#include "qwl/resources.h"

namespace qwl::testing {
namespace {

// Exercises the window shell through real frame, splitter and dialog objects, in an environment
// set to a 480 by 640 screen at scale 1.5. The small window classes route command ids to handlers
// through message maps, so a test can trigger a shortcut, menu or button and then read a counter
// or result. Modal tests queue their answers in a ModalScript first, because DoModal does not
// return until the dialog has ended. Settings and help entries are written and read back through
// the same calls that programs use.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { TestModule(); }
  // Being a member, it is built before SetUp runs and outlives the locals of a test body.
  WindowTestEnv env{480, 640, 1.5};
};

class View : public Window {
 public:
  int connects = 0;
  void OnConnect() { ++connects; }
  // Enabled until the first connect: with connects at 1 the condition is false and the menu item
  // turns grey.
  void OnUpdateConnect(CCmdUI* ui) { ui->Enable(connects == 0); }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(View, Window)
m.Command(32771, &View::OnConnect);
m.UpdateCommand(32771, &View::OnUpdateConnect);
QWL_END_MESSAGE_MAP()

TEST_F(ShellTest, AcceleratorsAndMenusReachTheViewThroughTheFrame) {
  FrameWindow frame;
  ASSERT_TRUE(frame.Create(L"Ferrox", RECT{0, 0, 480, 640}));
  View view;
  ASSERT_TRUE(view.CreateChild(&frame, 200, RECT{0, 0, 480, 600}));
  frame.SetView(&view);
  frame.SetAccelerators({{0, pellard::VK_F1 + 10, 32771}});  // F11 connects
  // Item 32772 has no entry in the view's map, which gives the menu walk a command that nobody
  // handles.
  auto menu = BuildMenu({{L"Device", 0, MF_POPUP, {{L"Connect\tF11", 32771}, {L"Nothing", 32772}}}});
  frame.SetMenu(menu);
  frame.SetStatusPanes({60, -1, 40});
  frame.SetPaneText(1, L"Not connected");
  EXPECT_EQ(frame.GetPaneText(1), L"Not connected");

  auto* shortcut = frame.GetWidget()->findChild<QShortcut*>(QStringLiteral("qwl_accelerator"));
  ASSERT_NE(shortcut, nullptr);
  EXPECT_EQ(shortcut->key(), QKeySequence(Qt::Key_F11));
  // Emitting the signal stands in for the key press. The queue is drained before the count is
  // read, so a posted command has been handled by then.
  Q_EMIT shortcut->activated();
  MessageQueue::DispatchPending();
  EXPECT_EQ(view.connects, 1);

  // Opening the menu runs the walk with the frame as owner; the view's update handler decides.
  QMenu* device = frame.mainWindow()->menuBar()->actions().front()->menu();
  ASSERT_NE(device, nullptr);
  // This has to follow the accelerator step: connects is already 1, so the view's update handler
  // greys the item.
  Q_EMIT device->aboutToShow();
  MenuModel* popup = menu->GetSubMenu(0);
  EXPECT_EQ(popup->GetMenuState(32771, MF_BYCOMMAND), MF_GRAYED) << "connected: the view disables it";
  EXPECT_EQ(popup->GetMenuState(32772, MF_BYCOMMAND), MF_GRAYED) << "no handler anywhere";
  EXPECT_EQ(device->actions().front()->text(), QStringLiteral("Connect\tF11"));
  // Destroyed while the view object still exists. Locals die in reverse order, so leaving it to
  // scope exit would end the view first.
  frame.DestroyWindow();
}

TEST_F(ShellTest, SplitterPaneSizesAreKeptInTheSettings) {
  FrameWindow frame;
  ASSERT_TRUE(frame.Create(L"Frame", RECT{0, 0, 400, 300}));
  SplitterWnd split;
  ASSERT_TRUE(split.CreateStatic(&frame, 1, 2, 59648));
  split.MoveWindow(0, 0, 400, 300);
  Window left, right;
  ASSERT_TRUE(left.CreateChild(&frame, 1, RECT{0, 0, 10, 10}));
  ASSERT_TRUE(right.CreateChild(&frame, 2, RECT{0, 0, 10, 10}));
  ASSERT_TRUE(split.SetPane(0, 0, &left));
  ASSERT_TRUE(split.SetPane(0, 1, &right));
  split.SetSizes({120, 280});
  // The sizes are read back rather than taken as 120 and 280, so the comparison holds even if the
  // splitter adjusts the request.
  const std::vector<int> sizes = split.GetSizes();
  split.SaveSizes(L"private\\CTest", L"Pane");
  // A different split, so a LoadSizes that changed nothing would fail the comparison.
  split.SetSizes({200, 200});
  EXPECT_TRUE(split.LoadSizes(L"private\\CTest", L"Pane"));
  EXPECT_EQ(split.GetSizes(), sizes);
  frame.DestroyWindow();
}

TEST_F(ShellTest, MetricsFollowTheScreenAndItsScale) {
  struct Case {
    int index;
    int value;
  };
  // Values are in scaled pixels: an icon of 32 becomes 48, a small one of 16 becomes 24. The
  // full-screen height is the screen less the caption, 640 - 39 = 601. An unknown index gives 0.
  for (const Case c : {Case{SM_CXSCREEN, 480}, Case{SM_CYSCREEN, 640}, Case{SM_CYCAPTION, 39},
                       Case{SM_CXICON, 48}, Case{SM_CXSMICON, 24}, Case{SM_CYFULLSCREEN, 601},
                       Case{SM_CXVSCROLL, 20}, Case{SM_CXEDGE, 3}, Case{12345, 0}}) {
    EXPECT_EQ(pellard::GetSystemMetrics(c.index), c.value) << c.index;
  }
  EXPECT_FALSE(pellard::IsWideScreen());
  EXPECT_EQ(pellard::GetScaleFactor(false), 1.5);
}

TEST_F(ShellTest, ResourcesAreFoundByModuleAndTheCurrentModuleComesBackAfterAnError) {
  pellard::CLibrary mossbank(L"Mossbank.dll");
  ASSERT_TRUE(mossbank.IsLoaded());
  // The wanted side is 16 * 1.5 = 24, and icon 108 offers exactly that size.
  const int side = pellard::CIcon::FindBestIconSize(static_cast<int>(16 * pellard::GetScaleFactor(false)),
                                                    pellard::CIcon::EnumAllIconSizes(mossbank, 108));
  EXPECT_EQ(side, 24);
  for (unsigned id : {106u, 107u, 108u, 115u, 116u, 118u, 120u}) {
    pellard::CIcon icon;
    EXPECT_TRUE(icon.LoadFromResource(mossbank, id, side)) << id;
  }
  pellard::CIcon missing;
  // An absent id is reported by a false return, not by an exception.
  EXPECT_FALSE(missing.LoadFromResource(mossbank, 117, side));

  ResourceModule other("Other");
  HINSTANCE before = AfxGetResourceHandle();
  try {
    // The switch lasts for the enclosing block, so the throw below must restore the earlier module
    // while the stack unwinds.
    QWL_MANAGE_STATE(&other);
    EXPECT_EQ(AfxGetResourceHandle(), &other);
    throw std::runtime_error("leaves");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
  EXPECT_EQ(ResourceModule::Find("QWLTESTS.DLL"), &TestModule());
}

class Failing : public quilmet::CResizableDialog {
 public:
  explicit Failing(Window* parent) : CResizableDialog(kExchangeDialog, parent) {}
  BOOL OnInitDialog() override {
    // The base initialises first, so the error strikes a dialog that is already set up.
    CResizableDialog::OnInitDialog();
    THROW_WIN(L"Test", 1460);
  }
};

class Outer : public quilmet::CResizableDialog {
 public:
  Outer() : CResizableDialog(kSimpleDialog, nullptr) {}
  INT_PTR innerResult = 0;
  bool failInner = false;
  // Runs inside the outer dialog's own DoModal, so the inner loop nests in it. An exception from
  // the inner dialog passes through here uncaught.
  void OnPress() {
    if (failInner) {
      Failing inner(this);
      inner.DoModal();
      return;
    }
    quilmet::CResizableDialog inner(kExchangeDialog, this);
    innerResult = inner.DoModal();
  }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(Outer, quilmet::CResizableDialog)
m.Control(BN_CLICKED, 1006, &Outer::OnPress);
QWL_END_MESSAGE_MAP()

TEST_F(ShellTest, AnErrorInANestedDialogTravelsOutThroughEveryDoModal) {
  Outer outer;
  outer.failInner = true;
  ModalScript script(env.boxes());
  // The script presses the button and leaves the closing to the exception.
  script.OnDialog("Outer").Click(1006).EndsByItself();
  EXPECT_THROW(outer.DoModal(), pellard::CWinException);
  EXPECT_FALSE(outer.IsWindow());
  // A leftover entry here would mean that unwinding skipped a modal loop.
  EXPECT_TRUE(ModalLoop::Stack().empty());
}

TEST_F(ShellTest, NestedModalWindowsAndBoxesAreScriptedInOrder) {
  Outer outer;
  ModalScript script(env.boxes());
  // The click returns after the inner dialog has closed, so the next step already sees its result,
  // 6.
  script.OnDialog("Outer").Click(1006).Do([&](Window&) { EXPECT_EQ(outer.innerResult, 6); }).End(IDOK);
  script.OnTemplate(kExchangeDialog)
      .Do([](Window& w) {
        // Opens a third modal level; its answer comes from the message box step queued below,
        // before DoModal starts.
        EXPECT_EQ(AfxMessageBox(L"Really?", pellard::MB_YESNO), IDYES);
        EndModalWindow(w, 6);
      })
      .EndsByItself();
  script.OnMessageBox(IDYES, L"Really");
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(script.seen.size(), 2u);
}

TEST_F(ShellTest, TheSettingsMayNameTheHelpViewer) {
  auto& help = pellard::CContextHelpInstance::Ref();
  // The instance is shared, so it is cleared here and again at the end to keep entries from
  // leaking between tests.
  help.Reset();
  help.RegisterClassW(L"class CHelped");
  help.SetEntry(L"class CHelped", L"page.htm");
  const pellard::ustring file = pellard::GetHelpFolder() + L"page.htm";
  ASSERT_TRUE(QDir().mkpath(ToQ(pellard::GetHelpFolder())));
  pellard::CFile::WriteReplacing(file, std::vector<std::uint8_t>{'x'});
  pellard::ustring key;
  ASSERT_TRUE(pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Help", key));
  // The %1 marks where the address goes: the viewer is recorded without it, and the address is
  // recorded separately.
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, L"ViewerCommand", L"/usr/bin/pageviewer --url %1");
  EXPECT_TRUE(quilmet::CResizableDialog::OpenHelp(nullptr, L"class CHelped"));
  ASSERT_EQ(env.help().opened.size(), 1u);
  EXPECT_EQ(env.help().opened[0].program, L"/usr/bin/pageviewer --url");
  EXPECT_EQ(env.help().opened[0].url, HelpAddress(file, L""));
  QFile::remove(ToQ(file));
  help.Reset();
}

}  // namespace
}  // namespace qwl::testing
