#include "tessanlib/positions/TruncateToDecimals.h"

#include <cmath>
#include <cstdint>

namespace tessanlib::positions {

double TruncateToDecimals(double value, unsigned n) {
  double scale = 1.0;
  for (unsigned i = 0; i < n; ++i) scale *= 10.0;
  const double scaled = std::fabs(value) * scale;
  if (!(scaled < 9.2e18)) return value;
  auto whole = static_cast<std::int64_t>(scaled);
  if (scaled - static_cast<double>(whole) > 1.0 - 1e-6) ++whole;
  double result = static_cast<double>(whole);
  for (unsigned i = 0; i < n; ++i) result /= 10.0;
  return value < 0 ? -result : result;
}

}  // namespace tessanlib::positions
