// Property sheets and wizards: pages made on first activation, the OK and Cancel rounds over the
// made pages, the wizard's buttons and navigation, tab labels, and context help from a page.
#include <gtest/gtest.h>

#include <pellard/file.h>
#include <pellard/module.h>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QFile>

#include "quilmet/ResizableDialog.h"
#include "quilmet/ResizablePropertySheet.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/help.h"

namespace qwl::testing {
namespace {

// Where the pages report their OK and Cancel calls. It points into the running fixture and is null
// between tests, hence the checks before each use.
std::vector<std::string>* g_log = nullptr;

// A page whose answers to the sheet are plain fields, so that a script step can change them while
// the sheet is open.
class TestPage : public quilmet::CResizablePropertyPage {
 public:
  TestPage(std::string name, UINT tmpl = kPageA) : CResizablePropertyPage(tmpl), name(std::move(name)) {}
  std::string name;
  // What OnWizardNext and OnWizardBack answer: 0 goes to the neighbouring page, -1 stays, and a
  // page index such as 3 jumps there.
  LRESULT next = 0;
  LRESULT back = 0;
  BOOL finish = TRUE;
  // FALSE makes the page refuse to be left, for another page as well as for OK.
  BOOL keep = TRUE;
  DWORD buttons = PSWIZB_BACK | PSWIZB_NEXT;
  // Left empty, the tab keeps its other label: page a below shows "First".
  pellard::ustring caption;
  int activations = 0;

  BOOL accept = TRUE;
  BOOL OnSetActive() override {
    // Counted before the refusal, so attempts that accept turns down are included.
    ++activations;
    if (!accept) return FALSE;
    // Set again at each activation, so that returning to a page brings back its own buttons and
    // not those of the page just left.
    if (GetParentSheet()->IsWizard()) GetParentSheet()->SetWizardButtons(buttons);
    return CResizablePropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override { return keep; }
  // Only notes the call, in the order the sheet makes it; the base class's handler isn't run.
  void OnOK() override {
    if (g_log) g_log->push_back("ok " + name);
  }
  void OnCancel() override {
    if (g_log) g_log->push_back("cancel " + name);
  }
  LRESULT OnWizardNext() override { return next; }
  LRESULT OnWizardBack() override { return back; }
  BOOL OnWizardFinish() override { return finish; }
  pellard::ustring GetCaption() const override { return caption; }
};

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module holds the dialog templates the pages name by id, so it is asked for before a test
    // opens a sheet.
    TestModule();
    g_log = &log;
  }
  void TearDown() override { g_log = nullptr; }
  WindowTestEnv env;
  std::vector<std::string> log;
};

TEST_F(SheetTest, OkRunsTheHandlersOfMadePagesOnlyInPageOrder) {
  TestPage a("a"), b("b", kPageB), c("c");
  c.caption = L"Custom";
  quilmet::CResizablePropertySheet sheet(L"Sheet");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  // DoModal blocks until the sheet closes, so everything to be done while it is open is scripted
  // beforehand and runs from inside that call.
  ModalScript script(env.boxes());
  script.OnDialog("CResizablePropertySheet")
      .Do([&](Window& w) {
        EXPECT_TRUE(a.IsCreated());
        EXPECT_FALSE(b.IsCreated()) << "pages are made on first activation";
        TabCtrl* tabs = sheet.GetTabControl();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetItemText(0), L"First");
        EXPECT_EQ(tabs->GetItemText(2), L"Custom") << "GetCaption labels the tab";
        EXPECT_EQ(w.GetDlgItemText(IDOK), L"OK");
        EXPECT_EQ(w.GetDlgItemText(IDCANCEL), L"Cancel");
        // This first activation makes page c. Page b is jumped over and stays unmade, which is why
        // its name is missing from the log at the end.
        EXPECT_TRUE(sheet.SetActivePage(2));
        EXPECT_EQ(a.GetWidget()->isVisible(), false);
        // A page that refuses to be left keeps the sheet where it is, also on OK.
        c.keep = FALSE;
        EXPECT_FALSE(sheet.SetActivePage(0));
        sheet.PressButton(PSBTN_OK);
        // The refusal comes before the OK round: even page a, which would have agreed, has not
        // been told.
        EXPECT_TRUE(log.empty());
        // Without this the Click(IDOK) that follows would be refused too and the sheet would stay
        // open.
        c.keep = TRUE;
      })
      .Click(IDOK)
      .EndsByItself();
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(log, (std::vector<std::string>{"ok a", "ok c"}));
  EXPECT_FALSE(b.IsCreated());
  EXPECT_FALSE(a.IsCreated()) << "the page windows go with the sheet";
}

