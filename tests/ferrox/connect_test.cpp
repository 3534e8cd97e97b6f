// Connecting and disconnecting from the frame: the simulated receiver on a pty, found by the real
// connect dialog (which presses its own Connect), the receiver set up through its bytes, and a
// failure after connecting that must take the connection down again.
#include <gtest/gtest.h>

#include <algorithm>

#include <QTimer>

#include "corvelui/ModemManualSelection.h"
#include "qwl/harness/modal_script.h"
#include "sendrel/modemseams.h"
#include "support/scripted_modem.h"
#include "qwl/tipdlg.h"
#include "shell_rig.h"
#include "simulator/lib/faults.h"

namespace ferrox::testing {
namespace {

using ConnectTest = ShellRig;

// The observers below compare a tip's whole text with this, line break and dots included. The
// match is their signal that Connect is now waiting for the system, the moment at which each test
// lets it start, cancels the wait or makes it fail.
constexpr wchar_t kOsLoading[] = L"The receiver's OS is loading.\r\nPlease wait...";

// A receiver whose application processor's system is still starting (core 1 "boot").
void Booting(ferrox::sim::CSimReceiver& sim) {
  sim.SetValue(L"/dev/icomm_loc/a/imode", L"cmd");
  // The wait hangs on this parameter: one test moves it to RUN while the tip is up, another makes
  // access to it fail.
  sim.SetValue(L"/par/dev/core/1/state", L"boot");
}

// Counts log entries equal to the whole text, not those that merely contain it. The tests use
// "dm,/dev/ser/a" as the mark of set-up going on past the wait: 1 when it did, 0 when the wait
// failed.
std::size_t Sent(const ferrox::sim::CSimReceiver& sim, std::wstring_view text) {
  const auto log = sim.GetLog();
  return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.text == text; }));
}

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

  // Kept across the disconnect, after which the connection is no longer the place to ask whether
  // the port was closed.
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
  // The loss reaches the view through the event loop, so the loop has to run before the state
  // below can be checked.
  EXPECT_TRUE(qwl::testing::RunUntil([&] { return !connection.IsConnected(); }, 10000))
      << "the port's loss reaches the view";
  EXPECT_FALSE(port->IsOpen());
  EXPECT_FALSE(View().List().IsWindowEnabled());
  EXPECT_FALSE(Connection().Watchdog().IsRunning());
  EXPECT_EQ(Frame().StatusBar().GetPortAddress(), nullptr);
  EXPECT_TRUE(Enabled(ID_CONNECT));
}

