// The NTRIP sheet and its client page on a real session over a pty to the simulated receiver:
// which pages a receiver gets, the exact writes of OK (the page's, then the sheet's shared
// settings), the advanced dialog, and the client's state as the page polls it while the
// simulated receiver's client talks to a caster on loopback.
#include <qwl/combobox.h>

#include "qwl/harness/modal_script.h"
#include "support/data_folder.h"
#include "support_sim/ntrip_caster.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/NtripPS.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/Ntrip_ClientPP.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ntrip;
using qwl::testing::ModalScript;
using Log = std::vector<std::wstring>;

class NtripSheet : public SettingsPageTest {
 protected:
  NtripSheet() : SettingsPageTest("ntrip.xml") {}

  // What OK sends of the client page's own values (as the profile holds them).
  static Log PageWrites() {
    // The order counts as much as the values, since the tests compare whole logs. All ten are sent
    // even where nothing was edited, the empty proxy address and its port 0 included.
    return {L"set,ntrip/caster/addr,\"caster.example.org\"",
            L"set,ntrip/caster/port,2101",
            L"set,ntrip/caster/mountpt,\"BASE1\"",
            L"set,ntrip/caster/user,\"rover\"",
            L"set,ntrip/caster/passwd,\"secret\"",
            L"set,ntrip/caster/proxy/addr,\"\"",
            L"set,ntrip/caster/proxy/port,0",
            L"set,ntrip/caster/protocol,ntrip1",
            L"set,ntrip/caster/nmea,-1",
            L"set,ntrip/caster/init,none"};
  }
  static Log Join(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // The writes among the commands: sets and the message commands.
  static Log Writes(const Log& log) {
    Log out;
    for (const std::wstring& c : log) {
      // rfind with position 0 matches only at the very start, so a read such as print,ntrip/state
      // drops out and polling cannot disturb an exact comparison.
      if (c.rfind(L"set,", 0) == 0 || c.rfind(L"dm,", 0) == 0 || c.rfind(L"em,", 0) == 0) out.push_back(c);
    }
    return out;
  }
  // Runs the sheet on the client page: act, then OK; the writes from the page's showing on.
  Log RunClient(const std::function<void(CNtrip_ClientPP&)>& act, bool ok = true) {
    CNtripPS sheet(rig.receiver, nullptr);
    RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", ok, [&](CNtrip_ClientPP& page) { act(page); });
    return Writes(Join(pageReads, Sent()));
  }

  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};
};

