// The device-action view: the lists of the modes, the "Receiver Settings" entries that the
// connected receiver's answers allow, how often their tests ask, and what activating an entry
// does with the connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "corvelui/CorvelUIResources.h"
#include "qwl/harness/modal_script.h"
#include "qwl/screen.h"
#include "shell_rig.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/infotrees.h"
#include "simulator/lib/tcpserver.h"
#include "tessanlib/receiver/ToolsDlgResources.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;
using ViewTexts = std::vector<std::wstring>;

// The comparisons with Entries() are exact, so the order counts as well as the texts. The same
// list stands for an unconnected view and for the plain simulated receiver once connected, and the
// cases further down are measured against it.
const ViewTexts kTopLevel = {L"Terminal", L"Information", L"Tools", L"Receiver Settings", L"Status", L"File Explorer",
                         L"Modem Driver"};

// Each test starts the shell in one mode, shapes the simulated receiver's tree through sim, and
// then compares the texts of the list before and after connecting or activating an entry.
class ShellViewTest : public ShellRig {
 protected:
  // Left empty so that the rig's own SetUp does not run: each test calls Start with the mode it
  // needs, and can prepare something first, as the TCP test does with its server.
  void SetUp() override {}
  bool ListEnabled() { return View().List().IsWindowEnabled(); }
  // Applies the edits in the order given. A null value takes the path out of the tree:
  // {L"/par/com", nullptr} removes it, while {L"/par/ppp/sim", L"1"} sets it.
  void Apply(std::initializer_list<ferrox::sim::TreeEdit> edits) {
    for (const auto& e : edits) {
      if (e.value) {
        sim.SetValue(e.path, e.value);
      } else {
        sim.RemoveValue(e.path);
      }
    }
  }
};

TEST_F(ShellViewTest, UnconnectedReceiverManagingShowsTheSevenEntriesDisabledAndTheSettingsWithoutTests) {
  Start(Settings::ReceiverManaging);
  EXPECT_EQ(Entries(), kTopLevel);
  EXPECT_FALSE(ListEnabled());
  // The list is disabled at this point, yet the sub-list still opens, so browsing the settings
  // needs no connection.
  ASSERT_TRUE(Activate(L"Receiver Settings"));
  // With no receiver to ask, this fixed set is shown. It differs from a connected plain receiver's
  // list, which has Power and Network and lacks Bluetooth.
  EXPECT_EQ(Entries(), (ViewTexts{L"Back", L"Satellites", L"Tracking & Positioning", L"Auto Seed", L"Ports", L"Bluetooth",
                              L"Export Settings To File", L"Import Settings From File"}));
  // Closing inside a sub-list goes back up instead of asking to exit.
  Frame().SendMessage(qwl::WM_CLOSE);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_EQ(Entries(), kTopLevel);
}

