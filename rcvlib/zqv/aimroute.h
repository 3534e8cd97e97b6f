// One entry of a receiver port's routing table: a stream multiplexed into the port's input,
// recognised by its identifier byte (absent: any byte), decoded in its mode, with the identifier
// dropped from the data or not, and sent on to its destination port. A port's table maps the
// stream number to its entry, in ascending stream order.
//
// Thread safety: plain values.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

namespace corvel::zqv {

struct AIM_Route {
  AIMMode::EAIMMode mode = AIMMode::none;
  std::optional<std::uint8_t> id;
  bool skip = false;
  EDev port = DEV_THIS;

  friend bool operator==(const AIM_Route&, const AIM_Route&) = default;
};

using AIM_Routes = std::map<std::uint8_t, AIM_Route>;

}  // namespace corvel::zqv
