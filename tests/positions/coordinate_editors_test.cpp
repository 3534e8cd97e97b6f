// The coordinate editors through their launchers on the simulated receiver: the fields cut (never
// rounded) from the caller's value, OK writing only what the fields hold, the ranges, the geodetic
// entry guard, and the live averaging of positions that arrive as bytes from the receiver: its
// mean, a new mean after a stop, the mean across the 180th meridian, and the receiver's output left
// as other windows had it.
// The simulator's headers come before the window headers, whose "slots" would rename their fields.
#include "simulator/lib/epochs/epoch_pump.h"
#include "support_sim/epoch_models.h"

#include <qwl/combobox.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "positions_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/positions/GeoCoordEditDlg.h"
#include "tessanlib/positions/PositionsResources.h"
#include "tessanlib/positions/XyzCoordEditDlg.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::positions;
using corvel::zqv::POS_GEO;
using corvel::zqv::POS_NEH;
using corvel::zqv::POS_XYZ;
// Runs the coordinate editors on positions held by the test and compares the texts in the fields
// with the value handed back on OK. For the averaging tests, epochs are appended to a pump that
// feeds the simulated receiver's port, and the test waits for the dialog's count before it sends
// the next. Geodetic values are in radians in the caller's structure and in degrees, minutes,
// seconds and a hemisphere in the fields, so this factor appears on both sides of the checks.
// Texts needed after a run are copied while the dialog is still open.
constexpr double kDeg = std::numbers::pi / 180.0;

class CoordinateEditors : public PositionsTest {
 protected:
  static std::wstring Text(qwl::Window& w, qwl::UINT id) { return w.GetDlgItemText(int(id)); }
  // Gives an empty text when the control is no combo box or has nothing selected, so a comparison
  // with a letter fails instead of crashing.
  static std::wstring Hemisphere(qwl::Window& w, qwl::UINT id) {
    auto* list = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(int(id)));
    return list && list->GetCurSel() >= 0 ? std::wstring(list->GetLBText(list->GetCurSel())) : L"";
  }
  // The control has to be a combo box, as the result of the cast is used at once. In the longitude
  // list index 1 is west.
  static void PickHemisphere(qwl::Window& w, qwl::UINT id, int index) {
    dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(int(id)))->SetCurSel(index);
  }

  // The epochs go out one receiver second apart; each is waited for by the count on the button.
  void Send(qwl::Window& w, ferrox::sim::CEpochPump& pump, const std::vector<ferrox::sim::EpochModel>& epochs) {
    // The cast to a reference throws if the window is not an averaging dialog, so Send works just
    // with the editors that can average.
    auto& dlg = dynamic_cast<CCoordAveragingDlg&>(w);
    for (const auto& epoch : epochs) {
      const int before = dlg.GetCount();
      pump.Stream().Append(epoch);
      // The clock is moved on before the pump runs, because the pump is handed the new time.
      rig.clock->Advance(1000);
      pump.Pump(rig.clock->NowMs());
      // Waiting for exactly one more keeps the epochs apart and makes the mean that follows
      // predictable. A failure here returns from Send alone; the caller's later checks still run.
      ASSERT_TRUE(RunUntil([&] { return dlg.GetCount() == before + 1; })) << "the position did not arrive";
    }
  }
  static ferrox::sim::EpochModel Xyz(double x, double y, double z) {
    ferrox::sim::EpochModel m = ferrox::test::Epoch();
    m.xyz = ferrox::sim::XyzModel{x, y, z, 0.01f, 1};
    return m;
  }
  // Takes degrees, as the tests state their positions, and stores radians in the model.
  static ferrox::sim::EpochModel Geo(double latDeg, double lonDeg, double height) {
    ferrox::sim::EpochModel m = ferrox::test::Epoch();
    m.geo = ferrox::sim::GeoModel{latDeg * kDeg, lonDeg * kDeg, height, 0.01f, 1};
    return m;
  }

  // As a member of the derived fixture it is built after the base class, whose simulator and clock
  // it needs.
  ferrox::sim::CEpochPump pump{rig.sim, L"dev/ser/a", rig.clock->NowMs(), ferrox::test::kNoon};
};

