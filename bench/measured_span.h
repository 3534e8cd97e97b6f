// The span a benchmark of a steady state measures over: FERROX_BENCH_SECONDS, default 20 s.
#pragma once

#include <cstdlib>

namespace bench {

inline double MeasuredSeconds() {
  const char* text = std::getenv("FERROX_BENCH_SECONDS");
  const double seconds = text ? std::atof(text) : 20.0;
  return seconds > 0 ? seconds : 20.0;
}

}  // namespace bench
