// The command-line tools as an outside caller runs them, in-process through their launchers: the
// port name rule, the exit codes of the script sender's checks, the help text of both file
// encodings, and the driver installer writing slot com/c of the simulated receiver over a pty.
#include <gtest/gtest.h>
#include <qwl/listctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qwl/caption.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "support/clock_stepper.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support/secret_watch.h"
#include "support/temp_dir.h"
#include "support_windows/settings_page_rig.h"
#include "support_windows/stepping_clock.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/clt/CLTFrame.h"
#include "tessanlib/modems/clt/CLTInstallDriverDlg.h"
#include "tessanlib/modems/clt/CLTRcvSendScript.h"
#include "tessanlib/modems/clt/CLTResources.h"
#include "tessanlib/ports/driver/TPLFile.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::clt;
using qwl::testing::ModalScript;
using Texts = std::vector<std::wstring>;

// The rule looks for the prefix and nothing else: COM7 gains it, a name that has it stays as it
// is, and a path such as /dev/pts/9 gains it too. An upper-case P is not the port argument, so
// that row falls back to COM1.
TEST(CltFrame, ThePortNameTakesTheDevicePrefixOnceAndCOM1WithoutAnArgument) {
  struct Case {
    std::vector<std::pair<const wchar_t*, const wchar_t*>> arguments;
    const wchar_t* name;
  } const cases[] = {
      {{{L"p", L"COM7"}}, L"\\\\.\\COM7"},
      {{{L"p", L"\\\\.\\COM7"}}, L"\\\\.\\COM7"},
      {{}, L"\\\\.\\COM1"},
      {{{L"p", L"/dev/pts/9"}}, L"\\\\.\\/dev/pts/9"},
      {{{L"P", L"COM7"}}, L"\\\\.\\COM1"},  // keys match exactly
  };
  for (const Case& c : cases) {
    Arguments arguments;
    for (const auto& [k, v] : c.arguments) arguments[k] = v;
    int exitCode = -1;
    CCLTFrame frame(nullptr, exitCode, arguments);
    EXPECT_EQ(frame.PortName(), c.name);
  }
}

// Two results are told apart here: Send returns whether the run succeeded, and exitCode holds the
// reason for the caller's shell.
class CltScriptSender : public ::testing::Test {
 protected:
  int Send(const Arguments& arguments) { return run_CLTRcvSendScript(nullptr, exitCode, arguments); }
  qwl::testing::WindowTestEnv env;
  ferrox::test::TempDir dir;
  int exitCode = -1;
};

TEST_F(CltScriptSender, AMissingOrUnusableScriptOrPortEndsWithItsExitCode) {
  ferrox::test::WriteWhole(dir / "script.txt", "print,/par/rcv/id\r\n");
  std::filesystem::create_directory(dir / "folder");
  // Every row names a port that does not exist. The first four still end with a script code, which
  // shows that the script is checked before the port; only the last row, with a readable script,
  // gets as far as EXIT_NO_PORT. A folder counts as a missing script, and F is not taken for f.
  const std::wstring nowhere = dir.wide("no-such-tty");
  struct Case {
    Arguments arguments;
    int exitCode;
  } const cases[] = {
      {{{L"p", nowhere}}, EXIT_NO_SCRIPT_ARGUMENT},
      {{{L"p", nowhere}, {L"F", dir.wide("script.txt")}}, EXIT_NO_SCRIPT_ARGUMENT},
      {{{L"p", nowhere}, {L"f", dir.wide("folder")}}, EXIT_SCRIPT_MISSING},
      {{{L"p", nowhere}, {L"f", dir.wide("missing.txt")}}, EXIT_SCRIPT_MISSING},
      {{{L"p", nowhere}, {L"f", dir.wide("script.txt")}}, EXIT_NO_PORT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(c.arguments), kRunFailed);
    EXPECT_EQ(exitCode, c.exitCode);
  }
  EXPECT_EQ(env.boxes().Opened(), 0u) << "the exit code is the whole report";
}