TEST_F(SheetTest, CancelRunsOnCancelOfMadePagesAndAPageCanEndItsSheet) {
  TestPage a("a"), b("b");
  quilmet::CResizablePropertySheet sheet(L"Sheet");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  ModalScript script(env.boxes());
  // Escape takes the same way as the Cancel button: the made page a hears OnCancel and the sheet
  // returns IDCANCEL.
  script.OnDialog("CResizablePropertySheet").Key(0, VK_ESCAPE).EndsByItself();
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(log, (std::vector<std::string>{"cancel a"}));

  // A page's EndDialog ends the sheet with its value.
  ModalScript again(env.boxes());
  // The same sheet object is opened a second time. Page b is not the active page, and its
  // EndDialog still closes the whole sheet.
  again.OnDialog("CResizablePropertySheet").Do([&](Window&) { b.EndDialog(4); }).EndsByItself();
  EXPECT_EQ(sheet.DoModal(), 4);
}

// The route through the pages is 0, by a jump to 3, back to 2, held there once by -1, on to 3,
// where Finish is refused once and then accepted.
TEST_F(SheetTest, AFourPageWizardFollowsItsButtonsAndPageAnswers) {
  TestPage p0("p0"), p1("p1"), p2("p2"), p3("p3");
  p0.buttons = PSWIZB_NEXT;
  p0.next = 3;  // jump over two pages
  p2.next = -1;
  p3.buttons = PSWIZB_BACK | PSWIZB_FINISH;
  p3.finish = FALSE;
  quilmet::CResizablePropertySheet wizard(L"Wizard");
  wizard.SetWizardMode();
  for (TestPage* p : {&p0, &p1, &p2, &p3}) wizard.AddPage(p);
  // Looks the button up at each call, so the lambda can be written before DoModal has opened the
  // window.
  auto button = [&](int id) { return wizard.GetDlgItem(id); };
  ModalScript script(env.boxes());
  script.OnDialog("CResizablePropertySheet")
      .Do([&](Window&) {
        // The two ways of being unavailable differ: Back stays in sight but is disabled, while
        // Finish is hidden as long as Next is shown.
        EXPECT_FALSE(button(ID_WIZBACK)->IsWindowEnabled());
        EXPECT_TRUE(button(ID_WIZNEXT)->IsWindowVisible());
        EXPECT_FALSE(button(ID_WIZFINISH)->IsWindowVisible());
        EXPECT_FALSE(wizard.GetTabControl()->IsWindowVisible()) << "a wizard shows no tabs";
        EXPECT_EQ(button(ID_WIZBACK)->GetWindowText(), L"< &Back");
        EXPECT_EQ(button(ID_WIZNEXT)->GetWindowText(), L"&Next >");
        EXPECT_EQ(button(ID_WIZFINISH)->GetWindowText(), L"&Finish");
      })
      .Click(ID_WIZNEXT)
      .Do([&](Window& w) {
        EXPECT_EQ(wizard.GetActiveIndex(), 3) << "OnWizardNext answered the index 3";
        // A page that was jumped over is not made either.
        EXPECT_FALSE(p1.IsCreated());
        EXPECT_TRUE(button(ID_WIZBACK)->IsWindowEnabled());
        EXPECT_FALSE(button(ID_WIZNEXT)->IsWindowVisible());
        EXPECT_TRUE(button(ID_WIZFINISH)->IsWindowVisible());
        EXPECT_TRUE(button(ID_WIZFINISH)->IsWindowEnabled());
        // The hand layout: Finish 3 pixels from the bottom-right corner, Back left of it, the page
        // between the caption and 6 pixels above the buttons.
        RECT client;
        w.GetClientRect(&client);
        const QRect fin = button(ID_WIZFINISH)->GetWidget()->geometry();
        const QRect bck = button(ID_WIZBACK)->GetWidget()->geometry();
        // QRect::right() and bottom() name the last pixel inside, hence the + 1 to reach the edge.
        EXPECT_EQ(fin.right() + 1, client.right - 3);
        EXPECT_EQ(fin.bottom() + 1, client.bottom - 3);
        // Finish, of the same width, starts at right - width - 3 and Back ends at right - width -
        // 6, which leaves 3 pixels between them.
        EXPECT_EQ(bck.x(), client.right - 2 * bck.width() - 6);
        const QRect page = p3.GetPlacedWidget()->geometry();
        EXPECT_EQ(page, QRect(0, pellard::GetSystemMetrics(SM_CYCAPTION), client.right,
                              client.bottom - bck.height() - 6 - pellard::GetSystemMetrics(SM_CYCAPTION)));
        // Back isn't among these flags and is disabled by its absence: each call states the full
        // set of buttons and adds nothing to the one before.
        wizard.SetWizardButtons(PSWIZB_DISABLEDFINISH);
        EXPECT_FALSE(button(ID_WIZBACK)->IsWindowEnabled());
        EXPECT_TRUE(button(ID_WIZFINISH)->IsWindowVisible());
        EXPECT_FALSE(button(ID_WIZFINISH)->IsWindowEnabled());
        // Gives page p3 its own buttons again; the next step clicks Back, which is disabled at
        // this point.
        wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
      })
      .Click(ID_WIZBACK)
      .Do([&](Window&) { EXPECT_EQ(wizard.GetActiveIndex(), 2) << "Back answered 0: the neighbour"; })
      .Click(ID_WIZNEXT)
      .Do([&](Window&) {
        EXPECT_EQ(wizard.GetActiveIndex(), 2) << "-1 stays";
        // Lets the second click on Next go through to page 3.
        p2.next = 0;
      })
      .Click(ID_WIZNEXT)
      .Click(ID_WIZFINISH)
      .Do([&](Window&) {
        // -1 is the result while the sheet is still running.
        EXPECT_EQ(wizard.GetModalResult(), -1) << "OnWizardFinish said no";
        p3.finish = TRUE;
      })
      .Click(ID_WIZFINISH)
      .EndsByItself();
  // A finished wizard returns the id of its Finish button, not IDOK.
  EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
  // Once by the jump from p0 and once by Next from p2. The refused Finish leaves the page active
  // and doesn't activate it anew.
  EXPECT_EQ(p3.activations, 2);
}

