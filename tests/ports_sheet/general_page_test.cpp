// The general page of a port's settings sheet: the input modes it offers and when it may change
// one, the message set it shows for the port's output, the period a set leaves to the user
// checked against the receiver's rates, and what OK writes: every message tried, the refused ones
// named in one box, a receiver that stops answering said to leave the output incomplete.
#include "ports_fixture.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageListDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ports;
using qwl::testing::PickCombo;
using tessanlib::logging::ID_DELETE_MESSAGES;

class PortsGeneralPage : public PortsTest {
 protected:
  static std::vector<std::wstring> Items(qwl::Window& page, qwl::UINT id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(id)));
    std::vector<std::wstring> items;
    for (int i = 0; combo && i < combo->GetCount(); ++i) items.push_back(combo->GetLBText(i));
    return items;
  }
  static std::wstring Selected(qwl::Window& page, qwl::UINT id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(id)));
    return combo && combo->GetCurSel() >= 0 ? std::wstring(combo->GetLBText(combo->GetCurSel())) : L"<none>";
  }
  static void Pick(qwl::Window& page, qwl::UINT id, const std::wstring& text) {
    const auto items = Items(page, id);
    const auto at = std::find(items.begin(), items.end(), text);
    std::wstring all;
    for (const auto& item : items) all += item + L";";
    ASSERT_NE(at, items.end()) << pellard::ustring(text).toUtf8() << " among " << pellard::ustring(all).toUtf8();
    PickCombo(page, int(id), static_cast<int>(at - items.begin()));
  }
  static bool Shown(qwl::Window& page, qwl::UINT id) {
    qwl::Window* c = page.GetDlgItem(int(id));
    return c && c->IsWindowVisible();
  }
  // The em commands of the WYN positions set at the period, on the port.
  static std::vector<std::wstring> PositionsSet(const std::wstring& port, const wchar_t* period) {
    std::vector<std::wstring> out;
    for (const wchar_t* name : {L"wyn/RT", L"wyn/PG", L"wyn/PO", L"wyn/PV", L"wyn/VG", L"wyn/SG", L"wyn/DP", L"wyn/ET"}) {
      out.push_back(L"em,/" + port + L"," + name + L":{" + period + L",0.00,0,0x0}");
    }
    return out;
  }
};

struct OfferCase {
  const char* name;
  std::vector<std::pair<std::wstring, std::wstring>> values;  // below /par
  std::vector<std::wstring> removed;                          // below /par
  std::vector<std::wstring> modes;
  std::wstring selected;
};

const std::vector<std::wstring> kEveryModeButSnp = {L"None", L"Command",  L"Echo", L"Auto", L"RTCM 2.x", L"RTCM 3.x",
                                                    L"CMR",  L"ZQV",      L"NCT",  L"Cryp", L"OmniSTAR", L"Data Transfer",
                                                    L"PPP"};

const OfferCase kOffers[] = {
    {"RoverModesPresent", {}, {}, kEveryModeButSnp, L"Command"},
    {"NoAutoNoNct", {}, {L"rover/mode/auto", L"rover/mode/nct"},
     {L"None", L"Command", L"Echo", L"RTCM 2.x", L"RTCM 3.x", L"CMR", L"ZQV", L"Cryp", L"OmniSTAR", L"Data Transfer",
      L"PPP"},
     L"Command"},
    {"SnpOnlyWhenCurrent", {{L"dev/ser/b/imode", L"snp"}}, {L"rover/mode/nct"},
     {L"None", L"Command", L"Echo", L"Auto", L"RTCM 2.x", L"RTCM 3.x", L"CMR", L"ZQV", L"Cryp", L"OmniSTAR",
      L"Data Transfer", L"PPP", L"SNP"},
     L"SNP"},
    // The port's mode is not offered: nothing is chosen (and OK leaves it, below).
    {"CurrentRemoved", {{L"dev/ser/b/imode", L"nct"}}, {L"rover/mode/nct"},
     {L"None", L"Command", L"Echo", L"Auto", L"RTCM 2.x", L"RTCM 3.x", L"CMR", L"ZQV", L"Cryp", L"OmniSTAR",
      L"Data Transfer", L"PPP"},
     L"<none>"},
};

