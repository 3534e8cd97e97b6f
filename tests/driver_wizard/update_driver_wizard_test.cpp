// The driver update wizard on a real session over a pty to the simulated receiver, slot com/a:
// the template file, the templates that fit the slot's modems, the variables and the
// installation's steps as the user sees them, and what reaches the receiver.
#include <qwl/listctrl.h>
#include <qwl/menu.h>

#include <QWidget>
#include <string>
#include <vector>

#include "qwl/harness/fixtures.h"
#include "qwl/caption.h"
#include "qwl/harness/modal_script.h"
#include "support/clock_stepper.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support/secret_watch.h"
#include "support_windows/settings_page_rig.h"
#include "support_windows/stepping_clock.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibDoc.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/ComUpdateDriverWizard.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::driver;
using qwl::testing::DialogStep;
using qwl::testing::ModalScript;
using Texts = std::vector<std::wstring>;

// The description is made from the name, so "a;b" is listed as "a;b modem". The texts go into the
// XML unescaped: name and body must already be well formed.
std::string Template(const std::string& name, const std::string& version, const std::string& body = {}) {
  return "<template name=\"" + name + "\"><version>" + version + "</version><description>" + name +
         " modem</description>" + body + "</template>";
}

// The version 3.7 is the one the first page shows for a good file. A different root name makes a
// file that is sound XML but not a template list.
std::string File(const std::string& templates, const std::string& root = "templates-list") {
  return "<?xml version=\"1.0\"?><" + root + " schema=\"1.1\"><version>3.7</version>" + templates + "</" + root +
         ">";
}

// Runs each test on a session whose slot com/a already has a driver, with a data folder for the
// template file. The tests drive the wizard from inside its modal loop through Run.
class DriverWizard : public SettingsPageTest {
 protected:
  // The slot's id carries the modem names after the device, so the template named "A;B" fits this
  // slot and "C;D" does not.
  DriverWizard() { rig.sim.SetValue(L"/par/com/a/id", L"\"/dev/ser/a;A;B\""); }

  // Writes the file that the wizard finds as its default; a test that needs a missing default
  // leaves this call out.
  void WriteTemplates(const std::string& text) { ferrox::test::WriteWhole(data.path() + "/Modems.tpl", text); }

  // The id must belong to a list control of the given page, since the result of the cast is used
  // directly.
  static qwl::ListCtrl& List(qwl::Window& page, int id) { return *dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(id)); }
  static Texts Column(qwl::Window& page, int id, int column) {
    Texts texts;
    for (int row = 0; row < List(page, id).GetItemCount(); ++row) texts.push_back(List(page, id).GetItemText(row, column));
    return texts;
  }
  static bool Shown(CComUpdateDriverWizard& w, int id) {
    qwl::Window* b = w.GetDlgItem(id);
    return b && b->IsWindowVisible();
  }
  // Visible and enabled together, and false for a button that does not exist. Shown, above, leaves
  // out the enabled state, to tell a greyed button from a hidden one.
  static bool On(CComUpdateDriverWizard& w, int id) {
    qwl::Window* b = w.GetDlgItem(id);
    return b && b->IsWindowVisible() && b->IsWindowEnabled();
  }
  // Presses the button whether or not it is enabled, so a test can check that the page itself
  // refuses to go on.
  static void Next(CComUpdateDriverWizard& w) { w.PressButton(qwl::PSBTN_NEXT); }
  static int Active(CComUpdateDriverWizard& w) { return w.GetActiveIndex(); }
  static void Select(qwl::Window& page, int id, int row) {
    // Selects and focuses the row together, as a click by the user would.
    List(page, id).SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  }
  // Loads the variables menu and lets the page's update handlers set its items, as happens when
  // the menu opens, then reads the state of one item. No popup is shown.
  static bool Greyed(qwl::Window& page, qwl::UINT id) {
    auto menu = qwl::LoadMenu(g_TessanLibApp.GetModuleState(), IDR_DRV_VARIABLES_MENU);
    qwl::MenuModel* popup = menu->GetSubMenu(0);
    qwl::UpdateMenuCommands(&page, popup);
    return (popup->GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) != 0;
  }
  // The installation's worker waits on the receiver and on the pause after each file.
  bool Install(const std::function<bool()>& done) { return RunSteppingUntil(rig.clock.clock(), done); }

  // Runs the wizard on com/a: act works on it; a wizard still open afterwards is cancelled.
  int Run(const std::function<void(CComUpdateDriverWizard&, ModalScript&)>& act) {
    CComUpdateDriverWizard wizard(rig.receiver, nullptr, 0);
    ModalScript script(env.boxes());
    // The script must be in place before DoModal, which does not return until the wizard closes;
    // act runs inside that call.
    script.OnDialog("CComUpdateDriverWizard")
        .Do([&](qwl::Window&) {
          rig.Take();
          act(wizard, script);
        })
        .Do([&](qwl::Window&) {
          // act may already have ended the wizard through Finish or a failure. Without the cancel
          // a wizard left open would keep DoModal from returning.
          if (StillRunning(wizard)) wizard.PressButton(qwl::PSBTN_CANCEL);
        })
        .EndsByItself();
    // IDCANCEL or ID_WIZFINISH in the tests here, which is how they tell an abandoned wizard from
    // a completed one.
    return static_cast<int>(wizard.DoModal());
  }

  ferrox::test::DataFolder data;
};

