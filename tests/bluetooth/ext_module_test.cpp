// The extension board's Bluetooth module dialog on the simulated receiver over a pty: what it
// shows, the order of its writes with the module's reset second before the power switch on the
// manual clock, the names and PINs it refuses, and its errors.
#include "bluetooth_fixture.h"
#include "qwl/timers.h"
#include "tessanlib/bluetooth/Velsk_BluetoothDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

constexpr char kExtModuleDialog[] = "CVelsk_BluetoothDlg";

class BluetoothExtModule : public BluetoothWindowTest {
 protected:
  void SetUp() override { AddExtBoard(); }
  int Run() {
    CVelsk_BluetoothDlg dlg(rig.receiver, nullptr);
    // Drops the commands sent up to here, so that Writes() afterwards holds what the modal run
    // sent. DoModal blocks until the dialog closes, so the script must be complete before Run is
    // called.
    Sent();
    return static_cast<int>(dlg.DoModal());
  }
  // The clock is moved by hand, so no timer comes due by itself: the clock has to be moved first
  // and the due timers fired after.
  void Advance(std::uint64_t ms) {
    rig.clock->Advance(ms);
    qwl::WindowTimers::FireDue();
  }
};

TEST_F(BluetoothExtModule, WritesTheSettingsResetsAndSwitchesThePowerASecondLater) {
  std::vector<std::wstring> beforePower;
  ModalScript script(env.boxes());
  script.OnDialog(kExtModuleDialog)
      .Do([](qwl::Window& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_BT_NAME)), L"Velsk");
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_BT_PIN)), L"1234");
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_BT_ADDRESS)), L"00:01:02:03:04:05");
        EXPECT_EQ(dlg.GetDlgItemText(int(IDC_BT_FW_VERSION)), L"3.1");
        EXPECT_TRUE(Checked(dlg, int(IDC_BT_MUX)));
        EXPECT_FALSE(Checked(dlg, int(IDC_BT_POWER)));
        EXPECT_TRUE(Masked(dlg, int(IDC_BT_PIN)));
        EXPECT_EQ(Limit(dlg, int(IDC_BT_NAME)), 16);
        EXPECT_EQ(Limit(dlg, int(IDC_BT_PIN)), 16);
        Click(dlg, int(IDC_BT_SHOW_PIN));
        EXPECT_FALSE(Masked(dlg, int(IDC_BT_PIN))) << "Show puts the PIN in clear";
      })
      .SetText(int(IDC_BT_NAME), L"Base#2")
      .SetText(int(IDC_BT_PIN), L"9\\9")
      .Click(int(IDC_BT_MUX))
      .Click(int(IDC_BT_POWER))
      .Command(qwl::IDOK)
      .Do([&](qwl::Window& dlg) {
        // Writes() also empties the list, so the checks after it see only later commands. Up to
        // here the power switch must be missing.
        beforePower = Writes();
        EXPECT_TRUE(static_cast<CVelsk_BluetoothDlg&>(dlg).IsPowerPending());
        // Cancel must not close the dialog while the power write is pending, or that write would
        // be lost.
        dlg.SendMessage(qwl::WM_COMMAND, qwl::IDCANCEL);
        EXPECT_TRUE(dlg.m_hWnd) << "the power switch is still to come";
        // 999 ms and then 1 ms pin the moment: nothing at 999, the write at 1000.
        Advance(999);
        EXPECT_TRUE(Writes().empty()) << "not before the second is up";
        Advance(1);
      })
      .EndsByItself();
  EXPECT_EQ(Run(), qwl::IDOK);
  // The order counts: the reset comes last of the four. The PIN 9\9 goes out as "9\\9", its
  // backslash doubled within the quotes.
  EXPECT_EQ(beforePower, (std::vector<std::wstring>{L"set,/ext/bt/name,\"Base#2\"", L"set,/ext/bt/pincode,\"9\\\\9\"",
                                                    L"set,/ext/bt/mux,off", L"set,/ext/bt/reset,yes"}));
  EXPECT_EQ(Writes(), std::vector<std::wstring>{L"set,/ext/bt/power,on"});
  EXPECT_GE(TimeOf(L"set,/ext/bt/power") - TimeOf(L"set,/ext/bt/reset"), kExtBtResetGapMs);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(BluetoothExtModule, RefusesNamesAndPinsTheModuleDoesNotTake) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pin;
    const wchar_t* message;  // null: taken
  };
  // A space is refused in both fields, but a comma only in the name: the last PIN has one and is
  // taken. A backslash in the PIN passes, a double quote does not.
  const Case kCases[] = {
      {L"Base 2", L"1234", L"Bluetooth name contains inadmissible symbols"},
      {L"Base,2", L"1234", L"Bluetooth name contains inadmissible symbols"},
      {L"Base2", L"12 34", L"Bluetooth PIN contains inadmissible symbols"},
      {L"Base2", L"12\"4", L"Bluetooth PIN contains inadmissible symbols"},
      {L"`~#%^_-+=[].';", L"~!@#$%^&*()-_=+", nullptr},
      {L"a1", L"[]{};:'\\|/,.`b2", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(pellard::ustring(c.name).toUtf8() + " / " + pellard::ustring(c.pin).toUtf8());
    env.boxes().Clear();
    ModalScript script(env.boxes());
    auto& step = script.OnDialog(kExtModuleDialog).SetText(int(IDC_BT_NAME), c.name).SetText(int(IDC_BT_PIN), c.pin);
    step.Command(qwl::IDOK);
    if (c.message) {
      script.OnMessageBox(qwl::IDOK, c.message);
      step.Do([](qwl::Window& dlg) { EXPECT_TRUE(dlg.m_hWnd) << "still open"; }).End(qwl::IDCANCEL);
    } else {
      // A taken entry keeps the dialog open until the power write, so the clock has to move on for
      // it to close.
      step.Do([&](qwl::Window&) { Advance(kExtBtResetGapMs); }).EndsByItself();
    }
    EXPECT_EQ(Run(), c.message ? qwl::IDCANCEL : qwl::IDOK);
    // Where only the PIN is bad, the good name must not go out either, so both have to be checked
    // before the first write.
    EXPECT_EQ(Writes().empty(), c.message != nullptr);
    EXPECT_EQ(env.boxes().Boxes().size(), c.message ? 1u : 0u);
  }
}

