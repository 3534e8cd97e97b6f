// The position page inside the status sheet on the simulated receiver, fed records directly: the
// texts of its fields, their refresh and staleness on the test clock, and the count tooltip.
#include <cmath>
#include <functional>
#include <numbers>

#include "pellard/store.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "support_sim/epoch_models.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/format.h"
#include "status_pages_rig.h"
#include "support/temp_dir.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using corvel::IStatusListener;
using STATUS = IStatusListener::STATUS;
using qwl::testing::ModalScript;
constexpr double kPositionPageDeg = std::numbers::pi / 180.0;

STATUS Geo(double latDeg, double lonDeg, double height, int type, std::optional<std::uint8_t> flags = {}) {
  STATUS s;
  IStatusListener::GEO_SOLUTION geo;
  geo.latitude = latDeg * kPositionPageDeg;
  geo.longitude = lonDeg * kPositionPageDeg;
  geo.height = height;
  geo.solutionType = IStatusListener::ESolutionType(type);
  s.position.geo = geo;
  s.position.solutionFlags = flags;
  return s;
}

struct FieldCase {
  const char* name;
  int coordSystem;
  std::function<STATUS()> record;
  std::vector<std::pair<qwl::UINT, std::wstring>> fields;
};

const FieldCase kFields[] = {
    {"SouthernLatitude", 0, [] { return Geo(-33.5, 14.25, 300.5, 1); },
     {{3077, L"33° 30' 0.00000\" S"}, {3078, L"14° 15' 0.00000\" E"}, {3079, L"300.5000"}, {3048, L"Standalone"},
      {3164, L"Lat:"}}},
    {"DionNetworkLocal", 0, [] { return Geo(1, 1, 0, 9, 3); }, {{3048, L"DION (Network Local)"}}},
    {"RtkFixedNetworkSmooth", 0, [] { return Geo(1, 1, 0, 4, 3); }, {{3048, L"RTK Fixed (Network Smooth)"}}},
    {"RtkFloatWithoutQualifiers", 0, [] { return Geo(1, 1, 0, 3, 0); }, {{3048, L"RTK Float"}}},
    {"NoSolutionOnlyItsQualifier", 0, [] { return Geo(1, 1, 0, 0, 1); }, {{3048, L" (Network)"}}},
    {"UnnamedType", 0, [] { return Geo(1, 1, 0, 7); }, {{3048, L"Unknown"}}},
    {"CartesianFromTheCompletedRecord", 1,
     [] {
       STATUS s;
       s.position.xyz = IStatusListener::XYZ_SOLUTION{4000000.12346, 1000000.5, -4800000.25, 0,
                                                      IStatusListener::ESolutionType(2)};
       s.position.dop = IStatusListener::DOP{1.23456, 0, 0};
       s.position.rms = IStatusListener::RMS{0.0125, 0.5, 0, 0};
       return s;
     },
     {{3077, L"4000000.1235"}, {3078, L"1000000.5000"}, {3079, L"-4800000.2500"}, {3048, L"DGNSS"}, {3049, L"1.235"},
      {3050, L"0.013"}, {3051, L"0.500"}, {3164, L"X, m:"}}},
    {"YearZero", 0,
     [] {
       STATUS s;
       s.dateTime = pellard::SYSTEMTIME{};
       return s;
     },
     {{3043, L"N/A"}}},
    {"CountsOfTheMainAntenna", 0,
     [] {
       STATUS s;
       auto& main = s.satellites[0];
       for (std::uint8_t usi : {1, 2, 3}) main[usi].navigationStatus = usi == 3 ? 1 : 0;
       main[183].navigationStatus = 0;  // SAIF counts with SBAS
       main[130].navigationStatus = 4;
       main[110].navigationStatus = 0;  // no constellation: not counted
       s.satellites[1][40].navigationStatus = 0;  // another antenna
       return s;
     },
     {{3056, L"2"}, {3057, L"1"}, {3058, L"0"}, {3060, L"1"}, {3061, L"1"}, {3068, L"0"}}},
};

