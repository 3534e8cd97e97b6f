// The miscellaneous page inside the status sheet on the simulated receiver: its rows follow the
// receiver's answers, record values are formatted, coloured, limited and aged on the test clock,
// and the antenna supply is polled on the page's worker only while the page is the active tab.
#include <cstring>

#include "simulator/lib/epochs/epoch_pump.h"
#include "status_pages_rig.h"
#include "support_sim/epoch_models.h"
#include "support_windows/receiver_window_rig.h"
#include "qwl/draw.h"
#include "tessanlib/status/StatusMiscPP.h"

namespace tessanlib::testing {
namespace {

using MiscPageERow = CStatusMiscPP::ERow;
using STATUS = CStatusMiscPP::STATUS;
using ferrox::sim::Fault;

// Copies the raw bytes of a number into the fixed-size array that a record field holds, so they
// come out in the byte order of the machine running the test. T is named at every call because a
// plain literal such as 3599 would otherwise be deduced as int.
template <class T, std::size_t N>
std::array<std::uint8_t, N> Bytes(T value) {
  // Keeps the memcpy below within both buffers: a type whose size differs from N does not compile.
  static_assert(sizeof(T) == N);
  std::array<std::uint8_t, N> b{};
  std::memcpy(b.data(), &value, N);
  return b;
}

// Shared ground for the page tests. Receiver parameters are set first, then WithPage opens the
// page and runs the body; the two static helpers read back what a row shows, so the expectations
// are on displayed text and colour, not on the page's internals.
class StatusMiscPage : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  // Every optional feature on.
  void AllFeatures() {
    // Call this before WithPage, so the page finds these answers when it asks which rows to offer.
    for (const wchar_t* path : {L"/par/raw/ionodet", L"/par/ref/avg/mode", L"/par/pos/rtk/asp", L"/par/lock/hd"}) {
      rig.sim.SetValue(path, L"on");
    }
    rig.sim.SetValue(L"/par/ant/rcv/dc", L"normal");
    rig.sim.SetValue(L"/par/ant/hd/dc", L"overload");
    // A test that wants the internal antenna overwrites this with "int" afterwards; in the other
    // order this line would undo it.
    rig.sim.SetValue(L"/par/ant/curinp", L"ext");
  }
  void WithPage(const std::function<void(CStatusMiscPP&, CReceiverStatusPS&)>& body) {
    WithStatusPage<CStatusMiscPP>(rig.receiver, env.boxes(), body);
  }
  // Joins the text elements of the value cell. A missing row yields "<no row>" and not an empty
  // string, so a row that was never created cannot pass for one that is merely empty. It also
  // means that a wait for a non-empty value ends at once on a missing row, and the text comparison
  // after it then fails.
  static std::wstring Value(CStatusMiscPP& page, MiscPageERow row) {
    const auto cell = page.ValueCell(row);
    if (!cell) return L"<no row>";
    std::wstring text;
    for (const auto& e : cell->elements) {
      // Elements of other kinds are skipped, as the cast gives null for them.
      if (auto* s = dynamic_cast<quilmet::CListCtrlEx2::STRING*>(e.get())) text += s->text;
    }
    return text;
  }
  // A missing row gives CLR_NONE, which differs from the dark red and dark green the tests look
  // for.
  static qwl::COLORREF Colour(CStatusMiscPP& page, MiscPageERow row) {
    const auto cell = page.ValueCell(row);
    return cell ? cell->crText : qwl::CLR_NONE;
  }
};

TEST_F(StatusMiscPage, RowsFollowTheProbesAndAnInternalAntennaGivesNoExternalRow) {
  AllFeatures();
  // Must follow AllFeatures, which selects the external input.
  rig.sim.SetValue(L"/par/ant/curinp", L"int");
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    for (const MiscPageERow row : {MiscPageERow::TRACKING_TIME, MiscPageERow::OSCILLATOR_OFFSET, MiscPageERow::CLOCK_OFFSET, MiscPageERow::CLOCK_DERIVATIVE,
                           MiscPageERow::SCINTILLATION, MiscPageERow::AFFECTED_SATELLITES, MiscPageERow::AUTO_SEED, MiscPageERow::SPOOFING,
                           MiscPageERow::HD_ANTENNA}) {
      EXPECT_GE(page.RowIndex(row), 0) << row;
    }
    // -1 means the row does not exist. The nine rows left take the indexes 0 to 8, so the HD
    // antenna must sit at 8 and must not leave an unused line where the external antenna would
    // have been.
    EXPECT_EQ(page.RowIndex(MiscPageERow::EXTERNAL_ANTENNA), -1);
    EXPECT_EQ(page.List().GetItemCount(), 9);
    EXPECT_EQ(page.List().GetItemText(page.RowIndex(MiscPageERow::HD_ANTENNA), 0), L"HD Antenna DC Status") << "no gap";
    EXPECT_EQ(page.RowIndex(MiscPageERow::HD_ANTENNA), 8);
  });
}

