// The status sheet on a real receiver over a pty to the simulated receiver: the pages chosen by
// the receiver's answers, the commands on opening and closing, and the listeners' notices.
#include <algorithm>
#include <optional>

#include "qwl/help.h"
#include "pellard/timeouts.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/livepump.h"
#include "status_pages_rig.h"
#include "support_windows/receiver_window_rig.h"
#include "support_windows/ui_gap_watch.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;
using qwl::testing::ModalScript;

// The rig and env members used by the tests come from ReceiverWindowTest; folder is built with the
// fixture, so the data files are in place before SetUp and before a test body creates a sheet.
class StatusSheet : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }

  // The tab texts of the sheet's pages, in order.
  static std::vector<std::wstring> Tabs(CReceiverStatusPS& sheet) {
    std::vector<std::wstring> tabs;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      qwl::PropertyPage* p = sheet.GetPage(i);
      // A page with PSP_USETITLE carries its tab text in its own page structure; otherwise the tab
      // shows the caption of the dialog template, so both sources are needed to name every page.
      tabs.push_back((p->m_psp.dwFlags & qwl::PSP_USETITLE) ? p->m_psp.title : p->GetTemplateCaption());
    }
    return tabs;
  }
  // A probe's answer: a value, an error, or (nullopt) a missing parameter.
  void Answer(const std::wstring& path, std::optional<std::wstring> value) {
    // A missing answer leaves the simulator as it is; it does not remove a value that is already
    // set.
    if (!value) return;
    if (*value == L"!") {
      rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/" + path, L"", L"RE003"));
    } else {
      rig.sim.SetValue(L"/par/" + path, *value);
    }
  }

  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

// The table below inserts further pages by index into this list: 2 is just before "SVs", 3 just
// after it and 4 just after "Sky Plot". Moving an entry here shifts the expected place of the
// optional pages.
const std::vector<std::wstring> kSeven = {L"Position", L"Misc",    L"SVs",     L"Sky Plot",
                                          L"Scatter",  L"Position In Time", L"Logging"};

struct ChoiceCase {
  const char* name;
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> answers;  // "!" fails
  std::vector<std::wstring> tabs;
};

