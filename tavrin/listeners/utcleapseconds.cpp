#include "tavrin/listeners/utcleapseconds.h"

namespace corvel {

bool FindLeapSeconds(const LeapSecondMap& table, std::uint16_t gpsWeek, std::int8_t& leapSeconds) {
  for (const int step : {0, -1, 1}) {
    const int complete = int{gpsWeek} + step;
    const int reduced = (int{gpsWeek} % 1024 + step + 1024) % 1024;
    for (const int key : {complete, reduced}) {
      if (key < 0 || key > 0xFFFF) continue;
      const auto it = table.find(static_cast<std::uint16_t>(key));
      if (it != table.end()) {
        leapSeconds = it->second;
        return true;
      }
    }
  }
  return false;
}

}  // namespace corvel