class PortsGeneralPageOffers : public PortsGeneralPage, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PortsGeneralPageOffers, InputModesOfferedAndNeverAModeLeftOut) {
  const OfferCase& c = GetParam();
  for (const auto& [path, value] : c.values) Set(path, value.c_str());
  for (const auto& path : c.removed) Set(path, Answer::Missing());
  RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_B, false, [&](CReceiverPortGeneralPP& page) {
    EXPECT_EQ(Items(page, IDC_GEN_INPUT), c.modes);
    EXPECT_EQ(Selected(page, IDC_GEN_INPUT), c.selected);
    EXPECT_TRUE(Enabled(page, IDC_GEN_INPUT));
  });
  const bool modeWritten = std::any_of(writes.begin(), writes.end(), [](const std::wstring& w) {
    return w.rfind(L"set,dev/ser/b/imode,", 0) == 0;
  });
  EXPECT_EQ(modeWritten, c.selected != L"<none>");
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsGeneralPageOffers, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsGeneralPage, TheConnectionPortShowsItsInputModeButKeepsIt) {
  RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_A, false, [&](CReceiverPortGeneralPP& page) {
    EXPECT_EQ(Selected(page, IDC_GEN_INPUT), L"Command");
    EXPECT_FALSE(Enabled(page, IDC_GEN_INPUT));
    EXPECT_TRUE(Enabled(page, IDC_GEN_OUTPUT));
  });
  // Nothing output: "None", its mask and the output cleared.
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,out/elm/dev/ser/a,5", L"dm,/dev/ser/a"}));
}

struct OutputCase {
  const char* name;
  std::wstring output;  // out/dev/ser/b
  std::wstring selected;
  bool userDefined;  // "User Defined" offered
  bool mask;
  bool period;
};

const OutputCase kOutputs[] = {
    {"Nothing", L"{}", L"None", false, false, false},
    {"TheSet", L"{wyn/RT={2.00,0.00,0,0x0},wyn/PG={2.00,0.00,0,0x0},wyn/PO={2.00,0.00,0,0x0},"
               L"wyn/PV={2.00,0.00,0,0x0},wyn/VG={2.00,0.00,0,0x0},wyn/SG={2.00,0.00,0,0x0},"
               L"wyn/DP={2.00,0.00,0,0x0},wyn/ET={2.00,0.00,0,0x0}}",
     L"WYN positions", false, true, true},
    {"OwnList", L"{wyn/RT={1.00,0.00,0,0x0},nmea/GGA={5.00,0.00,0,0x0}}", L"User Defined", true, true, false},
};