// Takes base by value, so kSeven stays unchanged. In nested calls the higher index goes in first,
// which keeps the lower one counting from kSeven: "PPP" at 4 and then "Data Link" at 2 gives
// Position, Misc, Data Link, SVs, Sky Plot, PPP, Scatter and so on.
std::vector<std::wstring> With(std::vector<std::wstring> base, std::size_t at, std::vector<std::wstring> more) {
  base.insert(base.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
  return base;
}

const std::wstring kAllProbes[] = {L"lband/service", L"hd/mode",  L"pos/hd/mode", L"ins/elc/mode",
                                   L"lock/hd",       L"rover/mode", L"pos/mode/cur"};

// Each row names just the answers it changes, so the row without answers needs a simulator whose
// initial state already leads to the seven pages. The rows copy kSeven during start-up, and
// objects of one source file are initialised in order of definition, so kSeven has to stay above
// this table.
const ChoiceCase kChoices[] = {
    {"EveryProbeOff",
     {{L"lband/service", L"none"}, {L"hd/mode", L"off"}, {L"pos/hd/mode", L"off"}, {L"ins/elc/mode", L"off"},
      {L"lock/hd", L"off"}, {L"rover/mode", L"{off,off}"}, {L"pos/mode/cur", L"pd"}},
     kSeven},
    {"EveryProbeMissing", {}, kSeven},
    {"EveryProbeFailing",
     {{L"lband/service", L"!"}, {L"hd/mode", L"!"}, {L"pos/hd/mode", L"!"}, {L"ins/elc/mode", L"!"},
      {L"lock/hd", L"!"}, {L"rover/mode", L"!"}, {L"pos/mode/cur", L"!"}, {L"rcv/model", L"!"}},
     kSeven},
    {"DualAntennaModelInAnyCase", {{L"rcv/model", L"qdx-1"}, {L"lock/hd", L"off"}},
     With(kSeven, 3, {L"SVs (S1)", L"SVs (S2)"})},
    {"AnotherModelWithHeadingLock", {{L"lock/hd", L"on"}}, With(kSeven, 3, {L"SVs (H)"})},
    {"PrecisePointMode", {{L"pos/mode/cur", L"pr"}}, With(kSeven, 4, {L"PPP"})},
    {"OmniService", {{L"lband/service", L"omni"}}, With(kSeven, 4, {L"PPP"})},
    {"TerraService", {{L"lband/service", L"terra"}}, With(With(kSeven, 4, {L"PPP"}), 2, {L"Data Link"})},
    {"HeadingModeFailingPositionHeadingOn", {{L"hd/mode", L"!"}, {L"pos/hd/mode", L"on"}},
     With(kSeven, 2, {L"Attitude"})},
    {"LevelAndCompass", {{L"ins/elc/mode", L"on"}}, With(kSeven, 2, {L"ELC"})},
    {"BluetoothAddress", {{L"bt/device/addr", L"\"00:11:22:33:44:55\""}}, With(kSeven, 2, {L"Data Link"})},
    {"RoverEngineOn", {{L"rover/mode", L"{off,on}"}}, With(kSeven, 2, {L"Data Link"})},
};

class StatusSheetChoice : public StatusSheet, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(StatusSheetChoice, ShowsThePagesTheReceiverAsksFor) {
  // The answers must be set before the sheet exists. The pages are read without DoModal, so the
  // sheet's constructor has to send the probes and settle the page list.
  for (const auto& [path, value] : GetParam().answers) Answer(path, value);
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  EXPECT_EQ(Tabs(sheet), GetParam().tabs);
}

// GoogleTest takes the returned string as part of the test name, so the case names must be unique
// and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StatusSheetChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusHelpKeys, TheThirteenStatusWindowsHaveTheirKeysInOrder) {
  const std::vector<pellard::ustring> wanted = {
      L"class CStatusPositionPP",       L"class CStatusSatListPP",
      L"class CStatusSatPlotPP",        L"class CScatterPlotSettingsDlg",
      L"class CStatusScatterPP",        L"class CStatusPositionInTimePP",
      L"class CStatusDataLinkPP",       L"class CRTLoggingMultipleFilesSettingsDlg",
      L"class CStatusRealTimeLoggingPP", L"class CStatusHeadingPP",
      L"class CStatusELCPP",            L"class CStatusMiscPP",
      L"class CStatusPPP_PP"};
  std::vector<pellard::ustring> got;
  for (const pellard::ustring& key : pellard::CContextHelpInstance::Ref().GetKeys()) {
    // Other windows may have keys too, so they are skipped while the order of the instance's list
    // is kept. A key that is absent, listed twice or out of order then makes the comparison fail.
    if (std::find(wanted.begin(), wanted.end(), key) != wanted.end()) got.push_back(key);
  }
  EXPECT_EQ(got, wanted);
}

