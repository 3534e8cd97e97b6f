// CBootLoaderFrame: the byte frame of the CC254x serial boot loader, the same in both directions:
//   0xFE, length L (0 to 250), 0x4D, command, L data bytes, check byte
// where the check byte is the exclusive OR of the length, 0x4D, the command and the data. An
// answer carries the request's command plus 0x80 and a status byte (0: success) as its first data
// byte. Write requests carry the flash address in 4-byte units, low byte first, and up to 64
// image bytes.
//
// Thread safety: stateless.
#pragma once

#include <cstdint>
#include <vector>

namespace corvel {

class CBootLoaderFrame {
 public:
  enum ECommand : std::uint8_t {
    CMD_WRITE = 0x01,
    CMD_ENABLE = 0x03,
    CMD_HANDSHAKE = 0x04,
    CMD_ANSWER = 0x80,  // added to the request's command in the answer
  };
  enum EParse {
    PARSE_COMPLETE = 0,
    PARSE_NO_START = 1,  // the buffer does not begin with a frame start
    PARSE_BAD_CHECK = 2,
    PARSE_INCOMPLETE = 3,
  };
  static constexpr std::uint8_t kStart = 0xFE;
  static constexpr std::uint8_t kMarker = 0x4D;
  static constexpr std::size_t kMaxData = 250;
  static constexpr std::size_t kOverhead = 5;
  static constexpr std::size_t kChunk = 64;     // image bytes per write
  static constexpr std::size_t kAddressUnit = 4;  // bytes per flash address step
  // The image bytes a 16-bit address in 4-byte units reaches.
  static constexpr std::size_t kMaxImage = 0x10000 * kAddressUnit;

  // False (frame untouched) for more than kMaxData data bytes.
  static bool Build(std::uint8_t command, const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& frame);
  // Parses the head of the buffer; bytes after a complete frame stay unread.
  static EParse Parse(const std::vector<std::uint8_t>& buffer, std::uint8_t& command, std::vector<std::uint8_t>& data);
  // The bytes of a complete frame with L data bytes.
  static std::size_t FrameSize(std::size_t length) { return length + kOverhead; }
};

}  // namespace corvel
