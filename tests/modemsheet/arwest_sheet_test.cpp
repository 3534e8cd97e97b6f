// The modem sheet on the real ArWest drivers against the simulated radio over a pty, as a person
// reaches them from Modem Managing: the identity and the "Cell Modem" button on the General page,
// the settings read when the Settings page opens (the channels and power levels the radio
// allows), and both functions on the Functions page. The Soren2 with a G24 behind it, as
// "ferrox-simmodem Soren2:G24" starts them: its settings from the channel map, its functions (a
// dealer file from Frequency Editing uploaded), and "Cell Modem" reaching the G24's own sheet.
#include <functional>

#include "modem_sheet_rig.h"
#include <QAbstractButton>
#include <QAbstractItemView>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "corvelui/PropertyListCtrl.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "sendrel/arwest/aw401.h"
#include "sendrel/arwest/lirven.h"
#include "sendrel/arwest/soren2.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"
#include "qwl/harness/services.h"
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
Seen RunSheet(const char* peer, ferrox::sim::ModemSetup setup = {}) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  PeerOnPty<HostedPeer> rig(ferrox::test::TestRadio::Info(), peer, std::move(setup));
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

// The simulated G24 behind the radio at the radio's 9600 baud, as "Soren2:G24" places it.
using ModuleBehind = ferrox::test::DeviceBehind;
TEST(ArWestSheet, TheSoren2ShowsItsChannelMapAndItsCellularPath) {
  ModuleBehind behind("G24", 9600);
  const Seen seen = RunSheet<corvel::Soren2::CSoren2Modem>("Soren2", behind.Radio());
  EXPECT_EQ(seen.model, L"Soren Radio II");
  EXPECT_TRUE(seen.cell);
  EXPECT_TRUE(Shows(seen.settings, L"410.137500")) << "the frequency, from the map";
  EXPECT_TRUE(Shows(seen.settings, L"12.5"));
  EXPECT_TRUE(Shows(seen.settings, L"RTS/CTS"));
}

// The radio holds 500 mW on 410.1375 MHz, a channel its map limits to 50 mW, whose powers are all
// the dealer's: the row offers nothing to pick, and a write leaves the power as the radio holds it.
TEST(ArWestSheet, TheSoren2PowerWithNothingToPickOnItsChannelIsNeitherEditedNorWritten) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  PeerOnPty<HostedPeer> rig(ferrox::test::TestRadio::Info(), "Soren2");
  auto driver = std::make_shared<corvel::Soren2::CSoren2Modem>();
  driver->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Open(); }); });
  std::string written;
  bool editor = true;
  std::wstring shown;
  std::wstring after;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* settings = PageOf<CUniversalModem_SettingsPP>(sheet);
    ASSERT_NE(settings, nullptr);
    sheet.SetActivePage(settings);
    auto* list = dynamic_cast<CPropertyListCtrl*>(settings->GetDlgItem(IDC_SETTINGS_LIST));
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int r = 0; r < list->GetItemCount(); ++r) {
      if (list->GetItemText(r, 0) == L"Power, mW") row = r;
    }
    ASSERT_GE(row, 0);
    shown = list->GetItemText(row, 1);
    qwl::CRect cell;
    ASSERT_TRUE(list->GetSubItemRect(row, 1, qwl::LVIR_LABEL, cell));
    QWidget* viewport = list->view()->viewport();
    qwl::testing::WindowMouse(viewport, viewport->mapFrom(list->GetWidget(), cell.toQRect().center()),
                              qwl::testing::kWindowTap);
    editor = list->GetControls().count(CPropertyListCtrl::MakeKey(row, 1)) != 0;
    const std::size_t mark = rig.modem.Wire().Received().size();
    Tap(*settings, IDC_SETTINGS_WRITE);
    written = rig.modem.Wire().Received().substr(mark);
    after = list->GetItemText(row, 1);
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
      qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/arwest_soren2_power_written.png").arg(dir));
    }
    Tap(sheet, qwl::IDCANCEL);
  });
  // The read on activation, the write and the read back.
  for (int exchange = 0; exchange < 3; ++exchange) script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  rig.clock->Idle([&] { run_UniversalModemPS(driver, nullptr, nullptr); });
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(shown, L"500");
  EXPECT_FALSE(editor) << "no choice of the channel is the user's";
  EXPECT_NE(written.find("LINK FREQ 410137500"), std::string::npos) << written;
  EXPECT_EQ(written.find("LINK PWRB "), std::string::npos) << "no power set: " << written;
  EXPECT_EQ(after, L"500 (not written, not allowed with this Frequency, MHz)") << "read back, and why it stayed";
  EXPECT_TRUE(env.boxes().Boxes().empty());
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Close(false); }); });
}