class PositionPage : public ReceiverWindowTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    pellard::SetConfigFolder(config.path());
  }
  void TearDown() override {
    CTessanGlobalSettings::Ref().SetCoordSystem(CTessanGlobalSettings::Geodetic);
    pellard::SetConfigFolder({});
  }
  // Runs the sheet, hands the position page to the test, then closes.
  void WithPage(const std::function<void(CStatusPositionPP&, qwl::Window& sheet)>& body) {
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverStatusPS")
        .Do([&](qwl::Window& w) { body(*dynamic_cast<CStatusPositionPP*>(sheet.GetPage(0)), w); })
        .End(qwl::IDCANCEL);
    sheet.DoModal();
  }

  ferrox::test::TempDir config;
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

TEST_P(PositionPage, ShowsTheRecord) {
  const FieldCase& c = GetParam();
  CTessanGlobalSettings::Ref().SetCoordSystem(CTessanGlobalSettings::ECoordSystem(c.coordSystem));
  WithPage([&](CStatusPositionPP& page, qwl::Window&) {
    ASSERT_NE(page.m_hWnd, nullptr);
    page.OnStatus(c.record());
    for (const auto& [id, text] : c.fields) EXPECT_EQ(page.GetDlgItemText(int(id)), text) << id;
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionPage, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionPage, BaseDistanceSwitchesToKilometresAtOneThousandMetres) {
  WithPage([&](CStatusPositionPP& page, qwl::Window&) {
    const std::tuple<double, std::wstring, std::wstring> kDistances[] = {
        {999.5, L"Base Dist., m:", L"999.500"},
        {1000.0, L"Base Dist., km:", L"1.000"},
        {-1.0, L"Base Dist., m:", L""},
        {std::nan(""), L"Base Dist., m:", L""},
    };
    for (const auto& [metres, label, value] : kDistances) {
      rig.clock->Advance(500);
      page.OnBaseDistance(metres);
      EXPECT_EQ(page.GetDlgItemText(3423), label) << metres;
      EXPECT_EQ(page.GetDlgItemText(3053), value) << metres;
    }
  });
}

TEST_F(PositionPage, GroupsRefreshAtMostTwiceASecondAndEmptyAfterTwoSecondsWithoutNews) {
  WithPage([&](CStatusPositionPP& page, qwl::Window&) {
    page.OnStatus(Geo(10, 20, 1, 1));
    const std::wstring first = page.GetDlgItemText(3077);
    rig.clock->Advance(499);
    page.OnStatus(Geo(11, 20, 1, 1));
    EXPECT_EQ(page.GetDlgItemText(3077), first) << "within 500 ms the record is dropped";
    rig.clock->Advance(1);
    page.OnStatus(Geo(11, 20, 1, 1));
    EXPECT_NE(page.GetDlgItemText(3077), first);
    rig.clock->Advance(2000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPositionPP::kRefreshTimer));
    EXPECT_NE(page.GetDlgItemText(3077), L"") << "2000 ms is not yet stale";
    rig.clock->Advance(1);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPositionPP::kRefreshTimer));
    EXPECT_EQ(page.GetDlgItemText(3077), L"");
    EXPECT_EQ(page.GetDlgItemText(3048), L"");
    EXPECT_EQ(page.GetDlgItemText(3164), L"Lat:") << "labels stay";
  });
}