TEST_F(ShellViewTest, ConnectedOverTcpTheFrameShowsTheReceiverAndItsSevenEntries) {
  // Declared first so that it outlives the connection made below. The test reads the port number
  // from the server instead of assuming a fixed one.
  ferrox::sim::CSimTcpServer server(sim);
  Start(Settings::ReceiverManaging);
  const auto spec = CConnectSpec::Parse("tcp:127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(spec);
  // Connect(true) is given no address, so the parsed one has to be applied before it. The status
  // bar check below shows that this address was the one used.
  spec->Apply(L"Receiver");
  ASSERT_TRUE(Connection().Connect(true));
  EXPECT_EQ(Frame().GetWindowText(), L"Kestrival");
  const auto address = Frame().StatusBar().GetPortAddress();
  ASSERT_NE(address, nullptr);
  const PortPane pane = PortPaneOf(*address);
  EXPECT_EQ(pane.text, L"127.0.0.1");
  EXPECT_EQ(pane.icon, 210u);
  EXPECT_EQ(IDI_CONNECTED, 106u) << "the connected pane's icon";
  EXPECT_EQ(Entries(), kTopLevel);
  EXPECT_TRUE(ListEnabled());
  // Pictures are saved only when the variable is set; the checks are the same either way.
  const QString shots = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (!shots.isEmpty()) qwl::testing::SaveScreenshot(Frame().GetWidget(), shots + QStringLiteral("/ferrox-connected.png"));
  ASSERT_TRUE(Activate(L"Receiver Settings"));
  if (!shots.isEmpty()) qwl::testing::SaveScreenshot(Frame().GetWidget(), shots + QStringLiteral("/ferrox-settings.png"));
  Connection().Disconnect(false);
}

TEST_F(ShellViewTest, TheIconsStandTwoAndAFifthIconWidthsApart) {
  Start(Settings::ReceiverManaging);
  // The multiplication comes first, in integers: an icon 32 wide gives 704 / 10 = 70. Dividing 22
  // by 10 first would give 2 and a spacing of 64. The height is expected to follow the icon's
  // width too.
  const int spacing = pellard::GetSystemMetrics(qwl::SM_CXICON) * 22 / 10;
  const qwl::SIZE got = View().List().GetIconSpacing();
  EXPECT_EQ(got.cx, spacing);
  EXPECT_EQ(got.cy, spacing);
}

TEST_F(ShellViewTest, ACancelledConnectLeavesTheViewAsItWas) {
  Start(Settings::ReceiverManaging);
  ASSERT_TRUE(Activate(L"Receiver Settings"));
  // Taken inside the sub-list and not at the top, so a cancel that jumped back to the top-level
  // list would be noticed.
  const auto shown = Entries();
  ModalScript script(env.boxes());
  // The answer has to be scripted before Connect(false), which opens the dialog and returns only
  // once it has ended. Remaining() at 0 then proves that the dialog did appear.
  script.OnDialog("CConnectToReceiverDlg").End(qwl::IDCANCEL);
  EXPECT_FALSE(Connection().Connect(false));
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(Entries(), shown);
  EXPECT_FALSE(ListEnabled());
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ShellViewTest, FrequencyEditingShowsThreeFoldersThatOpenWithBack) {
  Start(Settings::FrequencyEditing);
  const ViewTexts folders = {L"Soren Radio II", L"Satel", L"Vimbra Radio"};
  EXPECT_EQ(Entries(), folders);
  EXPECT_TRUE(ListEnabled()) << "frequency editing needs no connection";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(View().List().GetItemImage(i, 0), 1) << "the folder image (icon 217)";
  // Runs parallel to folders: inside[i] is what folders[i] opens, so inside[1] is the list of
  // Satel, with a single configuration entry. A folder added to one has to be added to the other
  // at the same place.
  const ViewTexts inside[] = {{L"Back", L"Factory Configuration (.ccf)", L"Dealer Configuration (.dcf)"},
                          {L"Back", L"Dealer Configuration (.mcf)"},
                          {L"Back", L"Factory Configuration (.rclf)", L"Dealer Configuration (.dclf)"}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Activate(folders[static_cast<std::size_t>(i)]));
    EXPECT_EQ(Entries(), inside[i]);
    // Going back each time is needed for the next round, since the next folder's text is found
    // only in the top list.
    ASSERT_TRUE(Activate(L"Back"));
    EXPECT_EQ(Entries(), folders);
  }
  EXPECT_FALSE(View().Back()) << "no parent at the top";
  EXPECT_FALSE(Connection().Connect(false)) << "no dialog, nothing connected";
  EXPECT_TRUE(ListEnabled());
}

TEST_F(ShellViewTest, TheModesListTheirActions) {
  const struct {
    Settings::EApplicationMode mode;
    ViewTexts entries;
  } cases[] = {{Settings::SimpleTerminal, {L"Terminal"}},
               {Settings::ModemManaging, {L"Settings"}},
               {Settings::FirmwareLoading, {L"Firmware Loading"}}};
  // The shell starts once and is then switched from mode to mode, so each case also checks that
  // the previous mode's entries are gone.
  Start(Settings::ReceiverManaging);
  for (const auto& c : cases) {
    app.ApplyApplicationMode(c.mode);
    EXPECT_EQ(Entries(), c.entries) << c.mode;
    EXPECT_FALSE(ListEnabled());
  }
}

