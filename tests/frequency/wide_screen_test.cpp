// Every frequency editor on a wide screen runs its wide-screen template, and on a tall one its
// portrait template.
#include <qwl/dialog.h>

#include <functional>

#include "frequency/editor_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace tessanlib::frequency::testing {
namespace {

// Opens each of the five editors twice, on a 240 by 320 and on a 320 by 240 screen, and reads the
// template id from the running dialog before cancelling it.
TEST(FrequencyEditorsLayout, EachEditorRunsTheTemplateOfTheScreenShape) {
  const struct {
    const char* name;
    std::function<int()> run;
    qwl::UINT portrait, wide;
  } editors[] = {
      {"CSoren2_CreateDCFDlg", [] { return run_Soren2_CreateDCFDlg(nullptr); }, IDD_DCF, IDD_DCF_WIDE},
      {"CSoren2_CreateCCFDlg", [] { return run_Soren2_CreateCCFDlg(nullptr); }, IDD_CCF, IDD_CCF_WIDE},
      {"CVimbra_CreateRCLFDlg", [] { return run_CreateRCLFDlg(nullptr); }, IDD_RCLF, IDD_RCLF_WIDE},
      {"CVimbra_CreateDCLFDlg", [] { return run_CreateDCLFDlg(nullptr); }, IDD_DCLF, IDD_DCLF_WIDE},
      {"CCreateMCFDlg", [] { return run_CreateMCFDlg(nullptr); }, IDD_MCF, IDD_MCF_WIDE},
  };
  for (const bool wide : {false, true}) {
    // The screen size belongs to the environment, so each shape gets its own, built before the
    // first editor opens.
    qwl::testing::WindowTestEnv env(wide ? 320 : 240, wide ? 240 : 320);
    for (const auto& e : editors) {
      SCOPED_TRACE(std::string(e.name) + (wide ? " wide" : " portrait"));
      // Stays 0 if the scripted step never runs, which the comparison below then reports.
      qwl::UINT used = 0;
      qwl::testing::ModalScript script(env.boxes());
      script.OnDialog(e.name)
          .Do([&](qwl::Window& d) { used = dynamic_cast<qwl::Dialog&>(d).GetTemplateId(); })
          .End(qwl::IDCANCEL);
      // The launcher hands back the result that ended the dialog, here the scripted cancel.
      EXPECT_EQ(e.run(), qwl::IDCANCEL);
      EXPECT_EQ(used, wide ? e.wide : e.portrait);
    }
  }
}

}  // namespace
}  // namespace tessanlib::frequency::testing
