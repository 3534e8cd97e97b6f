// The modem sheet with a Vimbra UHF radio: the real driver against the simulated dialect radio
// over a pty, its settings read when the Settings page opens, with the radio's channels as texts.
#include <algorithm>

#include "modem_sheet_rig.h"

#include "qwl/harness/fixtures.h"
#include "sendrel/dialect/vimbrauhf.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/ModemSettingsXchgDlg.h"

namespace tessanlib::testing {
namespace {

TEST(ModemSheetVimbraUhf, TheSettingsPageShowsTheRadiosValuesAsTexts) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ferrox::test::PeerOnPty<ferrox::test::HostedPeer> rig(ferrox::test::TestRadio::Info(), "VIMBRA_UHF");
  auto radio = std::make_shared<corvel::VIMBRA_UHF::CVimbraModem>();
  radio->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { OffTheUiThread([&] { radio->Open(); }); });
  std::vector<std::wstring> read;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* page = dynamic_cast<CUniversalModem_SettingsPP*>(sheet.GetPage(1));
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    read = ListValues(*page, IDC_SETTINGS_LIST);
  }).End(qwl::IDCANCEL);
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  rig.clock->Idle([&] { run_UniversalModemPS(radio, nullptr, nullptr); });
  for (const wchar_t* shown : {L"9600", L"12.5", L"438.125000", L"PDL RX/TX", L"500", L"1A2B", L"FXR1"}) {
    EXPECT_NE(std::find(read.begin(), read.end(), shown), read.end()) << shown;
  }
  rig.clock->Idle([&] { OffTheUiThread([&] { radio->Close(false); }); });
}

}  // namespace
}  // namespace tessanlib::testing
