// The General page: the modem's identity, the terminal button and the way to the secondary
// cellular module (a nested modem sheet), on the handheld port and behind the receiver.
#include <optional>

#include "modem_sheet_rig.h"
#include "qwl/tipdlg.h"
#include "sendrel/modemseams.h"
#include "support_windows/scripted_modem_detector.h"

namespace tessanlib::testing {
namespace {

using corvelui::testing::DetectorStep;
using corvelui::testing::ScriptedModemDetector;

// The program's terminal: what it does to the modem, and how often it ran.
std::function<void()> g_terminal;
int g_terminalRuns = 0;
// RunSheet is given a plain function pointer, which cannot capture anything. The terminal's
// behaviour and its run count are therefore kept in globals.
void RequestTerminal() {
  ++g_terminalRuns;
  if (g_terminal) g_terminal();
}

// Names the same maker and model as the fixture's secondary modem, Radiant and CM1, so the
// detection result and the modem then created agree.
std::shared_ptr<const corvel::IDeviceDescription> ModemFound() {
  return corvelui::testing::Description(L"Id=\"UID\",vt=VT_BSTR,Value=\"Radiant|CM1\";",
                                        L"Id=\"BaudRate\",vt=VT_UI4,Value=19200;", L"",
                                        corvel::IDeviceDescription::CLASS_MODEM);
}

// Detection and modem creation are replaced by scripted ones, and the arguments the page passes to
// them are kept for the tests. Primary and secondary are both ScriptedModem objects.
class GeneralPageTest : public ModemSheetTest {
 protected:
  GeneralPageTest() {
    // The globals outlive a single test, so a terminal or a count from the test before must be
    // dropped here.
    g_terminal = nullptr;
    g_terminalRuns = 0;
    qwl::SetTipObserver([this](const pellard::ustring& text, bool shown) {
      // The observer is told of hiding as well; keeping only the shown texts gives one entry per
      // tip.
      if (shown) tips.push_back(text);
    });
    scripted->hasSecondary = true;
    // Both modems write into one journal, so a test can check the order of calls across the two,
    // such as CM1.Close before RX-450.Open.
    secondary->journal = scripted->journal;
  }
  ~GeneralPageTest() override {
    // The observer holds this fixture's address and must be gone before the fixture is.
    qwl::SetTipObserver(nullptr);
    g_terminal = nullptr;
  }

  // Detection (on the port or behind the receiver) plays script and finds the secondary module.
  void Detect(std::vector<DetectorStep> script) {
    // The factory stays in place until the fixture is destroyed. Its first two hooks serve
    // detection on a port and behind a receiver, and the third supplies the modem for what was
    // found.
    seam.emplace(corvel::test::ModemFactory{
        [this, script](std::shared_ptr<corvel::IPort> p, unsigned, std::shared_ptr<const corvel::IModem>) {
          detectedOn = p;
          return std::make_shared<ScriptedModemDetector>(script);
        },
        [this, script](std::shared_ptr<corvel::IReceiver> r, const wchar_t* path, unsigned,
                       std::shared_ptr<const corvel::IModem>) {
          detectedBehind = r;
          detectedPath = path;
          return std::make_shared<ScriptedModemDetector>(script);
        },
        [this](std::shared_ptr<corvel::IPort> p, std::shared_ptr<corvel::IReceiver> r,
               std::shared_ptr<const corvel::IDeviceDescription> d) {
          // Records what the page hands over and returns the prepared secondary, so a test can set
          // its behaviour before the sheet runs.
          secondary->port = p;
          secondary->receiver = r;
          secondary->description = d;
          return secondary;
        },
        nullptr});
  }
  // The nested sheet on the secondary module, ended with result.
  void NestedSheetEnds(int result) {
    // These steps must be queued after those of the outer sheet, which has the same dialog name as
    // the nested one. Detection comes first because the nested sheet opens only when a module was
    // found.
    script.OnDialog("CDetectingModemDlg").EndsByItself();
    script.OnDialog("CUniversalModemPS").Do([this](qwl::Window& nested) {
      // The caption is copied while the nested sheet is open, since its window is gone once the
      // step has ended.
      nestedCaption = nested.GetWindowText();
    }).End(result);
  }
  // Taps "Cell Modem" on a fresh sheet, with the steps of the windows it opens; the sheet's
  // result (the sheet is left with Exit when the tap kept it open).
  int CellModem(const std::function<void()>& steps = {}) {
    OnSheet([&](CUniversalModemPS& sheet) {
      auto& page = Activate<CUniversalModem_GeneralPP>(sheet);
      Click(page, IDC_MODEM_CELL);
      // The click returns after the whole way to the module and back, so this tells whether the
      // outer sheet survived it.
      stayedOpen = Running(sheet);
      if (stayedOpen) Exit(sheet);
    });
    if (steps) steps();
    return RunSheet();
  }
  std::vector<std::wstring> Journal() const { return scripted->Journal(); }

