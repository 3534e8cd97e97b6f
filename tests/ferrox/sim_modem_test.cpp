// From the program, as a person tries a modem without hardware: the simulated receiver (a PLC6, as
// "--modem dev/ser/d=CC2541_BLE" makes it) with the simulated Bluetooth Smart module cabled to its
// serial D; Modem Managing's connect dialog with "Internal Modem" ticked and Serial D chosen under
// "Receiver Port" finds the module behind the receiver, and its settings page shows the module's
// address and name (a picture of it with QWL_SCREENSHOT_DIR set). The same for the ArWest AW401
// on serial C of a simulated HZ5.
#include <cstdlib>
#include <string>
#include <vector>

#include "corvelui/ConnectDlg.h"
#include "corvelui/CorvelUIResources.h"
#include "qwl/button.h"
#include "qwl/combobox.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/listctrl.h"
#include "rcvlib/zqv/tables.h"
#include "shell_rig.h"
#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/modems/receivermodems.h"
#include "tessanlib/modems/ModemResources.h"
#include "tessanlib/modems/UniversalModemPS.h"
#include "tessanlib/modems/UniversalModem_SettingsPP.h"

namespace ferrox::testing {
namespace {

class SimModemTest : public ShellRig {
 protected:
  // The simulated modem on its receiver port, as ferrox-simrcv --modem takes it.
  virtual const char* Modem() const { return "dev/ser/d=CC2541_BLE"; }
  void SetUp() override {
    std::string error;
    const auto spec = ferrox::sim::ParseReceiverModem(Modem(), error);
    ASSERT_TRUE(spec) << error;
    ferrox::sim::SetReceiverModel(sim, std::wstring(spec->model->receiverModel.begin(), spec->model->receiverModel.end()));
    ASSERT_TRUE(modems.Add(*spec, error)) << error;
    bridge.Bind(pty, nullptr);
    Start(Settings::ModemManaging);
  }
  void TearDown() override {
    ShellRig::TearDown();
    bridge.Unbind(pty);
  }

  // The person ticks "Internal Modem" and chooses the receiver port in Modem Managing's connect
  // dialog, which connects to the modem found behind it.
  void ConnectBehind(qwl::testing::ModalScript& script, corvel::zqv::EDev port) {
    bool ticked = false;
    std::wstring receiverPort;
    script.OnDialog("CConnectToModemDlg")
        .Do([&](qwl::Window& w) {
          auto* check = dynamic_cast<qwl::Button*>(w.GetDlgItem(IDC_SECONDARY_RECEIVER));
          auto* combo = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(IDC_RECEIVER_PORT));
          ASSERT_TRUE(check && combo);
          check->SetCheck(qwl::BST_CHECKED);
          w.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_SECONDARY_RECEIVER, qwl::BN_CLICKED), 0);
          for (int i = 0; i < combo->GetCount(); ++i) {
            if (static_cast<corvel::zqv::EDev>(combo->GetItemData(i)) == port) combo->SetCurSel(i);
          }
          ticked = check->GetWindowText() == L"Internal Modem" && check->GetCheck() == qwl::BST_CHECKED;
          receiverPort = combo->GetWindowText();
          w.SendMessage(qwl::WM_COMMAND, IDC_CONNECT, 0);
        })
        .EndsByItself();
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    script.OnDialog("CDetectingModemDlg").EndsByItself();
    ASSERT_TRUE(Connection().Connect(false));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(receiverPort, corvel::zqv::DevToName(port));
  }
  // The rows of the modem's Settings page as the sheet shows them once read ("name=value"), with
  // a picture named shot in QWL_SCREENSHOT_DIR.
  std::vector<std::wstring> SettingsRows(qwl::testing::ModalScript& script, const char* shot);

  ferrox::sim::CSimSerialBridge bridge{sim};
  ferrox::sim::CReceiverModems modems{sim, bridge};
};

// Both columns of a property list, "name=value" row by row.
std::vector<std::wstring> Rows(qwl::Window& page, int id) {
  std::vector<std::wstring> rows;
  auto* list = dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(id));
  if (!list) return {L"<no list>"};
  for (int r = 0; r < list->GetItemCount(); ++r) rows.push_back(list->GetItemText(r, 0) + L"=" + list->GetItemText(r, 1));
  return rows;
}

std::vector<std::wstring> SimModemTest::SettingsRows(qwl::testing::ModalScript& script, const char* shot) {
  std::vector<std::wstring> rows;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    CUniversalModem_SettingsPP* page = nullptr;
    for (int i = 0; i < sheet.GetPageCount() && !page; ++i)
      page = dynamic_cast<CUniversalModem_SettingsPP*>(sheet.GetPage(i));
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    rows = Rows(*page, tessanlib::modems::IDC_SETTINGS_LIST);
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR"))
      qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/%2.png").arg(dir, shot));
    w.SendMessage(qwl::WM_COMMAND, qwl::IDCANCEL, 0);
  });
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  EXPECT_TRUE(Activate(L"Settings"));
  return rows;
}

TEST_F(SimModemTest, TheModuleBehindSerialDIsFoundAndItsSettingsShowAddressAndName) {
#if defined(__SANITIZE_ADDRESS__)
  // Under the address sanitizer the detection behind the receiver outlasts the connect dialog's
  // script (an open fault); the release and thread sanitizer runs check it.
  GTEST_SKIP() << "the detection behind the receiver outlasts the script under the address sanitizer";
#endif
  qwl::testing::ModalScript script(env.boxes());
  ConnectBehind(script, corvel::zqv::DEV_SER_D);
  ASSERT_NE(Connection().Modem(), nullptr);
  EXPECT_EQ(std::wstring(Connection().Modem()->GetId()), L"Orvanta|CC2541_BLE");
  const std::vector<std::wstring> rows = SettingsRows(script, "sim_ble_module_settings");
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"Address=00:1A:7D:DA:71:13"), rows.end()) << rows.size();
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"Name=Orvanta BLE"), rows.end());
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// The ArWest AW401 on serial C of a simulated HZ5 ("--modem dev/ser/c=AW401"; the handheld is on
// serial A).
class SimArWestTest : public SimModemTest {
 protected:
  const char* Modem() const override { return "dev/ser/c=AW401"; }
};

TEST_F(SimArWestTest, TheRadioBehindSerialCIsFoundAndItsSettingsShowTheRadiosChannels) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the detection behind the receiver outlasts the script under the address sanitizer";
#endif
  qwl::testing::ModalScript script(env.boxes());
  ConnectBehind(script, corvel::zqv::DEV_SER_C);
  ASSERT_NE(Connection().Modem(), nullptr);
  EXPECT_EQ(std::wstring(Connection().Modem()->GetId()), L"ArWest|AW401");
  const std::vector<std::wstring> rows = SettingsRows(script, "sim_arwest_aw401_settings");
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"Frequency, MHz=410.02500"), rows.end()) << rows.size();
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"Baud Rate, baud=9600"), rows.end());
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace ferrox::testing