TEST_F(ConnectTest, AFailureAfterTheDialogConnectedClosesPortAndReceiverThenReports) {
  ferrox::sim::Fault refuse;
  refuse.kind = ferrox::sim::Fault::Kind::Error;
  // The fault goes by command word, so the dialog can still find the receiver and connect; the
  // refusal hits the set-up that follows. Connect must then undo an already open connection before
  // it returns false.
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

TEST_F(ConnectTest, AReceiverWhoseSystemIsLoadingIsWaitedForUntilItRuns) {
  Booting(sim);
  bool shown = false;
  qwl::SetTipObserver([&](const pellard::ustring& text, bool show) {
    // Other tips, and the hiding of this one, pass through here too and must not start the system.
    if (text != kOsLoading || !show) return;
    shown = true;
    // The system comes up while the tip is shown.
    sim.SetValue(L"/par/dev/core/1/state", L"RUN");
  });
  ASSERT_TRUE(Connection().Connect(true));
  EXPECT_TRUE(shown);
  // Exactly one: the set-up is neither skipped because of the wait nor run again after it.
  EXPECT_EQ(Sent(sim, L"dm,/dev/ser/a"), 1u) << "the connection set-up goes on";
  EXPECT_TRUE(Connection().Watchdog().IsRunning());
  EXPECT_TRUE(env.boxes().Boxes().empty());
  pellard::CIcon icon;
  EXPECT_TRUE(icon.LoadFromResource(EnsureFerroxResources(), IDI_OS_LOADING, 32)) << "the tip's icon";
}

TEST_F(ConnectTest, CancellingTheSystemsWaitLetsTheConnectGoOn) {
  Booting(sim);
  qwl::SetTipObserver([&](const pellard::ustring& text, bool show) {
    // The zero timer puts the cancel off to the event loop, so it runs once this observer has
    // returned and not in the middle of the tip's showing.
    if (text == kOsLoading && show) QTimer::singleShot(0, [] { pellard::CTipDlg::CancelActive(); });
  });
  ASSERT_TRUE(Connection().Connect(true));
  // A cancelled wait counts as leave to go on, not as a failure: the set-up command is still sent
  // and the connection stays.
  EXPECT_EQ(Sent(sim, L"dm,/dev/ser/a"), 1u);
  EXPECT_TRUE(Connection().IsConnected());
}

TEST_F(ConnectTest, AFailedSystemsWaitTakesTheConnectionDown) {
  Booting(sim);
  qwl::SetTipObserver([&](const pellard::ustring& text, bool show) {
    if (text != kOsLoading || !show) return;
    // Added only once the tip is up, so the connection gets as far as waiting and the error
    // strikes the wait itself. It is bound to one path, which leaves other commands answered as
    // usual.
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Error;
    fault.path = L"/par/dev/core/1/state";
    fault.errorText = L"{3,,busy}";
    sim.AddFault(fault);
  });
  EXPECT_FALSE(Connection().Connect(true));
  EXPECT_FALSE(Connection().IsConnected());
  EXPECT_FALSE(Connection().Watchdog().IsRunning());
  // Unlike a cancelled wait, a failed one stops Connect before this set-up command.
  EXPECT_EQ(Sent(sim, L"dm,/dev/ser/a"), 0u);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_NE(env.boxes().Boxes()[0].text.find(L"TessanView"), pellard::ustring::npos);
  EXPECT_TRUE(Enabled(ID_CONNECT));
}

TEST_F(ConnectTest, TheWatchdogsLossDisconnectsAndSaysSoForTheMode) {
  ASSERT_TRUE(Connection().Connect(true));
  EXPECT_TRUE(Connection().Watchdog().IsRunning());
  const auto port = Connection().Port();
  // Sent straight to the view in place of a real finding by the watchdog. SendMessage returns
  // after the handler has run, so the results can be checked at once.
  View().SendMessage(WM_CONNECTION_LOST, 0, 0);
  EXPECT_FALSE(Connection().IsConnected());
  EXPECT_FALSE(port->IsOpen());
  EXPECT_FALSE(Connection().Watchdog().IsRunning());
  EXPECT_FALSE(View().List().IsWindowEnabled());
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  const auto& box = env.boxes().Boxes()[0];
  EXPECT_EQ(box.text, L"A connection to the receiver was lost.");
  EXPECT_EQ(box.caption, L"Ferrox");
  EXPECT_EQ(box.style, pellard::MB_ICONERROR);
  View().SendMessage(WM_CONNECTION_LOST, 0, 0);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u) << "a loss after the disconnect says nothing";
  // The modem's wording is checked from the mode's resource id alone, without a modem connection;
  // firmware loading shares the receiver's id.
  EXPECT_EQ(EnsureFerroxResources()->XLoadString(ModeOf(Settings::ModemManaging).lostText),
            L"A connection to the modem was lost.");
  EXPECT_EQ(ModeOf(Settings::FirmwareLoading).lostText, ModeOf(Settings::ReceiverManaging).lostText);
}

// A receiver that goes away: its port's error comes first and is the loss a person is told of;
// the watchdog's finding after it says nothing more.
TEST_F(ConnectTest, APortErrorIsALossAndSaysSoOnce) {
  ASSERT_TRUE(Connection().Connect(true));
  View().SendMessage(WM_PORT_ERROR, 0, 0);
  EXPECT_FALSE(Connection().IsConnected());
  EXPECT_FALSE(View().List().IsWindowEnabled());
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(env.boxes().Boxes()[0].text, L"A connection to the receiver was lost.");
  // Both kinds of loss are repeated on the closed connection, and the count of boxes must stay at
  // 1.
  View().SendMessage(WM_CONNECTION_LOST, 0, 0);
  View().SendMessage(WM_PORT_ERROR, 0, 0);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(ConnectTest, TheTerminalHasThePortAndTheReceiverIsResumedAfterIt) {
  ASSERT_TRUE(Connection().Connect(true));
  const auto receiver = Connection().Receiver();
  qwl::testing::ModalScript script(env.boxes());
  // The script is set before the terminal opens, because the SendMessage below returns only when
  // the dialog has ended.
  script.OnDialog("CTerminalDlg")
      .Do([&](qwl::Window&) { EXPECT_TRUE(receiver->IsSuspended()) << "the terminal owns the port"; })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(View().SendMessage(WM_OPEN_TERMINAL, 0, 0), qwl::IDCANCEL);
  // Zero shows that the dialog did come up; otherwise the check of the suspended receiver would
  // have been skipped unnoticed.
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_FALSE(receiver->IsSuspended()) << "given back by the terminal itself, not only by the list";
  EXPECT_TRUE(Connection().IsConnected());
}

TEST_F(ConnectTest, FirmwareLoadingOnAPortWithoutAReceiverIsNotWatched) {
  app.ApplyApplicationMode(Settings::FirmwareLoading);
  // The device is stored under the connect context of the mode just applied, which is where this
  // Connect looks for its choice.
  CConnectSpec::Parse(pty.SlavePath())->Apply(ModeOf(Settings::FirmwareLoading).connectContext);
  ASSERT_TRUE(Connection().Connect(true));
  EXPECT_EQ(Connection().Receiver(), nullptr);
  EXPECT_FALSE(Connection().Watchdog().IsRunning()) << "only a receiver is watched while loading firmware";
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"Firmware Loading"});
  EXPECT_TRUE(View().List().IsWindowEnabled());
}

