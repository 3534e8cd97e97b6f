// The bytes the terminal sends for a command line, apart from any window: the line ending, the
// numbered test pattern (Ctrl held) and the ">>" frame (Alt held).
//
// The frame is ">>", the length of the framed bytes plus 2 as three upper-case hex digits, the
// bytes, the two hex digits of the 8-bit command checksum (rcvlib's CChecksum8) over everything
// before it, and CR. Its length field allows no more than kMaxFramed bytes, and a frame that cut a
// command short would run a different command: a longer one is refused, nothing is sent.
//
// Thread safety: pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace terminal_line {

inline constexpr std::size_t kMaxFramed = 245;

// The line ending of a suffix setting: 0 CR LF, 1 CR, 2 LF, 3 none; any other value CR LF.
std::string_view Suffix(int suffix);
// 24 records per byte of a typed text of byteCount bytes: "%000000|01%" ... "%000000|23%",
// "%000001|00%", ..., each followed by CR LF CR LF CR LF LF.
std::string TestPattern(std::size_t byteCount);
// The ">>" frame of bytes; nothing when they are longer than kMaxFramed.
std::optional<std::string> Frame(std::string_view bytes);

struct LineBytes {
  std::string bytes;
  bool tooLong = false;  // Alt framing refused the line; bytes is empty
};
// What a command line sends: its UTF-8 text and suffix, or the test pattern (ctrl, no suffix);
// framed when alt.
LineBytes Build(const std::wstring& text, int suffix, bool ctrl, bool alt);

}  // namespace terminal_line
