// What the program's tests of a connected frame share: the offscreen window harness, the
// application with its frame, and the simulated receiver on a pty that the mode's real connect
// dialog finds (it presses its own Connect when asked to connect at once).
//
// Thread safety: UI thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvelui/ConnectDlg.h"
#include "ferrox/ConnectSpec.h"
#include "ferrox/FerroxResources.h"
#include "ferrox/TessanApp.h"
#include "pellard/clock.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "qwl/messages.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "view_entries.h"

namespace ferrox::testing {

using Settings = CTessanGlobalSettings;

class ShellRig : public ::testing::Test {
 protected:
  void SetUp() override { Start(Settings::ReceiverManaging); }
  void TearDown() override {
    if (app.GetMainWnd() && app.GetMainWnd()->m_hWnd) app.GetMainWnd()->DestroyWindow();
    ReleasePortRegistries();
  }
  // The application started in the mode, with the pty as the chosen device of its context.
  void Start(Settings::EApplicationMode mode) {
    Settings::Ref().SetApplicationMode(mode);
    ASSERT_TRUE(app.InitInstance());
    const auto spec = CConnectSpec::Parse(pty.SlavePath());
    ASSERT_TRUE(spec);
    if (const wchar_t* context = ModeOf(mode).connectContext) spec->Apply(context);
  }

  CMainFrame& Frame() { return *app.GetMainWnd(); }
  CTessanView& View() { return Frame().View(); }
  CTessanConnection& Connection() { return Frame().Connection(); }
  // The enabled state of a command as the menu's update walk leaves it.
  bool Enabled(qwl::UINT id) {
    qwl::MenuModel* device = Frame().GetMenu()->GetSubMenu(0);
    qwl::UpdateMenuCommands(&Frame(), device);
    return (device->GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) == 0;
  }
  std::vector<std::wstring> Entries() { return ferrox::testing::Entries(View()); }
  bool Activate(std::wstring_view text) { return ferrox::testing::Activate(View(), text); }

  qwl::testing::WindowTestEnv env{480, 640, 1.0};
  // The dialog's detector polls the pty on the system clock (the harness holds its own still);
  // the tests end by the receiver's answers, never by a time they waited for.
  pellard::ScopedClock clock{std::make_shared<pellard::RealClock>()};
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPtyLink pty{sim};
  CTessanApp app;
};

}  // namespace ferrox::testing
