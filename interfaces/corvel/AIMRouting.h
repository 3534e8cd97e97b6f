// How a session's outgoing bytes are wrapped for the receiver port they reach.
//
// Thread safety: a value, copied into each session.
#pragma once

#include <cstdint>

namespace corvel::zqv {

struct AIM_RoutingSettings {
  int mode = 0;  // an AIMMode::EAIMMode value; 0 leaves the bytes unchanged
  bool usePrefix = false;
  std::uint8_t prefix = 0;     // put in front of each piece's data when usePrefix is set
  std::int16_t chunkSize = 0;  // largest piece without the prefix; outside 3-4095 the default
};

}  // namespace corvel::zqv
