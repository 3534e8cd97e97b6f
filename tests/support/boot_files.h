// The files the simulated boot stage understands, for tests that load a device over its serial
// line: a loader program and a firmware image carrying the device's hardware id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ferrox::test {

// A loader program as the simulated boot stage reads it: its length at offset 4, the finish flag
// at 8 and the hardware id at 16 (big-endian), then `body` bytes.
std::vector<std::uint8_t> LoaderFile(std::uint32_t hardwareId, std::size_t body, bool finish = false);
// A firmware image whose hardware id byte sits at offset 19, or at offset 4 behind a first word
// of all ones.
std::vector<std::uint8_t> ImageFile(std::uint8_t hardwareId, std::size_t size, bool allOnesHeader = false);

}  // namespace ferrox::test
