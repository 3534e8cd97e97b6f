// The backpack tools' resources in the kernel library's module: the page's two templates, its
// control ids and its strings.
//
// Thread safety: constants; EnsureBackpackResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include "tessanlib/modems/frequency/FrequencyForms.h"

namespace tessanlib::backpack {

inline constexpr qwl::UINT IDD_BACKPACK_RECEIVER = 3411, IDD_BACKPACK_RECEIVER_WIDE = 3412;

inline constexpr qwl::UINT IDC_POWER_BUTTON = 3001;
inline constexpr qwl::UINT IDC_RESET_BUTTON = 3003;
inline constexpr qwl::UINT IDC_POWER_STATE = 3025;
inline constexpr qwl::UINT IDC_ON_AT_CONNECT = 3026;
inline constexpr qwl::UINT IDC_OFF_AT_DISCONNECT = 3027;
inline constexpr qwl::UINT IDC_OFF_AT_EXIT = 3028;
inline constexpr qwl::UINT IDC_POWER_GROUP = 3029;

enum EBackpackString : qwl::UINT {
  IDS_STATE_ON = 3143,
  IDS_STATE_OFF = 3144,
  IDS_POWER_ON = 3145,
  IDS_POWER_OFF = 3146,
  IDS_BACKPACK_TOOLS = 3463,
  IDS_NO_BACKPACK = 3476,
};

const frequency::DialogForm& ReceiverPageForm();
void EnsureBackpackResources();

}  // namespace tessanlib::backpack
