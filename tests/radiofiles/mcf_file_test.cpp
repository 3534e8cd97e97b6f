// Modem configuration files through the files themselves: the goldens of both versions, what a
// reader accepts and refuses, and the same bytes under a comma-decimal locale.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "pellard/exception.h"
#include "sendrel/radiofiles/McfFile.h"
#include "support/file_bytes.h"
#include "support/locale_guard.h"
#include "support/mcf_reseal.h"
#include "support/temp_dir.h"

namespace {

using ferrox::test::ReadWhole;
using ferrox::test::Resealed;
using ferrox::test::TempDir;
using ferrox::test::WriteWhole;
using sendrel::MCF_CHANNEL;

constexpr char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const MCF_CHANNEL kOne{1, 450000000, 450000000, 12500, 0};

std::string Replace(std::string s, std::string_view from, std::string_view to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

struct Read {
  bool ok;
  pellard::ustring callsign;
  std::vector<MCF_CHANNEL> channels;
};

Read ReadBytes(const TempDir& dir, const std::string& bytes) {
  WriteWhole(dir / "in.mcf", bytes);
  Read r{false, L"kept", {{9, 1, 1, 1, 1}}};
  r.ok = sendrel::ReadMCFFile(dir.wide("in.mcf"), r.callsign, r.channels);
  return r;
}

TEST(McfFile, BothVersionsWriteTheirGoldenBytesAndReadBackEqual) {
  struct Case {
    std::vector<MCF_CHANNEL> channels;
    std::string expected;
  } cases[] = {
      {{kOne},
       std::string(kDecl) +
           "<MCF Version=\"1.0\" CRC=\"510124306\"><CallSign>AB1CD</CallSign><Channels><Channel Number=\"1\" "
           "Frequency=\"450000000\" Spacing=\"12500\" Power=\"0\"/></Channels></MCF>"},
      {{{1, 450000000, 460000000, 12500, 0}},
       std::string(kDecl) +
           "<MCF Version=\"1.1\" CRC=\"500559056\"><CallSign>AB1CD</CallSign><Channels><Channel Number=\"1\" "
           "TXFrequency=\"450000000\" RXFrequency=\"460000000\" Spacing=\"12500\" Power=\"0\"/></Channels></MCF>"},
  };
  for (const bool comma : {false, true}) {
    ferrox::test::CommaLocale locale;
    if (comma) {
      ASSERT_TRUE(locale.active());
    }
    for (const auto& c : cases) {
      TempDir dir;
      sendrel::WriteMCFFile(dir.wide("plan.mcf"), L"AB1CD", c.channels);
      EXPECT_EQ(ReadWhole(dir / "plan.mcf"), c.expected);
      pellard::ustring sign;
      std::vector<MCF_CHANNEL> got{{7, 7, 7, 7, 7}};
      ASSERT_TRUE(sendrel::ReadMCFFile(dir.wide("plan.mcf"), sign, got));
      EXPECT_EQ(sign, L"AB1CD");
      EXPECT_EQ(got, c.channels);
    }
  }
}

TEST(McfFile, AnEmptyPlanIsVersionOneWithEmptyChannels) {
  TempDir dir;
  sendrel::WriteMCFFile(dir.wide("e.mcf"), L"", {});
  const std::string bytes = ReadWhole(dir / "e.mcf");
  EXPECT_NE(bytes.find("Version=\"1.0\""), std::string::npos);
  EXPECT_NE(bytes.find("<Channels/>"), std::string::npos);
  const Read r = ReadBytes(dir, bytes);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.channels.empty());
  EXPECT_EQ(r.callsign, L"");
}

TEST(McfFile, ANegativeNumberRoundTripsAndAnOutOfRangeOneRaises) {
  TempDir dir;
  const std::vector<MCF_CHANNEL> plan{{-5, 433000000, 433000000, 25000, 500}};
  sendrel::WriteMCFFile(dir.wide("n.mcf"), L"X", plan);
  const std::string bytes = ReadWhole(dir / "n.mcf");
  EXPECT_NE(bytes.find("Number=\"-5\""), std::string::npos);
  EXPECT_EQ(ReadBytes(dir, bytes).channels, plan);
  // Resealed over the changed number, so the conversion is what is judged.
  const std::string big = Resealed(Replace(bytes, "Number=\"-5\"", "Number=\"40000\""));
  pellard::ustring sign;
  std::vector<MCF_CHANNEL> got;
  WriteWhole(dir / "big.mcf", big);
  EXPECT_THROW(sendrel::ReadMCFFile(dir.wide("big.mcf"), sign, got), pellard::ComError);
}

TEST(McfFile, WhatAReaderAcceptsAndRefuses) {
  TempDir dir;
  sendrel::WriteMCFFile(dir.wide("g.mcf"), L"AB1CD", {kOne});
  const std::string good = ReadWhole(dir / "g.mcf");
  const std::string pretty = Replace(Replace(Replace(good, "<CallSign>AB1CD", "\r\n  <CallSign>ab1Cd"), "<Channels>",
                                             "\n\t<Channels>\n    "),
                                     "</MCF>", "\n</MCF>\n");
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    std::size_t channels;
  } cases[] = {
      {"pretty-printed, callsign recased", pretty, true, 1},
      {"one frequency digit", Replace(good, "450000000", "450000001"), false, 0},
      {"root in lower case", Resealed(Replace(Replace(good, "<MCF ", "<mcf "), "</MCF>", "</mcf>")), true, 1},
      {"child in lower case", Resealed(Replace(good, "<Channel ", "<channel ")), false, 0},
      {"version 1.2", Resealed(Replace(good, "Version=\"1.0\"", "Version=\"1.2\"")), false, 0},
      {"no version", Resealed(Replace(good, "Version=\"1.0\" ", "")), false, 0},
      {"version 1.10", Resealed(Replace(Replace(good, "Version=\"1.0\"", "Version=\"1.10\""), "Frequency=\"450000000\"",
                                        "TXFrequency=\"450000000\" RXFrequency=\"450000000\"")),
       true, 1},
      {"no callsign", Resealed(Replace(good, "<CallSign>AB1CD</CallSign>", "")), false, 0},
      {"not XML", good.substr(0, good.size() - 4), false, 0},
  };
  for (const auto& c : cases) {
    const Read r = ReadBytes(dir, c.bytes);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_EQ(r.channels.size(), c.channels) << c.what;
    if (c.ok) {
      EXPECT_EQ(r.channels[0], kOne) << c.what;
    }
  }
  // A failure before the callsign leaves the caller's; a missing file is a false read.
  EXPECT_EQ(ReadBytes(dir, Resealed(Replace(good, "Version=\"1.0\"", "Version=\"1.2\""))).callsign, L"kept");
  pellard::ustring sign = L"kept";
  std::vector<MCF_CHANNEL> got{kOne};
  EXPECT_FALSE(sendrel::ReadMCFFile(dir.wide("missing.mcf"), sign, got));
  EXPECT_TRUE(got.empty());
}

TEST(McfFile, AWriteIntoAMissingFolderRaisesAndChangesNoOtherFile) {
  TempDir dir;
  sendrel::WriteMCFFile(dir.wide("keep.mcf"), L"OLD", {kOne});
  const std::string before = ReadWhole(dir / "keep.mcf");
  EXPECT_THROW(sendrel::WriteMCFFile(dir.wide("no-such-folder/x.mcf"), L"NEW", {kOne}), pellard::ComError);
  EXPECT_EQ(ReadWhole(dir / "keep.mcf"), before);
}

}  // namespace
