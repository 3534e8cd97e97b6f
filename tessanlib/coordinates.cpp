/*
 * Converts positions between geodetic and Cartesian form and moves them by local offsets. Both
 * kinds of move meet in MoveXyz, which rotates the offset into the Cartesian frame and adds or
 * subtracts it by sign; the geodetic ones convert to Cartesian before it and back after it. The
 * local differences take a shorter way, scaling angle differences by a mean radius without any
 * conversion. Wrap is the common base of the angle functions.
 */
#include "tessanlib/coordinates.h"

#include <cmath>
#include <numbers>

#include "pellard/matrix.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Columns: the unit vectors of north, east and up at (latitude, longitude) in the Cartesian frame.
pellard::matrix LocalRotation(double latitude, double longitude) {
  // At latitude 0 and longitude 0 the columns come out as north (0, 0, 1), east (0, 1, 0) and up
  // (1, 0, 0), so a height offset of 10 there adds 10 to X.
  const double sp = std::sin(latitude), cp = std::cos(latitude);
  const double sl = std::sin(longitude), cl = std::cos(longitude);
  // The matrix is indexed from 1, row first.
  pellard::matrix r(3, 3);
  r(1, 1) = -sp * cl;
  r(1, 2) = -sl;
  r(1, 3) = cp * cl;
  r(2, 1) = -sp * sl;
  r(2, 2) = cl;
  r(2, 3) = cp * sl;
  r(3, 1) = cp;
  r(3, 2) = 0;
  r(3, 3) = sp;
  return r;
}

pellard::matrix Column(double a, double b, double c) {
  pellard::matrix m(3, 1);
  m(1, 1) = a;
  m(2, 1) = b;
  m(3, 1) = c;
  return m;
}

// in + sign * R(latitude, longitude) * offset.
corvel::zqv::POS_XYZ MoveXyz(const corvel::zqv::POS_XYZ& in, double latitude, double longitude,
                             const corvel::zqv::POS_NEH& offset, double sign) {
  const pellard::matrix d =
      LocalRotation(latitude, longitude) * Column(offset.north, offset.east, offset.height);
  return {in.X + sign * d(1, 1), in.Y + sign * d(2, 1), in.Z + sign * d(3, 1)};
}

void MoveXyzByNeh(const corvel::zqv::POS_XYZ& in, corvel::zqv::POS_XYZ& out,
                  const corvel::zqv::POS_NEH& offset, double sign) {
  const CEllipsoid wgs84;
  double latitude = 0, longitude = 0, ignored = 0;
  wgs84.Xyz2Geo(in.X, in.Y, in.Z, latitude, longitude, ignored);
  // The result is computed as a value before out is assigned, so in and out may be the same
  // object.
  out = MoveXyz(in, latitude, longitude, offset, sign);
}

void MoveGeoByNeh(const corvel::zqv::POS_GEO& in, corvel::zqv::POS_GEO& out,
                  const corvel::zqv::POS_NEH& offset, double sign) {
  const CEllipsoid wgs84;
  corvel::zqv::POS_XYZ xyz;
  wgs84.Geo2Xyz(in.latitude, in.longitude, in.height, xyz.X, xyz.Y, xyz.Z);
  const corvel::zqv::POS_XYZ moved = MoveXyz(xyz, in.latitude, in.longitude, offset, sign);
  // By now in has been fully used, so in and out may be the same object here too.
  wgs84.Xyz2Geo(moved.X, moved.Y, moved.Z, out.latitude, out.longitude, out.height);
}

// x brought into (-half, half] by whole turns of 2 * half. Taken with fmod, so a huge or
// non-finite input cannot keep a loop going.
double Wrap(double x, double half) {
  // fmod of an infinity would give NaN; returning early hands non-finite input back unchanged.
  if (!std::isfinite(x)) return x;
  const double turn = 2 * half;
  double r = std::fmod(x, turn);  // (-turn, turn), sign of x
  // With half = 180, 190 becomes -170, -190 becomes 170 and -180 becomes 180, while 180 stays. At
  // most one of the two corrections applies.
  if (r > half) r -= turn;
  if (r <= -half) r += turn;
  return r;
}

}  // namespace

CEllipsoid::CEllipsoid() : a(6378137.0), inverseF(298.257223563) {
  Init(false);
}

// The order matters: f needs inverseF, e2 needs f, b needs f, and n needs b. With fromAxes, a and
// b must differ, because their difference is a divisor.
void CEllipsoid::Init(bool fromAxes) {
  if (fromAxes) inverseF = a / (a - b);
  f = 1.0 / inverseF;
  e2 = (2.0 - f) * f;
  e = std::sqrt(e2);
  secondE2 = e2 / (1.0 - e2);
  if (!fromAxes) b = (1.0 - f) * a;
  n = (a - b) / (a + b);
}

