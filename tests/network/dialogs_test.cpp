// The host address and user credentials dialogs: the endpoint test against real loopback sockets
// and a test resolver, run on a worker while the dialog stays responsive; the caller's values
// change only on OK; the credentials' length limits.
#include <atomic>
#include <future>

#include <poll.h>

#include "network_fixture.h"
#include "support/loopback_socket.h"
#include "tessanlib/network/IPv4Dlg.h"
#include "tessanlib/network/UserCredentialsDlg.h"

namespace tessanlib::testing {
namespace {

using ferrox::test::LoopbackSocket;
using qwl::testing::ModalScript;
using namespace tessanlib::network;

// Drives both modal dialogs through a ModalScript that is queued before DoModal, so the scripted
// steps run while the dialog is open. The host tests share a fixture whose lookup stands in for
// name resolution, counts its calls and knows a single name. Its host and port members are the
// caller's values given to the dialog. A local socket supplies the port that Validate tries. Once
// DoModal has returned, the tests compare the box log, the lookup count and the caller's values.
class HostDialog : public NetworkPageTest {
 protected:
  HostDialog() {
    CIPv4Dlg::SetHostLookup([this](const std::string& host, std::array<std::uint8_t, 4>& out) {
      ++lookups;
      if (host != "base.example") return false;
      // A successful lookup points at the loopback address, so the connection that follows goes to
      // the test's own listener.
      out = {127, 0, 0, 1};
      return true;
    });
  }
  // The installed lookup captures this, so it is replaced by an empty one before the fixture is
  // gone.
  ~HostDialog() override { CIPv4Dlg::SetHostLookup({}); }

  // Runs the dialog on host and port: the texts typed, Validate pressed, its box awaited, then
  // Cancel. The dialog's result.
  int ValidateThenCancel(const wchar_t* hostText, const std::wstring& portText, const wchar_t* box) {
    CIPv4Dlg dlg(nullptr, L"Caster", host, port);
    // The script has to be filled before DoModal, which returns only when the dialog has closed.
    ModalScript script(env.boxes());
    script.OnDialog("CIPv4Dlg")
        .SetText(IDC_HOST, hostText)
        .SetText(IDC_PORT, portText)
        .Click(IDC_VALIDATE)
        .Do([&](qwl::Window&) {
          const std::size_t before = env.boxes().Opened();
          // The first wait ends when a box opens or validation stops; the second insists on the
          // box. A validation that finishes without a message therefore fails here.
          EXPECT_TRUE(RunUntil([&] { return env.boxes().Opened() > before || !dlg.IsValidating(); }));
          EXPECT_TRUE(RunUntil([&] { return env.boxes().Opened() > before; }));
        })
        .Command(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK, box);
    const int result = static_cast<int>(dlg.DoModal());
    // Nothing left in the script means that the steps ran and the expected box appeared.
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }

  pellard::ustring host = L"caster.example";
  std::uint16_t port = 2101;
  // Atomic because the lookup runs on the dialog's worker while the test thread reads the count.
  std::atomic<int> lookups{0};
};

TEST_F(HostDialog, AListenerIsReportedAndCancelLeavesTheCallersValues) {
  LoopbackSocket listener(true);
  EXPECT_EQ(ValidateThenCancel(L"127.0.0.1", std::to_wstring(listener.port()), L"The specified TCP service exists."),
            qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().back().style, pellard::MB_ICONINFORMATION);
  EXPECT_EQ(lookups, 0) << "a dotted address is not resolved by name";
  EXPECT_EQ(host, L"caster.example");
  EXPECT_EQ(port, 2101);
}

TEST_F(HostDialog, ANameIsResolvedFirst) {
  LoopbackSocket listener(true);
  ValidateThenCancel(L"base.example", std::to_wstring(listener.port()), L"The specified TCP service exists.");
  EXPECT_EQ(lookups, 1);
}

TEST_F(HostDialog, AClosedPortCannotBeReached) {
  // Built with false, the socket only supplies a port number on which a connection fails.
  LoopbackSocket closed(false);
  ValidateThenCancel(L"127.0.0.1", std::to_wstring(closed.port()), L"cannot be reached");
  EXPECT_EQ(env.boxes().Boxes().back().style, pellard::MB_ICONERROR);
}

TEST_F(HostDialog, ANameThatDoesNotResolveIsToldAndNothingConnects) {
  // The listener is live, so a connection attempted in spite of the failed lookup would reach it
  // and be noticed below.
  LoopbackSocket listener(true);
  ValidateThenCancel(L"nowhere.example", std::to_wstring(listener.port()), L"cannot be resolved");
  EXPECT_EQ(lookups, 1);
  // A listening socket becomes readable when a connection is queued. With a zero time-out poll
  // returns at once, and 0 means that none is waiting.
  pollfd p{listener.fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 0), 0) << "a connection came in";
}

TEST_F(HostDialog, OkHandsBackWhatWasTypedAndRefusesAPortAbove65535) {
  // The dialog's second argument becomes its window title, as the first step checks.
  CIPv4Dlg dlg(nullptr, L"Proxy Server", host, port);
  bool stayed = false;
  ModalScript script(env.boxes());
  script.OnDialog("CIPv4Dlg")
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(w.GetWindowText(), L"Proxy Server");
        EXPECT_EQ(w.GetDlgItemText(IDC_HOST), L"caster.example");
        EXPECT_EQ(w.GetDlgItemText(IDC_PORT), L"2101");
      })
      .SetText(IDC_PORT, L"65536")
      .Click(IDC_VALIDATE)
      .Command(qwl::IDOK)
      .Do([&](qwl::Window&) {
        // The first OK carried 65536, one more than a 16-bit port can hold, so the dialog must
        // still be open at this point.
        stayed = StillRunning(dlg);
        // Validate was pressed with the same bad port; the range check has to stop it before a
        // worker is started.
        EXPECT_FALSE(dlg.IsValidating());
      })
      .SetText(IDC_HOST, L"")
      .SetText(IDC_PORT, L"65535")
      .Command(qwl::IDOK);
  // One box belongs to Validate and one to the first OK. The last OK, with 65535, must show none.
  script.OnMessageBox(qwl::IDOK, L"65535");
  script.OnMessageBox(qwl::IDOK, L"65535");
  EXPECT_EQ(dlg.DoModal(), qwl::IDOK);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(stayed);
  // The host was still a name when Validate was pressed, so a test that had started would have
  // counted a lookup.
  EXPECT_EQ(lookups, 0);
  // An empty host is accepted by OK and handed back as it is.
  EXPECT_EQ(host, L"");
  EXPECT_EQ(port, 65535);
}

