// The explorer's file rotation page inside its sheet, over a pty to the simulated receiver: what it
// reads once and writes at OK, which controls "Enable AFRM" switches, the ranges it refuses, the
// running counter its worker asks for only while the page shows (an error keeps the last text),
// the rotation it forces, and the period the Logs page takes from it.
#include <algorithm>

#include "support/store_fixture.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"
#include "tessanlib/logging/LogsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::logs;
using AfrmPagePage = CExplorerAFRMPP;

constexpr qwl::UINT kSwitched[] = {IDC_AFRM_REMOVE_OLD, IDC_AFRM_PERIOD, IDC_AFRM_PHASE,
                                   IDC_AFRM_COUNTER,    IDC_AFRM_RUNNING, IDC_AFRM_FORCE};
const std::wstring kAfrmPageCount = L"print,log/rot/count";

class AfrmPage : public SettingsPageTest {
 protected:
  AfrmPage() : SettingsPageTest("logging.xml") {
    rig.sim.SetValue(L"/par/log/rot/mode", L"on");
    rig.sim.SetValue(L"/par/log/rot/rmold", L"off");
    rig.sim.SetValue(L"/par/log/rot/sc/period", L"7200");
    rig.sim.SetValue(L"/par/log/rot/sc/phase", L"30");
    rig.sim.SetValue(L"/par/log/rot/sc/count", L"4");
  }
  void Run(const std::function<void(AfrmPagePage&)>& act, bool ok = false, const std::vector<std::wstring>& boxes = {}) {
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    current = &sheet;
    RunSheetPage<AfrmPagePage>(sheet, "CReceiverFileExplorerPS", ok, act, boxes);
    current = nullptr;
  }
  // The commands on the rotation's parameters among those sent.
  static std::vector<std::wstring> Rotation(const std::vector<std::wstring>& sent, const wchar_t* word) {
    std::vector<std::wstring> out;
    const std::wstring prefix = std::wstring(word) + L",log/rot/";
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(out),
                 [&](const std::wstring& c) { return c.rfind(prefix, 0) == 0 && c != kAfrmPageCount; });
    return out;
  }
  template <class P>
  void ShowPage() {
    Show(*current, *FindPage<P>(*current));
  }
  bool Shows(AfrmPagePage& page, const std::wstring& text) {
    return PollUntil([&] { return page.GetDlgItemText(IDC_AFRM_RUNNING) == text; }, AfrmPagePage::kPollPeriodMs);
  }

  CReceiverFileExplorerPS* current = nullptr;
  ferrox::test::ConfigFolderScope config;
};

