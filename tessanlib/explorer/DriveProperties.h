// The drive information rows: what the receiver's parameter cache holds about one drive, in
// sections ("File System Info", "Storage Info", "Status", "Error Checking") of name and value rows
// as the drive information list shows them. A property the cache lacks is left out, and so is a
// section without any property.
//
// Thread safety: pure functions; the cache guards itself.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "corvel/IFirmwareCache.h"
#include "pellard/ustring.h"

struct PROPERTY_ROW {
  pellard::ustring name;
  pellard::ustring value;  // empty for a section title
  int level = 0;           // 0 a section title, 1 a property
  bool operator==(const PROPERTY_ROW&) const = default;
};

// A size in bytes as a row shows it: the unit (for the name's "%ls") and the value. Up to 1023
// bytes, and below two of the next unit, in bytes; else in the largest unit of which there are
// two or more, with two decimals. A blank text gives "B" and no value.
struct SIZE_TEXT {
  pellard::ustring unit;
  pellard::ustring value;
};
SIZE_TEXT FormatDriveSize(const pellard::ustring& text);

// A cached drive value read as a decimal signed 64-bit number and nothing else (blanks around it
// allowed).
std::optional<std::int64_t> DriveNumber(const pellard::ustring& text);

// The rows of the drive (letter 0: none) from the cache.
std::vector<PROPERTY_ROW> DriveProperties(const corvel::IFirmwareCache* cache, wchar_t letter);
