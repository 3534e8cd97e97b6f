/*
 * Edits and reads a channel table that is stored as its own printed lines. Set and Print first
 * check that the key is theirs and return none if not, so the caller can try its other keys. Both
 * then parse the numbers, find the line by its order and change or quote its text.
 */
#include "simulator/lib/modems/dialect/simchanneltable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ferrox::sim::channeltable {

namespace {

// Start and step are in MHz; valid indexes run from 0 to entries - 1. The first grid ends at 450 +
// 1600 * 0.0125 = 470 MHz.
struct Grid {
  double start;
  double step;
  unsigned entries;
};
// The bands' grids as the modem numbers them; another band is the first's.
constexpr Grid kGrids[] = {{450, 0.0125, 1601}, {430, 0.0125, 1601}, {410, 0.0125, 1601}, {155, 0.0125, 1601}, {155, 0.01, 2001}};

// One bad item empties the whole result, so callers need only check the count. The loop runs up to
// value.size() inclusive so that the empty item after the comma in "3," is seen and refused.
std::vector<long> Numbers(const std::string& value) {
  std::vector<long> numbers;
  std::size_t from = 0;
  while (from <= value.size()) {
    const std::size_t comma = value.find(',', from);
    const std::string item = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0') return {};
    numbers.push_back(n);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return numbers;
}

template <class Table>
auto Find(Table& channels, long order) {
  // The closing space keeps order 1 from matching "Channel: 10".
  const std::string prefix = "Channel: " + std::to_string(order) + " ";
  return std::find_if(channels.begin(), channels.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

}  // namespace

std::optional<std::string> Set(std::vector<std::string>& channels, unsigned band, const std::string& key,
                               const std::string& value) {
  if (key != "addch" && key != "delch" && key != "fcsfreq") return std::nullopt;
  const std::vector<long> n = Numbers(value);
  if (n.size() != (key == "delch" ? 1u : 2u) || n[0] < 0 || n[0] > 48) return "Error: bad arguments";
  auto at = Find(channels, n[0]);
  if (key == "addch") {
    const Grid& grid = band < std::size(kGrids) ? kGrids[band] : kGrids[0];
    if (n[1] < 0 || static_cast<unsigned long>(n[1]) >= grid.entries) return "Error: no such frequency";
    char mhz[32];
    // Band 3 with index 100 gives 155 + 100 * 0.0125, written as "156.2500".
    std::snprintf(mhz, sizeof mhz, "%.4f", grid.start + grid.step * static_cast<double>(n[1]));
    const std::string line =
        "Channel: " + std::to_string(n[0]) + " ch=" + std::to_string(n[1]) + " [" + mhz + " MHz] FCS:Disable";
    // An order already in the table keeps its place in the list, but its FCS flag goes back to
    // Disable.
    if (at != channels.end()) {
      *at = line;
    } else {
      channels.push_back(line);
    }
    return "OK";
  }
  if (at == channels.end()) return "Error: no channel";
  if (key == "delch") {
    channels.erase(at);
  } else {
    *at = at->substr(0, at->find("FCS:")) + (n[1] ? "FCS:Enable" : "FCS:Disable");
  }
  return "OK";
}

std::optional<std::string> Print(const std::vector<std::string>& channels, const std::string& key) {
  if (key.rfind("fcsfreq,", 0) != 0) return std::nullopt;
  const std::vector<long> n = Numbers(key.substr(8));
  if (n.size() != 2) return std::string("Error: bad arguments\r\n");
  const auto at = Find(channels, n[0]);
  if (at == channels.end()) return std::string("Error: no channel\r\n");
  return "fcsfreq=" + at->substr(at->find("FCS:")) + "\r\nOK\r\n";
}

}  // namespace ferrox::sim::channeltable
