// The resources of the windows that talk to a Bluetooth module straight through the receiver: the
// classic module's dialog (its templates are the Bluetooth entry's), the Bluetooth LE sheet's two
// pages, and their texts.
//
// Thread safety: the ids are constants; EnsureModuleResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::bluetooth {

// The classic module's dialog (templates IDD_BT_CLASSIC and IDD_BT_CLASSIC_WIDE).
inline constexpr qwl::UINT IDC_BT_ENCRYPTION = 3270;
inline constexpr qwl::UINT IDC_BT_AUTHENTICATION = 3271;
inline constexpr qwl::UINT IDC_BT_IDENT_GROUP = 3273;
inline constexpr qwl::UINT IDC_BT_IDENTIFICATION = 3077;
inline constexpr qwl::UINT IDS_DETECTING_BT = 3429;
inline constexpr qwl::UINT IDS_BT_NOT_FOUND = 3430;
inline constexpr qwl::UINT IDS_WRONG_NAME = 3370;
inline constexpr int kClassicInitLine = 322;
inline constexpr int kClassicOkLine = 359;

// The Bluetooth LE sheet and its pages.
inline constexpr qwl::UINT IDS_BLE_CAPTION = 3882;
inline constexpr qwl::UINT IDS_DETECTING_BLE = 3883;
inline constexpr qwl::UINT IDS_BLE_NOT_FOUND = 3884;
inline constexpr qwl::UINT IDS_BLE_CONFIRM_RESET = 3891;
inline constexpr qwl::UINT IDS_INITIALIZING_BLE = 3919;
inline constexpr qwl::UINT IDS_PROPERTY = 3117;
inline constexpr qwl::UINT IDS_VALUE_COLUMN = 3002;
inline constexpr qwl::UINT IDD_BLE_GENERAL = 3733;
inline constexpr qwl::UINT IDD_BLE_INFORMATION = 3734;
inline constexpr qwl::UINT IDC_BLE_ADDRESS_LABEL = 3887;
inline constexpr qwl::UINT IDC_BLE_RADIO = 3584;
inline constexpr qwl::UINT IDC_BLE_TERMINAL = 3918;
inline constexpr qwl::UINT IDC_BLE_FACTORY_RESET = 3599;
inline constexpr qwl::UINT IDC_BLE_LIST = 3886;
inline constexpr int kBleNameLimit = 20;
inline constexpr int kBlePinLimit = 6;
// The launcher result on which the shell disconnects.
inline constexpr int kBleDisconnect = 3;

// Both: the link to the receiver broke while a module was talked to.
inline constexpr qwl::UINT IDS_MODULE_LINK_LOST = 3997;
// Both: a name or PIN that would end the module's command line early.
inline constexpr qwl::UINT IDS_MODULE_BAD_TEXT = 3998;

void EnsureModuleResources();

}  // namespace tessanlib::bluetooth
