// The scale texts of the position plots: a length in metres with as many decimals as its order of
// magnitude needs (two significant figures below ten, none above).
//
// Thread safety: pure functions.
#pragma once

#include "pellard/ustring.h"

namespace tessanlib::status {

// 1 for a span of 1 to 10, one more per decade below, 0 from 10 on; a span that is zero or not
// finite takes 1, so it reads "0.0".
int ScaleDecimals(double span);
// value with the decimals of span; a value that is not finite is "0.0".
pellard::ustring ScaleText(double value, double span);

}  // namespace tessanlib::status
