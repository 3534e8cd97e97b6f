// The front-panel logging dialog on its own (it edits the Logs page's record and never talks to the
// receiver): which controls a record and a model allow, the key's caption by model, the dynamics
// that follow the occupation switch, the file name check, what OK and Cancel leave in the record.
#include "qwl/harness/modal_script.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/logging/ExplorerMinterAdvDlg.h"
#include "tessanlib/logging/LogsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::logs;
using namespace corvel::zqv;
using qwl::testing::ModalScript;

// Every control that depends on a value in the record, including the file name box, which is not a
// button.
constexpr qwl::UINT kAllButtons[] = {IDC_MINTER_KEY_LED, IDC_MINTER_KEY_DYN, IDC_MINTER_STATIC,    IDC_MINTER_KINEMATIC,
                                     IDC_MINTER_AUTO_OFF, IDC_MINTER_AUTO_ON,  IDC_MINTER_AUTO_ALWAYS, IDC_MINTER_FILE};

// A record with all values present, so that no control is disabled for want of one. Tests then
// take away or change the single value they are about.
MinterSettings Full(const wchar_t* model = L"PLS5") {
  MinterSettings s;
  s.model = model;
  s.fnKeyMode = FnKeyMode::DYN;
  s.dynamicMode = ButtonDynamicMode::STATIC;
  s.autoStart = ReceiverBehaviorOnStartUp::ON;
  s.fileName = L"site";
  return s;
}

