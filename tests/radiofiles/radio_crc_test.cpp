// The CRC-32 of the binary radio files: the standard check value and the empty input.
#include <gtest/gtest.h>

#include <string_view>

#include "sendrel/radiofiles/RadioFileCrc.h"

namespace {

std::uint32_t Crc(std::string_view s) {
  return sendrel::RadioFileCrc32({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

TEST(RadioFileCrc, TheStandardCheckValue) {
  EXPECT_EQ(Crc("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc(""), 0u);
  EXPECT_EQ(Crc(std::string_view("\0", 1)), 0xD202EF8Du);
}

}  // namespace
