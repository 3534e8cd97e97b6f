#include "tessanlib/ports/driver/TPLStrings.h"

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibStrings.h"

namespace tessanlib {

namespace {

const pellard::StringRow kTplStrings[] = {
    {IDS_TPL_OK, L"Ok"},
    {IDS_TPL_INVALID_FILE, L"The file is not a valid TPL file."},
    {IDS_TPL_UNSUPPORTED_VERSION, L"The TPL file version is not supported by the application."},
    {IDS_TPL_CATEGORY, L"TPL"},
    {IDS_TPL_VALUE_RANGE, L"The value should fall in the range %ls to %ls"},
    {IDS_TPL_VALUE_NOT_INTEGER, L"The value should be a whole number."},
    {IDS_DRIVER_STEP_VARIABLES, L"Updating variables"},
    {IDS_DRIVER_STEP_PROFILES, L"Installing profiles"},
    {IDS_DRIVER_STEP_UNINSTALL, L"Uninstalling old driver"},
    {IDS_DRIVER_STEP_SCRIPTS, L"Installing scripts"},
    {IDS_DRIVER_STEP_STOP, L"Stopping running profile"},
    {IDS_DRIVER_INCOMPLETE,
     L"The driver on %ls is incomplete: the installation stopped after the old driver was removed, and the "
     L"slot holds only what was written before this error. Install the driver again."},
    {IDS_DRIVER_FILE_NOT_FOUND, L"File not found."},
    {IDS_DRIVER_ENTER_VALID_FILE, L"Enter valid driver file name"},
    {IDS_DRIVER_FILE_EXT, L".tpl"},
    {IDS_DRIVER_FILE_FILTER, L"TPL Files (*.tpl)|*.tpl|All Files (*.*)|*.*||"},
    {IDS_DRIVER_COL_VERSION, L"Version"},
    {IDS_DRIVER_COL_DESCRIPTION, L"Description"},
    {IDS_DRIVER_COL_SYMBOL, L"Symbol Name"},
    {IDS_DRIVER_COL_VALUE, L"Value"},
    {IDS_DRIVER_COL_PHYSICAL, L"Physical Name"},
    {IDS_DRIVER_COL_OPERATION, L"Operation"},
    {IDS_DRIVER_COL_STATUS, L"Status"},
    {IDS_DRIVER_STATE_IN_PROGRESS, L"In progress"},
    {IDS_DRIVER_STATE_COMPLETED, L"Completed"},
};

}  // namespace

pellard::ustring TplString(unsigned id) {
  static const bool registered = (pellard::RegisterStringTable(kModuleName, kTplStrings), true);
  (void)registered;
  return pellard::ustring::xload(kModuleName, id);
}

}  // namespace tessanlib
