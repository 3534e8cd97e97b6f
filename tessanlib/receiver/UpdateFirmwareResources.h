// The firmware update pages' resources in the kernel library's module: the templates of the
// device selection page (3463) and of the port settings page (3737), the format notes' icons and
// the strings the pages show.
//
// Thread safety: EnsureUpdateFirmwareResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::firmware {

enum EResourceId : qwl::UINT {
  // device selection page
  IDD_FW_SELECT_DEVICE = 3463,
  IDC_FW_TARGET_GROUP = 3902,
  IDC_FW_TARGET = 3901,
  IDC_FW_FORMAT_GROUP = 3488,
  IDC_FW_FORMAT = 3487,
  IDC_FW_FORMAT_NOTE = 3908,
  IDC_FW_CAPTURE_GROUP = 3906,
  IDC_FW_CAPTURE = 3905,
  IDC_FW_PERIPHERY_GROUP = 3907,
  IDC_FW_PERIPHERY = 3028,
  IDI_FW_SERIAL_NOTE = 3463,
  IDI_FW_FLASH_NOTE = 3851,
  // port settings page
  IDD_FW_SELECT_SETTINGS = 3737,
  IDC_FW_PACKET_GROUP = 3898,
  IDC_FW_PACKET_SIZE = 3897,
  IDC_FW_PRIMARY_GROUP = 3899,
  IDC_FW_PRIMARY_RATE = 3907,
  IDC_FW_PRIMARY_RTSCTS = 3584,
  IDC_FW_PRIMARY_MORE = 3599,
  IDC_FW_SECONDARY_GROUP = 3900,
  IDC_FW_SECONDARY_RATE = 3908,
  IDC_FW_SECONDARY_RTSCTS = 3585,
  IDC_FW_SECONDARY_MORE = 3600,
  // strings
  IDS_FW_TARGET_RECEIVER = 3520,
  IDS_FW_TARGET_PERIPHERY = 3900,
  IDS_FW_TARGET_POWER_BOARD = 3148,
  IDS_FW_TARGET_MC_CB = 3758,
  IDS_FW_TARGET_MC_IMU = 3783,
  IDS_FW_SOFT_BREAK = 3149,
  IDS_FW_POWER_ON = 3145,
  IDS_FW_NO_FLASH_SPACE = 3598,
  IDS_FW_PORT_SETTINGS = 3557,
  IDS_FW_MOUNT_DRIVES = 3859,
};

// Texts that go through the translator as they stand.
inline constexpr const wchar_t* kRequiresSerial = L"Requires Serial Connection";
inline constexpr const wchar_t* kRequiresFlashCard = L"Requires Flash Card";
inline constexpr const wchar_t* kDirectConnection = L"Direct connection to PC/Controller";
inline constexpr const wchar_t* kViaReceiverPort = L"Via Receiver's \"%ls\"";
inline constexpr const wchar_t* kNeedsSerialConnection =
    L"Selected Firmware Image Format requires serial port connection to the receiver.";
inline constexpr const wchar_t* kNoImuSupport = L"The connected receiver does not support MC IMU.";
inline constexpr const wchar_t* kImuNotAvailable = L"MC IMU supported, but not available.";

void EnsureUpdateFirmwareResources();

}  // namespace tessanlib::firmware
