// The satellite record's column texts, sort order and row tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "status_pages_rig.h"
#include "qwl/draw.h"
#include "support/manual_clock.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/status/SatelliteInfoEx.h"

namespace {

using Info = corvel::IStatusListener::SatelliteInfo;
using Slot = Info::ESlot;
// Marks a signal without a value: it shows as an empty text and sorts behind the real values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Info Sat(std::uint8_t usi, std::int8_t el = 127, int trend = 0, std::uint16_t az = 0xFFFF,
         std::map<Slot, float> snr = {}, std::uint16_t tc = 0, std::uint8_t ss = 0, std::uint8_t nn = 255) {
  Info i;
  i.number = usi;
  i.elevation = el;
  i.elevationMark = trend;
  i.azimuth = az;
  i.snr = std::move(snr);
  i.trackingTime = tc;
  i.navigationStatus = ss;
  i.systemNumber = nn;
  return i;
}

// Calls each column's getter through its member pointer, in the order in which GetAllColumnsEx
// lists them. A column added or moved there therefore changes what the record cases must expect.
std::vector<std::wstring> Columns(const CSatelliteInfoEx& s) {
  std::vector<std::pair<CSatelliteInfoEx::EColumn, CSatelliteInfoEx::Getter>> all;
  CSatelliteInfoEx::GetAllColumnsEx(all);
  std::vector<std::wstring> texts;
  for (const auto& [column, getter] : all) texts.push_back((s.*getter)());
  return texts;
}

// One satellite with the texts expected for it. The name becomes part of the test's name.
struct RecordCase {
  const char* name;
  Info info;
  std::vector<std::wstring> columns;  // the twelve texts
  std::wstring system;
};

class SatelliteRecord : public tessanlib::testing::ShippedDataTest,
                        public ::testing::WithParamInterface<RecordCase> {};

// The cases hold the edges of each text. A trend of 2 adds a plus, 3 a minus and 7 a blank, and 0
// adds nothing. Azimuth 360 is shown but 361 is unknown. Tracking time is in seconds below a
// minute, so 59 gives ":59", and in whole minutes from there on, so 3599 gives "59" without
// rounding up. Numbers become system letters with their own count: 195 is J3 and 241 is C60. A
// number outside the systems keeps its digits after a question mark, and its signal value is not
// shown.
const RecordCase kRecords[] = {
    {"GpsWithThreeSignals",
     Sat(12, 45, 2, 123, {{Slot::SLOT_0, 44.6f}, {Slot::SLOT_5, 40.1f}, {Slot::SLOT_3, 38.0f}}, 600, 0),
     {L"G12", L"45+", L"123", L"45", L"40", L"38", L"", L"", L"", L"10", L"0", L""}, L"GPS"},
    {"GlonassSlotAndChannel", Sat(50, 10, 0, 0, {}, 59, 1, 7),
     {L"R7", L"10", L"0", L"", L"", L"", L"", L"", L"", L":59", L"1", L"5"}, L"GLO"},
    {"GlonassWithoutSlot", Sat(50, 127, 0, 361, {}, 0xFFFF, 255, 255),
     {L"R??", L"??", L"??", L"", L"", L"", L"", L"", L"", L"??", L"??", L"5"}, L"GLO"},
    {"SbasKeepsItsNumber", Sat(133, 30, 7, 360, {{Slot::SLOT_5, 30.0f}}, 60),
     {L"S133", L"30 ", L"360", L"", L"30", L"", L"", L"", L"", L"1", L"0", L""}, L"SBAS"},
    {"Qzss", Sat(195, 45, 0, 10, {}, 3599), {L"J3", L"45", L"10", L"", L"", L"", L"", L"", L"", L"59", L"0", L""},
     L"QZSS"},
    {"BeiDou", Sat(241, 45, 3), {L"C60", L"45-", L"??", L"", L"", L"", L"", L"", L"", L":0", L"0", L""}, L"BDS"},
    {"RejectedNumber", Sat(110, 45, 0, 0xFFFF, {{Slot::SLOT_0, 40.0f}}),
     {L"?110", L"45", L"??", L"", L"", L"", L"", L"", L"", L":0", L"0", L""}, L"Reserved"},
};

TEST_P(SatelliteRecord, ShowsItsColumns) {
  const RecordCase& c = GetParam();
  const CSatelliteInfoEx s(c.info);
  EXPECT_EQ(Columns(s), c.columns);
  EXPECT_EQ(s.GetSystem(), c.system);
}

