// The texts of the driver engine, the installation and the driver dialogs, in the kernel's table.
//
// Thread safety: registering is safe from any thread.
#pragma once

#include <pellard/ustring.h>

namespace tessanlib {

enum ETplStringId : unsigned {
  IDS_TPL_OK = 3121,
  IDS_TPL_INVALID_FILE = 3551,
  IDS_TPL_UNSUPPORTED_VERSION = 3552,
  IDS_TPL_CATEGORY = 3553,
  IDS_TPL_VALUE_RANGE = 3420,
  IDS_TPL_VALUE_NOT_INTEGER = 39001,  // our own text: no older table holds it
  // The installation's steps.
  IDS_DRIVER_STEP_VARIABLES = 3424,
  IDS_DRIVER_STEP_PROFILES = 3425,
  IDS_DRIVER_STEP_UNINSTALL = 3426,
  IDS_DRIVER_STEP_SCRIPTS = 3427,
  IDS_DRIVER_STEP_STOP = 3470,
  IDS_DRIVER_INCOMPLETE = 39002,  // our own text
  // The driver update wizard and the variable dialogs.
  IDS_DRIVER_FILE_NOT_FOUND = 3554,
  IDS_DRIVER_ENTER_VALID_FILE = 3428,
  IDS_DRIVER_FILE_EXT = 3412,
  IDS_DRIVER_FILE_FILTER = 3413,
  IDS_DRIVER_COL_VERSION = 3416,
  IDS_DRIVER_COL_DESCRIPTION = 3294,
  IDS_DRIVER_COL_SYMBOL = 3419,
  IDS_DRIVER_COL_VALUE = 3002,
  IDS_DRIVER_COL_PHYSICAL = 3418,
  IDS_DRIVER_COL_OPERATION = 3421,
  IDS_DRIVER_COL_STATUS = 3152,
  IDS_DRIVER_STATE_IN_PROGRESS = 3422,
  IDS_DRIVER_STATE_COMPLETED = 3423,
};

// The translated text of id (the rows are registered by the first call).
pellard::ustring TplString(unsigned id);

}  // namespace tessanlib
