// The scatter plot drawn into an image: where points land for centre, fit, zoom and range, the
// scale labels, the kept points, the line colours and the position icon.
#include <cmath>
#include <limits>

#include <QImage>
#include <QPainter>

#include "plot_rig.h"
#include "qwl/harness/services.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/status/ScatterPlot.h"

namespace tessanlib::testing {
namespace {

// Tests feed points, given in metres, to a plot, set a range or let CenterOnPoints choose one,
// then paint into an image and compare the recorded positions, labels and colours with values
// worked out from the constants here. Range, point limit and line switch are static, so they
// outlive a plot object; the fixture sets the limit and the switch to their defaults around each
// test. Positions and labels describe the last painting, so a changed setting needs another Paint
// before they are read.
constexpr qwl::SIZE kScatterPlotSize{200, 160};
constexpr int kMiddleX = 100, kMiddleY = 80;
// The shorter side decides the radius: 160 / 2 - 3 = 77 pixels, though the width would allow more.
constexpr int kRadius = 160 / 2 - 3;

class ScatterPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    plot.Clear();
    CScatterPlot::SetMaxPoints(CScatterPlot::kDefaultMaxPoints);
    CScatterPlot::SetDrawLines(false);
  }
  void TearDown() override {
    plot.Clear();
    CScatterPlot::SetMaxPoints(CScatterPlot::kDefaultMaxPoints);
    CScatterPlot::SetDrawLines(false);
  }
  void Add(const GEO& g) {
    corvel::IStatusListener::POSITION p;
    p.geo = g;
    plot.AddPoint(p);
  }
  // Paints the plot and answers where each point was drawn.
  const CScatterPlot::Drawn& Paint() {
    // A new QImage starts with undefined pixels, so the white that tests look for has to be
    // painted by Render.
    image = QImage(kScatterPlotSize.cx, kScatterPlotSize.cy, QImage::Format_RGB32);
    // The painter ends when this function returns, so tests read a finished image.
    QPainter dc(&image);
    EXPECT_TRUE(plot.Render(dc, kScatterPlotSize));
    return plot.LastDrawn();
  }

  // Declared before the plot, so it is built first and destroyed last.
  qwl::testing::WindowTestEnv env;
  CScatterPlot plot;
  QImage image;
};

TEST_F(ScatterPlotTest, ALonePointIsTheCentreInTheMiddleAndFitOrCentreResetTheRangeToOneMetre) {
  Add(At(3, 4));
  for (const bool fit : {true, false}) {
    // Set anew in both passes; otherwise the second would find the range already at 1 and prove
    // nothing about centring without a fit.
    plot.SetRange(7.5);
    const auto& drawn = Paint();
    ASSERT_EQ(drawn.points.size(), 1u);
    EXPECT_EQ(drawn.points[0].x, kMiddleX);
    EXPECT_EQ(drawn.points[0].y, kMiddleY);
    plot.CenterOnPoints(fit);
    EXPECT_EQ(CScatterPlot::GetRange(), 1.0) << fit;
  }
  EXPECT_NE(image.pixelColor(kMiddleX, kMiddleY), QColor(Qt::white)) << "the point is drawn";
}

TEST_F(ScatterPlotTest, TwoPointsAMetreApartNorthSouthFitToSixTenthsOfAMetre) {
  Add(At(0, 0));
  Add(At(1, 0));
  // The centre becomes the midpoint, 0.5 m from either point, and the fit adds a fifth: 0.5 * 1.2
  // = 0.6.
  plot.CenterOnPoints(true);
  EXPECT_NEAR(CScatterPlot::GetRange(), 0.6, 1e-6);
  const auto& drawn = Paint();
  // 0.5 / 0.6 * 77 is 64.2, so 64 pixels: the southern point lands at y = 144 and the northern one
  // at y = 16, because y grows downwards.
  const int offset = static_cast<int>(std::lround(0.5 / 0.6 * kRadius));
  EXPECT_EQ(drawn.points[0].x, kMiddleX);
  EXPECT_EQ(drawn.points[0].y, kMiddleY + offset);
  EXPECT_EQ(drawn.points[1].x, kMiddleX);
  EXPECT_EQ(drawn.points[1].y, kMiddleY - offset);
}

