// Connecting to a receiver and for the firmware loader: the simulated receiver on a pty found by
// the real detector, a secondary receiver behind it played by a scripted detector, and the ways a
// connection fails and is taken down.
#include "connect_rig.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/convert.h"
#include "support_windows/scripted_detector.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "pellard/clock.h"
#include "tavrin/detector/detectorseams.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;

// The simulator on the pty plays the receiver on the handheld port and is found by the real
// detector unless a test replaces it. A receiver behind it exists as a detector script. Tests run
// a launcher, then check the out-arguments and send a command through the result.
class ConnectToReceiverTest : public ConnectDlgTest {
 protected:
  // The pty's path is known only at run time, so the address is built here. It is stored for both
  // contexts because the firmware loader reads one of its own.
  void SetUp() override {
    ConnectDlgTest::SetUp();
    addr = IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(pty.SlavePath()), L"Serial Cable");
    for (const wchar_t* context : {L"Receiver", L"Pyrelo"}) Remember(context, addr);
  }
  // The handheld port's detection is the real one; behind a receiver port the script plays.
  void ScriptSecondary(std::vector<DetectorStep> script) {
    // The null first entry leaves detection on the handheld port to the real detector. Only
    // detection behind a receiver port is replaced, and it notes the receiver and path it was
    // asked to use.
    seam.emplace(corvel::test::ReceiverDetectorFactory{
        nullptr, [this, script](std::shared_ptr<corvel::IReceiver> receiver, const wchar_t* path) {
          first = receiver;
          paths.push_back(path);
          return std::make_shared<ScriptedDetector>(script);
        }});
  }
  // A command through the receiver answers.
  static void ExpectAnswers(const std::shared_ptr<corvel::IReceiver>& receiver) {
    // IsOpen alone wouldn't show that the link works, so this reads a setting from the simulator,
    // whose Serial A is expected at 115200.
    corvel::CZqvReceiverMate mate(receiver);
    EXPECT_EQ(corvel::zqv::BaudRateToValue(mate.GetPortRate(corvel::zqv::DEV_SER_A).Get()), 115200u);
  }
  // Closes the receiver before the port it uses and empties both, so the next case starts with
  // clean out-arguments and a second call does nothing.
  void CloseAll() {
    if (receiver) receiver->Close();
    if (port) port->Close();
    receiver.reset();
    port.reset();
  }
  // Runs before the members are destroyed, so the port is closed while simulator and pty still
  // exist.
  void TearDown() override {
    CloseAll();
    ConnectDlgTest::TearDown();
  }

  // The real detector polls the pty on the system clock (the window harness holds time still); a
  // test ends by the receiver's answers, never by a time it waited for.
  pellard::ScopedClock clock{std::make_shared<pellard::RealClock>()};
  // Declared ahead of pty, which refers to it and so must be destroyed first.
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPtyLink pty{sim};
  std::shared_ptr<const IPortAddr> addr;
  std::shared_ptr<corvel::IReceiver> receiver;
  // Left empty, both detections are the real ones.
  std::optional<corvel::test::ScopedReceiverDetectorFactory> seam;
  // The receiver the secondary detection was started on. Keeping it lets a test check that it was
  // closed; it stays null when no secondary detection took place.
  std::shared_ptr<corvel::IReceiver> first;
  std::vector<pellard::ustring> paths;
};

// One click on Connect has to detect the receiver, open it and store the serial settings found.
// The second half reads those settings back as a later connection would.
TEST_F(ConnectToReceiverTest, TheReceiverOnThePtyIsDetectedOpenedAndItsSettingsStored) {
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToReceiverDlg").Click(IDC_CONNECT).EndsByItself();
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  ASSERT_EQ(run_ConnectToReceiverDlg(nullptr, info, port, receiver), 1);
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsOpen());
  ASSERT_NE(receiver, nullptr);
  EXPECT_TRUE(receiver->IsOpen());
  EXPECT_EQ(receiver->GetPort(), port);
  EXPECT_EQ(info.eReceiverPort, 0);
  ExpectAnswers(receiver);
  EXPECT_TRUE(env.boxes().Boxes().empty());

  // What the detector found is what the context now gives back for the address.
  const auto detected = receiver->GetDeviceDescription()->GetPortSettings();
  auto stored = port->GetSettings();
  // Overwrites both values with 1 first, so that matching numbers below must have come from the
  // registry and not from the open port.
  for (const wchar_t* id : {L"BaudRate", L"ByteSize"}) stored->SetValueById(id, pellard::Variant::UInt(1));
  CPortRegistry(L"Receiver").RegGetSerialPortSettings(addr, stored);
  for (const wchar_t* id : {L"BaudRate", L"ByteSize", L"fOutxCtsFlow"}) {
    SCOPED_TRACE(pellard::ustring(id).toUtf8());
    pellard::Variant want, got;
    ASSERT_TRUE(detected->GetValueById(id, &want));
    ASSERT_TRUE(stored->GetValueById(id, &got));
    // ulVal is meaningful for VT_UI4 alone, and the two sides may hold the same number as
    // different variant types, so both are converted before comparing.
    pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, want, 0);
    pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, got, 0);
    EXPECT_EQ(got.ulVal(), want.ulVal());
  }
}

