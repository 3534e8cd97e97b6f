// The receiver's PPP service messages (little-endian):
//   S1: an entry count, then per entry the service byte, a length L and L payload bytes: status
//       (4), solution mode, station id, good and bad message counts, source id (2 each); payload
//       bytes beyond the 14th are skipped, missing ones keep their "not reported" values;
//   S2: an entry count, then per entry an 8-byte header (service, a byte not used, flags,
//       expiration), a counted UTF-8 identifier and a counted UTF-8 engine version.
// A truncated body yields the entries that are whole and never throws.
//
// Thread safety: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvel/IPPPAndLBandListener.h"

namespace corvel::bodies {

void AppendS1(const std::uint8_t* body, std::size_t length,
              std::vector<IPPPAndLBandListener::SERVICE_STATUS>& out);
void AppendS2(const std::uint8_t* body, std::size_t length,
              std::vector<IPPPAndLBandListener::SUBSCRIPTION>& out);

}  // namespace corvel::bodies
