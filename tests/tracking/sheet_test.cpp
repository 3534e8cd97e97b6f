// The tracking and positioning sheet over a pty to the simulated receiver: the pages the
// receiver's answers choose, a second run, and what reaches the receiver after the sheet closes
// (nothing on Cancel, one soft reset after a page asked for it).
#include <optional>

#include "support/time_runner.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/tracking/TrackingPositioningPS.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using namespace tessanlib::tracking;

class TrackingSheet : public SettingsPageTest {
 protected:
  // The antenna page (shown first) has had its first poll answered: nothing of it is on the way.
  void AntennaPolled(CTrackingPositioningPS& sheet) {
    // A failed ASSERT leaves only this helper; the calling step goes on. The current field is
    // filled by the poll's reply, so text in it means that the first poll cannot turn up in a
    // later Sent().
    auto* antenna = FindPage<CTrackingPositioning_AntPP>(sheet);
    ASSERT_NE(antenna, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !antenna->GetDlgItemText(IDC_ANT_CURRENT).empty(); }));
  }
};

// Both observables pages carry the tab title Obs, so the titles cannot show which one was chosen;
// this says which page object the sheet must hold.
enum class Obs { None, Plain, Rtk3 };
struct ChoiceCase {
  const char* name;
  Answer pdVersion;
  bool ppp;
  Obs obs;
  std::vector<std::wstring> tabs;
};

// This list and kNoEngine must stay above kChoices, which copies them at start-up: objects of one
// source file are initialised in the order of their definitions.
const std::vector<std::wstring> kEvery = {L"Antenna", L"Obs", L"Positioning", L"Base", L"RTK",
                                          L"PPP",     L"HD2", L"Kelda",       L"Adv"};
const std::vector<std::wstring> kNoEngine = {L"Antenna", L"Positioning", L"Base", L"PPP", L"HD2", L"Kelda", L"Adv"};
std::vector<std::wstring> SheetWithout(std::vector<std::wstring> tabs, const wchar_t* tab) {
  std::erase(tabs, tab);
  return tabs;
}

// Each engine answer comes with and without PPP, since the two probes act apart from each other: a
// missing pos/ppp takes one tab, an error for pos/pd/ver takes Obs and RTK together.
const ChoiceCase kChoices[] = {
    {"Generation3", Answer::Value(L"3"), true, Obs::Rtk3, kEvery},
    {"Generation3NoPpp", Answer::Value(L"3"), false, Obs::Rtk3, SheetWithout(kEvery, L"PPP")},
    {"Generation2", Answer::Value(L"2"), true, Obs::Plain, kEvery},
    {"Generation2NoPpp", Answer::Value(L"2"), false, Obs::Plain, SheetWithout(kEvery, L"PPP")},
    // A reply that is no number reads as generation 0: the plain observables page and RTK.
    {"NotANumber", Answer::Value(L"x"), true, Obs::Plain, kEvery},
    {"NotANumberNoPpp", Answer::Value(L"x"), false, Obs::Plain, SheetWithout(kEvery, L"PPP")},
    {"ErrorReply", Answer::Error(), true, Obs::None, kNoEngine},
    {"ErrorReplyNoPpp", Answer::Error(), false, Obs::None, SheetWithout(kNoEngine, L"PPP")},
};

class TrackingSheetChoice : public TrackingSheet, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TrackingSheetChoice, ShowsThePagesTheReceiverServesInOrder) {
  const ChoiceCase& c = GetParam();
  Set(L"pos/pd/ver", c.pdVersion);
  if (!c.ppp) Set(L"pos/ppp", Answer::Missing());
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  std::vector<std::wstring> tabs;
  ModalScript script(env.boxes());
  script.OnDialog("CTrackingPositioningPS")
      .Do([&](qwl::Window&) {
        tabs = Tabs(sheet);
        EXPECT_EQ(FindPage<CTrackingPositioning_ObsPP>(sheet) != nullptr, c.obs == Obs::Plain);
        EXPECT_EQ(FindPage<CTrackingPositioning_ObsRTK3PP>(sheet) != nullptr, c.obs == Obs::Rtk3);
        AntennaPolled(sheet);
      })
      .Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(tabs, c.tabs);
  // An error reply to the engine probe must pass without a box; a receiver that does not reply at
  // all gets one, as the next test shows.
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackingSheetChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingSheet, ASilentReceiverWhileProbingGivesTheBoxAndNoSheet) {
  Set(L"pos/pd/ver", Answer::Silent());
  // The probe gets no reply, so the sheet goes on only when its time-out has passed; the runner is
  // tied to the probe's arrival at the receiver.
  ferrox::test::TimeRunner time(rig.clock.clock(), [&] { return Got(L"print,pos/pd/ver"); });
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  // The script holds this box and no dialog step, so the sheet must end before its window shows.
  script.OnMessageBox(qwl::IDOK, L"TrackingPositioningPS, line 95");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
}

