// The long-range module's transmit power dialog on the simulated receiver over a pty: the two
// powers read, the range of each, the one write on OK, and a reply without both powers that
// leaves nothing to write.
#include "qwl/harness/fixtures.h"
#include "qwl/caption.h"
#include "qwl/harness/modal_script.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/Ryvex_BluetoothPowerDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

constexpr char kPowerDialogDialog[] = "CRyvex_BluetoothPowerDlg";

class BluetoothPowerDialog : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.SetValue(L"/par/bt/device/txpower", L"{20,4}");
    rig.sim.SetValue(L"/par/spc/bttxpwr", L"{20,4}");
  }
  int Run() {
    CRyvex_BluetoothPowerDlg dlg(rig.receiver, nullptr);
    return static_cast<int>(dlg.DoModal());
  }
  std::vector<std::wstring> Writes() {
    std::vector<std::wstring> sets;
    for (const std::wstring& c : rig.Take()) {
      if (c.rfind(L"set,", 0) == 0) sets.push_back(c);
    }
    return sets;
  }
};

TEST_F(BluetoothPowerDialog, ShowsBothPowersAndWritesThemInOneCommandOnOk) {
  ModalScript script(env.boxes());
  script.OnDialog(kPowerDialogDialog)
      .Do([](qwl::Window& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_MAX_POWER)), L"20");
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_DEF_POWER)), L"4");
        EXPECT_TRUE(dlg.GetDlgItemText(int(IDC_POWER_NOTE)).empty());
      })
      .SetText(int(IDC_MAX_POWER), L"10")
      .SetText(int(IDC_DEF_POWER), L"0")
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(Run(), qwl::IDOK);
  EXPECT_EQ(Writes(), std::vector<std::wstring>{L"set,spc/bttxpwr,{10,0}"});
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(BluetoothPowerDialog, EachPowerIsHeldBetweenMinusThirtyAndTwenty) {
  struct Case {
    const wchar_t* max;
    const wchar_t* def;
    bool accepted;
  };
  const Case kCases[] = {{L"21", L"0", false}, {L"0", L"21", false}, {L"-31", L"0", false},
                         {L"0", L"-31", false}, {L"-30", L"20", true}, {L"20", L"-30", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(pellard::ustring(c.max).toUtf8() + " / " + pellard::ustring(c.def).toUtf8());
    env.boxes().Clear();
    rig.Take();
    ModalScript script(env.boxes());
    auto& step = script.OnDialog(kPowerDialogDialog).SetText(int(IDC_MAX_POWER), c.max).SetText(int(IDC_DEF_POWER), c.def);
    step.Command(qwl::IDOK);
    if (c.accepted) {
      step.EndsByItself();
    } else {
      step.Do([](qwl::Window& dlg) { EXPECT_TRUE(dlg.m_hWnd) << "still open"; }).End(qwl::IDCANCEL);
      script.OnMessageBox(qwl::IDOK, L"Please enter a whole number between -30 and 20.");
    }
    EXPECT_EQ(Run(), c.accepted ? qwl::IDOK : qwl::IDCANCEL);
    if (c.accepted) {
      EXPECT_EQ(Writes(), std::vector<std::wstring>{pellard::ustring::format(L"set,spc/bttxpwr,{%ls,%ls}", c.max, c.def)});
      EXPECT_TRUE(env.boxes().Boxes().empty());
    } else {
      EXPECT_TRUE(Writes().empty());
      EXPECT_EQ(env.boxes().Boxes().size(), 1u);
    }
  }
}

TEST_F(BluetoothPowerDialog, AReplyWithoutBothPowersLeavesNothingToWrite) {
  for (const wchar_t* reply : {L"{20}", L"{20,4,1}", L"{}"}) {
    SCOPED_TRACE(pellard::ustring(reply).toUtf8());
    rig.sim.SetValue(L"/par/bt/device/txpower", reply);
    rig.Take();
    ModalScript script(env.boxes());
    script.OnDialog(kPowerDialogDialog)
        .Do([](qwl::Window& dlg) {
          EXPECT_FALSE(dlg.GetDlgItem(int(IDC_MAX_POWER))->IsWindowEnabled());
          EXPECT_FALSE(dlg.GetDlgItem(int(IDC_DEF_POWER))->IsWindowEnabled());
          EXPECT_NE(dlg.GetDlgItemText(int(IDC_POWER_NOTE)).find(L"could not be read"), pellard::ustring::npos);
          auto* caption = dynamic_cast<pellard::CCaptionEnabledWindow*>(&dlg);
          ASSERT_NE(caption, nullptr);
          EXPECT_FALSE(caption->GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK));
        })
        .Command(qwl::IDOK)
        .Do([](qwl::Window& dlg) { EXPECT_TRUE(dlg.m_hWnd) << "the Enter key does nothing either"; })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(Run(), qwl::IDCANCEL);
    EXPECT_TRUE(Writes().empty());
  }
}

TEST_F(BluetoothPowerDialog, AFailedReadIsReportedAndEndsTheDialog) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/bt/device/txpower", L"print", L"RE003"));
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"Ryvex_BluetoothPowerDlg");
  EXPECT_EQ(Run(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(BluetoothPowerDialog, AFailedWriteKeepsTheDialogOpenWithTheValuesTyped) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/spc/bttxpwr", L"set", L"RE003"));
  ModalScript script(env.boxes());
  script.OnDialog(kPowerDialogDialog)
      .SetText(int(IDC_MAX_POWER), L"7")
      .Command(qwl::IDOK)
      .Do([](qwl::Window& dlg) {
        EXPECT_TRUE(dlg.m_hWnd) << "still open";
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_MAX_POWER)), L"7");
      })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(Run(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

}  // namespace
}  // namespace tessanlib::testing
