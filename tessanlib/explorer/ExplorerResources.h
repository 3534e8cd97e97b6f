// The file explorer's resources in the kernel library's module: the sheet's caption and icon, the
// templates of its pages (FTP push, files), of the progress window, the
// copy dialogs, the FTP account dialog and the USB stick's information dialog, the file list's
// menu, and the icons of the account button and of a file row.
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

inline constexpr qwl::UINT IDS_EXPLORER = 4280;
inline constexpr qwl::UINT IDI_EXPLORER = 4282;
inline constexpr qwl::UINT IDI_FTP_ACCOUNT = 3654;

inline constexpr qwl::UINT IDD_FTP_PUSH = 4290;
inline constexpr qwl::UINT IDC_FTP_PUSH_ENABLE = 4291;
inline constexpr qwl::UINT IDC_FTP_PUSH_FOLDER_LABEL = 4292;
inline constexpr qwl::UINT IDC_FTP_PUSH_FOLDER = 4293;
inline constexpr qwl::UINT IDC_FTP_PUSH_ACCOUNT = 4294;
inline constexpr qwl::UINT IDC_FTP_PUSH_ERROR_LABEL = 4295;
inline constexpr qwl::UINT IDC_FTP_PUSH_ERROR = 4296;
inline constexpr qwl::UINT IDC_FTP_PUSH_MULTI = 4297;

inline constexpr qwl::UINT IDD_EXPLORER_FILES = 4300;
inline constexpr qwl::UINT IDD_EXPLORER_FILES_VIEW = 4303;
inline constexpr qwl::UINT IDC_EXPLORER_PATH = 4304;
inline constexpr qwl::UINT IDC_EXPLORER_LIST = 4305;

// The copy dialogs that run a job on a worker: the status lines, the file's and the whole job's
// bars, the elapsed and the remaining time.
inline constexpr qwl::UINT IDD_COPY_FILES = 4310;
inline constexpr qwl::UINT IDD_COPY_FILES_UMS = 4311;
inline constexpr qwl::UINT IDC_COPY_STATUS = 4312;
inline constexpr qwl::UINT IDC_COPY_FILE_BAR = 4313;
inline constexpr qwl::UINT IDC_COPY_TOTAL_LABEL = 4314;
inline constexpr qwl::UINT IDC_COPY_TOTAL_BAR = 4315;
inline constexpr qwl::UINT IDC_COPY_ELAPSED_LABEL = 4316;
inline constexpr qwl::UINT IDC_COPY_ELAPSED = 4317;
inline constexpr qwl::UINT IDC_COPY_REMAINING_LABEL = 4318;
inline constexpr qwl::UINT IDC_COPY_REMAINING = 4319;

// The file list's context menu and its commands, and the icon of a file row.
inline constexpr qwl::UINT IDR_EXPLORER_FILES_MENU = 4320;
inline constexpr qwl::UINT ID_FILES_REFRESH = 4321;
inline constexpr qwl::UINT ID_FILES_DELETE = 4322;
inline constexpr qwl::UINT ID_FILES_DOWNLOAD = 4323;
inline constexpr qwl::UINT ID_FILES_UPLOAD = 4324;
inline constexpr qwl::UINT ID_FILES_COPY_UMS = 4325;
inline constexpr qwl::UINT ID_FILES_MODE_NORMAL = 4326;
inline constexpr qwl::UINT ID_FILES_MODE_RECOVERY = 4327;
inline constexpr qwl::UINT IDI_EXPLORER_FILE = 4328;

// The drive icons the drive data file names by alias.
inline constexpr qwl::UINT IDI_DRIVE_MEMORY = 4330;
inline constexpr qwl::UINT IDI_DRIVE_CARD = 4331;
inline constexpr qwl::UINT IDI_DRIVE_STICK = 4332;
inline constexpr qwl::UINT IDI_DRIVE_OFF = 4333;

// The USB stick's information dialog: its list of names and values.
inline constexpr qwl::UINT IDD_UMS_DEVICE_INFO = 4340;
inline constexpr qwl::UINT IDC_UMS_INFO_LIST = 4341;

// The drive list and the drive information panes of the files page, and the drive list's menu
// with its commands (the current drive's four choices and the mount items in a row each).
inline constexpr qwl::UINT IDD_EXPLORER_DRIVE_VIEW = 4560;
inline constexpr qwl::UINT IDD_EXPLORER_DRIVE_INFO = 4561;
inline constexpr qwl::UINT IDC_DRIVE_LIST = 4562;
inline constexpr qwl::UINT IDR_EXPLORER_DRIVE_MENU = 4563;
inline constexpr qwl::UINT ID_DRIVE_CURRENT_AUTO = 4564;
inline constexpr qwl::UINT ID_DRIVE_CURRENT_B = 4565;
inline constexpr qwl::UINT ID_DRIVE_CURRENT_C = 4566;
inline constexpr qwl::UINT ID_DRIVE_CURRENT_D = 4567;
inline constexpr qwl::UINT ID_DRIVE_DELETE_ALL = 4568;
inline constexpr qwl::UINT ID_DRIVE_FORMAT = 4569;
inline constexpr qwl::UINT ID_DRIVE_MOUNT = 4570;
inline constexpr qwl::UINT ID_DRIVE_UNMOUNT = 4571;
inline constexpr qwl::UINT ID_DRIVE_EXPORT = 4572;
inline constexpr qwl::UINT ID_DRIVE_AUTO_CHECK = 4573;
inline constexpr qwl::UINT ID_DRIVE_CHECK_START = 4574;
inline constexpr qwl::UINT ID_DRIVE_CHECK_STOP = 4575;

void EnsureExplorerResources();

}  // namespace tessanlib::explorer
