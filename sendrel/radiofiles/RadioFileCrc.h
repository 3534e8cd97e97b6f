// The check value of the binary radio configuration files (dealer, country, band and channel
// lists): the IEEE 802.3 CRC-32, reflected, initial value and final XOR 0xFFFFFFFF. Every writer
// and reader of those files, the editors and the radio drivers' uploads alike, uses this one
// function, so a file the editor seals is the file the radio accepts.
//
// Thread safety: a pure function.
#pragma once

#include <cstdint>
#include <span>

namespace sendrel {

std::uint32_t RadioFileCrc32(std::span<const std::uint8_t> bytes);

}  // namespace sendrel
