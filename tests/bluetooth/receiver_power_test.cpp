// The receiver power dialogs through their launchers on the simulated receiver over a pty: which
// dialog fits which receiver, the first three power switches in the receiver's order, the radio
// and cellular modem that may not both be on, and the power board's charge modes and consumers.
#include "qwl/combobox.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/PowerResources.h"
#include "tessanlib/bluetooth/ReceiverPowerDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using qwl::testing::ModalScript;

constexpr wchar_t kReceiverPowerNotSupported[] = L"The functionality is not supported by the connected hardware.";

class ReceiverPower : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  void WithModel(const wchar_t* model) { rig.sim.SetValue(L"/par/rcv/model", model); }
  void WithPowerBoard() { rig.sim.SetValue(L"/dev/icomm_loc/a/rate", L"115200"); }
  void WithoutRadio() { rig.sim.RemoveValue(L"/par/pwr/uhf"); }
  void WithExtBoard() {
    rig.sim.SetValue(L"/ext/rcv/ver/hw", L"\"2.0\"");
    rig.sim.SetValue(L"/ext/powerup/mode", L"off");
  }
  static std::vector<std::wstring> Entries(qwl::Window& dlg, qwl::UINT id) {
    std::vector<std::wstring> entries;
    if (auto* combo = dynamic_cast<qwl::ComboBox*>(dlg.GetDlgItem(int(id)))) {
      for (int i = 0; i < combo->GetCount(); ++i) entries.push_back(combo->GetLBText(i));
    }
    return entries;
  }
  static std::wstring Selected(qwl::Window& dlg, qwl::UINT id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(dlg.GetDlgItem(int(id)));
    return combo && combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : std::wstring();
  }
  static void Pick(qwl::Window& dlg, qwl::UINT id, const std::wstring& text) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(dlg.GetDlgItem(int(id)));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(combo->FindStringExact(-1, text));
  }
  static bool Shown(qwl::Window& dlg, qwl::UINT id) {
    qwl::Window* c = dlg.GetDlgItem(int(id));
    return c && c->IsWindowVisible();
  }
  static bool Enabled(qwl::Window& dlg, qwl::UINT id) {
    qwl::Window* c = dlg.GetDlgItem(int(id));
    return c && c->IsWindowEnabled();
  }
  static void Click(qwl::Window& dlg, qwl::UINT id) {
    dlg.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(unsigned(id), qwl::BN_CLICKED),
                    reinterpret_cast<qwl::LPARAM>(dlg.GetDlgItem(int(id))->m_hWnd));
  }
};

struct ChoiceCase {
  const char* name;
  const wchar_t* model;  // null: the tree's
  bool radio;
  bool powerBoard;
  bool switches;
  const char* dialog;  // null: none fits
};
const ChoiceCase kChoices[] = {
    {"RadioAndCellular", nullptr, true, false, true, "CArvexQ4PlusPowerDlg"},
    {"RadioAndCellularBesideABoard", nullptr, true, true, true, "CArvexQ4PlusPowerDlg"},
    {"Plc6WithPowerBoard", L"PLC6", true, true, true, "CWQ7PowerDlg"},
    {"Plc6Switches", L"PLC6", true, false, true, "CReceiverPowerDlg"},
    {"ArvexQ3Switches", L"arvex q3", true, false, true, "CReceiverPowerDlg"},
    {"NoRadioPowerBoard", nullptr, false, true, false, "CWQ7PowerDlg"},
    {"NoRadioSwitches", nullptr, false, false, true, "CReceiverPowerDlg"},
    {"Nothing", nullptr, false, false, false, nullptr},
};

