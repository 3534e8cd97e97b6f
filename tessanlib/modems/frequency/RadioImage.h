// What the binary radio file codecs share: how a read check failed, little-endian fields, and the
// fixed-width UTF-8 text fields (callsign, serial number).
//
// A text field is cut at the last whole character that fits, so a file never carries half a
// character; a field filled to its last byte has no terminating zero, and reading stops at the
// first zero byte or at the field's end.
//
// Thread safety: pure functions.
#pragma once

#include <pellard/ustring.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessanlib::frequency {

// The read checks in the order the readers run them; the first that fails is reported.
enum class ImageCheck {
  Ok,
  NotHex,      // the text form is not pairs of hexadecimal digits
  Length,      // the file's length cannot be an image of the format
  Magic,       // the first four bytes are not the format's
  Version,     // a version the format does not know
  Count,       // the record count is too large or does not match the length
  Crc,         // the check value does not match
};

const char* ToString(ImageCheck check);

// The editors remember a file's path after a good read and after a CRC mismatch only (the user
// chose a file of the right kind): not after a check of the file's shape.
inline bool RemembersPath(ImageCheck check) {
  return check == ImageCheck::Ok || check == ImageCheck::Crc;
}

inline void PutU16(std::span<std::uint8_t> at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::span<std::uint8_t> at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint16_t GetU16(std::span<const std::uint8_t> at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
inline std::uint32_t GetU32(std::span<const std::uint8_t> at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Writes text as UTF-8 into the field (zero bytes after it), cut at a character boundary.
void PutTextField(std::span<std::uint8_t> field, std::wstring_view text);
pellard::ustring GetTextField(std::span<const std::uint8_t> field);

// The CRC-32 of the bytes before the last four, stored in the last four (sealing), and the check.
void SealImage(std::span<std::uint8_t> image);
bool ImageSealed(std::span<const std::uint8_t> image);

}  // namespace tessanlib::frequency
