// The Bluetooth module's loader against the simulated CC254x boot loader on a pty: the frames on
// the wire, the flash it assembles, the stages, and every way the exchange can fail.
#include <gtest/gtest.h>

#include "loader_rig.h"
#include "sendrel/loaders/bootloaderframe.h"
#include "sendrel/loaders/cc2541firmwareloader.h"
#include "simulator/lib/modems/simbootloader.h"

namespace {

using corvel::CBootLoaderFrame;
using corvel::CCC2541FirmwareLoader;
using ferrox::sim::CSimBootLoader;
using ferrox::sim::CSimBootLoaderCore;
using ferrox::test::LoaderRig;
using ferrox::test::Notices;
using ferrox::test::Pattern;
using ferrox::test::TestRadio;
using Bytes = std::vector<std::uint8_t>;
using Pairs = std::vector<std::pair<unsigned, unsigned>>;

using Cc2541loaderRig = LoaderRig<CSimBootLoader>;

TEST(BootLoaderFrame, HandshakeAndItsAnswerAreTheKnownBytes) {
  Bytes frame;
  ASSERT_TRUE(CBootLoaderFrame::Build(CBootLoaderFrame::CMD_HANDSHAKE, {}, frame));
  EXPECT_EQ(frame, (Bytes{0xFE, 0x00, 0x4D, 0x04, 0x49}));
  std::uint8_t command = 0;
  Bytes data;
  EXPECT_EQ(CBootLoaderFrame::Parse({0xFE, 0x01, 0x4D, 0x84, 0x00, 0xC8}, command, data),
            CBootLoaderFrame::PARSE_COMPLETE);
  EXPECT_EQ(command, 0x84);
  EXPECT_EQ(data, Bytes{0x00});
}

TEST(BootLoaderFrame, BuilderRefusesMoreThan250DataBytes) {
  Bytes frame{1, 2, 3};
  EXPECT_TRUE(CBootLoaderFrame::Build(0x01, Bytes(250), frame));
  EXPECT_EQ(frame.size(), 255u);
  Bytes untouched{1, 2, 3};
  EXPECT_FALSE(CBootLoaderFrame::Build(0x01, Bytes(251), untouched));
  EXPECT_EQ(untouched, (Bytes{1, 2, 3}));
}

TEST(BootLoaderFrame, ParserCases) {
  struct Case {
    const char* name;
    Bytes buffer;
    CBootLoaderFrame::EParse result;
  };
  Bytes full255(260, 0);
  full255[0] = 0xFE;
  full255[1] = 0xFF;
  full255[2] = 0x4D;
  const Case cases[] = {
      {"empty", {}, CBootLoaderFrame::PARSE_INCOMPLETE},
      {"start only", {0xFE}, CBootLoaderFrame::PARSE_INCOMPLETE},
      {"garbage first", {0x00, 0xFE}, CBootLoaderFrame::PARSE_NO_START},
      {"no marker", {0xFE, 0x00, 0x4C}, CBootLoaderFrame::PARSE_NO_START},
      {"header only", {0xFE, 0x01, 0x4D, 0x84}, CBootLoaderFrame::PARSE_INCOMPLETE},
      {"wrong check", {0xFE, 0x01, 0x4D, 0x84, 0x00, 0xC9}, CBootLoaderFrame::PARSE_BAD_CHECK},
      {"length 255 waits for 260 bytes", Bytes(full255.begin(), full255.end() - 1), CBootLoaderFrame::PARSE_INCOMPLETE},
      {"trailing bytes stay", {0xFE, 0x00, 0x4D, 0x04, 0x49, 0xFE}, CBootLoaderFrame::PARSE_COMPLETE},
  };
  for (const Case& c : cases) {
    std::uint8_t command = 0xAA;
    Bytes data{9};
    EXPECT_EQ(CBootLoaderFrame::Parse(c.buffer, command, data), c.result) << c.name;
  }
}

TEST(Cc2541Loader, ImageArrivesByAddressAndStagesAreExact) {
  Cc2541loaderRig rig;
  const Bytes image = Pattern(128);
  const auto result = rig.Run<CCC2541FirmwareLoader>(image);
  EXPECT_EQ(result.code, 0u);
  EXPECT_EQ(result.progress, (Pairs{{1, 0}, {3, 0}, {3, 50}, {3, 100}, {8, 100}}));
  EXPECT_EQ(result.events, Notices(5, false));
  EXPECT_EQ(rig.modem.Flash(), image);
  EXPECT_TRUE(rig.modem.Enabled());
  EXPECT_EQ(rig.modem.HostRate(), 115200u);
}

TEST(Cc2541Loader, A130ByteImageIsThreeWritesAtAddresses0_16_32) {
  Cc2541loaderRig rig;
  const Bytes image = Pattern(130);
  ASSERT_EQ(rig.Run<CCC2541FirmwareLoader>(image).code, 0u);
  const auto requests = rig.modem.Requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests.front().command, CBootLoaderFrame::CMD_HANDSHAKE);
  EXPECT_EQ(requests.back().command, CBootLoaderFrame::CMD_ENABLE);
  const std::size_t sizes[] = {64, 64, 2};
  const std::uint8_t addresses[] = {0, 16, 32};
  for (int i = 0; i < 3; ++i) {
    const auto& write = requests[1 + i];
    EXPECT_EQ(write.command, CBootLoaderFrame::CMD_WRITE);
    ASSERT_EQ(write.data.size(), 2 + sizes[i]);
    EXPECT_EQ(write.data[0], addresses[i]);
    EXPECT_EQ(write.data[1], 0);
  }
  // On the wire: the handshake's 5 bytes, then a full write of 71 bytes with length byte 0x42.
  const std::string wire = rig.modem.Received();
  ASSERT_GE(wire.size(), 5u + 71u);
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 5), (Bytes{0xFE, 0x00, 0x4D, 0x04, 0x49}));
  EXPECT_EQ(static_cast<std::uint8_t>(wire[5]), 0xFE);
  EXPECT_EQ(static_cast<std::uint8_t>(wire[6]), 0x42);
  EXPECT_EQ(static_cast<std::uint8_t>(wire[5 + 71]), 0xFE);  // the next frame starts after 71 bytes
  EXPECT_EQ(static_cast<std::uint8_t>(wire[5 + 71 + 4]), 0x10);
  EXPECT_EQ(rig.modem.Flash(), image);
}

