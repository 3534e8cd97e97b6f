// Dialogs on the window layer: templates at the screen's scale, layout by fractions, the modal
// run and its results, the caption bar, the destroy protocol, exceptions, posting, reflection,
// pre-translation and timers.
#include <gtest/gtest.h>

#include <pellard/exception.h>
#include <pellard/message.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <thread>

#include "quilmet/ResizableDialog.h"
#include "qwl/controls.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/messages.h"
#include "qwl/modal.h"
#include "qwl/timers.h"

namespace qwl::testing {
namespace {

// Exercises the whole life of a dialog: template and layout, the modal run, message delivery and
// destruction. The dialog classes below add just the handlers a test needs, and several build on
// LifeDialog, whose button 1006 runs a replaceable onPress callback. Scripts are queued before
// DoModal and act inside its loop; the members of the dialog object are checked during the run or
// after it, when the window is gone. Screen, clock and message boxes come from the fixture's
// environment, so sizes and times are set by the test and not by the machine.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestModule(); }
  WindowTestEnv env;
};

// The geometry is relative to the parent widget, so it includes the shift below the caption bar.
// The id must name an existing control.
CRect RectOf(Window& dlg, int id) {
  return CRect::fromQRect(FindControl(dlg, id)->GetWidget()->geometry());
}

TEST_F(DialogTest, TemplateFontAndRectanglesFollowTheScaleFactor) {
  struct Case {
    double scale;
    int points;
  };
  // The point size is 8 times the scale, rounded up: 8 x 1.3 = 10.4 gives 11.
  for (const Case c : {Case{1.0, 8}, Case{1.3, 11}, Case{1.5, 12}, Case{2.0, 16}}) {
    // Must come before the dialog is constructed, because the template already has its scaled font
    // size right after construction.
    env.screen().SetScale(c.scale);
    quilmet::CResizableDialog dlg(kSimpleDialog, nullptr);
    ASSERT_NE(dlg.m_dlgTemplate.GetTemplate(), nullptr);
    EXPECT_EQ(dlg.m_dlgTemplate.GetTemplate()->pointSize, c.points) << c.scale;
    ModalScript script(env.boxes());
    script.OnTemplate(kSimpleDialog)
        .Do([&](Window& w) {
          const QFont font = w.GetWidget()->font();
          // The scale is already in the point size, so the conversion uses a fixed 96 dpi. MulDiv
          // rounds to nearest: 8 points give 10.67, so 11 pixels.
          EXPECT_EQ(font.pixelSize(), MulDiv(c.points, 96, 72));
          EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
          const BaseUnits units = BaseUnitsOf(font);
          CRect expected = MapDialogRect(35, 62, 40, 14, units);
          expected.OffsetRect(0, pellard::GetSystemMetrics(SM_CYCAPTION));
          EXPECT_EQ(RectOf(w, IDOK), expected) << c.scale;
        })
        .End(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
}

TEST_F(DialogTest, InjectedBaseUnitsGiveExactRectangles) {
  // Edges are mapped by x * 6 / 4 and y * 13 / 8 and then rounded. Left is 35 * 6 / 4 = 52.5, so
  // 53; right is 75 * 6 / 4 = 112.5, so 113; top is 62 * 13 / 8 = 100.75, so 101; bottom is 76 *
  // 13 / 8 = 123.5, so 124.
  SetBaseUnitsOverride(BaseUnits{6, 13});
  quilmet::CResizableDialog dlg(kSimpleDialog, nullptr);
  ModalScript script(env.boxes());
  script.OnTemplate(kSimpleDialog)
      .Do([&](Window& w) {
        // (35, 62) 40 x 14 in units 6 x 13, below the 26-pixel caption bar.
        EXPECT_EQ(RectOf(w, IDOK), CRect(53, 101 + 26, 113, 124 + 26));
        EXPECT_EQ(w.GetWidget()->size(), QSize(240, 320)) << "a dialog covers the screen";
      })
      .End(IDOK);
  dlg.DoModal();
  // The override is not tied to this dialog, so it is taken back for the tests that measure a real
  // font.
  SetBaseUnitsOverride(std::nullopt);
}

class FractionDialog : public quilmet::CResizableDialog {
 public:
  FractionDialog() : CResizableDialog(kSimpleDialog, nullptr) {
    // The four fractions give the share of the screen's growth that goes to x, y, width and
    // height. From 240 x 320 to 280 x 350 the growth is 40 and 30, so OK moves by 20 and 30 while
    // list 1004 grows by 40 and 30.
    AddControl(IDOK, 0.5, 1, 0, 0);
    AddControl(1004, 0, 0, 1, 1);
  }
  int settingChanges = 0;
  void OnSettingChange() { ++settingChanges; }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(FractionDialog, quilmet::CResizableDialog)
m.Message(WM_SETTINGCHANGE, &FractionDialog::OnSettingChange);
QWL_END_MESSAGE_MAP()

TEST_F(DialogTest, RegisteredControlsMoveAndGrowWithTheScreen) {
  FractionDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("FractionDialog")
      .Do([&](Window& w) {
        // Taken before the screen changes, as the base for the expected rectangles.
        const CRect ok = RectOf(w, IDOK), list = RectOf(w, 1004), edit = RectOf(w, 1005);
        env.screen().SetSize(280, 350);
        BroadcastScreenChange();
        // The new size may arrive later than the broadcast, so the controls are measured once the
        // dialog has its new width.
        RunUntil([&] { return w.GetWidget()->width() == 280; });
        CRect movedOk = ok, grownList = list;
        movedOk.OffsetRect(20, 30);
        grownList.right += 40;
        grownList.bottom += 30;
        EXPECT_EQ(RectOf(w, IDOK), movedOk);
        EXPECT_EQ(RectOf(w, 1004), grownList);
        EXPECT_EQ(RectOf(w, 1005), edit) << "a control without a rule keeps its place";
        EXPECT_EQ(dlg.settingChanges, 0)
            << "the layout engine took WM_SETTINGCHANGE; the dialog code never sees it";
      })
      .End(IDOK);
  dlg.DoModal();
}

TEST_F(DialogTest, WideTemplateIsChosenOnceAtConstruction) {
  env.screen().SetSize(320, 240);
  quilmet::CResizableDialog wide(kExchangeDialog, kSimpleDialog, nullptr);
  // The size changes after the first dialog was built and before it is examined: it must keep the
  // wide template.
  env.screen().SetSize(240, 320);
  quilmet::CResizableDialog tall(kExchangeDialog, kSimpleDialog, nullptr);
  EXPECT_EQ(wide.m_dlgTemplate.GetTemplate()->id, kSimpleDialog);
  EXPECT_EQ(tall.m_dlgTemplate.GetTemplate()->id, kExchangeDialog);
}

TEST_F(DialogTest, MissingTemplateRunsNothingAndReturnsMinusOne) {
  quilmet::CResizableDialog missing(4242, nullptr);
  quilmet::CResizableDialog none;
  ModalScript script(env.boxes());  // no window may open
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_EQ(none.DoModal(), -1);
}

// Ends with whatever its "Press" button asks; records the destroy protocol.
class LifeDialog : public quilmet::CResizableDialog {
 public:
  struct Child : Button {
    // Must be set before the window is destroyed, since the handler writes through it unchecked;
    // the LifeDialog constructor does so.
    std::vector<std::string>* log = nullptr;
    void OnDestroyMsg() { log->push_back("child"); }
    QWL_DECLARE_MESSAGE_MAP()
  };
  LifeDialog() : CResizableDialog(kSimpleDialog, nullptr) {
    child.log = &log;
    BindControl(1006, child);
  }
  std::vector<std::string> log;
  Child child;
  std::function<void()> onPress;
  HWND seen = nullptr;
  void OnPress() {
    // Kept because m_hWnd is null again once the window is destroyed, and the test still wants to
    // ask about the old handle.
    seen = m_hWnd;
    if (onPress) onPress();
  }
  void OnDestroyMsg() {
    // Logged before the base class runs, so the order in the log is the order in which the windows
    // got the message.
    log.push_back("dialog");
    // The map entry of this class takes the message in place of the base class, whose own cleanup
    // must therefore be called here.
    CResizableDialog::OnDestroy();
  }
  QWL_DECLARE_MESSAGE_MAP()
};

QWL_BEGIN_MESSAGE_MAP(LifeDialog::Child, Button)
m.Message(WM_DESTROY, &LifeDialog::Child::OnDestroyMsg);
QWL_END_MESSAGE_MAP()

QWL_BEGIN_MESSAGE_MAP(LifeDialog, quilmet::CResizableDialog)
m.Control(BN_CLICKED, 1006, &LifeDialog::OnPress);
m.Message(WM_DESTROY, &LifeDialog::OnDestroyMsg);
QWL_END_MESSAGE_MAP()

TEST_F(DialogTest, AnExceptionInAHandlerLeavesDoModalAfterTheWindowIsDestroyed) {
  LifeDialog dlg;
  // Thrown from a click handler inside the modal loop, so it has to cross the message dispatch to
  // reach the caller of DoModal.
  dlg.onPress = [] { THROW_WIN(L"Test", 87); };
  ModalScript script(env.boxes());
  script.OnDialog("LifeDialog").Click(1006).EndsByItself();
  try {
    dlg.DoModal();
    ADD_FAILURE() << "DoModal returned normally";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"dialog", "child"})) << "WM_DESTROY ran, parent first";
    EXPECT_FALSE(Window::IsWindow(dlg.seen));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.child.m_hWnd, nullptr);
  }
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "the launcher's caller decides what to show";
}

