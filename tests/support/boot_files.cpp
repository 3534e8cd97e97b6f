#include "support/boot_files.h"

#include <algorithm>

namespace ferrox::test {

namespace {
void PutBigEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}
}  // namespace

std::vector<std::uint8_t> LoaderFile(std::uint32_t hardwareId, std::size_t body, bool finish) {
  std::vector<std::uint8_t> b(20 + body);
  b[0] = 'L';
  b[1] = 'D';
  b[2] = 'R';
  b[3] = '1';
  PutBigEndian(b, 4, static_cast<std::uint32_t>(b.size()));
  PutBigEndian(b, 8, finish ? 1 : 0);
  PutBigEndian(b, 16, hardwareId);
  for (std::size_t i = 20; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

std::vector<std::uint8_t> ImageFile(std::uint8_t hardwareId, std::size_t size, bool allOnesHeader) {
  std::vector<std::uint8_t> b(std::max<std::size_t>(size, 20));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + 1);
  if (allOnesHeader) {
    PutBigEndian(b, 0, 0xFFFFFFFFu);
    b[4] = hardwareId;
    b[19] = static_cast<std::uint8_t>(hardwareId + 1);
  } else {
    b[0] = 0;
    b[19] = hardwareId;
    b[4] = static_cast<std::uint8_t>(hardwareId + 1);
  }
  return b;
}

}  // namespace ferrox::test
