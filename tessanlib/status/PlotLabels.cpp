/*
 * Derives the number of decimals from the span's decimal exponent.
 */
#include "tessanlib/status/PlotLabels.h"

#include <cmath>

namespace tessanlib::status {

int ScaleDecimals(double span) {
  if (!std::isfinite(span) || span <= 0.0) return 1;
  // 0.05 has the exponent -2 and gets 3 decimals; 250 has 2 and gets none.
  const int e = static_cast<int>(std::floor(std::log10(span)));
  if (e == 0) return 1;
  return e < 0 ? 1 - e : 0;
}

pellard::ustring ScaleText(double value, double span) {
  if (!std::isfinite(value)) return pellard::ustring::fcvt(0.0, 1, false);
  return pellard::ustring::fcvt(value, ScaleDecimals(span), false);
}

}  // namespace tessanlib::status