TEST_F(StatusMiscPage, AReceiverWithoutTheOptionalParametersKeepsTheFourFixedRows) {
  // The faults are in place before the page opens, so its first questions about these parameters
  // are already refused.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/raw/ionodet", L"", L"RE003"));
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/ant", L"", L"RE003"));
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) { EXPECT_EQ(page.List().GetItemCount(), 4); });
}

// One row of the table: fill sets a single part of a default STATUS, and the named row must then
// show exactly text. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct ValueCase {
  const char* name;
  std::function<void(STATUS&)> fill;
  MiscPageERow row;
  std::wstring text;
};

// The raw values are in seconds or plain ratios and the page scales them. 86400 + 3661 s is one
// day plus 1 h 1 min 1 s; 2.5e-7 times a million is 0.25 ppm; 0.0015 s is 1.5 ms. Scintillation is
// tested on both sides of its limits: 499 is low, 500 and 1500 are moderate, 1501 is high. The
// seven satellite counts are summed, 1 + 2 + 3 = 6. For spoofing the letter is looked at first,
// and only 'V' shows the probability and the yes or no taken from the last field.
const ValueCase kValues[] = {
    {"TrackingTimeWithDays", [](STATUS& s) { s.position.ttValue = Bytes<std::uint32_t, 4>(86400 + 3661); },
     MiscPageERow::TRACKING_TIME, L"1d 01:01:01"},
    {"TrackingTimeBelowAnHour", [](STATUS& s) { s.position.ttValue = Bytes<std::uint32_t, 4>(3599); },
     MiscPageERow::TRACKING_TIME, L"00:59:59"},
    {"OscillatorOffsetInPpm", [](STATUS& s) { s.position.ooValue = Bytes<float, 4>(2.5e-7f); },
     MiscPageERow::OSCILLATOR_OFFSET, L"0.250000"},
    {"ClockOffsetInMs", [](STATUS& s) { s.position.toValue = Bytes<double, 8>(0.0015); }, MiscPageERow::CLOCK_OFFSET,
     L"1.500000"},
    {"ClockDerivativeInPpm", [](STATUS& s) { s.position.doValue = Bytes<float, 4>(-1e-6f); }, MiscPageERow::CLOCK_DERIVATIVE,
     L"-1.000000"},
    {"ScintillationLow", [](STATUS& s) { s.scintillation = {{}, 499}; }, MiscPageERow::SCINTILLATION, L"Low (499)"},
    {"ScintillationModerateFrom500", [](STATUS& s) { s.scintillation = {{}, 500}; }, MiscPageERow::SCINTILLATION,
     L"Moderate (500)"},
    {"ScintillationModerateTo1500", [](STATUS& s) { s.scintillation = {{}, 1500}; }, MiscPageERow::SCINTILLATION,
     L"Moderate (1500)"},
    {"ScintillationHigh", [](STATUS& s) { s.scintillation = {{}, 1501}; }, MiscPageERow::SCINTILLATION, L"High (1501)"},
    {"AffectedSatellitesSummed", [](STATUS& s) { s.scintillation = {{1, 2, 0, 0, 0, 3, 0}, 0}; },
     MiscPageERow::AFFECTED_SATELLITES, L"6"},
    {"SpoofingDetected", [](STATUS& s) { s.spoofing = {'V', 87, 1}; }, MiscPageERow::SPOOFING, L"Yes (Probability=87)"},
    {"SpoofingNotDetected", [](STATUS& s) { s.spoofing = {'V', 3, 0}; }, MiscPageERow::SPOOFING, L"No (Probability=3)"},
    {"SpoofingDisabled", [](STATUS& s) { s.spoofing = {'D', 0, 0}; }, MiscPageERow::SPOOFING, L"Option disabled"},
    {"SpoofingUnknownLetter", [](STATUS& s) { s.spoofing = {'X', 0, 0}; }, MiscPageERow::SPOOFING, L"Error"},
};

