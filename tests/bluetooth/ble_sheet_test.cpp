// The Bluetooth LE sheet over the simulated module behind a simulated "PLC6": what OK writes of
// the General page's values (only what changed, a short PIN padded), a module without a radio
// switch, the factory reset with its personalisation, and a module that is not there.
#include <QAbstractButton>

#include "module_fixture.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/BluetoothSmartPS.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using qwl::testing::ModalScript;

// The module's write commands, in order.
std::vector<std::string> Writes(ferrox::sim::CSimBleModule& module) {
  std::vector<std::string> writes;
  // Takes everything received since the module started, so the result also covers commands sent
  // before the sheet was opened.
  const std::string all = module.Wire().Received();
  std::size_t from = 0;
  for (std::size_t end = all.find("\r\n"); end != std::string::npos; end = all.find("\r\n", from)) {
    const std::string line = all.substr(from, end - from);
    from = end + 2;
    // The opening quote belongs to the first two heads, so only lines that carry a value match. No
    // head is the beginning of another, so a line is listed at most once.
    for (const char* head : {"BT FNAME \"", "BT PIN \"", "BT&F ", "ATI&F ", "ADV&F ", "BOOT INIT"}) {
      if (line.rfind(head, 0) == 0) writes.push_back(line);
    }
  }
  return writes;
}

// Clicks the Qt button behind the dialog item, so the page's own handler runs. The id must belong
// to a button that exists on the page.
void Press(qwl::Window& page, qwl::UINT id) {
  qobject_cast<QAbstractButton*>(page.GetDlgItem(int(id))->GetWidget())->click();
}

struct OkCase {
  const char* name;
  bool radioSwitch;
  const wchar_t* newName;  // null: unchanged
  // Null leaves the field alone, while an empty text clears it; the two lead to different results.
  const wchar_t* newPin;
  bool toggleRadio;
  std::vector<std::string> writes;
};

// A PIN of three digits is filled up with zeros on the left to six, but an emptied one is sent as
// it is. In the last row the box is toggled on a module without a radio switch, and nothing may be
// sent.
const OkCase kOks[] = {
    {"UnchangedSendsNothing", true, nullptr, nullptr, false, {}},
    {"ShortPinIsPadded", true, nullptr, L"123", false, {"BT PIN \"000123\""}},
    {"EmptiedPinGoesEmpty", true, nullptr, L"", false, {"BT PIN \"\""}},
    {"NameAndRadio", true, L"Rover 2", nullptr, true, {"BT FNAME \"Rover 2\"", "BT&F RADIO OFF"}},
    {"NoRadioSwitchNeverSent", false, nullptr, nullptr, true, {}},
};

class BleSheetOk : public BluetoothModuleTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(BleSheetOk, WritesWhatChanged) {
  const OkCase& c = GetParam();
  ferrox::sim::BleModuleState state;
  state.radioSwitch = c.radioSwitch;
  Ble(false, state);
  // Kept outside the block because the page can be asked only while the sheet exists; the check
  // follows after it has gone.
  bool radioEnabled = false;
  {
    std::unique_ptr<CBluetoothSmartPS> sheet;
    Idle([&] {
      sheet = std::make_unique<CBluetoothSmartPS>(rig->receiver, nullptr, nullptr);
      // The script has to be ready before DoModal, which does not return until the scripted click
      // on OK closes the sheet.
      ModalScript script(env.boxes());
      script.OnDialog("CBluetoothSmartPS")
          .Do([&](qwl::Window&) {
            CBluetoothSmartGeneralPP& page = sheet->General();
            radioEnabled = page.GetDlgItem(int(IDC_BLE_RADIO))->IsWindowEnabled();
            if (c.newName) page.GetDlgItem(int(IDC_BT_NAME))->SetWindowText(c.newName);
            if (c.newPin) page.GetDlgItem(int(IDC_BT_PIN))->SetWindowText(c.newPin);
            if (c.toggleRadio) {
              page.CheckDlgButton(int(IDC_BLE_RADIO), page.IsDlgButtonChecked(int(IDC_BLE_RADIO)) ? 0 : 1);
            }
          })
          .Click(qwl::IDOK)
          .EndsByItself();
      EXPECT_EQ(sheet->DoModal(), qwl::IDOK);
      EXPECT_EQ(script.Remaining(), 0u);
      // The sheet is destroyed before the checks, as they expect the receiver and its terminal to
      // be in their usual state again.
      sheet.reset();
    });
  }
  EXPECT_EQ(radioEnabled, c.radioSwitch);
  EXPECT_EQ(Writes(*rig->ble), c.writes);
  EXPECT_FALSE(rig->receiver->IsSuspended());
  ExpectTerminalRestored();
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Values, BleSheetOk, ::testing::ValuesIn(kOks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BluetoothModuleTest, AFactoryResetWhoseVendorStepIsIgnoredStillWritesTheLaterSteps) {
  ferrox::sim::BleModuleState state;
  // Only this exact command is refused; the other steps get the module's normal answers.
  state.answers["ATI&F VID \"Orvanta\""] = "ERROR=locked\r\n";
  Ble(false, state);
  Idle([&] {
    CBluetoothSmartPS sheet(rig->receiver, nullptr, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CBluetoothSmartPS")
        .Do([&](qwl::Window&) { Press(sheet.General(), IDC_BLE_FACTORY_RESET); })
        .End(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDYES, L"factory values");
    // Answers the box for the refused vendor step. With Ignore the reset goes on with the next
    // step instead of stopping.
    script.OnMessageBox(qwl::IDIGNORE);
    sheet.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
  });
  // The refused command stays in the list because it was sent, though it had no effect. The order
  // counts too: the reset of the module comes first and the radio is switched on last.
  EXPECT_EQ(Writes(*rig->ble),
            (std::vector<std::string>{"BOOT INIT", "BT FNAME \"PLC6-00042-L\"", "ATI&F VID \"Orvanta\"",
                                      "ATI&F MID \"PLC6\"", "ATI&F SN \"00042\"", "ATI&F HW \"MBS_2.1\"",
                                      "ADV&F PERS {02020502002A0000002300000000}", "BT&F RADIO ON"}));
  const auto module = rig->ble->GetState();
  EXPECT_EQ(module.name, "PLC6-00042-L");
  EXPECT_EQ(module.modelId, "PLC6");
  EXPECT_EQ(module.personalization, "02020502002A0000002300000000");
  EXPECT_TRUE(module.radio);
}

TEST_F(BluetoothModuleTest, ASheetWithoutItsModuleSaysNotFoundAndGivesThePortsBack) {
  ferrox::sim::BleModuleState state;
  // A module in its boot loader does not answer as a Bluetooth module, which is how it comes to be
  // missing here.
  state.inBootLoader = true;
  Ble(true, state);
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"Bluetooth LE Not Found");
  int result = 0;
  Idle([&] { result = run_BluetoothSmartPS(rig->receiver, nullptr, nullptr); });
  // The message is answered with OK, yet the result is that of a cancelled sheet, since none was
  // shown.
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  ExpectTerminalRestored();
  ExpectModulePortRestored();
}

}  // namespace
}  // namespace tessanlib::testing