class PortsGeneralPageOutput : public PortsGeneralPage, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(PortsGeneralPageOutput, TheComboSaysWhatThePortOutputs) {
  const OutputCase& c = GetParam();
  Set(L"out/dev/ser/b", c.output.c_str());
  RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_B, false, [&](CReceiverPortGeneralPP& page) {
    EXPECT_EQ(Selected(page, IDC_GEN_OUTPUT), c.selected);
    const auto items = Items(page, IDC_GEN_OUTPUT);
    EXPECT_EQ(std::count(items.begin(), items.end(), L"User Defined"), c.userDefined ? 1 : 0);
    EXPECT_EQ(Shown(page, IDC_GEN_ELM), c.mask);
    EXPECT_EQ(Shown(page, IDC_GEN_PERIOD), c.period);
    if (c.period) {
      EXPECT_DOUBLE_EQ(std::stod(std::wstring(page.GetDlgItemText(int(IDC_GEN_PERIOD)))), 2.0);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsGeneralPageOutput, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsGeneralPage, ASetIsWrittenMessageByMessageWithThePeriodGiven) {
  RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_A, false, [&](CReceiverPortGeneralPP& page) {
    Pick(page, IDC_GEN_OUTPUT, L"WYN positions");
    EXPECT_TRUE(Shown(page, IDC_GEN_PERIOD));
    EXPECT_FALSE(Items(page, IDC_GEN_OUTPUT).empty());
    page.SetDlgItemText(int(IDC_GEN_PERIOD), L"1");
  });
  std::vector<std::wstring> expected = {L"set,out/elm/dev/ser/a,5", L"dm,/dev/ser/a"};
  const auto set = PositionsSet(L"dev/ser/a", L"1.00");
  expected.insert(expected.end(), set.begin(), set.end());
  EXPECT_EQ(writes, expected);
}

TEST_F(PortsGeneralPage, APeriodFasterThanTheReceiverIsRefusedOnLeavingAndOnOK) {
  Set(L"raw/msint", L"1000");
  CUniversalPortPS sheet(rig.receiver, nullptr, 0, corvel::zqv::DEV_SER_B, false);
  qwl::testing::ModalScript script(env.boxes());
  bool stayedOnLeaving = false;
  script.OnDialog("CUniversalPortPS")
      .Do([&](qwl::Window&) {
        auto* page = FindPage<CReceiverPortGeneralPP>(sheet);
        ASSERT_NE(page, nullptr);
        Show(sheet, *page);
        Pick(*page, IDC_GEN_OUTPUT, L"WYN positions");
        page->SetDlgItemText(int(IDC_GEN_PERIOD), L"0.5");
        Sent();
        sheet.SetActivePage(1);
        stayedOnLeaving = sheet.GetActivePage() == page;
      })
      .Click(qwl::IDOK)
      .Do([&](qwl::Window&) {
        EXPECT_TRUE(StillRunning(sheet)) << "OK keeps the sheet";
        sheet.EndDialog(qwl::IDCANCEL);
      })
      .EndsByItself();
  const wchar_t* kTooFast = L"doesn't correspond to the raw measurement or position update rate";
  script.OnMessageBox(qwl::IDOK, kTooFast);
  script.OnMessageBox(qwl::IDOK, kTooFast);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(stayedOnLeaving);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PortsGeneralPage, ARefusedMessageDoesNotStopTheOthersAndIsNamedOnce) {
  // Two messages the receiver does not know, between two it does.
  Set(L"out/dev/ser/b", L"{wyn/RT={1.00,0.00,0,0x0},wyn/XX={1.00,0.00,0,0x0},wyn/YY={1.00,0.00,0,0x0},"
                        L"wyn/ET={1.00,0.00,0,0x0}}");
  EXPECT_EQ(RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_B, false, [](CReceiverPortGeneralPP&) {},
                                            {L"wyn/XX\nwyn/YY"}),
            qwl::IDOK);
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,dev/ser/b/imode,cmd", L"set,out/elm/dev/ser/b,5", L"dm,/dev/ser/b",
                                               L"em,/dev/ser/b,wyn/RT:{1.00,0.00,0,0x0}",
                                               L"em,/dev/ser/b,wyn/XX:{1.00,0.00,0,0x0}",
                                               L"em,/dev/ser/b,wyn/YY:{1.00,0.00,0,0x0}",
                                               L"em,/dev/ser/b,wyn/ET:{1.00,0.00,0,0x0}"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/b"), L"{wyn/RT={1.00,0.00,0,0x0},wyn/ET={1.00,0.00,0,0x0}}");
}

TEST_F(PortsGeneralPage, AReceiverThatStopsAnsweringLeavesTheOutputIncomplete) {
  Set(L"out/dev/ser/b", L"{wyn/RT={1.00,0.00,0,0x0},wyn/PG={1.00,0.00,0,0x0},wyn/ET={1.00,0.00,0,0x0}}");
  // The first message goes unanswered.
  ferrox::sim::Fault silent = FaultOn(ferrox::sim::Fault::Kind::Silence, L"/", L"em");
  silent.count = 1;
  rig.sim.AddFault(silent);
  TimeRunner time(rig.clock.clock(), UntilBox(L"em,/dev/ser/b,wyn/RT:{1.00,0.00,0,0x0}"));
  RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_B, false, [](CReceiverPortGeneralPP&) {},
                                  {L"may be incomplete"});
  // Nothing after the message the receiver did not answer.
  EXPECT_EQ(writes.back(), L"em,/dev/ser/b,wyn/RT:{1.00,0.00,0,0x0}");
}