TEST_F(ScatterPlotTest, TenIdenticalPointsFitToTheSmallestRange) {
  for (int i = 0; i < 10; ++i) Add(At(2, 2));
  // Unlike a lone point, which gives 1 m, several points with no spread between them go down to
  // the lower limit.
  plot.CenterOnPoints(true);
  EXPECT_EQ(CScatterPlot::GetRange(), CScatterPlot::kMinRange);
}

TEST_F(ScatterPlotTest, APointAtTheRangeDueEastLiesOnTheOuterCircle) {
  Add(At(0, 0));
  Add(At(0, 2.5));
  // Without CenterOnPoints the first point remains the centre, so the second is the full 2.5 m
  // away and lands at x = 100 + 77 = 177.
  plot.SetRange(2.5);
  const auto& drawn = Paint();
  EXPECT_EQ(drawn.points[1].x, kMiddleX + kRadius);
  EXPECT_EQ(drawn.points[1].y, kMiddleY);
}

struct ZoomCase {
  double from;
  bool in;
  double range;
  const wchar_t* outer;
  const wchar_t* inner;
};

TEST_F(ScatterPlotTest, ZoomStepsAndTheirLabels) {
  // A step divides or multiplies by 1.25: 1.0 / 1.25 = 0.8 and 8 * 1.25 = 10. The third and fourth
  // rows start at the limits and stay there. The inner label is half the outer one with the same
  // number of decimals, hence "2.0" with "1.0" but "10" with "5". The last two rows start one step
  // above a round range, so a rounding error in the division must not spoil the label.
  const ZoomCase cases[] = {
      {1.0, true, 0.8, L"0.80", L"0.40"},
      {8.0, false, 10.0, L"10", L"5"},
      {0.001, true, 0.001, L"0.0010", L"0.0005"},
      {10000000.0, false, 10000000.0, L"10000000", L"5000000"},
      {0.3 * 1.25, true, 0.3, L"0.30", L"0.15"},
      {2.0 * 1.25, true, 2.0, L"2.0", L"1.0"},
  };
  for (const ZoomCase& c : cases) {
    plot.SetRange(c.from);
    c.in ? plot.ZoomIn() : plot.ZoomOut();
    EXPECT_NEAR(CScatterPlot::GetRange(), c.range, c.range * 1e-12) << c.from;
    Paint();
    EXPECT_EQ(plot.Canvas().OuterLabel(), c.outer) << c.from;
    EXPECT_EQ(plot.Canvas().InnerLabel(), c.inner) << c.from;
  }
}

TEST_F(ScatterPlotTest, ALowerMaximumKeepsTheNewestPointsAtTheNextPoint) {
  for (int i = 0; i < 1000; ++i) Add(At(i * 0.01, 0));
  // Setting the limit alone drops nothing. The next point trims the list from the old end, leaving
  // the last of the thousand, at 9.99 m, and the new one.
  CScatterPlot::SetMaxPoints(2);
  EXPECT_EQ(plot.Points().size(), 1000u) << "trimmed only by the next point";
  const GEO newest = At(50, 50);
  Add(newest);
  ASSERT_EQ(plot.Points().size(), 2u);
  EXPECT_EQ(plot.Points()[0], At(999 * 0.01, 0));
  EXPECT_EQ(plot.Points()[1], newest);
}

TEST_F(ScatterPlotTest, LinesTakeTheNewerPointsColourAndTheIconSitsOnTheNewestPoint) {
  CScatterPlot::SetDrawLines(true);
  // The fourth argument is the solution type. With types 1, 4 and 2, the first segment takes the
  // colour of 4 and the second that of 2; the first point's own type colours no segment.
  Add(At(0, 0, 0, 1));
  Add(At(0.2, 0, 0, 4));
  Add(At(0.2, 0.3, 0, 2));
  const auto& drawn = Paint();
  const auto& colours = CTessanGlobalSettings::Ref();
  using T = corvel::IStatusListener::ESolutionType;
  ASSERT_EQ(drawn.segments.size(), 2u);
  EXPECT_EQ(drawn.segments[0].colour, colours.GetSolutionTypeColor(T(4)));
  EXPECT_EQ(drawn.segments[1].colour, colours.GetSolutionTypeColor(T(2)));
  EXPECT_EQ(drawn.segments[0].from.x, drawn.points[0].x);
  EXPECT_EQ(drawn.segments[1].to.y, drawn.points[2].y);
  ASSERT_TRUE(drawn.icon);
  EXPECT_EQ(drawn.icon->x, drawn.points[2].x);
  EXPECT_EQ(drawn.icon->y, drawn.points[2].y);
  CScatterPlot::SetDrawLines(false);
  EXPECT_TRUE(Paint().segments.empty());
}

