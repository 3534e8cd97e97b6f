// The modem sheet with a real cellular driver against the simulated module over a pty, as a
// person reaches it with ferrox-simmodem G24: the Settings page reads Manufacturer to GPRS, the
// Functions page offers the SIM commands.
#include <cstdlib>

#include <QAbstractButton>

#include "modem_sheet_rig.h"
#include "qwl/combobox.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "sendrel/registry/modemregistry.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/UniversalModem_FunctionsPP.h"

namespace tessanlib::testing {
namespace {

// The G24 on its pty at 115200, open, under the offscreen harness.
class G24Sheet : public ::testing::Test {
 protected:
  G24Sheet() {
    rig.port->SetSettings(ferrox::test::WithRate(rig.port, 115200));
    g24->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
    rig.clock->Idle([&] { OffTheUiThread([&] { g24->Open(); }); });
  }
  ~G24Sheet() override {
    rig.clock->Idle([&] { OffTheUiThread([&] { g24->Close(false); }); });
  }

  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ferrox::test::PeerOnPty<ferrox::test::HostedPeer> rig{ferrox::test::TestRadio::Info(), "G24"};
  std::shared_ptr<corvel::CModem> g24{corvel::CModemRegistry::Shared()->FindSharedById(L"Motorola|G24")->Clone()};
};

TEST_F(G24Sheet, TheG24ShowsItsValuesAndSimCommands) {

  std::vector<std::wstring> read;
  std::vector<std::wstring> functions;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* settings = dynamic_cast<CUniversalModem_SettingsPP*>(sheet.GetPage(1));
    ASSERT_NE(settings, nullptr);
    sheet.SetActivePage(settings);
    read = ListValues(*settings, IDC_SETTINGS_LIST);
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
      qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/cellular_g24_settings.png").arg(dir));
    }
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      if (auto* page = dynamic_cast<CUniversalModem_FunctionsPP*>(sheet.GetPage(i))) {
        sheet.SetActivePage(page);
        auto* list = dynamic_cast<qwl::ComboBox*>(page->GetDlgItem(IDC_FUNCTIONS_LIST));
        for (int r = 0; list && r < list->GetCount(); ++r) functions.push_back(list->GetLBText(r));
      }
    }
    auto* cancel = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(qwl::IDCANCEL)->GetWidget());
    ASSERT_NE(cancel, nullptr);
    cancel->click();
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  int result = -1;
  rig.clock->Idle([&] { result = run_UniversalModemPS(g24, nullptr, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(read, (std::vector<std::wstring>{L"Motorola", L"G24", L"G24_G_0C.11.61R", L"351234567890128",
                                             L"244051234567890", L"SIM PIN", L"\"Orvanta Net\"",
                                             L"Registered, home network", L"-73", L"EDGE coverage"}));
  EXPECT_EQ(functions, (std::vector<std::wstring>{L"<Select Function>", L"Facility Lock", L"PIN Authentication"}));
}

// A PIN the module refuses is said with its answer, and the sheet and the connection stay; the
// third wrong PIN says the SIM now wants its PUK.
TEST_F(G24Sheet, AWrongPinIsSaidAndTheSheetStays) {
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* page = PageOf<CUniversalModem_FunctionsPP>(sheet);
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    for (int i = 0; i < 3; ++i) RunWithArgument(*page, L"PIN Authentication", L"PIN", pellard::Variant(L"0000"));
    auto* cancel = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(qwl::IDCANCEL)->GetWidget());
    ASSERT_NE(cancel, nullptr);
    cancel->click();
  });
  script.OnMessageBox(qwl::IDOK, L"ERROR: 16");
  script.OnMessageBox(qwl::IDOK, L"ERROR: 16");
  script.OnMessageBox(qwl::IDOK, L"SIM PUK");
  int result = -1;
  rig.clock->Idle([&] { result = run_UniversalModemPS(g24, nullptr, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL) << "the connection stays";
  EXPECT_EQ(script.Remaining(), 0u);
  for (const auto& box : env.boxes().Boxes()) EXPECT_EQ(box.text.find(L"has completed"), std::wstring::npos);
}

}  // namespace
}  // namespace tessanlib::testing
