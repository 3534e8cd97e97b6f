// The wait of a modem detection on the handheld's port, as a person watches it: it says which
// rate and which makers' models the present try asks, and Cancel ends it within that try. The
// simulated radio on the pty stays silent, so the detection would go through its whole schedule.
#include "modem_sheet_rig.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"
#include "pellard/clock.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "support_sim/modem_rig.h"

namespace tessanlib::testing {
namespace {

using ferrox::test::HostedPeer;
using ferrox::test::PeerOnPty;

TEST(DetectingWait, TheWaitSaysWhatItTriesAndCancelEndsItWithinTheTry) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ferrox::sim::ModemSetup setup;
  setup.faults.push_back(ferrox::sim::ModemFault{});  // silence: no answer to anything
  PeerOnPty<HostedPeer> rig(ferrox::test::TestRadio::Info(), "SATELLINE-3AS", setup);

  std::wstring rateLine, tryingLine;
  std::uint64_t cancelledAt = 0;
  script.OnDialog("CDetectingModemDlg").Do([&](qwl::Window& w) {
    qwl::Window* line1 = w.GetDlgItem(IDC_DETECT_LINE1);
    qwl::Window* line2 = w.GetDlgItem(IDC_DETECT_LINE2);
    ASSERT_TRUE(line1 && line2);
    // Past the first try (the port's own settings), into the schedule's rates.
    const std::uint64_t shown = pellard::NowMs();
    EXPECT_TRUE(qwl::testing::RunUntil([&] {
      return pellard::NowMs() - shown > 8000 && line1->GetWindowText() != L"Baud Rate: 9600" && !line2->GetWindowText().empty();
    }));
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR"))
      qwl::testing::SaveScreenshot(w.GetWidget(), QString("%1/detecting_modem_wait.png").arg(dir));
    rateLine = line1->GetWindowText();
    tryingLine = line2->GetWindowText();
    cancelledAt = pellard::NowMs();
    Tap(w, qwl::IDCANCEL);
  });
  DeviceDescriptionPtr found;
  int result = -1;
  rig.clock->Idle([&] { result = run_DetectingExtModemDlg(nullptr, AuxConnectionInfo{}, rig.port, nullptr, found); });
  const std::uint64_t endedAt = pellard::NowMs();
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "a Cancel is no error";
  EXPECT_EQ(rateLine.rfind(L"Baud Rate: ", 0), 0u) << rateLine;
  EXPECT_EQ(tryingLine.rfind(L"Trying: ", 0), 0u) << tryingLine;
  EXPECT_GT(tryingLine.size(), std::wstring(L"Trying: ").size()) << "the makers asked";
  // One guard time of the SL escape is a second: a Cancel waits for none of the rest.
  EXPECT_LE(endedAt - cancelledAt, 1000u) << "the Cancel took " << endedAt - cancelledAt << " ms";
}

}  // namespace
}  // namespace tessanlib::testing
