// The client page's "Source Table" dialog on a real session over a pty to the simulated receiver,
// whose client fetches the table from a caster on loopback: the exact switch and restore of the
// receiver's NTRIP settings around the read, the list, the input mode a stream sets, and what a
// user sees when the caster cannot be reached, the read stalls, the user cancels, or the receiver
// refuses to take its settings back.
#include <qwl/combobox.h>
#include <qwl/listctrl.h>

#include "pellard/thread.h"
#include "qwl/harness/modal_script.h"
#include "support/data_folder.h"
#include "support_sim/ntrip_caster.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/ntrip/NtripPS.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/Ntrip_ClientPP.h"
#include "tessanlib/ntrip/Ntrip_Client_SelectMountpointDlg.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ntrip;
using qwl::testing::DialogStep;
using Log = std::vector<std::wstring>;

constexpr char kMountpointTable[] =
    "CAS;127.0.0.1;2101;Test;op;0;DEU;50.1;8.7;http://example.org\r\n"
    "STR;MP1;Frankfurt;RTCM 3.2;1004(1),1077(1);2;GPS+GLO;NET;DEU;50.09;8.66;0;0;gen;none;B;N;9600;misc\r\n"
    "STR;MP2;Kassel;CMR+;;3;GPS;NET;XYZ;;;1;1;gen;none;X;Y;4800;;extra;fields\r\n";

class Mountpoint : public SettingsPageTest {
 protected:
  // The receiver's client was on and names a caster port where nothing listens.
  Mountpoint() : SettingsPageTest("ntrip.xml") {
    Set(L"ntrip/mode", L"on");
    Set(L"ntrip/caster/addr", L"127.0.0.1");
    Set(L"ntrip/caster/port", L"1");
  }

  // The commands that change the receiver, and the table's read.
  static Log Trace(const Log& log) {
    Log out;
    for (const std::wstring& c : log) {
      if (c.rfind(L"set,", 0) == 0 || c == L"print,ntrip/caster/table") out.push_back(c);
    }
    return out;
  }
  // The trace around the read when the page names the receiver's caster on another port (0: on
  // the receiver's own, receiverPort); then the receiver's values back.
  static Log AroundTheRead(std::uint16_t pagePort, std::uint16_t receiverPort = 1, bool modeWasOn = true) {
    Log log;
    if (modeWasOn) log.push_back(L"set,ntrip/mode,off");
    if (pagePort != 0) log.push_back(L"set,ntrip/caster/port," + std::to_wstring(pagePort));
    log.push_back(L"print,ntrip/caster/table");
    log.push_back(L"set,ntrip/caster/addr,\"127.0.0.1\"");
    log.push_back(L"set,ntrip/caster/port," + std::to_wstring(receiverPort));
    log.push_back(L"set,ntrip/caster/proxy/addr,\"\"");
    log.push_back(L"set,ntrip/caster/proxy/port,0");
    if (modeWasOn) log.push_back(L"set,ntrip/mode,on");
    return log;
  }
  // Waits until the list holds the table's two streams and the worker has put the settings back.
  void AwaitTable(qwl::Window& dialog) {
    ASSERT_TRUE(RunUntil([&] { return ListOf(dialog).GetItemCount() == 2 && WorkerEnded(dialog); }));
  }
  DialogStep::Action ChooseOnceRead(int row) {
    return [this, row](qwl::Window& dialog) {
      AwaitTable(dialog);
      Choose(dialog, row);
    };
  }
  // Selects the row as a tap does; the caption's OK follows.
  void Choose(qwl::Window& dialog, int row) {
    auto& table = static_cast<CNtrip_Client_SelectMountpointDlg&>(dialog);
    table.List().SetItemState(row, qwl::LVIS_FOCUSED | qwl::LVIS_SELECTED, qwl::LVIS_FOCUSED | qwl::LVIS_SELECTED);
    EXPECT_TRUE(RunUntil([&] { return table.GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK) != 0; }));
  }

  // On the client page: the caster's port set to port through the caster dialog (0: left), then
  // the table dialog opened; its step for the test to go on with. What the dialog sent is in
  // dialogLog once the sheet is over.
  DialogStep& OpenTable(CNtrip_ClientPP& page, std::uint16_t port) {
    if (!Checked(page, IDC_NTRIP_ENABLE)) Click(page, IDC_NTRIP_ENABLE);
    if (port != 0) {
      runningScript->OnDialog("CIPv4Dlg").SetText(tessanlib::network::IDC_PORT, std::to_wstring(port)).Command(qwl::IDOK);
      Click(page, IDC_NTRIP_CASTER_EDIT);
    }
    Sent();
    DialogStep& step = runningScript->OnDialog("CNtrip_Client_SelectMountpointDlg");
    return step;
  }
  void Open(CNtrip_ClientPP& page) {
    if (!Checked(page, IDC_NTRIP_ENABLE)) Click(page, IDC_NTRIP_ENABLE);
    Click(page, IDC_NTRIP_MOUNTPT_PICK);
    dialogLog = Trace(Sent());
  }
  // The worker is done once the last of its restore arrived and it has ended.
  static bool WorkerEnded(qwl::Window& dialog) {
    return static_cast<CNtrip_Client_SelectMountpointDlg&>(dialog).GetBackgroundTaskExitCode() !=
           pellard::STILL_ACTIVE;
  }
  static qwl::ListCtrl& ListOf(qwl::Window& dialog) {
    return static_cast<CNtrip_Client_SelectMountpointDlg&>(dialog).List();
  }

  Log dialogLog;
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};
};

