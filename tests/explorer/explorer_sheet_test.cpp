// The file explorer sheet over a pty to the simulated receiver: the pages the receiver's answers
// choose, a receiver that does not answer the probes, and the FTP account written after OK.
#include "explorer_rig.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/FTPAccountDlg.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using qwl::testing::ModalScript;

// A test changes the simulated receiver's values or adds its faults first and builds the sheet
// afterwards, because the pages depend on the answers the receiver gives.
class ExplorerSheet : public SettingsPageTest {
 protected:
  ExplorerSheet() : SettingsPageTest("explorer.xml") {}
};

// One receiver and the captions its sheet must show. Only answers that differ from the base
// receiver are listed, so an empty list means that receiver unchanged.
struct TabsCase {
  const char* name;
  std::vector<std::pair<std::wstring, Answer>> answers;  // below /par, or absolute
  std::vector<std::wstring> tabs;
};

const std::vector<std::wstring> kUsual = {L"Logs", L"AFRM", L"RINEX", L"FTP Push", L"Files"};

const TabsCase kTabs[] = {
    {"CurrentFirmware", {}, kUsual},
    {"ExtensionSubtreeHasNoRotation", {{L"/ext/rcv/ver/hw", Answer::Value(L"3")}},
     {L"Logs", L"RINEX", L"FTP Push", L"Files"}},
    {"Firmware509HasNoRinexEvenWithRinexStart", {{L"rcv/ver/main", Answer::Value(L"5.0.9 Jan,01,2024")}},
     {L"Logs", L"AFRM", L"FTP Push", L"Files"}},
    {"Firmware5100WithOffHasRinex", {{L"rcv/ver/main", Answer::Value(L"5.1.0.0 Jan,01,2024")}}, kUsual},
    {"RinexStartOutsideOnOffLeavesRinexOut", {{L"rinex/start", Answer::Value(L"maybe")}},
     {L"Logs", L"AFRM", L"FTP Push", L"Files"}},
    {"RefusedFtpPushLoggingHasNoFtpTab", {{L"net/ftppush/logging", Answer::Error()}},
     {L"Logs", L"AFRM", L"RINEX", L"Files"}},
    {"UnknownFtpPushLoggingKeepsTheFtpTab", {{L"net/ftppush/logging", Answer::Value(L"sometimes")}}, kUsual},
    {"StickMountedOffGivesBothStickTabs", {{L"dev/blk/ms/fs/mount", Answer::Value(L"off")}},
     {L"Logs", L"AFRM", L"RINEX", L"FTP Push", L"Files", L"UMS Files", L"UMS Cfg"}},
};

class ExplorerSheetTabs : public ExplorerSheet, public ::testing::WithParamInterface<TabsCase> {};

TEST_P(ExplorerSheetTabs, TheReceiversAnswersChooseThePagesInOrder) {
  for (const auto& [path, answer] : GetParam().answers) {
    // A leading slash marks an absolute path, which goes straight into the simulator. Only the
    // answer's value is used there, so an error or a silence has to be given with a path below
    // /par.
    if (path.front() == L'/') {
      rig.sim.SetValue(path, answer.value);
    } else {
      Set(path, answer);
    }
  }
  // Built once the answers are in place. The captions are compared as an ordered list, so a page
  // in the wrong position fails just like a missing one.
  CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
  EXPECT_EQ(Tabs(sheet), GetParam().tabs);
}

INSTANTIATE_TEST_SUITE_P(Receivers, ExplorerSheetTabs, ::testing::ValuesIn(kTabs),
                         [](const auto& info) { return std::string(info.param.name); });

// Hardware value 3 takes the AFRM tab away, as in the table above, yet the page object must still
// exist, since the sessions page hands it out through RotationPage().
TEST_F(ExplorerSheet, ARotationPageObjectIsGivenToTheSessionsPageEvenWhenItIsNotShown) {
  rig.sim.SetValue(L"/ext/rcv/ver/hw", L"3");
  CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
  auto* logs = FindPage<CExplorerLogsNewPP>(sheet);
  ASSERT_NE(logs, nullptr);
  ASSERT_NE(logs->RotationPage(), nullptr);
  EXPECT_EQ(logs->RotationPage()->GetCaption(), L"AFRM");
}