// Which entries a receiver's tree offers: the top-level list and "Receiver Settings", each case
// the plain receiver with one thing more or less.
TEST_F(ShellViewTest, TheReceiversAnswersChooseTheEntries) {
  using Edit = ferrox::sim::TreeEdit;
  // The plain receiver's communication slot gives the network sheet its cellular page.
  const ViewTexts base = {L"Back", L"Satellites", L"Tracking & Positioning", L"Auto Seed", L"Ports", L"Power",
                      L"Network", L"Export Settings To File", L"Import Settings From File"};
  // Gives the base list with entries added. Each number is a position in base itself, before which
  // the text goes: 6 is before Network, 7 before the export entry. The pairs must be written in
  // ascending order.
  const auto with = [&](std::initializer_list<std::pair<std::size_t, const wchar_t*>> added) {
    ViewTexts t = base;
    // Inserting from the last pair to the first keeps the earlier positions valid. For {6,
    // Bluetooth LE} and {7, SIM Management}, the second goes in before the export entry, then the
    // first before Network, giving Power, Bluetooth LE, Network, SIM Management. Pairs with the
    // same position keep their written order: Volume Control stands before Bluetooth.
    for (auto it = std::rbegin(added); it != std::rend(added); ++it) t.insert(t.begin() + static_cast<std::ptrdiff_t>(it->first), it->second);
    return t;
  };
  // Written out in full because the helper above can only add entries.
  const ViewTexts noPower = {L"Back", L"Satellites", L"Tracking & Positioning", L"Auto Seed", L"Ports",
                         L"Network", L"Export Settings To File", L"Import Settings From File"};
  const ViewTexts withoutNetwork = {L"Back", L"Satellites", L"Tracking & Positioning", L"Auto Seed", L"Ports", L"Power",
                                L"Export Settings To File", L"Import Settings From File"};
  // Each row is one receiver and the two lists expected from it. Some rows belong together:
  // without /par/pwr/uhf the Power entry stays because /par/pwr/switch is still there, without
  // both it goes, and /par/pwr/pb/r2/mode alone brings it back.
  const struct {
    const char* name;
    std::vector<Edit> edits;
    const wchar_t* refused;  // a path whose print is answered with an error
    ViewTexts top;
    ViewTexts settings;
  } cases[] = {
      {"the plain receiver", {}, nullptr, kTopLevel, base},
      {"no memory", {}, L"/par/dev/blk/a/max_files", {L"Terminal", L"Information", L"Tools", L"Receiver Settings", L"Status", L"Modem Driver"}, base},
      {"no communication slot", {{L"/par/com", nullptr}}, nullptr, {L"Terminal", L"Information", L"Tools", L"Receiver Settings", L"Status", L"File Explorer"}, withoutNetwork},
      {"an application processor", {{L"/dev/icomm_loc/a/imode", L"cmd"}, {L"/par/dev/core/1/state", L"run"}}, nullptr,
       {L"Terminal", L"Information", L"Tools", L"Receiver Settings", L"Status", L"File Explorer"}, base},
      {"no power switch at all", {{L"/par/pwr/uhf", nullptr}, {L"/par/pwr/switch", nullptr}}, nullptr, kTopLevel, noPower},
      {"only power switches", {{L"/par/pwr/uhf", nullptr}}, nullptr, kTopLevel, base},
      {"only the second power board", {{L"/par/pwr/uhf", nullptr}, {L"/par/pwr/switch", nullptr}, {L"/par/pwr/pb/r2/mode", L"on"}},
       nullptr, kTopLevel, base},
      {"an Arvex Q3", {{L"/par/rcv/model", L"PLC6"}}, nullptr,
       {L"Terminal", L"Information", L"Tools", L"Receiver Settings", L"Status", L"File Explorer"},
       {L"Back", L"Satellites", L"Tracking & Positioning", L"Auto Seed", L"Ports", L"Bluetooth LE", L"Network",
        L"Export Settings To File", L"Import Settings From File"}},
      {"an Arvex Q5", {{L"/par/rcv/model", L"arvex q5"}}, nullptr, kTopLevel, with({{6, L"Bluetooth LE"}, {7, L"SIM Management"}})},
      {"an extension board", {{L"/ext/rcv/ver/hw", L"1.2"}}, nullptr, kTopLevel,
       with({{6, L"Volume Control"}, {6, L"Bluetooth"}})},
      {"a Bluetooth parameter tree", {{L"/par/bts/device/name", L"\"base\""}}, nullptr, kTopLevel, with({{6, L"Bluetooth"}})},
      {"a classic module on a serial port", {{L"/par/rcv/model", L"MX-k7"}}, nullptr, kTopLevel, with({{6, L"Bluetooth"}})},
      {"an NTRIP application", {{L"/app/ntrip/state", L"off"}, {L"/app/notif/mode", L"off"}}, nullptr, kTopLevel,
       with({{7, L"Ntrip"}, {7, L"Notifications"}})},
      {"NTRIP in the parameters", {{L"/par/ntrip/mode", L"off"}}, nullptr, kTopLevel, with({{7, L"Ntrip"}})},
      {"a SIM card", {{L"/par/ppp/sim", L"1"}}, nullptr, kTopLevel, with({{7, L"SIM Management"}})},
      {"level and compass", {{L"/par/ins/elc/mode", L"off"}}, nullptr, kTopLevel, with({{7, L"Level & Compass"}})},
      {"pulses", {{L"/par/osc/mode", L"off"}}, nullptr, kTopLevel, with({{7, L"Input & Output Pulses"}})},
  };
  Start(Settings::ReceiverManaging);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the plain profile. Otherwise a path removed by one case, such as
    // /par/com, would still be missing in the next.
    sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/small.xml"));
    // Drops the refusal that the "no memory" case added, which would hide File Explorer in the
    // cases after it.
    sim.ClearFaults();
    for (const Edit& e : c.edits) Apply({e});
    if (c.refused) {
      // The path stays in the tree but its print is answered with an error, unlike an edit that
      // removes the path.
      ferrox::sim::Fault fault;
      fault.kind = ferrox::sim::Fault::Kind::Error;
      fault.path = c.refused;
      fault.errorText = L"{2,,wrong 1st parameter}";
      sim.AddFault(fault);
    }
    // Edits and faults must be in place by now, since some of the questions are already asked
    // while connecting.
    ASSERT_TRUE(Connection().Connect(true));
    EXPECT_TRUE(ListEnabled());
    EXPECT_EQ(Entries(), c.top);
    ASSERT_TRUE(Activate(L"Receiver Settings"));
    EXPECT_EQ(Entries(), c.settings);
    if (const QString shots = qEnvironmentVariable("QWL_SCREENSHOT_DIR"); !shots.isEmpty()) {
      // The case's index numbers the picture, so the plain receiver's is ferrox-settings-0.png.
      // The subtraction works only because c is a reference into the array; a copy would have an
      // unrelated address.
      qwl::testing::SaveScreenshot(Frame().GetWidget(), shots + QStringLiteral("/ferrox-settings-%1.png").arg(&c - cases));
    }
    Connection().Disconnect(false);
    EXPECT_FALSE(ListEnabled());
    EXPECT_EQ(Entries(), kTopLevel) << "a disconnect goes back to the top";
  }
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ShellViewTest, EachTestAsksOncePerConnectionAndAgainAfterAReconnect) {
  Start(Settings::ReceiverManaging);
  // Counts since the simulator started, not since the last call: first the question behind File
  // Explorer, then one behind Power.
  const auto asked = [&] {
    return std::pair{sim.CountOf(L"print", L"/par/dev/blk/a/max_files"), sim.CountOf(L"print", L"/par/pwr/uhf")};
  };
  ASSERT_TRUE(Connection().Connect(true));
  // The top-level list needs the first answer at once, while the power question waits until the
  // settings are opened.
  EXPECT_EQ(asked(), (std::pair<std::size_t, std::size_t>{1, 0}));
  // Opens the settings twice, yet the power count below rises by one only: the answer is kept as
  // long as the connection lasts.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Activate(L"Receiver Settings"));
    ASSERT_TRUE(Activate(L"Back"));
  }
  EXPECT_EQ(Entries(), kTopLevel);
  EXPECT_EQ(asked(), (std::pair<std::size_t, std::size_t>{1, 1})) << "after Back and reopening";
  Connection().Disconnect(false);
  ASSERT_TRUE(Activate(L"Receiver Settings"));
  EXPECT_EQ(asked(), (std::pair<std::size_t, std::size_t>{1, 1})) << "nothing is asked without a receiver";
  ASSERT_TRUE(Connection().Connect(true));
  ASSERT_TRUE(Activate(L"Receiver Settings"));
  EXPECT_EQ(asked(), (std::pair<std::size_t, std::size_t>{2, 2})) << "a new connection asks again";
}

