// The pulse, event and frequency sheet through its launcher on the simulated receiver over a pty:
// the pages as one table over the receiver's trees, a fresh page list on every run, a receiver
// without any of the trees, and a page whose first read fails.
#include "qwl/harness/modal_script.h"
#include "tessanlib/Launchers.h"
#include "timing_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::sensors;
using qwl::testing::ModalScript;

class TimingSheet : public TimingSheetTest {
 protected:
  // The tabs of the sheet the launcher shows, which is then cancelled; empty when none showed.
  std::vector<std::wstring> LaunchedTabs(int expected = qwl::IDCANCEL) {
    std::vector<std::wstring> tabs;
    ModalScript script(env.boxes());
    script.OnDialog("CPPSEventFrqPS")
        .Do([&](qwl::Window& w) {
          auto* sheet = dynamic_cast<quilmet::CResizablePropertySheet*>(&w);
          ASSERT_NE(sheet, nullptr);
          EXPECT_TRUE(rig.receiver->IsCacheEnabled()) << "the cache is on while the sheet runs";
          for (int i = 0; i < sheet->GetPageCount(); ++i) {
            auto* page = dynamic_cast<quilmet::CResizablePropertyPage*>(sheet->GetPage(i));
            ASSERT_NE(page, nullptr);
            const pellard::ustring caption = page->GetCaption();
            tabs.push_back(caption.empty() ? page->GetTemplateCaption() : caption);
          }
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(run_PPSEventFrqPS(rig.receiver, nullptr), expected);
    EXPECT_FALSE(rig.receiver->IsCacheEnabled()) << "released after the sheet";
    return tabs;
  }
};

struct TreeCase {
  const char* name;
  std::vector<const wchar_t*> missing;  // trees below /par the receiver lacks
  std::vector<std::wstring> tabs;
};
const TreeCase kTrees[] = {
    {"Everything", {}, {L"PPS A", L"PPS B", L"Event A", L"Event B", L"External Frequency"}},
    {"FirstPulseOnly", {L"dev/pps/b", L"dev/event", L"frq", L"osc"}, {L"PPS A"}},
    {"SecondOfEach", {L"dev/pps/a", L"dev/event/a"}, {L"PPS B", L"Event B", L"External Frequency"}},
    {"OscillatorWithoutFrequency", {L"dev/pps", L"dev/event", L"frq"}, {L"External Frequency"}},
    {"FrequencyWithoutOscillator", {L"dev/pps", L"dev/event", L"osc"}, {L"External Frequency"}},
};

class TimingSheetTrees : public TimingSheet, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TimingSheetTrees, ShowsAPageForEachTreeTheReceiverHas) {
  for (const wchar_t* tree : GetParam().missing) Set(tree, Answer::Missing());
  EXPECT_EQ(LaunchedTabs(), GetParam().tabs);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_TRUE(TakeWrites().empty()) << "pages never opened write nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, TimingSheetTrees, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingSheet, EachRunBuildsItsPagesAfresh) {
  EXPECT_EQ(LaunchedTabs().size(), 5u);
  Set(L"dev/pps/b", Answer::Missing());
  Set(L"frq", Answer::Missing());
  EXPECT_EQ(LaunchedTabs(), (std::vector<std::wstring>{L"PPS A", L"Event A", L"Event B", L"External Frequency"}));
}

TEST_F(TimingSheet, AReceiverWithoutAnyTreeGetsTheMessageInsteadOfAnEmptySheet) {
  for (const wchar_t* tree : {L"dev/pps", L"dev/event", L"frq", L"osc"}) Set(tree, Answer::Missing());
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"The functionality is not supported by the connected hardware.");
  EXPECT_EQ(run_PPSEventFrqPS(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(TimingSheet, AFailedFirstReadIsReportedOnceAndEndsTheSheet) {
  Set(L"dev/pps/b/mper", Answer::Error(), L"print");
  EXPECT_EQ(RunPage<CPPS_PP>(true, [](CPPS_PP& page) { EXPECT_EQ(page.GetCaption(), L"PPS A"); }), qwl::IDOK);
  // The second pulse page fails on its first activation.
  CPPSEventFrqPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CPPSEventFrqPS").Do([&](qwl::Window&) { Show(sheet, *sheet.GetPage(1)); }).EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"busy");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"busy"), 1);
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
