// What arrives on a receiver port: lines of MIVO commands joined with ";". A "%tag%" in front
// starts a unit: the tagged text, with every ";" command after it up to the next tag, and an
// optional "@XX" checksum behind the whole of it (a port's settings travel as several commands in
// one tagged unit with one checksum). Untagged commands typed by a person are units of their own.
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

// Splits a text at ";" outside double quotes (inside quotes a backslash escapes the next byte).
std::vector<std::string> SplitLine(std::string_view line);
// The units of a line, each as received (its commands still joined with ";").
std::vector<std::string> SplitUnits(std::string_view line);
// Tag and checksum of one unit; the checksum covers everything before its two digits.
CommandItem ParseItem(std::string_view raw);

}  // namespace ferrox::sim
