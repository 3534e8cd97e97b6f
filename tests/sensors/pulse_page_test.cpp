// The pulse output page on the simulated receiver over a pty: the offset split into ms and ns, the
// marked pulses' period and its range, the enabled controls, and what OK writes.
#include "qwl/edit.h"
#include "timing_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::sensors;

class PulsePage : public TimingSheetTest {};

// An offset in nanoseconds and its two parts, where ms * 1000000 + ns gives the offset back.
struct OffsetCase {
  long long offset;
  long long ms;
  long long ns;
};
// An exact half stays with the millisecond nearer zero: 1500000 gives 1 and 500000, while one
// nanosecond more gives 2 and -499999. The last entry needs 64-bit arithmetic. The first three are
// picked by index in a page test below, so their order matters.
const OffsetCase kOffsets[] = {
    {1500001, 2, -499999}, {-1500001, -2, 499999}, {1500000, 1, 500000}, {-1500000, -1, -500000},
    {499999, 0, 499999},   {0, 0, 0},              {-500000000500000LL, -500000000, -500000},
};

TEST(PulseOffset, IsSplitIntoTheNearestMillisecondAndTheRestInNanoseconds) {
  for (const OffsetCase& c : kOffsets) {
    SCOPED_TRACE(c.offset);
    const CPPS_PP::SPLIT_OFFSET split = CPPS_PP::SplitOffset(c.offset);
    EXPECT_EQ(split.ms, c.ms);
    EXPECT_EQ(split.ns, c.ns);
    EXPECT_EQ(split.ms * 1000000 + split.ns, c.offset) << "nothing is lost";
  }
}

TEST_F(PulsePage, ShowsTheReceiversValuesAndWritesThemAllInOrderOnOk) {
  // The page joins the parts for display: -2 * 1000000 + 499999 = -1500001. They are set before
  // the page opens, as it shows what it reads from the receiver.
  Set(L"dev/pps/a/offs/ms", L"-2");
  Set(L"dev/pps/a/offs/ns", L"499999");
  Set(L"dev/pps/a/mper", L"60000");
  Set(L"dev/pps/a/edge", L"fall");
  EXPECT_EQ(RunPage<CPPS_PP>(true,
                             [](CPPS_PP& page) {
                               EXPECT_TRUE(Checked(page, IDC_ENABLE));
                               EXPECT_EQ(page.GetDlgItemText(IDC_PPS_PERIOD), L"1000");
                               EXPECT_EQ(page.GetDlgItemText(IDC_PPS_OFFSET), L"-1500001");
                               EXPECT_TRUE(Checked(page, IDC_PPS_MARKED));
                               EXPECT_EQ(page.GetDlgItemText(IDC_PPS_MARKED_PERIOD), L"60000");
                               EXPECT_EQ(Entries(page, IDC_LIST1), (std::vector<std::wstring>{L"Rise", L"Fall"}));
                               EXPECT_EQ(Selected(page, IDC_LIST1), L"Fall");
                               EXPECT_EQ(Entries(page, IDC_LIST2),
                                         (std::vector<std::wstring>{L"UTC (USNO)", L"UTC (SU)", L"GPS", L"GLONASS"}));
                               EXPECT_EQ(Selected(page, IDC_LIST2), L"GPS");
                               // Only the time scale and the tied box are changed; the other six
                               // settings must go out again with the values that were read.
                               Pick(page, IDC_LIST2, L"GLONASS");
                               Click(page, IDC_TIED);
                             }),
            qwl::IDOK);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,dev/pps/a/out,on", L"set,dev/pps/a/per/ms,1000",
                                                 L"set,dev/pps/a/offs/ms,-2", L"set,dev/pps/a/offs/ns,499999",
                                                 L"set,dev/pps/a/mper,60000", L"set,dev/pps/a/edge,fall",
                                                 L"set,dev/pps/a/time,glo", L"set,dev/pps/a/tied,on"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/pps/a/time").value_or(L""), L"glo");
}

TEST_F(PulsePage, TheOffsetTravelsAsMillisecondsAndTheRest) {
  for (const OffsetCase& c : {kOffsets[0], kOffsets[1], kOffsets[2]}) {
    const std::wstring offset = std::to_wstring(c.offset);
    SCOPED_TRACE(pellard::ustring(offset).toUtf8());
    RunPage<CPPS_PP>(true, [&](CPPS_PP& page) { page.SetDlgItemText(IDC_PPS_OFFSET, offset); });
    const auto writes = TakeWrites();
    // The indexes below rest on the write order: output, period, then the two offset parts. This
    // check keeps them inside the vector.
    ASSERT_GE(writes.size(), 4u);
    EXPECT_EQ(writes[2], L"set,dev/pps/a/offs/ms," + std::to_wstring(c.ms));
    EXPECT_EQ(writes[3], L"set,dev/pps/a/offs/ns," + std::to_wstring(c.ns));
    rig.receiver->EnableCache(false);  // the next run reads what this one wrote
    rig.receiver->InvalidateCache(L"");
  }
}

