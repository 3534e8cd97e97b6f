// The formats of a list of output messages as one line, in the style of the "Format" and "Format
// details" fields of an NTRIP source table: "<formats>;<details>". The formats are the counted
// message families (binex, nmea, cmr, rtcm, rtcm3, wyn, in that order) with the version their
// message ids need; the details list the messages with their periods when one of NMEA, RTCM 2 or
// RTCM 3 is sent alone, name the one other family sent alone, or read "MIX". Numbers are written
// locale-free ("(0.5)" under every locale).
//
// Thread safety: no state; any thread.
#pragma once

#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"

void GetStreamFormatDescription(const std::vector<corvel::zqv::MSG>& messages, pellard::ustring& out);
