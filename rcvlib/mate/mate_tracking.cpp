// The tracking pages' settings whose value is more than one row kind holds: the antenna
// reference point's offset from the marker.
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

}  // namespace corvel