TEST_F(CoordinateEditors, OkWithoutChangeWritesTheCallersValuesCutNeverRounded) {
  // The digits are chosen so that cutting and rounding differ: X would round to .1235 but is cut
  // to .1234, and Y would round to -1000001.0000 but is cut towards zero to -1000000.9999.
  POS_XYZ xyz{4000000.12349, -1000000.99999, 4800000.5};
  EXPECT_EQ(Run("CXyzCoordEditDlg", [&] { return run_XyzCoordEditDlg(rig.receiver, nullptr, xyz, {}, false); },
                [&](qwl::Window& w) {
                  EXPECT_EQ(Text(w, IDC_X), L"4000000.1234");
                  EXPECT_EQ(Text(w, IDC_Y), L"-1000000.9999");
                  EXPECT_EQ(Text(w, IDC_FROM_RECEIVER), L"Get from the receiver");
                },
                true),
            qwl::IDOK);
  // OK reads the fields back, so the digits after the fourth decimal are gone from the caller's
  // value even though nothing was edited.
  EXPECT_EQ(xyz, (POS_XYZ{4000000.1234, -1000000.9999, 4800000.5}));

  // 33°30'0.9999999'' S, 70°15'0'' W, 12.34567 m.
  POS_GEO geo{-(33.5 + 0.9999999 / 3600) * kDeg, -70.25 * kDeg, 12.34567};
  EXPECT_EQ(Run("CGeoCoordEditDlg", [&] { return run_GeoCoordEditDlg(rig.receiver, nullptr, geo, {}, false); },
                [&](qwl::Window& w) {
                  EXPECT_EQ(Text(w, IDC_LAT_DEG), L"33");
                  EXPECT_EQ(Text(w, IDC_LAT_MIN), L"30");
                  // Rounded to six decimals the seconds would show as 1.000000; cut, they stay
                  // below the full second.
                  EXPECT_EQ(Text(w, IDC_LAT_SEC), L"0.999999");
                  EXPECT_EQ(Hemisphere(w, IDC_LAT_HEMI), L"S");
                  EXPECT_EQ(Text(w, IDC_LON_DEG), L"70");
                  EXPECT_EQ(Text(w, IDC_LON_MIN), L"15");
                  EXPECT_EQ(Hemisphere(w, IDC_LON_HEMI), L"W");
                  EXPECT_EQ(Text(w, IDC_HEIGHT), L"12.3456");
                },
                true),
            qwl::IDOK);
  // The seconds lost by the cut, 0.0000009, are about 2.5e-10 degrees, far more than the
  // tolerance, so the check does notice a value that was not cut.
  EXPECT_NEAR(geo.latitude / kDeg, -(33.5 + 0.999999 / 3600), 1e-12) << "OK negates the southern latitude again";
  EXPECT_NEAR(geo.longitude / kDeg, -70.25, 1e-12);
  EXPECT_DOUBLE_EQ(geo.height, 12.3456);
  EXPECT_TRUE(Sent().empty()) << "a dialog that never averaged sends nothing, also when it closes";
}

TEST_F(CoordinateEditors, CancelLeavesTheCallersValueAndAHemisphereChangeReachesOk) {
  POS_GEO geo{10 * kDeg, 20 * kDeg, 5};
  const POS_GEO before = geo;
  Run("CGeoCoordEditDlg", [&] { return run_GeoCoordEditDlg(rig.receiver, nullptr, geo, {}, false); },
      [&](qwl::Window& w) { w.SetDlgItemText(int(IDC_LAT_DEG), L"11"); }, false);
  EXPECT_EQ(geo, before);
  // The first run was cancelled, so this one starts again from 10 and 20 degrees. Changing the
  // hemisphere alone must turn 20 into -20 and leave the latitude as it was.
  Run("CGeoCoordEditDlg", [&] { return run_GeoCoordEditDlg(rig.receiver, nullptr, geo, {}, false); },
      [&](qwl::Window& w) { PickHemisphere(w, IDC_LON_HEMI, 1); }, true);
  EXPECT_NEAR(geo.longitude / kDeg, -20, 1e-12);
  EXPECT_NEAR(geo.latitude / kDeg, 10, 1e-12);
}