TEST_F(DriverWizard, TheDefaultFileShowsItsVersionAndAMissingOneIsRefusedOnNext) {
  struct Case {
    bool present;
    const wchar_t* version;
  } const cases[] = {{true, L"3.7"}, {false, L"File not found."}};
  for (const Case& c : cases) {
    // The round before may have left its file behind; removing one that is not there is no error.
    std::filesystem::remove(data.path() + "/Modems.tpl");
    if (c.present) WriteTemplates(File(Template("A;B", "1.0")));
    // Forgets the boxes of the previous round, so the count at the end of the loop belongs to this
    // one.
    env.boxes().Clear();
    Run([&](CComUpdateDriverWizard& w, ModalScript& script) {
      qwl::Window& page = *w.GetActivePage();
      EXPECT_EQ(page.GetDlgItemText(IDC_DRV_FILE_VERSION), c.version);
      EXPECT_EQ(page.GetDlgItemText(IDC_DRV_PATH), CComUpdateDriverPP1::DefaultPath());
      EXPECT_TRUE(Checked(page, IDC_DRV_USE_DEFAULT));
      EXPECT_FALSE(Enabled(page, IDC_DRV_PATH));
      EXPECT_FALSE(Enabled(page, IDC_DRV_BROWSE));
      EXPECT_TRUE(On(w, qwl::ID_WIZNEXT));
      EXPECT_FALSE(On(w, qwl::ID_WIZBACK));
      // The answer is scripted just for the missing file. With the file present no box may come
      // up, and the count below is 0.
      if (!c.present) script.OnMessageBox(qwl::IDOK, L"Enter valid driver file name");
      Next(w);
      EXPECT_EQ(Active(w), c.present ? 1 : 0);
    });
    EXPECT_EQ(env.boxes().Opened(), c.present ? 0u : 1u);
  }
}

