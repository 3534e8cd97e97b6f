// The setup sheet through its launcher: what each page loads and stores, what OK and Cancel do,
// the refused values and their message, the advanced connection dialog, the colour choice and
// the log options.
#include <gtest/gtest.h>

#include <pellard/log.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/sheet.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/SetupPS.h"
#include "tessanlib/SetupResources.h"
#include "tessanlib/SolutionTypeNames.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::DialogStep;
using qwl::testing::ModalScript;
using Settings = CTessanGlobalSettings;
using Init = corvel::IReceiver::INIT_PARAMETERS;

// Parts of the two messages, enough to tell a refused value from the notice about a new ratio.
constexpr wchar_t kRangeText[] = L"Please enter a";
constexpr wchar_t kScalingText[] = L"applied next time you start";

// The values are the positions of the tabs, used with SetActivePage and GetActiveIndex, so the
// order must follow the sheet.
enum Page { kUi, kReceiver, kStatus, kModems, kAdvanced };

// A control of the sheet's pages; the test fails (rather than crashes) when there is none.
qwl::Window* Ctl(qwl::Window& sheet, int id) {
  qwl::Window* c = qwl::testing::FindControl(sheet, id);
  if (!c) throw std::runtime_error("no control " + std::to_string(id));
  return c;
}

// The sheet works on the process-wide settings object, which outlives a single test. SetUp
// therefore puts back known values through the setters, and tests read the outcome from the same
// object after the launcher returns.
class SetupSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::Ref();
    s.EnableAutoScaling(false);
    s.SetManualScalingRatio(1.0);
    s.ShowSNRFractionalValue(false);
    s.SetCoordSystem(Settings::Geodetic);
    // A fresh structure has no parser time-out and no reset choice, which is the state the
    // advanced dialog's tests start from.
    s.SetInitParameters(Init{});
    s.SetModemAutodetection(true);
    s.SetDTPTimeout(10);
    s.SetDTPBlockSize(512);
    for (unsigned t = 0; t < corvel::IStatusListener::kSolutionTypeCount; ++t) {
      // Gives each type a colour of its own, so a mix-up between types shows: type 4 has 0x14.
      s.SetSolutionTypeColor(static_cast<Settings::ESolutionType>(t), 0x10 + t);
    }
    // The log server is shared by the process too, and one test leaves its own detail there before
    // the sheet runs.
    pellard::CLogFileServer::Ref().SetDetail(0);
  }

  // The sheet's step: show the page, then the actions.
  static DialogStep& OnSheet(ModalScript& script, Page page) {
    // Only records the step; it runs once the launcher has opened the sheet. The returned
    // reference lets a test append its own actions, which then find the page already active.
    return script.OnDialog("CSetupPS").Do([page](qwl::Window& w) {
      auto& sheet = dynamic_cast<qwl::PropertySheet&>(w);
      ASSERT_TRUE(sheet.SetActivePage(page));
    });
  }
  // Types into a control of the active page (pages share ids, as the UI and Advanced pages' 3628).
  static DialogStep::Action Type(int id, std::wstring_view text) {
    // The text is copied into the action, because the action runs later, when the caller's view
    // may be gone.
    return [id, text = pellard::ustring(text)](qwl::Window& w) {
      dynamic_cast<qwl::PropertySheet&>(w).GetActivePage()->SetDlgItemText(id, text);
    };
  }
  // OK closes the sheet only if the values are accepted. Scripts therefore go on with EndsByItself
  // after good values and with End after refused ones.
  static void PressOk(qwl::Window& w) { dynamic_cast<qwl::PropertySheet&>(w).PressButton(qwl::PSBTN_OK); }

  // Reads the live settings object, not the raw store.
  static Init Stored() { return Settings::Ref().GetInitParameters(); }

  qwl::testing::WindowTestEnv env{240, 320, 1.0};
};