TEST_F(SheetTest, APageThatRefusesActivationIsSkippedInAWizardAndKeepsTheOldOneInATabSheet) {
  TestPage a("a"), b("b"), c("c");
  b.accept = FALSE;
  quilmet::CResizablePropertySheet tabs(L"Tabs");
  for (TestPage* p : {&a, &b, &c}) tabs.AddPage(p);
  ModalScript script(env.boxes());
  script.OnDialog("CResizablePropertySheet")
      .Do([&](Window&) {
        EXPECT_EQ(tabs.GetCaptionCtrl().GetCaptionStyle(), 0x26u) << "sheets pass option 4 to their caption";
        EXPECT_FALSE(tabs.SetActivePage(1));
        // The page shown and the selected tab are checked separately: after a refusal the strip
        // must not point at a page that isn't there.
        EXPECT_EQ(tabs.GetActiveIndex(), 0);
        EXPECT_EQ(tabs.GetTabControl()->GetCurSel(), 0);
      })
      .End(IDCANCEL);
  tabs.DoModal();

  TestPage w0("w0"), w1("w1"), w2("w2");
  // The middle page refuses, so both Next from 0 and Back from 2 have to pass over it.
  w1.accept = FALSE;
  quilmet::CResizablePropertySheet wizard(L"Wizard");
  wizard.SetWizardMode();
  for (TestPage* p : {&w0, &w1, &w2}) wizard.AddPage(p);
  ModalScript again(env.boxes());
  again.OnDialog("CResizablePropertySheet")
      .Do([&](Window&) {
        // 0x26 and 0x22 differ in the value 4 alone.
        EXPECT_EQ(wizard.GetCaptionCtrl().GetCaptionStyle(), 0x22u) << "wizards never pass 4";
      })
      .Click(ID_WIZNEXT)
      .Do([&](Window&) { EXPECT_EQ(wizard.GetActiveIndex(), 2) << "moved on in the same direction"; })
      .Click(ID_WIZBACK)
      .Do([&](Window&) { EXPECT_EQ(wizard.GetActiveIndex(), 0); })
      .End(IDCANCEL);
  wizard.DoModal();
}