TEST_F(ScatterPlotTest, PointsThatCannotBeDrawnAreLeftOut) {
  GEO broken = At(0, 0);
  broken.latitude = std::numeric_limits<double>::quiet_NaN();
  Add(broken);
  GEO infinite = At(0, 0);
  // Height has no place in the drawing, yet a height that is not finite is enough to refuse the
  // point.
  infinite.height = std::numeric_limits<double>::infinity();
  Add(infinite);
  EXPECT_TRUE(plot.Points().empty());
  corvel::IStatusListener::POSITION cartesianOnly;
  cartesianOnly.xyz = corvel::IStatusListener::XYZ_SOLUTION{1, 2, 3, 0, corvel::IStatusListener::ESolutionType(1)};
  plot.AddPoint(cartesianOnly);
  EXPECT_TRUE(plot.Points().empty());

  // Far beyond any pixel at the smallest range: kept, not drawn, and the icon goes with it.
  Add(At(0, 0));
  Add(At(5000, 5000));
  plot.SetRange(CScatterPlot::kMinRange);
  const auto& drawn = Paint();
  // There is one flag for each kept point, so the list still has two entries when only one point
  // is drawn.
  ASSERT_EQ(drawn.shown.size(), 2u);
  EXPECT_TRUE(drawn.shown[0]);
  EXPECT_FALSE(drawn.shown[1]);
  // The icon belongs to the newest point and does not fall back to an older one that is visible.
  EXPECT_FALSE(drawn.icon);
}

TEST_F(ScatterPlotTest, TheBackgroundIsCachedUntilSizeOrRangeChange) {
  Paint();
  EXPECT_EQ(plot.Canvas().Size().cx, kScatterPlotSize.cx);
  EXPECT_EQ(plot.Canvas().Radius(), kRadius);
  // Twenty rows below the middle the outer circle is only about 74 pixels out, so this pixel, 77
  // out, lies beyond it and stays white.
  EXPECT_EQ(image.pixelColor(kMiddleX + kRadius, kMiddleY + 20), QColor(Qt::white));
  EXPECT_NE(image.pixelColor(kMiddleX, kMiddleY + 20), QColor(Qt::white)) << "the vertical axis";
  EXPECT_NE(image.pixelColor(kMiddleX + 20, kMiddleY), QColor(Qt::white)) << "the horizontal axis";
  // The circles, anti-aliased: some pixel next to their 45-degree points is dark.
  auto darkNear = [&](double r) {
    // For the outer circle 77 * 0.707 rounds to 54, giving pixel (154, 26). The search around it
    // absorbs the rounding and the soft edge.
    const int x = kMiddleX + static_cast<int>(std::lround(r * std::numbers::sqrt2 / 2));
    const int y = kMiddleY - static_cast<int>(std::lround(r * std::numbers::sqrt2 / 2));
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (image.pixelColor(x + dx, y + dy).lightness() < 200) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(darkNear(kRadius)) << "the outer circle";
  EXPECT_TRUE(darkNear(kRadius / 2)) << "the inner circle";
  EXPECT_FALSE(darkNear((kRadius * 3) / 4)) << "nothing between them";
  EXPECT_EQ(plot.Canvas().OuterLabel(), L"1.0");
  // A range change has to renew the cached background, or the old label would still be there after
  // the next paint.
  plot.SetRange(2);
  Paint();
  EXPECT_EQ(plot.Canvas().OuterLabel(), L"2.0");
}

}  // namespace
}  // namespace tessanlib::testing