void CEllipsoid::Geo2Xyz(double latitude, double longitude, double height, double& x, double& y,
                         double& z) const {
  const double s = std::sin(latitude);
  // The radius of curvature in the prime vertical: a at the equator, growing towards the poles. In
  // z it is shortened by e2 * bigN because the ellipsoid is flattened.
  const double bigN = a / std::sqrt(1.0 - e2 * s * s);
  x = (bigN + height) * std::cos(longitude) * std::cos(latitude);
  y = (bigN + height) * std::sin(longitude) * std::cos(latitude);
  z = ((bigN + height) - e2 * bigN) * s;
}

void CEllipsoid::Xyz2Geo(double x, double y, double z, double& latitude, double& longitude,
                         double& height) const {
  double p = std::sqrt(x * x + y * y);
  // The general path divides by p, so points on the polar axis are settled here. a * sqrt(1 - e2)
  // is the semi-minor axis, the distance from the centre to a pole.
  if (p < 1e-10) {
    longitude = 0;
    if (z == 0) {
      latitude = 0;
      height = -a;
    } else {
      latitude = z < 0 ? -kPi / 2 : kPi / 2;
      height = std::fabs(z) - a * std::sqrt(1.0 - e2);
    }
    return;
  }
  longitude = std::atan2(y, x);
  p = std::sin(longitude) * y + std::cos(longitude) * x;
  const double t0 = z / p;
  const double c = a / std::sqrt(1.0 - e2);
  double t = t0;
  double next = t0;
  for (int pass = 0;; ++pass) {
    // Fixed-point iteration on t, the tangent of the latitude, starting from the geocentric value
    // z / p. It solves tan(latitude) = (z + e2 * N * sin(latitude)) / p, with N * sin(latitude)
    // written in terms of t.
    next = t0 + e2 * c * t / (p * std::sqrt(1.0 + secondE2 + t * t));
    // Near the poles t grows large and a step of 1e-14 may be finer than a double resolves, so the
    // pass limit guarantees an end. It also ends the loop for NaN, for which the comparison is
    // false.
    if (std::fabs(next - t) <= 1e-14 || pass >= 20) break;
    t = next;
  }
  latitude = std::atan(next);
  const double s = std::sin(latitude);
  const double bigN = a / std::sqrt(1.0 - e2 * s * s);
  height = p / std::cos(latitude) - bigN;
}

void XyzAddNeh(const corvel::zqv::POS_XYZ& in, corvel::zqv::POS_XYZ& out,
               const corvel::zqv::POS_NEH& offset) {
  MoveXyzByNeh(in, out, offset, +1);
}

void XyzSubtractNeh(const corvel::zqv::POS_XYZ& in, corvel::zqv::POS_XYZ& out,
                    const corvel::zqv::POS_NEH& offset) {
  MoveXyzByNeh(in, out, offset, -1);
}

void GeoAddNeh(const corvel::zqv::POS_GEO& in, corvel::zqv::POS_GEO& out,
               const corvel::zqv::POS_NEH& offset) {
  MoveGeoByNeh(in, out, offset, +1);
}

void GeoSubtractNeh(const corvel::zqv::POS_GEO& in, corvel::zqv::POS_GEO& out,
                    const corvel::zqv::POS_NEH& offset) {
  MoveGeoByNeh(in, out, offset, -1);
}

double LatitudeRadius(double latitude) {
  const double s = std::sin(latitude);
  // The semi-minor axis over (1 - e2 * s * s), which is the geometric mean of the meridian and
  // prime vertical radii: about 6356752 m at the equator and 6399594 m at a pole. The WGS-84
  // constants are written out, so a change to CEllipsoid does not reach this function.
  return 6356752.314245179 / (1.0 - 0.006694379990141317 * s * s);
}

double MeanLatitudeRadius(double latitude1, double latitude2) {
  return (LatitudeRadius(latitude2) + LatitudeRadius(latitude1)) * 0.5;
}

void GeoDifference2Ne(double& north, double& east, double latitude1, double longitude1, double latitude2,
                      double longitude2, double h) {
  const double rh = MeanLatitudeRadius(latitude1, latitude2) + h;
  north = (latitude2 - latitude1) * rh;
  // Meridians converge towards the poles, hence the cosine of the middle latitude. From longitude
  // 179.9 to -179.9 degrees the raw difference is -359.8, which wraps to 0.2, a short step east.
  east = NormalizeAnglePi(longitude2 - longitude1) * std::cos((latitude1 + latitude2) * 0.5) * rh;
}

void GeoDifference2Neh(double latitude1, double longitude1, double height1, double latitude2,
                       double longitude2, double height2, double& north, double& east, double& up) {
  // The horizontal scale is taken at the mean height: heights 100 and 300 give h = 200, and up =
  // 200.
  GeoDifference2Ne(north, east, latitude1, longitude1, latitude2, longitude2, (height1 + height2) * 0.5);
  up = height2 - height1;
}

double NormalizeAngle180(double degrees) {
  return Wrap(degrees, 180.0);
}

double AngleDifference180(double a, double b) {
  // Wrapping the difference gives the short way round: 10 - 350 = -340 becomes 20.
  return Wrap(a - b, 180.0);
}

double NormalizeAnglePi(double radians) {
  return Wrap(radians, kPi);
}
