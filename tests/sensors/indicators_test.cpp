// The tilt and compass indicators on a dialog of the offscreen harness, their time on a manual
// clock: the value texts (accuracy given or not, stale after 1,500 ms), a repaint asked only for a
// change while equal values keep the age fresh, the bubble kept on its circle, and their pictures
// at scale 1 and 2 read pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "qwl/dialog.h"
#include "qwl/dialogtemplate.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "qwl/messages.h"
#include "support/manual_clock.h"
#include "tessanlib/sensors/CompassCtrl.h"
#include "tessanlib/sensors/TiltCtrl.h"

namespace tessanlib::testing {
namespace {

// NaN stands for a value that is not given, which differs from a given zero.
constexpr float kIndicatorsNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kIndicatorsNoDistance = std::numeric_limits<double>::quiet_NaN();
constexpr int kControl = 1001;

// The tests write degrees while the controls take float radians; the product is computed in double
// and narrowed once at the end.
float IndicatorsRad(double degrees) {
  return static_cast<float>(degrees * M_PI / 180.0);
}

class Indicators : public ::testing::Test {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  // The control subclassed onto a static of a modeless dialog, as a page subclasses its own.
  void Host(qwl::Window& control) {
    // The dialog's one static child fills its 150 by 180 area, and the control takes over that
    // child's window. Host has to return void, because the ASSERT macros leave a function without
    // a value.
    qwl::DialogTemplate t = qwl::tmpl::Dialog(9000, 150, 180, L"Host");
    t.controls.push_back(qwl::tmpl::Control(L"", kControl, L"STATIC", qwl::tmpl::kChild, 0, 0, 150, 180));
    ASSERT_TRUE(m_host.CreateIndirect(t, nullptr));
    ASSERT_TRUE(control.SubclassDlgItem(kControl, &m_host));
  }
  // Runs after the test body, so the control, a local there, is already gone, while env and clock
  // are members and still alive. Tests that do not call Host have no dialog to destroy, hence the
  // check.
  void TearDown() override {
    if (m_host.m_hWnd) m_host.DestroyWindow();
  }
  // Redraw requests waiting for the control.
  static std::size_t RedrawsPending(const qwl::Window& control, qwl::UINT message) {
    std::size_t n = 0;
    // Window and message must both match; a match adds true, that is 1. The queue is read without
    // dispatching, so a later count can be compared with an earlier one.
    for (const qwl::PendingMessage& m : qwl::MessageQueue::Pending()) n += m.hwnd == control.m_hWnd && m.message == message;
    return n;
  }
  // Renders into a bitmap of 200 by 240 units times the scale, 400 by 480 at scale 2, without a
  // window. The copy is deep because dc ends with the function.
  static QImage Picture(const CCompassCtrl& compass, double scale) {
    pellard::CCompatibleDC dc(static_cast<int>(200 * scale), static_cast<int>(240 * scale));
    compass.Render(dc, scale);
    return dc.GetImage().copy();
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::ManualClockScope clock;  // after the window environment: the controls' age runs on it
  qwl::Dialog m_host;
};

TEST_F(Indicators, TheTiltTextShowsTheAccuracyOnlyWhenGivenAndGoesStaleAfterOneAndAHalfSeconds) {
  CTiltCtrl tilt;
  struct Case {
    float angle, accuracy;
    const wchar_t* text;
  };
  // An accuracy of 0 is still printed, as 0.00, while NaN drops the accuracy part altogether.
  const Case kCases[] = {{IndicatorsRad(12.345), kIndicatorsNaN, L"Inclination:\r\n12.35\u00B0"},
                         {IndicatorsRad(-3), 0.0f, L"Inclination:\r\n-3.00\u00B10.00\u00B0"},
                         {IndicatorsRad(1), IndicatorsRad(0.5), L"Inclination:\r\n1.00\u00B10.50\u00B0"}};
  for (const Case& c : kCases) {
    tilt.SetValues(c.angle, c.accuracy);
    EXPECT_EQ(tilt.GetText(), c.text);
  }
  // The age runs from the last SetValues, and the clock stood still during the loop, so 1,500 ms
  // is the last fresh moment and 1,501 ms the first stale one.
  clock.clock().Advance(1500);
  EXPECT_EQ(tilt.GetText(), L"Inclination:\r\n1.00\u00B10.50\u00B0") << "1,500 ms is still fresh";
  clock.clock().Advance(1);
  EXPECT_EQ(tilt.GetText(), L"Inclination:\r\n----");
}

TEST_F(Indicators, EqualValuesRestartTheAgeWithoutARedraw) {
  CCompassCtrl compass;
  Host(compass);
  // Delivers what hosting left in the queue; whatever is still pending afterwards is the base
  // count, so the test does not rely on zero.
  qwl::MessageQueue::DispatchPending();
  const std::size_t before = RedrawsPending(compass, CCompassCtrl::WM_REDRAW);
  compass.SetValues(IndicatorsRad(45), IndicatorsRad(1), IndicatorsRad(2), IndicatorsRad(0.5), 0.0f, 1.5, 40, false);
  EXPECT_EQ(RedrawsPending(compass, CCompassCtrl::WM_REDRAW), before + 1);
  for (int i = 0; i < 3; ++i) {
    // Three steps add up to 3,000 ms, twice the limit, yet each gap is 1,000 ms. The text can stay
    // fresh only if equal feeds restart the age.
    clock.clock().Advance(1000);
    compass.SetValues(IndicatorsRad(45), IndicatorsRad(1), IndicatorsRad(2), IndicatorsRad(0.5), 0.0f, 1.5, 40, false);
    EXPECT_EQ(RedrawsPending(compass, CCompassCtrl::WM_REDRAW), before + 1) << "nothing changed";
  }
  EXPECT_EQ(compass.GetText(), L"Heading:\r\n45.00\u00B10.50\u00B0") << "3 s of equal feeds: still fresh";
  // A NaN is never equal to itself: every feed with one asks for a repaint.
  compass.SetValues(kIndicatorsNaN, IndicatorsRad(1), IndicatorsRad(2), IndicatorsRad(0.5), 0.0f, 1.5, 40, false);
  compass.SetValues(kIndicatorsNaN, IndicatorsRad(1), IndicatorsRad(2), IndicatorsRad(0.5), 0.0f, 1.5, 40, false);
  EXPECT_EQ(RedrawsPending(compass, CCompassCtrl::WM_REDRAW), before + 3);
  EXPECT_EQ(compass.GetText(), L"Heading:\r\n----");
}

TEST_F(Indicators, AStaleControlIsRepaintedByItsTimer) {
  CTiltCtrl tilt;
  Host(tilt);
  tilt.SetValues(IndicatorsRad(5), 0.0f);
  // Counted after the feed, so the request made by SetValues itself is part of the base.
  const std::size_t before = RedrawsPending(tilt, CTiltCtrl::WM_REDRAW);
  tilt.SendMessage(qwl::WM_TIMER, CTiltCtrl::kTimerId);
  EXPECT_EQ(RedrawsPending(tilt, CTiltCtrl::WM_REDRAW), before) << "fresh: the timer leaves it";
  clock.clock().Advance(1501);
  tilt.SendMessage(qwl::WM_TIMER, CTiltCtrl::kTimerId);
  EXPECT_EQ(RedrawsPending(tilt, CTiltCtrl::WM_REDRAW), before + 1);
}

TEST_F(Indicators, TheBubbleStaysOnItsCircleHoweverFarTheTilts) {
  const int radius = 80;
  // For radius 80 this is 80 - 720 / 20 = 44 pixels, the farthest the bubble's offset may go.
  const int reach = radius - 9 * radius / 20;
  struct Case {
    float x, y;
    int range;
    qwl::POINT offset;
  };
  // 45 of 90 degrees gives half the reach, 22. A tilt of -10 at range 10 gives the full -44. At 30
  // and 30 with range 10 the offset is cut back to the circle along the diagonal: 44 / 1.414
  // rounds to 31 on both axes.
  const Case kCases[] = {{0, 0, 90, {0, 0}},
                         {IndicatorsRad(45), 0, 90, {reach / 2, 0}},
                         {0, IndicatorsRad(-10), 10, {0, -reach}},
                         {IndicatorsRad(30), IndicatorsRad(30), 10, {int(std::lround(reach / std::sqrt(2.0))), int(std::lround(reach / std::sqrt(2.0)))}}};
  for (const Case& c : kCases) {
    const qwl::POINT p = CCompassCtrl::BubbleOffset(c.x, c.y, c.range, radius);
    EXPECT_EQ(p.x, c.offset.x);
    EXPECT_EQ(p.y, c.offset.y);
    // The extra pixel allows for both coordinates being rounded to whole pixels.
    EXPECT_LE(std::hypot(p.x, p.y), reach + 1.0);
  }
}

// Pixels of the compass picture: the centre, the needle's north half, the bubble and the warning.
TEST_F(Indicators, TheCompassPictureFollowsItsValuesAtScaleOneAndTwo) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const int icon = scale >= 1.5 ? 32 : 16;
    const int cx = static_cast<int>(200 * scale), cy = static_cast<int>(240 * scale);
    // These lines repeat the layout Render draws, so a change there has to be followed here. At
    // scale 1 the centre is (100, 128), the radius 100 - 27 = 73 and northHalf (100, 97); at scale
    // 2 they are (200, 256), 158 and (200, 182).
    const QPoint centre(cx / 2, (cy - icon) / 2 + icon);
    const int radius = std::min(cx, cy - icon) / 2 - (static_cast<int>(std::lround(15 * scale)) + 12);
    const QPoint northHalf = centre - QPoint(0, (radius - 10) / 2);
    auto isRed = [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; };
    auto isDark = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };

    CCompassCtrl compass;
    // Only the heading is given, so no bubble can cover the needle.
    compass.SetValues(0.0f, kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNoDistance, 0, false);
    QImage fresh = Picture(compass, scale);
    EXPECT_TRUE(isRed(fresh.pixelColor(northHalf))) << "the needle points north";

    compass.SetValues(kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNoDistance, 0, false);
    QImage noHeading = Picture(compass, scale);
    EXPECT_TRUE(isDark(noHeading.pixelColor(centre))) << "the dot";
    EXPECT_FALSE(isRed(noHeading.pixelColor(northHalf)));

    // Heading and level are both given here, so their absence from the picture can come only from
    // the age.
    compass.SetValues(IndicatorsRad(90), IndicatorsRad(0), IndicatorsRad(0), kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNoDistance, 0, false);
    clock.clock().Advance(1501);
    QImage stale = Picture(compass, scale);
    EXPECT_TRUE(isDark(stale.pixelColor(centre))) << "stale: the dot, no needle";
    // A fifth of the radius right and down, 14 pixels at scale 1, is clear of the centre dot but
    // still inside a level bubble. The bubble is recognised by blue exceeding red by more than 60.
    const QColor bubbleSpot = stale.pixelColor(centre + QPoint(radius / 5, radius / 5));
    EXPECT_LT(bubbleSpot.blue(), bubbleSpot.red() + 60) << "stale: no bubble";