TEST_F(DriverWizard, TypingAPathLoadsItAtOnceAndBrowsingTakesTheChosenFile) {
  // A list without templates is still a valid file and shows its version.
  ferrox::test::WriteWhole(data.path() + "/other.tpl", File(""));
  // Cut off inside the root tag, so it does not parse and is reported in the same words as a
  // missing file.
  ferrox::test::WriteWhole(data.path() + "/bad.tpl", "<templates-list");
  // Has no version element. The page then shows 2, the part of the schema number after the dot.
  ferrox::test::WriteWhole(data.path() + "/old.tpl", "<templates-list schema=\"1.2\"/>");
  Run([&](CComUpdateDriverWizard& w, ModalScript&) {
    qwl::Window& page = *w.GetActivePage();
    Click(page, IDC_DRV_USE_DEFAULT);
    EXPECT_TRUE(Enabled(page, IDC_DRV_PATH));
    const struct {
      std::string file;
      const wchar_t* version;
    } typed[] = {{"other.tpl", L"3.7"}, {"bad.tpl", L"File not found."}, {"old.tpl", L"2"}, {"none.tpl", L"File not found."}};
    for (const auto& t : typed) {
      // Setting the text is enough; the version is checked without leaving the field or pressing a
      // button.
      page.SetDlgItemText(IDC_DRV_PATH, pellard::ustring::fromUtf8(data.path() + "/" + t.file));
      EXPECT_EQ(page.GetDlgItemText(IDC_DRV_FILE_VERSION), t.version) << t.file;
    }
    // The answer is queued before the click, because the click opens the file dialog and takes it
    // at once.
    env.files().answers.push_back(pellard::ustring::fromUtf8(data.path() + "/other.tpl"));
    Click(page, IDC_DRV_BROWSE);
    ASSERT_EQ(env.files().requests.size(), 1u);
    EXPECT_EQ(page.GetDlgItemText(IDC_DRV_FILE_VERSION), L"3.7");
    Click(page, IDC_DRV_USE_DEFAULT);
    EXPECT_EQ(page.GetDlgItemText(IDC_DRV_PATH), CComUpdateDriverPP1::DefaultPath()) << "checked: the default again";
    // This test never wrote the default file, so returning to the default path finds nothing, and
    // the version of the browsed file must not linger.
    EXPECT_EQ(page.GetDlgItemText(IDC_DRV_FILE_VERSION), L"File not found.");
  });
}

TEST_F(DriverWizard, AFileOfAnotherRootPassesTheFirstPageAndTheSecondReportsItAndEnds) {
  // The 3.7 sits under a root named "templates" instead of "templates-list" and is not picked up:
  // the page shows 1, from schema 1.1.
  WriteTemplates(File(Template("A;B", "1.0"), "templates"));
  const int result = Run([&](CComUpdateDriverWizard& w, ModalScript& script) {
    EXPECT_EQ(w.GetActivePage()->GetDlgItemText(IDC_DRV_FILE_VERSION), L"1");
    script.OnMessageBox(qwl::IDOK);
    Next(w);
  });
  // Nothing pressed Cancel: after the box the wizard ended itself with that result.
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"The file is not a valid TPL file."), 1);
}

TEST_F(DriverWizard, OnlyTemplatesNamedAfterTheSlotsModemsAreListedUnlessAllAreAsked) {
  // One name in lower case, one of other modems and one exact. The filter drops the second and
  // keeps the rest in file order.
  WriteTemplates(File(Template("a;b", "1.0") + Template("C;D", "2.0") + Template("A;B", "3.0")));
  Run([&](CComUpdateDriverWizard& w, ModalScript&) {
    Next(w);
    qwl::Window& page = *w.GetActivePage();
    EXPECT_TRUE(Checked(page, IDC_DRV_HIDE_INCOMPATIBLE));
    EXPECT_EQ(Column(page, IDC_DRV_TEMPLATES, 0), (Texts{L"1.0", L"3.0"})) << "the name in any case";
    EXPECT_EQ(Column(page, IDC_DRV_TEMPLATES, 1), (Texts{L"a;b modem", L"A;B modem"}));
    EXPECT_FALSE(On(w, qwl::ID_WIZNEXT)) << "two rows: none chosen yet";
    EXPECT_TRUE(On(w, qwl::ID_WIZBACK));
    // The button is greyed, but the press still reaches the wizard, so this checks the page's own
    // refusal.
    Next(w);
    EXPECT_EQ(Active(w), 1) << "Next without a row stays";
    Click(page, IDC_DRV_HIDE_INCOMPATIBLE);
    EXPECT_EQ(Column(page, IDC_DRV_TEMPLATES, 0), (Texts{L"1.0", L"2.0", L"3.0"}));
    // Row 1 of the full list is C;D: a template that does not fit the slot can be installed once
    // the filter is off.
    Select(page, IDC_DRV_TEMPLATES, 1);
    EXPECT_TRUE(On(w, qwl::ID_WIZNEXT));
    Next(w);
    EXPECT_EQ(Active(w), 2);
    // The choice is kept in the wizard's own File(), which the later pages work from.
    EXPECT_EQ(w.File().GetName(), L"C;D");
  });
}