// One sheet object runs twice. If the second DoModal added its pages to those of the first, the
// tab list would grow.
TEST_F(TrackingSheet, ASecondRunShowsEachPageOnce) {
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  std::vector<std::vector<std::wstring>> runs;
  ModalScript script(env.boxes());
  for (int i = 0; i < 2; ++i) {
    script.OnDialog("CTrackingPositioningPS")
        .Do([&](qwl::Window&) {
          runs.push_back(Tabs(sheet));
          AntennaPolled(sheet);
        })
        .Click(qwl::IDCANCEL);
  }
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], kEvery);
  EXPECT_EQ(runs[1], kEvery);
}

TEST_F(TrackingSheet, CancelSendsNothingOnceTheSheetHasClosed) {
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CTrackingPositioningPS")
      .Do([&](qwl::Window& w) {
        // Every page once, then Cancel.
        for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
        AntennaPolled(sheet);
        (void)w;
        // Throws away what the pages asked while they were shown, so the check after the close
        // sees only later commands.
        Sent();
      })
      .Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  const auto after = Sent();
  // An empty list passes too; a poll is allowed because the antenna page may have sent one just
  // before the close.
  for (const auto& command : after) EXPECT_EQ(command, L"print,ant/curinp") << "only a poll that was on its way";
}

// A page that ends the sheet with 4 has asked for a soft reset.
struct ResetCase {
  const char* name;
  std::optional<Answer> reset;
  bool told;  // the user hears that the receiver refused
};
// Silence is not a refusal: the reset may time out without a box, and only an error reply is told
// to the user.
const ResetCase kResets[] = {
    {"Answered", std::nullopt, false},
    {"TimesOut", Answer::Silent(), false},
    {"Refused", Answer::Error(), true},
};

class TrackingSheetReset : public TrackingSheet, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(TrackingSheetReset, ResetsOnceAfterTheSheetClosedAndReturnsFour) {
  const ResetCase& c = GetParam();
  if (c.reset) Set(L"reset", *c.reset, L"set");
  // Declared before the sheet and so destroyed after it, and filled just for the silent case,
  // where the wait for the reply has to run out.
  std::optional<ferrox::test::TimeRunner> time;
  if (c.reset && c.reset->kind == Answer::Kind::Silent)
    time.emplace(rig.clock.clock(), [&] { return Got(L"set,reset,yes"); });
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CTrackingPositioningPS")
      .Do([&](qwl::Window&) {
        AntennaPolled(sheet);
        Sent();
      })
      .End(CTrackingPositioningPS::kResetResult);
  // Queued after the dialog step, because the reset is sent once the sheet has closed.
  if (c.told) script.OnMessageBox(qwl::IDOK, L"refused the reset");
  EXPECT_EQ(sheet.DoModal(), 4);
  std::vector<std::wstring> after = Sent();
  std::erase(after, L"print,ant/curinp");
  // One reset also in the silent case: a retry would appear here as a third entry. Polls are taken
  // out first, as one may have been on its way.
  EXPECT_EQ(after, (std::vector<std::wstring>{L"print,/cur/term", L"set,reset,yes"}));
  EXPECT_EQ(script.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackingSheetReset, ::testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingSheet, TheLauncherRunsTheSheet) {
  ModalScript script(env.boxes());
  script.OnDialog("CTrackingPositioningPS").Click(qwl::IDCANCEL);
  EXPECT_EQ(run_TrackingPositioningPS(rig.receiver, nullptr), qwl::IDCANCEL);
}

}  // namespace
}  // namespace tessanlib::testing

namespace tessanlib::testing {
namespace {

// Every page opens on the receiver's tree without a box (with QWL_SCREENSHOT_DIR set, each is
// saved as it ends).
TEST_F(TrackingSheet, EveryPageOpensWithoutABox) {
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  // One run for each tab in kEvery. The step takes i by value, because it runs in DoModal, after
  // this loop has ended and its i is gone.
  for (int i = 0; i < 9; ++i) {
    script.OnDialog("CTrackingPositioningPS")
        .Do([&, i](qwl::Window&) {
          AntennaPolled(sheet);
          sheet.SetActivePage(i);
        })
        .End(qwl::IDCANCEL);
  }
  for (int i = 0; i < 9; ++i) EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Opened(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