TEST_F(DialogTest, ResultsPassThroughUnchanged) {
  // -1 is also what DoModal returns for a missing template and what an open dialog reports; as a
  // real result it must still end the loop.
  for (int code : {1, 2, 3, 4, 6, 7, 12325, -1}) {
    LifeDialog dlg;
    dlg.onPress = [&dlg, code] { dlg.EndDialog(code); };
    ModalScript script(env.boxes());
    script.OnDialog("LifeDialog").Click(1006).EndsByItself();
    EXPECT_EQ(dlg.DoModal(), code);
  }
}

struct NoticeDialog : LifeDialog {
  std::vector<unsigned> codes;
  LRESULT OnNotice(WPARAM w, LPARAM) {
    // The code travels in the high word of wParam. The tests put 8 in the low word, which is
    // ignored here: 8 | (2 << 16) is recorded as 2.
    codes.push_back(HIWORD(w));
    return 0;
  }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(NoticeDialog, LifeDialog)
m.Message(WM_APP + 2, &NoticeDialog::OnNotice);
QWL_END_MESSAGE_MAP()

TEST_F(DialogTest, PostsFromWorkersArriveInOrderAndAreDroppedForAClosedWindow) {
  NoticeDialog dlg;
  HWND hwnd = nullptr;
  ModalScript script(env.boxes());
  script.OnDialog("NoticeDialog")
      .Do([&](Window& w) {
        hwnd = w.m_hWnd;
        std::thread worker([hwnd] {
          for (unsigned code = 1; code <= 3; ++code)
            pellard::PostMessage(hwnd, WM_APP + 2, 8 | (code << 16), 0);
        });
        // Joined before waiting, so all three posts are made before their arrival is awaited.
        worker.join();
        RunUntil([&] { return dlg.codes.size() == 3; });
        // One more is queued, but the window ends before it is handled.
        pellard::PostMessage(hwnd, WM_APP + 2, 8 | (9u << 16), 0);
      })
      .End(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Gives the message with code 9 its chance to arrive; the list must still end at 3.
  MessageQueue::DispatchPending();
  EXPECT_EQ(dlg.codes, (std::vector<unsigned>{1, 2, 3}));
  // Starts as true, so the false expected below can only come from the call.
  bool posted = true;
  std::thread late([&] { posted = pellard::PostMessage(hwnd, WM_APP + 2, 8, 0); });
  late.join();
  EXPECT_FALSE(posted) << "a post to a destroyed window is dropped";
  EXPECT_TRUE(MessageQueue::Pending().empty());
}

class CaptionDialog : public quilmet::CResizableDialog {
 public:
  explicit CaptionDialog(DWORD options) : CResizableDialog(kSimpleDialog, nullptr) { m_dwFlags = options; }
};

TEST_F(DialogTest, CaptionButtonsEndTheModalLoopWithOkAndCancel) {
  {
    CaptionDialog dlg(4);
    ModalScript script(env.boxes());
    script.OnDialog("CaptionDialog")
        .Do([&](Window&) {
          EXPECT_EQ(dlg.GetCaptionCtrl().GetCaptionStyle(), 0x26u);
          // A disabled button stays in the bar but ignores a click. It is enabled again before the
          // script presses it, or the dialog would never end.
          dlg.GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, FALSE);
          EXPECT_FALSE(dlg.GetCaptionCtrl().Click(pellard::CCaptionCtrl::kButtonOK))
              << "a disabled OK does nothing";
          dlg.GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, TRUE);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
        .EndsByItself();
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  {
    CaptionDialog dlg(2);
    ModalScript script(env.boxes());
    script.OnDialog("CaptionDialog")
        .Do([&](Window&) {
          EXPECT_EQ(dlg.GetCaptionCtrl().GetCaptionStyle(), 0x20u);
          // With these options the bar has no OK button, so Cancel is the way out.
          EXPECT_FALSE(dlg.GetCaptionCtrl().HasButton(pellard::CCaptionCtrl::kButtonOK));
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonCancel)
        .EndsByItself();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

// A dialog that takes Escape away from its embedded child dialogs.
class HostDialog : public quilmet::CResizableDialog {
 public:
  HostDialog() : CResizableDialog(kSimpleDialog, nullptr) {}
  int claimed = 0;
  quilmet::CResizableDialog child{kEmbeddedChild, nullptr};
  // lParam carries a pointer to the MSG about to be translated. A nonzero result claims the key
  // and ends its handling; 0 lets it go on to the embedded dialog.
  LRESULT OnAncestor(WPARAM, LPARAM l) {
    auto* msg = reinterpret_cast<MSG*>(l);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      ++claimed;
      return 1;
    }
    return 0;
  }
  BOOL OnInitDialog() override {
    CResizableDialog::OnInitDialog();
    // Created here because the host's window exists by now and can be its parent. The template
    // must exist, as the pointer is dereferenced unchecked.
    child.CreateIndirect(*FindDialogTemplate(kEmbeddedChild), this);
    return TRUE;
  }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(HostDialog, quilmet::CResizableDialog)
m.Message(WM_ANCESTOR_PRETRANSLATE, &HostDialog::OnAncestor);
QWL_END_MESSAGE_MAP()

TEST_F(DialogTest, AnAncestorThatClaimsEscapeKeepsItFromTheEmbeddedDialog) {
  HostDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("HostDialog")
      .Do([&](Window&) {
        Window* edit = dlg.child.GetDlgItem(1201);
        ASSERT_NE(edit, nullptr);
        KeyClick(edit->GetWidget(), Qt::Key_Escape);
        EXPECT_EQ(dlg.claimed, 1);
        EXPECT_EQ(dlg.GetModalResult(), -1) << "Escape did not cancel the dialog";
        // The same key in an edit of the host itself does not pass through OnAncestor: the count
        // stays at 1 and the dialog is cancelled.
        KeyClick(dlg.GetDlgItem(1005)->GetWidget(), Qt::Key_Escape);
      })
      .EndsByItself();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "Escape outside the embedded dialog cancels";
  EXPECT_EQ(dlg.claimed, 1);
}

class TimerDialog : public LifeDialog {
 public:
  int ticks = 0;
  void OnTimerMsg(std::uintptr_t id) {
    if (id == 7) ++ticks;
  }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(TimerDialog, LifeDialog)
m.OnTimer(&TimerDialog::OnTimerMsg);
QWL_END_MESSAGE_MAP()

TEST_F(DialogTest, TimersFollowTheManualClockAndDieWithTheWindow) {
  TimerDialog dlg;
  HWND hwnd = nullptr;
  ModalScript script(env.boxes());
  script.OnDialog("TimerDialog")
      .Do([&](Window& w) {
        hwnd = w.m_hWnd;
        w.SetTimer(7, 500);
        env.clock().Advance(499);
        // Nothing is due at 499 ms; one more makes the full 500.
        EXPECT_EQ(WindowTimers::FireDue(), 0u);
        env.clock().Advance(1);
        EXPECT_EQ(WindowTimers::FireDue(), 1u);
        env.clock().Advance(1000);
        // 1000 ms hold two periods, and both are delivered instead of being merged into one tick.
        EXPECT_EQ(WindowTimers::FireDue(), 2u);
        EXPECT_TRUE(WindowTimers::Fire(hwnd, 7));
      })
      .End(IDOK);
  dlg.DoModal();
  // One tick at 500 ms, two after the next 1000 and one fired by hand.
  EXPECT_EQ(dlg.ticks, 4);
  // The test never stops the timer itself; it went with the window.
  EXPECT_FALSE(WindowTimers::IsSet(hwnd, 7));
}

// Reflection: the control sees its own notification first.
class ReflectingButton : public Button {
 public:
  int clicks = 0;
  BOOL passOn = FALSE;
  BOOL OnReflectedClick() {
    ++clicks;
    // TRUE keeps the notification here; FALSE lets it go on to the parent dialog.
    return passOn ? FALSE : TRUE;
  }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(ReflectingButton, Button)
m.ReflectCommandEx(BN_CLICKED, &ReflectingButton::OnReflectedClick);
QWL_END_MESSAGE_MAP()

class ReflectDialog : public LifeDialog {
 public:
  ReflectingButton button;
  int parentClicks = 0;
  int changes = 0;
  ReflectDialog() {
    // The inherited message map already sends clicks on 1006 to onPress, so the dialog's share of
    // the clicks is counted without another entry.
    onPress = [this] { ++parentClicks; };
  }
  void OnEditChange() { ++changes; }
  // LifeDialog binds its own child to 1006 as well; in this class the button member is the one
  // that ends up holding the control.
  void DoDataExchange(DataExchange* pDX) override { DDX_Control(pDX, 1006, button); }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(ReflectDialog, LifeDialog)
m.Control(EN_CHANGE, 1005, &ReflectDialog::OnEditChange);
QWL_END_MESSAGE_MAP()

TEST_F(DialogTest, NotificationsReachTheControlFirstAndEqualTextsNotifyNothing) {
  ReflectDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("ReflectDialog")
      .Do([&](Window&) {
        // DDX_Control took the template control over, keeping its window.
        EXPECT_EQ(dlg.GetDlgItem(1006), &dlg.button);
        EXPECT_TRUE(dlg.button.IsWindow());
      })
      .Click(1006)
      .Do([&](Window&) { dlg.button.passOn = TRUE; })
      .Click(1006)
      .Do([&](Window& w) {
        w.SetDlgItemText(1005, L"a");
        w.SetDlgItemText(1005, L"a");
      })
      .End(IDOK);
  dlg.DoModal();
  // The button saw both clicks. The first was kept, as passOn was still FALSE; the second went on
  // to the dialog.
  EXPECT_EQ(dlg.button.clicks, 2);
  EXPECT_EQ(dlg.parentClicks, 1) << "only the click the control passed on reached the dialog";
  EXPECT_EQ(dlg.changes, 1) << "setting an equal text changes nothing";
}

TEST_F(DialogTest, ErrorsOutsideAModalLoopAreReportedOnceAndCancelsNever) {
  NoticeDialog dlg;
  // Created without DoModal, so there is no caller up the stack for an exception to reach.
  ASSERT_TRUE(dlg.CreateIndirect(*FindDialogTemplate(kSimpleDialog), nullptr));
  int raised = 0;
  dlg.onPress = [&raised] {
    ++raised;
    if (raised == 1) THROW_WIN(L"Test", 5);
    THROW_WIN(L"Test", 1223);
  };
  // Built like a real click: id and notification code in wParam, the control's handle in lParam.
  // Both messages are queued before either is handled.
  dlg.PostMessage(WM_COMMAND, MAKEWPARAM(1006, BN_CLICKED), ParamFromHandle(dlg.GetDlgItem(1006)->m_hWnd));
  dlg.PostMessage(WM_COMMAND, MAKEWPARAM(1006, BN_CLICKED), ParamFromHandle(dlg.GetDlgItem(1006)->m_hWnd));
  MessageQueue::DispatchPending();
  // The second handler ran too, so the first exception did not break off the dispatch.
  EXPECT_EQ(raised, 2);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u) << "1223 is never shown";
  EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONMASK, pellard::MB_ICONERROR);
  EXPECT_NE(env.boxes().Boxes()[0].text.find(L"dialog_test, line"), pellard::ustring::npos)
      << env.boxes().Boxes()[0].text.toUtf8();
  // No modal loop ends this window, so the test destroys it.
  dlg.DestroyWindow();
}

TEST_F(DialogTest, AScreenshotOfAWindowIsWritten) {
  quilmet::CResizableDialog dlg(kSimpleDialog, nullptr);
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  const QString path =
      QDir::temp().filePath(QStringLiteral("qwl_dialog_%1.png").arg(QCoreApplication::applicationPid()));
  ModalScript script(env.boxes());
  script.OnTemplate(kSimpleDialog)
      .Do([&](Window& w) {
        EXPECT_TRUE(SaveScreenshot(w.GetWidget(), path));
        // The caption bar is painted in the highlight colour.
        EXPECT_EQ(PixelAt(w.GetWidget(), QPoint(120, 2)), ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
      })
      .End(IDOK);
  dlg.DoModal();
  QImage shot(path);
  EXPECT_EQ(shot.size(), QSize(240, 320));
  quilmet::CResizableDialog again(kSimpleDialog, nullptr);
  QImage second;
  ModalScript more(env.boxes());
  // A second dialog is drawn and grabbed directly, so the saved file is compared with a fresh
  // drawing and not with a stored reference image.
  more.OnTemplate(kSimpleDialog).Do([&](Window& w) { second = w.GetWidget()->grab().toImage(); }).End(IDOK);
  again.DoModal();
  int differing = -1;
  // A tolerance of 8 is allowed in the comparison. The count starts at -1, which would show in the
  // message if it was never filled in.
  EXPECT_TRUE(ImagesClose(shot, second, 8, &differing)) << differing << " pixels differ";
  if (qEnvironmentVariableIsEmpty("QWL_KEEP_SCREENSHOTS")) QFile::remove(path);
}

}  // namespace
}  // namespace qwl::testing
