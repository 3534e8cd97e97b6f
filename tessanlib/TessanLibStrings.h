// The kernel library's string table: its module name and the ids its core uses.
//
// Thread safety: constants; registering is safe from any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessanlib {

inline constexpr std::string_view kModuleName = "TessanLib";

enum EStringId : unsigned {
  IDS_VERSION_FORMAT = 1,
  IDS_LONG_APPLICATION_NAME = 2,
  IDS_COMPANY_NAME = 4,
  IDS_RECEIVER_UNPOWERED = 3214,
  IDS_MODEM_UNPOWERED = 3247,
  IDS_SHORT_APPLICATION_NAME = 3368,
  IDS_RECEIVER_UNPOWERED_BACKPACK = 3464,
};

// Registers the table once (the application object does so while the library loads); returns
// the number of rows.
std::size_t EnsureStringTable();

}  // namespace tessanlib