TEST_F(DriverWizard, TheVariablesShowTheirReceiverNumberAndSecretsMaskedAndEditsNeedTheBoxUnchecked) {
  // Three kinds of variable: chan has a receiver number and a range, gsmpin a number and a secret
  // default, and apn has no number.
  WriteTemplates(File(Template(
      "A;B", "1.0",
      "<id>X</id><vars-list><var name=\"chan\" type=\"numeric\" default=\"4\"><uvar>3</uvar><description>Channel"
      "</description><range min=\"1\" max=\"10\"/></var><var name=\"gsmpin\" default=\"1234\"><uvar>5</uvar></var>"
      "<var name=\"apn\" default=\"internet\"/></vars-list>")));
  const int result = Run([&](CComUpdateDriverWizard& w, ModalScript& script) {
    Next(w);
    EXPECT_TRUE(On(w, qwl::ID_WIZNEXT)) << "the one template is chosen at once";
    Next(w);
    qwl::Window& page = *w.GetActivePage();
    // Listed by name, not in the order of the file, so chan is row 1 in the checks below.
    EXPECT_EQ(Column(page, IDC_DRV_VARIABLES, 0), (Texts{L"apn", L"chan", L"gsmpin"}));
    // The PIN's default is 1234, but the column shows eight stars, which do not give away its
    // length.
    EXPECT_EQ(Column(page, IDC_DRV_VARIABLES, 1), (Texts{L"internet", L"4", L"********"}));
    // The receiver number is the slot followed by the uvar, com/a/3 for chan; apn has none and its
    // cell stays empty.
    EXPECT_EQ(Column(page, IDC_DRV_VARIABLES, 2), (Texts{L"", L"com/a/3", L"com/a/5"}));
    EXPECT_EQ(Column(page, IDC_DRV_VARIABLES, 3), (Texts{L"", L"Channel", L""}));
    EXPECT_TRUE(Checked(page, IDC_DRV_USE_DEFAULT_VALUES));
    EXPECT_FALSE(Enabled(page, IDC_DRV_VARIABLES));
    Select(page, IDC_DRV_VARIABLES, 1);
    EXPECT_TRUE(Greyed(page, ID_DRV_EDIT_VARIABLE)) << "the list is locked";
    // Sends the command past the greyed menu item. No dialog is scripted at this point, so the
    // page must ignore it.
    page.SendMessage(qwl::WM_COMMAND, ID_DRV_EDIT_VARIABLE, 0);  // opens nothing

    Click(page, IDC_DRV_USE_DEFAULT_VALUES);
    EXPECT_TRUE(Enabled(page, IDC_DRV_VARIABLES));
    EXPECT_FALSE(Greyed(page, ID_DRV_EDIT_VARIABLE));
    EXPECT_FALSE(Greyed(page, ID_DRV_RESTORE_DEFAULTS));
    // Scripted before the command below, since the dialog is modal. 9 lies within the range of 1
    // to 10.
    script.OnDialog("CComCreateVariableDlg").SetText(IDC_VAR_VALUE, L"9").CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    page.SendMessage(qwl::WM_COMMAND, ID_DRV_EDIT_VARIABLE, 0);
    EXPECT_EQ(List(page, IDC_DRV_VARIABLES).GetItemText(1, 1), L"9");
    Click(page, IDC_DRV_USE_DEFAULT_VALUES);
    // The box locks and unlocks the list; it does not put the defaults back, which is a command of
    // its own.
    EXPECT_EQ(List(page, IDC_DRV_VARIABLES).GetItemText(1, 1), L"9") << "checking again keeps the edit";

    Next(w);
    // The installation runs on a worker, so the test steps the clock until Finish is enabled.
    ASSERT_TRUE(Install([&] { return On(w, qwl::ID_WIZFINISH); }));
    w.PressButton(qwl::PSBTN_FINISH);
  });
  EXPECT_EQ(result, qwl::ID_WIZFINISH);
  EXPECT_EQ(CountOf(L"set,com/a/var/3/value,\"9\""), 1u) << "the edited value is installed";
  // The receiver gets the real PIN: the stars are for display and must not be installed.
  EXPECT_EQ(CountOf(L"set,com/a/var/5/value,\"1234\""), 1u);
}