TEST_F(ExplorerSheet, AReceiverSilentOnFtpPushIsReportedAndNoWindowOpens) {
  Set(L"net/ftppush/logging", Answer::Silent(), L"print");
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"ReceiverFileExplorerPS");
  {
    // The silent command ends only by its time-out, which runs on the test clock, so the clock is
    // moved until the box that names the command is up.
    TimeRunner time(rig.clock.clock(), UntilBox(L"print,net/ftppush/logging"));
    EXPECT_EQ(run_ReceiverFileExplorerPS(rig.receiver, nullptr), qwl::IDCANCEL);
  }
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(BoxesWith(L"print,net/ftppush/logging: This operation returned because the timeout period expired."), 1);
  // Leaving through the error must not leave the cache switched on for the next user of the
  // receiver.
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

class ExplorerAccount : public ExplorerSheet {
 protected:
  void SetUp() override {
    SeedFtpAccount(rig.sim);
    Set(L"net/ftppush/logging", L"y");  // the account button is usable only then
  }

  // Opens the sheet, edits the account through the FTP push page's "..." with the login given
  // (none: the dialog is cancelled), then closes the sheet with the button; a box is expected when
  // its text is given.
  int Run(std::optional<std::wstring> login, int button, std::optional<std::wstring> box = std::nullopt) {
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    auto* page = FindPage<CExplorerFTPPushPP>(sheet);
    EXPECT_NE(page, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverFileExplorerPS")
        .Do([&](qwl::Window&) {
          Show(sheet, *page);
          script.OnDialog("CFTPAccountDlg")
              .SetText(int(IDC_FTP_LOGIN), login.value_or(L""))
              .Command(login ? qwl::IDOK : qwl::IDCANCEL)
              .EndsByItself();
          // Queued after the account dialog's step, because this box comes up later, as the sheet
          // closes.
          if (box) script.OnMessageBox(qwl::IDOK, *box);
          Click(*page, int(IDC_FTP_PUSH_ACCOUNT));
          // Drops the commands sent so far, so that AccountSets() afterwards sees just what
          // closing the sheet sends.
          Sent();
        })
        .Click(button);
    const int result = int(sheet.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  std::vector<std::wstring> AccountSets() {
    std::vector<std::wstring> sets;
    for (const std::wstring& c : Sent()) {
      // Compares from the start of the command, so prints of these parameters and sets of others
      // are left out.
      if (c.rfind(L"set,net/ftppush/addr", 0) == 0 || c.rfind(L"set,net/ftppush/login", 0) == 0 ||
          c.rfind(L"set,net/ftppush/passwd", 0) == 0) {
        sets.push_back(c);
      }
    }
    return sets;
  }
};

TEST_F(ExplorerAccount, OnlyTheLoginChangedAndOkWritesAllThreeEscapedAddressFirst) {
  EXPECT_EQ(Run(L"a\"b\\c", qwl::IDOK), qwl::IDOK);
  // The untouched address and password are written too, and the order counts. In the login the
  // quote and the backslash each get a backslash in front.
  const std::vector<std::wstring> expected = {L"set,net/ftppush/addr,\"10.0.0.7\"",
                                              L"set,net/ftppush/login,\"a\\\"b\\\\c\"",
                                              L"set,net/ftppush/passwd,\"pw\""};
  EXPECT_EQ(AccountSets(), expected);
  EXPECT_EQ(rig.sim.GetValue(L"/par/net/ftppush/login").value_or(L""), L"a\"b\\c");
}

// Three ways to have nothing to write: the login is unchanged, the sheet is cancelled after a
// change, or the account dialog itself is cancelled.
TEST_F(ExplorerAccount, TheSameLoginTypedAgainOrCancelSendsNothing) {
  EXPECT_EQ(Run(L"surveyor", qwl::IDOK), qwl::IDOK);
  EXPECT_TRUE(AccountSets().empty());
  EXPECT_EQ(Run(L"other", qwl::IDCANCEL), qwl::IDCANCEL);
  EXPECT_TRUE(AccountSets().empty());
  EXPECT_EQ(Run(std::nullopt, qwl::IDOK), qwl::IDOK);
  EXPECT_TRUE(AccountSets().empty());
}

TEST_F(ExplorerAccount, ARefusedFirstSetIsReportedEndsWithCancelAndSendsNoMore) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/net/ftppush/addr", L"set", L"{3,,busy}"));
  EXPECT_EQ(Run(L"new", qwl::IDOK, L"ReceiverFileExplorerPS"), qwl::IDCANCEL);
  // The refused command is in the log because the receiver did get it; login and passwd must not
  // follow.
  EXPECT_EQ(AccountSets(), std::vector<std::wstring>{L"set,net/ftppush/addr,\"10.0.0.7\""});
  EXPECT_EQ(BoxesWith(L"busy"), 1);
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

}  // namespace
}  // namespace tessanlib::testing