// Two detections run: the real one finds the first receiver, the script then plays the one behind
// its Serial B. The first receiver object must be closed and a new one opened on the same port,
// and the link must still answer.
TEST_F(ConnectToReceiverTest, PassThroughOpensTheSecondaryOnceTheFirstIsClosed) {
  struct Case {
    const char* name;
    const wchar_t* devicePort;
    unsigned rate;
  } cases[] = {
      {"the receiver port's rate", L"Id=\"BaudRate\",vt=VT_UI4,Value=19200;", 19200},
      {"no BaudRate", L"Id=\"rate\",vt=VT_UI4,Value=19200;", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    paths.clear();
    // An odd starting value proves that the launcher writes the field itself: the second case
    // expects 0, which must replace 77 and not merely be left over. There the settings do hold
    // 19200, but under the id rate, which doesn't count as BaudRate.
    info.nReceiverPortBaudRate = 77;
    ScriptSecondary({{8, Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX_SECOND\";", L"", c.devicePort), nullptr}});
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectToReceiverDlg")
        .Do([](qwl::Window& w) {
          // Setting the box doesn't tell the dialog, so the click notification is sent separately
          // to have the port list enabled. Setting it, not toggling, gives a ticked box whatever
          // the case before left behind.
          auto* check = dynamic_cast<qwl::Button*>(w.GetDlgItem(IDC_SECONDARY_RECEIVER));
          check->SetCheck(qwl::BST_CHECKED);
          w.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_SECONDARY_RECEIVER, qwl::BN_CLICKED), 0);
          EXPECT_TRUE(Enabled(w, IDC_RECEIVER_PORT));
        })
        .PickCombo(IDC_RECEIVER_PORT, 1)
        .Click(IDC_CONNECT)
        .EndsByItself();
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    ASSERT_EQ(run_ConnectToReceiverDlg(nullptr, info, port, receiver), 1);
    // Entry 1 of the port list is Serial B, so the path and the reported port must both name it.
    EXPECT_EQ(paths, std::vector<pellard::ustring>{L"dev/ser/b"});
    EXPECT_EQ(info.eReceiverPort, corvel::zqv::DEV_SER_B);
    EXPECT_EQ(info.nReceiverPortBaudRate, c.rate);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsOpen()) << "the first receiver is closed";
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver, first);
    EXPECT_TRUE(receiver->IsOpen());
    EXPECT_EQ(receiver->GetPort(), port);
    ExpectAnswers(receiver);
    first.reset();
    CloseAll();
  }
  // The context remembers the pass-through choice.
  ReleasePortRegistries();
  // The release has dropped the objects held in memory, so a new one can know the choice only from
  // what was stored.
  CPortRegistry remembered(L"Receiver");
  EXPECT_TRUE(remembered.IsTTREnabled());
  EXPECT_EQ(remembered.GetTTRPort(), corvel::zqv::DEV_SER_B);
}

