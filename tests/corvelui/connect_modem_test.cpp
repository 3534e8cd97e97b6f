// Connecting to a modem: on the handheld port through a port pair, or as a receiver's internal
// modem behind the simulated receiver on a pty; the modems and their detection are scripted
// through the modem library's test seam.
#include <optional>
#include <thread>

#include "support/manual_clock.h"
#include "connect_rig.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"
#include "corvelui/ModemManualSelection.h"
#include "support/scripted_modem.h"
#include "support_windows/scripted_modem_detector.h"
#include "sendrel/modemseams.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"

// Qt after the simulator, whose names its keywords would clash with.
#include <QTimer>

#include "qwl/tipdlg.h"
#include "support_windows/ui_gap_watch.h"

namespace corvelui::testing {
namespace {

using ferrox::test::ScriptedModem;

using corvel::IPortAddr;

// The uid goes between the quotes unescaped, so it must not contain a quote itself.
std::shared_ptr<const corvel::IDeviceDescription> ModemFound(const std::wstring& uid) {
  const std::wstring info = L"Id=\"UID\",vt=VT_BSTR,Value=\"" + uid + L"\";";
  return Description(info.c_str(), L"Id=\"BaudRate\",vt=VT_UI4,Value=19200;", L"",
                     corvel::IDeviceDescription::CLASS_MODEM);
}

// Clone turns the temporary exception into a pointer the detector script can keep. The message
// boxes are matched by this exact text, so change both together.
pellard::ExceptionPtr ModemNotDetected() {
  return pellard::CCommException(PELLARD_HERE, L"Modem", L"", L"The modem cannot be detected.").Clone();
}

// A test calls Script to install the factories, scripts the dialogs by class name, then runs the
// launcher. The factories keep what they made or were given, so the test can still inspect the
// detector, modem and receiver after the dialog has let go of them.
class ConnectToModemTest : public ConnectDlgTest {
 protected:
  // Detection on the handheld port and behind a receiver port play script; every modem made is a
  // ScriptedModem, the last one kept in made.
  void Script(std::vector<DetectorStep> script, bool openFails = false, bool openBlocks = false) {
    // emplace discards the factories of an earlier case before installing new ones. The script is
    // captured by value, so a new detector starts again at the first step. The lambdas hold this,
    // which is why the seam is a member and can't outlive the test object.
    seam.emplace(corvel::test::ModemFactory{
        [this, script](std::shared_ptr<corvel::IPort>, unsigned, std::shared_ptr<const corvel::IModem>) {
          return detector = std::make_shared<ScriptedModemDetector>(script);
        },
        [this, script](std::shared_ptr<corvel::IReceiver> r, const wchar_t* path, unsigned,
                       std::shared_ptr<const corvel::IModem>) {
          // Holding the receiver here lets a test ask whether it was closed after the dialog has
          // reset its own pointer.
          behind = r;
          paths.push_back(path);
          return detector = std::make_shared<ScriptedModemDetector>(script);
        },
        [this, openFails, openBlocks](std::shared_ptr<corvel::IPort> p, std::shared_ptr<corvel::IReceiver> r,
                                      std::shared_ptr<const corvel::IDeviceDescription> d) {
          // Port, receiver and description are kept just as the caller passed them, so comparing
          // made->port or made->receiver shows what the modem was built on. The two failure flags
          // are set before the modem is handed out, hence before it can be opened.
          made = std::make_shared<ScriptedModem>(L"Vendor", L"Model", p, r, d);
          made->openFails = openFails;
          made->openBlocks = openBlocks;
          return made;
        },
        nullptr});
  }
  // Every out-argument empty, the port closed once after it was opened.
  void ExpectTakenDown() const {
    // Meant for the step after the Connect click, while the connect dialog is still up: the
    // out-arguments must be empty by then, not just once the launcher returns.
    EXPECT_EQ(port, nullptr);
    EXPECT_EQ(receiver, nullptr);
    EXPECT_EQ(modem, nullptr);
    // Compares the whole list of calls, so a loop has to clear it between cases; two connections
    // would otherwise read pre, post, pre, post.
    EXPECT_EQ(HookCalls::Names(), (std::vector<std::string>{"pre", "post"}));
  }
  // The receiver talks through the port, so it is closed first. Both may be null after a failed
  // connection. They are released before the base class tears down and before derived members such
  // as the pty are destroyed.
  void TearDown() override {
    if (receiver) receiver->Close();
    if (port) port->Close();
    receiver.reset();
    port.reset();
    ConnectDlgTest::TearDown();
  }

