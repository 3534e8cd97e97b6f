// What the message dialog tests share: the names of a message list, and choosing rows of a list
// as a user's taps would leave them.
#pragma once

#include <string>
#include <vector>

#include "qwl/listctrl.h"
#include "rcvlib/zqv/schedule.h"

namespace tessanlib::testing {

inline std::vector<std::wstring> Names(const std::vector<corvel::zqv::MSG>& messages) {
  std::vector<std::wstring> names;
  for (const corvel::zqv::MSG& m : messages) names.push_back(m.name);
  return names;
}

// Only the rows selected, and the focus on focus (none for -1; the focused row is selected too).
inline void Select(qwl::ListCtrl& list, std::initializer_list<int> rows, int focus = -1) {
  for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemState(r, 0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  for (const int r : rows) list.SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  if (focus >= 0) list.SetItemState(focus, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
}

}  // namespace tessanlib::testing