TEST_F(NtripSheet, ThePagesFollowTheReceiversTrees) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::vector<std::wstring> tabs;
  };
  const Case cases[] = {
      {"client only",
       [&] {
         // With both /app trees gone only the unnumbered server is left, so its tab reads Server
         // instead of Server 1 and there is no Casters tab.
         rig.sim.RemoveValue(L"/app/ntrip/server");
         rig.sim.RemoveValue(L"/app/ntrip/caster");
       },
       {L"Client", L"Server"}},
      {"all three", [] {}, {L"Client", L"Server 1", L"Server 2", L"Server 3", L"Casters"}},
      {"the mode refused", [&] { Set(L"ntrip/mode", Answer::Error(), L"print"); }, {L"Casters"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case removes values and the last one plants a refusal, so every case starts again
    // from the whole profile with no faults. setUp has to come after both calls, or its changes
    // would be undone.
    rig.sim.LoadTree(SimProfileFile("ntrip.xml"));
    rig.sim.ClearFaults();
    c.setUp();
    CNtripPS sheet(rig.receiver, nullptr);
    std::vector<std::wstring> tabs;
    ModalScript script(env.boxes());
    script.OnDialog("CNtripPS").Do([&](qwl::Window&) { tabs = Tabs(sheet); }).Click(qwl::IDOK);
    sheet.DoModal();
    EXPECT_EQ(tabs, c.tabs);
    // Only the refused mode gives a single tab. There the client page's ten writes and the shared
    // settings must be missing from the log too, which the exact comparison shows.
    if (c.tabs.size() == 1) {
      // The caster page, shown first, writes its own four settings, which it read.
      const Log casterSettings = {L"set,/app/ntrip/caster/mode,off", L"set,/app/ntrip/caster/name,\"\"",
                                  L"set,/app/ntrip/caster/country,\"\"", L"set,/app/ntrip/caster/auth,N"};
      EXPECT_EQ(Writes(Sent()), casterSettings) << "settings never read are never written";
    }
    // Empties the log, so that this case's commands are not counted as the next one's.
    Sent();
  }
}

TEST_F(NtripSheet, OkWithNothingChangedSetsThePortsInputModeAndTheModeOnly) {
  EXPECT_EQ(RunClient([](CNtrip_ClientPP&) {}),
            Join(PageWrites(), {L"set,dev/ser/b/imode,cmd", L"set,ntrip/mode,off"}));
}

TEST_F(NtripSheet, CancelWritesNothing) {
  EXPECT_TRUE(RunClient([&](CNtrip_ClientPP& page) { Click(page, IDC_NTRIP_ENABLE); }, false).empty());
}

TEST_F(NtripSheet, MovingTheDataPortReturnsTheOldPortToCommandsAndQuiet) {
  Set(L"dev/ser/b/imode", L"rtcm3");
  rig.sim.SetValue(L"/par/out/dev/ser/b", L"{nmea/GGA={1.00,0.00,0,0x0}}");
  const Log writes = RunClient([&](CNtrip_ClientPP& page) {
    // The dialog's steps are queued before the click that opens it, because that click does not
    // return until the modal dialog has closed.
    runningScript->OnDialog("CNtrip_Client_AdvancedDlg")
        .Do([&](qwl::Window& dialog) {
          auto* ports = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(IDC_NTRIP_PORT));
          ASSERT_NE(ports, nullptr);
          ASSERT_EQ(ports->GetCount(), 2);
          EXPECT_TRUE(SelectComboItemByData(*ports, corvel::zqv::DEV_NTRIP_A));
        })
        .Click(qwl::IDOK);
    Click(page, IDC_NTRIP_ENABLE);
    Click(page, IDC_NTRIP_ADVANCED);
  });
  // The new port is stored first. Serial B then goes back to cmd and dm clears its messages; Ntrip
  // A takes over rtcm3, is cleared as well and gets the GGA message at its 1.00 period. The mode
  // comes last, so the client is switched on with its port ready.
  EXPECT_EQ(writes, Join(PageWrites(), {L"set,ntrip/data/port,/dev/ntrip/a", L"set,dev/ser/b/imode,cmd",
                                        L"dm,/dev/ser/b", L"set,dev/ntrip/a/imode,rtcm3", L"dm,/dev/ntrip/a",
                                        L"em,/dev/ntrip/a,nmea/GGA:{1.00,0.00,0,0x0}", L"set,ntrip/mode,on"}));
}

TEST_F(NtripSheet, TheAdvancedDialogEditsTheGgaPeriod) {
  const Log writes = RunClient([&](CNtrip_ClientPP& page) {
    // The first OK, with 86401, is refused and leaves the dialog open, so the script can type 3600
    // and click OK again.
    runningScript->OnDialog("CNtrip_Client_AdvancedDlg")
        .Do([&](qwl::Window& dialog) {
          EXPECT_TRUE(Checked(dialog, IDC_NTRIP_NMEA_NONE));
          EXPECT_EQ(dialog.GetDlgItemText(IDC_NTRIP_NMEA_PERIOD), L"1");
          EXPECT_FALSE(dialog.GetDlgItem(IDC_NTRIP_NMEA_PERIOD)->IsWindowVisible());
          Click(dialog, IDC_NTRIP_NMEA_PERIODIC);
          EXPECT_TRUE(dialog.GetDlgItem(IDC_NTRIP_NMEA_PERIOD)->IsWindowVisible());
        })
        .SetText(IDC_NTRIP_NMEA_PERIOD, L"86401")
        .Click(qwl::IDOK)
        .SetText(IDC_NTRIP_NMEA_PERIOD, L"3600")
        .Click(qwl::IDOK);
    runningScript->OnMessageBox(qwl::IDOK);
    Click(page, IDC_NTRIP_ENABLE);
    Click(page, IDC_NTRIP_ADVANCED);
  });
  EXPECT_EQ(std::count(writes.begin(), writes.end(), L"set,ntrip/caster/nmea,3600"), 1);
  // The box names the limit, 86400 seconds or one day, so 86401 is the smallest whole period over
  // it.
  EXPECT_EQ(BoxesWith(L"86400"), 1) << "a period out of range is refused";
}

