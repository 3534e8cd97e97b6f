/*
 * Checks the sending side of the dispatcher: commands composed from an optional tag, text,
 * checksum and line end, and data wrapped for routed output. Fixed vectors pin the exact bytes for
 * small inputs. For long data, ExpectFramesCarry passes each wrapped piece back through
 * DetectMessage and joins the payloads, which must equal the input. The chunk size given in the
 * routing settings counts the prefix and the two checksum digits as well as the data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavrin/wyn/dispatcher.h"
#include "wyn_frames.h"

namespace {

using corvel::CZQVMessageDispatcher;
using corvel::zqv::AIM_RoutingSettings;
using ferrox::test::Bytes;
using ferrox::test::ToString;

std::string Compose(const wchar_t* tag, const wchar_t* text, bool checksum, bool lineEnd) {
  // The preset text would show up in the result if ComposeCommand appended to the string instead
  // of replacing it.
  std::string out = "stale";
  CZQVMessageDispatcher::ComposeCommand(tag, text, checksum, lineEnd, out);
  return out;
}

TEST(ComposeCommand, Vectors) {
  EXPECT_EQ(Compose(L"abc", L"print,/par/x", true, true), "%abc%print,/par/x@BB\r\n");
  EXPECT_EQ(Compose(nullptr, L"x", false, false), "x");
  EXPECT_EQ(Compose(nullptr, L"x", false, true), "x\r\n");
  // The checksum covers the "@" itself.
  EXPECT_EQ(Compose(nullptr, L"x", true, false), "x@" + ferrox::test::Hex(corvel::CChecksum8::Of("x@"), 2));
  EXPECT_EQ(Compose(L"t", nullptr, false, false), "%t%");
  EXPECT_EQ(Compose(nullptr, nullptr, false, false), "");
  // Wide text goes out as UTF-8: the single character U+00FC becomes the two bytes C3 BC.
  EXPECT_EQ(Compose(nullptr, L"set,/par/name,\"Zürich\"", false, false), "set,/par/name,\"Z\xC3\xBCrich\"");
}

std::vector<std::string> Wrap(const AIM_RoutingSettings& s, const std::string& data) {
  // Starts with a leftover piece, so the case that expects no pieces at all also shows that
  // WrapData clears the vector.
  std::vector<Bytes> pieces{Bytes{1}};
  CZQVMessageDispatcher::WrapData(s, data.data(), data.size(), pieces);
  std::vector<std::string> out;
  for (const Bytes& p : pieces) out.push_back(ToString(p));
  return out;
}

AIM_RoutingSettings Routing(int mode, int chunk = 0, bool usePrefix = false, std::uint8_t prefix = 0) {
  AIM_RoutingSettings s;
  s.mode = mode;
  s.chunkSize = static_cast<std::int16_t>(chunk);
  s.usePrefix = usePrefix;
  s.prefix = prefix;
  return s;
}

TEST(WrapData, Vectors) {
  // The length field 004 counts two data bytes and two checksum digits; the five header characters
  // and the CR LF are not included.
  EXPECT_EQ(Wrap(Routing(1), "ab"), std::vector<std::string>{">>004ab0E\r\n"});
  // A chunk size of 10 leaves room for 8 data bytes beside the checksum, so 20 bytes split into 8,
  // 8 and 4, with length fields 00A, 00A and 006.
  const std::vector<std::string> three = Wrap(Routing(2, 10), std::string(20, 'z'));
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].substr(0, 13), ">>00A" + std::string(8, 'z'));
  EXPECT_EQ(three[1].substr(0, 13), ">>00A" + std::string(8, 'z'));
  EXPECT_EQ(three[2].substr(0, 9), ">>006" + std::string(4, 'z'));
  for (const std::string& p : three) EXPECT_EQ(p.substr(p.size() - 2), "\r\n");
}

TEST(WrapData, ModesThatSendTheBytesAsTheyAre) {
  // Empty data in mode 0 still gives one empty piece, while mode 1 gives none.
  EXPECT_EQ(Wrap(Routing(0), ""), std::vector<std::string>{""});
  EXPECT_EQ(Wrap(Routing(1), ""), std::vector<std::string>{});
  EXPECT_EQ(Wrap(Routing(0, 10, true, 'P'), "abc"), std::vector<std::string>{"abc"});
  EXPECT_EQ(Wrap(Routing(7), "abc"), std::vector<std::string>{"abc"});
  EXPECT_EQ(Wrap(Routing(100, 0, true, 'P'), "abc"), std::vector<std::string>{"Pabc"});
  EXPECT_EQ(Wrap(Routing(101), "abc"), std::vector<std::string>{"abc"});
  EXPECT_EQ(Wrap(Routing(101, 0, true, 'P'), ""), std::vector<std::string>{"P"});
  // The prefix turns mode 7 from plain bytes into a frame: one prefix byte, three data bytes and
  // two checksum digits make 006.
  const auto framed = Wrap(Routing(7, 0, true, 'P'), "abc");
  ASSERT_EQ(framed.size(), 1u);
  EXPECT_EQ(framed[0].substr(0, 9), ">>006Pabc");
}

// Every piece is a frame DetectMessage accepts, its payload the prefix and the data part, and its
// length field never exceeds the three hex digits.
void ExpectFramesCarry(const AIM_RoutingSettings& s, const std::string& data,
                       std::size_t expectedDataPerFrame) {
  std::vector<Bytes> pieces;
  CZQVMessageDispatcher::WrapData(s, data.data(), data.size(), pieces);
  std::string carried;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string p = ToString(pieces[i]);
    ASSERT_EQ(p.substr(0, 2), ">>");
    const unsigned length = std::stoul(p.substr(2, 3), nullptr, 16);
    EXPECT_LE(length, 0xFFFu);
    EXPECT_EQ(p.size(), 5 + length + 2);
    // A new dispatcher for each piece keeps the frame at offset 0. The detected size is 5 +
    // length, so the CR LF is not part of the frame.
    CZQVMessageDispatcher d;
    ASSERT_TRUE(d.Feed(pieces[i], false));
    std::uint16_t id = 0;
    Bytes payload;
    ASSERT_EQ(d.DetectMessage(0, id, payload), 5 + length) << i;
    EXPECT_EQ(id, CZQVMessageDispatcher::kIdRouted);
    std::string part = ToString(payload);
    if (s.usePrefix) {
      ASSERT_FALSE(part.empty());
      EXPECT_EQ(static_cast<std::uint8_t>(part[0]), s.prefix);
      part.erase(0, 1);
    }
    // The last piece may be shorter, as it carries the remainder.
    if (i + 1 < pieces.size()) {
      EXPECT_EQ(part.size(), expectedDataPerFrame);
    }
    carried += part;
  }
  EXPECT_EQ(carried, data);
}

TEST(WrapData, FramesRoundTripThroughDetection) {
  std::string data;
  // Because 7 is odd, any 256 consecutive bytes take every value once, so the data also contains
  // ">", CR and LF, which must not disturb the framing.
  for (int i = 0; i < 9000; ++i) data.push_back(static_cast<char>(i * 7));
  ExpectFramesCarry(Routing(1), data, 247);  // default: length field 0F9
  ExpectFramesCarry(Routing(1, 0, true, 0x42), data, 246);
  ExpectFramesCarry(Routing(1, 2), data, 247);  // out of range: the default
  ExpectFramesCarry(Routing(1, 4096), data, 247);
  ExpectFramesCarry(Routing(1, -5), data, 247);
  // The smallest size accepted: one data byte plus two checksum digits. A size of 2 would leave no
  // room for data.
  ExpectFramesCarry(Routing(1, 3), std::string("xyz"), 1);
  ExpectFramesCarry(Routing(1, 4095), data, 4093);
  // 4095 with a prefix would need the length 4096: capped so the field still fits.
  ExpectFramesCarry(Routing(1, 4095, true, 0x01), data, 4092);
}

TEST(WrapData, DefaultChunkLengthField) {
  // The first frame holds the prefix and 246 data bytes, 249 or 0F9 with the checksum; the other
  // 54 go into the second.
  const auto pieces = Wrap(Routing(1, 0, true, 'P'), std::string(300, 'q'));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].substr(0, 6), ">>0F9P");
}

}  // namespace
