// Coordinate mathematics: the conversions between geodetic and Cartesian positions, local offsets
// and the angle wrapping.
#include "tessanlib/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Factor from degrees to radians. The position functions here take radians, while the functions
// ending in 180 take degrees.
constexpr double kDeg = kPi / 180.0;

TEST(TessanDataCoordinates, EquatorAtGreenwichIsTheSemiMajorAxisAndBack) {
  const CEllipsoid wgs84;
  double x = 0, y = 0, z = 0;
  // At latitude, longitude and height 0 the point lies on the X axis at the semi-major axis,
  // 6378137 m from the centre.
  wgs84.Geo2Xyz(0, 0, 0, x, y, z);
  EXPECT_DOUBLE_EQ(x, 6378137.0);
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_DOUBLE_EQ(z, 0);
  // Starting at 1 shows that each result is really written, as the expected values are all 0.
  double lat = 1, lon = 1, h = 1;
  wgs84.Xyz2Geo(x, y, z, lat, lon, h);
  EXPECT_DOUBLE_EQ(lat, 0);
  EXPECT_DOUBLE_EQ(lon, 0);
  EXPECT_NEAR(h, 0, 1e-9);
}

// On the axis the longitude is undefined and the usual formulas divide by a distance of zero, so
// these points have fixed answers: longitude 0, latitude a quarter turn either way, and height |z|
// - b. For z = 6356852 that is about 99.7 m. The centre counts as latitude 0 at a depth of one
// semi-major axis.
TEST(TessanDataCoordinates, PolarAxisAndCentre) {
  const CEllipsoid wgs84;
  struct Case {
    double x, z;
    double lat, h;
  } cases[] = {
      {0, 0, 0, -6378137.0},
      {0, -6356852.0, -kPi / 2, 6356852.0 - wgs84.b},
      {0, 6356852.0, kPi / 2, 6356852.0 - wgs84.b},
      {1e-11, -7000000.0, -kPi / 2, 7000000.0 - wgs84.b},  // still on the axis
  };
  for (const Case& c : cases) {
    double lat = 1, lon = 1, h = 1;
    wgs84.Xyz2Geo(c.x, 0, c.z, lat, lon, h);
    EXPECT_DOUBLE_EQ(lat, c.lat) << c.z;
    EXPECT_DOUBLE_EQ(lon, 0) << c.z;
    EXPECT_NEAR(h, c.h, 1e-6) << c.z;
  }
  // 1e-9 m off the axis is an ordinary point: the iteration runs and gives a longitude of atan2.
  double lat = 0, lon = 1, h = 0;
  // With x = 0 and y = 1e-9 the longitude is atan2(1e-9, 0), a quarter turn. The limit for "on the
  // axis" therefore lies between 1e-11 and 1e-9 m. The latitude is off the pole by only some
  // 1.6e-16 rad, far inside the tolerance.
  wgs84.Xyz2Geo(0, 1e-9, 6356852.0, lat, lon, h);
  EXPECT_DOUBLE_EQ(lon, kPi / 2);
  EXPECT_NEAR(lat, kPi / 2, 1e-12);
}

// Sweeps 37 latitudes, 24 longitudes and 5 heights, 4440 points, both poles and the -180 degree
// meridian included, and keeps just the worst errors.
TEST(TessanDataCoordinates, RoundTripsStayWellUnderAMillimetre) {
  const CEllipsoid wgs84;
  double worstHeight = 0, worstHorizontal = 0;
  for (int latDeg = -90; latDeg <= 90; latDeg += 5) {
    for (int lonDeg = -180; lonDeg < 180; lonDeg += 15) {
      for (double h : {-1000.0, 0.0, 250.5, 10000.0, 100000.0}) {
        const double lat = latDeg * kDeg, lon = lonDeg * kDeg;
        double x = 0, y = 0, z = 0;
        wgs84.Geo2Xyz(lat, lon, h, x, y, z);
        double lat2 = 0, lon2 = 0, h2 = 0;
        wgs84.Xyz2Geo(x, y, z, lat2, lon2, h2);
        worstHeight = std::max(worstHeight, std::fabs(h2 - h));
        // Latitude as metres on the ground; longitude only where it is defined.
        worstHorizontal = std::max(worstHorizontal, std::fabs(lat2 - lat) * 6.4e6);
        // At the poles any longitude names the same point. Elsewhere the difference is wrapped
        // first, as -180 degrees may come back as 180, a full turn apart, and cos(lat) shrinks it
        // to the length of that parallel.
        if (std::abs(latDeg) != 90)
          worstHorizontal =
              std::max(worstHorizontal, std::fabs(NormalizeAnglePi(lon2 - lon)) * 6.4e6 * std::cos(lat));
      }
    }
  }
  // A tenth of a millimetre, which on the ground is about 1.6e-11 rad.
  EXPECT_LT(worstHeight, 1e-4);
  EXPECT_LT(worstHorizontal, 1e-4);
}