TEST(Cc2541Loader, GarbageAndSplitAnswersAreAssembled) {
  CSimBootLoader::Options options;
  // Bytes that look like a start but lack the marker two bytes later.
  options.faults.garbage = std::string("\x00\xFE\x13\x00\x4D\xFE", 6);
  options.piece = 2;
  Cc2541loaderRig rig(options);
  const Bytes image = Pattern(200);
  EXPECT_EQ(rig.Run<CCC2541FirmwareLoader>(image).code, 0u);
  EXPECT_EQ(rig.modem.Flash(), image);
}

TEST(Cc2541Loader, FailuresKeepTheirStageAndEndWith9Then8) {
  struct Case {
    const char* name;
    CSimBootLoaderCore::EFault fault;
    std::uint8_t command;
    unsigned times;
    std::uint32_t code;
    Pairs progress;
    std::size_t requests;  // what the boot loader got
  };
  const Case cases[] = {
      {"wrong check byte with tries left", CSimBootLoaderCore::FAULT_BAD_CHECK, 0x04, 1, 7, {{1, 0}}, 1},
      {"five silent tries", CSimBootLoaderCore::FAULT_SILENT, 0x04, 5, 3, {{1, 0}}, 5},
      {"four silent tries then an answer", CSimBootLoaderCore::FAULT_SILENT, 0x01, 4, 0,
       {{1, 0}, {3, 0}, {3, 100}, {8, 100}}, 7},
      {"non-zero status", CSimBootLoaderCore::FAULT_STATUS, 0x01, 1, 4, {{1, 0}, {3, 0}}, 2},
      {"enable refused", CSimBootLoaderCore::FAULT_STATUS, 0x03, 1, 4, {{1, 0}, {3, 0}, {3, 100}}, 3},
  };
  for (const Case& c : cases) {
    CSimBootLoader::Options options;
    options.faults.fault = c.fault;
    options.faults.command = c.command;
    options.faults.times = c.times;
    Cc2541loaderRig rig(options);
    const std::uint64_t start = rig.clock->NowMs();
    const auto result = rig.Run<CCC2541FirmwareLoader>(Pattern(64));
    EXPECT_EQ(result.code, c.code) << c.name;
    EXPECT_EQ(result.pyrelo, c.code != 0) << c.name;
    EXPECT_EQ(result.progress, c.progress) << c.name;
    EXPECT_EQ(result.events, Notices(c.progress.size(), c.code != 0)) << c.name;
    EXPECT_EQ(rig.modem.Requests().size(), c.requests) << c.name;
    if (c.fault == CSimBootLoaderCore::FAULT_SILENT) {
      // Each silent try ends after 10,000 ms without a byte.
      EXPECT_GE(rig.clock->NowMs() - start, c.times * 10000ull) << c.name;
      EXPECT_LT(rig.clock->NowMs() - start, c.times * 10000ull + 1000) << c.name;
    }
  }
}

TEST(Cc2541Loader, AnswersRepeatedLateAfterTheNextRequestAreSkipped) {
  // Each earlier command's answer comes once more, in front of the next command's own answer.
  for (const std::uint8_t command : {std::uint8_t{0x04}, std::uint8_t{0x01}}) {
    CSimBootLoader::Options options;
    options.faults.fault = CSimBootLoaderCore::FAULT_LATE_REPEAT;
    options.faults.command = command;
    Cc2541loaderRig rig(options);
    const Bytes image = Pattern(200);
    const auto result = rig.Run<CCC2541FirmwareLoader>(image);
    EXPECT_EQ(result.code, 0u) << int(command);
    EXPECT_EQ(rig.modem.Flash(), image) << int(command);
    EXPECT_TRUE(rig.modem.Enabled()) << int(command);
  }
}

TEST(Cc2541Loader, RefusedImagesSendNothing) {
  struct Case {
    const char* name;
    std::size_t size;
  };
  const Case cases[] = {{"empty", 0}, {"beyond the 16-bit address", CBootLoaderFrame::kMaxImage + 1}};
  for (const Case& c : cases) {
    Cc2541loaderRig rig;
    const auto result = rig.Run<CCC2541FirmwareLoader>(Bytes(c.size, 0x55));
    EXPECT_EQ(result.code, 6u) << c.name;
    EXPECT_TRUE(result.pyrelo) << c.name;
    EXPECT_TRUE(result.progress.empty()) << c.name;
    EXPECT_EQ(rig.modem.ReadCount(), 0u) << c.name;
  }
}

}  // namespace