TEST_F(BluetoothExtModule, AModeNeitherOnNorOffIsReportedAtOpening) {
  rig.sim.SetValue(L"/ext/bt/mux", L"auto");
  // No dialog is scripted, only the box: the window must not open on a mode it cannot show as on
  // or off.
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"Velsk_BluetoothDlg");
  EXPECT_EQ(Run(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(BluetoothExtModule, AFailedWriteEndsTheDialogAndSendsNothingAfterIt) {
  struct Case {
    const wchar_t* path;
    std::vector<std::wstring> sent;
  };
  // The writes go out as name, PIN, mode, reset, and the failing one is the last in each list
  // because the receiver did get it. The settings are written although nothing was edited.
  const Case kCases[] = {
      {L"/ext/bt/pincode", {L"set,/ext/bt/name,\"Velsk\"", L"set,/ext/bt/pincode,\"1234\""}},
      {L"/ext/bt/reset",
       {L"set,/ext/bt/name,\"Velsk\"", L"set,/ext/bt/pincode,\"1234\"", L"set,/ext/bt/mux,on", L"set,/ext/bt/reset,yes"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(pellard::ustring(c.path).toUtf8());
    env.boxes().Clear();
    // The PIN's fault from the first row would otherwise stop the second row before it got to the
    // reset.
    rig.sim.ClearFaults();
    rig.sim.AddFault(FaultOn(Fault::Kind::Error, c.path, L"set", L"{3,,busy}"));
    ModalScript script(env.boxes());
    script.OnDialog(kExtModuleDialog).Command(qwl::IDOK).EndsByItself();
    script.OnMessageBox(qwl::IDOK, L"Velsk_BluetoothDlg");
    EXPECT_EQ(Run(), qwl::IDCANCEL);
    EXPECT_EQ(Writes(), c.sent);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_EQ(env.boxes().Boxes()[0].text.find(L"1234"), pellard::ustring::npos) << "the PIN never shows";
  }
}

}  // namespace
}  // namespace tessanlib::testing
