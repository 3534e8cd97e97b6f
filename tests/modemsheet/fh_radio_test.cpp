// The modem sheet with a TolvanPlus radio behind the simulated receiver's serial A and the simulated
// G24 module behind the radio, as ferrox-simrcv --modem dev/ser/a=Tolvan+:G24 places them: the
// Settings page shows the radio's values with its GSM PIN masked; "Cell Modem" on the General page
// switches the radio's port to the module, detects the module with the radio as primary, runs the
// module's own sheet, reopens the radio and gives it back the GSM mode it had (it was never read
// before the tap).
#include <algorithm>
#include <cstdlib>

#include <QAbstractButton>

#include "modem_sheet_rig.h"
#include "qwl/harness/fixtures.h"
#include "sendrel/dialect/tolvanplus.h"
#include "simulator/lib/modems/dialect/simdialectradio.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/UniversalModem_GeneralPP.h"
#include "tessanlib/modems/UniversalModem_SettingsPP.h"

namespace tessanlib::testing {
namespace {

// The Settings page opened as a tap on its tab opens it: its values once read, and a picture of
// it named shot in QWL_SCREENSHOT_DIR.
std::vector<std::wstring> SettingsShown(CUniversalModemPS& sheet, const char* shot) {
  auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet);
  if (!settings) return {L"<no Settings page>"};
  sheet.SetActivePage(settings);
  if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
    qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/%2.png").arg(dir, shot));
  }
  return ListValues(*settings, IDC_SETTINGS_LIST);
}

void Press(qwl::Window& page, int id) {
  auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetWidget());
  ASSERT_NE(button, nullptr);
  button->click();
}

bool Holds(const std::vector<std::wstring>& values, const std::wstring& part) {
  return std::any_of(values.begin(), values.end(), [&](const std::wstring& v) { return v.find(part) != std::wstring::npos; });
}

TEST(ModemSheetTolvanPlus, CellModemReachesTheModuleBehindTheRadioAndTheRadioKeepsItsMode) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ferrox::test::BehindReceiver rig(L"dev/ser/a", "Tolvan+:G24");
  auto& peer = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
  auto radio = std::make_shared<corvel::TolvanPlus::CTolvanPlusModem>();
  radio->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { OffTheUiThread([&] { radio->Open(); }); });

  bool cellShown = false;
  std::wstring modeDuring;
  std::vector<std::wstring> radioValues;
  std::wstring nestedCaption;
  std::vector<std::wstring> moduleValues;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* general = PageOf<CUniversalModem_GeneralPP>(sheet);
    ASSERT_NE(general, nullptr);
    cellShown = general->GetDlgItem(IDC_MODEM_CELL)->IsWindowVisible();
    sheet.SetActivePage(general);
    // The steps of the windows the tap opens are queued behind this one.
    Press(*general, IDC_MODEM_CELL);
    EXPECT_EQ(sheet.GetModalResult(), -1) << "the sheet stays after the module's sheet was left with Exit";
    radioValues = SettingsShown(sheet, "tolvanplus_settings");
  }).End(qwl::IDCANCEL);
  script.OnDialog("CDetectingModemDlg").EndsByItself();
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& nested = static_cast<CUniversalModemPS&>(w);
    nestedCaption = nested.GetWindowText();
    modeDuring = pellard::ustring::fromUtf8(peer.Values().at("gsmmode"));
    moduleValues = SettingsShown(nested, "tolvanplus_cell_module_settings");
  }).End(qwl::IDCANCEL);
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();  // the module's settings read
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();  // the radio's
  int result = -1;
  rig.clock->Idle([&] { result = run_UniversalModemPS(radio, nullptr, nullptr); });

  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_TRUE(cellShown);
  EXPECT_EQ(modeDuring, L"3") << "the radio's port went to the module";
  EXPECT_EQ(nestedCaption, L"Motorola - G24");
  EXPECT_TRUE(Holds(moduleValues, L"G24_G_0C.11.61R")) << moduleValues.size();
  EXPECT_EQ(peer.Values().at("gsmmode"), "1") << "the mode the radio had before the tap";
  EXPECT_EQ(radio->GetState(), corvel::IModem::STATE_COMMAND);
  EXPECT_TRUE(peer.InCommandMode());
  EXPECT_TRUE(Holds(radioValues, L"Slave")) << "the GSM mode as read after the way back";
  EXPECT_TRUE(Holds(radioValues, L"5551234")) << "the number dialled";
  for (const std::wstring& v : radioValues) EXPECT_NE(v, L"1234") << "the PIN is never shown";
  rig.clock->Idle([&] { OffTheUiThread([&] { radio->Close(false); }); });
}

}  // namespace
}  // namespace tessanlib::testing
