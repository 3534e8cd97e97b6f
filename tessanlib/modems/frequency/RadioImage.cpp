#include "tessanlib/modems/frequency/RadioImage.h"

#include <algorithm>
#include <string>

#include "sendrel/radiofiles/RadioFileCrc.h"

namespace tessanlib::frequency {

const char* ToString(ImageCheck check) {
  switch (check) {
    case ImageCheck::Ok:
      return "ok";
    case ImageCheck::NotHex:
      return "not hexadecimal";
    case ImageCheck::Length:
      return "length";
    case ImageCheck::Magic:
      return "magic";
    case ImageCheck::Version:
      return "version";
    case ImageCheck::Count:
      return "count";
    case ImageCheck::Crc:
      return "crc";
  }
  return "?";
}

void PutTextField(std::span<std::uint8_t> field, std::wstring_view text) {
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  const std::string utf8 = pellard::ustring(text).toUtf8();
  const std::string_view cut = pellard::CutUtf8(utf8, field.size());
  std::copy(cut.begin(), cut.end(), field.begin());
}

pellard::ustring GetTextField(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return pellard::ustring::fromUtf8(
      std::string_view(reinterpret_cast<const char*>(field.data()), static_cast<std::size_t>(end - field.begin())));
}

void SealImage(std::span<std::uint8_t> image) {
  const std::size_t body = image.size() - 4;
  PutU32(image.subspan(body), sendrel::RadioFileCrc32(image.first(body)));
}

bool ImageSealed(std::span<const std::uint8_t> image) {
  const std::size_t body = image.size() - 4;
  return GetU32(image.subspan(body)) == sendrel::RadioFileCrc32(image.first(body));
}

}  // namespace tessanlib::frequency
