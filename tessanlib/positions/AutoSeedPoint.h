// One reference point of the receiver's auto seed list as the point list read it: only the form
// named by `geodetic` is filled, the other stays zero.
//
// Thread safety: a value.
#pragma once

#include "pellard/ustring.h"
#include "rcvlib/zqv/positions.h"

namespace tessanlib::positions {

struct AUTOSEED_POSITION {
  corvel::zqv::POS_XYZ xyz;
  corvel::zqv::POS_GEO geo;
};

struct AUTOSEED_POINT {
  int id = 0;
  pellard::ustring name;
  pellard::ustring date;  // the receiver's text
  bool geodetic = true;
  AUTOSEED_POSITION pc;   // L1 phase centre
  AUTOSEED_POSITION arp;  // antenna reference point
  bool autoPoint = false;
  bool protect = false;
};

}  // namespace tessanlib::positions