class StatusMiscValue : public StatusMiscPage, public ::testing::WithParamInterface<ValueCase> {};

// Each case gets its own page and a fresh STATUS, so the record is the first one the page sees and
// the 500 ms limit cannot hold it back.
TEST_P(StatusMiscValue, ShowsTheRecordPart) {
  AllFeatures();
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    STATUS s;
    GetParam().fill(s);
    page.OnStatus(s);
    EXPECT_EQ(Value(page, GetParam().row), GetParam().text);
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusMiscValue, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock is never advanced here, so all three records arrive at the same instant and each must
// still be shown; the 500 ms limit does not apply to this row.
TEST_F(StatusMiscPage, SpoofingColoursItsVerdictAndNoDataKeepsTheColour) {
  AllFeatures();
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    STATUS s;
    s.spoofing = {'V', 87, 1};
    page.OnStatus(s);
    EXPECT_EQ(Colour(page, MiscPageERow::SPOOFING), CStatusMiscPP::kDarkRed);
    // 'N' replaces the text but leaves the colour of the last verdict, so the cell stays dark red
    // until the next 'V' record.
    s.spoofing = {'N', 0, 0};
    page.OnStatus(s);
    EXPECT_EQ(Value(page, MiscPageERow::SPOOFING), L"No data") << "spoofing is written on every record";
    EXPECT_EQ(Colour(page, MiscPageERow::SPOOFING), CStatusMiscPP::kDarkRed);
    s.spoofing = {'V', 5, 0};
    page.OnStatus(s);
    EXPECT_EQ(Colour(page, MiscPageERow::SPOOFING), CStatusMiscPP::kDarkGreen);
  });
}

// A status without a known text is shown with its number, as 7 is here, and gets the green colour;
// 12 has a text of its own and is red.
TEST_F(StatusMiscPage, AutoSeedTextsColoursAndARepeatIsNotRewritten) {
  AllFeatures();
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    page.OnShortTermBase(12);
    EXPECT_EQ(Value(page, MiscPageERow::AUTO_SEED), L"No RTK Fixed solution");
    EXPECT_EQ(Colour(page, MiscPageERow::AUTO_SEED), CStatusMiscPP::kDarkRed);
    rig.clock->Advance(500);
    page.OnShortTermBase(7);
    EXPECT_EQ(Value(page, MiscPageERow::AUTO_SEED), L"Unknown, 7");
    EXPECT_EQ(Colour(page, MiscPageERow::AUTO_SEED), CStatusMiscPP::kDarkGreen);
    // The same status again: the cell keeps what it shows, even after it was emptied by hand.
    page.List().SetItemText(page.RowIndex(MiscPageERow::AUTO_SEED), 1, L"marker");
    // Moves past the refresh limit, so that the marker can survive only because the status is
    // unchanged, not because the update came too early.
    rig.clock->Advance(500);
    page.OnShortTermBase(7);
    EXPECT_EQ(Value(page, MiscPageERow::AUTO_SEED), L"marker");
  });
}