TEST_F(PortsGeneralPage, ASilentReceiverCostsOneTimeOutThenTheBox) {
  Set(L"dev/ser/b/imode", Answer::Silent(), L"print");
  TimeRunner time(rig.clock.clock(), UntilBox(L"print,dev/ser/b/imode"));
  CUniversalPortPS sheet(rig.receiver, nullptr, 0, corvel::zqv::DEV_SER_B, false);
  qwl::testing::ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"ReceiverPortGeneralPP, line 175");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  const auto sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), L"print,dev/ser/b/imode"), 1);
  for (const auto& w : sent) EXPECT_NE(w.rfind(L"set,", 0), 0u) << pellard::ustring(w).toUtf8();
}

TEST_F(PortsGeneralPage, AReadOnlyPortShowsEverythingDisabledAndWritesNothing) {
  EXPECT_EQ(RunPage<CReceiverPortGeneralPP>(corvel::zqv::DEV_SER_C, true,
                                            [&](CReceiverPortGeneralPP& page) {
                                              for (const qwl::UINT id : {IDC_GEN_INPUT, IDC_GEN_OUTPUT, IDC_GEN_ELM,
                                                                         IDC_GEN_PERIOD, IDC_GEN_MESSAGES}) {
                                                EXPECT_FALSE(Enabled(page, id)) << id;
                                              }
                                              EXPECT_EQ(Selected(page, IDC_GEN_INPUT), L"Command");
                                            }),
            qwl::IDOK);
  EXPECT_TRUE(writes.empty());
}

TEST_F(PortsGeneralPage, AMessageListThatBecomesASetShowsTheSet) {
  Set(L"out/dev/ser/b", L"{wyn/RT={2.00,0.00,0,0x0},wyn/PG={2.00,0.00,0,0x0},wyn/PO={2.00,0.00,0,0x0},"
                        L"wyn/PV={2.00,0.00,0,0x0},wyn/VG={2.00,0.00,0,0x0},wyn/SG={2.00,0.00,0,0x0},"
                        L"wyn/DP={2.00,0.00,0,0x0},wyn/ET={2.00,0.00,0,0x0},nmea/GGA={5.00,0.00,0,0x0}}");
  RunPage<CReceiverPortGeneralPP>(
      corvel::zqv::DEV_SER_B, false,
      [&](CReceiverPortGeneralPP& page) {
        EXPECT_EQ(Selected(page, IDC_GEN_OUTPUT), L"User Defined");
        Click(page, IDC_GEN_MESSAGES);
        EXPECT_EQ(Selected(page, IDC_GEN_OUTPUT), L"WYN positions");
        const auto items = Items(page, IDC_GEN_OUTPUT);
        EXPECT_EQ(std::count(items.begin(), items.end(), L"User Defined"), 0);
        EXPECT_TRUE(Shown(page, IDC_GEN_PERIOD));
      },
      {}, [&](qwl::testing::ModalScript& script) {
        // The user deletes the one message that is not of the set.
        script.OnDialog("CMessageListDlg")
            .Do([&](qwl::Window& w) {
              auto& dialog = dynamic_cast<CMessageListDlg&>(w);
              const int last = dialog.List().GetItemCount() - 1;
              ASSERT_EQ(dialog.List().GetItemText(last, 0), L"nmea/GGA");
              dialog.List().SetItemState(last, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED,
                                         qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
            })
            .Command(ID_DELETE_MESSAGES)
            .Command(qwl::IDOK);
        script.OnMessageBox(qwl::IDYES);
        return std::size_t{1};
      });
  std::vector<std::wstring> expected = {L"set,dev/ser/b/imode,cmd", L"set,out/elm/dev/ser/b,5", L"dm,/dev/ser/b"};
  const auto set = PositionsSet(L"dev/ser/b", L"2.00");
  expected.insert(expected.end(), set.begin(), set.end());
  EXPECT_EQ(writes, expected);
}

}  // namespace
}  // namespace tessanlib::testing