class PowerDialogChoice : public ReceiverPower, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PowerDialogChoice, OpensTheDialogThatFitsTheReceiver) {
  const ChoiceCase& c = GetParam();
  if (c.model) WithModel(c.model);
  if (!c.radio) WithoutRadio();
  if (c.powerBoard) WithPowerBoard();
  if (!c.switches) rig.sim.RemoveValue(L"/par/pwr/switch");
  ModalScript script(env.boxes());
  if (c.dialog) {
    script.OnDialog(c.dialog).End(qwl::IDCANCEL);
  } else {
    script.OnMessageBox(qwl::IDOK, kReceiverPowerNotSupported);
  }
  EXPECT_EQ(run_ReceiverPowerDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Boxes().size(), c.dialog ? 0u : 1u);
  EXPECT_TRUE(TakeWrites().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerDialogChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowerSwitchOrder, IsTheTextOrderOfTheNumbers) {
  EXPECT_EQ(CReceiverPowerDlg::SwitchesInTextOrder({1, 2, 3, 10}), (std::vector<int>{1, 10, 2, 3}));
  EXPECT_EQ(CReceiverPowerDlg::SwitchesInTextOrder({}), std::vector<int>{});
}

TEST_F(ReceiverPower, FourSwitchesShowTheFirstThreeAndOkWritesEachShown) {
  WithoutRadio();
  rig.sim.SetValue(L"/par/pwr/switch/10", L"always");
  rig.sim.SetValue(L"/par/pwr/switch/3", L"y");
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverPowerDlg")
      .Do([](qwl::Window& dlg) {
        std::vector<std::wstring> labels, states;
        for (int i = 0; i < 3; ++i) {
          EXPECT_TRUE(Shown(dlg, IDC_SLOT_LISTS[i]));
          labels.push_back(dlg.GetDlgItemText(int(IDC_SLOT_LABELS[i])));
          states.push_back(Selected(dlg, IDC_SLOT_LISTS[i]));
        }
        EXPECT_EQ(labels, (std::vector<std::wstring>{L"1", L"10", L"2"}));
        EXPECT_EQ(states, (std::vector<std::wstring>{L"On", L"Always", L"Off"}));
        EXPECT_EQ(Entries(dlg, IDC_SLOT_LISTS[0]), (std::vector<std::wstring>{L"Off", L"On", L"Always"}));
        EXPECT_FALSE(Enabled(dlg, IDC_POWERUP_SCRIPT)) << "no extension board";
        Pick(dlg, IDC_SLOT_LISTS[2], L"Always");
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_ReceiverPowerDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pwr/switch/1,y", L"set,pwr/switch/10,always",
                                                 L"set,pwr/switch/2,always"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pwr/switch/3").value_or(L""), L"y") << "switch 3 is not shown";
}

TEST_F(ReceiverPower, TheExtensionBoardsPowerUpScriptIsShownAndWritten) {
  WithoutRadio();
  WithExtBoard();
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverPowerDlg")
      .Do([](qwl::Window& dlg) {
        EXPECT_TRUE(Enabled(dlg, IDC_POWERUP_SCRIPT));
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_POWERUP_SCRIPT)), 0u);
        dlg.CheckDlgButton(int(IDC_POWERUP_SCRIPT), qwl::BST_CHECKED);
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_ReceiverPowerDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pwr/switch/1,y", L"set,pwr/switch/2,n",
                                                 L"set,/ext/powerup/mode,on"}));
}