TEST_F(NtripSheet, AnInputModeTheListLacksIsKept) {
  rig.sim.RemoveValue(L"/par/rover/mode/auto");
  Set(L"dev/ser/b/imode", L"auto");
  const Log writes = RunClient([&](CNtrip_ClientPP& page) {
    auto* modes = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_NTRIP_IMODE));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->GetCurSel(), -1);
    EXPECT_EQ(modes->GetCount(), 12) << "no Auto, no SNP";
  });
  // Nothing was selected, yet auto is written back as it was read, not replaced by an empty value
  // or the list's first mode.
  EXPECT_EQ(writes, Join(PageWrites(), {L"set,dev/ser/b/imode,auto", L"set,ntrip/mode,off"}));
}

TEST_F(NtripSheet, AClientOffLeavesThePageDisabledAndUnpolled) {
  RunClient(
      [&](CNtrip_ClientPP& page) {
        EXPECT_FALSE(Checked(page, IDC_NTRIP_ENABLE));
        for (const int id : {IDC_NTRIP_CASTER, IDC_NTRIP_USER, IDC_NTRIP_IMODE, IDC_NTRIP_STATE}) {
          EXPECT_FALSE(Enabled(page, id)) << id;
        }
        Click(page, IDC_NTRIP_ENABLE);
        EXPECT_TRUE(Enabled(page, IDC_NTRIP_STATE));
        EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_CASTER), L"caster.example.org : 2101");
      },
      false);
  // The box was ticked after the page opened, but with the receiver's mode off and the sheet
  // cancelled no state is asked for.
  EXPECT_EQ(CountOf(L"print,ntrip/state"), 0u);
}

TEST_F(NtripSheet, TheStateTextsAreTranslatedAndOthersShownAsReceived) {
  EXPECT_EQ(CNtrip_ClientPP::StateText(L"off"), L"Ntrip is disabled");
  EXPECT_EQ(CNtrip_ClientPP::StateText(L"wait"), L"Trying to connect");
  EXPECT_EQ(CNtrip_ClientPP::StateText(L"data"), L"Getting corrections");
  EXPECT_EQ(CNtrip_ClientPP::StateText(L"sleep"), L"Unable to connect");
  EXPECT_EQ(CNtrip_ClientPP::StateText(L""), L"");
  EXPECT_EQ(CNtrip_ClientPP::StateText(L"busy"), L"busy");
}