TEST_F(StatusMiscPage, RowsRefreshAtMostEvery500MsAndEmptyAfterTenSecondsWithoutNews) {
  AllFeatures();
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    STATUS s;
    s.position.ttValue = Bytes<std::uint32_t, 4>(10);
    page.OnStatus(s);
    s.position.ttValue = Bytes<std::uint32_t, 4>(11);
    // At 499 ms after the first write the new value is held back; one millisecond later the same
    // record is accepted, so the limit itself counts as due.
    rig.clock->Advance(499);
    page.OnStatus(s);
    EXPECT_EQ(Value(page, MiscPageERow::TRACKING_TIME), L"00:00:10");
    rig.clock->Advance(1);
    page.OnStatus(s);
    EXPECT_EQ(Value(page, MiscPageERow::TRACKING_TIME), L"00:00:11");
    // Age counts from the write of 00:00:11. At exactly 10000 ms the value stays, at 10001 ms it
    // is emptied. The timer is fired by hand, since it is the timer and not a record that clears
    // old values.
    rig.clock->Advance(10000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusMiscPP::kRefreshTimer));
    EXPECT_EQ(Value(page, MiscPageERow::TRACKING_TIME), L"00:00:11") << "10000 ms is not yet stale";
    rig.clock->Advance(1);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusMiscPP::kRefreshTimer));
    EXPECT_EQ(Value(page, MiscPageERow::TRACKING_TIME), L"");
    // Only the value is emptied; the row and its name remain.
    EXPECT_EQ(page.List().GetItemText(page.RowIndex(MiscPageERow::TRACKING_TIME), 0), L"Tracking Time");
  });
}

TEST_F(StatusMiscPage, TheAntennasArePolledOnTheWorkerOnlyWhileThePageIsActive) {
  AllFeatures();
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS& sheet) {
    // Throws away the commands sent while the page was opening, so the later comparison sees the
    // poll alone.
    rig.Take();
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusMiscPP::kRefreshTimer));
    // Waits for the text as well as the end of the poll, because the answers are fetched on the
    // worker and the cell may be filled after the timer call returns.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return !page.IsPolling() && Value(page, MiscPageERow::HD_ANTENNA) != L""; }));
    EXPECT_EQ(Value(page, MiscPageERow::EXTERNAL_ANTENNA), L"Normal");
    EXPECT_EQ(Value(page, MiscPageERow::HD_ANTENNA), L"Overload");
    EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,ant/rcv/dc", L"print,ant/hd/dc"}));

    // Shows another tab. The timer still fires, but it must not start a poll.
    sheet.SetActivePage(0);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusMiscPP::kRefreshTimer));
    EXPECT_FALSE(page.IsPolling());
    STATUS s;
    s.position.ttValue = Bytes<std::uint32_t, 4>(5);
    page.OnStatus(s);
    EXPECT_EQ(Value(page, MiscPageERow::TRACKING_TIME), L"00:00:05") << "records still reach an inactive page";
    EXPECT_TRUE(rig.Take().empty()) << "no poll while another tab is shown";

    // A receiver that refuses one antenna's parameter: that row keeps its text and is asked no more.
    sheet.SetActivePage(&page);
    rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/ant/hd/dc", L"", L"RE003"));
    // The changed answer marks the new poll: once "Off" appears, the wait below cannot have been
    // satisfied by the earlier "Normal".
    rig.sim.SetValue(L"/par/ant/rcv/dc", L"off");
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusMiscPP::kRefreshTimer));
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return !page.IsPolling() && Value(page, MiscPageERow::EXTERNAL_ANTENNA) == L"Off"; }));
    // Drops the commands of the poll in which the HD antenna was refused. The next poll must then
    // ask for the external antenna only.
    rig.Take();
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusMiscPP::kRefreshTimer));
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return !page.IsPolling(); }));
    // The condition can never hold and the result is ignored; the call is there only for the work
    // RunUntil does on the way.
    qwl::testing::RunUntil([] { return false; }, 0);
    EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,ant/rcv/dc"}));
    EXPECT_EQ(Value(page, MiscPageERow::HD_ANTENNA), L"Overload");
  });
}

