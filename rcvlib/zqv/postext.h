// The receiver's text forms of a reference position: Earth-centred Cartesian coordinates and
// geodetic ones with the datum in front ("{W84,...}"), as "ref/arp" and "ref/pos" take and print
// them.
//
// Cartesian: "{W84,X,Y,Z}" (or "{X,Y,Z}" plain), metres with four decimals.
// Geodetic: "{W84,N55d45m21.123456s,E037d37m4.000000s,150.000000}": hemisphere letter, whole
// degrees, whole minutes and seconds (to the nearest millionth of an arc second, carried into
// the minutes, so a text never reads 60 seconds), then the height in metres. The record carries
// radians.
//
// A text that is not of its form parses as the zero position with false, so a caller decides
// whether that is a refusal.
//
// Thread safety: pure functions.
#pragma once

#include <string_view>

#include "pellard/ustring.h"
#include "rcvlib/zqv/positions.h"

namespace corvel::zqv {

pellard::ustring FormatPosXyz(const POS_XYZ& position, bool plain);
pellard::ustring FormatPosGeo(const POS_GEO& position);

// The datum is not checked: the receiver names the one it holds the position in.
bool ParsePosXyz(std::wstring_view text, bool plain, POS_XYZ& out);
bool ParsePosGeo(std::wstring_view text, POS_GEO& out);

}  // namespace corvel::zqv
