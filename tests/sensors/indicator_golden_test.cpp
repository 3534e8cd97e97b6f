// The tilt scale's and the compass rose's pictures against golden images at scale 1 and 2, with a
// small tolerance for anti-aliasing and glyph rendering: a fresh compass with a heading, a stale
// one, one without heading whose bubble still follows the tilts, one with the antenna distance
// (no warning, the tilt rows moved up), and the tilt with and without an accuracy. A golden image
// that is missing is written when FERROX_UPDATE_GOLDEN is set (and the test fails, to be looked
// at before it is committed).
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/services.h"
#include "support/manual_clock.h"
#include "tessanlib/sensors/CompassCtrl.h"
#include "tessanlib/sensors/TiltCtrl.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

constexpr float kIndicatorGoldenNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kIndicatorGoldenNoDistance = std::numeric_limits<double>::quiet_NaN();

float IndicatorGoldenRad(double degrees) {
  return static_cast<float>(degrees * M_PI / 180.0);
}

std::string GoldenDir() {
  return std::string(ferrox::test::SourceDir()) + "/tests/sensors/golden";
}

// The share of pixels whose colour differs by more than a small step in any channel.
double DifferingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > 40 || std::abs(p.green() - q.green()) > 40 ||
          std::abs(p.blue() - q.blue()) > 40)
        ++differing;
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

struct GoldenCase {
  const char* name;
  bool compass;
  std::function<void(CCompassCtrl&, CTiltCtrl&, pellard::ManualClock&)> feed;
  // The size at scale 1; 0: 200 x 240 for the compass, 80 x 240 for the tilt.
  int cx = 0, cy = 0;
};

const GoldenCase kCases[] = {
    {"compass_fresh", true,
     [](CCompassCtrl& c, CTiltCtrl&, pellard::ManualClock&) {
       c.SetMode(20);
       c.SetValues(IndicatorGoldenRad(30), IndicatorGoldenRad(5), IndicatorGoldenRad(-3), IndicatorGoldenRad(0.5), kIndicatorGoldenNaN, kIndicatorGoldenNoDistance, 48, false);
     }},
    {"compass_stale", true,
     [](CCompassCtrl& c, CTiltCtrl&, pellard::ManualClock& clock) {
       c.SetValues(IndicatorGoldenRad(30), IndicatorGoldenRad(5), IndicatorGoldenRad(-3), IndicatorGoldenRad(0.5), kIndicatorGoldenNaN, kIndicatorGoldenNoDistance, 0, true);
       clock.Advance(1501);
     }},
    {"compass_no_heading", true,
     [](CCompassCtrl& c, CTiltCtrl&, pellard::ManualClock&) {
       c.SetMode(10);
       c.SetValues(kIndicatorGoldenNaN, IndicatorGoldenRad(4), IndicatorGoldenRad(2), kIndicatorGoldenNaN, kIndicatorGoldenNaN, kIndicatorGoldenNoDistance, 0, true);
     }},
    {"compass_distance", true,
     [](CCompassCtrl& c, CTiltCtrl&, pellard::ManualClock&) {
       c.SetValues(IndicatorGoldenRad(250), IndicatorGoldenRad(-60), IndicatorGoldenRad(70), kIndicatorGoldenNaN, kIndicatorGoldenNaN, 1.234, 0, true);
     }},
    {"tilt_no_accuracy", false, [](CCompassCtrl&, CTiltCtrl& t, pellard::ManualClock&) { t.SetValues(IndicatorGoldenRad(35), kIndicatorGoldenNaN); }},
    {"tilt_zero_accuracy", false,
     [](CCompassCtrl&, CTiltCtrl& t, pellard::ManualClock&) { t.SetValues(IndicatorGoldenRad(-20), 0.0f); }},
    // The status pages' sizes on the 240-pixel screen: every text whole, in a smaller font.
    {"compass_heading_page", true,
     [](CCompassCtrl& c, CTiltCtrl&, pellard::ManualClock&) {
       c.SetValues(IndicatorGoldenRad(250.5), kIndicatorGoldenNaN, IndicatorGoldenRad(-12.25), IndicatorGoldenRad(0.57), IndicatorGoldenRad(1.15), 12.345, 0, false);
     },
     160, 227},
    {"tilt_heading_page", false,
     [](CCompassCtrl&, CTiltCtrl& t, pellard::ManualClock&) { t.SetValues(IndicatorGoldenRad(-12.25), IndicatorGoldenRad(1.15)); }, 72, 227},
    {"compass_level_page", true,
     [](CCompassCtrl& c, CTiltCtrl&, pellard::ManualClock&) {
       c.SetMode(30);
       c.SetValues(IndicatorGoldenRad(123.45), IndicatorGoldenRad(-10.5), IndicatorGoldenRad(4.25), kIndicatorGoldenNaN, kIndicatorGoldenNaN, kIndicatorGoldenNoDistance, 48, true);
     },
     232, 227},
};

class IndicatorGolden : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  qwl::testing::WindowTestEnv env;
  ferrox::test::ManualClockScope clock;
};

TEST_P(IndicatorGolden, MatchesItsGoldenImage) {
  const GoldenCase& c = GetParam();
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    CCompassCtrl compass;
    CTiltCtrl tilt;
    c.feed(compass, tilt, clock.clock());
    pellard::CCompatibleDC dc((c.cx ? c.cx : c.compass ? 200 : 80) * scale, (c.cy ? c.cy : 240) * scale);
    ASSERT_TRUE(dc.IsValid());
    if (c.compass) {
      compass.Render(dc, scale);
    } else {
      tilt.Render(dc, scale);
    }
    const QImage picture = dc.GetImage().convertToFormat(QImage::Format_RGB32);
    const QString file = QString::fromStdString(GoldenDir() + "/" + c.name + "_s" + std::to_string(scale) + ".png");
    QImage golden(file);
    if (golden.isNull()) {
      if (std::getenv("FERROX_UPDATE_GOLDEN")) picture.save(file);
      ADD_FAILURE() << "no golden image " << file.toStdString();
      continue;
    }
    EXPECT_LE(DifferingShare(picture, golden.convertToFormat(QImage::Format_RGB32)), 0.01) << file.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IndicatorGolden, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessanlib::testing
