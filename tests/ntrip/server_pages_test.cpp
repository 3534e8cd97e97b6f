// The NTRIP sheet's server pages on a real session over a pty to the simulated receiver: the exact
// writes of OK (a numbered server's parameters, its port's messages and its switch last; the first
// server's parameters and the sheet's shared settings), the first server's "Enable" over the
// shared mode, its advanced dialog's ports, the faults of reading and writing, and the servers
// uploading to the recording caster on loopback.
#include <qwl/combobox.h>

#include "qwl/harness/modal_script.h"
#include "simulator/lib/ntrip/ntripclient.h"
#include "simulator/lib/ntrip/ntripserver.h"
#include "simulator/lib/ntrip/ntripwire.h"
#include "simulator/lib/ntrip/rtcm3frame.h"
#include "support/data_folder.h"
#include "support_sim/ntrip_caster.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/ntrip/NtripPS.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/NtripServerResources.h"
#include "tessanlib/ntrip/Ntrip_ServerLegacyPP.h"
#include "tessanlib/ntrip/Ntrip_ServerPP.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ntrip;
using Log = std::vector<std::wstring>;

constexpr wchar_t kTwoMessages[] = L"{rtcm3/1004={1.00,0.00,0,0x0},rtcm3/1006={1.00,0.00,0,0x0}}";

class ServerPages : public SettingsPageTest {
 protected:
  ServerPages() : SettingsPageTest("ntrip.xml") {
    // Every server's caster on loopback: a server the receiver starts fails at once, or talks to
    // the test's caster, never to a name to look up.
    for (const wchar_t* folder : {L"/par/ntrip/server/", L"/app/ntrip/server/1/", L"/app/ntrip/server/2/"}) {
      rig.sim.SetValue(std::wstring(folder) + L"addr", L"127.0.0.1");
      rig.sim.SetValue(std::wstring(folder) + L"port", L"1");
    }
  }

  // Runs the sheet on the page of type P: act, then OK (ok); the writes from the page's showing on,
  // but the client page's own (the sheet's first page, shown as it opens; its tests are its own).
  template <class P>
  Log Run(const std::function<void(P&)>& act, bool ok = true, const std::vector<std::wstring>& boxes = {}) {
    CNtripPS sheet(rig.receiver, nullptr);
    result = RunSheetPage<P>(sheet, "CNtripPS", ok, act, boxes);
    Log all = pageReads;
    for (const std::wstring& c : Sent()) all.push_back(c);
    Log writes = WritesOf(all);
    std::erase_if(writes, [](const std::wstring& c) { return c.rfind(L"set,ntrip/caster/", 0) == 0; });
    return writes;
  }
  static Log Server1Writes(const wchar_t* protocol = L"ntrip1") {
    return {L"set,/app/ntrip/server/1/addr,\"127.0.0.1\"",
            L"set,/app/ntrip/server/1/port,1",
            L"set,/app/ntrip/server/1/mountpt/name,\"BASE2\"",
            L"set,/app/ntrip/server/1/mountpt/descr,\"\"",
            L"set,/app/ntrip/server/1/user,\"base\"",
            L"set,/app/ntrip/server/1/passwd,\"upload\"",
            L"set,/app/ntrip/server/1/proxy/addr,\"\"",
            L"set,/app/ntrip/server/1/proxy/port,0",
            std::wstring(L"set,/app/ntrip/server/1/protocol,") + protocol};
  }
  static qwl::ComboBox& Combo(qwl::Window& window, int id) { return *dynamic_cast<qwl::ComboBox*>(window.GetDlgItem(id)); }
  // The caster of a server, and the receiver's first server sending what the data port sends.
  void UseCaster(const std::wstring& folder, std::uint16_t port) {
    rig.sim.SetValue(folder + L"port", std::to_wstring(port));
  }
  // The message ids the caster got under the mountpoint, each as often as it came.
  std::map<unsigned, int> FramesAt(const ferrox::test::NtripTestCaster& caster, const std::string& mountpoint) {
    std::map<unsigned, int> count;
    for (const unsigned id : ferrox::sim::rtcm3::FrameIds(caster.Uploaded(mountpoint))) ++count[id];
    return count;
  }

  int result = 0;
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};
};

TEST_F(ServerPages, ANumberedServersOkWritesEveryValueThenItsMessagesAndItsSwitchLast) {
  rig.sim.SetValue(L"/par/out/dev/ntrip/b", kTwoMessages);
  const Log writes = Run<CNtrip_ServerPP>([&](CNtrip_ServerPP& page) {
    EXPECT_FALSE(Checked(page, IDC_NTRIP_SRV_ENABLE));
    EXPECT_FALSE(Enabled(page, IDC_NTRIP_SRV_OUTPUT_EDIT));
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_SRV_CASTER), L"127.0.0.1 : 1");
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_SRV_OUTPUT), L"RTCM 3.0;1004(1),1006(1)");
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_SRV_STATE), L"");
  });
  Log expected = Server1Writes();
  for (const wchar_t* c : {L"dm,/dev/ntrip/b", L"em,/dev/ntrip/b,rtcm3/1004:{1.00,0.00,0,0x0}",
                           L"em,/dev/ntrip/b,rtcm3/1006:{1.00,0.00,0,0x0}", L"set,/app/ntrip/server/1/mode,off",
                           // the sheet's own; the pages never shown (the first server, server 2) send nothing
                           L"set,dev/ser/b/imode,cmd", L"set,ntrip/mode,off"}) {
    expected.push_back(c);
  }
  EXPECT_EQ(writes, expected);
}