// The simulated receiver's client against a caster on loopback: the page that opens while it runs
// shows its state, and the caster's going away.
TEST_F(NtripSheet, TheClientGetsCorrectionsAndReportsTheCasterGone) {
  ferrox::test::NtripTestCaster caster("STR;MP1;Frankfurt;RTCM 3.2;1004(1);2;GPS;NET;DEU;50.09;8.66;0;0;gen;none;B;N;9600;\r\n");
  // The length 8 is spelled out because the data has zero bytes: built from the literal alone, the
  // string would end before the first one and hold a single byte.
  caster.AddMountpoint("MP1", "cm92ZXI6c2VjcmV0", std::string("\xD3\x00\x02\x3E\xC0\x00\x00\x00", 8));
  Set(L"ntrip/caster/addr", L"127.0.0.1");
  Set(L"ntrip/caster/port", Answer::Value(std::to_wstring(caster.Port())));
  Set(L"ntrip/caster/mountpt", L"MP1");
  // This first run switches the client on through OK. The second run below then opens its page on
  // a client already at work, the case in which the page polls.
  RunClient([&](CNtrip_ClientPP& page) { Click(page, IDC_NTRIP_ENABLE); });
  ASSERT_TRUE(RunUntil([&] { return rig.sim.GetValue(L"/par/ntrip/state") == L"data"; }));
  EXPECT_EQ(caster.Requests(),
            (std::vector<std::string>{"GET /MP1 HTTP/1.0\r\nUser-Agent: NTRIP FerroxSimulator/1.0\r\n"
                                      "Authorization: Basic cm92ZXI6c2VjcmV0\r\n\r\n"}));
  RunClient(
      [&](CNtrip_ClientPP& page) {
        EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_NTRIP_STATE) == L"Getting corrections"; }));
        caster.Stop();
        // Waits until the receiver itself has seen the loss before the next poll is let through; a
        // poll sent earlier could still fetch data.
        ASSERT_TRUE(RunUntil([&] { return rig.sim.GetValue(L"/par/ntrip/state") == L"sleep"; }));
        NextPoll(L"print,ntrip/state", CNtrip_ClientPP::kPollMs);
        EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_NTRIP_STATE) == L"Unable to connect"; }));
        EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_NTRIP_ERROR) == L"caster closed the connection"; }));
      },
      false);
}

TEST_F(NtripSheet, ARefusedWriteIsReportedWithoutThePasswordAndStopsTheWrites) {
  // Only the set is refused. Reading the password still works, so the sheet opens and the fault
  // shows at OK.
  Set(L"ntrip/caster/passwd", Answer::Error(), L"set");
  CNtripPS sheet(rig.receiver, nullptr);
  EXPECT_EQ(RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", true, [](CNtrip_ClientPP&) {}, {L"line 206"}),
            qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"secret"), 0);
  const Log writes = Writes(Sent());
  ASSERT_FALSE(writes.empty());
  // The password is the fifth of the ten page writes, so the log ends there and the proxy,
  // protocol and later settings never go out.
  EXPECT_EQ(writes.back().rfind(L"set,ntrip/caster/passwd,", 0), 0u) << "nothing after the refused write";
}

TEST_F(NtripSheet, AReceiverThatStopsAnsweringAsTheSheetOpensIsReportedAndNothingShows) {
  // No reply comes at all, unlike an error, so only the timeout ends this read.
  Set(L"ntrip/data/port", Answer::Silent(), L"print");
  // The rig's clock stands still unless it is moved, so the runner has to be in place before
  // DoModal, or the wait for the reply would not run out.
  TimeRunner time(rig.clock.clock(), UntilBox(L"print,ntrip/data/port"));
  qwl::testing::ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"NtripPS, line 82");
  CNtripPS sheet(rig.receiver, nullptr);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  // A failed opening must not leave the cache on for whoever uses the receiver next.
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

TEST_F(NtripSheet, ARefusedSharedWriteIsReportedAndTheRestIsNotSent) {
  // The page's own writes pass and the refusal falls in the sheet's shared settings, of which the
  // input mode precedes the mode.
  Set(L"dev/ser/b/imode", Answer::Error(), L"set");
  CNtripPS sheet(rig.receiver, nullptr);
  EXPECT_EQ(RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", true, [](CNtrip_ClientPP&) {}, {L"NtripPS, line 127"}),
            qwl::IDCANCEL);
  EXPECT_FALSE(Got(L"set,ntrip/mode,off")) << "the mode comes after the refused input mode";
}

TEST_F(NtripSheet, TheLauncherRunsTheSheet) {
  ModalScript script(env.boxes());
  // Cancel is what the launcher has to hand back: the sheet's own result.
  script.OnDialog("CNtripPS").Click(qwl::IDCANCEL);
  EXPECT_EQ(run_NtripPS(rig.receiver, nullptr), qwl::IDCANCEL);
}

}  // namespace
}  // namespace tessanlib::testing
