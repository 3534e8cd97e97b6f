// The position-in-time graph drawn into an image on the test clock, and its page inside the status
// sheet: the time window and its labels, the scale labels, what the store keeps, how the trace is
// drawn, and what the page hands its three graphs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <QImage>
#include <QPainter>

#include "pellard/clock.h"
#include "plot_rig.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/status/StatusPositionInTimePP.h"
#include "tessanlib/status/res/PlotResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::status;
constexpr qwl::SIZE kPositionInTimeSize{100, 60};
constexpr std::int64_t kNow = 1'800'000'000'000;

class PositionInTimePlot : public ::testing::Test {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  const CPositionInTimeCtrl::Drawn& Paint(std::int64_t now = kNow) {
    image = QImage(kPositionInTimeSize.cx, kPositionInTimeSize.cy, QImage::Format_RGB32);
    QPainter dc(&image);
    EXPECT_TRUE(graph.Render(dc, kPositionInTimeSize, now));
    return graph.LastDrawn();
  }

  qwl::testing::WindowTestEnv env;
  CPositionInTimeCtrl graph{IDS_LATITUDE};
  QImage image;
};

TEST_F(PositionInTimePlot, TheWindowIsClampedAndLabelledByHoursMinutesAndSeconds) {
  const std::tuple<unsigned, unsigned, const wchar_t*, const wchar_t*> kCases[] = {
      {60, 60, L"01:00", L":30"},
      {7200, 7200, L"02:00:00", L"01:00:00"},
      {10, 60, L"01:00", L":30"},
      {30000, 18000, L"05:00:00", L"02:30:00"},
      {150, 150, L"02:30", L"01:15"},
  };
  for (const auto& [asked, kept, left, centre] : kCases) {
    EXPECT_EQ(graph.SetWindowLength(asked), kept);
    Paint();
    EXPECT_EQ(graph.WindowLabel(), left) << asked;
    EXPECT_EQ(graph.HalfWindowLabel(), centre) << asked;
  }
}

