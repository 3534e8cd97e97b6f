// The resources of the SIM dialogs: their templates, the SIM card caption icon and their texts.
//
// Thread safety: the ids are constants; EnsureSimResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::bluetooth {

inline constexpr qwl::UINT IDI_SIM = 3628;
inline constexpr qwl::UINT IDS_NOT_SUPPORTED = 3342;
inline constexpr qwl::UINT IDS_LENGTH_MUST_BE = 3802;  // Length of "%ls" must be equal to %u symbols.
inline constexpr qwl::UINT IDS_PIN = 3803;
inline constexpr qwl::UINT IDS_YES = 3104;
inline constexpr qwl::UINT IDS_NO = 3103;

// The PIN dialog.
inline constexpr qwl::UINT IDD_PIN_SIM = 3660;
inline constexpr qwl::UINT IDC_PIN_LABEL = 3661;
inline constexpr qwl::UINT IDC_PIN = 3541;

// The SIM slots dialog.
inline constexpr qwl::UINT IDD_SLOTS_SIM = 3483;
inline constexpr qwl::UINT IDC_SIM1 = 3530;
inline constexpr qwl::UINT IDC_SIM2 = 3531;
inline constexpr qwl::UINT IDC_SLOT1 = 3532;
inline constexpr qwl::UINT IDC_SLOT2 = 3533;
inline constexpr qwl::UINT IDC_ACTIVE_GROUP = 3534;
inline constexpr qwl::UINT IDC_PRESENCE_GROUP = 3535;
inline constexpr qwl::UINT IDC_SLOT1_LABEL = 3536;
inline constexpr qwl::UINT IDC_SLOT2_LABEL = 3537;

// Adds the templates, the icon and the strings to the library's module (once).
void EnsureSimResources();

}  // namespace tessanlib::bluetooth
