#include "sendrel/loaders/bootloaderframe.h"

namespace corvel {
namespace {

std::uint8_t Check(const std::uint8_t* from, const std::uint8_t* to) {
  std::uint8_t x = 0;
  for (; from != to; ++from) x ^= *from;
  return x;
}

}  // namespace

bool CBootLoaderFrame::Build(std::uint8_t command, const std::vector<std::uint8_t>& data,
                             std::vector<std::uint8_t>& frame) {
  if (data.size() > kMaxData) return false;
  frame.assign({kStart, static_cast<std::uint8_t>(data.size()), kMarker, command});
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(Check(frame.data() + 1, frame.data() + frame.size()));
  return true;
}

CBootLoaderFrame::EParse CBootLoaderFrame::Parse(const std::vector<std::uint8_t>& buffer, std::uint8_t& command,
                                                 std::vector<std::uint8_t>& data) {
  command = 0;
  data.clear();
  const std::size_t n = buffer.size();
  if ((n > 0 && buffer[0] != kStart) || (n > 2 && buffer[2] != kMarker)) return PARSE_NO_START;
  if (n < kOverhead) return PARSE_INCOMPLETE;
  const std::size_t length = buffer[1];
  if (n < FrameSize(length)) return PARSE_INCOMPLETE;
  if (Check(buffer.data() + 1, buffer.data() + 4 + length) != buffer[4 + length]) return PARSE_BAD_CHECK;
  command = buffer[3];
  data.assign(buffer.begin() + 4, buffer.begin() + 4 + static_cast<std::ptrdiff_t>(length));
  return PARSE_COMPLETE;
}

}  // namespace corvel
