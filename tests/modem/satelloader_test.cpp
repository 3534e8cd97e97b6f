// The Satel radio's loader against the simulated flash loader on a pty: the image check, the
// capture dialogue, the rate switch, erase and program bookkeeping and the radio's error answers.
#include <gtest/gtest.h>

#include <cstring>

#include "loader_rig.h"
#include "sendrel/loaders/satelfirmwareloader.h"
#include "simulator/lib/modems/simsatelradio.h"

namespace {

using corvel::CSatelFirmwareLoader;
using ferrox::sim::CSimSatelRadio;
using ferrox::test::LoaderRig;
using ferrox::test::Notices;
using ferrox::test::Pattern;
using ferrox::test::TestRadio;
using Bytes = std::vector<std::uint8_t>;
using Pairs = std::vector<std::pair<unsigned, unsigned>>;

using SatelloaderRig = LoaderRig<CSimSatelRadio>;

// The records followed by their CRC, high byte first.
Bytes ImageFile(const Bytes& records) {
  Bytes file = records;
  // The check value comes from the loader's own Crc, so a wrong Crc would go unnoticed by tests
  // that build their images here. The fixed vectors in CrcIsPinnedByVectors cover that.
  const std::uint16_t crc = CSatelFirmwareLoader::Crc(records.data(), records.size());
  file.push_back(static_cast<std::uint8_t>(crc >> 8));
  file.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  return file;
}

// What every good run shows before the data records.
Pairs CaptureAndErase() {
  Pairs pairs{{1, 0}, {1, 25}, {1, 50}, {1, 75}, {1, 100}, {7, 0}};
  // Integer division rounds down: step 1 gives 6, step 2 gives 12, step 3 gives 18 and step 16
  // gives exactly 100. With the six pairs above, a good run shows 22 pairs before the first of
  // stage 4.
  for (unsigned i = 1; i <= 16; ++i) pairs.emplace_back(7, i * 100 / 16);
  return pairs;
}

TEST(SatelLoader, CrcIsPinnedByVectors) {
  struct Case {
    const char* text;
    std::uint16_t crc;
  };
  // Not the common table CRC-16 (which gives 0x514A and 0x29B1): each byte enters after the step.
  const Case cases[] = {{"abc", 0xD278}, {"123456789", 0xA69D}, {"", 0xFFFF}};
  // The empty text has length 0, so its case pins the value Crc starts from, 0xFFFF.
  for (const Case& c : cases) {
    EXPECT_EQ(CSatelFirmwareLoader::Crc(reinterpret_cast<const std::uint8_t*>(c.text), std::strlen(c.text)), c.crc)
        << c.text;
  }
}

TEST(SatelLoader, CheckValueMakesTheRecordSumZero) {
  const Bytes record{'X', 0x01, 0x0F};
  // The sum is 0x58 + 0x01 + 0x0F = 0x68, so the check value is 0x98, and 0x68 + 0x98 = 0x100
  // leaves zero in the low byte.
  EXPECT_EQ(CSatelFirmwareLoader::CheckValue(record), static_cast<std::uint8_t>(0x100 - 'X' - 0x01 - 0x0F));
  // An empty record must give 0: 0x100 - 0 does not fit a byte and wraps.
  EXPECT_EQ(CSatelFirmwareLoader::CheckValue({}), 0);
}

TEST(SatelLoader, OneRecordImageIsOneDataRecordAndStagesAreExact) {
  SatelloaderRig rig;
  const Bytes records = Pattern(132);
  const auto result = rig.Run<CSatelFirmwareLoader>(ImageFile(records));
  ASSERT_EQ(result.code, 0u);
  Pairs expected = CaptureAndErase();
  expected.insert(expected.end(), {{4, 0}, {4, 100}, {8, 100}});
  EXPECT_EQ(result.progress, expected);
  // The notices are derived from the number of progress pairs, here 25. The second argument is
  // false for a run that succeeds and true for the runs in this file that are refused or fail in
  // the capture.
  EXPECT_EQ(result.events, Notices(expected.size(), false));
  EXPECT_EQ(rig.modem.DataRecords(), 1u);
  // The file has 134 bytes but just the 132 record bytes are programmed; the two CRC bytes serve
  // the check of the file and do not reach the flash.
  EXPECT_EQ(rig.modem.Programmed(), records);
  EXPECT_TRUE(rig.modem.Ended());
  Bytes sectors;
  // The order counts as well: sectors 0 to 15 rising, then 0xFF as the seventeenth and last entry.
  for (int i = 0; i < 16; ++i) sectors.push_back(static_cast<std::uint8_t>(i));
  sectors.push_back(0xFF);
  EXPECT_EQ(rig.modem.Erased(), sectors);
  EXPECT_EQ(rig.modem.HostRate(), 38400u);
  // Two commands, "SL%P=1" and "SLFLOEM", 13 characters together, must open the dialogue with
  // nothing between them.
  EXPECT_EQ(rig.modem.Received().substr(0, 13), "SL%P=1SLFLOEM");
}

TEST(SatelLoader, ProgressIsTheShareOfImageBytesSent) {
  SatelloaderRig rig;
  const Bytes records = Pattern(3 * 132);
  const auto result = rig.Run<CSatelFirmwareLoader>(ImageFile(records));
  ASSERT_EQ(result.code, 0u);
  // Three records make 396 bytes, so the shares are 132 * 100 / 396 = 33, then 66, then 100. The
  // CRC bytes are not part of the total.
  const Pairs tail(result.progress.end() - 5, result.progress.end());
  EXPECT_EQ(tail, (Pairs{{4, 0}, {4, 33}, {4, 66}, {4, 100}, {8, 100}}));
  EXPECT_EQ(rig.modem.Programmed(), records);
}

TEST(SatelLoader, BadFilesAreRefusedBeforeTheRadioIsAddressed) {
  Bytes badCrc = ImageFile(Pattern(132));
  // Flipping one bit of the CRC's low byte keeps the length at a valid 134 bytes, so the CRC
  // comparison alone can refuse this file.
  badCrc.back() ^= 1;
  struct Case {
    const char* name;
    Bytes file;
  };
  // A valid length is a multiple of 132 plus 2. The first two files miss that by their length. "no
  // record" is just the bytes FF FF, the correct CRC of nothing, so it has to be refused for
  // having no records.
  const Case cases[] = {
      {"132 bytes", Pattern(132)},
      {"135 bytes", Pattern(135)},
      {"wrong CRC", badCrc},
      {"no record", ImageFile({})},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    // A new rig for each file keeps the read count below from carrying over between cases.
    SatelloaderRig rig;
    const auto result = rig.Run<CSatelFirmwareLoader>(c.file);
    EXPECT_EQ(result.code, 6u) << c.name;
    EXPECT_TRUE(result.pyrelo) << c.name;
    EXPECT_TRUE(result.progress.empty()) << c.name;
    EXPECT_EQ(result.events, Notices(0, true)) << c.name;
    EXPECT_EQ(rig.modem.ReadCount(), 0u) << c.name;
  }
}

TEST(SatelLoader, CaptureFailures) {
  struct Case {
    const char* name;
    std::string firstAnswer;
    std::string id;
    std::uint32_t code;
    Pairs progress;
    std::uint64_t atLeastMs;  // how long the run took on the test clock
  };
  // Each case breaks one step. The refused first answer ends the run at once with 4. The other two
  // wait out the five seconds and differ in the code: 2 when some other text came, 3 when nothing
  // did.
  const Case cases[] = {
      {"first answer not OK", "NO", "H8_ORVA35W", 4, {{1, 0}}, 0},
      {"another flash loader", "OK", "\r\nFlash loader v3.1 H8_OTHER1\r\n", 2, {{1, 0}, {1, 25}, {1, 50}}, 5000},
      {"silence after the id request", "OK", "", 3, {{1, 0}, {1, 25}, {1, 50}}, 5000},
  };
  for (const Case& c : cases) {
    CSimSatelRadio::Options options;
    options.firstAnswer = c.firstAnswer;
    options.id = c.id;
    SatelloaderRig rig(options);
    const std::uint64_t start = rig.clock->NowMs();
    const auto result = rig.Run<CSatelFirmwareLoader>(ImageFile(Pattern(132)));
    const std::uint64_t took = rig.clock->NowMs() - start;
    EXPECT_EQ(result.code, c.code) << c.name;
    EXPECT_TRUE(result.pyrelo) << c.name;
    EXPECT_EQ(result.progress, c.progress) << c.name;
    EXPECT_EQ(result.events, Notices(c.progress.size(), true)) << c.name;
    // Five seconds after the radio's last byte, and no more.
    EXPECT_GE(took, c.atLeastMs) << c.name;
    // The upper limit matters as much as the lower one: a refused first answer must end within 100
    // ms instead of waiting for a timeout.
    EXPECT_LT(took, c.atLeastMs + 100) << c.name;
    // The capture fails before the rate switch, so the port is at 9600, unlike the runs below that
    // fail while erasing or programming.
    EXPECT_EQ(rig.modem.HostRate(), 9600u) << c.name;
  }
}

TEST(SatelLoader, RadioErrorAnswers) {
  struct Case {
    const char* name;
    int eraseAt;
    int programAt;
    std::uint8_t error;
    std::uint32_t code;
    unsigned stage;  // where the run stopped
  };
  // A position of -1 means no fault in that phase. The same answer byte can mean different codes
  // by phase: 0x29 gives 1 while erasing but 4 while programming, whereas 0x11 gives 7 in both.
  const Case cases[] = {
      {"erase checksum", 3, -1, 0x11, 7, 7}, {"erase 0x29", 0, -1, 0x29, 1, 7},
      {"erase 0x51", 16, -1, 0x51, 1, 7},    {"erase other", 5, -1, 0x42, 4, 7},
      {"program error", -1, 1, 0x53, 5, 4},  {"program checksum", -1, 0, 0x11, 7, 4},
      {"program other", -1, 0, 0x29, 4, 4},
  };
  for (const Case& c : cases) {
    CSimSatelRadio::Options options;
    options.eraseFaultAt = c.eraseAt;
    options.programFaultAt = c.programAt;
    // Both fields get the same byte; the fault position that is not -1 decides which of them is
    // used.
    options.eraseError = c.error;
    options.programError = c.error;
    SatelloaderRig rig(options);
    // Two records are needed because one case puts its fault at program position 1, the second
    // record.
    const auto result = rig.Run<CSatelFirmwareLoader>(ImageFile(Pattern(2 * 132)));
    EXPECT_EQ(result.code, c.code) << c.name;
    EXPECT_TRUE(result.pyrelo) << c.name;
    ASSERT_FALSE(result.progress.empty()) << c.name;
    EXPECT_EQ(result.progress.back().first, c.stage) << c.name;
    EXPECT_EQ(result.events.back(), corvel::IFirmwareLoader::EVENT_THREAD_ENDED) << c.name;
    // Left in its flash loader at 38400: the loader cannot bring it back.
    EXPECT_TRUE(rig.modem.InLoader()) << c.name;
    EXPECT_EQ(rig.modem.HostRate(), 38400u) << c.name;
  }
}

TEST(SatelLoader, AFlashLoaderThatNeverHearsItsRateTimesOut) {
  CSimSatelRadio::Options options;
  // The host goes on to 38400 while the simulated flash loader uses 19200, so the two cannot
  // understand each other after the switch.
  options.loaderRate = 19200;
  SatelloaderRig rig(options);
  const auto result = rig.Run<CSatelFirmwareLoader>(ImageFile(Pattern(132)));
  EXPECT_EQ(result.code, 1460u);
  EXPECT_FALSE(result.pyrelo);
  // Stage 1 stops at 75: its last step, 100, is shown only once the flash loader has been heard at
  // the new rate.
  EXPECT_EQ(result.progress.back(), std::make_pair(1u, 75u));
}

}  // namespace
