// The resources of the receiver power dialogs: the switch, radio/cellular and power board
// templates and their caption icon.
//
// Thread safety: the ids are constants; EnsurePowerResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::bluetooth {

inline constexpr qwl::UINT IDI_POWER = 3483;

// The switch dialog.
inline constexpr qwl::UINT IDD_RECEIVER_POWER = 3288;
inline constexpr qwl::UINT IDC_SLOTS_GROUP = 3279;
inline constexpr qwl::UINT IDC_SLOT_LABELS[] = {3240, 3241, 3242};
inline constexpr qwl::UINT IDC_SLOT_LISTS[] = {3085, 3086, 3087};
inline constexpr qwl::UINT IDC_MISC_GROUP = 3278;
inline constexpr qwl::UINT IDC_POWERUP_SCRIPT = 3277;

// The radio and cellular modem dialog.
inline constexpr qwl::UINT IDD_RADIO_CELL_POWER = 3472;
inline constexpr qwl::UINT IDC_RADIO_ON = 3493;
inline constexpr qwl::UINT IDC_RADIO_OFF = 3494;
inline constexpr qwl::UINT IDC_CELL_ON = 3495;
inline constexpr qwl::UINT IDC_CELL_OFF = 3496;
inline constexpr qwl::UINT IDC_RADIO_GROUP = 3497;
inline constexpr qwl::UINT IDC_CELL_GROUP = 3498;

// The power board dialog.
inline constexpr qwl::UINT IDD_BOARD_POWER = 3670;
inline constexpr qwl::UINT IDC_CHARGE_LABEL = 3867;
inline constexpr qwl::UINT IDC_CHARGE_MODE = 3664;
inline constexpr qwl::UINT IDC_PB_RADIO = 3584;
inline constexpr qwl::UINT IDC_PB_CELL = 3001;
inline constexpr qwl::UINT IDC_PB_WIFI = 3827;
inline constexpr qwl::UINT IDC_PB_BT = 3828;

// Adds the templates and the icon to the library's module (once).
void EnsurePowerResources();

}  // namespace tessanlib::bluetooth