    compass.SetValues(kIndicatorsNaN, IndicatorsRad(0), IndicatorsRad(0), kIndicatorsNaN, kIndicatorsNaN, kIndicatorsNoDistance, 0, true);
    QImage bubble = Picture(compass, scale);
    const QColor inBubble = bubble.pixelColor(centre + QPoint(radius / 5, radius / 5));
    if (!qEnvironmentVariable("QWL_SCREENSHOT_DIR").isEmpty()) {
      bubble.save(qEnvironmentVariable("QWL_SCREENSHOT_DIR") + QString("/compass_%1.png").arg(scale));
      fresh.save(qEnvironmentVariable("QWL_SCREENSHOT_DIR") + QString("/compass_fresh_%1.png").arg(scale));
    }
    EXPECT_GT(inBubble.blue(), inBubble.red() + 60) << "a fresh level shows its bubble without a heading";
    bool warned = false;
    // Searches the top right corner, x 150 to 199 and y 0 to 59 at scale 1, and stops at the first
    // red pixel.
    for (int x = cx - cx / 4; x < cx && !warned; ++x) {
      for (int y = 0; y < cy / 4 && !warned; ++y) warned = isRed(bubble.pixelColor(x, y));
    }
    EXPECT_TRUE(warned) << "the calibration warning at the top right";

    // The warning flag stays true and only the distance is new, so the distance alone must
    // displace the warning.
    compass.SetValues(kIndicatorsNaN, IndicatorsRad(0), IndicatorsRad(0), kIndicatorsNaN, kIndicatorsNaN, 1.25, 0, true);
    QImage distance = Picture(compass, scale);
    bool warnedWithDistance = false;
    for (int x = cx - cx / 4; x < cx; ++x) {
      for (int y = 0; y < cy / 4; ++y) warnedWithDistance |= isRed(distance.pixelColor(x, y));
    }
    EXPECT_FALSE(warnedWithDistance) << "a distance takes the warning's place";
  }
}

}  // namespace
}  // namespace tessanlib::testing