class MinterDialog : public SettingsPageTest {
 protected:
  // Runs the dialog on the record: act works on it, then OK (a refused OK leaves it open: Cancel).
  int Run(MinterSettings& record, const std::function<void(qwl::Window&)>& act, bool ok = true,
          const std::vector<std::wstring>& boxes = {}) {
    CExplorerMinterAdvDlg dialog(nullptr, &record);
    ModalScript script(env.boxes());
    // Has to be a reference, so that the calls below extend the queued step and not a copy of it.
    auto& step = script.OnDialog("CExplorerMinterAdvDlg").Do(act);
    if (ok) step.Command(qwl::IDOK);
    step.Do([&](qwl::Window& w) {
      // Asked after OK has been handled. Still running then means that OK was refused, or that it
      // was not sent because ok is false.
      stayed = StillRunning(w);
      // Without this a dialog that refused OK would stay open and DoModal would not return.
      if (stayed) dialog.EndDialog(qwl::IDCANCEL);
    });
    step.EndsByItself();
    for (const std::wstring& box : boxes) script.OnMessageBox(qwl::IDOK, box);
    // Blocks until the dialog has ended, so the steps and the expected boxes have to be queued
    // before it.
    const int result = int(dialog.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  // The outcome of the latest Run, for tests that need to know whether OK was refused. It is also
  // true after a run that was meant to be cancelled.
  bool stayed = false;
};

TEST_F(MinterDialog, AbsentValuesKeepTheirControlsDisabledAndOkChangesNothing) {
  MinterSettings record;
  record.model = L"PLS5";
  EXPECT_EQ(Run(record, [](qwl::Window& w) {
              for (const qwl::UINT id : kAllButtons) EXPECT_FALSE(Enabled(w, int(id))) << id;
            }),
            qwl::IDOK);
  // Compared with a fresh record, which shows that OK does not fill absent values from the state
  // of the disabled controls.
  MinterSettings none;
  none.model = L"PLS5";
  EXPECT_EQ(record, none);
}

TEST_F(MinterDialog, TheModelNamesTheKeyAndMayFixIt) {
  struct Case {
    const wchar_t* model;
    const wchar_t* caption;
    bool keyEnabled;
  };
  // Letter case does not matter in the model name. The last name begins like the first and still
  // gets the other caption, so the name is compared as a whole. The two middle ones show that the
  // caption and the fixed key are separate matters.
  const Case cases[] = {{L"arvex q7", L"PWR Key Mode", true},
                        {L"ARVEX_Q4", L"PWR Key Mode", false},
                        {L"pls3", L"PWR Key Mode", false},
                        {L"Arvex Q7 Plus", L"FN Key Mode", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.model).toUtf8());
    MinterSettings record = Full(c.model);
    // The run ends with Cancel, as the look of the controls is all that is tested.
    Run(record, [&](qwl::Window& w) {
      EXPECT_EQ(w.GetDlgItemText(IDC_MINTER_KEY_GROUP), c.caption);
      EXPECT_EQ(Enabled(w, int(IDC_MINTER_KEY_LED)), c.keyEnabled);
      EXPECT_EQ(Enabled(w, int(IDC_MINTER_KEY_DYN)), c.keyEnabled);
    }, false);
  }
}

TEST_F(MinterDialog, TheDynamicsFollowTheOccupationSwitch) {
  MinterSettings record = Full();
  // Starting with the key on LED leaves the dynamics disabled although the record has a value for
  // them.
  record.fnKeyMode = FnKeyMode::LED;
  Run(record, [&](qwl::Window& w) {
    EXPECT_TRUE(Checked(w, int(IDC_MINTER_KEY_LED)));
    EXPECT_FALSE(Enabled(w, int(IDC_MINTER_STATIC)));
    EXPECT_FALSE(Enabled(w, int(IDC_MINTER_KINEMATIC)));
    Click(w, int(IDC_MINTER_KEY_DYN));
    // The click takes effect at once, without OK, and this is needed before the kinematic button
    // can be used.
    EXPECT_TRUE(Enabled(w, int(IDC_MINTER_STATIC)));
    Click(w, int(IDC_MINTER_KINEMATIC));
    Click(w, int(IDC_MINTER_AUTO_ALWAYS));
    w.SetDlgItemText(IDC_MINTER_FILE, L"base_#1");
  });
  EXPECT_EQ(record.fnKeyMode, FnKeyMode::DYN);
  EXPECT_EQ(record.dynamicMode, ButtonDynamicMode::DYNAMIC);
  EXPECT_EQ(record.autoStart, ReceiverBehaviorOnStartUp::ALWAYS);
  EXPECT_EQ(record.fileName, pellard::ustring(L"base_#1"));

  // Without the dynamics on the receiver the occupation switch does not offer them.
  record.dynamicMode.reset();
  // Runs again on the record that the first run left behind, so the key is on DYN from the start.
  Run(record, [&](qwl::Window& w) {
    EXPECT_TRUE(Checked(w, int(IDC_MINTER_KEY_DYN)));
    EXPECT_FALSE(Enabled(w, int(IDC_MINTER_STATIC)));
  });
  // OK must not invent a value that the receiver does not have.
  EXPECT_FALSE(record.dynamicMode);
}

TEST_F(MinterDialog, AFileNameWithInadmissibleSymbolsIsRefused) {
  // A slash, a space, an asterisk and a colon, each between letters that are admissible.
  for (const wchar_t* name : {L"a/b", L"a b", L"a*b", L"a:b"}) {
    SCOPED_TRACE(pellard::ustring(name).toUtf8());
    MinterSettings record = Full();
    Run(record, [&](qwl::Window& w) { w.SetDlgItemText(IDC_MINTER_FILE, name); }, true,
        {L"The file name contains inadmissible symbols"});
    // The box alone would not prove the refusal. The dialog must also stay open, and the record
    // must keep its old name.
    EXPECT_TRUE(stayed);
    EXPECT_EQ(record, Full());
  }
}

TEST_F(MinterDialog, CancelLeavesTheRecord) {
  MinterSettings record = Full();
  // The record starts with ON, so the click on the off button is a real change that Cancel has to
  // throw away.
  EXPECT_EQ(Run(record,
                [&](qwl::Window& w) { Click(w, int(IDC_MINTER_AUTO_OFF)); },
                false),
            qwl::IDCANCEL);
  EXPECT_EQ(record, Full());
}

}  // namespace
}  // namespace tessanlib::testing