TEST(ArWestSheet, TheSoren2FunctionsUploadADealerFileAndCellModemReachesTheG24) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  ModuleBehind behind("G24", 9600);
  PeerOnPty<HostedPeer> rig(ferrox::test::TestRadio::Info(), "Soren2", behind.Radio());
  auto driver = std::make_shared<corvel::Soren2::CSoren2Modem>();
  driver->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Open(); }); });
  auto& radio = dynamic_cast<ferrox::sim::CSimArWestRadio&>(rig.modem.Wire());
  // A dealer file as Frequency Editing writes one: its mark, then the channel data.
  std::vector<std::uint8_t> dealer(200, 0x21);
  const char mark[] = "DCFG";
  std::copy(mark, mark + 4, dealer.begin());

  std::vector<std::wstring> functions, result;
  std::wstring nestedModel;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* page = PageOf<CUniversalModem_FunctionsPP>(sheet);
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    functions = RunWithFile(*page, L"UploadFile", dealer);
    result = ListValues(*page, IDC_FUNCTIONS_OUTPUT);
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
      qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/soren2_upload_functions.png").arg(dir));
    }
    // "Cell Modem": the radio routes its port to the module, the detection behind it finds the
    // G24, whose own sheet opens; closing it brings the radio back.
    auto* general = PageOf<CUniversalModem_GeneralPP>(sheet);
    ASSERT_NE(general, nullptr);
    sheet.SetActivePage(general);
    Tap(*general, IDC_MODEM_CELL);
    Tap(sheet, qwl::IDCANCEL);
  });
  script.OnMessageBox(qwl::IDOK, L"Function \"UploadFile\" has completed.");
  script.OnDialog("CDetectingModemDlg").EndsByItself();
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& nested) {
    auto& sheet = static_cast<CUniversalModemPS&>(nested);
    if (auto* general = PageOf<CUniversalModem_GeneralPP>(sheet)) {
      nestedModel = general->GetDlgItem(IDC_MODEM_MODEL)->GetWindowText();
      if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
        qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/soren2_cell_modem_g24.png").arg(dir));
      }
    }
  }).End(qwl::IDCANCEL);
  int outcome = -1;
  rig.clock->Idle([&] { outcome = run_UniversalModemPS(driver, nullptr, nullptr); });
  EXPECT_EQ(outcome, qwl::IDCANCEL);
  for (const wchar_t* name : {L"FactoryReset", L"BootConfiguration", L"UploadFile"}) {
    EXPECT_NE(std::find(functions.begin(), functions.end(), name), functions.end()) << name;
  }
  EXPECT_EQ(result, (std::vector<std::wstring>{L"Saving File", L"00"}));
  EXPECT_EQ(radio.ConfigurationCommand(), "XMOD DDCFG");
  std::string blocks(dealer.begin(), dealer.end());
  blocks.resize(256, '\0');  // two blocks, the last one filled with zeros
  EXPECT_EQ(radio.Configuration(), blocks);
  EXPECT_EQ(radio.FcsChannels().size(), 8u);  // a dealer file switches the FCS channels on
  EXPECT_EQ(nestedModel, L"G24");
  EXPECT_TRUE(radio.InCommandMode());
  EXPECT_EQ(radio.Values().at("LINK RFSW"), "0");
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);  // the function's completion only: no error
  rig.clock->Idle([&] { OffTheUiThread([&] { driver->Close(false); }); });
}

}  // namespace
}  // namespace tessanlib::testing
