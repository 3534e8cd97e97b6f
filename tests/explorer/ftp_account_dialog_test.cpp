// The FTP account dialog over the simulated receiver, driven like a user: what it shows, what OK
// stores (and what the account then writes), an address that keeps it open, and an account that
// cannot be read.
#include "explorer_rig.h"
#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/LauncherRun.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/FTPAccountDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

// The account object is built with the fixture, before SetUp() stores the values on the receiver,
// so what the dialog shows was read later than the account's construction.
class ExplorerFtpAccountDialog : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    SeedFtpAccount(rig.sim);
  }

  // Runs the dialog on the fixture's account, so a test can look at what OK stored there and call
  // Apply() afterwards.
  int Run() { return tessanlib::RunModal<CFTPAccountDlg>(nullptr, &account); }

  std::vector<std::wstring> Sets() { return SentWith(rig, L"set,"); }

  CFtpPushAccount account{rig.receiver};
};

TEST_F(ExplorerFtpAccountDialog, ShowsTheAccountAndOkWithOnlyTheLoginChangedWritesAllThree) {
  ModalScript script(env.boxes());
  script.OnDialog("CFTPAccountDlg")
      .Do([](qwl::Window& d) {
        EXPECT_EQ(d.GetDlgItemText(int(IDC_FTP_ADDRESS)), L"10.0.0.7");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_FTP_LOGIN)), L"surveyor");
        EXPECT_EQ(d.GetDlgItemText(int(IDC_FTP_PASSWORD)), L"pw");
        EXPECT_FALSE(d.GetDlgItem(int(IDC_FTP_NOTE))->IsWindowVisible()) << "not a reference station";
      })
      .SetText(int(IDC_FTP_LOGIN), L"a\"b\\c")
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(Run(), qwl::IDOK);
  // OK only changes the account in memory; the receiver gets the three sets from Apply().
  EXPECT_TRUE(account.IsModified());
  account.Apply();
  const auto sets = Sets();
  // The count takes in the password, which is written although only the login was changed.
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_NE(sets[0].find(L"set,net/ftppush/addr,\"10.0.0.7\""), std::wstring::npos);
  EXPECT_NE(sets[1].find(L"set,net/ftppush/login,\"a\\\"b\\\\c\""), std::wstring::npos);
}

// Both runs use the same account. Storing an equal login must not mark it as modified, and a
// cancelled edit must not reach it, so Apply() finds nothing to send.
TEST_F(ExplorerFtpAccountDialog, TheSameLoginTypedAgainOrCancelChangesNothing) {
  {
    ModalScript script(env.boxes());
    script.OnDialog("CFTPAccountDlg").SetText(int(IDC_FTP_LOGIN), L"surveyor").Command(qwl::IDOK).EndsByItself();
    EXPECT_EQ(Run(), qwl::IDOK);
  }
  {
    ModalScript script(env.boxes());
    script.OnDialog("CFTPAccountDlg").SetText(int(IDC_FTP_LOGIN), L"other").Command(qwl::IDCANCEL).EndsByItself();
    EXPECT_EQ(Run(), qwl::IDCANCEL);
  }
  EXPECT_FALSE(account.IsModified());
  account.Apply();
  EXPECT_TRUE(Sets().empty());
}

// The first OK is refused with a box and the dialog stays, which the visibility check confirms
// before a valid address is typed. The second OK then closes it.
TEST_F(ExplorerFtpAccountDialog, AnAddressThatIsNoIpv4AddressKeepsTheDialogOpen) {
  ModalScript script(env.boxes());
  script.OnDialog("CFTPAccountDlg")
      .SetText(int(IDC_FTP_ADDRESS), L"ftp.example")
      .Command(qwl::IDOK)
      .Do([](qwl::Window& d) { EXPECT_TRUE(d.IsWindowVisible()); })
      .SetText(int(IDC_FTP_ADDRESS), L"192.168.1.20")
      .Command(qwl::IDOK)
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"Invalid IP Address value.");
  EXPECT_EQ(Run(), qwl::IDOK);
  // Only the corrected address may arrive in the account; the refused text leaves no trace.
  EXPECT_EQ(account.GetAddress(), L"192.168.1.20");
}

// One character more than the limit is typed: of 32 the first 31 are kept, and OK accepts the
// shortened login without a box.
TEST_F(ExplorerFtpAccountDialog, ALoginTakesAtMostThirtyOneCharacters) {
  ModalScript script(env.boxes());
  script.OnDialog("CFTPAccountDlg")
      .SetText(int(IDC_FTP_LOGIN), std::wstring(32, L'x'))
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(Run(), qwl::IDOK);
  EXPECT_EQ(account.GetLogin(), std::wstring(31, L'x'));
}

TEST_F(ExplorerFtpAccountDialog, AnAccountThatCannotBeReadIsReportedAndEndsWithCancel) {
  // The fault hits only the print of the login, so one unreadable value out of the account is
  // enough to end the dialog.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/net/ftppush/login", L"print", L"RE003"));
  ModalScript script(env.boxes());
  // The window ends before it runs: only the box is met.
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(Run(), qwl::IDCANCEL);
  // Exactly one box: the failure is reported once, not again as the dialog ends.
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  // The failed read must not count as a loaded account, or values never received could be taken
  // for the receiver's.
  EXPECT_FALSE(account.IsLoaded());
}

}  // namespace
}  // namespace tessanlib::testing
