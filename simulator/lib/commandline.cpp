/*
 * Cuts a received line into units and takes the tag and checksum off each. SplitLine finds the ";"
 * borders, SplitUnits joins the segments of a tagged unit again, and ParseItem tells it when a
 * checksum has closed that unit. No state is kept between calls.
 */
#include "simulator/lib/commandline.h"

#include "rcvlib/zqv/checksum.h"

namespace ferrox::sim {

namespace {

// Lowercase digits give -1 too, so a unit ending in "@a0" has no checksum and keeps those
// characters as text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> items;
  bool quoted = false;
  bool escaped = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      items.emplace_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // The tail is added even when empty: "a;" gives "a" and "", and an empty line gives one empty
  // item.
  items.emplace_back(line.substr(start));
  return items;
}

std::vector<std::string> SplitUnits(std::string_view line) {
  std::vector<std::string> units;
  bool open = false;  // the last unit is tagged and not yet closed by its checksum
  for (std::string& segment : SplitLine(line)) {
    const bool tagged = !segment.empty() && segment.front() == '%';
    if (open && !tagged) {
      units.back() += ';';
      units.back() += segment;
    } else {
      units.push_back(std::move(segment));
      open = tagged;
    }
    // Tested after each joined segment, and a wrong checksum closes the unit as well. Without one,
    // the unit runs on to the next segment that starts with "%", or to the line's end.
    if (open && ParseItem(units.back()).hasChecksum) open = false;
  }
  return units;
}

CommandItem ParseItem(std::string_view raw) {
  CommandItem item;
  item.raw = std::string(raw);
  std::string_view rest = raw;
  if (rest.size() >= 3 && rest[rest.size() - 3] == '@') {
    const int high = HexValue(rest[rest.size() - 2]);
    const int low = HexValue(rest[rest.size() - 1]);
    if (high >= 0 && low >= 0) {
      item.hasChecksum = true;
      // Drops only the two digits, so the "@" itself counts towards the sum.
      const std::string_view covered = rest.substr(0, rest.size() - 2);
      item.checksumOk = corvel::CChecksum8::Of(covered) == static_cast<unsigned>(high * 16 + low);
      rest = rest.substr(0, rest.size() - 3);
    }
  }
  if (!rest.empty() && rest.front() == '%') {
    const std::size_t close = rest.find('%', 1);
    // Without a closing "%" there is no tag, and the text keeps its leading "%".
    if (close != std::string_view::npos) {
      item.tag = std::string(rest.substr(1, close - 1));
      rest = rest.substr(close + 1);
    }
  }
  item.text = std::string(rest);
  return item;
}

}  // namespace ferrox::sim