TEST_F(PulsePage, NoMarkedPulsesShowTheBoxClearedAndTheDefaultPeriodDisabled) {
  RunPage<CPPS_PP>(false, [](CPPS_PP& page) {
    EXPECT_FALSE(Checked(page, IDC_PPS_MARKED));
    // The field shows 1000 although marked pulses are off, so a valid period is ready when the box
    // is ticked.
    EXPECT_EQ(page.GetDlgItemText(IDC_PPS_MARKED_PERIOD), L"1000");
    EXPECT_FALSE(Enabled(page, IDC_PPS_MARKED_PERIOD));
    EXPECT_FALSE(Enabled(page, IDC_PPS_MARKED_LABEL));
    Click(page, IDC_PPS_MARKED);
    EXPECT_TRUE(Enabled(page, IDC_PPS_MARKED_PERIOD));
    // "Enable" cleared: everything but the box itself follows it.
    Click(page, IDC_ENABLE);
    // The marked period is disabled as well, although its own box was ticked just before: "Enable"
    // outranks that box.
    for (const qwl::UINT id : {IDC_PPS_PERIOD, IDC_PPS_OFFSET, IDC_PPS_MARKED, IDC_LIST1, IDC_LIST2, IDC_TIED,
                               IDC_PPS_MARKED_PERIOD, IDC_PPS_PERIOD_LABEL}) {
      EXPECT_FALSE(Enabled(page, int(id))) << id;
    }
    EXPECT_TRUE(Enabled(page, IDC_ENABLE));
  });
}

TEST_F(PulsePage, ClearingMarkedPulsesWritesZeroAndKeepsTheNumberInTheField) {
  Set(L"dev/pps/a/mper", L"5000");
  std::wstring kept;
  RunPage<CPPS_PP>(true, [&](CPPS_PP& page) {
    Click(page, IDC_PPS_MARKED);
    // Read while the page still exists; the text is compared after the sheet has closed.
    kept = page.GetDlgItemText(IDC_PPS_MARKED_PERIOD);
  });
  EXPECT_EQ(kept, L"5000");
  const auto writes = TakeWrites();
  // Zero is how "no marked pulses" is written to the receiver, whatever number the field still
  // holds.
  EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,dev/pps/a/mper,0"), writes.end())
      << ::testing::PrintToString(writes);
}

TEST_F(PulsePage, AMarkedPeriodBelowTwentyIsRefusedOnlyWhileMarkedPulsesAreOn) {
  const std::wstring kRange = L"Please enter a whole number between 20 and 1000000000.";
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked);
    // Both rounds share one environment, so the boxes of the first must not count in the second.
    env.boxes().Clear();
    RunPage<CPPS_PP>(
        true,
        [&](CPPS_PP& page) {
          // The box starts cleared, so the click turns marked pulses on. In the other round 19
          // stays in a disabled field and is neither checked nor sent.
          if (marked) Click(page, IDC_PPS_MARKED);
          page.SetDlgItemText(IDC_PPS_MARKED_PERIOD, L"19");
        },
        marked ? std::vector<std::wstring>{kRange} : std::vector<std::wstring>{});
    EXPECT_EQ(pageStayed, marked);
    const auto writes = TakeWrites();
    if (marked) {
      EXPECT_TRUE(writes.empty()) << "nothing is sent: " << ::testing::PrintToString(writes);
    } else {
      EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,dev/pps/a/mper,0"), writes.end());
    }
  }
}

TEST_F(PulsePage, APeriodOutOfRangeKeepsTheSheetOpenAndSendsNothing) {
  // Both values lie exactly one outside the limits of 10 and 1000000000.
  for (const wchar_t* period : {L"9", L"1000000001"}) {
    SCOPED_TRACE(pellard::ustring(period).toUtf8());
    RunPage<CPPS_PP>(
        true, [&](CPPS_PP& page) { page.SetDlgItemText(IDC_PPS_PERIOD, period); },
        {L"Please enter a whole number between 10 and 1000000000."});
    EXPECT_TRUE(pageStayed);
    // The page is refused as a whole: no setting goes out, not even those that are valid.
    EXPECT_TRUE(TakeWrites().empty());
  }
}

TEST_F(PulsePage, AFailedWriteIsReportedAndEndsTheSheetWithTheEarlierWritesInForce) {
  // The error answers only the set command, so the page can still read the offset when it opens.
  Set(L"dev/pps/a/offs/ms", Answer::Error(), L"set");
  // A failed write differs from a refused value: the receiver's error text is shown, the sheet
  // closes, and its result is IDCANCEL although OK was pressed.
  EXPECT_EQ(RunPage<CPPS_PP>(true, [](CPPS_PP& page) { page.SetDlgItemText(IDC_PPS_PERIOD, L"500"); }, {L"busy"}),
            qwl::IDCANCEL);
  EXPECT_FALSE(pageStayed);
  // The failing write is the last one sent; the nanoseconds and everything after them are skipped.
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,dev/pps/a/out,on", L"set,dev/pps/a/per/ms,500",
                                                 L"set,dev/pps/a/offs/ms,0"}));
  // The period written before the failure stays at 500, as nothing is rolled back.
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/pps/a/per/ms").value_or(L""), L"500");
}

}  // namespace
}  // namespace tessanlib::testing