// googletest allows only letters, digits and underscores in these names, and they must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(Cases, SatelliteRecord, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SatelliteRecordText, SnrRoundsToWholeUnitsUnlessFractionsAreShown) {
  qwl::testing::TestModule();
  EXPECT_EQ(CSatelliteInfoEx::GetSNRStr(44.6f), L"45");
  EXPECT_EQ(CSatelliteInfoEx::GetSNRStr(44.4f), L"44");
  EXPECT_EQ(CSatelliteInfoEx::GetSNRStr(kNaN), L"");
}

// Slots 5 and 1 both hold a value, 33 and 20. The second signal reads 33, so it comes from slot 5
// and not from the next slot in order.
TEST(SatelliteRecordText, SaifShowsItsSecondSignalFromSlotFiveAsSbasDoes) {
  // 183 to 192: the QZSS satellites' L1-SAIF signals.
  const CSatelliteInfoEx saif(Sat(183, 20, 0, 5, {{Slot::SLOT_5, 33.0f}, {Slot::SLOT_1, 20.0f}}));
  ASSERT_EQ(saif.GetConstellation(false), corvel::zqv::Constellation::SAIF);
  EXPECT_EQ(saif.GetSNR2Str(), L"33");
  // The flag folds SAIF into SBAS. Without it the satellite keeps its own constellation, as
  // checked above.
  EXPECT_EQ(saif.GetConstellation(true), corvel::zqv::Constellation::SBAS);
  std::vector<std::pair<CSatelliteInfoEx::EColumn, unsigned>> columns;
  CSatelliteInfoEx::GetColumnsFor(corvel::zqv::Constellation::SAIF, columns);
  // The seven are number, elevation, azimuth, two signals, tracking time and status, which puts
  // the second signal at index 4. The check is fatal because that index is read next.
  ASSERT_EQ(columns.size(), 7u);
  EXPECT_EQ(CSatelliteInfoEx::ColumnTitle(columns[4].second), L"L5");
  // The vector still holds the SAIF columns at this point. A first title of SN shows that the call
  // replaces them and does not append.
  CSatelliteInfoEx::GetColumnsFor(corvel::zqv::Constellation::GLONASS, columns);
  EXPECT_EQ(CSatelliteInfoEx::ColumnTitle(columns.front().second), L"SN");
  EXPECT_EQ(columns.back().first, CSatelliteInfoEx::COL_FCN);
}

// LE serves as a strict "goes before", as std::stable_sort requires, so it must be false for equal
// rows. Rows that tie keep the order in which they were passed, and the expected lists rely on
// that. The rows are taken by value, so the caller's order is untouched.
std::vector<std::uint8_t> Sorted(std::vector<CSatelliteInfoEx> rows, CSatelliteInfoEx::EColumn column, bool ascending,
                                 bool merge) {
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    return CSatelliteInfoEx::LE(a, b, column, ascending, merge);
  });
  std::vector<std::uint8_t> usis;
  for (const auto& r : rows) usis.push_back(r.number);
  return usis;
}

TEST(SatelliteRecordOrder, ConstellationsAscendHeadersLeadAndAbsentValuesGoLastBothWays) {
  CSatelliteInfoEx header(corvel::zqv::Constellation::GPS);
  // The explicit 0 is what identifies the header in the sorted numbers.
  header.number = 0;
  const std::vector<CSatelliteInfoEx> rows = {
      CSatelliteInfoEx(Sat(5, 10, 0, 0, {{Slot::SLOT_4, 30.0f}})),
      CSatelliteInfoEx(Sat(7, 10, 0, 0, {})),  // no L5
      CSatelliteInfoEx(Sat(50, 10, 0, 0, {{Slot::SLOT_4, 50.0f}}, 0, 0, 3)),
      CSatelliteInfoEx(Sat(3, 10, 0, 0, {{Slot::SLOT_4, 40.0f}})),
      header,
      CSatelliteInfoEx(Sat(120, 10, 0, 0, {{Slot::SLOT_5, 45.0f}})),
      CSatelliteInfoEx(Sat(183, 10, 0, 0, {{Slot::SLOT_5, 41.0f}})),
  };
  using E = CSatelliteInfoEx;
  // The sixth signal of GPS is in slot 4, so 5 and 3 sort by 30 and 40, and 7, which has none,
  // follows them.
  EXPECT_EQ(Sorted(rows, E::COL_SNR6, true, false), (std::vector<std::uint8_t>{0, 5, 3, 7, 50, 120, 183}));
  // Only the present values turn round: 3 now leads 5, while 7 stays last, the header stays first
  // and the constellations still ascend.
  EXPECT_EQ(Sorted(rows, E::COL_SNR6, false, false), (std::vector<std::uint8_t>{0, 3, 5, 7, 50, 120, 183}));
  // Merged, the SAIF satellite sorts among the SBAS ones by the column.
  EXPECT_EQ(Sorted(rows, E::COL_SNR2, true, true), (std::vector<std::uint8_t>{0, 5, 7, 3, 50, 183, 120}));
  // By number within each constellation. Turning the direction or the merging off or on is not
  // what moves 50, 120 and 183 here: the constellation is compared before the column.
  EXPECT_EQ(Sorted(rows, E::COL_SVN, true, false), (std::vector<std::uint8_t>{0, 3, 5, 7, 50, 120, 183}));
  // A row never goes before itself. A comparison that said so would break the sort's precondition.
  EXPECT_FALSE(E::LE(header, header, E::COL_SVN, true, false));
}

