// The dealer and country file images as bytes: goldens, the largest file, the text fields cut
// at whole characters, and every read check failing on its own.
#include <gtest/gtest.h>

#include <functional>

#include "frequency/editor_rig.h"
#include "tessanlib/modems/frequency/CcfImage.h"
#include "tessanlib/modems/frequency/DcfImage.h"

namespace tessanlib::frequency {
namespace {

using testing::Bytes;
using testing::Hex;

const DCF_CHANNEL k4335{433500000, 0, 0, 30};

TEST(DcfImage, GoldensOfAnEmptyListAndOfOneChannel) {
  EXPECT_EQ(Hex(Bytes(BuildDcfImage(L"", {}))), "44434647" "0000" "0000" + std::string(64, '0') + "64076806");
  const DCF_CHANNEL one[] = {k4335};
  EXPECT_EQ(Hex(Bytes(BuildDcfImage(L"TEST", one))),
            "44434647" "0000" "0100" "54455354" + std::string(56, '0') + "60AFD619" "0000" "00" "1E" "C4119930");
  std::vector<DCF_CHANNEL> full(kDcfMaxChannels, k4335);
  EXPECT_EQ(BuildDcfImage(L"X", full).size(), 556u);
  full.push_back(k4335);
  EXPECT_THROW(BuildDcfImage(L"X", full), pellard::CWinException);
}

TEST(DcfImage, ChannelsAndCallsignReadBackAndTextIsCutAtAWholeCharacter) {
  const std::vector<DCF_CHANNEL> channels = {k4335, {400012500, 0x1234, 2, -3}, {470000000, 0, 7, 23}};
  DcfContent read;
  ASSERT_EQ(ParseDcfImage(BuildDcfImage(L"Base 7", channels), read), ImageCheck::Ok);
  EXPECT_EQ(read.channels, channels);
  EXPECT_EQ(read.callsign, L"Base 7");
  const pellard::ustring exact(32, L'A');
  ASSERT_EQ(ParseDcfImage(BuildDcfImage(exact, {}), read), ImageCheck::Ok);
  EXPECT_EQ(read.callsign, exact);
  // 31 letters and a two-byte letter: the letter does not fit and is left out whole.
  const pellard::ustring accented = pellard::ustring(31, L'B') + L"\u00e9";
  const auto image = BuildDcfImage(accented, {});
  EXPECT_EQ(image[8 + 31], 0u);
  ASSERT_EQ(ParseDcfImage(image, read), ImageCheck::Ok);
  EXPECT_EQ(read.callsign, pellard::ustring(31, L'B'));
}

TEST(DcfImage, EachReadCheckFailsOnItsOwn) {
  const DCF_CHANNEL one[] = {k4335};
  const std::vector<std::uint8_t> good = BuildDcfImage(L"TEST", one);
  const std::vector<DCF_CHANNEL> full(kDcfMaxChannels, k4335);
  const std::vector<std::uint8_t> largest = BuildDcfImage(L"TEST", full);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> change;
    const std::vector<std::uint8_t>* from;
    ImageCheck expected;
  } cases[] = {
      {"557 bytes", [](auto& b) { b.push_back(0); }, &largest, ImageCheck::Length},
      {"count 65", [](auto& b) { b[6] = 65; }, &largest, ImageCheck::Count},
      {"magic", [](auto& b) { b[3] = 'X'; }, &good, ImageCheck::Magic},
      {"one flipped bit", [](auto& b) { b[41] ^= 0x10; }, &good, ImageCheck::Crc},
      {"cut short", [](auto& b) { b.resize(48); }, &good, ImageCheck::Crc},
      {"the largest", [](auto&) {}, &largest, ImageCheck::Ok},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = *c.from;
    c.change(bytes);
    DcfContent read{L"kept", {}};
    EXPECT_EQ(ParseDcfImage(bytes, read), c.expected) << c.what;
    if (c.expected != ImageCheck::Ok) {
      EXPECT_EQ(read.callsign, L"kept") << c.what;
    }
  }
}

TEST(CcfImage, GoldensOfAFreshImageAndOfOneBand) {
  CCF_IMAGE image;
  const auto fresh = SealCcfImage(image);
  EXPECT_EQ(Hex(Bytes(fresh)), "43434647" + std::string(136, '0') + "7D453CA3");
  EXPECT_EQ(image.crc, 0xA33C457Du);
  image.bands[0] = {430000000, 440000000, 3, {}, 30};
  EXPECT_EQ(Hex(Bytes(SealCcfImage(image))).substr(144), "773A9464");
  CCF_IMAGE read;
  ASSERT_EQ(ParseCcfImage(SealCcfImage(image), read), ImageCheck::Ok);
  EXPECT_EQ(read, image);
}

TEST(CcfImage, EachReadCheckFailsOnItsOwnAndOddBandsAreKept) {
  CCF_IMAGE odd;
  odd.reserved = {1, 2, 3, 4};
  odd.bands[2] = {450000000, 440000000, 0x80, {9, 8, 7}, -5};
  const std::vector<std::uint8_t> good = SealCcfImage(odd);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> change;
    ImageCheck expected;
  } cases[] = {
      {"75 bytes", [](auto& b) { b.pop_back(); }, ImageCheck::Length},
      {"77 bytes", [](auto& b) { b.push_back(0); }, ImageCheck::Length},
      {"magic", [](auto& b) { b[0] = 'D'; }, ImageCheck::Magic},
      {"one flipped bit", [](auto& b) { b[50] ^= 1; }, ImageCheck::Crc},
      {"unchanged", [](auto&) {}, ImageCheck::Ok},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.change(bytes);
    CCF_IMAGE read;
    EXPECT_EQ(ParseCcfImage(bytes, read), c.expected) << c.what;
    if (c.expected == ImageCheck::Ok) {
      EXPECT_EQ(read, odd);
      EXPECT_EQ(SealCcfImage(read), good) << "saved back unchanged";
    }
  }
}

}  // namespace
}  // namespace tessanlib::frequency