  std::shared_ptr<ScriptedModem> secondary = std::make_shared<ScriptedModem>(L"Radiant", L"CM1");
  // Empty until Detect is called. Tests whose switch to the secondary fails need no factory, as
  // they never get as far as detection.
  std::optional<corvel::test::ScopedModemFactory> seam;
  std::shared_ptr<corvel::IPort> detectedOn;
  std::shared_ptr<corvel::IReceiver> detectedBehind;
  std::wstring detectedPath;
  std::vector<std::wstring> tips;
  pellard::ustring nestedCaption;
  bool stayedOpen = false;
};

TEST_F(GeneralPageTest, ShowsTheModemsIdentityAndCellModemOnlyWithASecondaryModule) {
  scripted->identification = L"RX-450 v3.1\r\nSerial 0042";
  for (const bool secondaryModule : {false, true}) {
    SCOPED_TRACE(secondaryModule);
    scripted->hasSecondary = secondaryModule;
    std::wstring maker, model, identification;
    // Starts as the opposite of the expected value, so the check fails if the step never reads the
    // button.
    bool cellShown = !secondaryModule;
    RunSheet([&](CUniversalModemPS& sheet) {
      auto& page = Activate<CUniversalModem_GeneralPP>(sheet);
      maker = page.GetDlgItem(IDC_MODEM_MANUFACTURER)->GetWindowText();
      model = page.GetDlgItem(IDC_MODEM_MODEL)->GetWindowText();
      identification = page.GetDlgItem(IDC_MODEM_IDENTIFICATION)->GetWindowText();
      cellShown = page.GetDlgItem(IDC_MODEM_CELL)->IsWindowVisible();
      Exit(sheet);
    });
    EXPECT_EQ(maker, L"Radiant");
    EXPECT_EQ(model, L"RX-450");
    EXPECT_EQ(identification, L"RX-450 v3.1\r\nSerial 0042");
    EXPECT_EQ(cellShown, secondaryModule);
  }
}

TEST_F(GeneralPageTest, ARadioDetectionCannotTellFromItsSurveyModelSaysHowToNameIt) {
  scripted->manufacturer = L"Satel";
  scripted->model = L"EASy-35W";
  scripted->identification = L"EASy-35W";
  std::wstring identification;
  RunSheet([&](CUniversalModemPS& sheet) {
    auto& page = Activate<CUniversalModem_GeneralPP>(sheet);
    identification = page.GetDlgItem(IDC_MODEM_IDENTIFICATION)->GetWindowText();
    Exit(sheet);
  });
  // The modem's own identification must come first and unchanged, with the hint after a blank
  // line. The words on Manual Selection may stand anywhere in the text.
  EXPECT_EQ(identification.rfind(L"EASy-35W\r\n\r\nDetection cannot tell this radio from the EASy Pro 35 (SURV)", 0), 0u)
      << identification;
  EXPECT_NE(identification.find(L"Manual Selection"), std::wstring::npos);
}

// Each row pairs what the terminal leaves behind with the calls the page should then make:
// verifies counts the checks whether the modem still answers, opens the attempts to open it again.
struct TerminalCase {
  const char* name;
  bool callback;
  std::function<void(ScriptedModem&, corvel::IPort&)> terminal;  // what the terminal leaves behind
  int verifies;
  int opens;
  int result;
  std::size_t boxes;
};

// A silent modem on an open port gives one verify and one open. With the port closed neither
// happens, although the modem is silent there too, and the sheet stays open without a box.
const TerminalCase kTerminal[] = {
    {"NoCallback", false, nullptr, 0, 0, qwl::IDCANCEL, 0},
    {"StillAnswering", true, [](ScriptedModem&, corvel::IPort&) {}, 1, 0, qwl::IDCANCEL, 0},
    {"OutOfCommandMode", true, [](ScriptedModem& m, corvel::IPort&) { m.answers = false; }, 1, 1, qwl::IDCANCEL, 0},
    {"PortClosed", true,
     [](ScriptedModem& m, corvel::IPort& p) {
       m.answers = false;
       p.Close();
     },
     0, 0, qwl::IDCANCEL, 0},
    {"ReopenFails", true,
     [](ScriptedModem& m, corvel::IPort&) {
       m.answers = false;
       // The page still tries one open, but its failure is told in a box and ends the sheet with
       // 3.
       m.openFails = true;
     },
     1, 1, 3, 1},
};

class TerminalButton : public GeneralPageTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(TerminalButton, ReopensTheModemOnlyWhenItsOpenPortNoLongerAnswers) {
  const TerminalCase& c = GetParam();
  // A row without an action leaves g_terminal empty, as the constructor set it.
  if (c.terminal) g_terminal = [&] { c.terminal(*scripted, *port); };
  OnSheet([&](CUniversalModemPS& sheet) {
    auto& page = Activate<CUniversalModem_GeneralPP>(sheet);
    Click(page, IDC_MODEM_TERMINAL);
    if (Running(sheet)) Exit(sheet);
  });
  if (c.boxes) script.OnMessageBox(qwl::IDOK);
  const int result = RunSheet(c.callback ? &RequestTerminal : nullptr);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(g_terminalRuns, c.callback ? 1 : 0);
  EXPECT_EQ(scripted->verifies.load(), c.verifies);
  EXPECT_EQ(scripted->opens, c.opens);
  // The tip belongs to the reopening alone; it is shown even if that attempt then fails.
  EXPECT_EQ(tips, c.opens ? std::vector<std::wstring>{L"Connecting to the modem"} : std::vector<std::wstring>{});
  EXPECT_EQ(env.boxes().Boxes().size(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalButton, ::testing::ValuesIn(kTerminal),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralPageTest, ANestedSheetEndingWith4EndsTheSheetWith4AfterThePrimaryIsOpenAgain) {
  Detect({{8, ModemFound(), nullptr}});
  EXPECT_EQ(CellModem([&] { NestedSheetEnds(4); }), 4);
  EXPECT_EQ(detectedOn, port) << "the module sits on the same handheld port";
  EXPECT_EQ(secondary->port, port);
  EXPECT_EQ(nestedCaption, L"Radiant - CM1");
  // The primary is opened again before it is told to switch back, and only after the secondary was
  // closed. On the handheld port there is no RX-450.Close, unlike behind a receiver.
  EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"RX-450.SwitchToSecondary", L"CM1.Open", L"CM1.Close",
                                                  L"RX-450.Open", L"RX-450.SwitchToPrimary"}));
  EXPECT_EQ(tips, (std::vector<std::wstring>{L"Switching to secondary modem.", L"Connecting to secondary modem.",
                                             L"Disconnecting from secondary modem.",
                                             L"Connecting to primary modem."}));
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(GeneralPageTest, ANestedSheetLeftWithExitKeepsTheSheetOpen) {
  Detect({{8, ModemFound(), nullptr}});
  EXPECT_EQ(CellModem([&] { NestedSheetEnds(qwl::IDCANCEL); }), qwl::IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Journal().back(), L"RX-450.SwitchToPrimary");
}

TEST_F(GeneralPageTest, ASecondaryThatCannotBeClosedEndsWith3AndThePrimaryIsNotReopened) {
  Detect({{8, ModemFound(), nullptr}});
  secondary->closeResult = false;
  EXPECT_EQ(CellModem([&] { NestedSheetEnds(qwl::IDCANCEL); }), 3);
  // The journal stops at the failed close: with the secondary still holding the connection,
  // neither RX-450.Open nor SwitchToPrimary follows.
  EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"RX-450.SwitchToSecondary", L"CM1.Open", L"CM1.Close"}));
}

