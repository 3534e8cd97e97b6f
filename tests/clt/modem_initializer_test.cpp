// The modem initializer over a pty to the simulated receiver with four communication probedSlots: the
// receiver found by a scripted detection, the modems of dev/ser/c "found" by writing the slot's
// identity as the modem detection does, then the template named after them installed, or the exit
// code that says why not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qwl/caption.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "support/file_bytes.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "support_windows/scripted_detector.h"
#include "support_windows/settings_page_rig.h"
#include "support_windows/stepping_clock.h"
#include "tavrin/detector/detectorseams.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/clt/CLTModemInitializerDlg.h"

namespace {

using corvelui::testing::Description;
using corvelui::testing::DetectorStep;
using corvelui::testing::ScriptedDetector;
using namespace tessanlib::clt;

// The name is used again inside the id, so "R1;C1" gives the id "/dev/ser/c;R1;C1". Repeating a
// name yields two templates that both match, which one case below relies on.
std::string Templates(const std::vector<std::string>& names) {
  std::string xml = "<templates-list>";
  for (const std::string& n : names) {
    xml += "<template name=\"" + n + "\"><version>1</version><description>d</description><id>/dev/ser/c;" + n +
           "</id></template>";
  }
  return xml + "</templates-list>";
}

// Both detections are replaced by scripted ones, while the receiver, its files and the installer's
// writes run against the simulator. Each test sets the modem result with Modems and then calls
// Run.
class CltModemInitializer : public ::testing::Test {
 protected:
  CltModemInitializer() {
    sim.LoadTree(tessanlib::testing::SimProfileFile("comslots.xml"));
    link.emplace(sim, L"dev/ser/a");
    const std::vector<DetectorStep> found = {
        {8, Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX\";", L"Id=\"BaudRate\",vt=VT_UI4,Value=115200;"), nullptr}};
    // The steps are captured by value because the factory outlives this constructor, where the
    // vector is a local. Each call builds a new detector, so every Run finds the same receiver.
    receiverSeam.emplace(corvel::test::ReceiverDetectorFactory{
        [found](std::shared_ptr<corvel::IPort>) { return std::make_shared<ScriptedDetector>(found); }, {}});
  }

  // The modem detection: its result, and the identity it leaves in the slot when it found one.
  void Modems(int result, const wchar_t* id) {
    // emplace destroys the previous scoped factory before it makes the new one, so a test may call
    // Modems again for each of its cases.
    modemSeam.emplace(ComPortModemDetection{
        [this, result, id](qwl::Window*, std::shared_ptr<corvel::IReceiver> receiver, unsigned slot) {
          probedSlots.push_back(slot);
          // Only result 1 writes an identity. After the other results the slot keeps what an
          // earlier case left in it, and the initializer must not act on that.
          if (result == 1) corvel::CZqvReceiverMate(receiver).SetComId(static_cast<int>(slot), id);
          return result;
        }});
  }
  // installer: how the installer's dialog ends (0: it does not show).
  int Run(const std::optional<std::string>& templates, int installer = 0) {
    Arguments arguments{{L"p", pellard::ustring::fromUtf8(link->SlavePath())}};
    if (templates) {
      ferrox::test::WriteWhole(dir / "t.tpl", *templates);
      arguments[L"f"] = dir.wide("t.tpl");
    } else {
      // A name of its own is needed, because t.tpl from an earlier case may still be in the
      // folder.
      arguments[L"f"] = dir.wide("missing.tpl");
    }
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    if (installer) {
      auto& step = script.OnDialog("CCLTInstallDriverDlg").EndsByItself();
      if (installer == qwl::IDCANCEL) {
        step.CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
      } else {
        // The clock is a manual one, so the installer's waits end only if the clock is stepped
        // from inside the dialog.
        step.Do([this](qwl::Window& d) {
          EXPECT_TRUE(tessanlib::testing::RunSteppingUntil(clock.clock(), [&] { return !tessanlib::testing::ModalStillRunning(d); }));
        });
      }
    }
    const int result = run_CLTModemInitializerDlg(nullptr, exitCode, arguments);
    // Nothing left in the script means that each expected dialog did open. This speaks for the
    // installer only when Run was told to expect it.
    installerShown = script.Remaining() == 0;
    return result;
  }
  // The version file serves as the mark of an installation that ran to its end.
  bool Installed() { return sim.Files().Read(L"/com/c/script/version").has_value(); }

