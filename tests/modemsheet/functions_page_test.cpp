// The Functions page on the scripted modem: the function list and its first choice, the argument
// template, a run whose responses stream into the response window while the sheet takes no input,
// its completion text, a reboot, and its errors.
#include <QTabBar>

#include "modem_sheet_rig.h"
#include "qwl/harness/input.h"
#include "qwl/messages.h"
#include "qwl/tabctrl.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::FindControl;

// Gives a set of a single VT_I4 property with full access. The pages show the value as text, so
// OneArgument(L"Band", 2) appears in a list as "2".
std::shared_ptr<corvel::IPropertySet> OneArgument(const wchar_t* id, int value) {
  auto set = std::make_shared<corvel::CPropertySet>();
  set->Add(std::make_shared<corvel::CProperty>(id, corvel::CProperty::ACCESS_FULL, pellard::VT_I4, 0, 0,
                                               pellard::Variant(value)));
  return set;
}

// The fixture scripts two functions, and the tests reach them by name. Execute queues the sheet's
// own steps first and those of the windows it opens afterwards, as these windows appear in that
// order.
class FunctionsTest : public ModemSheetTest {
 protected:
  FunctionsTest() {
    ScriptedModem::Function band{L"Band", OneArgument(L"Band", 2), OneArgument(L"Selected", 2)};
    // Reset has an empty argument set and no result set, which covers a run with nothing to fill
    // in and nothing to show.
    ScriptedModem::Function reset{L"Reset", std::make_shared<corvel::CPropertySet>(), nullptr};
    // Reset is put in front of Band on purpose: the page lists them as Band, Reset, so the tests
    // see that the shown order is not the modem's order.
    scripted->functions = {reset, band};
  }
  // Returns a reference into scripted->functions, so changes reach the modem itself. Assigning a
  // new list makes an earlier reference invalid. An unknown name throws, as there is no element to
  // refer to.
  ScriptedModem::Function& Named(const wchar_t* name) {
    for (auto& f : scripted->functions)
      if (f.name == name) return f;
    throw std::runtime_error("no such function");
  }
  // The combo's items in their shown order.
  static std::vector<std::wstring> Items(qwl::Window& page) {
    auto* combo = static_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_FUNCTIONS_LIST));
    std::vector<std::wstring> items;
    for (int i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetLBText(i));
    return items;
  }
  static int Selected(qwl::Window& page) {
    return static_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_FUNCTIONS_LIST))->GetCurSel();
  }
  // Picks the function and executes it on a fresh sheet; then runs after on the page and leaves
  // the sheet when it is still open; steps are those of the windows that opens. The sheet's result.
  int Execute(const wchar_t* name, const std::function<void(CUniversalModem_FunctionsPP&)>& after,
              const std::function<void()>& steps) {
    OnSheet([&](CUniversalModemPS& sheet) {
      auto& page = Activate<CUniversalModem_FunctionsPP>(sheet);
      qwl::testing::PickCombo(page, IDC_FUNCTIONS_LIST, Index(page, name));
      Click(page, IDC_FUNCTIONS_EXECUTE);
      // A run can end the sheet, as a reboot does with result 4. The page is then no longer to be
      // used, so both the follow-up and Exit depend on the sheet still running.
      if (after && Running(sheet)) after(page);
      if (Running(sheet)) Exit(sheet);
    });
    // The extra windows are scripted before RunSheet, since they open while it is still inside its
    // modal loop.
    if (steps) steps();
    return RunSheet();
  }
  // Finds the shown position by name, as sorting moves the items: in "<Select Function>", "Band",
  // "Reset" the name Band gives 1. A name that is not listed gives the item count, one past the
  // last item.
  static int Index(qwl::Window& page, const wchar_t* name) {
    const auto items = Items(page);
    return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
  }
};

