// The tracking pages' settings whose value is more than one row kind holds: the antenna
// reference point's offset from the marker and the Kelda engine's initial angles.
#include <array>
#include <vector>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

zqv::POS_NEH CZqvReceiverMate::GetAntennaArpOffset() {
  pellard::ustring text = Get<pellard::ustring>(mate::P::AntennaArpOffset);
  const pellard::ustring command = mate::ReadCommand(mate::P::AntennaArpOffset, {});
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(text).first || !zqv::SplitList(text, items, L',') || items.size() != 3) {
    mate::ThrowOutOfRange(command);
  }
  std::array<double, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    bool ok = false;
    v[i] = pellard::strtod(items[i], &ok);
    if (!ok) mate::ThrowOutOfRange(command);
  }
  zqv::POS_NEH offset;
  offset.east = v[0];
  offset.north = v[1];
  offset.height = v[2];
  return offset;
}

void CZqvReceiverMate::SetAntennaArpOffset(const zqv::POS_NEH& offset) {
  Set(mate::P::AntennaArpOffset, {},
      pellard::ustring::format(L"{%f,%f,%f}", offset.east, offset.north, offset.height));
}

std::pair<double, double> CZqvReceiverMate::GetHeadingInitAngles() {
  pellard::ustring text = Get<pellard::ustring>(mate::P::KeldaInitAngles);
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(text).first || !zqv::SplitList(text, items, L',') || items.size() != 2) return {0.0, 0.0};
  bool headingOk = false, inclinationOk = false;
  const double heading = pellard::strtod(items[0], &headingOk);
  const double inclination = pellard::strtod(items[1], &inclinationOk);
  if (!headingOk || !inclinationOk) return {0.0, 0.0};
  return {heading, inclination};
}

void CZqvReceiverMate::SetHeadingInitAngles(double heading, double inclination) {
  Set(mate::P::KeldaInitAngles, {}, pellard::ustring::format(L"{%f,%f}", heading, inclination));
}

}  // namespace corvel