// The tab strip keeps the height it needs whether the screen is smaller or larger than the
// sheet's template: it follows the sheet's width only, and the page sits below it.
TEST_F(SheetTest, TheTabStripKeepsItsHeightOnAnyScreen) {
  for (const SIZE screen : {SIZE{240, 120}, SIZE{240, 320}, SIZE{480, 640}}) {
    // Set before the sheet is built, so that it is laid out for this screen from the start.
    env.screen().SetSize(screen.cx, screen.cy);
    TestPage a("a"), b("b");
    quilmet::CResizablePropertySheet tabs(L"Tabs");
    for (TestPage* p : {&a, &b}) tabs.AddPage(p);
    ModalScript script(env.boxes());
    script.OnDialog("CResizablePropertySheet")
        .Do([&](Window&) {
          QWidget* strip = tabs.GetTabControl()->GetWidget();
          // A failed ASSERT leaves this lambda only; the script still reaches its End, so the
          // sheet closes and the test goes on.
          ASSERT_NE(strip, nullptr);
          EXPECT_TRUE(strip->isVisible());
          // The height the strip asks for itself is the measure, so one that is stretched or
          // squeezed along with the sheet fails.
          EXPECT_EQ(strip->height(), strip->sizeHint().height()) << screen.cx << "x" << screen.cy;
          EXPECT_GE(a.GetPlacedWidget()->geometry().top(), strip->geometry().bottom()) << screen.cx << "x" << screen.cy;
        })
        .End(IDCANCEL);
    tabs.DoModal();
  }
}

TEST_F(SheetTest, APageSmallerThanTheLargestFillsThePageAreaByItsLayout) {
  // A second page twice the size of the shared ones sets the page area; the first page's edit
  // follows the width, so it keeps its template's right margin at the page area's size.
  constexpr UINT kLargePage = 5199;
  // A copy, changed and added under an id of its own, so the shared template stays as the other
  // tests expect it.
  DialogTemplate large = *TestModule().FindTemplate(kPageA);
  large.id = kLargePage;
  large.cx *= 2;
  large.cy *= 2;
  TestModule().AddTemplate(large);
  struct GrowingPage : TestPage {
    // The 1 is the share of the added width the edit grows by; it neither moves nor gets higher.
    GrowingPage() : TestPage("small") { AddControl(1101, 0, 0, 1, 0); }
  } small;
  TestPage big("large", kLargePage);
  quilmet::CResizablePropertySheet tabs(L"Tabs");
  // The cast gives both entries of the list one type, TestPage*, which the loop needs to work out
  // the list's type.
  for (TestPage* p : {static_cast<TestPage*>(&small), &big}) tabs.AddPage(p);
  ModalScript script(env.boxes());
  script.OnDialog("CResizablePropertySheet")
      .Do([&](Window&) {
        const DialogTemplate& t = *small.GetDialogTemplate();
        const BaseUnits u = small.GetBaseUnits();
        // The gap right of the edit as the template has it, in pixels. The numbers 5, 5, 100, 12
        // are the edit's place in that template and have to change with it.
        const int margin = MapDialogSize(t.cx, t.cy, u).cx - MapDialogRect(5, 5, 100, 12, u).right;
        QWidget* edit = small.GetDlgItem(1101)->GetWidget();
        EXPECT_EQ(small.GetWidget()->width() - edit->geometry().right() - 1, margin);
        // The margin would also be right on a page that never grew; this shows that it did.
        EXPECT_GT(small.GetWidget()->width(), MapDialogSize(t.cx, t.cy, u).cx) << "the page area is the large page's";
      })
      .End(IDCANCEL);
  tabs.DoModal();
}

