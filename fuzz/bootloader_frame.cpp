// The modem boot loader's frames as a device sends them: any bytes are a frame, no frame yet or a
// refusal; a frame read builds back to the very bytes it was read from (the builder's own bound
// allowing), and bytes after it are never taken.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sendrel/loaders/bootloaderframe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Frame = corvel::CBootLoaderFrame;
  const std::vector<std::uint8_t> buffer(data, data + size);
  std::uint8_t command = 0;
  std::vector<std::uint8_t> body;
  const Frame::EParse result = Frame::Parse(buffer, command, body);
  if (result != Frame::PARSE_COMPLETE) {
    // Nothing is handed out of a buffer that holds no whole frame, and a frame's start is
    // never taken for none.
    if (command != 0 || !body.empty()) __builtin_trap();
    const bool started =
        buffer.empty() || (buffer[0] == Frame::kStart && (buffer.size() < 3 || buffer[2] == Frame::kMarker));
    if (started == (result == Frame::PARSE_NO_START)) __builtin_trap();
    return 0;
  }
  if (body.size() > 0xFF) __builtin_trap();
  std::vector<std::uint8_t> rebuilt;
  if (!Frame::Build(command, body, rebuilt)) {
    if (body.size() <= Frame::kMaxData) __builtin_trap();
    return 0;
  }
  if (rebuilt.size() != Frame::FrameSize(body.size()) || rebuilt.size() > buffer.size()) __builtin_trap();
  for (std::size_t i = 0; i < rebuilt.size(); ++i) {
    if (rebuilt[i] != buffer[i]) __builtin_trap();
  }
  return 0;
}