TEST_F(DriverWizard, TheInstallationShowsEachStepAndOffersFinishOnlyWhenAllAreDone) {
  WriteTemplates(File(Template("A;B", "1.0",
                               "<id>/dev/ser/a;A;B</id><scripts-list><script name=\"init\">ATZ</script></scripts-list>")));
  std::vector<Texts> statuses;
  const int result = Run([&](CComUpdateDriverWizard& w, ModalScript&) {
    Next(w);
    Next(w);
    // The third Next leaves the variables page and starts the installation.
    Next(w);
    qwl::Window& page = *w.GetActivePage();
    EXPECT_TRUE(Shown(w, qwl::ID_WIZFINISH));
    EXPECT_FALSE(On(w, qwl::ID_WIZFINISH)) << "disabled until the last step completes";
    EXPECT_FALSE(On(w, qwl::ID_WIZBACK));
    EXPECT_TRUE(w.GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonCancel));
    ASSERT_TRUE(Install([&] {
      // Runs at each look while the clock steps and keeps a snapshot whenever the status column
      // has changed, which gives the history of the steps.
      const Texts now = Column(page, IDC_DRV_STEPS, 1);
      if (statuses.empty() || statuses.back() != now) statuses.push_back(now);
      return On(w, qwl::ID_WIZFINISH);
    }));
    EXPECT_FALSE(w.GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonCancel)) << "nothing left to cancel";
    // All five steps are listed although this template has no variables.
    EXPECT_EQ(Column(page, IDC_DRV_STEPS, 0),
              (Texts{L"Stopping running profile", L"Uninstalling old driver", L"Updating variables",
                     L"Installing profiles", L"Installing scripts"}));
    w.PressButton(qwl::PSBTN_FINISH);
  });
  EXPECT_EQ(result, qwl::ID_WIZFINISH);
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back(), Texts(5, L"Completed"));
  bool sawInProgress = false;
  // Looks for the state in any snapshot, not for each step, because a step that finishes between
  // two looks leaves none.
  for (const Texts& s : statuses) sawInProgress |= std::find(s.begin(), s.end(), L"In progress") != s.end();
  EXPECT_TRUE(sawInProgress);
  // The id is the same as before the installation, since the template's id equals the one the slot
  // started with.
  EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/id"), std::optional<std::wstring>(L"\"/dev/ser/a;A;B\""));
  // The script's name becomes the file name under the slot's script folder, and the content
  // arrives without an added line end.
  const auto script = rig.sim.Files().Read(L"/com/a/script/init");
  ASSERT_TRUE(script);
  EXPECT_EQ(std::string(script->begin(), script->end()), "ATZ");
}

TEST_F(DriverWizard, CancelDuringTheInstallationStopsItAndSaysTheSlotsDriverIsIncomplete) {
  // A script of 30000 characters makes the installation last, so the cancel falls in its middle.
  WriteTemplates(File(Template("A;B", "1.0",
                               "<id>/dev/ser/a;A;B</id><scripts-list><script name=\"init\">" + std::string(30000, 'a') +
                                   "</script></scripts-list>")));
  const int result = Run([&](CComUpdateDriverWizard& w, ModalScript& script) {
    Next(w);
    Next(w);
    Next(w);
    // Waits until the clearing of the slot has been sent. From then on the old driver is gone and
    // the new one not yet there, which is what the box must say.
    ASSERT_TRUE(Install([&] { return Got(L"set,com/a/clr,y"); }));
    script.OnMessageBox(qwl::IDOK, L"is incomplete");
    // The cancel waits for the worker on this thread; the worker's stop may wait on the clock.
    ferrox::test::ClockSteppingThread stepping(rig.clock.clock());
    w.PressButton(qwl::PSBTN_CANCEL);
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"com/a"), 1);
  // The version file is the mark of an installation that ran through, so its absence shows that
  // the worker really stopped.
  EXPECT_FALSE(rig.sim.Files().Read(L"/com/a/script/version")) << "the installation stopped before its end";
}

