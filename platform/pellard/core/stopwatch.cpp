/*
 * Measures elapsed milliseconds against the clock taken at Reset; type ZERO makes the start 0, so
 * the clock's own reading is returned.
 */
#include "pellard/stopwatch.h"

namespace pellard {

void CStopWatch::Reset(int type) {
  m_clock = GetClock();
  m_zero = type == ZERO;
  m_start = m_zero ? 0 : m_clock->NowMs();
}

std::int64_t CStopWatch::GetElapsedMs() const {
  return static_cast<std::int64_t>(m_clock->NowMs() - m_start);
}

}  // namespace pellard