TEST(CltScriptSenderBound, EachWriteMayTakeItsLineTimePlusFiveSeconds) {
  // The line time is ten bits a byte: 960 bytes at 9600 baud take 1000 ms, which gives 6000 with
  // the fixed five seconds. The last row is 10,485,760 bits at 115200, or 91,022.2 ms, and must
  // round up to 91,023. No bytes leaves the five seconds alone.
  EXPECT_EQ(CLTRcvSendScript::WriteBoundMs(0, 9600), 5000u);
  EXPECT_EQ(CLTRcvSendScript::WriteBoundMs(960, 9600), 6000u);
  EXPECT_EQ(CLTRcvSendScript::WriteBoundMs(1'048'576, 115200), 5000u + 91'023u);
}

class CltHelp : public ::testing::Test {
 protected:
  qwl::testing::WindowTestEnv env;
  ferrox::test::DataFolder data;
};

TEST_F(CltHelp, TheHelpFileIsShownFromUtf16WithItsMarkOrFromUtf8WithoutOne) {
  const std::string text = "p\tport \xC3\xA9";  // "é"
  // The same eight characters in three encodings. The UTF-16 row gives its length because its zero
  // bytes would otherwise end the string: two for the mark and two for each character make 18. The
  // last row has a UTF-8 mark, which must not show up in the text.
  struct Case {
    std::string bytes;
  } const cases[] = {
      {std::string("\xFF\xFEp\0\t\0p\0o\0r\0t\0 \0\xE9\0", 18)},
      {text},
      {"\xEF\xBB\xBF" + text},
  };
  for (const Case& c : cases) {
    ferrox::test::WriteWhole(data.path() + "/CommandLineHelp.txt", c.bytes);
    int exitCode = -1;
    // The answers are queued before the launcher is called, because it returns only when the
    // dialog has ended.
    ModalScript script(env.boxes());
    script.OnDialog("CCLTHelpDlg")
        .Do([](qwl::Window& d) { EXPECT_EQ(d.GetDlgItemText(IDC_CLT_HELP_TEXT), L"p\tport \u00e9"); })
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    EXPECT_EQ(run_CLTHelpDlg(nullptr, exitCode), qwl::IDOK);
    EXPECT_EQ(exitCode, 0);
  }
}

TEST_F(CltHelp, AMissingHelpFileIsReportedAndEndsTheDialogWithTwo) {
  int exitCode = -1;
  // The test writes no help file into the data folder, and that alone makes it missing.
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(run_CLTHelpDlg(nullptr, exitCode), qwl::IDCANCEL);
  // The exit code stays 0 although the dialog failed; the message box and the returned IDCANCEL,
  // which is 2, are the only signs.
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(env.boxes().Opened(), 1u);
}

TEST(CltShippedHelp, TheShippedHelpFileIsUtf8Text) {
  const std::string bytes = ferrox::test::ReadWhole(std::string(ferrox::test::ShippedDataDir()) + "/CommandLineHelp.txt");
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const pellard::ustring text = pellard::ustring::fromUtf8(bytes);
  EXPECT_NE(text.find(L"exit code"), pellard::ustring::npos);
  // The tabs are part of the match, so the check covers the table layout of the exit codes as well
  // as their wording.
  for (const wchar_t* line : {L"\t106\tno response from the device", L"\t107\tthe device could not be captured"}) {
    EXPECT_NE(text.find(line), pellard::ustring::npos) << pellard::ustring(line).toUtf8();
  }
}

class CltInstaller : public SettingsPageTest {
 protected:
  CltInstaller() : SettingsPageTest("comslots.xml") {}

  // Slot com/c: the template's port is the slot index.
  void Select(const std::string& body) {
    // A failed ASSERT leaves only this helper, not the test that called it. The body is placed
    // after the id, so each test supplies just the variables or scripts it needs.
    ASSERT_TRUE(file.LoadBytes("<templates-list><template name=\"N\"><version>V</version><description>D"
                               "</description><id>I</id>" + body + "</template></templates-list>"));
    std::vector<CTPLFile::TEMPLATE_INFO> list;
    file.GetTemplates(list);
    file.SelectTemplate(list.at(0).node, 0, 0, 0);
  }
  // Runs the installer; act works on it while it runs; the boxes it opens are answered OK.
  int Install(const std::function<void(qwl::Window&)>& act, int boxes = 0) {
    // 42 is a marker that the installer has no reason to produce, so any write to the exit code
    // shows.
    int exitCode = 42;
    ModalScript script(env.boxes());
    // No button is scripted here: the dialog has to close on its own, or through what act does to
    // it.
    script.OnDialog("CCLTInstallDriverDlg").Do(act).EndsByItself();
    for (int i = 0; i < boxes; ++i) script.OnMessageBox(qwl::IDOK);
    const int result = run_CLTInstallDriverDlg(rig.receiver, file, nullptr, exitCode);
    EXPECT_EQ(exitCode, 42) << "the installer leaves the exit code alone";
    return result;
  }
  bool RunClock(const std::function<bool()>& done) { return RunSteppingUntil(rig.clock.clock(), done); }
  static Texts Column(qwl::Window& d, int column) {
    auto& list = *dynamic_cast<qwl::ListCtrl*>(d.GetDlgItem(IDC_CLT_STEPS));
    Texts texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column));
    return texts;
  }

  // 2 is the index of slot c, counting from a as 0, so the template's variables and files go to
  // com/c.
  CTPLFile file{2};
};

