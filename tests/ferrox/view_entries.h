// The device-action view's list as a user sees and taps it: the entries' texts, and one entry
// activated by its text.
//
// Thread safety: UI thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ferrox/TessanView.h"

namespace ferrox::testing {

inline std::vector<std::wstring> Entries(CTessanView& view) {
  std::vector<std::wstring> texts;
  qwl::ListCtrl& list = view.List();
  for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, 0));
  return texts;
}

// Selects the entry with the text and activates it as a tap does; false when it is not shown.
inline bool Activate(CTessanView& view, std::wstring_view text) {
  qwl::ListCtrl& list = view.List();
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (list.GetItemText(i, 0) != text) continue;
    list.SetItemState(i, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
    view.SendMessage(qwl::WM_COMMAND, qwl::IDOK, 0);
    return true;
  }
  return false;
}

}  // namespace ferrox::testing
