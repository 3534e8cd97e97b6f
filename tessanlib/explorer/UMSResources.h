// The USB stick pages' resources in the kernel library's module: the templates of the stick's
// files page and settings page, the files page's menu and its commands.
//
// Thread safety: the ids are constants; EnsureUMSResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::explorer {

inline constexpr qwl::UINT IDD_UMS_FILES = 4370;
inline constexpr qwl::UINT IDC_UMS_FILES_LIST = 4371;
inline constexpr qwl::UINT IDR_UMS_FILES_MENU = 4372;
inline constexpr qwl::UINT ID_UMS_REFRESH = 4373;
inline constexpr qwl::UINT ID_UMS_DELETE = 4374;
inline constexpr qwl::UINT ID_UMS_DEVICE_INFO = 4375;

inline constexpr qwl::UINT IDD_UMS_CFG = 4380;
inline constexpr qwl::UINT IDC_UMS_ACTIVE = 4381;
inline constexpr qwl::UINT IDC_UMS_OVERWRITE = 4382;
inline constexpr qwl::UINT IDC_UMS_AUTOCOPY = 4383;
inline constexpr qwl::UINT IDC_UMS_AUTODOWNLOAD = 4384;
inline constexpr qwl::UINT IDC_UMS_APPLY_NOW = 4385;

void EnsureUMSResources();

}  // namespace tessanlib::explorer