TEST_F(DriverWizard, ARefusedPinWriteNamesTheVariableButNoBoxLogOrStderrHoldsThePin) {
  WriteTemplates(File(Template("A;B", "1.0",
                               "<id>/dev/ser/a;A;B</id><vars-list><var name=\"pin\" default=\"4711\"><uvar>3</uvar>"
                               "</var></vars-list>")));
  // The receiver's refusal echoes what it refused.
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/com/a/var/3/value", L"set", L"{3,4711,refused}"));
  // Set up before the wizard runs, so that everything it writes to the logs and to stderr is
  // watched.
  ferrox::test::SecretWatch watch;
  const int result = Run([&](CComUpdateDriverWizard& w, ModalScript& script) {
    // The refusal's box, which also says that the slot's driver is now incomplete; the wizard ends.
    script.OnMessageBox(qwl::IDOK, L"is incomplete");
    Next(w);
    Next(w);
    Next(w);
    // Waits for the wizard to close, not for Finish: the refused write ends it, and Finish would
    // never be enabled.
    ASSERT_TRUE(Install([&] { return !StillRunning(w); }));
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_GE(BoxesWith(L"com/a/var/3/value"), 1) << "the box names the refused variable";
  // The receiver's reply contains the PIN, so a box that passed the reply on unchanged would show
  // it.
  EXPECT_EQ(BoxesWith(L"4711"), 0);
  EXPECT_FALSE(watch.Seen("4711"));
}

TEST_F(DriverWizard, EveryControlOfTheChoosingPagesIsWholeOnThePage) {
  WriteTemplates(File(Template("A;B", "1.0")));
  Run([&](CComUpdateDriverWizard& w, ModalScript&) {
    EXPECT_EQ(w.GetCaptionCtrl().GetTitle(), CTessanLibDoc::GetShortApplicationName(true));
    for (int i = 0; i < 3; ++i) {
      qwl::Window& page = *w.GetActivePage();
      // The page and its controls are compared in screen coordinates, because a control's own
      // position is relative to its parent, which need not be the page.
      const QRect outer(page.GetWidget()->mapToGlobal(QPoint(0, 0)), page.GetWidget()->size());
      page.EnumChildWindows([&](qwl::Window* child) {
        // Returning true goes on to the next control; hidden and unnamed ones are passed over.
        QWidget* c = child->GetWidget();
        // Unnamed labels keep the template's width; their texts are short.
        if (!c || !c->isVisibleTo(page.GetWidget()) || child->GetDlgCtrlID() == -1) return true;
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        // An empty rectangle fails as well, so a control squeezed to nothing does not count as
        // whole.
        EXPECT_TRUE(!r.isEmpty() && outer.contains(r)) << "page " << i << ", control " << child->GetDlgCtrlID();
        return true;
      });
      // Three pages need two steps; a third Next would start the installation.
      if (i < 2) Next(w);
    }
  });
}

TEST_F(DriverWizard, TheLauncherRunsTheWizardForTheSlot) {
  WriteTemplates(File(Template("A;B", "1.0")));
  ModalScript script(env.boxes());
  // Set up first, because the launcher does not return until the wizard closes; the result it
  // hands back is the wizard's own.
  script.OnDialog("CComUpdateDriverWizard").CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
  EXPECT_EQ(run_ComUpdateDriverWizard(rig.receiver, nullptr, 0), qwl::IDCANCEL);
}

}  // namespace
}  // namespace tessanlib::testing