TEST_F(PositionPage, ATapOnACountOpensTheTooltipAndATapElsewhereOrLeavingThePageClosesIt) {
  WithPage([&](CStatusPositionPP& page, qwl::Window& sheet) {
    STATUS s;
    s.satellites[0][40].navigationStatus = 0;
    page.OnStatus(s);
    auto tapOn = [&](int id) {
      qwl::RECT r{};
      page.GetDlgItem(id)->GetWindowRect(&r);
      page.ScreenToClient(&r);
      page.SendMessage(qwl::WM_LBUTTONDOWN, 0, qwl::MAKELPARAM(r.left + 2, r.top + 2));
    };
    tapOn(3059);
    ASSERT_TRUE(page.ToolTip().IsAlive());
    EXPECT_EQ(page.ToolTip().Constellation(), 2);
    EXPECT_EQ(page.ToolTip().Used(), 1);
    EXPECT_EQ(page.ToolTip().NotUsed(), 0);
    page.SendMessage(qwl::WM_LBUTTONDOWN, 0, qwl::MAKELPARAM(1, 1));
    EXPECT_FALSE(page.ToolTip().IsAlive());
    tapOn(3056);
    ASSERT_TRUE(page.ToolTip().IsAlive());
    ASSERT_TRUE(qwl::testing::FireTimerForTest(const_cast<CStatusPositionPP::CConstellationInfoToolTip&>(page.ToolTip()),
                                               quilmet::CCustomToolTip::kTimeoutTimer));
    EXPECT_FALSE(page.ToolTip().IsAlive()) << "its time-out";
    tapOn(3056);
    ASSERT_TRUE(page.ToolTip().IsAlive());
    dynamic_cast<qwl::PropertySheet&>(sheet).SetActivePage(1);
    EXPECT_FALSE(page.ToolTip().IsAlive());
  });
}

TEST_F(PositionPage, AFullPageForPeopleToLookAt) {
  WithPage([&](CStatusPositionPP& page, qwl::Window&) {
    STATUS s = Geo(50.0875, 14.4213, 245.25, 4, 1);
    s.position.dop = IStatusListener::DOP{1.4, 0, 0};
    s.position.rms = IStatusListener::RMS{0.012, 0.021, 0, 0};
    s.dateTime = pellard::CSystemTime(2027, 1, 3, 12, 30, 15);
    for (std::uint8_t usi : {1, 5, 9, 12, 40, 41, 75, 80, 210, 211, 130, 195}) s.satellites[0][usi].navigationStatus = usi % 3 ? 0 : 1;
    page.OnStatus(s);
    page.OnBaseDistance(1234.5);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPositionPP::kRefreshTimer));  // sets the look up
    EXPECT_EQ(page.GetDlgItemText(3048), L"RTK Fixed (Network)");
  });
}


TEST_F(PositionPage, ARecordFromTheReceiverReachesThePageThroughTheBytesWithItsGeodeticFormAdded) {
  ferrox::sim::CEpochPump pump(rig.sim, L"dev/ser/a", rig.clock->NowMs(), ferrox::test::kNoon);
  double x = 0, y = 0, z = 0, lat = 0, lon = 0, h = 0;
  CEllipsoid().Geo2Xyz(50.0 * kPositionPageDeg, 14.0 * kPositionPageDeg, 300.0, x, y, z);
  CEllipsoid().Xyz2Geo(x, y, z, lat, lon, h);
  pellard::ustring d, m, sec, hemi;
  AngleToDms(lat / kPositionPageDeg, true, d, m, sec, hemi, false);
  const std::wstring expected = d + L"° " + m + L"' " + sec + L"\" " + hemi;
  WithPage([&](CStatusPositionPP& page, qwl::Window&) {
    ferrox::sim::EpochModel epoch = ferrox::test::Epoch({ferrox::test::Sat(5, 30, 120, {{0, 45}}, true)});
    epoch.xyz = ferrox::sim::XyzModel{x, y, z, 0.5f, 4};
    pump.Stream().SetScene(epoch);  // every epoch: the heading period asks for ten a second
    rig.clock->Advance(1000);
    pump.Pump(rig.clock->NowMs());
    // Waits for the bytes to pass the I/O thread and the notice to arrive, under a guard.
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return !page.GetDlgItemText(3077).empty(); }));
    EXPECT_EQ(page.GetDlgItemText(3077), expected);
    EXPECT_EQ(page.GetDlgItemText(3048), L"RTK Fixed");
    EXPECT_EQ(page.GetDlgItemText(3057), L"1") << "status 2 (no ephemeris) is not used";
  });
}

}  // namespace
}  // namespace tessanlib::testing