TEST_F(GeneralPageTest, APrimaryThatCannotSwitchBackEndsWith4) {
  Detect({{8, ModemFound(), nullptr}});
  // The result is 4 even though the nested sheet was left with Exit, so here it comes from the
  // failed switch and not from the nested sheet.
  scripted->switchToPrimaryResult = false;
  EXPECT_EQ(CellModem([&] { NestedSheetEnds(qwl::IDCANCEL); }), 4);
}

TEST_F(GeneralPageTest, NoSecondaryModuleIsToldAndThePrimaryIsReopenedWhenItDoesNotAnswer) {
  scripted->switchToSecondaryResult = false;
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers);
    scripted->answers = answers;
    // The journal runs on across sheets, so it is emptied to leave only this round's calls.
    scripted->journal->clear();
    env.boxes().Clear();
    EXPECT_EQ(CellModem([&] { script.OnMessageBox(qwl::IDOK, L"Cell modem cannot be found."); }), qwl::IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    // Masking the style first leaves out its other bits, such as the buttons, so only the icon is
    // compared.
    EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONERROR, pellard::MB_ICONERROR);
    const std::vector<std::wstring> reopened{L"RX-450.SwitchToSecondary", L"RX-450.Open"};
    // No SwitchToPrimary appears in either round, as the switch to the secondary did not succeed.
    EXPECT_EQ(Journal(), answers ? std::vector<std::wstring>{L"RX-450.SwitchToSecondary"} : reopened);
  }
}