TEST_F(ShellViewTest, AConfirmedToolReconnectsThroughTheSameDialog) {
  Start(Settings::ReceiverManaging);
  ASSERT_TRUE(Connection().Connect(true));
  // Taken before the tool runs, so that the old port can be compared with the new one and seen to
  // be closed.
  const auto firstPort = Connection().Port();
  ModalScript script(env.boxes());
  // The whole chain runs inside the one Activate call below, so every answer is scripted
  // beforehand: the tool is clicked, its question confirmed, the connect dialog accepted, and
  // detection left to finish by itself.
  script.OnDialog("CToolsDlg").Click(static_cast<int>(tessanlib::IDC_RESET_PARAMETERS)).EndsByItself();
  script.OnMessageBox(qwl::IDYES);
  script.OnDialog("CConnectToReceiverDlg").Click(static_cast<int>(IDC_CONNECT)).EndsByItself();
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  ASSERT_TRUE(Activate(L"Tools"));
  EXPECT_EQ(script.Remaining(), 0u);
  const auto log = sim.GetLog();
  // Exactly one reset, so reconnecting does not repeat the tool's command.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& r) { return r.text == L"init,/setup/"; }), 1);
  ASSERT_TRUE(Connection().IsConnected()) << "connected again";
  EXPECT_NE(Connection().Port(), firstPort);
  EXPECT_FALSE(firstPort->IsOpen());
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& r) { return r.text == L"dm,/dev/ser/a"; }), 2)
      << "the first connect and the second";
}