TEST_F(AfrmPage, ReadsOnceAndOkWritesAllFiveSettings) {
  Run(
      [&](AfrmPagePage& page) {
        // The Logs page, shown first, read the period once for its column.
        EXPECT_EQ(Rotation(pageReads, L"print"),
                  (std::vector<std::wstring>{L"print,log/rot/sc/period", L"print,log/rot/mode", L"print,log/rot/rmold", L"print,log/rot/sc/period",
                                             L"print,log/rot/sc/phase", L"print,log/rot/sc/count"}));
        EXPECT_TRUE(Checked(page, int(IDC_AFRM_ENABLE)));
        EXPECT_FALSE(Checked(page, int(IDC_AFRM_REMOVE_OLD)));
        EXPECT_EQ(page.GetDlgItemText(IDC_AFRM_PERIOD), L"7200");
        EXPECT_EQ(page.GetDlgItemText(IDC_AFRM_PHASE), L"30");
        EXPECT_EQ(page.GetDlgItemText(IDC_AFRM_COUNTER), L"4");
        for (const qwl::UINT id : kSwitched) EXPECT_TRUE(Enabled(page, int(id))) << id;

        Click(page, int(IDC_AFRM_ENABLE));
        for (const qwl::UINT id : kSwitched) EXPECT_FALSE(Enabled(page, int(id))) << id;
        EXPECT_TRUE(Enabled(page, int(IDC_AFRM_ENABLE)));
        page.SetDlgItemText(IDC_AFRM_PHASE, L"45");

        ShowPage<CExplorerLogsNewPP>();
        ShowPage<AfrmPagePage>();
        EXPECT_EQ(Rotation(Sent(), L"print"), std::vector<std::wstring>{}) << "a second showing reads nothing";
        EXPECT_FALSE(Enabled(page, int(IDC_AFRM_FORCE)));
        EXPECT_EQ(page.GetDlgItemText(IDC_AFRM_PHASE), L"45");
      },
      true);
  EXPECT_EQ(Rotation(Sent(), L"set"),
            (std::vector<std::wstring>{L"set,log/rot/mode,off", L"set,log/rot/rmold,off", L"set,log/rot/sc/period,7200",
                                       L"set,log/rot/sc/phase,45", L"set,log/rot/sc/count,4"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/log/rot/mode").value_or(L""), L"off");
  EXPECT_EQ(rig.sim.GetValue(L"/par/log/rot/sc/phase").value_or(L""), L"45");
}

TEST_F(AfrmPage, ValuesOutOfRangeKeepThePageOpen) {
  struct Case {
    qwl::UINT id;
    const wchar_t* text;
    const wchar_t* box;
  };
  const Case cases[] = {{IDC_AFRM_PERIOD, L"59", L"between 60 and 86400"},
                        {IDC_AFRM_PERIOD, L"86401", L"between 60 and 86400"},
                        {IDC_AFRM_PHASE, L"-1", L"between 0 and 86400"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    Run([&](AfrmPagePage& page) { page.SetDlgItemText(c.id, c.text); }, true, {c.box});
    EXPECT_TRUE(pageStayed);
    EXPECT_EQ(Rotation(Sent(), L"set"), std::vector<std::wstring>{});
  }
}

TEST_F(AfrmPage, TheRunningCounterIsAskedForOnlyWhileThePageShows) {
  rig.sim.SetValue(L"/par/log/rot/sc/period", L"60");
  Run([&](AfrmPagePage& page) {
    ASSERT_TRUE(Shows(page, L"7"));
    // A minute of rotation on the receiver's clock, then one forced. Most of the minute passes at
    // once: sixty polls' round trips could outlast the guard on a loaded machine (a poll that is
    // out meanwhile may fail, which keeps the last text).
    rig.clock.clock().Advance(59000);
    ASSERT_TRUE(Shows(page, L"8"));
    Sent();
    Click(page, int(IDC_AFRM_FORCE));
    EXPECT_EQ(Rotation(Sent(), L"set"), std::vector<std::wstring>{L"set,log/rot/force,on"});
    ASSERT_TRUE(Shows(page, L"9"));

    // The page is left just after a poll went out: a worker past its look at the page's state
    // when the page is left sends one more, which is no ask while the Logs page shows; the count
    // is taken once that one is through (the clock's last step may have woken the worker for it).
    NextPoll(kAfrmPageCount, AfrmPagePage::kPollPeriodMs);
    ShowPage<CExplorerLogsNewPP>();
    ASSERT_TRUE(Settle());
    const std::size_t asked = CountOf(kAfrmPageCount);
    const auto refreshes = [&] {
      const auto log = ferrox::test::Commands(rig.sim);
      return std::count_if(log.begin(), log.end(),
                           [](const std::wstring& c) { return c.rfind(L"print,/cur/file/a", 0) == 0; });
    };
    const auto before = refreshes();
    ASSERT_TRUE(PollUntil([&] { return refreshes() >= before + 3; }, CExplorerLogsNewPP::kRefreshPeriodMs));
    EXPECT_EQ(CountOf(kAfrmPageCount), asked) << "asked while the Logs page showed";

    Set(L"log/rot/count", Answer::Error());
    ShowPage<AfrmPagePage>();
    NextPoll(kAfrmPageCount, AfrmPagePage::kPollPeriodMs);
    NextPoll(kAfrmPageCount, AfrmPagePage::kPollPeriodMs);
    EXPECT_EQ(page.GetDlgItemText(IDC_AFRM_RUNNING), L"9");
  });
}

TEST_F(AfrmPage, TheLogsPageShowsThePeriodThePageHolds) {
  Run([&](AfrmPagePage& page) {
    page.SetDlgItemText(IDC_AFRM_PERIOD, L"600");
    ShowPage<CExplorerLogsNewPP>();
    auto* logs = FindPage<CExplorerLogsNewPP>(*current);
    EXPECT_EQ(logs->List().GetItemText(0, logs->Column(CExplorerLogsNewPP::COL_ROTATION_PERIOD)), L"600");
  });
}

}  // namespace
}  // namespace tessanlib::testing
