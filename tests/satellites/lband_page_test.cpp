// The L-band page on a real session over a pty: the services offered, the service sent at once
// and put back on every end without OK, the satellite choice and the user-defined values' checks.
#include "satellites_fixture.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

class SatellitesLBand : public SatellitesTest {
 protected:
  std::vector<std::wstring> Run(const std::function<void(qwl::Window&)>& action, int button = qwl::IDOK,
                                int boxes = 0) {
    // boxes is the number of message boxes the run is expected to show; a test that provokes a
    // refusal passes 1.
    return RunPage(
        L"L-Band", [&](qwl::Window& page, ModalScript&) { action(page); }, button, boxes);
  }
  static std::vector<std::wstring> Entries(qwl::Window& page, int id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    std::vector<std::wstring> texts;
    // If the control is missing or is no combo box, combo is null and the list stays empty, so the
    // comparison fails instead of the test crashing.
    for (int i = 0; combo && i < combo->GetCount(); ++i) texts.push_back(combo->GetLBText(i));
    return texts;
  }
};

TEST_F(SatellitesLBand, WithoutOmniHpThereIsNoOmniStarServiceNorEngineSwitch) {
  Profile("current.xml", "<remove path=\"/par/omni/hp\"/>\n");
  rig.sim.SetValue(L"/par/lband/service", L"terra");
  const auto sent = Run([&](qwl::Window& page) {
    EXPECT_EQ(Entries(page, IDC_LBAND_SERVICE), (std::vector<std::wstring>{L"None", L"Calyra Live"}));
  });
  EXPECT_TRUE(Writes(sent, L"omni").empty());
  // This shows that OK did write, so the empty result for omni above does not come from a run
  // without writes.
  EXPECT_FALSE(Writes(sent, L"lband/service").empty());
}

TEST_F(SatellitesLBand, ChoosingAServiceSendsItBeforeTheSatelliteListIsRead) {
  rig.sim.SetValue(L"/par/lband/service", L"terra");
  const auto sent = Run([&](qwl::Window& page) {
    rig.Take();
    Pick(page, IDC_LBAND_SERVICE, corvel::zqv::LBandService::OMNI);
    const auto log = rig.Take();
    // At gives the length of the log for a command that is not there. Without this assertion a
    // satellite list that was not read at all would count as later than the service, and the order
    // check below would pass.
    ASSERT_LT(At(log, L"print,lband/satlist"), std::ptrdiff_t(log.size())) << ::testing::PrintToString(log);
    EXPECT_LT(At(log, L"set,lband/service,omni"), At(log, L"print,lband/satlist"));
    Pick(page, IDC_LBAND_SERVICE, corvel::zqv::LBandService::NONE);
    EXPECT_TRUE(Writes(rig.Take(), L"").empty()) << "None is sent on OK only";
    EXPECT_FALSE(page.GetDlgItem(IDC_LBAND_SATELLITE)->IsWindowEnabled());
  });
  // The omni choice was sent too, but Take inside the action removed it from the log, so only what
  // OK sends is left.
  EXPECT_EQ(Writes(sent, L"lband"), std::vector<std::wstring>{L"set,lband/service,none"});
  EXPECT_EQ(Writes(sent, L"omni"), std::vector<std::wstring>{L"set,omni/hp/engine,off"});
}

TEST_F(SatellitesLBand, CancelPutsTheFirstServiceBackAndWithoutASwitchSendsNothing) {
  rig.sim.SetValue(L"/par/lband/service", L"terra");
  const auto sent =
      Run([&](qwl::Window& page) { Pick(page, IDC_LBAND_SERVICE, corvel::zqv::LBandService::OMNI); },
          qwl::IDCANCEL);
  EXPECT_EQ(Writes(sent, L"").back(), L"set,lband/service,terra");
  EXPECT_EQ(rig.sim.GetValue(L"/par/lband/service").value_or(L""), L"terra");
  const auto unchanged = Run(
      [&](qwl::Window& page) {
        // Drops the reads of the opening page, so the log must be completely empty after Cancel:
        // no write, and no read either.
        rig.Take();
        (void)page;
      },
      qwl::IDCANCEL);
  EXPECT_TRUE(unchanged.empty()) << ::testing::PrintToString(unchanged);
}

