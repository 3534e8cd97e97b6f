// The two "Obs" pages: the masks' ranges (a value out of range keeps the user on the page and
// nothing is sent) and the writes of each variant, in the order read.
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;

class ObservablesPage : public TrackingPageTest {};

// One value typed into one edit of the plain page. The name serves as the test's suffix, so it has
// to be unique and free of spaces and punctuation.
struct ObservablesPageRangeCase {
  const char* name;
  qwl::UINT edit;
  const wchar_t* text;
  bool accepted;
};
// The two elevation masks have different lower limits: tracking accepts -90, while position
// already refuses -1. PDOP accepts 500 but not 500.5, and text that isn't a number is refused in
// the same way.
const ObservablesPageRangeCase kRanges[] = {
    {"TrackingMinus90", IDC_OBS_TRACKING_MASK, L"-90", true}, {"TrackingMinus91", IDC_OBS_TRACKING_MASK, L"-91", false},
    {"Position90", IDC_OBS_POSITION_MASK, L"90", true},       {"Position91", IDC_OBS_POSITION_MASK, L"91", false},
    {"PositionMinus1", IDC_OBS_POSITION_MASK, L"-1", false},  {"Pdop500", IDC_OBS_PDOP, L"500", true},
    {"Pdop500_5", IDC_OBS_PDOP, L"500.5", false},             {"PdopNotANumber", IDC_OBS_PDOP, L"abc", false},
};

class ObservablesRange : public ObservablesPage, public ::testing::WithParamInterface<ObservablesPageRangeCase> {};

TEST_P(ObservablesRange, OutOfRangeKeepsThePageAndSendsNothing) {
  const ObservablesPageRangeCase& c = GetParam();
  // Both tests of the plain page set this version before opening it; the tests of the RTK3 page
  // keep the fixture's value.
  Set(L"pos/pd/ver", L"2");
  const int result = RunPage<CTrackingPositioning_ObsPP>(
      true, [&](CTrackingPositioning_ObsPP& page) { page.SetDlgItemText(int(c.edit), c.text); },
      c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""});
  EXPECT_EQ(stayed, !c.accepted);
  EXPECT_EQ(result, c.accepted ? qwl::IDOK : qwl::IDCANCEL);
  // The list is fetched once and kept, because both the check and its failure message need it.
  const auto sent = Sent();
  if (c.accepted) {
    // Only the number of commands is checked, the antenna writes plus three masks, since the
    // edited value differs from row to row. The exact texts and their order are covered by the
    // next test.
    EXPECT_EQ(sent.size(), kAntennaWrites.size() + 3) << ::testing::PrintToString(sent);
  } else {
    EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ObservablesRange, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObservablesPage, ThePlainPageWritesItsThreeMasks) {
  Set(L"pos/pd/ver", L"2");
  EXPECT_EQ(RunPage<CTrackingPositioning_ObsPP>(true,
                                                [&](CTrackingPositioning_ObsPP& page) {
                                                  EXPECT_EQ(page.GetDlgItemText(IDC_OBS_TRACKING_MASK), L"5");
                                                  page.SetDlgItemText(IDC_OBS_TRACKING_MASK, L"-90");
                                                }),
            qwl::IDOK);
  // The elevation masks go out as whole numbers and PDOP with six decimals, so the typed -90 is
  // sent unchanged while 30 becomes 30.000000.
  EXPECT_EQ(Sent(), AfterAntenna({L"set,lock/elm,-90", L"set,pos/elm,5", L"set,pos/pdop,30.000000"}));
}

TEST_F(ObservablesPage, TheRtk3PageWritesFiveWithTheRtkMaskAsANumber) {
  EXPECT_EQ(RunPage<CTrackingPositioning_ObsRTK3PP>(true,
                                                    [&](CTrackingPositioning_ObsRTK3PP& page) {
                                                      page.SetDlgItemText(IDC_OBS_RTK_MASK, L"12.5");
                                                    }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna({L"set,lock/elm,5", L"set,pos/elm,5", L"set,pos/rtk/elm,12.500000",
                                  L"set,pos/pdop,30.000000", L"set,pos/rtk/pdop,0.000000"}));
}

TEST_F(ObservablesPage, AFailedReadEndsTheSheetWithItsBox) {
  // Here a refused read isn't handled by disabling the control, as it is for optional settings on
  // other pages. It shows the listed box and ends the sheet with IDCANCEL, even though the run
  // asks for OK.
  Set(L"pos/rtk/elm", Answer::Error());
  EXPECT_EQ(RunPage<CTrackingPositioning_ObsRTK3PP>(true, [](CTrackingPositioning_ObsRTK3PP&) {},
                                                    {L"TrackingPositioning_ObsRTK3PP, line 93"}),
            qwl::IDCANCEL);
  // Earlier reads may be in the list, so each command is checked for the "set," prefix instead of
  // expecting an empty list.
  for (const auto& command : Sent()) EXPECT_NE(command.rfind(L"set,", 0), 0u) << pellard::ustring(command).toUtf8();
}

}  // namespace
}  // namespace tessanlib::testing
