// The texts of the receiver information list, its dialog and its report, in the kernel library's
// string table.
//
// Thread safety: constants; registering is safe from any thread.
#pragma once

#include <pellard/ustring.h>

namespace tessanlib::info {

enum EStringId : unsigned {
  IDS_INFO_CAPTION = 3000,
  IDS_NAME = 3001,
  IDS_VALUE = 3002,
  IDS_MODEL = 3003,
  IDS_ID = 3004,
  IDS_SERIAL_NUMBER = 3005,
  IDS_VENDOR = 3006,
  IDS_FIRMWARE_VERSION = 3007,
  IDS_HARDWARE_VERSION = 3008,
  IDS_RAM_SIZE = 3010,
  IDS_BATTERY_A = 3013,
  IDS_BATTERY_B = 3014,
  IDS_POWER_BOARD_V = 3016,
  IDS_DEFAULT_FILE = 3017,
  IDS_TXT = 3018,
  IDS_TEXT_FILTER = 3019,
  IDS_POWER_BOARD = 3148,
  IDS_VERSION = 3416,
  IDS_SAVING = 3435,
  IDS_CREATED_BY = 3440,
  IDS_POWER_SUPPLY = 3445,
  IDS_RECEIVER = 3520,
  IDS_KB = 3525,
  IDS_MB = 3526,
  IDS_FREQUENCY = 3531,
  IDS_NA = 3584,
  IDS_GB = 3688,
  IDS_DATE_TIME = 3738,
  IDS_EXT_BATTERY = 3763,
  IDS_DCDC = 3766,
  IDS_DEVICE_STORAGE = 3773,
  IDS_PHYSICAL_SIZE = 3774,
  IDS_AVAILABLE_SIZE = 3775,
  IDS_FREE_SIZE = 3776,
  IDS_ORIGINAL_VALUE = 3788,
  IDS_GNSS_BOARD = 3792,
  IDS_TEMPERATURE = 3793,
  IDS_UPTIME = 3794,
  IDS_LINUX = 3795,
  IDS_CPU = 3797,
  IDS_LOAD = 3798,
  IDS_IMU = 3799,
  IDS_AUX_BOARD = 3800,
  IDS_HIMU = 3854,
  IDS_STATE = 3857,
  IDS_NOT_READY = 3858,
  IDS_PCB_REVISION = 3870,
  IDS_BLADE = 3871,
  IDS_BODY = 3872,
  IDS_FRAME = 3873,
  IDS_CELL_MODEM = 3886,
  IDS_IMEI = 3887,
  IDS_BUILD_NUMBER = 3903,
  IDS_PAC = 3904,
  IDS_PAC_HINT = 3915,
  IDS_CORE = 3933,
  IDS_BOOT_HASH = 3934,
  IDS_MODE = 3935,
  IDS_BOOT_TIMESTAMP = 3936,
  IDS_UTC = 3958,
  IDS_RTC = 3959,
  IDS_COPY_TO_CLIPBOARD = 33054,
  IDS_ALL_ITEMS = 33055,
  IDS_SELECTED_ITEMS = 33056,
  IDS_INCLUDE_HEADER = 33057,
};

// Registers the texts once; every user calls it before its first look-up.
void EnsureInfoStrings();
// The translated text of the id.
pellard::ustring Text(unsigned id);
// The text as written, untranslated (the report header is always English).
pellard::ustring PlainText(unsigned id);

}  // namespace tessanlib::info
