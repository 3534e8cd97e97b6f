// RTCM 3 transport frames as the simulated receiver's NTRIP servers send them: the preamble 0xD3,
// six reserved bits and the ten-bit body length, the body (here the twelve-bit message number and
// padding, no contents), and the CRC-24Q over everything before it. Frames are read back the same
// way: a test that receives a stream takes the message numbers of its whole frames.
//
// Thread safety: pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ferrox::sim::rtcm3 {

std::uint32_t Crc24q(std::string_view bytes);
// A frame of message number id (0-4095).
std::string Frame(unsigned id);
// The message numbers of the whole, intact frames in bytes, in order; bytes between frames and a
// frame whose CRC does not match are skipped.
std::vector<unsigned> FrameIds(std::string_view bytes);

}  // namespace ferrox::sim::rtcm3