TEST(SatelliteRecordOrder, ManyAbsentValuesKeepAStrictWeakOrder) {
  std::vector<CSatelliteInfoEx> rows;
  for (std::uint8_t usi = 1; usi <= 32; ++usi) {
    std::map<Slot, float> snr;
    // Absent values come in two forms: multiples of 3 have no entry at all, and the other even
    // numbers hold a NaN. The odd ones hold a real value, which for 7 is 0, so a present zero is
    // also in the mix. Every plain comparison with NaN is false, which would make it tie with all
    // values and break the strict weak order.
    if (usi % 3 != 0) snr[Slot::SLOT_0] = float(usi % 7) * (usi % 2 ? 1.0f : kNaN);
    rows.emplace_back(Sat(usi, 10, 0, 0, snr));
  }
  for (const bool ascending : {true, false}) {
    const auto order = Sorted(rows, CSatelliteInfoEx::COL_SNR1, ascending, false);
    ASSERT_EQ(order.size(), rows.size());
    bool seenAbsent = false;
    for (std::uint8_t usi : order) {
      // The numbers start at 1 and the rows were added in that order, so number n is found at
      // index n - 1.
      const float v = CSatelliteInfoEx(rows[usi - 1]).GetSNR1();
      if (std::isnan(v)) seenAbsent = true;
      EXPECT_FALSE(seenAbsent && !std::isnan(v)) << "a value after an absent one at " << int(usi);
    }
  }
}

// The weight is 128 up to an age of 1000 ms and then falls in a straight line to 0 at 11,000 ms,
// rounded down. At 6000 ms that is 5000 * 128 / 10000 = 64, and at 10,000 ms 12.8 becomes 12. The
// ages are unsigned, so a subtraction past the end would wrap to a huge weight; 12,000 and 60,000
// must give 0.
TEST(SatelliteRecordTint, WeightFadesWithAgeAndNeverWraps) {
  const std::pair<std::uint32_t, int> kWeights[] = {
      {500, 128}, {1000, 128}, {1001, 127}, {6000, 64}, {10000, 12}, {11000, 0}, {12000, 0}, {60000, 0}};
  for (const auto& [age, weight] : kWeights) EXPECT_EQ(CSatelliteInfoEx::RowWeight(age), weight) << age;
}

TEST(SatelliteRecordTint, AFreshRowIsHalfWayToItsColourAndAStaleOneHasTheDefault) {
  qwl::testing::TestModule();
  ferrox::test::ManualClockScope clock;
  // Built after the manual clock is in place, since the record's age counts from its creation on
  // that clock.
  const CSatelliteInfoEx gps(Sat(1));
  EXPECT_EQ(gps.GetBkColor(0xFFFFFF), qwl::MixColors(0x00D700, 0xFFFFFF, 128));
  clock->Advance(6000);
  EXPECT_EQ(gps.GetAge(), 6000);
  EXPECT_EQ(gps.GetBkColor(0xFFFFFF), qwl::MixColors(0x00D700, 0xFFFFFF, 64));
  // The age is now 26,000 ms, well past the end of the fade, so the weight is 0 and the default
  // colour comes back unmixed.
  clock->Advance(20000);
  EXPECT_EQ(gps.GetBkColor(0xFFFFFF), 0xFFFFFFu) << "a stale row takes no bright tint";
}

}  // namespace
