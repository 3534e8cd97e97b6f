// The resources of the Bluetooth windows managed through receiver parameters: the sheet and its
// pages, the extension board's dialog, the transmit power dialog, the Bluetooth caption icon and
// their texts.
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

inline constexpr qwl::UINT IDS_BLUETOOTH_CAPTION = 3076;
inline constexpr qwl::UINT IDS_BAD_NAME = 3443;  // Bluetooth name contains inadmissible symbols
inline constexpr qwl::UINT IDS_BAD_PIN = 3444;   // Bluetooth PIN contains inadmissible symbols

// The controls the module windows share.
inline constexpr qwl::UINT IDC_BT_PARAMS_GROUP = 3272;
inline constexpr qwl::UINT IDC_BT_NAME = 3079;
inline constexpr qwl::UINT IDC_BT_PIN = 3080;
inline constexpr qwl::UINT IDC_BT_ADDRESS = 3081;
inline constexpr qwl::UINT IDC_BT_NAME_LABEL = 3600;
inline constexpr qwl::UINT IDC_BT_PIN_LABEL = 3601;
inline constexpr qwl::UINT IDC_BT_ADDRESS_LABEL = 3602;
inline constexpr qwl::UINT IDC_BT_SHOW_PIN = 3952;  // shows the PIN edit's text in clear
inline constexpr int kBtNameLimit = 40;
inline constexpr int kBtPinLimit = 16;

// The extension board's module dialog.
inline constexpr qwl::UINT IDD_BT_VELSK = 3298;
inline constexpr qwl::UINT IDD_BT_VELSK_WIDE = 3299;
inline constexpr qwl::UINT IDC_BT_FW_VERSION = 3276;
inline constexpr qwl::UINT IDC_BT_FW_VERSION_LABEL = 3277;
inline constexpr qwl::UINT IDC_BT_MUX = 3274;
inline constexpr qwl::UINT IDC_BT_POWER = 3275;
inline constexpr int kExtBtTextLimit = 16;
// The module needs this long after its reset before it takes the power switch.
inline constexpr unsigned kExtBtResetGapMs = 1000;

// The sheet's pages: the local module, the long-range module, the rover's client.
inline constexpr qwl::UINT IDD_BT_LINUX = 3644;
inline constexpr qwl::UINT IDC_BT_ENABLE = 3539;
inline constexpr qwl::UINT IDD_BT_RYVEX = 3440;
inline constexpr qwl::UINT IDC_BT_SERVICE_LABEL = 3674;
inline constexpr qwl::UINT IDC_BT_SERVICE = 3544;
inline constexpr qwl::UINT IDC_BT_POWER_BUTTON = 3428;
inline constexpr qwl::UINT IDD_BT_ROVER = 3485;
inline constexpr qwl::UINT IDC_ROVER_ENABLE = 3539;
inline constexpr qwl::UINT IDC_ROVER_GROUP = 3542;
inline constexpr qwl::UINT IDC_ROVER_ADDRESS_LABEL = 3545;
inline constexpr qwl::UINT IDC_ROVER_ADDRESS = 3540;
inline constexpr qwl::UINT IDC_ROVER_BROWSE = 3456;
inline constexpr qwl::UINT IDC_ROVER_PORT_LABEL = 3546;
inline constexpr qwl::UINT IDC_ROVER_PORT = 3084;
inline constexpr qwl::UINT IDC_ROVER_PIN_LABEL = 3547;
inline constexpr qwl::UINT IDC_ROVER_PIN = 3541;
inline constexpr qwl::UINT IDC_ROVER_SHOW_PIN = 3548;

// The receiver's Bluetooth entry, which opens the window that fits the module.
inline constexpr qwl::UINT IDD_BT_CLASSIC = 3297;
inline constexpr qwl::UINT IDD_BT_CLASSIC_WIDE = 3303;
inline constexpr int kBluetoothDlgLine = 300;

// Adds the templates, the icon and the strings to the library's module (once).
void EnsureBluetoothResources();

}  // namespace tessanlib::bluetooth