TEST_F(SheetTest, APageTallerThanThePageAreaScrollsAndTabBringsAFieldBelowTheFoldIntoView) {
  // A page whose last field lies far below what a small screen leaves the pages: there it keeps
  // its template's size and scrolls; on a screen that holds it, it fills its place as before.
  constexpr UINT kTallPage = 5198;
  DialogTemplate tall = *TestModule().FindTemplate(kPageA);
  tall.id = kTallPage;
  // The added field runs from 180 to 192 dialog units, just inside the page's 200.
  tall.cy = 200;
  tall.controls.push_back(tmpl::EditText(1103, 5, 180, 100, 12));
  TestModule().AddTemplate(tall);
  for (const SIZE screen : {SIZE{320, 200}, SIZE{640, 480}}) {
    SCOPED_TRACE(std::to_string(screen.cx) + "x" + std::to_string(screen.cy));
    env.screen().SetSize(screen.cx, screen.cy);
    // True for the 200 pixel high screen, where the page has to scroll, and false for the 480
    // pixel one.
    const bool small = screen.cy < 480;
    TestPage page("tall", kTallPage);
    quilmet::CResizablePropertySheet tabs(L"Tabs");
    tabs.AddPage(&page);
    ModalScript script(env.boxes());
    script.OnDialog("CResizablePropertySheet")
        .Do([&](Window&) {
          // The placed widget is the scrolling frame the sheet positions; GetWidget() is the page
          // itself, which may be higher than the frame.
          QWidget* place = page.GetPlacedWidget();
          auto* frame = qobject_cast<QScrollArea*>(place);
          ASSERT_NE(frame, nullptr);
          QWidget* below = page.GetDlgItem(1103)->GetWidget();
          // What of a control the frame shows now.
          const auto inView = [&](QWidget* w) {
            // Both rectangles are in the viewport's coordinates, and the whole control must lie
            // inside: one cut off at the edge isn't in view.
            return frame->viewport()->rect().contains(QRect(w->mapTo(frame->viewport(), QPoint(0, 0)), w->size()));
          };
          EXPECT_EQ(frame->verticalScrollBar()->isVisible(), small);
          EXPECT_TRUE(tabs.GetWidget()->rect().contains(place->geometry())) << "the page keeps to the sheet";
          if (!small) {
            EXPECT_EQ(page.GetWidget()->size(), place->size()) << "a page that fits fills its place";
            EXPECT_TRUE(inView(below));
            return;
          }
          const DialogTemplate& t = *page.GetDialogTemplate();
          // The page keeps its template's height instead of being squeezed into the frame; without
          // that there would be nothing to scroll.
          EXPECT_GE(page.GetWidget()->height(), MapDialogSize(t.cx, t.cy, page.GetBaseUnits()).cy);
          EXPECT_TRUE(page.GetWidget()->geometry().contains(below->geometry())) << "the field is on the page";
          EXPECT_FALSE(inView(below)) << "the field starts below the fold";
          // The sheet has the keyboard, as on a desktop.
          QWidget* top = tabs.GetWidget();
          // Qt reports a focus widget only while one of the program's windows is active.
          top->activateWindow();
          QApplication::setActiveWindow(top);
          QWidget* first = page.GetDlgItem(1101)->GetWidget();
          first->setFocus(Qt::OtherFocusReason);
          ASSERT_EQ(QApplication::focusWidget(), first);
          // Tab, to the top-level window, until the field below holds the focus.
          for (int i = 0; i < 8 && QApplication::focusWidget() != below; ++i) KeyClick(QApplication::focusWidget(), Qt::Key_Tab);
          // The loop gives up after eight Tabs, so a focus order that never reaches the field
          // fails here and doesn't hang.
          ASSERT_EQ(QApplication::focusWidget(), below);
          EXPECT_TRUE(inView(below)) << "Tab scrolled the field into view";
          // Shows that the page really scrolled, and not that the view became large enough for
          // both fields.
          EXPECT_FALSE(inView(first)) << "the first field is above the view now";
          for (int i = 0; i < 8 && QApplication::focusWidget() != first; ++i)
            KeyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
          ASSERT_EQ(QApplication::focusWidget(), first);
          EXPECT_TRUE(inView(first)) << "Shift+Tab scrolled back up";
          // Focus the program gives (a field it asks the person to mend) shows its field as well.
          page.GetDlgItem(1103)->SetFocus();
          EXPECT_TRUE(inView(below)) << "the focus the page set is in view";
        })
        .End(IDCANCEL);
    tabs.DoModal();
  }
}