  // Optional so that a case can install its own factories and remove them with reset.
  std::optional<corvel::test::ScopedModemFactory> seam;
  std::shared_ptr<ScriptedModemDetector> detector;
  // Stays null when no modem was created, which is how the failure test tells those cases apart.
  std::shared_ptr<ScriptedModem> made;
  // Gets one entry per modem detection behind a receiver; empty means that none was started.
  std::vector<pellard::ustring> paths;
  std::shared_ptr<corvel::IReceiver> behind;  // the receiver the modem detector was given
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::IModem> modem;
};

// The wait between detection and creation hangs on an exact match of the uid: the first case waits
// 1000 ms, while the same text without the plus sign or in lower case waits 0.
TEST_F(ConnectToModemTest, ADetectedModemOnTheHandheldPortIsCreatedAfterItsPauseAndOpened) {
  UsePortPair();
  Remember(L"Modem", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  // try_emplace keeps an existing entry, so this works whether or not the context was created
  // before. Turning TTR off keeps the connection on the handheld port, with no receiver in
  // between.
  g_PortRegistries.try_emplace(L"Modem", L"Modem").first->second.EnableTTR(false);
  // Selects the detection window; without it the connection goes through the manual sheet, as in
  // the tests further down.
  info.bModemAutodetect = true;
  struct Case {
    const wchar_t* uid;
    std::uint64_t pauseMs;
  } cases[] = {{L"Orvanta|Tolvan+", 1000}, {L"Orvanta|Tolvan", 0}, {L"orvanta|tolvan+", 0}, {L"Kestrel|M1", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.uid).toUtf8());
    // A manual clock stands still until it is moved, so the difference checked below is exactly
    // the pause and not the run time of the test.
    ferrox::test::ManualClockScope clock;
    // The pause is the one wait on the clock with a deadline (the port's threads wait without
    // one): time moves to it once it is taken.
    std::thread time;
    if (c.pauseMs != 0) {
      // The launcher blocks the test's own thread until the dialog ends, so another thread has to
      // move time on. The 10 second guard uses the steady clock because the manual one wouldn't
      // advance while this loop waits; it ends the loop if no pause is ever taken.
      time = std::thread([&clock] {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (clock->NextDeadline() == pellard::kNeverMs && std::chrono::steady_clock::now() < guard)
          std::this_thread::yield();
        clock->SetNow(clock->NextDeadline());
      });
    }
    Script({{1, nullptr, nullptr}, {8, ModemFound(c.uid), nullptr}});
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectToModemDlg").Click(IDC_CONNECT).EndsByItself();
    script.OnDialog("CDetectingModemDlg").EndsByItself();
    const int result = run_ConnectToModemDlg(nullptr, info, port, receiver, modem);
    // Joined before the ASSERT on the result: a failed ASSERT returns from the test, and
    // destroying a std::thread that is still joinable ends the program. The thread also refers to
    // clock, which must outlive it.
    if (time.joinable()) time.join();
    ASSERT_EQ(result, 1);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(receiver, nullptr);
    ASSERT_EQ(modem, made);
    EXPECT_EQ(made->port, port);
    EXPECT_EQ(made->opens, 1);
    EXPECT_TRUE(made->open);
    // Both times come from the manual clock. In the first case it is moved to the deadline, 1000
    // ms after the detector stopped; in the others nothing moves it, giving 0.
    EXPECT_EQ(made->createdAtMs - detector->stoppedAtMs, c.pauseMs);
    EXPECT_EQ(info.eReceiverPort, 0);
    EXPECT_TRUE(env.boxes().Boxes().empty());
    // The next case needs empty out-arguments and a closed port; TearDown would see to the last
    // connection only.
    port->Close();
    port.reset();
    modem.reset();
    made.reset();
    seam.reset();
  }
}

// Failures before, during and after detection must end the same way: nothing open, Connect enabled
// again. A box appears for the two real failures, but not for a cancelled detection, an empty
// description or a stopped opening.
TEST_F(ConnectToModemTest, AFailureOnTheHandheldPortTakesEverythingDownAndTheDialogStays) {
  UsePortPair();
  Remember(L"Modem", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  info.bModemAutodetect = true;
  struct Case {
    const char* name;
    std::vector<DetectorStep> script;
    bool cancel;
    bool openFails;
    const wchar_t* box;  // null: none
    bool openBlocks = false;  // the module does not answer; the person taps the tip's Cancel
  } cases[] = {
      {"no modem answers", {{1, nullptr, nullptr}, {9, nullptr, ModemNotDetected()}, {8, nullptr, nullptr}}, false,
       false, L"The modem cannot be detected."},
      {"detection cancelled", {{1, nullptr, nullptr}}, true, false, nullptr},
      {"nothing identified", {{8, Description(L"", L"", L"", corvel::IDeviceDescription::CLASS_MODEM), nullptr}},
       false, false, nullptr},
      {"the modem does not open", {{8, ModemFound(L"Kestrel|M1"), nullptr}}, false, true,
       L"The modem does not answer."},
      {"the opening stopped", {{8, ModemFound(L"Kestrel|M1"), nullptr}}, false, false, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook calls and boxes are compared as whole lists or counts, so leftovers from the case
    // before would fail this one.
    HookCalls::Calls().clear();
    env.boxes().Clear();
    // The last two cases create a modem. Without the reset, the tap timer and the checks after the
    // run could look at the modem of the case before.
    made.reset();
    Script(c.script, c.openFails, c.openBlocks);
    // The launcher keeps this thread busy, but its event loop still delivers timer ticks. Each
    // tick looks whether the modem is waiting in its opening and cancels the tip only then, so the
    // other cases aren't disturbed.
    QTimer tap;
    QObject::connect(&tap, &QTimer::timeout, [&] {
      if (made && made->waitingForCancel) pellard::CTipDlg::CancelActive();
    });
    tap.start(1);
    // Watches the stretches where the cursor depth is above zero; the check after the run requires
    // that none of them blocked the window's thread.
    const tessanlib::testing::UiGapWatch watch([&] { return env.cursor().depth > 0; });
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectToModemDlg")
        .Click(IDC_CONNECT)
        .Do([&](qwl::Window& w) {
          ExpectTakenDown();
          EXPECT_EQ(env.boxes().Boxes().size(), c.box ? 1u : 0u);
          EXPECT_TRUE(Enabled(w, IDC_CONNECT));
        })
        .End(qwl::IDCANCEL);
    // The detection window opens in all five cases. Just its ending differs, so the script is kept
    // by reference and completed below.
    auto& detecting = script.OnDialog("CDetectingModemDlg");
    if (c.cancel) {
      detecting.End(qwl::IDCANCEL);
    } else {
      detecting.EndsByItself();
    }
    if (c.box) script.OnMessageBox(qwl::IDOK, c.box);
    EXPECT_EQ(run_ConnectToModemDlg(nullptr, info, port, receiver, modem), qwl::IDCANCEL);
    // With openBlocks set, exactly one cancel must have reached the modem; with openFails none, as
    // that opening fails by itself.
    if (made) {
      EXPECT_FALSE(made->open);
      EXPECT_EQ(made->cancels, c.openBlocks ? 1 : 0);
    }
    EXPECT_EQ(watch.Get().blockingWaits, 0) << "the dialog painted throughout";
    seam.reset();
  }
}

// The receiver on the pty is found by the real detector; its internal modem by the script.
class InternalModemTest : public ConnectToModemTest {
 protected:
  // Points the Modem context at the pty and at Modem A behind it, so Connect first has to find a
  // receiver. The base SetUp comes first, since the context is stored in the environment it
  // prepares.
  void SetUp() override {
    ConnectToModemTest::SetUp();
    Remember(L"Modem", IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(pty.SlavePath()), L"Serial Cable"));
    CPortRegistry& registry = g_PortRegistries.try_emplace(L"Modem", L"Modem").first->second;
    registry.EnableTTR(true);
    registry.SetTTRPort(corvel::zqv::DEV_MODEM_A);
  }

  // The real detector polls the pty on the system clock; a test ends by the receiver's answers.
  pellard::ScopedClock clock{std::make_shared<pellard::RealClock>()};
  // The link refers to the simulator, so sim is declared first: it is built before pty and
  // destroyed after it.
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimPtyLink pty{sim};
};

// Two detections follow one another: the real one finds the simulated receiver on the pty, then
// the scripted one finds the modem behind it. The modem must be built on that same receiver, and
// the receiver on the returned port.
TEST_F(InternalModemTest, AModemDetectedBehindModemAIsOpenedThroughTheReceiver) {
  info.bModemAutodetect = true;
  Script({{1, nullptr, nullptr}, {8, ModemFound(L"Kestrel|M1"), nullptr}});
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemDlg").Click(IDC_CONNECT).EndsByItself();
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  script.OnDialog("CDetectingModemDlg").EndsByItself();
  ASSERT_EQ(run_ConnectToModemDlg(nullptr, info, port, receiver, modem), 1);
  ASSERT_NE(receiver, nullptr);
  EXPECT_TRUE(receiver->IsOpen());
  EXPECT_EQ(receiver->GetPort(), port);
  ASSERT_EQ(modem, made);
  EXPECT_EQ(made->receiver, receiver);
  EXPECT_TRUE(made->open);
  // One entry shows that modem detection ran once, on the path belonging to the port chosen in
  // SetUp.
  EXPECT_EQ(paths, (std::vector<pellard::ustring>{corvel::zqv::DevToPath(corvel::zqv::DEV_MODEM_A)}));
  EXPECT_EQ(info.eReceiverPort, corvel::zqv::DEV_MODEM_A);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// Receiver detection succeeds here and modem detection fails, so a receiver that is already open
// has to be taken down together with its port.
TEST_F(InternalModemTest, NoInternalModemClosesTheReceiverAndThePort) {
  info.bModemAutodetect = true;
  Script({{9, nullptr, ModemNotDetected()}, {8, nullptr, nullptr}});
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemDlg")
      .Click(IDC_CONNECT)
      .Do([&](qwl::Window&) {
        ExpectTakenDown();
      })
      .End(qwl::IDCANCEL);
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  script.OnDialog("CDetectingModemDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"The modem cannot be detected.");
  EXPECT_EQ(run_ConnectToModemDlg(nullptr, info, port, receiver, modem), qwl::IDCANCEL);
  // The launcher's receiver is null by now, so the pointer kept by the factory is the one left to
  // ask. The ASSERT also proves that the connection got as far as modem detection.
  ASSERT_NE(behind, nullptr);
  EXPECT_FALSE(behind->IsOpen());
  EXPECT_EQ(info.eReceiverPort, 0);
}

// The manual sheet's choice, or its Cancel, in the connect dialog.
void ChooseFirstModel(qwl::Window& w) {
  // Focuses the first row before selecting it, then confirms with the OK command. The cast to a
  // reference throws if the window isn't the manual sheet.
  auto& list = dynamic_cast<CConnectToModemManualPS&>(w).GetModelPage().GetList();
  list.SetItemState(0, qwl::LVIS_FOCUSED, qwl::LVIS_FOCUSED);
  list.SetItemState(0, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  w.SendMessage(qwl::WM_COMMAND, qwl::IDOK, 0);
}

// The empty script still installs the modem factory, so the chosen model becomes a ScriptedModem.
// Unlike a detected internal modem, which reports Modem A, a manual choice leaves eReceiverPort at
// 0.
TEST_F(InternalModemTest, AManualChoiceBehindTheReceiverLeavesTheReceiverPortZero) {
  Script({});
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemDlg").Click(IDC_CONNECT).EndsByItself();
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  script.OnDialog("CConnectToModemManualPS").Do(ChooseFirstModel).EndsByItself();
  ASSERT_EQ(run_ConnectToModemDlg(nullptr, info, port, receiver, modem), 1);
  ASSERT_NE(receiver, nullptr);
  EXPECT_TRUE(receiver->IsOpen());
  ASSERT_EQ(modem, made);
  EXPECT_EQ(made->receiver, receiver);
  EXPECT_TRUE(made->open);
  EXPECT_TRUE(paths.empty()) << "no modem detection";
  EXPECT_EQ(info.eReceiverPort, 0);
}

// The sheet opens after the receiver is connected, so cancelling it must undo an open connection.
// Being the user's own choice, it shows no box, and the dialog still offers Modem A.
TEST_F(InternalModemTest, CancellingTheSheetClosesReceiverAndPortWithoutABoxAndKeepsTheChoices) {
  Script({});
  std::shared_ptr<corvel::IReceiver> opened;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectToModemDlg")
      .Click(IDC_CONNECT)
      .Do([&](qwl::Window& w) {
        ExpectTakenDown();
        EXPECT_TRUE(env.boxes().Boxes().empty());
        EXPECT_EQ(Text(w, IDC_RECEIVER_PORT), L"Modem A");
        EXPECT_TRUE(Enabled(w, IDC_RECEIVER_PORT));
      })
      .End(qwl::IDCANCEL);
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  // Copies the out-argument while the sheet is up, because it is reset before the connect dialog's
  // next step runs. The copy is what shows later that the receiver was closed.
  script.OnDialog("CConnectToModemManualPS").Do([&](qwl::Window&) { opened = receiver; }).End(qwl::IDCANCEL);
  EXPECT_EQ(run_ConnectToModemDlg(nullptr, info, port, receiver, modem), qwl::IDCANCEL);
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(opened->IsOpen());
}

}  // namespace
}  // namespace corvelui::testing