// Opening the tab shows the receiver's service and its satellites; only a change of the service
// is sent before OK.
TEST_F(SatellitesLBand, VisitingThePageWritesNothing) {
  for (const wchar_t* service : {L"omni", L"terra"}) {
    SCOPED_TRACE(pellard::ustring(service).toUtf8());
    rig.sim.SetValue(L"/par/lband/service", service);
    std::vector<std::wstring> visit;
    const auto sent = Run([&](qwl::Window& page) {
      // Takes the log as soon as the page is shown, which keeps what the opening sent apart from
      // what Cancel sends.
      visit = rig.Take();
      EXPECT_TRUE(page.GetDlgItem(IDC_LBAND_SATELLITE)->IsWindowEnabled());
    }, qwl::IDCANCEL);
    EXPECT_TRUE(Writes(visit, L"").empty()) << ::testing::PrintToString(visit);
    EXPECT_TRUE(Writes(sent, L"").empty()) << ::testing::PrintToString(sent);
  }
}

// A page error ends the sheet without OK: the service goes back as after Cancel.
TEST_F(SatellitesLBand, ASheetEndedByAnErrorPutsTheFirstServiceBack) {
  rig.sim.SetValue(L"/par/lband/service", L"terra");
  // Only the read of the frequency is refused. The failure is to come when the user-defined
  // satellite is chosen, at a point where the new service has already been sent and has to be put
  // back.
  Refuse(L"/par/lband/usersat/freq", L"print");
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window&) {
        Show(sheet, L"L-Band");
        Pick(*PageOf(sheet, L"L-Band"), IDC_LBAND_SERVICE, corvel::zqv::LBandService::OMNI);
        Pick(*PageOf(sheet, L"L-Band"), IDC_LBAND_SATELLITE, -2);
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"Satellites_LBandPP"), 1);
  EXPECT_EQ(rig.sim.GetValue(L"/par/lband/service").value_or(L""), L"terra");
}

struct FrequencyCase {
  const wchar_t* text;
  bool accepted;
};

TEST_F(SatellitesLBand, UserFrequenciesAreCheckedAsWholeNumbersInTheirRange) {
  // Both ends of the range are accepted and the values one beyond are not. 5819967296 is
  // 4294967296 + 1525000000: cut to 32 bits it would become the lower end and pass, so the check
  // must see the full number. The negative one would pass if its sign were dropped, and the one
  // with an x if reading stopped there.
  const FrequencyCase cases[] = {{L"1525000000", true},  {L"1560000000", true},  {L"1524999999", false},
                                 {L"1560000001", false}, {L"", false},           {L"1525000000x", false},
                                 {L"5819967296", false}, {L"-1525000000", false}};
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    // The boxes are counted per case below, so those of the previous case are dropped.
    env.boxes().Clear();
    const auto sent = Run(
        [&](qwl::Window& page) {
          // -2 picks the user-defined entry, the one whose frequency can be edited.
          Pick(page, IDC_LBAND_SATELLITE, -2);
          EXPECT_FALSE(page.GetDlgItem(IDC_LBAND_FREQUENCY)->GetStyle() & qwl::ES_READONLY);
          page.SetDlgItemText(IDC_LBAND_FREQUENCY, c.text);
          const bool left = dynamic_cast<qwl::PropertyPage&>(page).OnKillActive() != qwl::FALSE;
          EXPECT_EQ(left, c.accepted);
          // A refused value has to be replaced, because the sheet is closed with OK next and could
          // not close with the bad text still there.
          if (!c.accepted) page.SetDlgItemText(IDC_LBAND_FREQUENCY, L"1545905000");
        },
        qwl::IDOK, c.accepted ? 0 : 1);
    EXPECT_EQ(BoxesWith(L"\"Frequency\" should fall in range from 1525000000 to 1560000000."),
              c.accepted ? 0 : 1);
    if (c.accepted) {
      EXPECT_NE(At(sent, L"set,lband/usersat/freq," + std::wstring(c.text)), std::ptrdiff_t(sent.size()));
    }
  }
}

