// The light radio's band and channel files as text: goldens, the default serial, the text
// fields, the version rule, the spacing table with its grids and warnings, the fit of the
// default channel, and every read check failing on its own.
#include <gtest/gtest.h>

#include <functional>

#include "frequency/editor_rig.h"
#include "tessanlib/modems/frequency/ClfImage.h"

namespace tessanlib::frequency {
namespace {

using testing::Bytes;

const CLF_CHANNEL kDefault{435000000, kClfFreeChannelScan, 0, 30};
const RCLF_BAND kBand{430000000, 440000000, 0x03, {}, 30};

std::vector<std::uint8_t> FileOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(FrequencyRclfImage, TheGoldenText) {
  const RclfContent content{1, L"", kDefault, {kBand}};
  const auto image = BuildRclfImage(content);
  ASSERT_EQ(image.size(), 50u);
  const std::string text = ClfText(image);
  EXPECT_EQ(text, "52434C460101" + std::string(32, '0') + "C092ED190080001E8047A11900DE391A030000000000001EFC883BD7");
  RclfContent read;
  ASSERT_EQ(ParseRclfFile(FileOf(text), read), ImageCheck::Ok);
  EXPECT_EQ(read.defaultChannel, kDefault);
  EXPECT_EQ(read.bands, content.bands);
  EXPECT_EQ(read.serial, L"");
}

TEST(FrequencyDclfImage, TheGoldenTextCarriesTheDefaultSerialAndReadsBackWithAnEmptyOne) {
  const std::string text = ClfText(BuildDclfImage(DclfContent{}));
  EXPECT_EQ(text, "44434C46010046585230303030303030303031" + std::string(70, '0') + "AE037006");
  DclfContent read{1, L"x", L"y", {{1, 1, 1, 1}}};
  ASSERT_EQ(ParseDclfFile(FileOf(text), read), ImageCheck::Ok);
  EXPECT_EQ(read.serial, L"");
  EXPECT_EQ(read.callsign, L"");
  EXPECT_TRUE(read.channels.empty());
}

TEST(FrequencyDclfImage, FieldsVersionAndTheReaderTakingLowerCaseAndOneLineEnd) {
  DclfContent content{1, L"SN-1234567890ABC", pellard::ustring(32, L'C'), {{470000001, 0x8000, 4, 24}}};
  std::string text = ClfText(BuildDclfImage(content));
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  DclfContent read;
  ASSERT_EQ(ParseDclfFile(FileOf(text + "\r\n"), read), ImageCheck::Ok);
  EXPECT_EQ(read.version, 3) << "a channel above 470 MHz";
  EXPECT_EQ(read.serial, content.serial);
  EXPECT_EQ(read.callsign, content.callsign);
  EXPECT_EQ(read.channels, content.channels);
  content.channels[0].frequency = 470000000;
  EXPECT_EQ(BuildDclfImage(content)[4], 1);
  // A serial longer than its field is cut at a whole character.
  content.serial = pellard::ustring(15, L'S') + L"\u00e9";
  ASSERT_EQ(ParseDclfFile(FileOf(ClfText(BuildDclfImage(content))), read), ImageCheck::Ok);
  EXPECT_EQ(read.serial, pellard::ustring(15, L'S'));
  EXPECT_THROW(BuildDclfImage(DclfContent{1, L"", L"", std::vector<CLF_CHANNEL>(256)}), pellard::CWinException);
}

TEST(FrequencyRclfImage, VersionThreeForABandEdgeAboveFourSeventy) {
  RclfContent content{1, L"", kDefault, {kBand, {460000000, 470000001, 1, {}, 30}}};
  EXPECT_EQ(BuildRclfImage(content)[4], 3);
  content.bands[1].end = 470000000;
  EXPECT_EQ(BuildRclfImage(content)[4], 1);
}

TEST(FrequencyClfSpacing, GridsWarningsAndTexts) {
  EXPECT_EQ(ClfSpacingText(0), L"25.0");
  EXPECT_EQ(ClfSpacingText(4), L"6.25");
  EXPECT_EQ(ClfSpacingText(5), L"");
  const struct {
    std::uint32_t hz;
    int code;
    bool grid, warning;
  } cases[] = {
      {400006250, 0, true, true},   {400006250, 1, true, true},  {400001563, 4, false, true},
      {400003125, 4, true, true},   {400006250, 4, true, false}, {400025000, 0, true, false},
      {470000001, 9, true, true},   {470000000, 2, true, false}, {400002500, 3, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OnClfGrid(c.hz, c.code), c.grid) << c.hz << " code " << c.code;
    EXPECT_EQ(ClfChannelNeedsWarning(c.hz, c.code), c.warning) << c.hz << " code " << c.code;
  }
}

TEST(FrequencyRclfImage, TheDefaultChannelFitsABandOnItsEdgesWithinItsPowerAndAtItsSpacing) {
  const struct {
    const char* what;
    CLF_CHANNEL channel;
    bool fits;
  } cases[] = {
      {"first frequency", {430000000, 0, 0, 30}, true},
      {"last frequency", {440000000, 0, 1, 30}, true},
      {"below", {429999999, 0, 0, 30}, false},
      {"above", {440000001, 0, 0, 30}, false},
      {"power equal", {435000000, 0, 0, 30}, true},
      {"one dBm more", {435000000, 0, 0, 31}, false},
      {"spacing not in the mask", {435000000, 0, 2, 20}, false},
      {"unknown spacing", {435000000, 0, 7, 20}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ChannelFitsBand(c.channel, kBand), c.fits) << c.what;
}

// Rewrites one image byte and, unless told otherwise, reseals the image.
std::string Changed(std::vector<std::uint8_t> image, std::size_t at, std::uint8_t value, bool reseal) {
  image[at] = value;
  if (reseal) SealImage(image);
  return ClfText(image);
}

TEST(FrequencyClfImage, EachReadCheckFailsOnItsOwn) {
  const auto rclf = BuildRclfImage(RclfContent{1, L"", kDefault, {kBand}});
  const auto dclf = BuildDclfImage(DclfContent{1, L"", L"CALL", {kDefault}});
  struct Case {
    const char* what;
    std::string text;
    bool isRclf;
    ImageCheck expected;
  } cases[] = {
      {"not hexadecimal", ClfText(rclf).replace(3, 1, "G"), true, ImageCheck::NotHex},
      {"odd length", ClfText(rclf).substr(1), true, ImageCheck::NotHex},
      {"33 bytes", ClfText(std::span(rclf).first(33)), true, ImageCheck::Length},
      {"57 bytes", ClfText(std::span(dclf).first(57)), false, ImageCheck::Length},
      {"version 4", Changed(rclf, 4, 4, true), true, ImageCheck::Version},
      {"version 4", Changed(dclf, 4, 4, true), false, ImageCheck::Version},
      {"wrong magic", Changed(rclf, 0, 'X', true), true, ImageCheck::Magic},
      {"wrong magic", Changed(dclf, 1, 'X', true), false, ImageCheck::Magic},
      {"count", Changed(rclf, 5, 2, true), true, ImageCheck::Count},
      {"count", Changed(dclf, 5, 0, true), false, ImageCheck::Count},
      {"flipped bit", Changed(rclf, 40, rclf[40] ^ 0x04, false), true, ImageCheck::Crc},
      {"flipped bit", Changed(dclf, 57, dclf[57] ^ 0x80, false), false, ImageCheck::Crc},
      {"version 0", Changed(rclf, 4, 0, true), true, ImageCheck::Ok},
      {"version 2", Changed(dclf, 4, 2, true), false, ImageCheck::Ok},
      {"version 3", Changed(rclf, 4, 3, true), true, ImageCheck::Ok},
      {"too long a file", std::string(kDclfMaxText + 1, '0'), false, ImageCheck::Length},
  };
  for (const auto& c : cases) {
    if (c.isRclf) {
      RclfContent read;
      read.serial = L"kept";
      EXPECT_EQ(ParseRclfFile(FileOf(c.text), read), c.expected) << "rclf " << c.what;
      if (c.expected != ImageCheck::Ok) {
        EXPECT_EQ(read.serial, L"kept");
      }
    } else {
      DclfContent read;
      EXPECT_EQ(ParseDclfFile(FileOf(c.text), read), c.expected) << "dclf " << c.what;
    }
  }
}

}  // namespace
}  // namespace tessanlib::frequency