// The choice item is sorted in with the names. "<" comes after "1" and before "B", so "1 Band"
// lands in front of it and "Band" behind it. The page selects item 0 in both cases, which is a
// real function only in the second one.
TEST_F(FunctionsTest, NamesAfterTheChoiceItemStartWithNothingSelectedAndANameBeforeItIsShownAtOnce) {
  const struct {
    const char* name;
    std::vector<ScriptedModem::Function> functions;
    std::vector<std::wstring> items;
    bool executable;
    std::vector<std::wstring> input;
  } cases[] = {
      {"all after", {{L"Reset"}, {L"Band", OneArgument(L"Band", 2)}}, {L"<Select Function>", L"Band", L"Reset"},
       false, {}},
      {"one before", {{L"Reset"}, {L"1 Band", OneArgument(L"Band", 3)}}, {L"1 Band", L"<Select Function>", L"Reset"},
       true, {L"3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripted->functions = c.functions;
    RunSheet([&](CUniversalModemPS& sheet) {
      auto& page = Activate<CUniversalModem_FunctionsPP>(sheet);
      EXPECT_EQ(Items(page), c.items);
      EXPECT_EQ(Selected(page), 0);
      EXPECT_EQ(Enabled(page, IDC_FUNCTIONS_EXECUTE), c.executable);
      EXPECT_EQ(ListValues(page, IDC_FUNCTIONS_INPUT), c.input);
      Exit(sheet);
    });
  }
}

TEST_F(FunctionsTest, ChoosingTheChoiceItemAgainEmptiesBothListsAndDisablesExecute) {
  // With a response the completion text goes to the response window. Without one it would be a
  // message box, which this test does not script.
  Named(L"Band").responses = {L"OK\r\n"};
  RunSheet([&](CUniversalModemPS& sheet) {
    auto& page = Activate<CUniversalModem_FunctionsPP>(sheet);
    qwl::testing::PickCombo(page, IDC_FUNCTIONS_LIST, Index(page, L"Band"));
    EXPECT_EQ(ListValues(page, IDC_FUNCTIONS_INPUT), std::vector<std::wstring>{L"2"});
    EXPECT_TRUE(Enabled(page, IDC_FUNCTIONS_EXECUTE));
    Click(page, IDC_FUNCTIONS_EXECUTE);
    // This 2 is the value of the result property Selected; the 2 in the input list above belongs
    // to the argument Band.
    EXPECT_EQ(ListValues(page, IDC_FUNCTIONS_OUTPUT), std::vector<std::wstring>{L"2"});
    qwl::testing::PickCombo(page, IDC_FUNCTIONS_LIST, Index(page, L"<Select Function>"));
    EXPECT_TRUE(ListValues(page, IDC_FUNCTIONS_INPUT).empty());
    EXPECT_TRUE(ListValues(page, IDC_FUNCTIONS_OUTPUT).empty());
    EXPECT_FALSE(Enabled(page, IDC_FUNCTIONS_EXECUTE));
    Exit(sheet);
  });
}

TEST_F(FunctionsTest, WhileAFunctionRunsItsResponsesShowAndTheSheetTakesNoInput) {
  auto& band = Named(L"Band");
  band.responses = {L"AT+BAND=2\r\n", L"OK\r\n"};
  // Keeps the run unfinished until Release, so that the sheet can be examined in the middle of it.
  band.holds = true;
  std::wstring statusWhileRunning, outputWhileRunning;
  bool exitTapped = false;
  const int result = RunSheet([&](CUniversalModemPS& sheet) {
    auto& page = Activate<CUniversalModem_FunctionsPP>(sheet);
    qwl::testing::PickCombo(page, IDC_FUNCTIONS_LIST, Index(page, L"Band"));
    QWidget* execute = page.GetDlgItem(IDC_FUNCTIONS_EXECUTE)->GetWidget();
    QWidget* exitButton = sheet.GetDlgItem(qwl::IDCANCEL)->GetWidget();
    auto* tabs = qobject_cast<QTabBar*>(sheet.GetTabControl()->GetWidget());
    // Runs inside the call, while the function holds.
    qwl::MessageQueue::PostInvoke(page.m_hWnd, [&] {
      // The posted call may start before the function has reached its hold. Waiting for the flag
      // makes sure that the responses were sent before the window texts are read.
      ASSERT_TRUE(RunUntil([&] { return scripted->holding.load(); }));
      CSimpleTerminalDlg& responses = page.Responses();
      ASSERT_TRUE(responses.IsWindow());
      statusWhileRunning = responses.GetDlgItem(static_cast<int>(IDC_TERMINAL_STATUS))->GetWindowText();
      outputWhileRunning = responses.GetDlgItem(static_cast<int>(IDC_TERMINAL_OUTPUT))->GetWindowText();
      qwl::testing::MouseClick(execute);
      if (tabs) qwl::testing::MouseClick(tabs, tabs->tabRect(1).center());
      qwl::testing::MouseClick(exitButton);
      // Delivers whatever the three clicks have posted. Without this the checks below could pass
      // merely because nothing had been handled yet.
      qwl::MessageQueue::DispatchPending();
      EXPECT_TRUE(Running(sheet));
      EXPECT_EQ(sheet.GetActivePage(), &page);
      // Lets the function finish, and with it the Click on Execute that this call runs inside.
      scripted->Release();
    });
    // Returns only after the function is done, so the lambda's references to locals stay valid
    // while it runs, and the completion text can be read right after.
    Click(page, IDC_FUNCTIONS_EXECUTE);
    EXPECT_EQ(sheet.GetActivePage(), &page);
    EXPECT_EQ(page.Responses().GetDlgItem(static_cast<int>(IDC_TERMINAL_STATUS))->GetWindowText(),
              L"Function \"Band\" has completed.\r\nYou may close the window.");
    // The same tap reaches the sheet once the function is done.
    qwl::testing::MouseClick(exitButton);
    exitTapped = !Running(sheet);
  });
  EXPECT_TRUE(exitTapped);
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(statusWhileRunning,
            L"Function \"Band\" is working. Please wait. Responses that are sent by the modem are in the window below.");
  // The two responses are joined in the order they were sent, with nothing put between them.
  EXPECT_EQ(outputWhileRunning, L"AT+BAND=2\r\nOK\r\n");
  ASSERT_EQ(scripted->runs.size(), 1u) << "the second Execute did nothing";
  EXPECT_EQ(scripted->reads.load(), 0) << "the Settings tab did nothing";
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(FunctionsTest, WithoutResponsesTheCompletionTextIsABoxAndTheSettingsAreReadAgain) {
  const int result = Execute(
      L"Reset",
      [&](CUniversalModem_FunctionsPP& page) {
        EXPECT_FALSE(page.Responses().IsWindow());
        Activate<CUniversalModem_SettingsPP>(dynamic_cast<CUniversalModemPS&>(*page.GetParentSheet()));
      },
      [&] {
        // The box comes first, during the run. The exchange dialog follows when the Settings page
        // is activated in the follow-up step.
        script.OnMessageBox(qwl::IDOK, L"Function \"Reset\" has completed.");
        script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
      });
  EXPECT_EQ(result, qwl::IDCANCEL);
  ASSERT_EQ(scripted->runs.size(), 1u);
  // rfind with position 0 matches at the start only, so this asks whether the entry begins with
  // "Reset(".
  EXPECT_EQ(scripted->runs[0].rfind(L"Reset(", 0), 0u) << "a function without arguments still runs";
  EXPECT_EQ(scripted->reads.load(), 1);
  EXPECT_EQ(script.Remaining(), 0u);
}

// Each row gives what the run does, the boxes expected in order, and the sheet's result. IDCANCEL
// means the sheet was still open and Execute left it with Exit; 3 and 4 are results the sheet
// ended with by itself.
TEST_F(FunctionsTest, OutcomesOfARun) {
  const struct {
    const char* name;
    int rebootBits;
    std::optional<std::uint32_t> error;
    bool comError;
    bool modemGone;
    std::vector<const wchar_t*> boxes;
    int result;
  } cases[] = {
      {"reboot", 1, std::nullopt, false, false, {L"has completed", L"The modem has to be rebooted."}, 4},
      {"other bits", 2, std::nullopt, false, false, {L"has completed"}, qwl::IDCANCEL},
      {"rejected argument", 0, 87, false, false, {L""}, qwl::IDCANCEL},
      // A failure is said; the sheet and the connection stay while the modem still answers.
      {"failure", 0, 1460, false, false, {L""}, qwl::IDCANCEL},
      {"com error", 0, std::nullopt, true, false, {L""}, qwl::IDCANCEL},
      {"failure, modem gone", 0, 1460, false, true, {L""}, 3},
      {"com error, modem gone", 0, std::nullopt, true, true, {L""}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.boxes().Clear();
    // The same Reset entry serves all rows, so each of its outcome fields is set again; otherwise
    // an error from one row would carry over to the next.
    auto& reset = Named(L"Reset");
    reset.rebootBits = c.rebootBits;
    reset.error = c.error;
    reset.comError = c.comError;
    // Decides how a failed run ends: error 1460 with an answering modem leaves the sheet open, and
    // the same error with a silent modem ends it with 3.
    scripted->answers = !c.modemGone;
    EXPECT_EQ(Execute(L"Reset", {}, [&] {
                for (const wchar_t* box : c.boxes) script.OnMessageBox(qwl::IDOK, box);
              }),
              c.result);
    EXPECT_EQ(env.boxes().Boxes().size(), c.boxes.size());
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

TEST_F(FunctionsTest, ResponsesWhileAnotherPageIsActiveAreNotShown) {
  RunSheet([&](CUniversalModemPS& sheet) {
    auto& page = Activate<CUniversalModem_FunctionsPP>(sheet);
    Activate<CUniversalModem_GeneralPP>(sheet);
    scripted->Respond(L"RING\r\n");
    qwl::MessageQueue::DispatchPending();
    EXPECT_FALSE(page.Responses().IsWindow());
    // The page gives up its subscription when another page becomes active and takes it again on
    // return, so the count goes from 0 to 1 below.
    EXPECT_EQ(scripted->Subscribers(), 0u);
    Activate<CUniversalModem_FunctionsPP>(sheet);
    EXPECT_EQ(scripted->Subscribers(), 1u);
    Exit(sheet);
  });
  // The scripted modem outlives the sheet, so a subscription left here would call into a page that
  // is gone.
  EXPECT_EQ(scripted->Subscribers(), 0u);
}

TEST_F(FunctionsTest, AnUnavailableTemplateIsReportedAndEndsWith3OnlyWhenTheModemIsGone) {
  // The error already strikes when a function is picked, so Execute is not clicked in this test.
  scripted->templateError = 1460;
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone);
    env.boxes().Clear();
    scripted->answers = !gone;
    OnSheet([&](CUniversalModemPS& sheet) {
      auto& page = Activate<CUniversalModem_FunctionsPP>(sheet);
      qwl::testing::PickCombo(page, IDC_FUNCTIONS_LIST, Index(page, L"Band"));
      if (Running(sheet)) Exit(sheet);
    });
    script.OnMessageBox(qwl::IDOK);
    EXPECT_EQ(RunSheet(), gone ? 3 : qwl::IDCANCEL);
    EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  }
}

}  // namespace
}  // namespace tessanlib::testing
