// The modem sheet itself: its pages by the modem's function list, its caption and buttons, the
// launcher, the port's events, and a modem that has left its command mode.
#include "modem_sheet_rig.h"

#include <cstdlib>

#include "qwl/harness/services.h"
#include "support_windows/page_bounds.h"
#include "tessanlib/Launchers.h"

namespace tessanlib::testing {
namespace {

struct ShapeCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const wchar_t* maker;
  std::vector<ScriptedModem::Function> functions;
  const wchar_t* caption;
  std::vector<std::wstring> tabs;
};

// The caption joins maker and model with a dash and is the model alone when the maker is empty.
// The Functions tab appears once there is at least one function.
const ShapeCase kShapes[] = {
    {"NoFunctions", L"Radiant", {}, L"Radiant - RX-450", {L"General", L"Settings"}},
    {"OneFunction", L"Radiant", {{L"Reset"}}, L"Radiant - RX-450", {L"General", L"Settings", L"Functions"}},
    {"NoMaker", L"", {{L"Reset"}, {L"Band"}}, L"RX-450", {L"General", L"Settings", L"Functions"}},
};

class ModemSheetShape : public ModemSheetTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ModemSheetShape, PagesFollowTheFunctionListAndExitCloses) {
  const ShapeCase& c = GetParam();
  // Maker and functions are set before the launcher builds the sheet, which takes its caption and
  // tabs from them.
  scripted->manufacturer = c.maker;
  scripted->functions = c.functions;
  std::vector<std::wstring> tabs;
  pellard::ustring caption, exitText;
  // Starts as true so that a callback that didn't run fails the check below.
  bool okShown = true;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& sheet) {
    tabs = Tabs(static_cast<qwl::PropertySheet&>(sheet));
    caption = sheet.GetWindowText();
    // The OK button may be missing or merely hidden; both count as not shown.
    okShown = sheet.GetDlgItem(qwl::IDOK) && sheet.GetDlgItem(qwl::IDOK)->IsWindowVisible();
    exitText = sheet.GetDlgItem(qwl::IDCANCEL)->GetWindowText();
  }).Click(qwl::IDCANCEL);
  // Through the launcher, as the program opens it.
  EXPECT_EQ(run_UniversalModemPS(scripted, nullptr, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(tabs, c.tabs);
  EXPECT_EQ(caption, c.caption);
  EXPECT_FALSE(okShown);
  EXPECT_EQ(exitText, L"Exit");
  EXPECT_EQ(scripted->reads.load(), 0) << "the settings are read only when their page is opened";
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_EQ(script.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModemSheetShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Each page with its controls inside it; pictures of them with QWL_SCREENSHOT_DIR set.
TEST_F(ModemSheetTest, EveryPageHoldsItsControlsWithinItself) {
  // One function is enough to bring up the Functions page, so its controls are checked as well.
  scripted->functions = {{L"Reset"}};
  scripted->identification = L"RX-450 v3.1";
  const char* dir = std::getenv("QWL_SCREENSHOT_DIR");
  OnSheet([&](CUniversalModemPS& sheet) {
    for (const std::string& fault : ferrox::test::ControlsOutsideTheirPages(sheet, [&](int i) {
           if (dir) {
             qwl::testing::SaveScreenshot(sheet.GetWidget(), QString("%1/modem_sheet_page%2.png").arg(dir).arg(i));
           }
         })) {
      ADD_FAILURE() << fault;
    }
    Exit(sheet);
  });
  // Going through the pages opens Settings, which starts a read, so its exchange window needs a
  // step of its own.
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  EXPECT_EQ(RunSheet(), qwl::IDCANCEL);
}

TEST_F(ModemSheetTest, AFailingPortEndsTheSheetWith3WithoutAMessageAndALineChangeDoesNothing) {
  const int result = RunSheet([&](CUniversalModemPS& sheet) {
    pair.SetCarrier(corvel::test::PortPair::A, true);  // event 8
    // Lets the event be handled before the check; otherwise the sheet would still be open simply
    // because nothing had reached it.
    qwl::MessageQueue::DispatchPending();
    EXPECT_TRUE(Running(sheet)) << "a line change leaves the sheet open";
    pair.InjectFailure(corvel::test::PortPair::A, 31);  // event 9
    EXPECT_TRUE(RunUntil([&] { return !Running(sheet); }));
  });
  // Tells this end apart from Exit, which gives IDCANCEL.
  EXPECT_EQ(result, 3);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ModemSheetTest, AModemOutOfCommandModeIsReportedOnceAndGives3WithoutASheet) {
  scripted->commandModeLost = true;
  script.OnMessageBox(qwl::IDOK);
  // No step for the sheet is queued, just the message box; the refusal comes from DoModal, not
  // from building the sheet.
  CUniversalModemPS sheet(scripted, nullptr, nullptr);
  EXPECT_EQ(sheet.DoModal(), 3);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  // Masks the style so that the button bits beside the icon don't matter.
  EXPECT_EQ(env.boxes().Boxes()[0].style & pellard::MB_ICONERROR, pellard::MB_ICONERROR);
  EXPECT_TRUE(script.seen.empty()) << "no sheet was shown";
}

}  // namespace
}  // namespace tessanlib::testing
