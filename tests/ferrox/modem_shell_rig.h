// The program in Modem Managing on a clock that moves only while every thread waits for it, so
// detection's guard times, an internal modem's power-up and the replies' time-outs pass at once;
// the modem's connect dialog is filled by the test and the detections behind it end by themselves.
//
// Thread safety: UI thread.
#pragma once

#include <functional>

#include "qwl/harness/modal_script.h"
#include "shell_rig.h"
#include "support/auto_clock.h"

namespace ferrox::testing {

class ModemShellRig : public ShellRig {
 protected:
  void SetUp() override { Start(Settings::ModemManaging); }
  void TearDown() override {
    autoClock->Idle([&] { ShellRig::TearDown(); });
  }

  // One connection through the modem's connect dialog, which fill sets up and confirms; the
  // receiver's detection runs first when the modem sits behind it.
  bool ConnectModem(const std::function<void(qwl::Window&)>& fill, bool behindReceiver = false) {
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectToModemDlg").Do(fill).EndsByItself();
    if (behindReceiver) script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    script.OnDialog("CDetectingModemDlg").EndsByItself();
    bool connected = false;
    autoClock->Idle([&] { connected = Connection().Connect(false); });
    EXPECT_EQ(script.Remaining(), 0u);
    return connected;
  }
  void Disconnect() {
    autoClock->Idle([&] { Frame().SendMessage(qwl::WM_COMMAND, ID_DISCONNECT, 0); });
  }

  ferrox::test::AutoClockScope autoClock;
};

}  // namespace ferrox::testing