TEST_F(SatellitesLBand, AServiceIdOfTwoDigitsIsWrittenWithFourAndAnotherCharacterIsRefused) {
  const auto sent = Run(
      [&](qwl::Window& page) {
        Pick(page, IDC_LBAND_SATELLITE, -2);
        EXPECT_EQ(page.GetDlgItemText(IDC_LBAND_SERVICE_ID), L"AB");
        // g is no hexadecimal digit, so the page cannot be left and the one box of this run
        // appears.
        page.SetDlgItemText(IDC_LBAND_SERVICE_ID, L"ag");
        EXPECT_FALSE(dynamic_cast<qwl::PropertyPage&>(page).OnKillActive());
        EXPECT_EQ(BoxesWith(L"\"Service ID\" should fall in range from 0000 to FFFF."), 1);
        // Two digits in lower case are valid; the expected write below shows them padded to four
        // and in upper case, 00AB.
        page.SetDlgItemText(IDC_LBAND_SERVICE_ID, L"ab");
      },
      qwl::IDOK, 1);
  // The first showing sends nothing; OK sends the service with the satellite.
  EXPECT_EQ(Writes(sent, L"lband"),
            (std::vector<std::wstring>{L"set,lband/service,omni",
                                       L"set,lband/sat,\"user\"", L"set,lband/usersat/freq,1545905000",
                                       L"set,lband/usersat/sid,00AB", L"set,lband/usersat/scrv,6E5C"}))
      << "the symbol rate 2400 is none of the five: it is not written";
}

TEST_F(SatellitesLBand, AChosenSymbolRateIsWritten) {
  const auto sent = Run([&](qwl::Window& page) {
    Pick(page, IDC_LBAND_SATELLITE, -2);
    EXPECT_EQ(page.GetDlgItemText(IDC_LBAND_SYMBOL_RATE), L"") << "2400 is none of the five";
    Pick(page, IDC_LBAND_SYMBOL_RATE, 4876);
  });
  EXPECT_NE(At(sent, L"set,lband/usersat/srate,4876"), std::ptrdiff_t(sent.size()));
}

TEST_F(SatellitesLBand, ASatelliteNamedInAnotherCaseIsSelectedAndShownReadOnly) {
  rig.sim.SetValue(L"/par/lband/sat", L"aorw");
  const auto sent = Run([&](qwl::Window& page) {
    // The receiver says aorw, the list AORW: the match ignores case, and the write below uses the
    // list's spelling.
    EXPECT_EQ(page.GetDlgItemText(IDC_LBAND_SATELLITE), L"AORW");
    EXPECT_EQ(page.GetDlgItemText(IDC_LBAND_FREQUENCY), L"1545845000");
    EXPECT_EQ(page.GetDlgItemText(IDC_LBAND_SYMBOL_RATE), L"") << "1200 is none of the five";
    // The values of a listed satellite are shown but cannot be changed: the text field is
    // read-only and the combo disabled.
    EXPECT_TRUE(page.GetDlgItem(IDC_LBAND_FREQUENCY)->GetStyle() & qwl::ES_READONLY);
    EXPECT_FALSE(page.GetDlgItem(IDC_LBAND_SYMBOL_RATE)->IsWindowEnabled());
  });
  // Only the service and the satellite's name are sent; the usersat values go with the
  // user-defined entry.
  EXPECT_EQ(Writes(sent, L"lband"),
            (std::vector<std::wstring>{L"set,lband/service,omni",
                                       L"set,lband/sat,\"AORW\""}));
}

}  // namespace
}  // namespace tessanlib::testing