struct OffsetCase {
  const char* name;
  const wchar_t* east;
  bool accepted;
};
// Both ends of the range belong to it. 100.0001 exceeds the upper end by one unit of the fourth
// decimal, the last one these fields show.
const OffsetCase kOffsets[] = {
    {"BelowTheRange", L"-100.5", false},
    {"LowestAccepted", L"-100", true},
    {"HighestAccepted", L"100", true},
    {"AboveTheRange", L"100.0001", false},
};

class OffsetRange : public CoordinateEditors, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetRange, OkKeepsTheDialogOpenOutsidePlusMinus100Metres) {
  const OffsetCase& c = GetParam();
  // The members are north, east and height in this order, so the second one, -2.99999, is what the
  // east field shows, cut to -2.9999.
  POS_NEH offset{1.23456, -2.99999, 0.5};
  const POS_NEH before = offset;
  std::vector<std::wstring> boxes;
  if (!c.accepted) boxes.push_back(L"Please enter a number between -100 and 100.");
  const int result = Run("CEnhCoordEditDlg", [&] { return run_EnhCoordEditDlg(rig.receiver, nullptr, offset); },
                         [&](qwl::Window& w) {
                           EXPECT_EQ(Text(w, IDC_EAST), L"-2.9999");
                           EXPECT_EQ(Text(w, IDC_NORTH), L"1.2345");
                           w.SetDlgItemText(int(IDC_EAST), c.east);
                         },
                         true, boxes);
  EXPECT_EQ(stayed, !c.accepted);
  if (c.accepted) {
    EXPECT_EQ(result, qwl::IDOK);
    // The two fields that were not touched come back cut as well: 1.23456 returns as 1.2345.
    EXPECT_EQ(offset, (POS_NEH{1.2345, std::wcstod(c.east, nullptr), 0.5}));
  } else {
    // The refused OK does not end the dialog; it is closed by a cancel afterwards, which is why
    // the caller's offset must be unchanged.
    EXPECT_EQ(result, qwl::IDCANCEL);
    EXPECT_EQ(offset, before);
  }
  EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetRange, ::testing::ValuesIn(kOffsets),
                         [](const auto& info) { return std::string(info.param.name); });

// The row's texts before (degrees, minutes, seconds), the control typed into and what is typed,
// and the row's texts afterwards.
struct GuardCase {
  const char* name;
  bool longitude;
  std::array<const wchar_t*, 3> before;
  int field;  // 0 degrees, 1 minutes, 2 seconds
  const wchar_t* typed;
  std::array<const wchar_t*, 3> after;
};
// Two rules meet in these rows. A value above its limit is brought down to it, 95 degrees to 90
// and 75 minutes to 59; and a minute or second above zero at the limit takes one degree off.
// Typing 75 minutes at 180 degrees applies both and gives 179 and 59. Degrees that reach the limit
// clear the minutes and seconds.
const GuardCase kGuards[] = {
    {"LatitudeDegreesAtThePoleClearTheRest", false, {L"10", L"20", L"30.5"}, 0, L"90", {L"90", L"0", L"0"}},
    {"LatitudeDegreesAboveThePole", false, {L"10", L"20", L"30.5"}, 0, L"95", {L"90", L"0", L"0"}},
    {"LatitudeMinuteAtThePoleTakesADegreeOff", false, {L"90", L"0", L"0"}, 1, L"1", {L"89", L"1", L"0"}},
    {"LatitudeSecondAtThePoleTakesADegreeOff", false, {L"90", L"0", L"0"}, 2, L"0.5", {L"89", L"0", L"0.5"}},
    {"LatitudeMinutesAbove59", false, {L"10", L"0", L"0"}, 1, L"75", {L"10", L"59", L"0"}},
    {"LatitudeSecondsOf60", false, {L"10", L"0", L"0"}, 2, L"60", {L"10", L"0", L"59"}},
    {"LatitudeZeroMinuteAtThePoleStays", false, {L"90", L"0", L"0"}, 1, L"0", {L"90", L"0", L"0"}},
    {"LatitudeBelowThePoleUntouched", false, {L"10", L"20", L"30"}, 0, L"89", {L"89", L"20", L"30"}},
    {"LongitudeDegreesAtTheMeridian", true, {L"10", L"20", L"30"}, 0, L"180", {L"180", L"0", L"0"}},
    {"LongitudeMinuteAtTheMeridian", true, {L"180", L"0", L"0"}, 1, L"75", {L"179", L"59", L"0"}},
    {"LongitudeNinetyIsNoLimit", true, {L"10", L"20", L"30"}, 0, L"90", {L"90", L"20", L"30"}},
};