TEST_F(SheetTest, HelpOnAPageOpensThatPagesTopic) {
  class HelpPage : public TestPage {
   public:
    // A class of its own gives this page a help key that differs from the one of the first page, a
    // plain TestPage.
    HelpPage() : TestPage("help", kPageB) {}
  };
  TestPage first("first");
  HelpPage second;
  const pellard::ustring key = RuntimeClassKey(typeid(HelpPage));
  auto& help = pellard::CContextHelpInstance::Ref();
  // The help entries are shared by the whole process, so they are cleared before and after the
  // test.
  help.Reset();
  help.RegisterClassW(key);
  help.SetEntry(key, L"help page.htm#top");
  // The entry without its anchor. The file is written below, as an entry whose file is missing
  // opens nothing.
  const pellard::ustring file = pellard::GetHelpFolder() + L"help page.htm";
  ASSERT_TRUE(QDir().mkpath(ToQ(pellard::GetHelpFolder())));
  pellard::CFile::WriteReplacing(file, std::vector<std::uint8_t>{'<', 'p', '>'});

  quilmet::CResizablePropertySheet sheet(L"Sheet");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ModalScript script(env.boxes());
  script.OnDialog("CResizablePropertySheet")
      .Do([&](Window& w) {
        // Activating the page also makes it; its controls don't exist before.
        sheet.SetActivePage(1);
        // F1 in a control of the page: WM_HELP climbs to the page.
        KeyClick(second.GetDlgItem(1101)->GetWidget(), Qt::Key_F1);
        ASSERT_EQ(env.help().opened.size(), 1u);
        EXPECT_EQ(env.help().opened[0].url, HelpAddress(file, L"top"));
        // The sheet passes the request to its active page.
        w.SendMessage(WM_CONTEXT_HELP);
        // One more than after F1: the sheet's own request led to the page's topic as well.
        EXPECT_EQ(env.help().opened.size(), 2u);
        // Both Shift and Ctrl held: the key itself, in a box, instead of the page.
        env.keys().Press(pellard::VK_RSHIFT);
        env.keys().Press(pellard::VK_RCONTROL);
        w.SendMessage(WM_CONTEXT_HELP);
        // The keys stay held until released, and a later help request would show the box again.
        env.keys().ReleaseAll();
        // Still two: this time the key was shown and no page opened.
        EXPECT_EQ(env.help().opened.size(), 2u);
      })
      .End(IDCANCEL);
  // Answers the box that shows the key. It opens during DoModal, so the answer has to be in place
  // before that call.
  script.OnMessageBox(IDOK, key);
  sheet.DoModal();
  // The file was written to the real help folder path, so it is removed by hand.
  QFile::remove(ToQ(file));
  help.Reset();
}

TEST_F(SheetTest, HelpEntriesWithTwoAnchorsOrNoFileOpenNothing) {
  auto& help = pellard::CContextHelpInstance::Ref();
  help.Reset();
  // The registrar takes several class names in one string, separated by commas, and registers each
  // as a key.
  quilmet::CContextHelpRegistar registrar(pellard::ustring(L"class One,class Two"));
  EXPECT_EQ(help.GetKeys(), (std::vector<pellard::ustring>{L"class One", L"class Two"}));
  // Three ways to fail: an entry with two # signs, a file that isn't in the help folder, and,
  // further down, a class that was never registered.
  help.SetEntry(L"class One", L"a.htm#x#y");
  help.SetEntry(L"class Two", L"missing.htm");
  EXPECT_FALSE(quilmet::CResizableDialog::OpenHelp(nullptr, L"class One"));
  EXPECT_FALSE(quilmet::CResizableDialog::OpenHelp(nullptr, L"class Two"));
  EXPECT_FALSE(quilmet::CResizableDialog::OpenHelp(nullptr, L"class Unregistered"));
  EXPECT_TRUE(env.help().opened.empty());
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "help fails silently";
  help.Reset();
}

}  // namespace
}  // namespace qwl::testing
