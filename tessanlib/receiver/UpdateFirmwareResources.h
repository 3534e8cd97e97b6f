// The firmware update pages' resources in the kernel library's module: the templates of the
// device selection page (3463) and of the port settings page (3737), the format notes' icons and
// the strings the pages show.
//
// Thread safety: EnsureUpdateFirmwareResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <string_view>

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
  // files page
  IDD_FW_SELECT_FILES = 3465,
  IDC_FW_FILE1_LABEL = 3477,
  IDC_FW_FILE2_LABEL = 3478,
  IDC_FW_FILE1 = 3475,
  IDC_FW_FILE2 = 3476,
  IDC_FW_BROWSE1 = 3456,
  IDC_FW_BROWSE2 = 3457,
  IDI_FW_BROWSE = 3467,
  // information page
  IDD_FW_INFORMATION = 3466,
  IDC_FW_INFO_LIST = 3031,
  IDS_FW_TARGET_DEVICE = 3787,
  IDS_FW_PERIPHERAL = 3899,
  IDS_FW_MODEM = 3569,
  IDS_FW_MANUFACTURER = 3600,
  // installation page
  IDD_FW_INSTALLATION = 3467,
  IDC_FW_STATUS = 3020,
  IDC_FW_PROGRESS = 3007,
  // strings
  IDS_FW_STAGE_IDLE = 3132,
  IDS_FW_STAGE_CAPTURE = 3133,
  IDS_FW_STAGE_RAM = 3134,
  IDS_FW_STAGE_FLASH = 3135,
  IDS_FW_STAGE_UPLOAD = 3596,
  IDS_FW_STAGE_RESPONSE = 3136,
  IDS_FW_STAGE_INITIATED = 3599,
  IDS_FW_STAGE_ERASE = 3604,
  IDS_FW_STAGE_DONE = 3595,
  IDS_FW_UPDATED = 3137,
  IDS_FW_RECEIVER_UPDATING = 3621,
  IDS_FW_NOT_SUPPORTED = 3601,
  IDS_FW_SERIAL_ONLY = 3610,
  IDS_FW_POWER_CYCLE = 3216,
  IDS_FW_CANCEL_QUESTION = 3548,
  IDS_FW_FAILED = 3865,
  IDS_FW_CONNECTION_LOST = 3866,
  IDS_FW_BLE_NOT_PERSONALISED = 3867,
  IDS_FW_RAM_IMAGE = 3578,
  IDS_FW_FLASH_IMAGE = 3579,
  IDS_FW_EXT_TFI = 3181,
  IDS_FW_FILTER_TFI = 3180,
  IDS_FW_EXT_LDP = 3581,
  IDS_FW_FILTER_LDP_TFI = 3179,
  IDS_FW_EXT_LDR = 3580,
  IDS_FW_FILTER_LDR = 3128,
  IDS_FW_FILTER_LDP = 3129,
  IDS_FW_EXT_U18 = 3720,
  IDS_FW_FILTER_U18 = 3721,
  IDS_FW_EXT_XMD = 3722,
  IDS_FW_FILTER_XMD = 3723,
  IDS_FW_FILTER_SOREN_LDR = 3724,
  IDS_FW_EXT_BLEUPD = 3784,
  IDS_FW_FILTER_BLEUPD = 3390,
  IDS_FW_FILE_NOT_FOUND = 3554,
  IDS_FW_FILE_EMPTY = 3862,
  IDS_FW_FILE_UNREADABLE = 3863,
  IDS_FW_FILE_WRONG_KIND = 3864,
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
// The template id, once the templates are in the module (for the pages' constructors).
qwl::UINT FirmwareTemplate(qwl::UINT id);
// A string of the pages, translated.
pellard::ustring FirmwareText(qwl::UINT id);
// A literal text through the translator (XlateEx: with the message form).
pellard::ustring Xlate(std::wstring_view text);
pellard::ustring XlateEx(std::wstring_view text);

}  // namespace tessanlib::firmware