TEST_F(Mountpoint, TheTableIsReadForThePagesCasterAndTheReceiversSettingsComeBack) {
  ferrox::test::NtripTestCaster caster(kMountpointTable);
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", true, [&](CNtrip_ClientPP& page) {
    OpenTable(page, caster.Port())
        .Do([&](qwl::Window& dialog) {
          AwaitTable(dialog);
          qwl::ListCtrl& list = ListOf(dialog);
          EXPECT_EQ(list.GetItemText(0, 7), L"Germany");
          EXPECT_EQ(list.GetItemText(0, 4), L"L1+L2");
          EXPECT_EQ(list.GetItemText(1, 7), L"XYZ");
          EXPECT_EQ(list.GetItemText(1, 14), L"None");
          EXPECT_EQ(list.GetItemText(1, 17), L"") << "fields past the last column dropped";
          EXPECT_FALSE(static_cast<CNtrip_Client_SelectMountpointDlg&>(dialog).GetCaptionCtrl().IsButtonEnabled(
              pellard::CCaptionCtrl::kButtonOK));
          Choose(dialog, 0);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    Open(page);
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_MOUNTPT), L"MP1");
  });
  EXPECT_EQ(dialogLog, AroundTheRead(caster.Port()));
  // (The client the sheet switches on afterwards asks for its stream too.)
  ASSERT_FALSE(caster.Requests().empty());
  EXPECT_EQ(caster.Requests().front(),
            "GET / HTTP/1.0\r\nUser-Agent: NTRIP FerroxSimulator/1.0\r\nAuthorization: Basic cm92ZXI6c2VjcmV0\r\n\r\n");
  const Log writes = Trace(Sent());
  EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,ntrip/caster/mountpt,\"MP1\""), writes.end());
  EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,dev/ser/b/imode,rtcm3"), writes.end())
      << "RTCM 3 on firmware 5.4";
}

TEST_F(Mountpoint, ACmrStreamSetsCmrAndTheSameCasterWritesOnlyTheMode) {
  ferrox::test::NtripTestCaster caster(kMountpointTable);
  Set(L"ntrip/caster/port", Answer::Value(std::to_wstring(caster.Port())));
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", true, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 0)
        .Do(ChooseOnceRead(1))
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    Open(page);
    auto* modes = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_NTRIP_IMODE));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(static_cast<int>(modes->GetItemData(modes->GetCurSel())), corvel::zqv::IMode::cmr);
  });
  EXPECT_EQ(dialogLog, AroundTheRead(0, caster.Port()));
  const Log writes = Trace(Sent());
  EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,dev/ser/b/imode,cmr"), writes.end());
}

TEST_F(Mountpoint, AnUnreachableCasterIsReportedAndTheSettingsComeBack) {
  Set(L"ntrip/mode", L"off");
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", false, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 0).EndsByItself();
    runningScript->OnMessageBox(qwl::IDOK, L"caster unreachable");
    Open(page);
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_MOUNTPT), L"BASE1");
  });
  EXPECT_EQ(dialogLog, AroundTheRead(0, 1, false)) << "no mode command for a client that was off";
  EXPECT_EQ(BoxesWith(L"Ntrip_Client_SelectMountpointDlg, line 222"), 1);
}

TEST_F(Mountpoint, CancelDuringTheReadRestoresWithoutABox) {
  Set(L"ntrip/caster/table", Answer::Silent(), L"print");
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", false, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 0)
        .Do([&](qwl::Window&) { ASSERT_TRUE(RunUntil([&] { return Got(L"print,ntrip/caster/table"); })); })
        .Command(qwl::IDCANCEL);
    Open(page);
  });
  EXPECT_EQ(dialogLog, AroundTheRead(0));
  EXPECT_EQ(env.boxes().Boxes().size(), 0u);
}