TEST_F(ServerPages, AProtocolOutsideTheListShowsAsVersionOneAndIsWrittenSo) {
  rig.sim.SetValue(L"/app/ntrip/server/1/protocol", L"quic");
  const Log writes = Run<CNtrip_ServerPP>([&](CNtrip_ServerPP& page) {
    qwl::ComboBox& protocols = Combo(page, IDC_NTRIP_SRV_PROTOCOL);
    EXPECT_EQ(protocols.GetCount(), 5);
    EXPECT_EQ(protocols.GetLBText(protocols.GetCurSel()), L"Ntrip v1.0");
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_SRV_OUTPUT), L"") << "an empty list shows nothing";
  });
  EXPECT_EQ(std::count(writes.begin(), writes.end(), L"set,/app/ntrip/server/1/protocol,ntrip1"), 1);
}

TEST_F(ServerPages, TheFirstServersEnableTurnsTheSharedModeToServerAndBackToOff) {
  struct Case {
    const wchar_t* mode;  // as the receiver has it
    int clicks;
    bool checked;  // "Enable" at the start
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"on", 1, false, L"set,ntrip/mode,server"},
      {L"on", 2, false, L"set,ntrip/mode,off"},
      {L"off", 0, false, L"set,ntrip/mode,off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.mode).toUtf8() + " " + std::to_string(c.clicks));
    Set(L"ntrip/mode", c.mode);
    const std::size_t polls = CountOf(L"print,ntrip/state");
    const Log writes = Run<CNtrip_ServerLegacyPP>([&](CNtrip_ServerLegacyPP& page) {
      EXPECT_EQ(Checked(page, IDC_NTRIP_SRV_ENABLE), c.checked);
      for (int i = 0; i < c.clicks; ++i) Click(page, IDC_NTRIP_SRV_ENABLE);
      EXPECT_EQ(Enabled(page, IDC_NTRIP_SRV_CASTER), c.clicks % 2 == 1) << "the enable rule follows the box";
    });
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), L"set,ntrip/server/addr,\"127.0.0.1\"");
    EXPECT_EQ(writes.back(), c.written);
    // (a client that was on has the client page watch it)
    if (std::wstring_view(c.mode) == L"off") {
      EXPECT_EQ(CountOf(L"print,ntrip/state"), polls) << "no server ran: nothing to watch";
    }
    rig.sim.NtripServer(0).Stop();
    rig.sim.Ntrip().Stop();
  }
}

TEST_F(ServerPages, TheFirstServersAdvancedDialogOffersTheDataPortAndNtripA) {
  struct Case {
    const wchar_t* dataPort;
    std::vector<std::wstring> ports;
  };
  const Case cases[] = {{L"dev/ntrip/a", {L"Ntrip A"}}, {L"dev/ser/b", {L"Ntrip A", L"Serial B"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.dataPort).toUtf8());
    Set(L"ntrip/data/port", c.dataPort);
    Run<CNtrip_ServerLegacyPP>(
        [&](CNtrip_ServerLegacyPP& page) {
          runningScript->OnDialog("CNtrip_Server_AdvancedDlg")
              .Do([&](qwl::Window& dialog) {
                std::vector<std::wstring> texts;
                qwl::ComboBox& ports = Combo(dialog, IDC_NTRIP_SERVER_PORT);
                for (int i = 0; i < ports.GetCount(); ++i) texts.push_back(ports.GetLBText(i));
                EXPECT_EQ(texts, c.ports);
              })
              .Click(qwl::IDCANCEL);
          Click(page, IDC_NTRIP_SRV_ENABLE);
          Click(page, IDC_NTRIP_SRV_ADVANCED);
        },
        false);
  }
}

TEST_F(ServerPages, ANewDataPortTakesTheSheetsMessagesAndTheDescriptionComesBack) {
  rig.sim.SetValue(L"/par/out/dev/ser/b", L"{rtcm3/1004={1.00,0.00,0,0x0}}");
  const Log writes = Run<CNtrip_ServerLegacyPP>([&](CNtrip_ServerLegacyPP& page) {
    runningScript->OnDialog("CNtrip_Server_AdvancedDlg")
        .Do([&](qwl::Window& dialog) { EXPECT_TRUE(SelectComboItemByData(Combo(dialog, IDC_NTRIP_SERVER_PORT), corvel::zqv::DEV_NTRIP_A)); })
        .SetText(IDC_NTRIP_SERVER_DESCR, L"roof")
        .Click(qwl::IDOK);
    Click(page, IDC_NTRIP_SRV_ENABLE);
    Click(page, IDC_NTRIP_SRV_ADVANCED);
    EXPECT_EQ(page.GetDlgItemText(IDC_NTRIP_SRV_OUTPUT), L"RTCM 3.0;1004(1)");
  });
  const auto at = [&](const wchar_t* c) { return std::find(writes.begin(), writes.end(), c) - writes.begin(); };
  EXPECT_LT(at(L"set,ntrip/server/mountpt/descr,\"roof\""), at(L"set,ntrip/server/protocol,ntrip1"));
  EXPECT_LT(at(L"set,ntrip/data/port,/dev/ntrip/a"), at(L"em,/dev/ntrip/a,rtcm3/1004:{1.00,0.00,0,0x0}"));
  EXPECT_LT(at(L"em,/dev/ntrip/a,rtcm3/1004:{1.00,0.00,0,0x0}"), static_cast<long>(writes.size()));
  EXPECT_EQ(writes.back(), L"set,ntrip/mode,server");
}

