// The resources of the receiver information dialog in the kernel library's module: the dialog
// template 3000, the context menu 3631, the row icons 3002-3006, 3474 and 3475, and the caption
// icon 3479.
//
// Thread safety: UI thread; registers once.
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::info {

enum EResourceId : unsigned {
  IDD_RECEIVER_INFO = 3000,
  IDC_INFO_LIST = 3000,
  IDC_SAVE_TO_FILE = 3215,
  IDI_RECEIVER_INFO = 3479,
  IDR_INFO_MENU = 3631,
  ID_COPY_ALL_ITEMS = 33055,
  ID_COPY_SELECTED_ITEMS = 33056,
  ID_INCLUDE_HEADER = 33057,
};

void EnsureReceiverInfoResources();

}  // namespace tessanlib::info
