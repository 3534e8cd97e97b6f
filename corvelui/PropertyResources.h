// The property editors' resources: the properties dialog (template 141) and the import dialog
// (template 6028), their list control 1004, the row icons and the editors' strings.
//
// Thread safety: registered once, while the module is built.
#pragma once

#include <qwl/resources.h>

enum : unsigned {
  IDD_PROPERTIES = 141,
  IDD_IMPORT_PROPERTIES = 6028,
  IDC_PROPERTY_LIST = 1004,
  // Row images, in image-list order: full access, read-only, heading.
  IDI_PROPERTY_FULL = 6048,
  IDI_PROPERTY_READ_ONLY = 6049,
  IDI_PROPERTY_HEADING = 6050,
};

enum : unsigned {
  IDS_ALL_FILES_FILTER = 160,
  IDS_INCORRECT_VALUE = 167,
  IDS_INPUT_ERROR = 168,
  IDS_VALUE_RANGE = 169,
  IDS_STRING_LENGTH_RANGE = 170,
  IDS_NULL_VALUE = 171,
  IDS_COLUMN_ID = 179,
  IDS_COLUMN_OLD_VALUE = 180,
  IDS_COLUMN_NEW_VALUE = 181,
  IDS_COLUMN_PROPERTY = 187,
  IDS_COLUMN_VALUE = 188,
  IDS_FILE_TOO_LARGE = 960,  // the library's own: the size bound of the "..." button
  IDS_SHOW_SECRET = 961,     // the secret editor's button: the value in clear
  IDS_HIDE_SECRET = 962,     // and masked again
};

// Row image indexes of the property lists.
enum : int { kImageFullAccess = 0, kImageReadOnly = 1, kImageHeading = 2 };

void RegisterPropertyResources(qwl::ResourceModule& module);

// The text of a string of the library.
pellard::ustring PropertyText(unsigned id);

// Makes the row image list (full access, read-only, heading) at the small-icon size.
namespace qwl {
class ImageList;
}
void CreatePropertyImages(qwl::ImageList& images);
