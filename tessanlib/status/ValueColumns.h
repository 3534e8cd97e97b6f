// The columns of a name/value list on a narrow screen: each value column as wide as its widest
// text (and its heading), the names in column 0 in what is left down to half the list, the last
// column filling the rest. The values are what such a page is for; a name may be cut first.
//
// Thread safety: UI thread only.
#pragma once

#include <functional>

#include "pellard/ustring.h"
#include "qwl/listctrl.h"

namespace tessanlib::status {

// text gives a cell's text as the list shows it.
void FitValueColumns(qwl::ListCtrl& list, const std::function<pellard::ustring(int row, int col)>& text);

}  // namespace tessanlib::status
