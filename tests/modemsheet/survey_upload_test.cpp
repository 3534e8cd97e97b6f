// The Functions page of the modem sheet on the real survey radio driver against the simulated
// survey radio over a pty: "UploadMCFFile" with a channel file's bytes in its "File" argument
// uploads the file, the responses window tells so, the result says "OK" and the radio stores the
// file's channels.
#include <QAbstractButton>
#include <cstdlib>

#include "modem_sheet_rig.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "qwl/harness/input.h"
#include "support_sim/satel_rig.h"
#include "sendrel/radiofiles/McfFile.h"
#include "sendrel/satel/survey.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/UniversalModem_FunctionsPP.h"

namespace tessanlib::testing {
namespace {

using corvel::EASy_35W_SURV::CEASy35SURVModem;

class SurveyUploadOverPty : public ::testing::Test {
 protected:
  SurveyUploadOverPty() {
    // Opening and closing wait without a bound, which the UI thread may not do.
    rig.clock->Idle([&] { OffTheUiThread([&] { rig.satel->Open(); }); });
  }
  ~SurveyUploadOverPty() override {
    rig.clock->Idle([&] { OffTheUiThread([&] { rig.satel->Close(false); }); });
  }

  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ferrox::test::SlRadioRig<CEASy35SURVModem> rig{"EASy-35W_SURV", {}, {}, false};
};

TEST_F(SurveyUploadOverPty, TheFunctionsPageUploadsAChannelFile) {
  const std::string file = sendrel::BuildMCFDocument(
      L"BASE1", {{1, 445125000, 445125000, 12500, 500}, {2, 445150000, 445150000, 12500, 500}});
  std::wstring responses;
  std::vector<std::wstring> functions, result;
  std::size_t before = 0;
  std::vector<std::wstring> settingsAfter;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    CUniversalModem_FunctionsPP* page = nullptr;
    for (int i = 0; i < sheet.GetPageCount() && !page; ++i) {
      page = dynamic_cast<CUniversalModem_FunctionsPP*>(sheet.GetPage(i));
    }
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    before = rig.modem.Wire().Received().size();
    functions = RunWithFile(*page, L"UploadMCFFile", std::vector<std::uint8_t>(file.begin(), file.end()));
    if (page->Responses().IsWindow()) {
      responses = page->Responses().GetDlgItem(static_cast<int>(IDC_TERMINAL_OUTPUT))->GetWindowText();
    }
    result = ListValues(*page, IDC_FUNCTIONS_OUTPUT);
    // The settings read again show the channels the file brought.
    if (auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet)) {
      sheet.SetActivePage(settings);
      settingsAfter = ListValues(*settings, IDC_SETTINGS_LIST);
      sheet.SetActivePage(page);
    }
    // For people to look at: the page with its result and the responses over it.
    if (const char* shots = std::getenv("QWL_SCREENSHOT_DIR")) {
      qwl::testing::SaveScreenshot(sheet.GetWidget(), QString(shots) + "/survey-upload-functions.png");
      if (page->Responses().IsWindow()) {
        qwl::testing::SaveScreenshot(page->Responses().GetWidget(), QString(shots) + "/survey-upload-responses.png");
      }
    }
    Tap(sheet, qwl::IDCANCEL);
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  int outcome = -1;
  rig.clock->Idle([&] { outcome = run_UniversalModemPS(rig.satel, nullptr, nullptr); });
  EXPECT_EQ(outcome, qwl::IDCANCEL);
  EXPECT_NE(std::find(functions.begin(), functions.end(), L"FactoryReset"), functions.end());
  EXPECT_NE(responses.find(L"The file is being uploaded."), std::wstring::npos) << responses;
  EXPECT_EQ(result, (std::vector<std::wstring>{L"OK"}));
  const std::string sent = rig.modem.Wire().Received().substr(before);
  EXPECT_NE(sent.find("SL$L=I01,N2,FT445.150000,FR445.150000,W12.5,P500SL$C=2SL$D=1SL$M=1SL**>"), std::string::npos)
      << sent;
  EXPECT_EQ(rig.Radio().Channels().size(), 2u);
  EXPECT_NE(std::find(settingsAfter.begin(), settingsAfter.end(), L"CH 1, 445.12500 MHz, 500 mW"), settingsAfter.end())
      << "the channel row, read again after the upload";
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
