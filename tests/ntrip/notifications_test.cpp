// The notifications sheet and its e-mail account page on a real session over a pty to the
// simulated receiver: what the page shows of the account, the Outgoing Server dialog's checks,
// and the exact writes of OK.
#include <qwl/combobox.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/NotificationsPS.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;
using qwl::testing::ModalScript;
using namespace tessanlib::notifications;

// Checks the e-mail account page and its Outgoing Server dialog through the sheet, on a simulated
// receiver loaded with one profile. Run opens the sheet, switches to the account page, lets the
// test act there and presses the closing button; Sets then narrows the command log to the
// account's writes. Values and faults are put into the simulator before the sheet opens, since the
// page reads them when it is shown. Taking the log also empties it, so the place of each Take
// decides which commands a check sees.
class NotifAccount : public ReceiverWindowTest {
 protected:
  NotifAccount() {
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    rig.sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/current.xml");
  }
  void SetUp() override { qwl::testing::TestModule(); }

  // Opens the sheet, shows the account page, runs the action there (which may add steps for the
  // dialog it opens), then the button; the commands from the showing on.
  std::vector<std::wstring> Run(const std::function<void(qwl::Window&, ModalScript&)>& action,
                                int button = qwl::IDOK) {
    CNotificationsPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CNotificationsPS")
        .Do([&](qwl::Window&) {
          // Taken before the page switch, so the commands that showing the account page causes
          // stay in the returned log.
          rig.Take();
          sheet.SetActivePage(1);
          action(*sheet.GetPage(1), script);
        })
        .Click(button);
    EXPECT_EQ(sheet.DoModal(), button);
    return rig.Take();
  }
  // The account's writes of the log (the Events page, shown as the sheet opens, writes too).
  static std::vector<std::wstring> Sets(const std::vector<std::wstring>& log) {
    std::vector<std::wstring> sets;
    for (const std::wstring& c : log) {
      if (c.rfind(L"set,/app/notif/email/", 0) == 0) sets.push_back(c);
    }
    return sets;
  }
  void OpenServer(qwl::Window& page) {
    // Imitates the button's click notification: control id in the low word, BN_CLICKED in the high
    // one. SendMessage returns once the dialog has closed, so its steps must be scripted
    // beforehand and its results can be read right after.
    page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_NOTIF_SERVER_EDIT, qwl::BN_CLICKED), 0);
  }
};

TEST_F(NotifAccount, AnEmptyAccountShowsAnEmptySummaryAndTheDialogOffAndClear) {
  // Password and tls are not touched here, so the checks on those two rest on what the profile
  // holds.
  for (const wchar_t* path : {L"/app/notif/email/user", L"/app/notif/email/host"})
    rig.sim.SetValue(path, L"");
  rig.sim.SetValue(L"/app/notif/email/port", L"0");
  rig.sim.SetValue(L"/app/notif/email/auth", L"off");
  rig.sim.SetValue(L"/app/notif/email/starttls", L"off");
  Run(
      [&](qwl::Window& page, ModalScript& script) {
        EXPECT_EQ(page.GetDlgItemText(IDC_NOTIF_USER), L"");
        EXPECT_EQ(page.GetDlgItemText(IDC_NOTIF_PASSWORD), L"");
        // The summary is host, colon and port; with no host and port 0 only the separator and the
        // zero remain.
        EXPECT_EQ(page.GetDlgItemText(IDC_NOTIF_SERVER_SUMMARY), L" : 0");
        script.OnDialog("CNotifications_ServerCfgDlg")
            .Do([&](qwl::Window& dialog) {
              EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTIF_HOST), L"");
              EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTIF_PORT), L"0");
              EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTIF_AUTH), L"Off");
              EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_NOTIF_TLS));
              EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_NOTIF_STARTTLS));
            })
            .Click(qwl::IDCANCEL);
        OpenServer(page);
      },
      qwl::IDCANCEL);
}