TEST_F(StatusSheet, OpeningSavesAndWidensThePortAndClosingGivesItBack) {
  // These two settings are the state the sheet has to give back: one enabled message and an
  // elevation mask of 12, a value that cannot be confused with the -90 set on opening.
  rig.mate->EnableMessage(corvel::zqv::CUR_TERM, L"wyn/PO");
  rig.mate->SetOutputElevationMask(corvel::zqv::CUR_TERM, 12);
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  // Drops the commands logged so far, the two settings above and the constructor's probes, so that
  // the next Take returns just what opening the sheet sends.
  rig.Take();
  std::vector<std::wstring> open;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) {
        // Taken while the dialog is still up; whatever is sent after this point, up to the end of
        // DoModal, lands in close.
        open = rig.Take();
        EXPECT_EQ(w.GetDlgItemText(qwl::IDCANCEL), L"Close");
        // Averaging is off: its notice finds no listener.
        w.SendMessage(CReceiverStatusPS::WM_LISTENER_NOTICE, corvel::INoticeMsg::PackWParam(1, 11));
        w.SendMessage(CReceiverStatusPS::WM_LISTENER_NOTICE, corvel::INoticeMsg::PackWParam(1, 3));
      })
      .Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  const std::vector<std::wstring> close = rig.Take();

  // Gives the index of a command in open, or open.size() when it was not sent. Comparing with
  // open.size() is therefore a test of presence.
  auto at = [&](const std::wstring& text) {
    return std::find(open.begin(), open.end(), text) - open.begin();
  };
  ASSERT_LT(at(L"set,out/elm/cur/term,-90"), std::ptrdiff_t(open.size())) << ::testing::PrintToString(open);
  EXPECT_LT(at(L"print,out/elm/cur/term"), at(L"set,out/elm/cur/term,-90")) << "the mask is read first";
  EXPECT_LT(at(L"set,out/elm/cur/term,-90"), at(L"print,ref/avg/mode"));
  bool enabled = false;
  // If "print,ref/avg/mode" was never sent, its index is open.size() and the order check above
  // still passes. This loop then has nothing to scan, enabled stays false and the next check
  // reports it.
  for (std::size_t i = at(L"print,ref/avg/mode"); i < open.size(); ++i) enabled |= open[i].rfind(L"em,", 0) == 0;
  EXPECT_TRUE(enabled) << "the listeners' messages follow: " << ::testing::PrintToString(open);

  // Guards the accesses to the first, second and last command. The restore must run in this order:
  // messages off, the saved message on again, the saved mask last.
  ASSERT_GE(close.size(), 3u) << ::testing::PrintToString(close);
  EXPECT_EQ(close.front().rfind(L"dm,/cur/term", 0), 0u);
  EXPECT_EQ(close[1].rfind(L"em,/cur/term,wyn/PO", 0), 0u) << close[1];
  EXPECT_EQ(close.back(), L"set,out/elm/cur/term,12");
  // The commands name cur/term, while the result is read back under the serial port ser/a, the
  // port this connection stands for in the simulator.
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/elm/dev/ser/a").value_or(L""), L"12");
  EXPECT_NE(rig.sim.GetValue(L"/par/out/dev/ser/a").value_or(L"").find(L"wyn/PO"), std::wstring::npos);
}

TEST_F(StatusSheet, AReceiverSilentFromTheStartCostsTheOpeningOneReplyTimeOutWhileItPaints) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/par/lband/service"));
  UiGapWatch watch([&] { return env.cursor().depth > 0; });
  rig.Take();
  const std::size_t before = rig.sim.LogSize();
  std::vector<std::wstring> tabs;
  std::uint64_t moved = 0;
  {
    // The condition holds only after a new command has reached the simulator and while its reply
    // is awaited, so the time counted belongs to the unanswered probe and not to the work around
    // it.
    TimeRunner time(rig.clock.clock(), [&] { return rig.sim.LogSize() > before && rig.AwaitsReply(); });
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    moved = time.Moved();
    tabs = Tabs(sheet);
  }
  EXPECT_EQ(tabs, kSeven) << "the pages every receiver gets";
  EXPECT_EQ(rig.Take(), std::vector<std::wstring>{L"print,lband/service"}) << "no probe after the unanswered one";
  // One full time-out plus 1000 ms of slack. Waiting for each probe in turn would add a time-out
  // per probe and break this limit.
  EXPECT_LE(moved, rig.mate->GetDefaultTimeout() + 1000);
  EXPECT_EQ(watch.Get().blockingWaits, 0) << "the UI thread painted throughout";
  EXPECT_EQ(watch.Get().beatsWithoutCursor, 0);
}