TEST_F(Mountpoint, AStalledReadEndsAfterAMinuteWithTheTimeOut) {
  Set(L"ntrip/caster/table", Answer::Silent(), L"print");
  CNtripPS sheet(rig.receiver, nullptr);
  std::optional<TimeRunner> time;
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", false, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 0).EndsByItself();
    runningScript->OnMessageBox(qwl::IDOK, L"timeout period expired");
    // Time runs from the read to its time-out and never as far as the restore's own bound (which
    // starts when the read has failed), so the restore's commands are not overtaken by it.
    pellard::ManualClock& clock = rig.clock.clock();
    const std::uint64_t start = clock.NowMs();
    time.emplace(clock, [&] { return Got(L"print,ntrip/caster/table"); },
                 start + corvel::mate::kSourceTableTimeoutMs + CNtrip_Client_SelectMountpointDlg::kRestoreTimeoutMs / 2);
    Open(page);
    time.reset();
  });
  EXPECT_EQ(dialogLog, AroundTheRead(0));
}

TEST_F(Mountpoint, ARestoreTheReceiverRefusesIsReported) {
  Set(L"ntrip/caster/port", Answer::Error(), L"set");
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", false, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 2101).EndsByItself();
    runningScript->OnMessageBox(qwl::IDOK, L"busy");
    runningScript->OnMessageBox(qwl::IDOK, L"The receiver's NTRIP settings could not be restored");
    Open(page);
  });
  EXPECT_EQ(Trace(dialogLog).back(), L"set,ntrip/mode,on") << "the rest is still put back";
}

TEST_F(Mountpoint, ClosingWhileTheReadWaitsShowsTheRestoreBoxOnceTheRestoreIsOver) {
  Set(L"ntrip/caster/table", Answer::Silent(), L"print");
  Set(L"ntrip/caster/port", Answer::Error(), L"set");
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", false, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 0)
        .Do([&](qwl::Window&) { ASSERT_TRUE(RunUntil([&] { return Got(L"print,ntrip/caster/table"); })); })
        .Command(qwl::IDCANCEL);
    runningScript->OnMessageBox(qwl::IDOK, L"The receiver's NTRIP settings could not be restored");
    Open(page);
  });
  EXPECT_EQ(dialogLog, AroundTheRead(0)) << "the refused value does not keep the rest from going back";
  EXPECT_EQ(BoxesWith(L"could not be restored"), 1);
}

TEST_F(Mountpoint, AReceiverThatFallsSilentGetsOneRestoreCommandAndTheBoxAfterOneTimeOut) {
  Set(L"ntrip/caster/table", Answer::Silent(), L"print");
  Set(L"ntrip/caster", Answer::Silent(), L"set");  // no value of the connection goes back
  CNtripPS sheet(rig.receiver, nullptr);
  std::uint64_t moved = 0;
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", false, [&](CNtrip_ClientPP& page) {
    std::optional<TimeRunner> time;
    OpenTable(page, 0)
        .Do([&](qwl::Window&) {
          ASSERT_TRUE(RunUntil([&] { return Got(L"print,ntrip/caster/table"); }));
          time.emplace(rig.clock.clock(), UntilBox(L"set,ntrip/caster/addr,\"127.0.0.1\""));
        })
        .Command(qwl::IDCANCEL);
    runningScript->OnMessageBox(qwl::IDOK, L"The receiver's NTRIP settings could not be restored");
    Open(page);
    moved = time ? time->Moved() : 0;
  });
  Log expected = AroundTheRead(0);
  expected.resize(3);  // the mode off, the read, the first value back
  EXPECT_EQ(dialogLog, expected) << "no command after the unanswered one";
  EXPECT_GE(moved, CNtrip_Client_SelectMountpointDlg::kRestoreTimeoutMs) << "the box came once the time-out passed";
  EXPECT_EQ(BoxesWith(L"did not stop in time"), 0);
}

TEST_F(Mountpoint, AFirmwareReadThatFailsKeepsTheInputMode) {
  ferrox::test::NtripTestCaster caster(kMountpointTable);
  Set(L"ntrip/caster/port", Answer::Value(std::to_wstring(caster.Port())));
  Set(L"rcv/ver/main", Answer::Error(), L"print");
  CNtripPS sheet(rig.receiver, nullptr);
  RunSheetPage<CNtrip_ClientPP>(sheet, "CNtripPS", true, [&](CNtrip_ClientPP& page) {
    OpenTable(page, 0)
        .Do(ChooseOnceRead(0))
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    runningScript->OnMessageBox(qwl::IDOK, L"busy");
    Open(page);
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_MOUNTPT), L"MP1");
  });
  const Log writes = Trace(Sent());
  EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,dev/ser/b/imode,cmd"), writes.end());
}

}  // namespace
}  // namespace tessanlib::testing