class GeoEntryGuard : public CoordinateEditors, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GeoEntryGuard, KeepsTheRowWithinItsPoleOrMeridian) {
  const GuardCase& c = GetParam();
  const qwl::UINT lat[] = {IDC_LAT_DEG, IDC_LAT_MIN, IDC_LAT_SEC};
  const qwl::UINT lon[] = {IDC_LON_DEG, IDC_LON_MIN, IDC_LON_SEC};
  const qwl::UINT* row = c.longitude ? lon : lat;
  POS_GEO geo;
  std::array<std::wstring, 3> after;
  Run("CGeoCoordEditDlg", [&] { return run_GeoCoordEditDlg(rig.receiver, nullptr, geo, {}, false); },
      [&](qwl::Window& w) {
        // The starting texts go in by the same call as the typed one, degrees first. The rows that
        // start at the limit have zeros after it, which the guard leaves alone.
        for (int i = 0; i < 3; ++i) w.SetDlgItemText(int(row[i]), c.before[std::size_t(i)]);
        w.SetDlgItemText(int(row[c.field]), c.typed);
        for (int i = 0; i < 3; ++i) after[std::size_t(i)] = Text(w, row[i]);
      },
      false);
  // The expected texts are turned into strings because arrays of character pointers would compare
  // addresses.
  EXPECT_EQ(after, (std::array<std::wstring, 3>{c.after[0], c.after[1], c.after[2]}));
}

INSTANTIATE_TEST_SUITE_P(Cases, GeoEntryGuard, ::testing::ValuesIn(kGuards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoordinateEditors, AveragesTheReceiversPositionsAndAStopAndStartBeginsANewMean) {
  // What another window had the port send before; the dialog's output comes on top of it.
  rig.mate->EnableMessage(corvel::zqv::CUR_TERM, L"wyn/SI", corvel::zqv::MSG_SCHEDULE_OPT{});
  // Taken before the dialog opens, as the state the port must return to when it closes.
  std::vector<corvel::zqv::MSG> before;
  rig.mate->GetPortMessages(corvel::zqv::CUR_TERM, before);
  POS_XYZ xyz{1, 2, 3};
  std::vector<corvel::zqv::MSG> during;
  EXPECT_EQ(Run("CXyzCoordEditDlg", [&] { return run_XyzCoordEditDlg(rig.receiver, nullptr, xyz, {}, false); },
                [&](qwl::Window& w) {
                  Click(w, int(IDC_FROM_RECEIVER));
                  EXPECT_EQ(Text(w, IDC_FROM_RECEIVER), L"Stop (0)");
                  rig.mate->GetPortMessages(corvel::zqv::CUR_TERM, during);
                  // The mean of X is 4000000 + (0 + 0.25 + 0.5) / 3 = 4000000.25. The fractions
                  // are exact in binary, so the texts can be compared without a tolerance.
                  Send(w, pump, {Xyz(4000000.0, 1000000.0, -4800000.0), Xyz(4000000.25, 1000000.5, -4800000.25),
                                 Xyz(4000000.5, 1000001.0, -4800000.5)});
                  EXPECT_EQ(Text(w, IDC_FROM_RECEIVER), L"Stop (3)");
                  EXPECT_EQ(Text(w, IDC_X), L"4000000.25");
                  EXPECT_EQ(Text(w, IDC_Y), L"1000000.5");
                  EXPECT_EQ(Text(w, IDC_Z), L"-4800000.25");
                  Click(w, int(IDC_FROM_RECEIVER));
                  EXPECT_EQ(Text(w, IDC_FROM_RECEIVER), L"Get from the receiver");
                  EXPECT_EQ(Text(w, IDC_X), L"4000000.25") << "the fields keep the mean after a stop";
                  Click(w, int(IDC_FROM_RECEIVER));
                  // The mean is 10.123461, which rounding would show as 10.1235. Had the first
                  // three positions still counted, X would be about 2400004.
                  Send(w, pump, {Xyz(10.123456, 20, 30), Xyz(10.123466, 20, 30)});
                  EXPECT_EQ(Text(w, IDC_FROM_RECEIVER), L"Stop (2)");
                  EXPECT_EQ(Text(w, IDC_X), L"10.1234") << "a new mean, cut to 4 decimals";
                },
                true),
            qwl::IDOK);
  // Averaging was still running when OK was pressed; the caller gets what the fields held at that
  // moment.
  EXPECT_EQ(xyz, (POS_XYZ{10.1234, 20, 30}));
  EXPECT_GT(during.size(), before.size());
  EXPECT_TRUE(std::any_of(during.begin(), during.end(), [](const auto& m) { return m.name == L"wyn/SI"; }))
      << "what another window asked for goes on while the dialog averages";
  std::vector<corvel::zqv::MSG> after;
  rig.mate->GetPortMessages(corvel::zqv::CUR_TERM, after);
  // The sizes have to match before the loop, which indexes both lists by the length of one.
  ASSERT_EQ(after.size(), before.size()) << "the close gives the port its output back";
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].name, before[i].name);
}

