// The resources of the long-range Bluetooth dialogs: the transmit power template, the Bluetooth
// caption icon and their texts.
//
// Thread safety: the ids are constants; EnsureBluetoothResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::bluetooth {

inline constexpr qwl::UINT IDI_BLUETOOTH = 3365;
inline constexpr qwl::UINT IDS_POWER_UNREADABLE = 3951;

// The transmit power dialog.
inline constexpr qwl::UINT IDD_BT_POWER = 3448;
inline constexpr qwl::UINT IDC_MAX_POWER_LABEL = 3312;
inline constexpr qwl::UINT IDC_DEF_POWER_LABEL = 3313;
inline constexpr qwl::UINT IDC_MAX_POWER = 3314;
inline constexpr qwl::UINT IDC_DEF_POWER = 3315;
inline constexpr qwl::UINT IDC_POWER_NOTE = 3316;
inline constexpr int kMinTxPower = -30;
inline constexpr int kMaxTxPower = 20;

// Adds the templates, the icon and the strings to the library's module (once).
void EnsureBluetoothResources();

}  // namespace tessanlib::bluetooth
