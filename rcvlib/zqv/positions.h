// Position records of the receiver library: a geodetic position, an Earth-centred Cartesian one
// and a local offset. Angles are radians; the formatting code converts to degrees itself.
//
// Thread safety: plain values.
#pragma once

namespace corvel::zqv {

struct POS_GEO {
  double latitude = 0;   // radians, north positive
  double longitude = 0;  // radians, east positive
  double height = 0;     // metres
  bool operator==(const POS_GEO&) const = default;
};

struct POS_XYZ {
  double X = 0;  // metres, Earth-centred Earth-fixed
  double Y = 0;
  double Z = 0;
  bool operator==(const POS_XYZ&) const = default;
};

struct POS_NEH {
  double north = 0;   // metres
  double east = 0;    // metres
  double height = 0;  // metres, up
  bool operator==(const POS_NEH&) const = default;
};

// Launchers and coordinate code hand these on as three doubles in declaration order.
static_assert(sizeof(POS_GEO) == 3 * sizeof(double) && sizeof(POS_XYZ) == 3 * sizeof(double) &&
              sizeof(POS_NEH) == 3 * sizeof(double));

}  // namespace corvel::zqv
