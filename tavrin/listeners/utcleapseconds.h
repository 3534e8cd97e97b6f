// The leap-second table that the UTC parameters feed and the GLONASS time conversion reads: GPS week
// number to the count of leap seconds (GPS time minus UTC) valid in that week.
//
// The receiver's UTC parameters give the week either complete or modulo 1024, so a week is found
// under either form; when the week itself has no entry, its neighbours serve (the week before,
// then the week after), because the table is filled only as the parameters arrive.
//
// Thread safety: pure functions; the caller guards the table.
#pragma once

#include <cstdint>
#include <map>

namespace corvel {

using LeapSecondMap = std::map<std::uint16_t, std::int8_t>;

// Looks up the GPS week (complete, as counted from 1980-01-06), then the week before, then the week
// after; each under its complete number first, then modulo 1024 (week 0 has 1023 before it). False,
// leaving the output alone, when none of them has an entry.
bool FindLeapSeconds(const LeapSecondMap& table, std::uint16_t gpsWeek, std::int8_t& leapSeconds);

}  // namespace corvel
