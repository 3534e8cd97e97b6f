// Text forms of angles and positions for the kernel library's dialogs.
//
// The formatting functions take degrees and convert nothing themselves, except the geodetic
// position form, whose record carries radians. Hemisphere letters and the metre unit come from
// the library's string table through the translator. Numbers are written locale-free.
//
// Two conventions stand side by side: Coordinates2String rounds the angle to a millionth of an
// arc second (corvel::zqv::DegreesToDmsNearest, sign from "below 0"); AngleToDms truncates degrees
// (and minutes, unless minutes only) and takes the sign from "angle >= 0". Both carry seconds or
// minutes that read 60 once rounded into the next minute or degree, and both give "N" or "E" for
// 0 and for -0.0.
//
// Thread safety: no state of their own; any thread may call them.
#pragma once

#include "pellard/ustring.h"
#include "rcvlib/zqv/positions.h"

// "%02d°%02d'<seconds, 4 decimals>''<N|S|E|W>" of an angle in degrees.
pellard::ustring Coordinates2String(double degrees, bool isLatitude);
// "<east> m; <north> m; <height> m", 4 decimals each (east first, as the offset fields read).
pellard::ustring Coordinates2String(const corvel::zqv::POS_NEH& offset);
// "<X> m; <Y> m; <Z> m", 4 decimals each.
pellard::ustring Coordinates2String(const corvel::zqv::POS_XYZ& position);
// "<lat>''N; <lon>''E; <height>m": seconds with 6 decimals, the height with 4 and no blank before
// the unit.
pellard::ustring Coordinates2String(const corvel::zqv::POS_GEO& position);

// Degrees, minutes, seconds (5 decimals; empty when minutes only) and hemisphere texts of an
// angle in degrees. Minutes only rounds the minutes to the nearest whole one.
void AngleToDms(double degrees, bool isLatitude, pellard::ustring& wholeDegrees, pellard::ustring& minutes,
                pellard::ustring& seconds, pellard::ustring& hemisphere, bool minutesOnly);
// "d°m's''H", or "d°m'H" when minutes only.
void Angle2String(double degrees, bool isLatitude, pellard::ustring& out, bool minutesOnly);
