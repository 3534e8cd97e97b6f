// The reference positions' text forms: what the receiver is sent, what its replies give, and the
// replies that are not of their form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rcvlib/zqv/postext.h"
#include "support/locale_guard.h"

namespace {

using corvel::zqv::POS_GEO;
using corvel::zqv::POS_XYZ;

// The parts are added up, so a southern or western angle is made by negating the whole result, not
// the degrees alone.
double Radians(double degrees, double minutes, double seconds) {
  return (degrees + minutes / 60 + seconds / 3600) * std::numbers::pi / 180;
}

TEST(TrackingPositionText, CartesianTextsCarryTheDatumUnlessPlain) {
  ferrox::test::CommaLocale comma;
  const POS_XYZ p{2849524.55524, -2195838.16886, 5249318.5115};
  // Coordinates are rounded to four decimals: -2195838.16886 becomes -2195838.1689. The decimal
  // point has to survive the comma locale set above.
  EXPECT_EQ(corvel::zqv::FormatPosXyz(p, false), L"{W84,2849524.5552,-2195838.1689,5249318.5115}");
  EXPECT_EQ(corvel::zqv::FormatPosXyz(p, true), L"{2849524.5552,-2195838.1689,5249318.5115}");
  POS_XYZ read;
  // Reading is looser than writing: outer spaces, a space after a comma and an exponent are
  // accepted, so 3e2 gives 300.
  EXPECT_TRUE(corvel::zqv::ParsePosXyz(L" {W84, 1.5,-2,3e2} ", false, read));
  EXPECT_EQ(read, (POS_XYZ{1.5, -2, 300}));
  EXPECT_TRUE(corvel::zqv::ParsePosXyz(L"{1,2,3}", true, read));
  EXPECT_EQ(read, (POS_XYZ{1, 2, 3}));
}

struct GeoCase {
  POS_GEO position;
  const wchar_t* text;
};

TEST(TrackingPositionText, GeodeticTextsRoundTripInEveryQuarter) {
  ferrox::test::CommaLocale comma;
  // The sign moves into the letter, S or W, and minus zero still counts as north. Degrees are
  // padded to two digits for latitude and three for longitude.
  const GeoCase cases[] = {
      {{Radians(55, 45, 21.123456), Radians(37, 37, 4), 150}, L"{W84,N55d45m21.123456s,E037d37m4.000000s,150.000000}"},
      {{-Radians(33, 52, 7.5), -Radians(151, 12, 30.000001), -12.25},
       L"{W84,S33d52m7.500000s,W151d12m30.000001s,-12.250000}"},
      {{-0.0, 0.0, 0}, L"{W84,N00d00m0.000000s,E000d00m0.000000s,0.000000}"},
      // Seconds that round up carry into the minute.
      {{Radians(10, 0, 59.9999999), Radians(179, 59, 59.9999996), 1}, L"{W84,N10d01m0.000000s,E180d00m0.000000s,1.000000}"},
  };
  for (const GeoCase& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    const std::string text = pellard::ustring(c.text).toUtf8();
    EXPECT_EQ(corvel::zqv::FormatPosGeo(c.position).toUtf8(), text);
    POS_GEO read;
    ASSERT_TRUE(corvel::zqv::ParsePosGeo(c.text, read));
    EXPECT_EQ(corvel::zqv::FormatPosGeo(read).toUtf8(), text);
    // The text keeps a millionth of an arc second, about 4.8e-12 radians, so rounding stays well
    // inside this limit.
    EXPECT_NEAR(read.latitude, c.position.latitude, 1e-11);
    EXPECT_NEAR(read.height, c.position.height, 1e-9);
  }
}

TEST(TrackingPositionText, TextsNotOfTheirFormGiveTheZeroPosition) {
  for (const wchar_t* bad : {L"", L"{}", L"{1,2,3}", L"{W84,1,2}", L"{W84,1,x,3}", L"W84,1,2,3}", L"{W84,1,2,3,4}"}) {
    // The nines show that a failed read clears the position and does not leave old coordinates
    // behind.
    POS_XYZ xyz{9, 9, 9};
    EXPECT_FALSE(corvel::zqv::ParsePosXyz(bad, false, xyz)) << pellard::ustring(bad).toUtf8();
    EXPECT_EQ(xyz, POS_XYZ{});
  }
  // Each text breaks one rule, such as a missing height, a latitude letter on the longitude, a
  // missing or misplaced unit, 60 minutes, 91 degrees or a height that is no number.
  for (const wchar_t* bad :
       {L"{W84,N1d2m3s,E4d5m6s}", L"{W84,X1d2m3s,E4d5m6s,7}", L"{W84,N1d2m3s,N4d5m6s,7}", L"{W84,N1d2m3,E4d5m6s,7}",
        L"{W84,N1m2d3s,E4d5m6s,7}", L"{W84,N1d60m0s,E4d5m6s,7}", L"{W84,N91d0m0s,E4d5m6s,7}",
        L"{W84,N1d2m3s,E4d5m6s,high}"}) {
    POS_GEO geo{1, 1, 1};
    EXPECT_FALSE(corvel::zqv::ParsePosGeo(bad, geo)) << pellard::ustring(bad).toUtf8();
    EXPECT_EQ(geo, POS_GEO{});
  }
}

}  // namespace
