#include "tessanlib/modems/frequency/DcfImage.h"

#include <pellard/exception.h>

#include <algorithm>
#include <array>

namespace tessanlib::frequency {

namespace {

constexpr std::array<std::uint8_t, 4> kDcfImageMagic = {'D', 'C', 'F', 'G'};
constexpr std::size_t kDcfImageCountAt = 6;
constexpr std::size_t kCallsignAt = 8;
constexpr std::size_t kDcfImageChannelBytes = 8;

}  // namespace

std::vector<std::uint8_t> BuildDcfImage(std::wstring_view callsign, std::span<const DCF_CHANNEL> channels) {
  if (channels.size() > kDcfMaxChannels) throw pellard::CWinException(PELLARD_HERE, L"DcfImage", 87);
  std::vector<std::uint8_t> image(kDcfHeaderBytes + kDcfImageChannelBytes * channels.size() + 4, 0);
  const std::span<std::uint8_t> bytes(image);
  std::copy(kDcfImageMagic.begin(), kDcfImageMagic.end(), image.begin());
  PutU16(bytes.subspan(kDcfImageCountAt), static_cast<std::uint16_t>(channels.size()));
  PutTextField(bytes.subspan(kCallsignAt, kDcfCallsignBytes), callsign);
  std::size_t at = kDcfHeaderBytes;
  for (const DCF_CHANNEL& c : channels) {
    PutU32(bytes.subspan(at), c.frequency);
    PutU16(bytes.subspan(at + 4), c.reserved);
    image[at + 6] = static_cast<std::uint8_t>(c.spacing);
    image[at + 7] = static_cast<std::uint8_t>(c.power);
    at += kDcfImageChannelBytes;
  }
  SealImage(bytes);
  return image;
}

ImageCheck ParseDcfImage(std::span<const std::uint8_t> file, DcfContent& out) {
  if (file.size() > kDcfMaxBytes) return ImageCheck::Length;
  std::array<std::uint8_t, kDcfMaxBytes> buffer{};
  std::copy(file.begin(), file.end(), buffer.begin());
  const std::span<const std::uint8_t> bytes(buffer);
  if (!std::equal(kDcfImageMagic.begin(), kDcfImageMagic.end(), buffer.begin())) return ImageCheck::Magic;
  const std::size_t count = GetU16(bytes.subspan(kDcfImageCountAt));
  if (count > kDcfMaxChannels) return ImageCheck::Count;
  const std::size_t end = kDcfHeaderBytes + kDcfImageChannelBytes * count + 4;
  if (!ImageSealed(bytes.first(end))) return ImageCheck::Crc;
  out.callsign = GetTextField(bytes.subspan(kCallsignAt, kDcfCallsignBytes));
  out.channels.clear();
  for (std::size_t at = kDcfHeaderBytes; at + 4 < end; at += kDcfImageChannelBytes) {
    DCF_CHANNEL c;
    c.frequency = GetU32(bytes.subspan(at));
    c.reserved = GetU16(bytes.subspan(at + 4));
    c.spacing = static_cast<std::int8_t>(buffer[at + 6]);
    c.power = static_cast<std::int8_t>(buffer[at + 7]);
    out.channels.push_back(c);
  }
  return ImageCheck::Ok;
}

}  // namespace tessanlib::frequency
