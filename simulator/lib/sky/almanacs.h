// The simulated receiver's almanacs: read from its almanac files (data/simulator/almanac, one file
// per constellation, format described at the top of each file) and issued as almanac message
// bodies for the week the receiver starts in.
//
// The files give each orbit's elements at a reference time. Issuing moves them along their orbits
// by whole weeks (GLONASS: whole days) to the start, so the almanacs are current at any date, as a
// receiver's freshly collected almanac would be, and the client's almanac code, which refuses
// almanacs weeks away, takes them.
//
// Times are GPS-scale milliseconds since 1970 (UTC milliseconds plus the leap seconds); BeiDou
// time is GPS time less 14 s.
//
// Thread safety: pure functions and values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulator/lib/epochs/epoch_model.h"

namespace ferrox::sim {

// GPS time minus UTC, seconds: no leap second has been announced since the end of 2016.
inline constexpr int kLeapSeconds = 18;

struct IssuedAlmanac {
  std::uint16_t id = 0;  // GA, NA, LA, BA, WA or QA
  Bytes body;
  int constellation = 0;       // the receiver's constellation code (GPS 1 ... QZSS 7)
  std::uint8_t firstByte = 0;  // the body's first byte: how the client keys the record
  std::uint8_t number = 0;     // the receiver's satellite number
  std::uint8_t slot = 255;     // GLONASS: the slot number
};

// The folder of the almanac files shipped with the program.
std::string DefaultAlmanacFolder();

// Reads the files of the constellations ("gps", "glonass", "galileo", "beidou", "qzss", "sbas";
// empty: all) from the folder and issues their almanacs for the time gpsMs. False with a one-line
// reason (file and line) when a file cannot be read or a line is not an almanac line.
bool IssueAlmanacs(const std::string& folder, const std::vector<std::string>& constellations,
                   std::int64_t gpsMs, std::vector<IssuedAlmanac>& out, std::string& error);

}  // namespace ferrox::sim