TEST_F(PositionInTimePlot, TheScaleFollowsTheValuesInsideTheWindow) {
  const std::tuple<double, const wchar_t*, const wchar_t*> kCases[] = {
      {0.5, L"0.25 m", L"-0.25 m"}, {5, L"2.5 m", L"-2.5 m"}, {50, L"25 m", L"-25 m"}, {0.02, L"0.010 m", L"-0.010 m"}};
  for (const auto& [span, upper, lower] : kCases) {
    graph.Clear();
    graph.AddPoint(1000.0, kNow - 70'000, 1, L"");  // outside the minute: not in the scale
    graph.AddPoint(3.0, kNow - 30'000, 1, L"");
    graph.AddPoint(3.0 + span, kNow, 1, L"");
    const auto& drawn = Paint();
    EXPECT_EQ(drawn.points, 2u);
    EXPECT_EQ(drawn.upper, upper) << span;
    EXPECT_EQ(drawn.lower, lower) << span;
    // The two points span the rows from the bottom to the top.
    ASSERT_FALSE(drawn.runs.empty() && drawn.segments.empty());
  }
}

TEST_F(PositionInTimePlot, ASpanOfZeroDrawsOnTheMiddleRowAndALonePointAsAMark) {
  graph.AddPoint(2.5, kNow, 4, L"");
  const auto& lone = Paint();
  EXPECT_EQ(lone.upper, L"0.0 m");
  EXPECT_EQ(lone.lower, L"0.0 m");
  EXPECT_TRUE(lone.mark);
  ASSERT_EQ(lone.runs.size(), 1u);
  EXPECT_EQ(lone.runs[0].top, kPositionInTimeSize.cy / 2);
  EXPECT_EQ(lone.runs[0].x, kPositionInTimeSize.cx);
  for (int i = 1; i <= 200; ++i) graph.AddPoint(2.5, kNow + i * 300, 4, L"");
  const auto& still = Paint(kNow + 60'000);
  EXPECT_FALSE(still.mark);
  EXPECT_EQ(still.upper, L"0.0 m");
  for (const auto& run : still.runs) {
    EXPECT_EQ(run.top, kPositionInTimeSize.cy / 2);
    EXPECT_EQ(run.bottom, kPositionInTimeSize.cy / 2);
  }
}

TEST_F(PositionInTimePlot, FewerPointsThanColumnsAreJoinedInTheOlderEndsColour) {
  graph.AddPoint(0, kNow - 50'000, 1, L"");
  graph.AddPoint(1, kNow - 30'000, 4, L"");
  graph.AddPoint(0, kNow - 10'000, 2, L"oldest last");
  const auto& drawn = Paint();
  ASSERT_TRUE(drawn.lines);
  using T = corvel::IStatusListener::ESolutionType;
  const auto& colours = CTessanGlobalSettings::Ref();
  ASSERT_EQ(drawn.segments.size(), 2u);
  EXPECT_EQ(drawn.segments[0], colours.GetSolutionTypeColor(T(4)));
  EXPECT_EQ(drawn.segments[1], colours.GetSolutionTypeColor(T(1)));
  EXPECT_EQ(graph.Text(), L"oldest last");
}

TEST_F(PositionInTimePlot, MorePointsThanColumnsAreOneVerticalRunPerColumn) {
  for (int i = 0; i < 600; ++i) graph.AddPoint(std::sin(i * 0.1), kNow - 60'000 + i * 100, i < 300 ? 1 : 2, L"");
  const auto& drawn = Paint(kNow);
  ASSERT_FALSE(drawn.lines);
  std::set<int> columns;
  for (const auto& run : drawn.runs) {
    EXPECT_TRUE(columns.insert(run.x).second) << "column " << run.x << " twice";
    EXPECT_LE(run.top, run.bottom);
    EXPECT_GE(run.top, 1);
    EXPECT_LE(run.bottom, kPositionInTimeSize.cy - 2);
  }
  EXPECT_LE(drawn.runs.size(), static_cast<std::size_t>(kPositionInTimeSize.cx + 1));
  // The column where the solution changes holds both types: grey.
  EXPECT_EQ(std::count_if(drawn.runs.begin(), drawn.runs.end(), [](const auto& r) { return r.colour == 0x808080; }),
            1);
}

TEST_F(PositionInTimePlot, TheStoreKeepsTheNewestHundredThousandPoints) {
  for (int i = 0; i <= 101'000; ++i) graph.AddPoint(i, kNow + i, 1, L"");
  ASSERT_EQ(graph.Points().size(), CPositionInTimeCtrl::kKept);
  EXPECT_EQ(graph.Points().front().value, 1001.0f);
  EXPECT_EQ(graph.Points().back().value, 101000.0f);
}

TEST_F(PositionInTimePlot, PointsFiveHoursOldGoOnlyOnceMoreThanAThousandGathered) {
  for (int i = 0; i < 1000; ++i) graph.AddPoint(i, kNow + i, 1, L"");
  graph.AddPoint(-1, kNow + 999 + CPositionInTimeCtrl::kOldAgeMs, 1, L"");
  EXPECT_EQ(graph.Points().size(), 1001u) << "a thousand old points stay";
  graph.Clear();
  for (int i = 0; i < 1001; ++i) graph.AddPoint(i, kNow + i, 1, L"");
  graph.AddPoint(-1, kNow + 1000 + CPositionInTimeCtrl::kOldAgeMs, 1, L"");
  ASSERT_EQ(graph.Points().size(), 2u);
  EXPECT_EQ(graph.Points().front().value, 1000.0f) << "the newest old point stays";
}

TEST_F(PositionInTimePlot, ValuesThatAreNotFiniteAreRefused) {
  EXPECT_FALSE(graph.AddPoint(std::numeric_limits<double>::quiet_NaN(), kNow, 1, L""));
  EXPECT_FALSE(graph.AddPoint(std::numeric_limits<double>::infinity(), kNow, 1, L""));
  EXPECT_FALSE(graph.AddPoint(1e300, kNow, 1, L"")) << "beyond a float";
  EXPECT_TRUE(graph.Points().empty());
  EXPECT_EQ(Paint().points, 0u);
}

class StatusPositionInTimePage : public SheetPageTest {
 protected:
  static constexpr int kTab = 5;
  void TearDown() override { CTessanGlobalSettings::Ref().SetCoordSystem(CTessanGlobalSettings::Geodetic); }
  void WithGraphs(const std::function<void(CStatusPositionInTimePP&)>& body) {
    WithPage<CStatusPositionInTimePP>(kTab, [&](CStatusPositionInTimePP& page, qwl::PropertySheet&) { body(page); });
  }
  static std::size_t Count(CStatusPositionInTimePP& page, int graph) { return page.Graph(graph).Points().size(); }
};

TEST_F(StatusPositionInTimePage, ThePlusAndMinusButtonsStepTheWindowByMinutes) {
  WithGraphs([&](CStatusPositionInTimePP& page) {
    EXPECT_EQ(page.Window().GetPos(), 60);
    const std::tuple<int, qwl::UINT, int> kSteps[] = {{95, IDC_ZOOM_IN, 60},       {17990, IDC_ZOOM_OUT, 18000},
                                                      {95, IDC_ZOOM_OUT, 120},     {7260, IDC_ZOOM_IN, 7200},
                                                      {18000, IDC_ZOOM_OUT, 18000}};
    for (const auto& [from, button, to] : kSteps) {
      page.Window().SetPos(from);
      page.SendMessage(qwl::WM_COMMAND, button);
      EXPECT_EQ(page.Window().GetPos(), to) << from;
      for (int g = 0; g < 3; ++g) EXPECT_EQ(page.Graph(g).GetWindowLength(), unsigned(to)) << from;
    }
  });
}

TEST_F(StatusPositionInTimePage, GeodeticOffsetsFromTheFirstPositionAlsoAfterClearing) {
  WithGraphs([&](CStatusPositionInTimePP& page) {
    EXPECT_EQ(page.Graph(0).TitleId(), IDS_LATITUDE);
    rig.clock->Advance(500);
    page.OnStatus(Record(At(0, 0)));
    rig.clock->Advance(500);
    page.OnStatus(Record(At(1.5, -2, 0.25, 4)));
    ASSERT_EQ(Count(page, 0), 2u);
    EXPECT_NEAR(page.Graph(0).Points()[1].value, 1.5, 1e-3);
    EXPECT_NEAR(page.Graph(1).Points()[1].value, -2.0, 1e-3);
    EXPECT_NEAR(page.Graph(2).Points()[1].value, 0.25, 1e-3);
    EXPECT_EQ(page.Graph(1).Points()[1].solutionType, 4);
    EXPECT_EQ(page.Graph(2).Text(), L"200.25 m");
    EXPECT_NE(page.Graph(0).Text().find(L"N"), pellard::ustring::npos) << page.Graph(0).Text().toUtf8();
    page.SendMessage(qwl::WM_COMMAND, IDC_CLEAR);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(Count(page, g), 0u);
    rig.clock->Advance(500);
    page.OnStatus(Record(At(3, 0)));
    ASSERT_EQ(Count(page, 0), 1u);
    EXPECT_NEAR(page.Graph(0).Points()[0].value, 3.0, 1e-3) << "still from the first position";
  });
}

TEST_F(StatusPositionInTimePage, RecordsWithoutASolutionOrTooSoonAddNothingAndTheGraphsStayEven) {
  WithGraphs([&](CStatusPositionInTimePP& page) {
    rig.clock->Advance(500);
    page.OnStatus(Record(At(0, 0, 0, 0)));
    GEO broken = At(0, 0);
    broken.longitude = std::numeric_limits<double>::quiet_NaN();
    page.OnStatus(Record(broken));
    STATUS cartesianOnly;
    cartesianOnly.position.xyz = corvel::IStatusListener::XYZ_SOLUTION{1, 2, 3, 0, corvel::IStatusListener::ESolutionType(1)};
    page.OnStatus(cartesianOnly);
    EXPECT_EQ(Count(page, 0), 0u);
    page.OnStatus(Record(At(0, 0)));
    rig.clock->Advance(499);
    page.OnStatus(Record(At(1, 0)));
    rig.clock->Advance(1);
    page.OnStatus(Record(At(2, 0)));
    for (int g = 0; g < 3; ++g) EXPECT_EQ(Count(page, g), 2u) << g;
  });
}

TEST_F(StatusPositionInTimePage, CartesianDifferencesWithFourDecimals) {
  CTessanGlobalSettings::Ref().SetCoordSystem(CTessanGlobalSettings::Cartesian);
  WithGraphs([&](CStatusPositionInTimePP& page) {
    EXPECT_EQ(page.Graph(2).TitleId(), IDS_AXIS_Z);
    for (const double d : {0.0, 0.125}) {
      STATUS s;
      s.position.xyz = corvel::IStatusListener::XYZ_SOLUTION{4000000 + d, 1000000 - d, -4800000.5, 0,
                                                             corvel::IStatusListener::ESolutionType(2)};
      rig.clock->Advance(500);
      page.OnStatus(s);
    }
    ASSERT_EQ(Count(page, 0), 2u);
    EXPECT_FLOAT_EQ(page.Graph(0).Points()[1].value, 0.125f);
    EXPECT_FLOAT_EQ(page.Graph(1).Points()[1].value, -0.125f);
    EXPECT_EQ(page.Graph(0).Text(), L"4000000.1250");
    EXPECT_EQ(page.Graph(2).Text(), L"-4800000.5000");
  });
}

TEST_F(StatusPositionInTimePage, GraphsForPeopleToLookAt) {
  WithGraphs([&](CStatusPositionInTimePP& page) {
    for (int i = 0; i < 100; ++i) {
      rig.clock->Advance(500);
      page.OnStatus(Record(At(0.02 * std::sin(i * 0.2), 0.01 * std::cos(i * 0.13), 0.03 * std::sin(i * 0.05), i < 60 ? 4 : 3)));
    }
    page.SendMessage(qwl::WM_COMMAND, IDC_ZOOM_OUT);
    const QPixmap shot = page.GetWidget()->grab();
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) shot.save(QString(dir) + "/position_in_time_page.png");
    EXPECT_EQ(page.Graph(0).LastDrawn().points, 100u) << "painted";
  });
}

}  // namespace
}  // namespace tessanlib::testing
