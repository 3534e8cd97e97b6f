// The resources of the volume dialogs: the sound list and master volume templates, the sound
// list's context menu, the loudspeaker caption icon, the note icon of the rows and the texts.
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

// The sound list.
inline constexpr qwl::UINT IDD_VOLUME_CONTROL = 3296;
inline constexpr qwl::UINT IDC_SOUNDS = 3268;
inline constexpr qwl::UINT IDI_SOUND = 3486;
inline constexpr qwl::UINT IDR_VOLUME_MENU = 3364;
inline constexpr qwl::UINT ID_MASTER_VOLUME = 32874;
inline constexpr qwl::UINT ID_PLAY_SOUND = 32859;
inline constexpr qwl::UINT ID_REFRESH_SOUNDS = 32799;
inline constexpr qwl::UINT IDS_SOUND = 3366;
inline constexpr qwl::UINT IDS_VOLUME = 3367;

// The receiver's sounds in list order: the sound's number and the string of its label.
struct SOUND {
  int number;
  qwl::UINT label;
};
inline constexpr SOUND kSounds[] = {
    {1, 3356}, {2, 3357}, {3, 3358},  {4, 3146},  {5, 3354},  {6, 3355},  {7, 3359},
    {8, 3360}, {9, 3361}, {10, 3362}, {11, 3175}, {12, 3363}, {13, 3364}, {14, 3365},
};

// Adds the template and the icon to the library's module (once).
void EnsureVolumeResources();

}  // namespace tessanlib::bluetooth