TEST_F(SetupSheetTest, OkWithoutChangesStoresTheSameValuesAndSaysNothing) {
  ModalScript script(env.boxes());
  script.OnDialog("CSetupPS")
      .Do([](qwl::Window& w) {
        auto& sheet = dynamic_cast<qwl::PropertySheet&>(w);
        EXPECT_EQ(sheet.GetPageCount(), 5);
        EXPECT_EQ(sheet.GetTabControl()->GetItemText(0), L"UI");
        EXPECT_EQ(sheet.GetTabControl()->GetItemText(4), L"Advanced");
        EXPECT_EQ(w.GetWindowText(), L"Setup");
        EXPECT_EQ(w.GetDlgItem(qwl::ID_APPLY_NOW), nullptr) << "no Apply button";
        // Shows all the pages before OK, so the unchanged values below have been through each of
        // them and not only the first.
        for (int p = kUi; p <= kAdvanced; ++p) EXPECT_TRUE(sheet.SetActivePage(p));
      })
      .Click(qwl::IDOK)
      .EndsByItself();
  // The launcher returns only when the sheet has ended, so the script has to be complete before
  // this call.
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDOK);
  // The scaling notice belongs to a changed ratio, so an untouched one must not bring it up.
  EXPECT_TRUE(env.boxes().Boxes().empty());
  const Settings& s = Settings::Ref();
  EXPECT_FALSE(s.IsAutoScalingEnabled());
  EXPECT_EQ(s.GetManualScalingRatio(), 1.0);
  EXPECT_EQ(s.GetCoordSystem(), Settings::Geodetic);
  EXPECT_TRUE(s.GetModemAutodetection());
  EXPECT_EQ(s.GetDTPTimeout(), 10u);
  EXPECT_EQ(s.GetDTPBlockSize(), 512u);
  EXPECT_EQ(s.GetSolutionTypeColor(static_cast<Settings::ESolutionType>(4)), 0x14u);
}

TEST_F(SetupSheetTest, ANewRatioIsStoredAndAnnouncedOnce) {
  ModalScript script(env.boxes());
  // 1.5 differs from the 1.0 that SetUp stored, and this change is what calls for the notice.
  OnSheet(script, kUi).Do(Type(IDC_SCALING_RATIO, L"1.5")).Do(PressOk).EndsByItself();
  script.OnMessageBox(qwl::IDOK, kScalingText);
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDOK);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(Settings::Ref().GetManualScalingRatio(), 1.5);
}

TEST_F(SetupSheetTest, AutoScalingDisablesTheRatio) {
  ModalScript script(env.boxes());
  OnSheet(script, kUi)
      .Do([](qwl::Window& w) {
        EXPECT_TRUE(Ctl(w, IDC_SCALING_RATIO)->IsWindowEnabled());
      })
      .Click(IDC_AUTO_SCALING)
      .Do([](qwl::Window& w) {
        // The label is disabled together with its field, and the second click must bring the field
        // back.
        EXPECT_FALSE(Ctl(w, IDC_SCALING_RATIO)->IsWindowEnabled());
        EXPECT_FALSE(Ctl(w, IDC_SCALING_LABEL)->IsWindowEnabled());
      })
      .Click(IDC_AUTO_SCALING)
      .Do([](qwl::Window& w) { EXPECT_TRUE(Ctl(w, IDC_SCALING_RATIO)->IsWindowEnabled()); })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDCANCEL);
}

// A refused value shows the range message, keeps the sheet open on its page and stores nothing.
TEST_F(SetupSheetTest, RefusedValuesKeepTheSheetOpenAndTheSettingsUntouched) {
  // The rows lie outside the limits or are no numbers: block sizes 0 and 32769 sit next to the
  // accepted 1 to 32768, and a time-out of 0 next to the accepted 1.
  const struct {
    Page page;
    int id;
    const wchar_t* text;
  } cases[] = {
      {kUi, IDC_SCALING_RATIO, L"4.5"},        {kUi, IDC_SCALING_RATIO, L"0.5"},
      {kUi, IDC_SCALING_RATIO, L"big"},        {kAdvanced, IDC_DTP_BLOCK_SIZE, L"0"},
      {kAdvanced, IDC_DTP_BLOCK_SIZE, L"32769"}, {kAdvanced, IDC_DTP_TIMEOUT, L"0"},
      {kAdvanced, IDC_DTP_TIMEOUT, L"86401"},  {kAdvanced, IDC_DTP_TIMEOUT, L"ten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    // Boxes are counted per row, so those of the row before have to go.
    env.boxes().Clear();
    ModalScript script(env.boxes());
    OnSheet(script, c.page)
        .Do(Type(c.id, c.text))
        .Do(PressOk)
        .Do([&](qwl::Window& w) {
          // A window handle that is still set shows that OK did not end the sheet; the index shows
          // that it stayed on the page with the refused value.
          EXPECT_TRUE(w.m_hWnd) << "still open";
          EXPECT_EQ(dynamic_cast<qwl::PropertySheet&>(w).GetActiveIndex(), c.page);
        })
        .End(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK, kRangeText);
    // The result comes from the script's Cancel, as the refused OK gave none.
    EXPECT_EQ(run_SetupPS(nullptr), qwl::IDCANCEL);
    EXPECT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_EQ(Settings::Ref().GetManualScalingRatio(), 1.0);
    EXPECT_EQ(Settings::Ref().GetDTPTimeout(), 10u);
    EXPECT_EQ(Settings::Ref().GetDTPBlockSize(), 512u);
  }
}

TEST_F(SetupSheetTest, TheProtocolLimitsAreAcceptedAtTheirEdges) {
  ModalScript script(env.boxes());
  // These are the last accepted neighbours of the refused 0 and 32769.
  OnSheet(script, kAdvanced)
      .Do(Type(IDC_DTP_TIMEOUT, L"1"))
      .Do(Type(IDC_DTP_BLOCK_SIZE, L"32768"))
      .Do(PressOk)
      .EndsByItself();
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDOK);
  EXPECT_EQ(Settings::Ref().GetDTPTimeout(), 1u);
  EXPECT_EQ(Settings::Ref().GetDTPBlockSize(), 32768u);
}

