#include "tavrin/listeners/basedistance_bodies.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel::bodies {

namespace {

constexpr std::uint16_t kBL = Id('B', 'L');
constexpr std::uint16_t kAB = Id('A', 'B');

std::optional<double> Checked(double length) {
  // A NaN component leaves no length to show.
  if (!(length >= 0.0)) return std::nullopt;
  return length;
}

}  // namespace

std::optional<double> BaselineLength(std::uint16_t id, const std::uint8_t* body, std::size_t length) {
  if (!body) return std::nullopt;
  if (id == kBL) {
    if (length != kBLLength) return std::nullopt;
    const double x = F64(body), y = F64(body + 8), z = F64(body + 16);
    return Checked(std::sqrt(z * z + y * y + x * x));
  }
  if (id != kAB) return std::nullopt;
  const pellard::ustring text =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(body), length));
  std::vector<pellard::ustring> fields;
  text.split(L',', fields, true);
  if (fields.size() < 9 || fields[4] != L"V") return std::nullopt;
  const double x = pellard::wtof(fields[6]), y = pellard::wtof(fields[7]), z = pellard::wtof(fields[8]);
  return Checked(std::sqrt(z * z + y * y + x * x));
}

}  // namespace corvel::bodies
