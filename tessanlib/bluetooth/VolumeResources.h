// The resources of the volume dialogs: the master volume template, the loudspeaker caption icon.
//
// Thread safety: the ids are constants; EnsureVolumeResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::bluetooth {

inline constexpr qwl::UINT IDI_VOLUME = 3471;
inline constexpr qwl::UINT IDD_MASTER_VOLUME = 3304;
inline constexpr qwl::UINT IDC_MASTER_GROUP = 3114;
inline constexpr qwl::UINT IDC_VOLUME = 3268;
inline constexpr int kMaxVolume = 7;

// Adds the template and the icon to the library's module (once).
void EnsureVolumeResources();

}  // namespace tessanlib::bluetooth