TEST_F(GeneralPageTest, ADetectionThatFindsNothingReopensThePrimaryAndTheSheetStays) {
  // The step carries no description, so the detection ends without a module.
  Detect({{1, nullptr, nullptr}});
  EXPECT_EQ(CellModem([&] { script.OnDialog("CDetectingModemDlg").Click(qwl::IDCANCEL).EndsByItself(); }),
            qwl::IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  // Here the switch had succeeded, so the primary must also be switched back after it is opened,
  // even though CM1 was never opened.
  EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"RX-450.SwitchToSecondary", L"RX-450.Open",
                                                  L"RX-450.SwitchToPrimary"}));
}

TEST_F(GeneralPageTest, AnErrorOfCode6EndsWith3AndShowsNothing) {
  // Other ends with 3 in these tests come with a box or a failed close; this code ends the sheet
  // silently, so no window is scripted.
  scripted->switchError = 6;
  EXPECT_EQ(CellModem(), 3);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// Behind the receiver: the module sits behind the receiver port the primary's description names.
class BehindReceiver : public GeneralPageTest {
 protected:
  // A primary with a receiver makes the page take the path behind the receiver, with
  // detectedBehind filled in instead of detectedOn.
  BehindReceiver() { scripted->receiver = rig.receiver; }
  void Describe(const wchar_t* devicePort) {
    scripted->description = corvelui::testing::Description(L"", L"", devicePort, corvel::IDeviceDescription::CLASS_MODEM);
  }
};

TEST_F(BehindReceiver, ThePrimaryIsClosedWhileTheModuleBehindItsReceiverPortIsDetectedAndRun) {
  Describe(L"Id=\"port\",vt=VT_BSTR,Value=\"dev/ser/c\";");
  Detect({{8, ModemFound(), nullptr}});
  EXPECT_EQ(CellModem([&] { NestedSheetEnds(qwl::IDCANCEL); }), qwl::IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(detectedBehind, rig.receiver);
  // The path is the value of the property named port in the primary's description.
  EXPECT_EQ(detectedPath, L"dev/ser/c");
  EXPECT_EQ(secondary->receiver, rig.receiver);
  // Compared with the handheld port there is an extra RX-450.Close between the switch and
  // CM1.Open, since the receiver's port has to be free for the module.
  EXPECT_EQ(Journal(), (std::vector<std::wstring>{L"RX-450.SwitchToSecondary", L"RX-450.Close", L"CM1.Open",
                                                  L"CM1.Close", L"RX-450.Open", L"RX-450.SwitchToPrimary"}));
  EXPECT_EQ(tips[1], L"Disconnecting from primary modem.");
}

TEST_F(BehindReceiver, AMissingDescriptionPortSettingsOrPortIsReportedAndEndsWith3) {
  const struct {
    const char* name;
    bool described;
    const wchar_t* devicePort;
  } cases[] = {{"no description", false, L""},
               {"no port settings", true, nullptr},
               {"no port", true, L"Id=\"rate\",vt=VT_UI4,Value=9600;"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.boxes().Clear();
    scripted->description = nullptr;
    if (c.described && c.devicePort) Describe(c.devicePort);
    if (c.described && !c.devicePort) {
      // Describe always passes port settings, so the description without them is built directly
      // here.
      scripted->description = corvel::IDeviceDescription::CreateInstance(
          corvel::IDeviceDescription::CLASS_MODEM, corvel::IPropertySet::CreateInstance(), nullptr, nullptr);
    }
    EXPECT_EQ(CellModem([&] { script.OnMessageBox(qwl::IDOK); }), 3);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    // All three cases give the same text, so the box alone does not tell which piece was missing.
    // The comparison is exact, and any change to the page's text must be made here too.
    EXPECT_EQ(env.boxes().Boxes()[0].text, L"An internal error occurred.\n\nUniversalModem_GeneralPP, line 225");
  }
}

}  // namespace
}  // namespace tessanlib::testing
