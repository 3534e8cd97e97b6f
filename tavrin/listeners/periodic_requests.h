// The message requests of the listeners that ask for a fixed list of messages at one period: the
// name at the index with a schedule that holds the period (as float) unless it is 0, and nothing
// else. An index past the list answers false and leaves the request alone.
//
// Thread safety: pure function.
#pragma once

#include <span>

#include "rcvlib/zqv/schedule.h"

namespace corvel {

inline bool PeriodicRequest(std::span<const wchar_t* const> names, double period, unsigned index,
                            zqv::MSG_REQUEST& out) {
  if (index >= names.size()) return false;
  zqv::MSG_SCHEDULE_OPT schedule;
  if (period != 0.0) schedule.period = static_cast<float>(period);
  out = zqv::MSG_REQUEST(pellard::ustring(names[index]), schedule);
  return true;
}

}  // namespace corvel
