// What arrives on a receiver port: lines of MIVO commands joined with ";", each command with an
// optional "%tag%" in front and an optional "@XX" checksum behind.
//
// Thread safety: pure functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ferrox::sim {

struct CommandItem {
  std::string raw;   // as received, without ";" and line end
  std::string tag;   // "sgl?12" (without the "%" signs); empty without a tag
  std::string text;  // the command without tag and checksum (UTF-8)
  bool hasChecksum = false;
  bool checksumOk = false;
};

// Splits a line at ";" outside double quotes (inside quotes a backslash escapes the next byte).
std::vector<std::string> SplitLine(std::string_view line);
CommandItem ParseItem(std::string_view raw);

}  // namespace ferrox::sim
