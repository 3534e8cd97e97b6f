// The explorer's FTP push page inside its sheet, over a pty to the simulated receiver: the check
// box and the multi FTP push button by firmware and logging value, the error text that the page's
// poller follows on the test clock (also after a failed poll), and the writes of OK.
#include <algorithm>

#include "explorer_rig.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::explorer;
using qwl::testing::ModalScript;

class ExplorerFtpPushPage : public SettingsPageTest {
 protected:
  ExplorerFtpPushPage() : SettingsPageTest("explorer.xml") {}

  // Opens the sheet on the FTP push page, runs the action there, closes the sheet with button.
  void Run(const std::function<void(CExplorerFTPPushPP&, ModalScript&)>& action, int button = qwl::IDCANCEL) {
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    auto* page = FindPage<CExplorerFTPPushPP>(sheet);
    ASSERT_NE(page, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverFileExplorerPS")
        .Do([&](qwl::Window&) {
          Show(sheet, *page);
          action(*page, script);
        })
        .Click(button);
    sheet.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // Runs the posted messages until the error edit shows the text (time running meanwhile).
  static bool Shows(CExplorerFTPPushPP& page, const std::wstring& text) {
    return RunUntil([&] { return page.GetDlgItemText(int(IDC_FTP_PUSH_ERROR)) == text; });
  }
  std::size_t ErrorPolls() {
    const auto log = ferrox::test::Commands(rig.sim);
    return std::size_t(std::count(log.begin(), log.end(), L"print,net/ftppush/error"));
  }
};

TEST_F(ExplorerFtpPushPage, MultiOnCurrentFirmwareShowsTheThirdStateAndOnlyTheMultiButton) {
  Set(L"net/ftppush/logging", L"multi");
  Run([&](CExplorerFTPPushPP& page, ModalScript& script) {
    EXPECT_EQ(page.IsDlgButtonChecked(int(IDC_FTP_PUSH_ENABLE)), qwl::BST_INDETERMINATE);
    EXPECT_TRUE(page.GetDlgItem(int(IDC_FTP_PUSH_MULTI))->IsWindowVisible());
    EXPECT_TRUE(Enabled(page, int(IDC_FTP_PUSH_MULTI)));
    for (const int id : {int(IDC_FTP_PUSH_FOLDER), int(IDC_FTP_PUSH_ACCOUNT), int(IDC_FTP_PUSH_ERROR)}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
    script.OnMessageBox(qwl::IDOK, L"Under construction.");
    Click(page, int(IDC_FTP_PUSH_MULTI));
  });
  EXPECT_EQ(BoxesWith(L"Under construction."), 1);
}

TEST_F(ExplorerFtpPushPage, OlderFirmwareKeepsTwoStatesAndHidesTheMultiButton) {
  struct Case {
    const wchar_t* logging;
    int state;
  };
  for (const Case c : {Case{L"y", qwl::BST_CHECKED}, Case{L"n", qwl::BST_UNCHECKED}}) {
    Set(L"rcv/ver/main", L"5.3.2 Jan,01,2025");
    Set(L"net/ftppush/logging", c.logging);
    Run([&](CExplorerFTPPushPP& page, ModalScript&) {
      EXPECT_EQ(page.IsDlgButtonChecked(int(IDC_FTP_PUSH_ENABLE)), c.state);
      EXPECT_FALSE(page.GetDlgItem(int(IDC_FTP_PUSH_MULTI))->IsWindowVisible());
      EXPECT_EQ(Enabled(page, int(IDC_FTP_PUSH_FOLDER)), c.state == qwl::BST_CHECKED);
    });
  }
}

TEST_F(ExplorerFtpPushPage, TheErrorTextFollowsTheCodeWithinASecondAndAFailedPollIsRetried) {
  Set(L"net/ftppush/logging", L"y");
  rig.sim.SetValue(L"/par/net/ftppush/error", L"12");
  Run([&](CExplorerFTPPushPP& page, ModalScript&) {
    EXPECT_TRUE(Shows(page, L"Unknown Error 0xC(12)"));
    TimeRunner time(rig.clock.clock());
    rig.sim.SetValue(L"/par/net/ftppush/error", L"-1");
    ASSERT_TRUE(Shows(page, L"Unknown Error 0xFFFFFFFF(-1)"));
    // A refused poll keeps the text; a later poll shows the new code. The polls are counted before
    // the fault is set: time runs on, and the poll that takes it may come at once.
    const std::size_t polls = ErrorPolls();
    ferrox::sim::Fault refused =
        FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/net/ftppush/error", L"print", L"{3,,busy}");
    refused.count = 1;
    rig.sim.AddFault(refused);
    rig.sim.SetValue(L"/par/net/ftppush/error", L"-3");
    ASSERT_TRUE(Shows(page, L"User name/Password failed"));
    EXPECT_GE(ErrorPolls(), polls + 2) << "the refused poll and the one after it";
  });
}

TEST_F(ExplorerFtpPushPage, OkWithTheBoxClearWritesOffThenTheFolderQuoted) {
  Set(L"rcv/ver/main", L"5.3.2 Jan,01,2025");  // a two-state box: one click clears it
  Set(L"net/ftppush/logging", L"y");
  Run(
      [&](CExplorerFTPPushPP& page, ModalScript&) {
        Click(page, int(IDC_FTP_PUSH_ENABLE));
        EXPECT_FALSE(Enabled(page, int(IDC_FTP_PUSH_FOLDER)));
        page.SetDlgItemText(int(IDC_FTP_PUSH_FOLDER), L"site \"a\"");
        Sent();
      },
      qwl::IDOK);
  std::vector<std::wstring> writes;
  for (const std::wstring& c : Sent()) {
    if (c.rfind(L"set,", 0) == 0) writes.push_back(c);
  }
  const std::vector<std::wstring> expected = {L"set,net/ftppush/logging,n",
                                              L"set,net/ftppush/path,\"site \\\"a\\\"\""};
  EXPECT_EQ(writes, expected);
}

}  // namespace
}  // namespace tessanlib::testing