// Feeds the same four numbers as the value table, but as receiver messages, so equal texts show
// that the decoding agrees with the records filled by hand.
TEST_F(StatusMiscPage, TheClockValuesComeFromTheReceiversMessagesThroughTheBytes) {
  ferrox::sim::CEpochPump pump(rig.sim, L"dev/ser/a", rig.clock->NowMs(), ferrox::test::kNoon);
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    ferrox::sim::EpochModel epoch = ferrox::test::Epoch({ferrox::test::Sat(5, 30, 120, {{0, 45}}, true)});
    epoch.tt = Bytes<std::uint32_t, 4>(86400 + 3661);
    epoch.oo = Bytes<float, 4>(2.5e-7f);
    epoch.to = Bytes<double, 8>(0.0015);
    epoch.doValue = Bytes<float, 4>(-1e-6f);
    pump.Stream().SetScene(epoch);
    rig.clock->Advance(1000);
    pump.Pump(rig.clock->NowMs());
    // Waits for the bytes to pass the I/O thread and the notice to arrive, under a guard.
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return Value(page, MiscPageERow::CLOCK_DERIVATIVE) != L""; }));
    EXPECT_EQ(Value(page, MiscPageERow::TRACKING_TIME), L"1d 01:01:01");
    EXPECT_EQ(Value(page, MiscPageERow::OSCILLATOR_OFFSET), L"0.250000");
    EXPECT_EQ(Value(page, MiscPageERow::CLOCK_OFFSET), L"1.500000");
    EXPECT_EQ(Value(page, MiscPageERow::CLOCK_DERIVATIVE), L"-1.000000");
  });
}

// On the small screen the parameter names give way: every value is as wide as its column holds,
// and the value column begins inside the list.
TEST_F(StatusMiscPage, ValuesFitTheirColumnOnTheSmallScreen) {
  AllFeatures();
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    STATUS s;
    s.position.ttValue = Bytes<std::uint32_t, 4>(86400 + 3661);
    s.position.doValue = Bytes<float, 4>(-1e-6f);
    s.scintillation = {{1, 2, 0, 0, 0, 3, 0}, 1501};
    page.OnStatus(s);
    auto& list = page.List();
    const qwl::TextMeasure measure = qwl::MeasureOf(list.GetFont());
    qwl::RECT client{};
    list.GetClientRect(&client);
    // This alone would accept a value column one pixel wide, so the loop checks each text as well.
    EXPECT_LT(list.GetColumnWidth(0), client.right - client.left) << "the names leave room for the values";
    for (const MiscPageERow row : {MiscPageERow::TRACKING_TIME, MiscPageERow::CLOCK_DERIVATIVE, MiscPageERow::SCINTILLATION}) {
      EXPECT_GE(list.GetColumnWidth(1), measure.width(Value(page, row))) << row;
      // Adds the text width to the start of the value column, as a column may be wide enough and
      // still run past the edge. In a 240 pixel list with 130 for the names, a text of 100 fits
      // and one of 120 does not.
      EXPECT_LE(list.GetColumnWidth(0) + measure.width(Value(page, row)), client.right - client.left) << row;
    }
  });
}

TEST_F(StatusMiscPage, TheAutoSeedStateComesFromTheReceiversMessageThroughTheBytes) {
  AllFeatures();
  ferrox::sim::CEpochPump pump(rig.sim, L"dev/ser/a", rig.clock->NowMs(), ferrox::test::kNoon);
  WithPage([&](CStatusMiscPP& page, CReceiverStatusPS&) {
    ferrox::sim::EpochModel epoch = ferrox::test::Epoch({ferrox::test::Sat(5, 30, 120, {{0, 45}}, true)});
    // The same status that is passed directly to OnShortTermBase in the earlier test, so text and
    // colour must match it.
    epoch.av = 12;
    pump.Stream().SetScene(epoch);
    rig.clock->Advance(1000);
    pump.Pump(rig.clock->NowMs());
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return Value(page, MiscPageERow::AUTO_SEED) != L""; }));
    EXPECT_EQ(Value(page, MiscPageERow::AUTO_SEED), L"No RTK Fixed solution");
    EXPECT_EQ(Colour(page, MiscPageERow::AUTO_SEED), CStatusMiscPP::kDarkRed);
  });
}

}  // namespace
}  // namespace tessanlib::testing