// Covers a failure at either stage: no receiver on the port at all, or a first receiver found and
// then no secondary, or a cancelled search for it. In the last two the receiver already open must
// be closed as well.
TEST_F(ConnectToReceiverTest, AFailedDetectionTakesTheConnectionDownAndTheDialogStays) {
  struct Case {
    const char* name;
    bool secondary;  // the first detection is the real one; the secondary's fails
    std::vector<DetectorStep> script;
    bool cancel;
    std::size_t boxes;
  } cases[] = {
      {"no receiver on the port", false, {{1, nullptr, nullptr}, {9, nullptr, NotDetected()}, {8, nullptr, nullptr}},
       false, 1},
      {"no secondary", true, {{9, nullptr, NotDetected()}, {8, nullptr, nullptr}}, false, 1},
      {"secondary cancelled", true, {{1, nullptr, nullptr}}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HookCalls::Calls().clear();
    env.boxes().Clear();
    // The check after the run looks at first only if it is set, so a receiver from the case before
    // must not remain.
    first.reset();
    if (c.secondary) {
      ScriptSecondary(c.script);
      CPortRegistry* registry = &g_PortRegistries.try_emplace(L"Receiver", L"Receiver").first->second;
      // Turning pass-through on in the context has the dialog open with it active, so the script
      // needn't tick the box.
      registry->EnableTTR(true);
    } else {
      // Here the detector on the handheld port is the scripted one; otherwise the real one would
      // find the simulator and the case couldn't fail.
      seam.emplace(corvel::test::ReceiverDetectorFactory{
          [script = c.script](std::shared_ptr<corvel::IPort>) { return std::make_shared<ScriptedDetector>(script); },
          nullptr});
    }
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectToReceiverDlg")
        .Click(IDC_CONNECT)
        .Do([&](qwl::Window&) {
          EXPECT_EQ(port, nullptr);
          EXPECT_EQ(receiver, nullptr) << "no closed receiver is left behind";
          // One pair of calls even when two detections ran: both use the same port opening.
          EXPECT_EQ(HookCalls::Names(), (std::vector<std::string>{"pre", "post"}));
          EXPECT_EQ(env.boxes().Boxes().size(), c.boxes);
        })
        .End(qwl::IDCANCEL);
    // The successful first detection is registered before the failing one, matching the order in
    // which the two windows open.
    if (c.secondary) script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    auto& detecting = script.OnDialog("CDetectingReceiverDlg");
    if (c.cancel) {
      detecting.End(qwl::IDCANCEL);
    } else {
      detecting.EndsByItself();
      script.OnMessageBox(qwl::IDOK, L"The receiver cannot be detected.");
    }
    EXPECT_EQ(run_ConnectToReceiverDlg(nullptr, info, port, receiver), qwl::IDCANCEL);
    if (first) {
      EXPECT_FALSE(first->IsOpen());
    }
    seam.reset();
    // Drops the in-memory contexts so that the next case doesn't work on the object this one
    // changed.
    ReleasePortRegistries();
  }
}

// The loader needs just an open port when it is attached directly. With pass-through it also needs
// the first receiver, found by a single real detection; no search for a secondary follows.
TEST_F(ConnectToReceiverTest, TheFirmwareLoaderConnectsAReceiverOnlyForAPassThrough) {
  for (const bool passThrough : {false, true}) {
    SCOPED_TRACE(passThrough ? "pass-through" : "port only");
    // Without the pass-through no detecting window may open: the script would fail on it.
    g_PortRegistries.try_emplace(L"Pyrelo", L"Pyrelo").first->second.EnableTTR(passThrough);
    // Set in both rounds, so the round without pass-through shows that a stored Serial C is
    // ignored and DEV_NULL is reported.
    g_PortRegistries.at(L"Pyrelo").SetTTRPort(corvel::zqv::DEV_SER_C);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectPyreloDlg").Click(IDC_CONNECT).EndsByItself();
    if (passThrough) script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    ASSERT_EQ(run_ConnectPyreloDlg(nullptr, info, port, receiver), 1);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsOpen());
    // Compares two booleans, so a receiver returned without pass-through fails just as a missing
    // one with it.
    EXPECT_EQ(receiver != nullptr, passThrough);
    if (receiver) ExpectAnswers(receiver);
    EXPECT_EQ(info.eReceiverPort, passThrough ? corvel::zqv::DEV_SER_C : corvel::zqv::DEV_NULL);
    CloseAll();
    ReleasePortRegistries();
  }
}

// DEV_NULL has no entry in the port list, so the dialog falls back to Serial A. Closing stores
// that port even though the dialog is cancelled, while pass-through itself stays off.
TEST_F(ConnectToReceiverTest, AStoredReceiverPortOutsideTheListShowsSerialAAndClosingStoresIt) {
  g_PortRegistries.try_emplace(L"Receiver", L"Receiver").first->second.SetTTRPort(corvel::zqv::DEV_NULL);
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToReceiverDlg")
      .Do([](qwl::Window& w) {
        EXPECT_EQ(Text(w, IDC_RECEIVER_PORT), L"Serial A");
        EXPECT_TRUE(w.GetDlgItem(IDC_RECEIVER_PORT)->IsWindowVisible());
        EXPECT_FALSE(Enabled(w, IDC_RECEIVER_PORT)) << "enabled only with the box ticked";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ConnectToReceiverDlg(nullptr, info, port, receiver), qwl::IDCANCEL);
  EXPECT_EQ(g_PortRegistries.at(L"Receiver").GetTTRPort(), corvel::zqv::DEV_SER_A);
  EXPECT_FALSE(g_PortRegistries.at(L"Receiver").IsTTREnabled());
}

}  // namespace
}  // namespace corvelui::testing
