// Connecting: to the simulated receiver over loopback TCP and its pty, and every way an attempt
// can fail: the hook refuses, the open fails, the user gives up on an open that hangs.
#include <qwl/tipdlg.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "connect_rig.h"
#include "qwl/caption.h"
#include "qwl/listctrl.h"
#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcpserver.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;

// What the device answers to a line, read until its line end (under a guard of real time).
std::string Ask(corvel::IPort& port, std::string_view line) {
  // Write returns how many bytes it took, which may be fewer than offered, so the loop resumes
  // behind them until the whole line is out.
  std::size_t sent = 0;
  while (sent < line.size()) sent += port.Write(line.data() + sent, static_cast<unsigned>(line.size() - sent));
  std::string reply;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // If the guard expires, the text gathered so far is returned, possibly empty, and the caller's
  // comparison fails on it.
  while (reply.find('\n') == std::string::npos && std::chrono::steady_clock::now() < guard) {
    char buffer[256];
    const unsigned n = port.Read(buffer, sizeof buffer);
    // Zero bytes means that nothing has arrived yet, not that the device has finished, so the loop
    // gives up its time slice and reads again.
    if (n == 0) {
      std::this_thread::yield();
      continue;
    }
    reply.append(buffer, n);
  }
  return reply;
}

TEST_F(ConnectDlgTest, ConnectOpensThePortToTheSimulatedReceiver) {
  // The server and the pty link both work on sim, so it is declared first and is therefore
  // destroyed after them.
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimTcpServer server(sim);
  ferrox::sim::CSimPtyLink pty(sim);
  struct Case {
    const char* name;
    std::shared_ptr<const IPortAddr> addr;
  } cases[] = {
      {"loopback TCP", IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(server.Port()))},
      {"pty", IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(pty.SlavePath()), L"Serial Cable")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest runs SetUp once per test, not once per case. Without this call the second case would
    // still see the first one's "pre", and both Names() and Calls()[0] would be wrong.
    SetUp();
    Remember(L"Terminal", c.addr);
    qwl::testing::ModalScript script(env.boxes());
    // The script has to be in place before run_ConnectDlg, which returns only when the dialog has
    // ended. EndsByItself leaves the closing to the dialog, so the result 1 comes from the
    // successful connect and not from the script.
    script.OnDialog("CConnectDlg").Click(IDC_CONNECT).EndsByItself();
    ASSERT_EQ(run_ConnectDlg(nullptr, info, port), 1);
    // An assertion that stops the test, because the lines below dereference the port.
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(HookCalls::Names(), std::vector<std::string>{"pre"});
    EXPECT_EQ(HookCalls::Calls()[0].second, c.addr->GetPhysicalName()) << "the hook sees the address connected to";
    EXPECT_TRUE(env.boxes().Boxes().empty());
    // The question goes through the port handed back to the caller, which shows that it really
    // leads to the simulator and is not merely marked open.
    const std::string reply = Ask(*port, "print,/par/rcv/model\r\n");
    EXPECT_EQ(reply, "RE00A\"ARVEX_Q4\"\r\n") << "the receiver's own reply, byte for byte";
    // The port goes before the next case, so that run_ConnectDlg starts with an empty pointer
    // again, and before the simulator it talks to is destroyed.
    port->Close();
    port.reset();
    TearDown();
  }
}