// The advanced connection dialog over the receiver page: what each choice stores.
TEST_F(SetupSheetTest, TheAdvancedConnectionChoicesReachTheSettingsOnlyThroughOk) {
  const struct {
    const char* name;
    std::function<void(qwl::Window&)> edit;
    int sheetEnd;  // IDOK: OK on the sheet, else Cancel
    // Runs after the sheet has ended, on what the settings then hold.
    std::function<void(const Init&)> check;
  } cases[] = {
      {"ticked time-out",
       [](qwl::Window& d) {
         d.CheckDlgButton(IDC_PARSER_TIMEOUT_SET, 1);
         d.SetDlgItemText(IDC_PARSER_TIMEOUT, L"250");
       },
       qwl::IDOK, [](const Init& p) { EXPECT_EQ(p.ParserOutputTimeout, std::optional<std::uint32_t>(250)); }},
      {"unticked time-out", [](qwl::Window& d) { d.CheckDlgButton(IDC_PARSER_TIMEOUT_SET, 0); }, qwl::IDOK,
       [](const Init& p) { EXPECT_FALSE(p.ParserOutputTimeout); }},
      {"indeterminate reset and no-delay on",
       [](qwl::Window& d) {
         // 2 is the indeterminate state of the check box and stands for no choice, so the stored
         // option is empty rather than false.
         d.CheckDlgButton(IDC_RESET_ON_EXCEPTION, 2);
         d.CheckDlgButton(IDC_TCP_NO_DELAY, 1);
       },
       qwl::IDOK,
       [](const Init& p) {
         EXPECT_FALSE(p.ResetOnException);
         EXPECT_EQ(p.TCPNoDelayMode, std::optional<bool>(true));
       }},
      {"a time-out of 5 while unticked",
       [](qwl::Window& d) {
         // 5 is too small for a time-out, but an unticked box means that the field is not used, so
         // the dialog accepts it and stores none.
         d.CheckDlgButton(IDC_PARSER_TIMEOUT_SET, 0);
         d.SetDlgItemText(IDC_PARSER_TIMEOUT, L"5");
       },
       qwl::IDOK, [](const Init& p) { EXPECT_FALSE(p.ParserOutputTimeout); }},
      {"changes then Cancel on the sheet",
       [](qwl::Window& d) {
         // The dialog itself is closed with OK here. Its changes stay with the sheet and are lost
         // when the sheet is cancelled.
         d.CheckDlgButton(IDC_PARSER_TIMEOUT_SET, 1);
         d.CheckDlgButton(IDC_RESET_ON_EXCEPTION, 1);
       },
       qwl::IDCANCEL,
       [](const Init& p) {
         EXPECT_FALSE(p.ParserOutputTimeout);
         EXPECT_FALSE(p.ResetOnException);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from unset parameters, which the checks on opening the dialog rely on.
    Settings::Ref().SetInitParameters(Init{});
    ModalScript script(env.boxes());
    // The click opens the dialog on top of the sheet, so the sheet's further actions wait until
    // the dialog has closed. The dialog's own step is added below, still before the launcher runs.
    DialogStep& sheet = OnSheet(script, kReceiver).Click(IDC_ADVANCED_CONNECTION);
    if (c.sheetEnd == qwl::IDOK) {
      sheet.Do(PressOk).EndsByItself();
    } else {
      sheet.End(qwl::IDCANCEL);
    }
    script.OnDialog("CAdvancedConnectionSettingsDlg")
        .Do([&](qwl::Window& d) {
          // The time-out field is shown only while its box is ticked.
          EXPECT_FALSE(d.GetDlgItem(IDC_PARSER_TIMEOUT)->IsWindowVisible()) << "unset at first";
          EXPECT_EQ(d.IsDlgButtonChecked(IDC_RESET_ON_EXCEPTION), 2u);
          c.edit(d);
        })
        .Command(qwl::IDOK)
        .EndsByItself();
    EXPECT_EQ(run_SetupPS(nullptr), c.sheetEnd);
    c.check(Stored());
    // A step left over would mean that a dialog never opened, and the checks for empty values
    // could then pass without it.
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

TEST_F(SetupSheetTest, ATimeOutOfFiveIsRefusedWhileTicked) {
  ModalScript script(env.boxes());
  OnSheet(script, kReceiver).Click(IDC_ADVANCED_CONNECTION).End(qwl::IDCANCEL);
  // Ticking the box shows the field and makes its value count. The 5 that is ignored while
  // unticked now brings the range message and keeps the dialog open, so the script has to end it.
  script.OnDialog("CAdvancedConnectionSettingsDlg")
      .Click(IDC_PARSER_TIMEOUT_SET)
      .Do([](qwl::Window& d) { EXPECT_TRUE(d.GetDlgItem(IDC_PARSER_TIMEOUT)->IsWindowVisible()); })
      .SetText(IDC_PARSER_TIMEOUT, L"5")
      .Command(qwl::IDOK)
      .Do([](qwl::Window& d) { EXPECT_TRUE(d.m_hWnd) << "stays open"; })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, kRangeText);
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(SetupSheetTest, TheColourListOffersFifteenTypesAndAChoiceChangesOnlyItsType) {
  // The answer for the colour dialog is queued before the sheet runs, because the click on the
  // button asks for it at once.
  env.colors().answers.push_back(0x00123456);
  ModalScript script(env.boxes());
  OnSheet(script, kStatus)
      .Do([](qwl::Window& w) {
        auto* list = dynamic_cast<qwl::ComboBox*>(Ctl(w, IDC_SOLUTION_TYPES));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 15);
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_EQ(list->GetLBText(0), L"Standalone");
        EXPECT_EQ(list->GetLBText(14), L"PPP-L");
        // Position 3 is type 4, as the list starts with type 1. The shift by one does not hold to
        // the end: the last position, 14, is type 18.
        list->SetCurSel(3);  // RTK Fixed
      })
      .Click(IDC_CHANGE_COLOR)
      .Do(PressOk)
      .EndsByItself();
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDOK);
  // The colour dialog must open with the present colour of the chosen type: 0x10 + 4 is 0x14.
  EXPECT_EQ(env.colors().started, std::vector<qwl::COLORREF>{0x14});
  for (unsigned t = 0; t < corvel::IStatusListener::kSolutionTypeCount; ++t) {
    // Only type 4 takes the new colour; the others keep the values from SetUp, including those
    // that the list does not offer.
    EXPECT_EQ(Settings::Ref().GetSolutionTypeColor(static_cast<Settings::ESolutionType>(t)), t == 4 ? 0x123456u : 0x10 + t)
        << t;
  }
}

TEST_F(SetupSheetTest, SolutionTypeNamesFollowTheirTable) {
  // Type 0 has an empty text, while 6 and 19 give "Unknown", so no name and an unknown type stay
  // apart.
  const struct {
    unsigned type;
    const wchar_t* text;
  } cases[] = {{0, L""}, {1, L"Standalone"}, {5, L"Entered Value"}, {6, L"Unknown"}, {15, L"PPP Convergence"},
               {18, L"PPP-L"}, {19, L"Unknown"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetSolutionTypeText(static_cast<corvel::IStatusListener::ESolutionType>(c.type)), c.text) << c.type;
  }
}

TEST_F(SetupSheetTest, ManualSelectionTurnsModemDetectionOff) {
  ModalScript script(env.boxes());
  // SetUp turned detection on, so the false below can only come from this choice.
  OnSheet(script, kModems).Click(IDC_MANUAL_SELECTION).Do(PressOk).EndsByItself();
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDOK);
  EXPECT_FALSE(Settings::Ref().GetModemAutodetection());
}

TEST_F(SetupSheetTest, AnUnknownLogDetailShowsAsOffAndIsStoredAsOff) {
  // The page has no button for a detail of 3 and shows it as off.
  pellard::CLogFileServer::Ref().SetDetail(3);
  ModalScript script(env.boxes());
  OnSheet(script, kAdvanced)
      .Do([](qwl::Window& w) {
        // The buttons are children of the page and not of the sheet, so their state is asked of
        // the parent of one of them.
        qwl::Window* page = Ctl(w, IDC_LOG_OFF)->GetParent();
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_LOG_OFF), 1u);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_LOG_BRIEF), 0u);
      })
      .Do(PressOk)
      .EndsByItself();
  EXPECT_EQ(run_SetupPS(nullptr), qwl::IDOK);
  // OK stores what the page shows, so the 3 becomes 0 although no button was touched.
  EXPECT_EQ(pellard::CLogFileServer::Ref().GetDetail(), 0);
}

}  // namespace
}  // namespace tessanlib::testing
