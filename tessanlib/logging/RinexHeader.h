// RinexHeader: what the receiver writes into the header of the RINEX files it converts: the
// three-letter country code, agency, observer, marker name and number, antenna number and the
// antenna's position. The RINEX page holds it; the header dialog edits it.
//
// Thread safety: a plain value.
#pragma once

#include "pellard/ustring.h"
#include "rcvlib/zqv/positions.h"

struct RinexHeader {
  pellard::ustring country;
  pellard::ustring agency;
  pellard::ustring observer;
  pellard::ustring markerName;
  pellard::ustring markerNumber;
  pellard::ustring antennaNumber;
  corvel::zqv::POS_XYZ antennaPosition;
};