TEST_F(ConnectDlgTest, BrowsingPicksAStoredNetworkDeviceThatConnectThenOpens) {
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimTcpServer server(sim);
  // This local hides the fixture's member of the same name, which is why the connected port is
  // written this->port below.
  const pellard::ustring port = std::to_wstring(server.Port());
  pellard::ustring entry;
  // Fills entry with the registry path of the stored device; the three values written under it are
  // what the selection dialog lists as "Base".
  pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Connect\\IPRegistry\\1", entry);
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, entry, L"FriendlyName", L"Base");
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, entry, L"Address", L"127.0.0.1");
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, entry, L"TCPPort", port);
  // The remembered address differs from the stored one, so the simulator's reply at the end can
  // only come from the device picked by browsing.
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.9.9.9", L"1"));
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg")
      .Click(IDC_BROWSE)
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(Text(w, IDC_ADDRESS), pellard::ustring::format(L"Base (127.0.0.1:%ls)", port.c_str()));
      })
      .Click(IDC_CONNECT)
      .EndsByItself();
  script.OnDialog("CSelectNetworkDeviceDlg")
      .Do([](qwl::Window& w) {
        auto* list = dynamic_cast<qwl::ListCtrl*>(w.GetDlgItem(1004));
        ASSERT_EQ(list->GetItemText(0, 0), L"Base");
        // The first pair of flags is the new state and the second the mask of bits to change, so
        // the row becomes both selected and focused before OK is pressed.
        list->SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  ASSERT_EQ(run_ConnectDlg(nullptr, info, this->port), 1);
  ASSERT_NE(this->port, nullptr);
  EXPECT_EQ(Ask(*this->port, "print,/par/rcv/model\r\n"), "RE00A\"ARVEX_Q4\"\r\n") << "the simulated receiver answers";
  this->port->Close();
}

// The three cases share one port pair and one remembered address, so whatever a case scripts or
// records has to be cleared before the next one runs.
TEST_F(ConnectDlgTest, AFailedAttemptReportsOnceAndLeavesTheDialogOpen) {
  UsePortPair();
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  struct Case {
    const char* name;
    bool preResult;
    std::uint32_t failOpen;  // 0: the open succeeds
    bool box;
    std::vector<std::string> hooks;
  } cases[] = {
      {"the hook refuses", false, 0, false, {"pre"}},
      {"the open is refused", true, 1225, true, {"pre", "post"}},
      {"the open is cancelled", true, 1223, false, {"pre", "post"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded calls are static and the boxes belong to the fixture, so both would otherwise
    // carry over from the case before.
    HookCalls::Calls().clear();
    HookCalls::PreResult() = c.preResult;
    env.boxes().Clear();
    if (c.failOpen) pair.FailOpen(corvel::test::PortPair::A, c.failOpen);
    qwl::testing::ModalScript script(env.boxes());
    // The reference is kept so that a message box can be scripted just for the case that expects
    // one, before the dialog's remaining steps are added.
    auto& dialog = script.OnDialog("CConnectDlg").Click(IDC_CONNECT);
    if (c.box) script.OnMessageBox(qwl::IDOK, L"ConnectDlg");
    dialog
        .Do([&](qwl::Window& w) {
          // These checks run after the attempt has failed but while the dialog is still up. A
          // refusal by the hook leaves just "pre", since nothing was opened; a failed open is
          // followed by "post" as well.
          EXPECT_EQ(port, nullptr) << "no port after a failure";
          EXPECT_TRUE(Enabled(w, IDC_CONNECT)) << "the user may try again";
          EXPECT_EQ(HookCalls::Names(), c.hooks);
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(run_ConnectDlg(nullptr, info, port), qwl::IDCANCEL);
    EXPECT_EQ(env.boxes().Boxes().size(), c.box ? 1u : 0u);
    EXPECT_FALSE(pair.SystemPort()->IsOpen());
    // Drops the scripted failure, as the pair lives on into the next case.
    pair.ClearOpenScript(corvel::test::PortPair::A);
  }
  // The factory holds a handle to the port too. Without this reset the promise would not be
  // fulfilled and PortReleased would wait its full ten seconds and fail.
  ports.reset();
  EXPECT_TRUE(PortReleased());
}

// The open blocks, the user thread cancels the wait tip, and the dialog ends while the open is
// still hanging. Only then is the open let go, to fail with nobody waiting for it.
TEST_F(ConnectDlgTest, GivingUpOnAHangingOpenClosesThePortAndALateFailureGoesNowhere) {
  UsePortPair();
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  pair.BlockOpen(corvel::test::PortPair::A);
  // The user's Escape on the wait tip, once the open hangs.
  std::thread user([&] {
    ASSERT_TRUE(pair.WaitForBlockedOpen(corvel::test::PortPair::A));
    // The open can already be blocked before the tip is up, so the cancel is repeated until it
    // reports success or the guard expires.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pellard::CTipDlg::CancelActive() && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
  });
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) {
        // For people to look at: the dialog under its wait tip.
        const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
          // The zero timer is queued before the click on Connect, so it fires from the event loop
          // that runs during the wait.
          QTimer::singleShot(0, [&w, folder] { qwl::testing::SaveScreenshot(w.GetWidget(), folder + "/ConnectWaitTip.png"); });
        }
      })
      .Click(IDC_CONNECT)
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(port, nullptr);
        EXPECT_EQ(HookCalls::Names(), std::vector<std::string>{"pre"}) << "no PostClosePort for an abandoned wait";
        EXPECT_TRUE(env.boxes().Boxes().empty());
        EXPECT_TRUE(Enabled(w, IDC_CONNECT));
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ConnectDlg(nullptr, info, port), qwl::IDCANCEL);
  // The thread uses the fixture by reference, and destroying a std::thread that is still joinable
  // would terminate the program.
  user.join();
  EXPECT_EQ(g_LiveConnectDlgs.Count(), 0u) << "the dialog is gone";
  // Whatever the open still does now ends in a failure nobody waits for.
  pair.FailOpen(corvel::test::PortPair::A, 1225);
  // The failure is scripted before the release, so the blocked open finds it on waking instead of
  // succeeding.
  pair.ReleaseOpen(corvel::test::PortPair::A);
  ports.reset();
  EXPECT_TRUE(PortReleased()) << "the closer and the opener let the port go";
  EXPECT_FALSE(pair.SystemPort()->IsOpen());
  EXPECT_EQ(pair.BlockedOpens(corvel::test::PortPair::A), 0u);
  // Checked a second time because the late failure has happened since the dialog's own checks; it
  // must add neither a box nor a hook call.
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_EQ(HookCalls::Names(), std::vector<std::string>{"pre"});
}

TEST_F(ConnectDlgTest, AutoConnectConnectsWithoutATapAndStaysAfterAFailure) {
  UsePortPair();
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  info.bAutoConnect = true;
  {
    // No click is scripted, so the dialog can only end through its own connect. The enclosing
    // block destroys this script before the second run sets up another on the same boxes.
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectDlg").EndsByItself();
    EXPECT_EQ(run_ConnectDlg(nullptr, info, port), 1);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->IsOpen());
    port->Close();
    port.reset();
  }
  pair.FailOpen(corvel::test::PortPair::A, 1225);
  // Clears the "pre" of the successful run, so that two calls below mean the "pre" and "post" of
  // the failed attempt.
  HookCalls::Calls().clear();
  qwl::testing::ModalScript script(env.boxes());
  bool stayed = false;
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) {
        EndWhen(
            w,
            [&] {
              // Evaluated on each poll, so stayed keeps the answer from the last one, when both
              // hook calls were in and the window had to be still visible.
              stayed = HookCalls::Calls().size() == 2 && w.IsWindowVisible();
              return HookCalls::Calls().size() >= 2;
            },
            qwl::IDCANCEL);
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"ConnectDlg");
  EXPECT_EQ(run_ConnectDlg(nullptr, info, port), qwl::IDCANCEL);
  EXPECT_TRUE(stayed) << "the dialog stays for another try";
  EXPECT_EQ(HookCalls::Names(), (std::vector<std::string>{"pre", "post"}));
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(ConnectDlgTest, ADefaultRecordNeitherConnectsByItselfNorCallsAHook) {
  const AuxConnectionInfo blank;
  EXPECT_FALSE(blank.bAutoConnect || blank.bRestoreSettings || blank.bModemAutodetect || blank.bSilent ||
               blank.bLumoFlag0 || blank.bLumoFlag1 || blank.bLumoFlag3 || blank.bLumoFlag4 ||
               blank.bModemDetectOption);
  EXPECT_EQ(blank.eReceiverPort, 0);
  EXPECT_EQ(blank.nReceiverPortBaudRate, 0u);
  EXPECT_EQ(blank.pfnPreOpenPort, nullptr);
  EXPECT_EQ(blank.pfnPostClosePort, nullptr);
  EXPECT_EQ(blank.InitParameters.ReconnectTimeout, 10000u);
  EXPECT_FALSE(blank.InitParameters.ParserOutputTimeout || blank.InitParameters.ResetOnException ||
               blank.InitParameters.TCPNoDelayMode);

  UsePortPair();
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  AuxConnectionInfo record;
  // Gives the field a value beforehand, so that finding 0 inside the dialog shows it was cleared.
  record.eReceiverPort = corvel::zqv::DEV_SER_B;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window&) {
        // Lets messages already posted run first; a connect that the dialog had queued for itself
        // would show up in the checks below.
        qwl::MessageQueue::DispatchPending();
        EXPECT_EQ(port, nullptr) << "nothing connects before the tap";
        EXPECT_EQ(record.eReceiverPort, 0) << "the dialog clears its out-field when built";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ConnectDlg(nullptr, record, port), qwl::IDCANCEL);
  // The fixture sets its hooks in info, while this run was given record, whose hook pointers are
  // null.
  EXPECT_TRUE(HookCalls::Calls().empty());
}

TEST_F(ConnectDlgTest, AnExceptionOutOfALauncherLeavesTheCallersModuleCurrent) {
  const qwl::HINSTANCE callers = &qwl::testing::TestModule();
  // Sets a module other than the dialog library's, so that the switch and the return to the
  // caller's can both be observed.
  qwl::AfxSetResourceHandle(callers);
  ports.emplace([](const std::shared_ptr<const IPortAddr>&, unsigned) -> std::shared_ptr<corvel::IPort> {
    EXPECT_EQ(qwl::AfxGetResourceHandle(), CorvelUIModule()) << "the dialog runs on its library's module";
    throw std::runtime_error("driver broke");
  });
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"));
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg").Click(IDC_CONNECT).EndsByItself();
  // The exception leaves the factory, passes through the modal dialog and reaches the caller with
  // its type intact.
  EXPECT_THROW(run_ConnectDlg(nullptr, info, port), std::runtime_error);
  EXPECT_EQ(qwl::AfxGetResourceHandle(), callers);
  EXPECT_EQ(g_LiveConnectDlgs.Count(), 0u);
  // The resource handle is global, so it is put back to null for the tests that follow.
  qwl::AfxSetResourceHandle(nullptr);
}

}  // namespace
}  // namespace corvelui::testing
