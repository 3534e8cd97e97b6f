// The launchers: the library's module state for the run and the caller's back on every way out,
// results passed through unchanged, the reporting and the counting launcher, and the box of a
// launcher whose window this version lacks.
#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/LauncherRun.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/TessanLibDoc.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;

class PlainDialog : public CTessanDialog {
 public:
  explicit PlainDialog(ReceiverPtr r) : CTessanDialog(std::move(r), qwl::testing::kSimpleDialog, nullptr, 0) {}
};

// A window whose construction fails.
class BrokenWindow {
 public:
  BrokenWindow() { throw pellard::CWinException(PELLARD_HERE, L"Test", 87); }
  qwl::INT_PTR DoModal() { return qwl::IDOK; }
};

class LauncherTest : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  qwl::HINSTANCE Callers() const { return &qwl::testing::TestModule(); }
};

TEST_F(LauncherTest, TheLibrarysModuleForTheRunTheCallersAfterAndResultsUnchanged) {
  qwl::ModuleStateGuard caller(Callers());
  for (const int result : {3, 4, qwl::IDOK}) {
    SCOPED_TRACE(result);
    ModalScript script(env.boxes());
    script.OnDialog("PlainDialog")
        .Do([&](qwl::Window&) { EXPECT_EQ(qwl::AfxGetResourceHandle(), g_TessanLibApp.GetModuleState()); })
        .End(result);
    EXPECT_EQ(RunModal<PlainDialog>(rig.receiver), result);
    EXPECT_EQ(qwl::AfxGetResourceHandle(), Callers());
  }
  EXPECT_THROW(RunModal<BrokenWindow>(), pellard::CWinException) << "the launcher does not catch";
  EXPECT_EQ(qwl::AfxGetResourceHandle(), Callers()) << "back after the throw too";
}

TEST_F(LauncherTest, TheReportingLauncherShowsItsSheetsErrorWithoutOwnerAndReturnsCancel) {
  qwl::ModuleStateGuard caller(Callers());
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"TessanLib, line 713");
  EXPECT_EQ(RunReporting(nullptr, kLumoToolsLine,
                         []() -> int { throw pellard::CWinException(PELLARD_HERE, L"Test", 1359); }),
            qwl::IDCANCEL);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(env.boxes().Boxes()[0].owner, nullptr);
  EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONMASK, pellard::MB_ICONERROR);
  EXPECT_EQ(qwl::AfxGetResourceHandle(), Callers());
}

TEST_F(LauncherTest, APageCountWhosePageListFailsIsZero) {
  EXPECT_EQ(CountReporting([]() -> int { throw pellard::CCommException(PELLARD_HERE, L"Test", L"list,/par/net", L"{2,,no}"); }),
            0);
  EXPECT_EQ(CountReporting([] { return 3; }), 3);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(LauncherTest, TheSettingsWizardsWithoutAReceiverEndWithCancelAndNoBox) {
  EXPECT_EQ(run_ReceiverSettingsExportWizard(nullptr, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverSettingsImportWizard(nullptr, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