TEST_F(CltInstaller, ATemplateWithoutFilesCompletesAllFiveStepsAndWritesTheVersionFile) {
  Select("<vars-list><var name=\"n\" default=\"1\"><uvar>4</uvar></var></vars-list>");
  Texts operations, states;
  const int result = Install([&](qwl::Window& d) {
    // The columns are copied into locals inside the callback, since the list exists only as long
    // as the dialog does. The clock is stepped until the worker stops, so the states read are the
    // final ones.
    EXPECT_TRUE(RunClock([&] { return !StillRunning(d); }));
    operations = Column(d, 0);
    states = Column(d, 1);
  });
  EXPECT_EQ(result, qwl::IDOK);
  EXPECT_EQ(operations, (Texts{L"Stopping running profile", L"Uninstalling old driver", L"Updating variables",
                               L"Installing profiles", L"Installing scripts"}));
  // The template has no profile and no script, yet those steps must still end as Completed and not
  // be skipped or left blank.
  EXPECT_EQ(states, Texts(5, L"Completed"));
  const auto version = rig.sim.Files().Read(L"/com/c/script/version");
  ASSERT_TRUE(version);
  // Each field ends with a zero byte, the last one included: 7 + 10 + 14 + 5 makes the 36 given
  // here.
  EXPECT_EQ(std::string(version->begin(), version->end()),
            std::string("name=N\0version=V\0description=D\0id=I\0", 36));
  // The uvar number becomes the path and the default becomes the quoted value, written exactly
  // once.
  EXPECT_EQ(CountOf(L"set,com/c/var/4/value,\"1\""), 1u);
}

TEST_F(CltInstaller, ARefusedPinWriteEndsWithThreeAndNamesTheVariableButNeverShowsThePin) {
  Select("<vars-list><var name=\"pin\" default=\"4711\"><uvar>4</uvar></var></vars-list>");
  // The receiver's refusal echoes what it refused.
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/com/c/var/4/value", L"set", L"{3,4711,refused}"));
  ferrox::test::SecretWatch watch;
  const int result = Install([&](qwl::Window& d) { EXPECT_TRUE(RunClock([&] { return !StillRunning(d); })); }, 1);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(BoxesWith(L"com/c/var/4/value"), 1) << "the tool says why it failed";
  EXPECT_EQ(BoxesWith(L"4711"), 0);
  EXPECT_FALSE(watch.Seen("4711"));
}

TEST_F(CltInstaller, CancelStopsTheInstallationAndEndsWithTwo) {
  // The 20,000-byte script leaves the worker plenty to do after the slot is cleared, so the cancel
  // meets it in the middle of its task.
  Select("<scripts-list><script name=\"a\">" + std::string(20000, 'a') + "</script></scripts-list>");
  const int result = Install([&](qwl::Window& d) {
    // Waiting for the clear command makes sure that the installation has really begun; an earlier
    // cancel would test nothing of the worker's stop.
    EXPECT_TRUE(RunClock([&] { return Got(L"set,com/c/clr,y"); }));
    // The cancel waits for the worker on this thread, bounded on the clock; the worker's stop may
    // wait on the clock too. The clock runs at real speed here, so that the bound holds in real
    // terms however slowly a loaded machine lets the worker stop.
    ferrox::test::ClockSteppingThread stepping(rig.clock.clock(), 1000);
    static_cast<CCLTInstallDriverDlg&>(d).OnCancel();
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  // A completed installation leaves this file, as the first installer test shows, so its absence
  // proves the stop.
  EXPECT_FALSE(rig.sim.Files().Read(L"/com/c/script/version")) << "the task did not get that far";
}

}  // namespace
}  // namespace tessanlib::testing
