#include "tessanlib/modems/frequency/CcfImage.h"

#include <algorithm>

namespace tessanlib::frequency {

namespace {

constexpr std::size_t kBandsAt = 8;
constexpr std::size_t kCcfImageBandBytes = 16;
constexpr std::size_t kCrcAt = kCcfBytes - 4;
constexpr std::array<std::uint8_t, 4> kCcfImageMagic = {'C', 'C', 'F', 'G'};

std::vector<std::uint8_t> Encode(const CCF_IMAGE& image) {
  std::vector<std::uint8_t> out(kCcfBytes, 0);
  const std::span<std::uint8_t> bytes(out);
  std::copy(image.magic.begin(), image.magic.end(), out.begin());
  std::copy(image.reserved.begin(), image.reserved.end(), out.begin() + 4);
  for (std::size_t i = 0; i < kCcfSlots; ++i) {
    const CCF_BAND& b = image.bands[i];
    const auto at = bytes.subspan(kBandsAt + i * kCcfImageBandBytes, kCcfImageBandBytes);
    PutU32(at, b.start);
    PutU32(at.subspan(4), b.end);
    PutU32(at.subspan(8), b.spacingMask);
    std::copy(b.reserved.begin(), b.reserved.end(), at.begin() + 12);
    at[15] = static_cast<std::uint8_t>(b.maxPower);
  }
  PutU32(bytes.subspan(kCrcAt), image.crc);
  return out;
}

}  // namespace

std::optional<std::size_t> CCF_IMAGE::FreeSlot() const {
  for (std::size_t i = 0; i < kCcfSlots; ++i) {
    if (bands[i].IsEmpty()) return i;
  }
  return std::nullopt;
}

std::vector<std::uint8_t> SealCcfImage(CCF_IMAGE& image) {
  std::vector<std::uint8_t> out = Encode(image);
  SealImage(out);
  image.crc = GetU32(std::span<const std::uint8_t>(out).subspan(kCrcAt));
  return out;
}

ImageCheck ParseCcfImage(std::span<const std::uint8_t> file, CCF_IMAGE& out) {
  if (file.size() != kCcfBytes) return ImageCheck::Length;
  if (!std::equal(kCcfImageMagic.begin(), kCcfImageMagic.end(), file.begin())) return ImageCheck::Magic;
  if (!ImageSealed(file)) return ImageCheck::Crc;
  CCF_IMAGE image;
  std::copy(file.begin() + 4, file.begin() + 8, image.reserved.begin());
  for (std::size_t i = 0; i < kCcfSlots; ++i) {
    const auto at = file.subspan(kBandsAt + i * kCcfImageBandBytes, kCcfImageBandBytes);
    CCF_BAND& b = image.bands[i];
    b.start = GetU32(at);
    b.end = GetU32(at.subspan(4));
    b.spacingMask = GetU32(at.subspan(8));
    std::copy(at.begin() + 12, at.begin() + 15, b.reserved.begin());
    b.maxPower = static_cast<std::int8_t>(at[15]);
  }
  image.crc = GetU32(file.subspan(kCrcAt));
  out = image;
  return ImageCheck::Ok;
}

}  // namespace tessanlib::frequency
