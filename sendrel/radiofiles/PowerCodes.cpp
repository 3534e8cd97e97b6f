#include "sendrel/radiofiles/PowerCodes.h"

#include <array>
#include <cmath>

namespace sendrel {

namespace {

struct PowerRow {
  int dBm;
  int milliWatt;
};

// The rounded figures radio makers print; the formula would give 1, 251 and 501 for three rows.
constexpr std::array<PowerRow, 9> kShown = {{
    {0, 0}, {10, 10}, {13, 20}, {17, 50}, {20, 100}, {23, 200}, {24, 250}, {27, 500}, {30, 1000},
}};

constexpr std::array<int, 8> k24dBm = {0, 10, 13, 17, 20, 24, 27, 30};
constexpr std::array<int, 8> k23dBm = {0, 10, 13, 17, 20, 23, 27, 30};

}  // namespace

int DBm2MilliWatt(int dBm) {
  for (const PowerRow& row : kShown) {
    if (row.dBm == dBm) return row.milliWatt;
  }
  const double mW = std::pow(10.0, dBm / 10.0);
  return static_cast<int>(mW >= 0 ? mW + 0.5 : mW - 0.5);
}

std::span<const int> PowerCodes24dBm() {
  return k24dBm;
}

std::span<const int> PowerCodes23dBm() {
  return k23dBm;
}

void GetPowerCodes24dBm(std::vector<int>& codes) {
  codes.assign(k24dBm.begin(), k24dBm.end());
}

int PowerCodeDBm(int code) {
  if (code < 1 || code > static_cast<int>(k24dBm.size())) return -1;
  return k24dBm[k24dBm.size() - static_cast<std::size_t>(code)];
}

void GetPowerCodes23dBm(std::vector<int>& codes) {
  codes.assign(k23dBm.begin(), k23dBm.end());
}

}  // namespace sendrel
