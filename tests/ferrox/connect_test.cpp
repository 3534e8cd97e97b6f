// Connecting and disconnecting from the frame: the simulated receiver on a pty, found by the real
// connect dialog (which presses its own Connect), the receiver set up through its bytes, and a
// failure after connecting that must take the connection down again.
#include <gtest/gtest.h>

#include "shell_rig.h"

namespace ferrox::testing {
namespace {

using ConnectTest = ShellRig;

TEST_F(ConnectTest, ConnectSetsUpTheReceiverAndDisconnectClosesAll) {
  EXPECT_TRUE(Enabled(ID_CONNECT));
  EXPECT_FALSE(Enabled(ID_DISCONNECT));
  CTessanConnection& connection = Connection();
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
  CTessanConnection& connection = Connection();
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
  CTessanConnection& connection = Connection();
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