// Closing on a receiver that fell silent sends one restore command while the painting goes on,
// within one time-out, not one per command. Silent as Close is pressed, that is the long time-out a
// streaming receiver's "dm" may need; not heard for longer than a watchdog period before, one short
// reply time, so the program takes input again at once.
TEST_F(StatusSheet, ClosingOnAReceiverThatFellSilentSendsOneRestoreCommandWithinOneTimeOut) {
  const struct {
    const char* name;
    std::uint64_t unheardMs;  // test time with nothing heard before Close
    std::uint32_t boundMs;
  } cases[] = {
      {"silent as it closes", 0, corvel::CZqvReceiverMate::kDisableMessagesTimeoutMs},
      {"its stream stopped before", pellard::Timeouts::kWatchdogPeriodMs + 1,
       corvel::CZqvReceiverMate(rig.receiver, 0, 1).GetDefaultTimeout()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the simulator silent on every path, which would also silence the
    // probes of the new sheet's constructor.
    rig.sim.ClearFaults();
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    // Both objects have to start in the middle of the dialog, when the silence begins, and still
    // be readable after DoModal returns, so they are declared here and filled in the step.
    std::optional<UiGapWatch> watch;
    std::optional<TimeRunner> time;
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverStatusPS")
        .Do([&](qwl::Window&) {
          // The silence comes before the clock is advanced, so nothing is heard during unheardMs.
          // The Take after it empties the log, which leaves only the closing commands for the
          // check below.
          rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/"));
          rig.clock.clock().Advance(c.unheardMs);
          rig.Take();
          const std::size_t before = rig.sim.LogSize();
          watch.emplace([&] { return env.cursor().depth > 0; });
          // The local variable before is captured by value because this condition is still
          // evaluated after the step has returned; the objects captured by reference outlive the
          // dialog.
          time.emplace(rig.clock.clock(), [&, before] { return rig.sim.LogSize() > before && rig.AwaitsReply(); });
        })
        .Click(qwl::IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
    // Must be read before the reset, which destroys the runner.
    const std::uint64_t moved = time->Moved();
    time.reset();
    const std::vector<std::wstring> close = rig.Take();
    ASSERT_EQ(close.size(), 1u) << ::testing::PrintToString(close);
    EXPECT_EQ(close.front().rfind(L"dm,/cur/term", 0), 0u);
    EXPECT_LE(moved, c.boundMs + 1000);
    EXPECT_EQ(watch->Get().blockingWaits, 0) << "the restore ran while the UI thread painted";
    EXPECT_EQ(watch->Get().beatsWithoutCursor, 0);
    EXPECT_TRUE(env.boxes().Boxes().empty());
  }
}

TEST_F(StatusSheet, ARestoreThatFailsIsSilentAndTheSheetEndsAfterAReceiverError) {
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window&) {
        // The faults are added once the sheet is open, because earlier they would hit its opening.
        // They refuse both kinds of restore command, the set under out and the "dm", and no
        // message box may result.
        rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/out", L"set", L"RE003"));
        rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/", L"dm", L"RE003"));
        rig.Take();
        rig.receiver->Close();
      })
      .EndsByItself();
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(StatusSheet, AFailingOpeningIsReportedAndEndsTheSheet) {
  // The fault is limited to "set", so the constructor's probes and the reading of the mask still
  // succeed and the failure falls on widening the mask. No dialog step is scripted, only the one
  // message box.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/out/elm", L"set", L"RE003"));
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(StatusSheet, TheLauncherRunsTheSheet) {
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS").Click(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverStatusPS(rig.receiver, nullptr), qwl::IDCANCEL);
}

// The receiver streams at its own pace (the live pump stepped by receiver time, not started): the
// sheet takes the almanacs and UTC parameters it asked for from the bytes, and with them gives
// look angles to satellites the receiver reports without any.
TEST_F(StatusSheet, SatellitesGetLookAnglesFromTheAlmanacsAndLeapSecondsFromTheUtcParametersSent) {
  constexpr std::int64_t kStart = 1'772'445'600'000;  // 2026-03-02 10:00:00 UTC
  ferrox::sim::Scenario scenario;
  scenario.startUtcMs = kStart;
  scenario.constellations = {"gps"};
  ferrox::sim::CLivePump pump(rig.sim, scenario, kStart);
  // GPS week of kStart: add the 18 leap seconds, subtract the GPS epoch of 1980-01-06 in Unix
  // milliseconds and divide by the length of a week. Here 1,456,480,818,000 / 604,800,000 gives
  // 2408, with the remainder cut off.
  const std::uint16_t week = static_cast<std::uint16_t>((kStart + 18'000 - 315'964'800'000) / 604'800'000);

  CReceiverStatusPS sheet(rig.receiver, nullptr);
  // True once at least one satellite numbered 1 to 32 has both angles; 0xFFFF and 127 count as no
  // azimuth and no elevation.
  auto completed = [&] {
    for (const auto& [antenna, group] : sheet.LastStatus().satellites) {
      for (const auto& [usi, sat] : group) {
        if (usi >= 1 && usi <= 32 && sat.azimuth != 0xFFFF && sat.elevation != 127) return true;
      }
    }
    return false;
  };
  // Returns 0 without a record or with an invalid time, so the waits below simply go on until a
  // dated record arrives.
  auto timeOfLast = [&]() -> std::int64_t {
    const auto& t = sheet.LastStatus().dateTime;
    return t && pellard::CSystemTime::IsValid(*t) ? pellard::CSystemTime(*t).ToUnixMs() : 0;
  };
  std::wstring outputs;
  std::size_t almanacs = 0;
  CStatusSatListPP* svs = nullptr;
  bool listed = false;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window&) {
        // This receiver reports no look angles of its own.
        std::wstring list = rig.sim.GetValue(L"/par/out/dev/ser/a").value_or(L"{}");
        for (const wchar_t* name : {L"wyn/EL=", L"wyn/AZ="}) {
          const std::size_t at = list.find(name);
          if (at == std::wstring::npos) continue;
          // Points one past the item's closing brace, which decides which comma goes with it. In
          // "{wyn/EL={1},wyn/GA={1}}" the item starts at 1 and end is 11, a comma, so 11
          // characters go and "{wyn/GA={1}}" is left.
          const std::size_t end = list.find(L'}', at) + 1;
          if (list[end] == L',') {
            list.erase(at, end + 1 - at);
          } else {
            list.erase(at - 1, end - (at - 1));  // the last item takes the comma before it
          }
        }
        rig.sim.SetValue(L"/par/out/dev/ser/a", list);
        outputs = list;
        pump.Step(kStart);  // what the sheet switched on is due from now
        // Steps one second of receiver time at a time, at most 30 epochs, and stops early once a
        // satellite has its angles and the leap seconds of the week are known.
        for (std::int64_t t = kStart + 1000; t <= kStart + 30'000 && !(completed() && almanacs > 0); t += 1000) {
          pump.Step(t);
          // The epoch at t has arrived when the sheet's last record carries its time.
          EXPECT_TRUE(qwl::testing::RunUntil([&] { return timeOfLast() > t - 1000; }))
              << "no epoch by receiver time " << (t - kStart) << " ms";
          almanacs = sheet.Completer().LeapSeconds().count(week);
        }
        // The satellite list, first shown now, shows the look angles of the next record it takes,
        // though no page took the records before it.
        for (int i = 0; i < sheet.GetPageCount() && !svs; ++i) svs = dynamic_cast<CStatusSatListPP*>(sheet.GetPage(i));
        ASSERT_NE(svs, nullptr);
        sheet.SetActivePage(svs);
        // Relies on the loop above having delivered a dated record. The time one second later
        // marks the first record taken with the list page active.
        const std::int64_t next = pellard::CSystemTime(*sheet.LastStatus().dateTime).ToUnixMs() + 1000;
        pump.Step(next);
        EXPECT_TRUE(qwl::testing::RunUntil([&] { return timeOfLast() >= next; }));
        const auto& rows = svs->List().Rows();
        // Evaluated while the sheet is open and kept in listed for the check after DoModal.
        listed = std::any_of(rows.begin(), rows.end(), [](const CSatelliteInfoEx& row) {
          return row.number >= 1 && row.number <= 32 && row.azimuth != 0xFFFF && row.elevation != 127;
        });
      })
      .Click(qwl::IDCANCEL);
  sheet.DoModal();
  EXPECT_TRUE(listed) << "the list shows no GPS satellite with its azimuth and elevation";

  EXPECT_NE(outputs.find(L"wyn/GA="), std::wstring::npos) << outputs;
  EXPECT_NE(outputs.find(L"wyn/UO="), std::wstring::npos) << outputs;
  EXPECT_EQ(outputs.find(L"wyn/EL="), std::wstring::npos) << outputs;
  EXPECT_TRUE(completed()) << "no GPS satellite got its azimuth and elevation";
  // Stops the test here when the week has no entry, since at() would throw. The 18 expected next
  // is the same offset that went into computing the week.
  ASSERT_EQ(sheet.Completer().LeapSeconds().count(week), 1u);
  EXPECT_EQ(sheet.Completer().LeapSeconds().at(week), 18);
}

}  // namespace
}  // namespace tessanlib::testing
