// The solution-type marker templates: a strip of four square frames side by side, each a small
// shape in black on the magenta transparency key 0xFF00FF. The marker list paints every
// non-key pixel in the solution type's colour, so only the shapes matter here: frame 0 a dot
// (no or a single-point fix), 1 a triangle (differential), 2 a diamond (float), 3 a square
// with a cross (fixed and the precise-point fixes).
//
// Thread safety: pure functions.
#pragma once

#include <QImage>

namespace tessanlib::status {

inline constexpr int kSolutionMarkerFrames = 4;
// The frame side of the ordinary display and of displays scaled 1.5 or more.
inline constexpr int kSolutionMarkerSide = 9;
inline constexpr int kSolutionMarkerSideLarge = 13;

// A strip of 4 x side by side pixels, 24-bit RGB.
QImage SolutionMarkerTemplate(bool large);

}  // namespace tessanlib::status