TEST_F(NotifAccount, OkWritesTheSevenValuesInOrderEscapedAndTheServerAsEdited) {
  const auto sent = Run([&](qwl::Window& page, ModalScript& script) {
    EXPECT_EQ(page.GetDlgItemText(IDC_NOTIF_SERVER_SUMMARY), L"smtp.example.org : 587");
    // A quote and a backslash, the two characters that need escaping inside a quoted value.
    page.SetDlgItemText(IDC_NOTIF_USER, L"a\"b\\");
    // One dialog plays all these steps. 65536 is one above the largest port, so the first OK
    // raises the box scripted below and the dialog stays open; 65535 then passes with the second
    // OK.
    script.OnDialog("CNotifications_ServerCfgDlg")
        .SetText(IDC_NOTIF_PORT, L"65536")
        .Click(qwl::IDOK)
        .SetText(IDC_NOTIF_PORT, L"65535")
        .Do([&](qwl::Window& dialog) {
          dialog.CheckDlgButton(IDC_NOTIF_TLS, 1);
          EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_NOTIF_STARTTLS)) << "the switches are independent";
        })
        .Click(qwl::IDOK);
    script.OnMessageBox(qwl::IDOK);
    OpenServer(page);
    EXPECT_EQ(page.GetDlgItemText(IDC_NOTIF_SERVER_SUMMARY), L"smtp.example.org : 65535");
    // This Take also empties the log, so what Run returns afterwards comes from the sheet's OK
    // alone.
    EXPECT_TRUE(Sets(rig.Take()).empty()) << "the dialog writes nothing";
  });
  EXPECT_EQ(Sets(sent), (std::vector<std::wstring>{
                            L"set,/app/notif/email/user,\"a\\\"b\\\\\"",
                            L"set,/app/notif/email/password,\"\"",
                            L"set,/app/notif/email/host,\"smtp.example.org\"",
                            L"set,/app/notif/email/port,65535",
                            L"set,/app/notif/email/auth,login",
                            L"set,/app/notif/email/tls,on",
                            L"set,/app/notif/email/starttls,on",
                        }));
  EXPECT_EQ(env.boxes().Boxes().size(), 1u) << "65536 refused";
}

TEST_F(NotifAccount, PagesNeverShownAndCancelSendNothing) {
  // The account page is not shown in either round, so even OK must not write its values.
  for (const int button : {qwl::IDOK, qwl::IDCANCEL}) {
    CNotificationsPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CNotificationsPS").Do([&](qwl::Window&) { rig.Take(); }).Click(button);
    EXPECT_EQ(sheet.DoModal(), button);
    const auto log = rig.Take();
    EXPECT_TRUE(Sets(log).empty());
    // The whole log can be free of sets only on Cancel: with OK the Events page, shown on opening,
    // writes its own.
    if (button == qwl::IDCANCEL) {
      EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                               [](const std::wstring& c) { return c.rfind(L"set,", 0) == 0; }));
    }
  }
  // The other half: the page is shown and edited, yet Cancel discards the edit.
  const auto cancelled =
      Run([&](qwl::Window& page, ModalScript&) { page.SetDlgItemText(IDC_NOTIF_USER, L"x"); }, qwl::IDCANCEL);
  EXPECT_TRUE(Sets(cancelled).empty());
}

TEST_F(NotifAccount, ATlsReplyOtherThanOnOrOffIsReportedAndEndsTheSheet) {
  rig.sim.SetValue(L"/app/notif/email/tls", L"maybe");
  CNotificationsPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  // No button is scripted, because the failed read closes the sheet from within and DoModal
  // reports it as cancelled.
  script.OnDialog("CNotificationsPS").Do([&](qwl::Window&) { sheet.SetActivePage(1); }).EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"{2,,value out of range}"), 1);
  // The box text names a source position, so moving code in that page's source changes the text
  // expected here.
  EXPECT_EQ(BoxesWith(L"Notifications_EMailAccountPP, line 84"), 1);
  EXPECT_TRUE(Sets(rig.Take()).empty());
}

// A refused write is reported with the password masked, and the writes after it are not sent.
TEST_F(NotifAccount, ARefusedWriteIsReportedWithoutThePassword) {
  // A recognisable value, so that a box showing the password could be found by searching for it.
  rig.sim.SetValue(L"/app/notif/email/password", L"s3cret");
  // The fault hits set only; reading the password still works, so the page can be shown and the
  // failure comes at OK.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/app/notif/email/password", L"set", L"RE003"));
  CNotificationsPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CNotificationsPS")
      .Do([&](qwl::Window&) {
        sheet.SetActivePage(1);
        rig.Take();
      })
      .Click(qwl::IDOK);
  script.OnMessageBox(qwl::IDOK);
  sheet.DoModal();
  EXPECT_EQ(BoxesWith(L"s3cret"), 0);
  EXPECT_EQ(BoxesWith(L"line 123"), 1);
  const auto sets = Sets(rig.Take());
  // The refused command is in the log too, as it was sent before the error came back. The five
  // values after it are missing because writing stops there.
  ASSERT_EQ(sets.size(), 2u) << ::testing::PrintToString(sets);  // the user, then the refused password
  EXPECT_EQ(sets[0].rfind(L"set,/app/notif/email/user", 0), 0u);
}

TEST_F(NotifAccount, TheLauncherRunsTheSheet) {
  ModalScript script(env.boxes());
  // Scripted first, since the launcher returns only when the sheet is closed; its result is the
  // sheet's own.
  script.OnDialog("CNotificationsPS").Click(qwl::IDCANCEL);
  EXPECT_EQ(run_NotificationsPS(rig.receiver, nullptr), qwl::IDCANCEL);
}

}  // namespace
}  // namespace tessanlib::testing
