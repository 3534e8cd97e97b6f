// The satellite tooltip: its tables per constellation, the brief form, the SBAS look of SAIF
// satellites, and where its long texts wrap, shown over the satellite list of the status sheet.
#include "satellite_views_rig.h"
#include "qwl/screen.h"
#include "tessanlib/status/StatusSatListPP.h"

namespace tessanlib::testing {
namespace {

namespace C = corvel::zqv::Constellation;
using Strings = std::vector<pellard::ustring>;

// One satellite with the tooltip expected for it: the titles of the upper table and those of the
// signal table, which is empty when no signals are shown.
struct TableCase {
  const char* name;
  SatelliteInfo satellite;
  bool brief;
  Strings titles;
  Strings signalTitles;
};

// GLONASS has the channel as an extra column after the slot. The brief form leaves out the status
// and the whole signal table, even where the constellation has signals. SAIF gets the two signals
// of SBAS, and a number without a constellation keeps the general columns but has no signal table.
const TableCase kTables[] = {
    {"Glonass", Sat(40, 30, 100, {{0, 41}}, 0, 7), false, {L"SN", L"FCN", L"EL", L"AZ", L"TC", L"SS"},
     {L"C/A", L"L2CA", L"L1P", L"L2P", L"L3"}},
    {"Gps", Sat(5, 30, 100, {{0, 41}}), false, {L"PRN", L"EL", L"AZ", L"TC", L"SS"},
     {L"C/A", L"L1C", L"L2C", L"L1P", L"L2P", L"L5"}},
    {"GlonassBrief", Sat(40, 30, 100, {}, 0, 7), true, {L"SN", L"FCN", L"EL", L"AZ", L"TC"}, {}},
    {"GpsBrief", Sat(5, 30, 100), true, {L"PRN", L"EL", L"AZ", L"TC"}, {}},
    {"Saif", Sat(185, 30, 100, {{5, 42}}), false, {L"PRN", L"EL", L"AZ", L"TC", L"SS"}, {L"C/A", L"L5"}},
    {"NoConstellation", Sat(110, 30, 100), false, {L"PRN", L"EL", L"AZ", L"TC", L"SS"}, {}},
};

class SatelliteToolTipTables : public ShippedDataTest, public ::testing::WithParamInterface<TableCase> {
 protected:
  // As a member of the fixture it outlives everything in the test body, including the tooltip.
  qwl::testing::WindowTestEnv env;
};

TEST_P(SatelliteToolTipTables, ShowTheirColumnsInOrder) {
  const TableCase& c = GetParam();
  CSatelliteToolTip tip;
  tip.Show(nullptr, {1, 1}, c.satellite, c.brief, 5000);
  const auto& d = DrawnContent(tip);
  EXPECT_EQ(d.titles, c.titles);
  EXPECT_EQ(d.values.size(), c.titles.size());
  EXPECT_EQ(d.signalTitles, c.signalTitles);
  if (c.brief) {
    EXPECT_TRUE(d.notes.empty()) << "nothing follows the brief table";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SatelliteToolTipTables, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// Slots 0 and 5 hold 38 and 42, and the second signal must read 42. With no name known for 185,
// the label falls back to the name of the constellation it is shown as.
TEST_F(SatelliteViews, ASaifSatelliteLooksLikeSbasAndItsL5ComesFromSlotFive) {
  CSatelliteToolTip tip;
  tip.Show(nullptr, {1, 1}, Sat(185, 30, 100, {{0, 38}, {5, 42}}, 0), false, 5000);
  const auto& d = DrawnContent(tip);
  EXPECT_EQ(d.iconConstellation, C::SBAS);
  EXPECT_EQ(d.label, L"SBAS") << "the registry does not know 185";
  ASSERT_EQ(d.signalValues.size(), 2u);
  EXPECT_EQ(d.signalValues[1], L"42");
  EXPECT_EQ(d.values[0], L"S185");
}

TEST_F(SatelliteViews, AKnownSatelliteIsNamedAndAnUnknownStatusHasNoDescription) {
  CSatelliteToolTip tip;
  tip.Show(nullptr, {1, 1}, Sat(120, 30, 100, {}, 0), false, 5000);
  EXPECT_EQ(DrawnContent(tip).label, L"EGNOS");
  EXPECT_EQ(DrawnContent(tip).notes, Strings{L"Used in the position"});
  // The same tooltip is shown again for another satellite. Its notes are empty, so the status text
  // of the first one has not been left behind.
  tip.Show(nullptr, {1, 1}, Sat(5, 30, 100, {}, 250), false, 5000);
  EXPECT_TRUE(DrawnContent(tip).notes.empty());
}

TEST_F(SatelliteViews, LongTextsWrapAtTheParentLessAScrollBarButNeverNarrowerThanTheTables) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    SatelliteInfo sat = Sat(5, 30, 100, {}, 0);
    // Adds a second long note, which comes before the description of the status.
    sat.scintillation = 1;
    const int scrollBar = pellard::GetSystemMetrics(qwl::SM_CXVSCROLL);
    CSatelliteToolTip tip;

    qwl::Window wide;
    ASSERT_TRUE(wide.CreateChild(&page, 9001, qwl::RECT{0, 0, 400, 20}));
    tip.Show(&wide, {1, 1}, sat, false, 5000);
    // Copied, not held by reference, because the same tooltip is drawn again for the narrow parent
    // and both results are compared at the end.
    const auto wideDrawing = DrawnContent(tip);
    EXPECT_EQ(wideDrawing.wrapRight, 400 - scrollBar);
    ASSERT_EQ(wideDrawing.notes.size(), 2u);
    EXPECT_EQ(wideDrawing.notes[0], L"This SV is experiencing ionospheric scintillations");

    // At 30 pixels, less the scroll bar, the parent is narrower than the tables, so their width
    // becomes the limit for wrapping instead.
    qwl::Window narrow;
    ASSERT_TRUE(narrow.CreateChild(&page, 9002, qwl::RECT{0, 0, 30, 20}));
    tip.Show(&narrow, {1, 1}, sat, false, 5000);
    const auto narrowDrawing = DrawnContent(tip);
    EXPECT_GT(narrowDrawing.wrapRight, 30 - scrollBar);
    EXPECT_EQ(narrowDrawing.wrapRight, narrowDrawing.size.cx) << "the tables' width";
    EXPECT_GT(narrowDrawing.size.cy, wideDrawing.size.cy) << "the text takes more lines";
    // The two parent windows are declared after the tooltip and so are destroyed before it.
    // Closing it here ends its window while its parent still exists.
    tip.DestroyWindow();
  });
}

}  // namespace
}  // namespace tessanlib::testing
