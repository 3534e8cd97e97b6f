// The Soren radio's loader against the simulated ArWest radio on a pty: the start text, the XMODEM
// packets as the radio checks them, the storing texts and the silences.
#include <gtest/gtest.h>

#include <algorithm>

#include "loader_rig.h"
#include "sendrel/loaders/loadertable.h"
#include "sendrel/loaders/sorenfirmwareloader.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"

namespace {

using corvel::CSorenFirmwareLoader;
using ferrox::sim::CSimArWestRadio;
using ferrox::test::LoaderRig;
using ferrox::test::Notices;
using ferrox::test::Pattern;
using ferrox::test::TestRadio;
using Bytes = std::vector<std::uint8_t>;
using Pairs = std::vector<std::pair<unsigned, unsigned>>;

using SorenloaderRig = LoaderRig<CSimArWestRadio>;

// The radio as the loader finds it: in command mode, the modem already open.
CSimArWestRadio::Options Loading() {
  CSimArWestRadio::Options options;
  options.commandMode = true;
  return options;
}

std::uint8_t Sum(const std::string& packet) {
  std::uint8_t sum = 0;
  // Bytes 3 to 130 are the 128 data bytes; the start byte, the number and its complement are left
  // out, and the sum itself stands at 131. The cast to unsigned matters where char is signed, and
  // the total wraps modulo 256. The packet must hold at least 131 bytes, so the caller asserts its
  // size first.
  for (std::size_t i = 3; i < 131; ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(packet[i]));
  return sum;
}

TEST(SorenLoader, A300ByteImageIsThreePacketsAndStagesAreExact) {
  SorenloaderRig rig(Loading());
  const Bytes image = Pattern(300);
  const auto result = rig.Run<CSorenFirmwareLoader>(image);
  ASSERT_EQ(result.code, 0u);
  // The shares count image bytes, not padded ones: 128 * 100 / 300 = 42, 256 * 100 / 300 = 85, and
  // the last packet ends at 100 although 384 bytes went out. Stages 6, 7 and 3 then come from the
  // radio's storing texts, in that order.
  const Pairs expected{{1, 0}, {4, 0}, {4, 42}, {4, 85}, {4, 100}, {6, 0}, {7, 0}, {3, 0}, {8, 100}};
  EXPECT_EQ(result.progress, expected);
  EXPECT_EQ(result.events, Notices(expected.size(), false));
  EXPECT_EQ(rig.modem.Received().substr(0, 12), "XMOD IMAGE\r\n");
  const auto packets = rig.modem.Packets();
  ASSERT_EQ(packets.size(), 3u);
  for (std::size_t i = 0; i < packets.size(); ++i) {
    ASSERT_EQ(packets[i].size(), 132u);
    EXPECT_EQ(packets[i][0], 0x01);
    EXPECT_EQ(static_cast<std::uint8_t>(packets[i][1]), i + 1);
    // The third byte is the complement of the number: packet 1 carries 254, packet 2 carries 253,
    // so the two bytes always add up to 255.
    EXPECT_EQ(static_cast<std::uint8_t>(packets[i][2]), 254 - i);
    EXPECT_EQ(static_cast<std::uint8_t>(packets[i][131]), Sum(packets[i]));
  }
  // The last packet: 44 image bytes and 84 bytes of 0x1A.
  const std::string received = rig.modem.Image();
  EXPECT_EQ(received.substr(0, 300), std::string(image.begin(), image.end()));
  EXPECT_EQ(received.substr(300), std::string(84, '\x1A'));
  EXPECT_EQ(rig.modem.Eots(), 1u);
}

TEST(SorenLoader, TheStartTextInPiecesIsStillRecognised) {
  CSimArWestRadio::Options options = Loading();
  // The start text arrives in short pieces, so the loader has to join what it reads before it
  // compares; matching each read alone would miss it.
  options.readyPiece = 5;
  SorenloaderRig rig(options);
  EXPECT_EQ(rig.Run<CSorenFirmwareLoader>(Pattern(128)).code, 0u);
}

TEST(SorenLoader, NakBringsTheSamePacketWithTheSameNumber) {
  struct Case {
    const char* name;
    unsigned times;
    std::uint32_t code;
    std::size_t arrivals;  // of packet 2
  };
  // Nine refusals still succeed because the tenth sending is accepted. Ten refusals also mean ten
  // arrivals: the tenth NAK ends the run and there is no eleventh sending.
  const Case cases[] = {
      {"once", 1, 0, 2},
      {"nine times", 9, 0, 10},
      {"for ever: ten NAKs in a row end it", CSimArWestRadio::kForever, 1359, 10},
  };
  for (const Case& c : cases) {
    CSimArWestRadio::Options options = Loading();
    // The position counts from 0, so this refuses the second packet, the one that carries number
    // 2.
    options.nakPacket = 1;
    options.nakTimes = c.times;
    SorenloaderRig rig(options);
    const Bytes image = Pattern(3 * 128);
    const auto result = rig.Run<CSorenFirmwareLoader>(image);
    EXPECT_EQ(result.code, c.code) << c.name;
    const auto packets = rig.modem.Packets();
    // Whole packets are compared, with number, data and checksum, so a repeat sent under a new
    // number would not be counted.
    const auto second = std::count(packets.begin(), packets.end(), packets.at(1));
    EXPECT_EQ(static_cast<std::size_t>(second), c.arrivals) << c.name;
    for (const auto& p : packets) {
      if (p == packets[1]) {
        EXPECT_EQ(p[1], 2) << c.name;
      }
    }
    if (c.code == 0) {
      EXPECT_EQ(rig.modem.Image(), std::string(image.begin(), image.end())) << c.name;
    } else {
      // Of 384 bytes just the first 128 were accepted, and 128 * 100 / 384 = 33. Refused sendings
      // must not move the progress.
      EXPECT_EQ(result.progress.back(), std::make_pair(4u, 33u)) << c.name;
    }
  }
}

TEST(SorenLoader, Packet256CarriesNumber0) {
  SorenloaderRig rig(Loading());
  // 257 packets are the fewest that show the number wrapping and going on: 255, then 0 with
  // complement 255, then 1. The length is a multiple of 128, so there is no padding and the image
  // can be compared whole.
  const Bytes image = Pattern(257 * 128);
  ASSERT_EQ(rig.Run<CSorenFirmwareLoader>(image).code, 0u);
  const auto packets = rig.modem.Packets();
  ASSERT_EQ(packets.size(), 257u);
  EXPECT_EQ(static_cast<std::uint8_t>(packets[254][1]), 255);
  EXPECT_EQ(static_cast<std::uint8_t>(packets[255][1]), 0);
  EXPECT_EQ(static_cast<std::uint8_t>(packets[255][2]), 255);
  EXPECT_EQ(static_cast<std::uint8_t>(packets[256][1]), 1);
  EXPECT_EQ(rig.modem.Image(), std::string(image.begin(), image.end()));
}

TEST(SorenLoader, MarkersCountInTheOrderTheyStand) {
  struct Case {
    const char* name;
    std::vector<CSimArWestRadio::Step> timeline;
    Pairs after;  // the progress after the upload
  };
  // Progress follows the order of the texts, not a fixed order of stages, and stages whose text
  // never comes are left out. "Storing Data" and "Writing to flash" both show as stage 3. "@00"
  // alone is enough to finish, and it too may be split between reads.
  const Case cases[] = {
      {"all in one read", {{100, "Saving File\r\nErasing Flash\r\nStoring Data\r\n@00\r\n"}}, {{6, 0}, {7, 0}, {3, 0}, {8, 100}}},
      {"@00 with Saving File", {{100, "Saving File\r\n@00\r\n"}}, {{6, 0}, {8, 100}}},
      {"later marker first", {{100, "Erasing Flash\r\nSaving File\r\n"}, {100, "@00"}}, {{7, 0}, {6, 0}, {8, 100}}},
      {"a marker split across reads", {{100, "Writing to fl"}, {100, "ash\r\n@0"}, {100, "0\r\n"}}, {{3, 0}, {8, 100}}},
      {"only the success reply", {{100, "@00"}}, {{8, 100}}},
  };
  for (const Case& c : cases) {
    CSimArWestRadio::Options options = Loading();
    options.timeline = c.timeline;
    SorenloaderRig rig(options);
    const std::uint64_t start = rig.clock->NowMs();
    const auto result = rig.Run<CSorenFirmwareLoader>(Pattern(128));
    EXPECT_EQ(result.code, 0u) << c.name;
    ASSERT_GE(result.progress.size(), 3u) << c.name;
    // The first three pairs belong to the upload of one packet, {1, 0}, {4, 0} and {4, 100}; the
    // size check above keeps this iterator valid.
    EXPECT_EQ(Pairs(result.progress.begin() + 3, result.progress.end()), c.after) << c.name;
    // The run must end on the success reply and not sit out the silence limit of 30 seconds.
    EXPECT_LT(rig.clock->NowMs() - start, 1000u) << c.name;
  }
}

TEST(SorenLoader, SilencesEndWith3After30Seconds) {
  struct Case {
    const char* name;
    bool answer;
    unsigned nakEot;
    Pairs progress;
  };
  // In the last case the radio does keep answering, but with NAKs only. The time limits below are
  // the same for it, so refusals must not start the 30 seconds afresh.
  const Case cases[] = {
      {"no start text", false, 0, {{1, 0}}},
      {"nothing after the upload", true, 0, {{1, 0}, {4, 0}, {4, 100}}},
      {"EOT refused for ever", true, CSimArWestRadio::kForever, {{1, 0}, {4, 0}, {4, 100}}},
  };
  for (const Case& c : cases) {
    CSimArWestRadio::Options options = Loading();
    options.answerCommand = c.answer;
    options.nakEot = c.nakEot;
    // Without this the default storing texts would follow the upload, and the second case would
    // not be silent.
    options.timeline.clear();
    SorenloaderRig rig(options);
    const std::uint64_t start = rig.clock->NowMs();
    const auto result = rig.Run<CSorenFirmwareLoader>(Pattern(128));
    const std::uint64_t took = rig.clock->NowMs() - start;
    EXPECT_EQ(result.code, 3u) << c.name;
    EXPECT_TRUE(result.pyrelo) << c.name;
    EXPECT_EQ(result.progress, c.progress) << c.name;
    EXPECT_EQ(result.events, Notices(c.progress.size(), true)) << c.name;
    EXPECT_GT(took, 30000u) << c.name;
    EXPECT_LT(took, 30400u) << c.name;
  }
}

TEST(SorenLoader, EotAnsweredWithNakIsSentAgain) {
  CSimArWestRadio::Options options = Loading();
  // Two refusals and one acceptance make the three EOTs expected below.
  options.nakEot = 2;
  SorenloaderRig rig(options);
  EXPECT_EQ(rig.Run<CSorenFirmwareLoader>(Pattern(128)).code, 0u);
  EXPECT_EQ(rig.modem.Eots(), 3u);
}

TEST(SorenLoader, StopDuringASilenceEndsAtOnceWith1223) {
  CSimArWestRadio::Options options = Loading();
  // With no start text the loader stays in its 30 second wait, which is the state that Stop has to
  // break.
  options.answerCommand = false;
  SorenloaderRig rig(options);
  auto loader = corvel::CModemFirmwareLoader::Share(
      std::make_shared<CSorenFirmwareLoader>(rig.radio, rig.WriteImage(Pattern(128)).c_str()));
  loader->Start();
  // Stop must come after the run has reached stage 1; an earlier call would not test the
  // interrupted wait.
  rig.WaitForStage(*loader, 1);
  const std::uint64_t stopAt = rig.clock->NowMs();
  rig.clock->Idle([&] { loader->Stop(); });
  EXPECT_LT(rig.clock->NowMs() - stopAt, 200u);
  try {
    // The error of the run is raised here in the test's own thread. Returning normally would mean
    // that the stop was taken for a success, hence the explicit failure after it.
    loader->RethrowError();
    ADD_FAILURE() << "no error";
  } catch (const pellard::CWinException& e) {
    // 1223 is the Windows code for an operation cancelled by the user, which sets a stop apart
    // from the silence's code 3.
    EXPECT_EQ(e.GetErrorCode(), 1223u);
  }
}

TEST(SorenLoader, AnEmptyImageSendsNothing) {
  SorenloaderRig rig(Loading());
  const auto result = rig.Run<CSorenFirmwareLoader>(Bytes{});
  EXPECT_EQ(result.code, 6u);
  EXPECT_TRUE(result.pyrelo);
  // Not even the XMOD command may go out, since it would put the radio into its receiving state
  // for nothing.
  EXPECT_EQ(rig.modem.ReadCount(), 0u);
}

TEST(SorenLoader, BothRadioIdsGetThisLoader) {
  SorenloaderRig rig(Loading());
  for (const wchar_t* id : {L"Orvanta|Soren2", L"ArWest|AW401"}) {
    auto info = TestRadio::Info();
    info.id = id;
    auto modem = std::make_shared<TestRadio>(info);
    modem->Attach(rig.port, nullptr, nullptr);
    // The cast gives null both for a loader of another class and for no loader at all, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<CSorenFirmwareLoader*>(corvel::CreateModemLoader(modem, L"image.bin").get()), nullptr);
  }
}

}  // namespace