// Offsets are given in the order north, east, up. The point is moved, the move is measured with
// the separate difference function, and then it is taken back.
TEST(TessanDataCoordinates, OffsetsMoveThePointAlongTheLocalAxes) {
  const CEllipsoid wgs84;
  const corvel::zqv::POS_GEO start{0.7, 0.3, 120.0};
  corvel::zqv::POS_GEO moved;
  GeoAddNeh(start, moved, {10.0, -5.0, 2.0});
  double n = 0, e = 0, u = 0;
  GeoDifference2Neh(start.latitude, start.longitude, start.height, moved.latitude, moved.longitude,
                    moved.height, n, e, u);
  // The local difference uses a fixed approximate radius: good to a few parts in a thousand.
  EXPECT_NEAR(n, 10.0, 0.03);
  // 0.3 percent of the offset, as for north: 0.015 of 5 and 0.03 of 10.
  EXPECT_NEAR(e, -5.0, 0.015);
  EXPECT_NEAR(u, 2.0, 1e-4);
  corvel::zqv::POS_GEO back;
  GeoSubtractNeh(moved, back, {10.0, -5.0, 2.0});
  // Near and not equal, because the way back starts from the moved point; 1e-9 rad is about 6 mm.
  EXPECT_NEAR(back.latitude, start.latitude, 1e-9);
  EXPECT_NEAR(back.height, start.height, 1e-4);

  // Up at the equator on the prime meridian is +X; north is +Z; east is +Y.
  corvel::zqv::POS_XYZ out;
  // The offset {1, 2, 3} thus adds 3 to X, 2 to Y and 1 to Z.
  XyzAddNeh({6378137.0, 0, 0}, out, {1.0, 2.0, 3.0});
  EXPECT_NEAR(out.X, 6378140.0, 1e-9);
  EXPECT_NEAR(out.Y, 2.0, 1e-9);
  EXPECT_NEAR(out.Z, 1.0, 1e-9);
  // Input and output are the same object, so the function must cope with that. The tolerance is
  // wider than above because the local axes at the moved point are turned by about 3e-7 rad, 2 m
  // over 6378 km, which with 3 m of height makes just under a micrometre in Y.
  XyzSubtractNeh(out, out, {1.0, 2.0, 3.0});
  EXPECT_NEAR(out.X, 6378137.0, 1e-6);
  EXPECT_NEAR(out.Y, 0, 1e-6);
  EXPECT_NEAR(out.Z, 0, 1e-6);
}

TEST(TessanDataCoordinates, DifferenceOfAPointWithItselfIsZeroAndSwappingFlipsTheSigns) {
  double n = 1, e = 1, u = 1;
  GeoDifference2Neh(0.5, 1.0, 10.0, 0.5, 1.0, 10.0, n, e, u);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(u, 0);
  double n1, e1, u1, n2, e2, u2;
  GeoDifference2Neh(0.5, 1.0, 10.0, 0.5001, 1.0002, 12.0, n1, e1, u1);
  GeoDifference2Neh(0.5001, 1.0002, 12.0, 0.5, 1.0, 10.0, n2, e2, u2);
  // Holds only if neither point is preferred as the reference: scaling east by the cosine of the
  // first latitude would make the two directions differ by about 5e-5 of their size.
  EXPECT_DOUBLE_EQ(n1, -n2);
  EXPECT_DOUBLE_EQ(e1, -e2);
  EXPECT_DOUBLE_EQ(u1, -u2);
}

TEST(TessanDataCoordinates, LongitudeDifferenceAcrossTheDateLineIsTheShortWay) {
  // 0.0002 degrees apart on the equator, on either side of 180.
  double n = 0, e = 0;
  // The plain difference is -359.9998 degrees; wrapped it is 0.0002 degrees, or 3.49e-6 rad, which
  // on a radius near 6.36e6 m gives 22.19 m to the east.
  GeoDifference2Ne(n, e, 0, 179.9999 * kDeg, 0, -179.9999 * kDeg, 0);
  EXPECT_NEAR(e, 22.19, 0.01);
  EXPECT_EQ(n, 0);
  GeoDifference2Ne(n, e, 0, -179.9999 * kDeg, 0, 179.9999 * kDeg, 0);
  EXPECT_NEAR(e, -22.19, 0.01);
}

// The result lies above -180 and up to and including 180, so -180 becomes 180, and so do 540 and
// -540.
TEST(TessanDataCoordinates, AnglesWrapByAFullTurn) {
  struct Case {
    double in, out;
  } cases[] = {{270, -90}, {-180, 180}, {180, 180},   {3.0, 3.0}, {-270, 90},
               {540, 180}, {-540, 180}, {720.5, 0.5}, {0, 0},     {-179.5, -179.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NormalizeAngle180(c.in), c.out) << c.in;
  // First angle minus second, then wrapped: -170 - 170 = -340 becomes 20. Opposite directions give
  // +180, as 10 - 190 = -180 wraps to the upper end.
  EXPECT_DOUBLE_EQ(AngleDifference180(-170, 170), 20);
  EXPECT_DOUBLE_EQ(AngleDifference180(170, -170), -20);
  EXPECT_DOUBLE_EQ(AngleDifference180(10, 190), 180);
  EXPECT_NEAR(NormalizeAnglePi(3 * kPi / 2), -kPi / 2, 1e-15);
}

TEST(TessanDataCoordinates, EllipsoidFromAxesGivesTheSameFlattening) {
  CEllipsoid e;
  // Kept before Init recomputes the derived values, to compare the flattening from both ways.
  const double inverseF = e.inverseF;
  e.Init(true);
  EXPECT_NEAR(e.inverseF, inverseF, 1e-6);
  EXPECT_NEAR(e.b, 6356752.314245, 1e-5);
  EXPECT_NEAR(e.e2, 0.00669437999014, 1e-14);
}

}  // namespace