TEST_F(ServerPages, ASwitchReplyOtherThanOnOrOffEndsTheSheetWritingNothing) {
  rig.sim.SetValue(L"/app/ntrip/server/1/mode", L"maybe");
  const Log writes = Run<CNtrip_ServerPP>([](CNtrip_ServerPP&) {}, false, {L"Ntrip_ServerPP, line 172"});
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_FALSE(pageStayed) << "the sheet closes by itself";
  EXPECT_EQ(BoxesWith(L"value out of range"), 1);
  EXPECT_TRUE(writes.empty());
}

TEST_F(ServerPages, ARefusedWriteIsReportedWithoutThePasswordAndStopsTheWrites) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/app/ntrip/server/1/passwd", L"set", L"{3,,busy}"));
  const Log writes = Run<CNtrip_ServerPP>([](CNtrip_ServerPP&) {}, true, {L"Ntrip_ServerPP, line 247"});
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"upload"), 0);
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back(), L"set,/app/ntrip/server/1/passwd,\"upload\"") << "nothing after the refused write";
}

// Server 1 switched on through its page sends its port's two RTCM 3 messages to the caster under
// its mountpoint and password; the first server's page, opened while that server runs, watches
// its state with two commands a poll.
TEST_F(ServerPages, TheServersUploadTheirPortsMessagesToTheCaster) {
  ferrox::test::NtripTestCaster caster("");
  caster.AddUpload("BASE2", "upload", ferrox::sim::ntrip::Base64("base:upload"));
  caster.AddUpload("BASE", "upload", ferrox::sim::ntrip::Base64("base:upload"));
  UseCaster(L"/app/ntrip/server/1/", caster.Port());
  UseCaster(L"/par/ntrip/server/", caster.Port());
  rig.sim.SetValue(L"/par/out/dev/ntrip/b", kTwoMessages);
  Run<CNtrip_ServerPP>([&](CNtrip_ServerPP& page) { Click(page, IDC_NTRIP_SRV_ENABLE); });
  ASSERT_TRUE(RunUntil([&] { return rig.sim.GetValue(L"/app/ntrip/server/1/state") == L"data"; }));
  // Three seconds of the receiver's time, a second at a time once the frames due have gone.
  pellard::ManualClock& clock = rig.clock.clock();
  for (int second = 1; second <= 3; ++second) {
    ASSERT_TRUE(RunUntil([&] { return rig.sim.NtripServer(1).FramesSent() >= 2u * static_cast<unsigned>(second); }));
    clock.Advance(1000);
  }
  ASSERT_TRUE(RunUntil([&] { return FramesAt(caster, "BASE2")[1006] >= 3; }));
  EXPECT_GE(FramesAt(caster, "BASE2")[1004], 3);
  EXPECT_EQ(caster.Requests().front(), "SOURCE upload /BASE2\r\nSource-Agent: NTRIP FerroxSimulator/1.0\r\n\r\n");

  Set(L"ntrip/mode", L"server");
  Run<CNtrip_ServerLegacyPP>([&](CNtrip_ServerLegacyPP& page) { EXPECT_TRUE(Checked(page, IDC_NTRIP_SRV_ENABLE)); });
  ASSERT_TRUE(RunUntil([&] { return rig.sim.GetValue(L"/par/ntrip/state") == L"data"; }));
  Run<CNtrip_ServerLegacyPP>(
      [&](CNtrip_ServerLegacyPP& page) {
        EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_NTRIP_SRV_STATE) == L"Getting corrections"; }));
        Sent();
        for (int i = 0; i < 3; ++i) NextPoll(L"print,ntrip/state", CNtrip_ServerLegacyPP::kPollMs);
        // Each period's poll is the state, then the error, and nothing else.
        const Log poll = Sent();
        ASSERT_GE(poll.size(), 3u);
        for (std::size_t i = 1; i < poll.size(); ++i) {
          EXPECT_NE(poll[i], poll[i - 1]) << i;
          EXPECT_TRUE(poll[i] == L"print,ntrip/state" || poll[i] == L"print,ntrip/error") << i;
        }
      },
      false);
  rig.sim.NtripServer(0).Stop();
  rig.sim.NtripServer(1).Stop();
}

}  // namespace
}  // namespace tessanlib::testing
