// Connecting and disconnecting from the frame: the simulated receiver on a pty, found by the real
// connect dialog (which presses its own Connect), the receiver set up through its bytes, and a
// failure after connecting that must take the connection down again.
#include <gtest/gtest.h>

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

namespace ferrox::testing {
namespace {

using Settings = CTessanGlobalSettings;

class ConnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Ref().SetApplicationMode(Settings::ReceiverManaging);
    ASSERT_TRUE(app.InitInstance());
    const auto spec = CConnectSpec::Parse(pty.SlavePath());
    ASSERT_TRUE(spec);
    spec->Apply(L"Receiver");
  }
  void TearDown() override { ReleasePortRegistries(); }

  CMainFrame& Frame() { return *app.GetMainWnd(); }
  // The enabled state of a command as the menu's update walk leaves it.
  bool Enabled(qwl::UINT id) {
    qwl::MenuModel* device = Frame().GetMenu()->GetSubMenu(0);
    qwl::UpdateMenuCommands(&Frame(), device);
    return (device->GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) == 0;
  }

  qwl::testing::WindowTestEnv env{480, 640, 1.0};
  // The dialog's detector polls the pty on the system clock (the harness holds its own still);
  // the test ends by the receiver's answers, never by a time it waited for.
  pellard::ScopedClock clock{std::make_shared<pellard::RealClock>()};
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPtyLink pty{sim};
  CTessanApp app;
};

TEST_F(ConnectTest, ConnectSetsUpTheReceiverAndDisconnectClosesAll) {
  EXPECT_TRUE(Enabled(ID_CONNECT));
  EXPECT_FALSE(Enabled(ID_DISCONNECT));
  CTessanConnection& connection = Frame().Connection();
  ASSERT_TRUE(connection.Connect(true));
  ASSERT_NE(connection.Receiver(), nullptr);
  EXPECT_TRUE(connection.Port()->IsOpen());
  EXPECT_FALSE(connection.ReceiverId().empty()) << "rcv/id read at connect";
  ASSERT_NE(Frame().StatusBar().GetPortAddress(), nullptr);
  EXPECT_EQ(Frame().StatusBar().GetPortAddress()->GetPhysicalName(), pellard::ustring::fromUtf8(pty.SlavePath()));
  EXPECT_FALSE(Enabled(ID_CONNECT));
  EXPECT_TRUE(Enabled(ID_DISCONNECT));
  EXPECT_TRUE(env.boxes().Boxes().empty());

  const auto port = connection.Port();
  Frame().SendMessage(qwl::WM_COMMAND, ID_DISCONNECT, 0);
  EXPECT_FALSE(connection.IsConnected());
  EXPECT_FALSE(port->IsOpen());
  EXPECT_EQ(Frame().StatusBar().GetPortAddress(), nullptr);
  EXPECT_TRUE(Enabled(ID_CONNECT));
}

TEST_F(ConnectTest, ALostLinkDisconnects) {
  CTessanConnection& connection = Frame().Connection();
  ASSERT_TRUE(connection.Connect(true));
  const auto port = connection.Port();
  pty.Drop();
  EXPECT_TRUE(qwl::testing::RunUntil([&] { return !connection.IsConnected(); }, 10000))
      << "the port's loss reaches the frame";
  EXPECT_FALSE(port->IsOpen());
  EXPECT_EQ(Frame().StatusBar().GetPortAddress(), nullptr);
  EXPECT_TRUE(Enabled(ID_CONNECT));
}

TEST_F(ConnectTest, AFailureAfterTheDialogConnectedClosesPortAndReceiverThenReports) {
  ferrox::sim::Fault refuse;
  refuse.kind = ferrox::sim::Fault::Kind::Error;
  refuse.word = L"dm";
  refuse.errorText = L"{3,,busy}";
  sim.AddFault(refuse);
  CTessanConnection& connection = Frame().Connection();
  EXPECT_FALSE(connection.Connect(true));
  EXPECT_FALSE(connection.IsConnected());
  EXPECT_EQ(connection.Receiver(), nullptr);
  EXPECT_EQ(Frame().StatusBar().GetPortAddress(), nullptr) << "the status bar shows no connection";
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_NE(env.boxes().Boxes()[0].text.find(L"TessanView"), pellard::ustring::npos) << env.boxes().Boxes()[0].text.toUtf8();
  EXPECT_TRUE(Enabled(ID_CONNECT)) << "the user can try again";
}

}  // namespace
}  // namespace ferrox::testing
