/*
 * Builds frames by appending to a string: a header of id and hexadecimal length, then the body,
 * then a checksum chosen by the id. ReplyFrames uses the same header but ends its frames with CR
 * LF, which the length leaves out.
 */
#include "simulator/lib/frames.h"

#include <algorithm>
#include <cstdint>

#include "pellard/ustring.h"
#include "rcvlib/zqv/checksum.h"
#include "simulator/lib/wire/vocabulary.h"

namespace ferrox::sim {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Writes exactly the given number of digits, dropping higher ones: 26 in three digits is "01A",
// but 4096 would be "000".
void AppendHex(std::string& out, unsigned value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

void AppendHeader(std::string& out, std::string_view id, std::size_t length) {
  out.append(id.substr(0, 2));
  AppendHex(out, static_cast<unsigned>(length), 3);
}

}  // namespace

void AppendFrame(std::string& out, std::string_view id, std::string_view body) {
  const int kind = id.size() < 2 ? -1 : wire::ChecksumKindOf(wire::Id(id[0], id[1]));
  const std::size_t extra = kind < 0 ? 0 : wire::ChecksumSize(static_cast<wire::Checksum>(kind));
  // The buffer may already hold earlier frames; the checksum covers this one alone, from its id
  // on.
  const std::size_t start = out.size();
  AppendHeader(out, id, body.size() + extra);
  out.append(body);
  // Taken anew at each call, since appending can move the buffer; kind 2 thus includes its comma
  // in the sum.
  const auto frame = [&out, start] { return std::string_view(out).substr(start); };
  switch (kind) {
    case 1:
      out.push_back(static_cast<char>(corvel::CChecksum8::Of(frame())));
      break;
    case 2:
      out.push_back(',');
      AppendHex(out, corvel::CChecksum8::Of(frame()), 2);
      break;
    case 3:
      AppendHex(out, corvel::CChecksum8::Of(frame()), 2);
      break;
    case 4: {
      const std::uint16_t crc = corvel::CChecksum16::Of(frame());
      out.push_back(static_cast<char>(crc & 0xFF));
      out.push_back(static_cast<char>(crc >> 8));
      break;
    }
    default:
      break;
  }
}

std::string Frame(std::string_view id, std::string_view body) {
  std::string frame;
  AppendFrame(frame, id, body);
  return frame;
}

std::string ReplyFrames(bool ok, std::string_view tag, std::string_view text, std::size_t maxPiece) {
  const std::string_view id = ok ? "RE" : "ER";
  const std::string prefix = tag.empty() ? std::string() : "%" + std::string(tag) + "%";
  const bool pieces = tag.substr(0, 4) == "mul?";
  const std::size_t room = kMaxBody > prefix.size() ? kMaxBody - prefix.size() : 1;
  // At least 1, so the loop advances even when maxPiece is 0. Ten ASCII bytes under the tag
  // "mul?7" with maxPiece 4 go out as 4, 4 and 2, with lengths 00B, 00B and 009 including the
  // 7-byte prefix.
  const std::size_t piece = std::max<std::size_t>(1, pieces ? std::min(maxPiece, room) : room);
  std::string out;
  do {
    std::string_view part = pellard::CutUtf8(text, piece);
    if (part.empty() && !text.empty()) part = text.substr(0, 1);  // a character longer than a piece
    AppendHeader(out, id, prefix.size() + part.size());
    out += prefix;
    out += part;
    out += "\r\n";
    text.remove_prefix(part.size());
  } while (!text.empty() && pieces);
  return out;
}

}  // namespace ferrox::sim
