// The resources of the file dialog and the folder browser: templates 4006 ("File Dialog") and
// 4007 ("Browse For Folder"), their control ids, and their strings in the library's table.
//
// Thread safety: added to the library's module during static initialisation.
#pragma once

#include <qwl/wintypes.h>

namespace quilmet {

enum : unsigned {
  IDD_FILE_DIALOG = 4006,
  IDD_BROWSE_FOR_FOLDER = 4007,
  IDC_FOLDER_LINE = 1015,  // the file dialog's current folder; the folder browser's prompt
  IDC_FILE_LIST = 1016,
  IDC_FILE_TYPE = 1018,
  IDC_FILE_NAME = 1019,
  IDC_FOLDER_TREE = 4049,
};

enum : unsigned {
  IDS_FILE_NOT_FOUND = 4012,
  IDS_FILE_REPLACE = 4013,
  IDS_FILE_NAME_INVALID = 4014,
};

}  // namespace quilmet