TEST_F(ReceiverPower, ChoosingTheCellularModemSwitchesTheRadioOffBeforeAnythingIsSent) {
  ASSERT_EQ(rig.sim.GetValue(L"/par/pwr/uhf").value_or(L""), L"on");
  ModalScript script(env.boxes());
  script.OnDialog("CArvexQ4PlusPowerDlg")
      .Do([&](qwl::Window& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_RADIO_ON)), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_CELL_OFF)), 1u);
        dlg.CheckDlgButton(int(IDC_CELL_ON), qwl::BST_CHECKED);
        dlg.CheckDlgButton(int(IDC_CELL_OFF), qwl::BST_UNCHECKED);
        Click(dlg, IDC_CELL_ON);
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_RADIO_OFF)), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_RADIO_ON)), 0u);
        EXPECT_TRUE(TakeWrites().empty());
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_ArvexQ4PlusPowerDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pwr/uhf,off", L"set,pwr/cell,on"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pwr/cell").value_or(L""), L"on") << "the receiver took both";
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ReceiverPower, ChoosingTheRadioBackSwitchesTheCellularModemOffFirst) {
  rig.sim.SetValue(L"/par/pwr/uhf", L"off");
  rig.sim.SetValue(L"/par/pwr/cell", L"on");
  rig.Take();
  ModalScript script(env.boxes());
  script.OnDialog("CArvexQ4PlusPowerDlg")
      .Do([&](qwl::Window& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_CELL_ON)), 1u);
        dlg.CheckDlgButton(int(IDC_RADIO_ON), qwl::BST_CHECKED);
        dlg.CheckDlgButton(int(IDC_RADIO_OFF), qwl::BST_UNCHECKED);
        Click(dlg, IDC_RADIO_ON);
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_CELL_OFF)), 1u);
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_ArvexQ4PlusPowerDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pwr/cell,off", L"set,pwr/uhf,on"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pwr/uhf").value_or(L""), L"on") << "the receiver took both";
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ReceiverPower, TheReceiverRefusesBothModemsOnTogether) {
  // The simulated receiver's rule the dialog's order is for.
  rig.mate->SetCellPower(false);
  EXPECT_THROW(rig.mate->SetCellPower(true), pellard::CCommException);
  rig.mate->SetUhfPower(false);
  rig.mate->SetCellPower(true);
  EXPECT_THROW(rig.mate->SetUhfPower(true), pellard::CCommException);
}

struct ChargeCase {
  const char* name;
  const wchar_t* model;
  const wchar_t* reply;
  std::vector<std::wstring> entries;
  std::wstring selected;
};
const ChargeCase kCharges[] = {
    {"AllModes", L"WQ-7", L"ab", {L"Off", L"Auto", L"A", L"B", L"AB"}, L"AB"},
    {"OneBatteryModel", L"Arvex Q5", L"a", {L"Off", L"Auto", L"A"}, L"A"},
    {"UnknownModeIsAuto", L"WQ-7", L"fast", {L"Off", L"Auto", L"A", L"B", L"AB"}, L"Auto"},
};

class PowerBoardCharge : public ReceiverPower, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(PowerBoardCharge, OffersTheModelsChargeModes) {
  const ChargeCase& c = GetParam();
  WithoutRadio();
  WithPowerBoard();
  WithModel(c.model);
  rig.sim.SetValue(L"/par/pwr/charge/bat", c.reply);
  ModalScript script(env.boxes());
  script.OnDialog("CWQ7PowerDlg")
      .Do([&](qwl::Window& dlg) {
        EXPECT_EQ(Entries(dlg, IDC_CHARGE_MODE), c.entries);
        EXPECT_EQ(Selected(dlg, IDC_CHARGE_MODE), c.selected);
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverPowerDlg(rig.receiver, nullptr), qwl::IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerBoardCharge, ::testing::ValuesIn(kCharges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiverPower, APowerBoardSettingTheReceiverLacksIsDisabledAndNotWritten) {
  WithoutRadio();
  WithPowerBoard();
  rig.sim.SetValue(L"/par/pwr/charge/bat", L"auto");
  rig.sim.SetValue(L"/par/pwr/pb/r2/mode", L"on");
  rig.sim.SetValue(L"/par/pwr/pb/cell/mode", L"off");
  rig.sim.SetValue(L"/par/pwr/pb/bt/mode", L"on");
  ModalScript script(env.boxes());
  script.OnDialog("CWQ7PowerDlg")
      .Do([&](qwl::Window& dlg) {
        for (const qwl::UINT id : {IDC_PB_RADIO, IDC_PB_CELL, IDC_PB_WIFI, IDC_PB_BT}) EXPECT_TRUE(Shown(dlg, id));
        EXPECT_FALSE(Enabled(dlg, IDC_PB_WIFI));
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_PB_RADIO)), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_PB_CELL)), 0u);
        dlg.CheckDlgButton(int(IDC_PB_CELL), qwl::BST_CHECKED);
        Pick(dlg, IDC_CHARGE_MODE, L"B");
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_ReceiverPowerDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pwr/charge/bat,b", L"set,pwr/pb/r2/mode,on",
                                                 L"set,pwr/pb/cell/mode,on", L"set,pwr/pb/bt/mode,on"}));
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
