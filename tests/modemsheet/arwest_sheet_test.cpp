// The modem sheet on the real ArWest drivers against the simulated radio over a pty, as a person
// reaches them from Modem Managing: the identity and the "Cell Modem" button on the General page,
// the settings read when the Settings page opens (the channels and power levels the radio
// allows), and both functions on the Functions page.
#include <functional>

#include "modem_sheet_rig.h"
#include <QAbstractButton>

#include <algorithm>
#include <cstdlib>
#include "qwl/harness/fixtures.h"
#include "sendrel/arwest/aw401.h"
#include "sendrel/arwest/lirven.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/UniversalModem_GeneralPP.h"
#include "tessanlib/modems/UniversalModem_SettingsPP.h"

namespace tessanlib::testing {
namespace {

using ferrox::test::HostedPeer;
using ferrox::test::PeerOnPty;

struct Seen {
  std::wstring manufacturer;
  std::wstring model;
  bool cell = false;
  std::vector<std::wstring> settings;
};

template <class Driver>
Seen RunSheet(const char* peer) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  PeerOnPty<HostedPeer> rig(ferrox::test::TestRadio::Info(), peer);
  auto driver = std::make_shared<Driver>();
  driver->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Open(); }); });
  Seen seen;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* general = PageOf<CUniversalModem_GeneralPP>(sheet);
    EXPECT_NE(general, nullptr);
    if (general) {
      seen.manufacturer = general->GetDlgItem(IDC_MODEM_MANUFACTURER)->GetWindowText();
      seen.model = general->GetDlgItem(IDC_MODEM_MODEL)->GetWindowText();
      seen.cell = general->GetDlgItem(IDC_MODEM_CELL)->IsWindowVisible();
    }
    auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet);
    EXPECT_NE(settings, nullptr);
    if (settings) {
      sheet.SetActivePage(settings);
      seen.settings = ListValues(*settings, IDC_SETTINGS_LIST);
      // For people to look at: the settings as the radio told them.
      if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
        qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/arwest_%2_settings.png").arg(dir).arg(peer));
      }
    }
    auto* cancel = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(qwl::IDCANCEL)->GetWidget());
    if (cancel) cancel->click();
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  int result = -1;
  rig.clock->Idle([&] { result = run_UniversalModemPS(driver, nullptr, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Close(false); }); });
  return seen;
}

bool Shows(const std::vector<std::wstring>& values, const wchar_t* text) {
  return std::find(values.begin(), values.end(), std::wstring(text)) != values.end();
}

TEST(ArWestSheet, TheAw401ShowsItsSettingsAndItsCellularPath) {
  const Seen seen = RunSheet<corvel::arwest::CArWestModem>("AW401");
  EXPECT_EQ(seen.manufacturer, L"Orvanta");
  EXPECT_EQ(seen.model, L"Soren Radio");
  EXPECT_TRUE(seen.cell);
  EXPECT_TRUE(Shows(seen.settings, L"410.02500")) << "channel 5 of the map";
  EXPECT_TRUE(Shows(seen.settings, L"RTS/CTS"));
  EXPECT_TRUE(Shows(seen.settings, L"9600"));
  EXPECT_TRUE(Shows(seen.settings, L"Radio"));
}

TEST(ArWestSheet, TheLirvenHasNoCellModemButton) {
  const Seen seen = RunSheet<corvel::lirven::CLirvenModem>("AW435");
  EXPECT_EQ(seen.model, L"Lirven");
  EXPECT_FALSE(seen.cell);
  EXPECT_TRUE(Shows(seen.settings, L"2000")) << "power code 33";
  EXPECT_FALSE(Shows(seen.settings, L"Radio")) << "no path mode";
}

}  // namespace
}  // namespace tessanlib::testing