  qwl::testing::WindowTestEnv env;
  ferrox::test::ManualClockScope clock;
  ferrox::sim::CSimReceiver sim;
  // Optional because the tree has to be loaded before the link is made. Declared after sim, it is
  // also destroyed before it.
  std::optional<ferrox::sim::CSimPtyLink> link;
  std::optional<corvel::test::ScopedReceiverDetectorFactory> receiverSeam;
  std::optional<corvel::test::ScopedFactory<ComPortModemDetection>> modemSeam;
  ferrox::test::TempDir dir;
  std::vector<unsigned> probedSlots;
  int exitCode = -1;
  bool installerShown = false;
};

TEST_F(CltModemInitializer, ARadioAndACellularModemGetTheTemplateNamedAfterBoth) {
  // The rates after @ take no part in the match: R1@9600 and C1@115200 look for "R1;C1". The wrong
  // template comes first in the file, so simply taking the first one would fail.
  Modems(1, L"/dev/ser/c;R1@9600;C1@115200");
  EXPECT_EQ(Run(Templates({"R1;C2", "R1;C1"}), qwl::IDOK), kRunDone);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  EXPECT_EQ(probedSlots, (std::vector<unsigned>{2})) << "dev/ser/c serves slot c";
  EXPECT_TRUE(installerShown);
  ASSERT_TRUE(Installed());
  const auto version = sim.Files().Read(L"/com/c/script/version");
  // The stored id contains semicolons of its own; the fields are divided by zero bytes, 11 + 10 +
  // 14 + 20 = 55.
  EXPECT_EQ(std::string(version->begin(), version->end()),
            std::string("name=R1;C1\0version=1\0description=d\0id=/dev/ser/c;R1;C1\0", 55));
}

TEST_F(CltModemInitializer, EveryOtherOutcomeEndsWithItsExitCodeAndInstallsNothing) {
  struct Case {
    const char* name;
    int detection;
    const wchar_t* id;
    std::optional<std::string> templates;
    int installer;
    int exitCode;
  } const cases[] = {
      {"no second model", 1, L"/dev/ser/c;R1", Templates({"R1;"}), 0, EXIT_SUCCESS_CODE},
      {"two matches", 1, L"/dev/ser/c;R1;C1", Templates({"R1;C1", "R1;C1"}), 0, EXIT_SEVERAL_TEMPLATES},
      {"none", 1, L"/dev/ser/c;R1;C1", Templates({"R1;C2"}), 0, EXIT_NO_MATCHING_TEMPLATE},
      {"case differs", 1, L"/dev/ser/c;R1;C1", Templates({"r1;c1"}), 0, EXIT_NO_MATCHING_TEMPLATE},
      {"file does not load", 1, L"/dev/ser/c;R1;C1", std::nullopt, 0, EXIT_TEMPLATES_NOT_LOADED},
      {"detection failed", 3, L"", Templates({"R1;C1"}), 0, EXIT_MODEM_NOT_DETECTED},
      {"detection cancelled", 2, L"", Templates({"R1;C1"}), 0, EXIT_CANCELLED},
      {"template file of another root", 1, L"/dev/ser/c;R1;C1", std::string("<templates/>"), 0, EXIT_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modems(c.detection, c.id);
    const int result = Run(c.templates, c.installer);
    EXPECT_EQ(exitCode, c.exitCode);
    // Only the success code goes with kRunDone; every other code must come with kRunFailed.
    EXPECT_EQ(result, c.exitCode == EXIT_SUCCESS_CODE ? kRunDone : kRunFailed);
    EXPECT_FALSE(Installed());
  }
}

TEST_F(CltModemInitializer, CancellingTheInstallerEndsWithFour) {
  Modems(1, L"/dev/ser/c;R1;C1");
  EXPECT_EQ(Run(Templates({"R1;C1"}), qwl::IDCANCEL), kRunFailed);
  // The code is the same as for a cancelled detection, so a caller cannot tell from it which of
  // the two dialogs was closed.
  EXPECT_EQ(exitCode, EXIT_CANCELLED);
}

}  // namespace