TEST_F(ShellViewTest, AnActionThatFailsReportsAndKeepsTheConnection) {
  Start(Settings::ReceiverManaging);
  // Set before connecting, because this value is what makes the SIM Management entry appear.
  sim.SetValue(L"/par/ppp/sim", L"1");
  ASSERT_TRUE(Connection().Connect(true));
  ASSERT_TRUE(Activate(L"Receiver Settings"));
  const auto shown = Entries();
  // The fault is added only after the settings list is open. The model also decides which entries
  // are offered, so an earlier refusal could change the list under test.
  ferrox::sim::Fault fault;
  fault.kind = ferrox::sim::Fault::Kind::Error;
  fault.path = L"/par/rcv/model";
  fault.errorText = L"{3,,busy}";
  sim.AddFault(fault);
  // Activate gives true although the action fails; the failure shows in the message box checked
  // next.
  ASSERT_TRUE(Activate(L"SIM Management"));
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_NE(env.boxes().Boxes()[0].text.find(L"TessanView"), pellard::ustring::npos) << env.boxes().Boxes()[0].text.toUtf8();
  EXPECT_TRUE(Connection().IsConnected());
  EXPECT_TRUE(ListEnabled());
  EXPECT_EQ(Entries(), shown) << "the list as it was";
}

TEST_F(ShellViewTest, AReceiverThatADialogLeftSuspendedIsResumed) {
  Start(Settings::ReceiverManaging);
  ASSERT_TRUE(Connection().Connect(true));
  const auto receiver = Connection().Receiver();
  ModalScript script(env.boxes());
  // The script suspends the receiver and never resumes it, so the check below passes only if it is
  // resumed once the dialog has ended.
  script.OnDialog("CReceiverInfoDlg").Do([&](qwl::Window&) { receiver->Suspend(); }).End(qwl::IDCANCEL);
  ASSERT_TRUE(Activate(L"Information"));
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_FALSE(receiver->IsSuspended());
  EXPECT_TRUE(Connection().IsConnected());
}

}  // namespace
}  // namespace ferrox::testing
