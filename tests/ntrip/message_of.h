// An output message with only its period set, for the NTRIP tests' message lists.
#pragma once

#include "rcvlib/zqv/schedule.h"

namespace ferrox::test {

inline corvel::zqv::MSG M(const wchar_t* name, float period) {
  return corvel::zqv::MSG(name, corvel::zqv::MSG_SCHEDULE(period, 0, 0, 0));
}

}  // namespace ferrox::test