// Runs the rig in modem mode with a scripted modem in place of a real one. Connect goes through
// the real dialogs, the factory seam supplies the modem, and the tests read its open flag and its
// list of closes through the pointer kept here.
class ModemConnectTest : public ShellRig {
 protected:
  void SetUp() override {
    // Set before Start, so that the program comes up with detection off and the model is picked by
    // hand.
    Settings::Ref().SetModemAutodetection(false);
    Start(Settings::ModemManaging);
  }
  void TearDown() override {
    ShellRig::TearDown();
    // The settings are shared by the whole process, so the switch is put back for later tests,
    // after the rig has shut down.
    Settings::Ref().SetModemAutodetection(true);
  }
  // Connects through the modem's dialog, the user choosing the first model by hand.
  bool ConnectByHand() {
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectToModemDlg").EndsByItself();
    script.OnDialog("CConnectToModemManualPS")
        .Do([](qwl::Window& w) {
          auto& list = dynamic_cast<CConnectToModemManualPS&>(w).GetModelPage().GetList();
          // A row is focused and selected as a click would do, and then OK is sent as a command to
          // the sheet.
          list.SetItemState(0, qwl::LVIS_FOCUSED, qwl::LVIS_FOCUSED);
          list.SetItemState(0, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
          w.SendMessage(qwl::WM_COMMAND, qwl::IDOK, 0);
        })
        .EndsByItself();
    const bool connected = Connection().Connect(true);
    EXPECT_EQ(script.Remaining(), 0u);
    return connected;
  }

  std::shared_ptr<ferrox::test::ScriptedModem> made;
  // Declared after the pointer its factory fills, so it is destroyed first and the factory is gone
  // before that pointer is.
  corvel::test::ScopedModemFactory seam{corvel::test::ModemFactory{
      nullptr, nullptr,
      [this](std::shared_ptr<corvel::IPort> p, std::shared_ptr<corvel::IReceiver> r,
             std::shared_ptr<const corvel::IDeviceDescription> d) {
        made = std::make_shared<ferrox::test::ScriptedModem>(L"Vendor", L"Model", p, r, d);
        return made;
      },
      nullptr}};
};

TEST_F(ModemConnectTest, AModemIsConnectedThroughItsDialogAndWatched) {
  ASSERT_TRUE(ConnectByHand());
  ASSERT_NE(made, nullptr);
  // The connection must hold the very object the factory made, not another modem.
  EXPECT_EQ(Connection().Modem(), made);
  EXPECT_TRUE(made->open);
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"Settings"});
  EXPECT_TRUE(View().List().IsWindowEnabled());
  EXPECT_TRUE(Connection().Watchdog().IsRunning());

  View().SendMessage(WM_CONNECTION_LOST, 0, 0);
  EXPECT_FALSE(Connection().IsConnected());
  // The list holds one entry per close, so this also proves a single close; a disconnect by the
  // user gives false instead.
  EXPECT_EQ(made->closes, std::vector<bool>{true}) << "closed with abandon";
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(env.boxes().Boxes()[0].text, L"A connection to the modem was lost.");
}

TEST_F(ModemConnectTest, DisconnectClosesTheModemWithoutAbandon) {
  ASSERT_TRUE(ConnectByHand());
  Frame().SendMessage(qwl::WM_COMMAND, ID_DISCONNECT, 0);
  // The test's own pointer keeps the modem alive here, although the connection has already let go
  // of it.
  EXPECT_EQ(made->closes, std::vector<bool>{false});
  EXPECT_EQ(Connection().Modem(), nullptr);
  EXPECT_FALSE(Connection().Watchdog().IsRunning());
}

}  // namespace
}  // namespace ferrox::testing
