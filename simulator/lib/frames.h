// The receiver side of the byte stream: WYN frames around message bodies and the RE/ER frames that
// answer commands.
//
// Thread safety: pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ferrox::sim {

// A frame of the two-character id: id, the body length in three upper-case hexadecimal digits,
// the body and the checksum of the kind the receiver's vocabulary (wire/vocabulary.h) gives the id (kind 2
// with a "," separator). An id outside the vocabulary is framed without a checksum. The body must leave the
// frame within 4095 bytes.
std::string Frame(std::string_view id, std::string_view body);
// The same frame appended to `out` (an epoch's frames go out back to back in one buffer).
void AppendFrame(std::string& out, std::string_view id, std::string_view body);

// The frames answering one command: "RE" (ok) or "ER", each followed by CR LF. With a tag the body
// is "%tag%" and the text; a "mul?" tag carries the text in pieces of at most maxPiece bytes (cut
// at character boundaries), each in a frame of its own, and an empty text still gives one frame.
std::string ReplyFrames(bool ok, std::string_view tag, std::string_view text, std::size_t maxPiece);

// The largest body of one frame.
inline constexpr std::size_t kMaxBody = 0xFFF;

}  // namespace ferrox::sim
