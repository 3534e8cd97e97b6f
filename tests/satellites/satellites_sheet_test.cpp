// The satellites sheet over a pty to the simulated receiver: the pages its probes choose, and that
// pages never shown send nothing.
#include "satellites_fixture.h"
#include "tessanlib/Launchers.h"

namespace tessanlib::testing {
namespace {

using ferrox::test::TimeRunner;

const std::vector<std::wstring> kSmallest = {L"Constellations", L"Signals", L"GPS",
                                             L"GLONASS",        L"SBAS",    L"QZSS"};
const std::vector<std::wstring> kCurrent = {L"Constellations", L"Signals",  L"GPS",   L"GLONASS",
                                            L"Galileo",        L"BeiDou",   L"SBAS",  L"QZSS",
                                            L"NavIC",          L"OmniSTAR", L"L-Band"};

struct PageSetCase {
  const char* name;
  const char* profile;
  std::vector<std::wstring> refused;  // receiver paths that answer an error
  std::vector<std::wstring> tabs;
};

const PageSetCase kPageSets[] = {
    {"CurrentFirmware", "current.xml", {}, kCurrent},
    {"OldFirmware", "old.xml", {}, kSmallest},
    {"NoOmniBeamNorLBandLock",
     "current.xml",
     {L"/par/omni/beam/cfnom", L"/par/lband/stat/lock"},
     {L"Constellations", L"Signals", L"GPS", L"GLONASS", L"Galileo", L"BeiDou", L"SBAS", L"QZSS", L"NavIC"}},
    {"NoGalileoNoBeiDou",
     "current.xml",
     {L"/par/lock/galileo/sat/1", L"/par/lock/beidou/sat/1"},
     {L"Constellations", L"Signals", L"GPS", L"GLONASS", L"SBAS", L"QZSS", L"NavIC", L"OmniSTAR", L"L-Band"}},
};

class SatellitesPageSet : public SatellitesTest, public ::testing::WithParamInterface<PageSetCase> {};

TEST_P(SatellitesPageSet, TheReceiversAnswersChooseThePages) {
  Profile(GetParam().profile);
  for (const std::wstring& path : GetParam().refused) Refuse(path);
  CSatellitesPS sheet(rig.receiver, nullptr);
  sheet.ChoosePages();
  EXPECT_EQ(Tabs(sheet), GetParam().tabs);
  sheet.ChoosePages();
  EXPECT_EQ(Tabs(sheet), GetParam().tabs) << "a second choice starts afresh";
}

INSTANTIATE_TEST_SUITE_P(Cases, SatellitesPageSet, ::testing::ValuesIn(kPageSets),
                         [](const auto& info) { return std::string(info.param.name); });

class SatellitesSheet : public SatellitesTest {};

TEST_F(SatellitesSheet, TheOldFirmwareGetsTheLegacySbasPage) {
  Profile("old.xml");
  CSatellitesPS sheet(rig.receiver, nullptr);
  sheet.ChoosePages();
  EXPECT_TRUE(PageOf<CSatellites_SBAS_LegacyPP>(sheet, L"SBAS"));
  Profile("current.xml");
  sheet.ChoosePages();
  EXPECT_TRUE(PageOf<CSatellites_SBAS_NewPP>(sheet, L"SBAS"));
}

// A receiver that does not answer the Galileo probe: the wait ends at its time-out and the later
// probes still run.
TEST_F(SatellitesSheet, ASilentGalileoProbeLeavesOnlyItsPageOut) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/par/lock/galileo/sat/1"));
  CSatellitesPS sheet(rig.receiver, nullptr);
  {
    // Time moves up to the moment after the unanswered probe's time-out (the session judges a
    // command late once its time-out has passed) and no further, so the later probes' replies
    // never race against it.
    const std::uint64_t end =
        rig.clock->NowMs() + corvel::CZqvReceiverMate(rig.receiver, 0, 5).GetDefaultTimeout();
    TimeRunner time(rig.clock.clock(), [&] {
      const auto log = ferrox::test::Commands(rig.sim);
      return rig.clock->NowMs() <= end &&
             std::find(log.begin(), log.end(), L"print,lock/galileo/sat/1") != log.end();
    });
    sheet.ChoosePages();
  }
  std::vector<std::wstring> expected = kCurrent;
  std::erase(expected, L"Galileo");
  EXPECT_EQ(Tabs(sheet), expected);
  const auto log = rig.Take();
  EXPECT_NE(std::find(log.begin(), log.end(), L"print,lband/stat/lock"), log.end());
}

TEST_F(SatellitesSheet, OkOnPagesNeverShownSendsNothingAndCancelSendsNothing) {
  for (const int button : {qwl::IDOK, qwl::IDCANCEL}) {
    CSatellitesPS sheet(rig.receiver, nullptr);
    std::size_t afterOpen = 0;
    ModalScript script(env.boxes());
    script.OnDialog("CSatellitesPS")
        .Do([&](qwl::Window&) {
          rig.Take();
          afterOpen = 1;
        })
        .Click(button);
    EXPECT_EQ(sheet.DoModal(), button);
    ASSERT_EQ(afterOpen, 1u);
    const auto sent = rig.Take();
    if (button == qwl::IDOK) {
      // Only the first page was shown: its systems and nothing else.
      for (const std::wstring& c : sent)
        EXPECT_TRUE(c.find(L"pos/sys") != std::wstring::npos || c.find(L"pos/navsys") != std::wstring::npos)
            << pellard::ustring(c).toUtf8();
    } else {
      EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
    }
  }
}

TEST_F(SatellitesSheet, TheLauncherRunsTheSheet) {
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS").Click(qwl::IDCANCEL);
  EXPECT_EQ(run_SatellitesPS(rig.receiver, nullptr), qwl::IDCANCEL);
}

TEST_F(SatellitesSheet, AReceiverThatIsClosedGetsOneReportAndNoSheet) {
  rig.receiver->Close();
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(run_SatellitesPS(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

}  // namespace
}  // namespace tessanlib::testing
