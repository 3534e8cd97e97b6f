// The "version" script file that records which driver a communication slot holds: four
// "key=value" entries (name, version, description, id), each ended by a NUL, in UTF-8. Readers
// also take ESC as the separator, which older drivers wrote.
//
// Thread safety: pure functions over values.
#pragma once

#include <pellard/ustring.h>

#include <string>
#include <string_view>

namespace tessanlib {

struct DriverVersionInfo {
  pellard::ustring name;
  pellard::ustring version;
  pellard::ustring description;
  pellard::ustring id;
  friend bool operator==(const DriverVersionInfo&, const DriverVersionInfo&) = default;
};

// The file's bytes.
std::string FormatDriverVersionFile(const DriverVersionInfo& info);
// The four texts of the file's bytes: keys compared ignoring case, blanks around keys and values
// dropped, unknown entries skipped, a later entry of a key winning.
DriverVersionInfo ParseDriverVersionFile(std::string_view bytes);

}  // namespace tessanlib