TEST_F(CoordinateEditors, TheGeodeticMeanAcrossThe180thMeridianStaysThere) {
  POS_GEO geo;
  std::array<std::wstring, 4> lon;
  Run("CGeoCoordEditDlg", [&] { return run_GeoCoordEditDlg(rig.receiver, nullptr, geo, {}, false); },
      [&](qwl::Window& w) {
        Click(w, int(IDC_FROM_RECEIVER));
        // A plain mean of the two longitudes would be -0.00005 degrees, on the other side of the
        // Earth. Measured across the meridian they are 179.9998 and 180.0001, with the middle at
        // 179.99995.
        Send(w, pump, {Geo(-10, 179.9998, 100), Geo(-10, -179.9999, 100)});
        lon = {Text(w, IDC_LON_DEG), Text(w, IDC_LON_MIN), Text(w, IDC_LON_SEC), Hemisphere(w, IDC_LON_HEMI)};
        EXPECT_EQ(Hemisphere(w, IDC_LAT_HEMI), L"S");
        EXPECT_EQ(Text(w, IDC_LAT_DEG), L"10");
      },
      true);
  EXPECT_EQ(lon[0], L"179");
  EXPECT_EQ(lon[1], L"59");
  // 0.99995 degrees are 59.997 minutes, and 0.997 minutes are 59.82 seconds. The tolerance leaves
  // room for the cut at the sixth decimal.
  EXPECT_NEAR(std::wcstod(lon[2].c_str(), nullptr), 59.82, 2e-6) << "179.99995 E: half way between the two";
  EXPECT_EQ(lon[3], L"E");
  EXPECT_NEAR(geo.longitude / kDeg, 179.99995, 1e-9);
  EXPECT_NEAR(geo.height, 100, 1e-3);
}

TEST_F(CoordinateEditors, TheReferencePointMeanIsReducedByTheOffset) {
  POS_GEO geo;
  // With the last argument true the offset is taken off the mean: 101.5 - 1.5 = 100. North and
  // east are zero, so the latitude must stay at 45.
  const POS_NEH offset{0, 0, 1.5};
  Run("CGeoCoordEditDlg", [&] { return run_GeoCoordEditDlg(rig.receiver, nullptr, geo, offset, true); },
      [&](qwl::Window& w) {
        Click(w, int(IDC_FROM_RECEIVER));
        Send(w, pump, {Geo(45, 10, 101.5)});
      },
      true);
  EXPECT_NEAR(geo.height, 100, 1e-3);
  EXPECT_NEAR(geo.latitude / kDeg, 45, 1e-9);
}

}  // namespace
}  // namespace tessanlib::testing
