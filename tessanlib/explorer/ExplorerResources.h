// The file explorer's resources in the kernel library's module: the templates of the progress
// window and of the FTP account dialog.
//
// Thread safety: the ids are constants; EnsureExplorerResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::explorer {

inline constexpr qwl::UINT IDD_PROGRESS = 4260;
inline constexpr qwl::UINT IDC_PROGRESS_GROUP = 4261;
inline constexpr qwl::UINT IDC_PROGRESS_TEXT = 4262;
inline constexpr qwl::UINT IDC_PROGRESS_BAR = 4263;
inline constexpr qwl::UINT IDC_ELAPSED_LABEL = 4264;
inline constexpr qwl::UINT IDC_ELAPSED = 4265;
inline constexpr qwl::UINT IDC_REMAINING_LABEL = 4266;
inline constexpr qwl::UINT IDC_REMAINING = 4267;

inline constexpr qwl::UINT IDD_FTP_ACCOUNT = 4270;
inline constexpr qwl::UINT IDC_FTP_ADDRESS = 4271;
inline constexpr qwl::UINT IDC_FTP_LOGIN = 4272;
inline constexpr qwl::UINT IDC_FTP_PASSWORD = 4273;
inline constexpr qwl::UINT IDC_FTP_NOTE = 4274;
inline constexpr qwl::UINT IDC_FTP_ADDRESS_LABEL = 4275;
inline constexpr qwl::UINT IDC_FTP_LOGIN_LABEL = 4276;
inline constexpr qwl::UINT IDC_FTP_PASSWORD_LABEL = 4277;

void EnsureExplorerResources();

}  // namespace tessanlib::explorer
