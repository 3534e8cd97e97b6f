// Coordinate mathematics on the WGS-84 ellipsoid: geodetic and Earth-centred Cartesian positions,
// a position moved by a local north/east/height offset, and the local offset between two
// geodetic positions.
//
// Every angle that enters or leaves these functions is in radians, lengths and heights in metres.
// The position records carry the receiver's radians unchanged.
//
// Thread safety: no state; each call builds its own ellipsoid, so any thread may call them.
#pragma once

#include "rcvlib/zqv/positions.h"

// A reference ellipsoid. The default is WGS-84.
class CEllipsoid {
 public:
  CEllipsoid();

  // Derives the dependent fields: from the axes a and b (fromAxes), else from a and 1/f.
  void Init(bool fromAxes);

  void Geo2Xyz(double latitude, double longitude, double height, double& x, double& y, double& z) const;
  // On the polar axis (horizontal distance below 1e-10 m) the longitude is 0 and the latitude
  // +-pi/2 by the sign of Z (the centre itself gives latitude 0, height -a).
  void Xyz2Geo(double x, double y, double z, double& latitude, double& longitude, double& height) const;

  double a = 0;         // semi-major axis, metres
  double inverseF = 0;  // 1/f
  double e = 0;         // first eccentricity
  double e2 = 0;        // its square
  double f = 0;         // flattening
  double secondE2 = 0;  // second eccentricity squared
  double b = 0;         // semi-minor axis, metres
  double n = 0;         // third flattening (a - b) / (a + b)
};

// The offset is rotated into the Cartesian frame at the given point (not at the result), so a
// subtraction after an addition returns the start only approximately.
void XyzAddNeh(const corvel::zqv::POS_XYZ& in, corvel::zqv::POS_XYZ& out, const corvel::zqv::POS_NEH& offset);
void XyzSubtractNeh(const corvel::zqv::POS_XYZ& in, corvel::zqv::POS_XYZ& out,
                    const corvel::zqv::POS_NEH& offset);
void GeoAddNeh(const corvel::zqv::POS_GEO& in, corvel::zqv::POS_GEO& out, const corvel::zqv::POS_NEH& offset);
void GeoSubtractNeh(const corvel::zqv::POS_GEO& in, corvel::zqv::POS_GEO& out,
                    const corvel::zqv::POS_NEH& offset);

// Radius of curvature used for the local differences, metres.
double LatitudeRadius(double latitude);
double MeanLatitudeRadius(double latitude1, double latitude2);

// The offset from point 1 to point 2 at height h. The longitude difference is taken the short way
// round, so two points on either side of the 180th meridian are metres apart, not the globe.
void GeoDifference2Ne(double& north, double& east, double latitude1, double longitude1, double latitude2,
                      double longitude2, double h);
void GeoDifference2Neh(double latitude1, double longitude1, double height1, double latitude2,
                       double longitude2, double height2, double& north, double& east, double& up);

// Degrees brought into (-180, 180] (steps of a full turn).
double NormalizeAngle180(double degrees);
// a - b in degrees, brought into (-180, 180].
double AngleDifference180(double a, double b);
// Radians brought into (-pi, pi].
double NormalizeAnglePi(double radians);
