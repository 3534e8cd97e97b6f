#include "tessanlib/modems/frequency/ClfImage.h"

#include <pellard/exception.h>

#include <algorithm>

namespace tessanlib::frequency {

namespace {

constexpr std::size_t kClfImageChannelBytes = 8;
constexpr std::size_t kClfImageBandBytes = 16;
constexpr std::size_t kVersionAt = 4, kClfImageCountAt = 5, kSerialAt = 6;
constexpr std::size_t kRclfDefaultAt = 22;
constexpr std::size_t kDclfCallsignAt = 22;
constexpr std::uint8_t kMaxVersion = 3;

void PutChannel(std::span<std::uint8_t> at, const CLF_CHANNEL& c) {
  PutU32(at, c.frequency);
  PutU16(at.subspan(4), c.flags);
  at[6] = c.spacing;
  at[7] = c.power;
}

CLF_CHANNEL GetChannel(std::span<const std::uint8_t> at) {
  return {GetU32(at), GetU16(at.subspan(4)), at[6], at[7]};
}

void PutMagic(std::vector<std::uint8_t>& image, std::string_view magic) {
  std::copy(magic.begin(), magic.end(), image.begin());
}

std::uint8_t VersionFor(bool aboveLimit) {
  return aboveLimit ? 3 : 1;
}

// The checks both kinds share, in their order; on Ok, image holds the bytes and n the count.
ImageCheck Decode(std::span<const std::uint8_t> file, std::size_t maxText, std::size_t headerBytes,
                  std::string_view magic, std::size_t recordBytes, std::vector<std::uint8_t>& image, std::size_t& n) {
  if (file.size() > maxText) return ImageCheck::Length;
  const pellard::ustring text =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  if (!pellard::Hex2Bin(text, image)) return ImageCheck::NotHex;
  if (image.size() < headerBytes + 4) return ImageCheck::Length;
  if (image[kVersionAt] > kMaxVersion) return ImageCheck::Version;
  if (!std::equal(magic.begin(), magic.end(), image.begin())) return ImageCheck::Magic;
  n = image[kClfImageCountAt];
  if (image.size() != headerBytes + recordBytes * n + 4) return ImageCheck::Count;
  if (!ImageSealed(image)) return ImageCheck::Crc;
  return ImageCheck::Ok;
}

}  // namespace

bool OnClfGrid(std::uint32_t hz, int code) {
  const ClfSpacing* s = FindClfSpacing(code);
  return !s || hz % s->gridHz == 0;
}

bool ClfChannelNeedsWarning(std::uint32_t hz, int code) {
  if (hz > kClfVersionLimitHz) return true;
  const ClfSpacing* s = FindClfSpacing(code);
  return s && hz % static_cast<std::uint32_t>(s->kHz * 1000.0) != 0;
}

bool ChannelFitsBand(const CLF_CHANNEL& channel, const RCLF_BAND& band) {
  const ClfSpacing* s = FindClfSpacing(channel.spacing);
  return s && band.start <= channel.frequency && channel.frequency <= band.end && channel.power <= band.maxPower &&
         (band.spacingMask & s->maskBit) != 0;
}

std::vector<std::uint8_t> BuildRclfImage(const RclfContent& content) {
  if (content.bands.size() > kRclfMaxBands) throw pellard::CWinException(PELLARD_HERE, L"ClfImage", 87);
  std::vector<std::uint8_t> image(kRclfHeaderBytes + kClfImageBandBytes * content.bands.size() + 4, 0);
  const std::span<std::uint8_t> bytes(image);
  PutMagic(image, "RCLF");
  const bool above = std::any_of(content.bands.begin(), content.bands.end(), [](const RCLF_BAND& b) {
    return b.start > kClfVersionLimitHz || b.end > kClfVersionLimitHz;
  });
  image[kVersionAt] = VersionFor(above);
  image[kClfImageCountAt] = static_cast<std::uint8_t>(content.bands.size());
  PutTextField(bytes.subspan(kSerialAt, kClfSerialBytes), content.serial);
  PutChannel(bytes.subspan(kRclfDefaultAt), content.defaultChannel);
  std::size_t at = kRclfHeaderBytes;
  for (const RCLF_BAND& b : content.bands) {
    PutU32(bytes.subspan(at), b.start);
    PutU32(bytes.subspan(at + 4), b.end);
    PutU32(bytes.subspan(at + 8), b.spacingMask);
    std::copy(b.reserved.begin(), b.reserved.end(), image.begin() + static_cast<std::ptrdiff_t>(at + 12));
    image[at + 15] = b.maxPower;
    at += kClfImageBandBytes;
  }
  SealImage(bytes);
  return image;
}

std::vector<std::uint8_t> BuildDclfImage(const DclfContent& content) {
  if (content.channels.size() > kDclfMaxChannels) throw pellard::CWinException(PELLARD_HERE, L"ClfImage", 87);
  std::vector<std::uint8_t> image(kDclfHeaderBytes + kClfImageChannelBytes * content.channels.size() + 4, 0);
  const std::span<std::uint8_t> bytes(image);
  PutMagic(image, "DCLF");
  const bool above = std::any_of(content.channels.begin(), content.channels.end(),
                                 [](const CLF_CHANNEL& c) { return c.frequency > kClfVersionLimitHz; });
  image[kVersionAt] = VersionFor(above);
  image[kClfImageCountAt] = static_cast<std::uint8_t>(content.channels.size());
  PutTextField(bytes.subspan(kSerialAt, kClfSerialBytes),
               content.serial.empty() ? kDefaultModemSerial : std::wstring_view(content.serial));
  PutTextField(bytes.subspan(kDclfCallsignAt, kDclfCallsignBytes), content.callsign);
  std::size_t at = kDclfHeaderBytes;
  for (const CLF_CHANNEL& c : content.channels) {
    PutChannel(bytes.subspan(at), c);
    at += kClfImageChannelBytes;
  }
  SealImage(bytes);
  return image;
}

std::string ClfText(std::span<const std::uint8_t> image) {
  return pellard::Bin2Hex(image).toUtf8();
}

ImageCheck ParseRclfFile(std::span<const std::uint8_t> file, RclfContent& out) {
  std::vector<std::uint8_t> image;
  std::size_t n = 0;
  const ImageCheck check = Decode(file, kRclfMaxText, kRclfHeaderBytes, "RCLF", kClfImageBandBytes, image, n);
  if (check != ImageCheck::Ok) return check;
  const std::span<const std::uint8_t> bytes(image);
  RclfContent content;
  content.version = image[kVersionAt];
  content.serial = GetTextField(bytes.subspan(kSerialAt, kClfSerialBytes));
  content.defaultChannel = GetChannel(bytes.subspan(kRclfDefaultAt));
  for (std::size_t i = 0; i < n; ++i) {
    const auto at = bytes.subspan(kRclfHeaderBytes + i * kClfImageBandBytes, kClfImageBandBytes);
    RCLF_BAND b;
    b.start = GetU32(at);
    b.end = GetU32(at.subspan(4));
    b.spacingMask = GetU32(at.subspan(8));
    std::copy(at.begin() + 12, at.begin() + 15, b.reserved.begin());
    b.maxPower = at[15];
    content.bands.push_back(b);
  }
  out = std::move(content);
  return ImageCheck::Ok;
}

ImageCheck ParseDclfFile(std::span<const std::uint8_t> file, DclfContent& out) {
  std::vector<std::uint8_t> image;
  std::size_t n = 0;
  const ImageCheck check = Decode(file, kDclfMaxText, kDclfHeaderBytes, "DCLF", kClfImageChannelBytes, image, n);
  if (check != ImageCheck::Ok) return check;
  const std::span<const std::uint8_t> bytes(image);
  DclfContent content;
  content.version = image[kVersionAt];
  content.serial = GetTextField(bytes.subspan(kSerialAt, kClfSerialBytes));
  if (content.serial == kDefaultModemSerial) content.serial.clear();
  content.callsign = GetTextField(bytes.subspan(kDclfCallsignAt, kDclfCallsignBytes));
  for (std::size_t i = 0; i < n; ++i) content.channels.push_back(GetChannel(bytes.subspan(kDclfHeaderBytes + i * kClfImageChannelBytes)));
  out = std::move(content);
  return ImageCheck::Ok;
}

}  // namespace tessanlib::frequency