// A lookup that never answers: the dialog stays responsive, and Cancel of the test ends it.
TEST_F(HostDialog, ATestThatHangsCanBeCancelledAndChangesNothing) {
  std::promise<void> release;
  // A std::function needs a copyable callable, which a plain future is not. The shared future is
  // captured by value, so the worker's copy stays valid by itself.
  std::shared_future<void> released = release.get_future().share();
  CIPv4Dlg::SetHostLookup([released](const std::string&, std::array<std::uint8_t, 4>&) {
    released.wait();
    return false;
  });
  CIPv4Dlg dlg(nullptr, L"Caster", host, port);
  ModalScript script(env.boxes());
  script.OnDialog("CIPv4Dlg")
      .SetText(IDC_HOST, L"slow.example")
      .Click(IDC_VALIDATE)
      .Do([&](qwl::Window& w) {
        EXPECT_TRUE(dlg.IsValidating());
        EXPECT_EQ(w.GetDlgItemText(IDC_VALIDATE), L"Cancel");
        EXPECT_TRUE(w.GetDlgItem(IDC_VALIDATE_TIP)->IsWindowVisible());
        // The host cannot be edited while the test runs.
        EXPECT_FALSE(Enabled(w, IDC_HOST));
      })
      .Click(IDC_VALIDATE)
      .Do([&](qwl::Window& w) {
        // The second click hit the same button, now labelled Cancel. The lookup is still blocked
        // here, so the dialog must leave the validating state without waiting for it.
        EXPECT_FALSE(dlg.IsValidating());
        EXPECT_EQ(w.GetDlgItemText(IDC_VALIDATE), L"Validate");
        EXPECT_FALSE(w.GetDlgItem(IDC_VALIDATE_TIP)->IsWindowVisible());
        EXPECT_TRUE(Enabled(w, IDC_HOST));
      })
      .Command(qwl::IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
  // The worker is released only after DoModal has returned, which shows that neither cancelling
  // nor closing depends on the lookup's answer.
  release.set_value();
  EXPECT_EQ(script.Remaining(), 0u);
  // A cancelled test gives no message, neither a success nor an error.
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_EQ(host, L"caster.example");
  EXPECT_EQ(port, 2101);
}

class CredentialsDialog : public NetworkPageTest {};

TEST_F(CredentialsDialog, EachTextTakesAtMostItsLimit) {
  pellard::ustring name = L"surveyor";
  pellard::ustring password = L"secret";
  // Exactly as long as the limit of 32, so the test shows that the last permitted character is
  // kept.
  const std::wstring limit(32, L'n');
  CUserCredentialsDlg dlg(nullptr, name, 32, password, 32);
  ModalScript script(env.boxes());
  script.OnDialog("CUserCredentialsDlg")
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(w.GetDlgItemText(IDC_NAME), L"surveyor");
        for (const qwl::UINT id : {IDC_NAME, IDC_PASSWORD}) {
          auto* edit = dynamic_cast<qwl::Edit*>(w.GetDlgItem(int(id)));
          // ASSERT leaves only this lambda, not the test; the script goes on with its next step.
          ASSERT_NE(edit, nullptr);
          EXPECT_EQ(edit->GetLimitText(), 32) << id;
        }
        EXPECT_TRUE(w.GetDlgItem(IDC_PASSWORD)->GetStyle() & qwl::ES_PASSWORD);
      })
      .SetText(IDC_NAME, limit)
      .SetText(IDC_PASSWORD, limit)
      .Command(qwl::IDOK);
  EXPECT_EQ(dlg.DoModal(), qwl::IDOK);
  // All 32 characters come back, for the name and the password alike.
  EXPECT_EQ(name, limit);
  EXPECT_EQ(password, limit);
}

TEST_F(CredentialsDialog, CancelLeavesTheCallersValues) {
  pellard::ustring name = L"surveyor";
  pellard::ustring password = L"secret";
  CUserCredentialsDlg dlg(nullptr, name, 32, password, 32);
  ModalScript script(env.boxes());
  // Only the name is typed over, and Cancel must keep even that from the caller.
  script.OnDialog("CUserCredentialsDlg").SetText(IDC_NAME, L"other").Command(qwl::IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(name, L"surveyor");
  EXPECT_EQ(password, L"secret");
}

}  // namespace
}  // namespace tessanlib::testing
