#include "rcvlib/zqv/updateintervals.h"

#include "pellard/ustring.h"

namespace corvel::zqv {

const MODEL_UPDATE_INTERVALS& UpdateIntervalsOf(std::wstring_view model) {
  static constexpr MODEL_UPDATE_INTERVALS kDefault{{}, kDefaultShortestIntervalMs, kDefaultShortestIntervalMs};
  const pellard::ustring name(model);
  for (const MODEL_UPDATE_INTERVALS& row : kModelUpdateIntervals) {
    if (name.compareWithMaskNoCase(row.model) == 0) return row;
  }
  return kDefault;
}

}  // namespace corvel::zqv
