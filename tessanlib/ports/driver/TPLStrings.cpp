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
};

}  // namespace

pellard::ustring TplString(unsigned id) {
  static const bool registered = (pellard::RegisterStringTable(kModuleName, kTplStrings), true);
  (void)registered;
  return pellard::ustring::xload(kModuleName, id);
}

}  // namespace tessanlib
