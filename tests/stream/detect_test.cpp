/*
 * Checks how the dispatcher recognises a frame at a given offset: two id characters, three hex
 * digits of length, then a body that holds the payload and the checksum its id calls for.
 * DetectMessage returns the size of the whole frame, 0 while more bytes may still complete it, or
 * kNoFrame. Detect uses a new dispatcher for each stream, so no bytes carry over between checks.
 * Most tests build a valid frame with Frame and then cut, extend or damage it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tavrin/wyn/dispatcher.h"
#include "wyn_frames.h"

namespace {

using corvel::CMessageDispatcher;
using corvel::CZQVMessageDispatcher;
using ferrox::test::Bytes;
using ferrox::test::Frame;
using ferrox::test::ToBytes;
using ferrox::test::ToString;

constexpr unsigned kNoFrame = CMessageDispatcher::kNoFrame;

struct Detected {
  unsigned result;
  std::uint16_t id;
  std::string payload;
};

Detected Detect(const std::string& stream, unsigned offset = 0) {
  CZQVMessageDispatcher d;
  d.Feed(ToBytes(stream), false);
  Detected r{0, 0xFFFF, {}};
  // The preset byte must be gone after a refused frame, which the checks for an empty payload rely
  // on.
  Bytes payload{9};
  r.result = d.DetectMessage(offset, r.id, payload);
  r.payload = ToString(payload);
  return r;
}

TEST(DetectMessage, ReplyWithoutChecksum) {
  const Detected r = Detect("RE003abcXYZ");
  // Two id characters, three length digits and three payload bytes; "XYZ" stays outside. The id
  // holds its first character in the low byte: "R" is 0x52 and "E" is 0x45.
  EXPECT_EQ(r.result, 8u);
  EXPECT_EQ(r.id, 0x4552);
  EXPECT_EQ(r.payload, "abc");
}

TEST(DetectMessage, MalformedHeaders) {
  EXPECT_EQ(Detect("RE00gabcdefgh").result, kNoFrame);  // lower-case length digit
  EXPECT_EQ(Detect("REZZZabcdefgh").result, kNoFrame);
  EXPECT_EQ(Detect("RE0G0abcdefgh").result, kNoFrame);
  EXPECT_EQ(Detect("RE").result, 0u);  // fewer than five bytes
  EXPECT_EQ(Detect("RE00").result, 0u);
  EXPECT_EQ(Detect("ZZ003abc").result, kNoFrame);  // not registered
  const Detected unknown = Detect("ZZ003abc");
  EXPECT_TRUE(unknown.payload.empty());
  EXPECT_EQ(Detect("RE003abc", 8).result, kNoFrame);  // offset at the end
  EXPECT_EQ(Detect("", 0).result, kNoFrame);
  // The result is the size counted from the offset, not the end position in the stream.
  EXPECT_EQ(Detect("xRE003abc", 1).result, 8u);
}

TEST(DetectMessage, LongBodyWaitsUntilComplete) {
  // FFF announces 4095 body bytes, so the frame needs 5 + 4095 = 4100 bytes. At 4099 the answer
  // must still be 0.
  std::string s = "rCFFF" + std::string(100, 'x');
  EXPECT_EQ(Detect(s).result, 0u);
  s.resize(4099, 'x');
  EXPECT_EQ(Detect(s).result, 0u);
  s.push_back('x');  // 4100 bytes: complete, and the CRC does not match
  EXPECT_EQ(Detect(s).result, kNoFrame);
  const std::string valid = Frame("rC", std::string(4093, 'q'));
  ASSERT_EQ(valid.substr(2, 3), "FFF");
  const Detected r = Detect(valid);
  EXPECT_EQ(r.result, 4100u);
  EXPECT_EQ(r.payload.size(), 4093u);
}

TEST(DetectMessage, BodyShorterThanItsChecksumNeverCompletes) {
  CZQVMessageDispatcher d;
  // An AB body ends with a separator and two checksum characters, so a length of 2 can never hold
  // them. The bad frame takes 7 bytes, which puts the valid RE frame at offset 7.
  d.Feed(ToBytes("AB002xy" + Frame("RE", "ok") + std::string(50, 'z')), false);
  std::uint16_t id = 0;
  Bytes payload;
  EXPECT_EQ(d.DetectMessage(0, id, payload), kNoFrame);
  EXPECT_TRUE(d.CanNeverComplete(0));
  EXPECT_FALSE(d.CanNeverComplete(7));
  EXPECT_FALSE(d.CanNeverComplete(1));
  CZQVMessageDispatcher waiting;
  // Only the header has arrived, but a length of 10 has room for the checksum, so waiting is still
  // worthwhile.
  waiting.Feed(ToBytes("AB00A"), false);
  EXPECT_FALSE(waiting.CanNeverComplete(0));
}

TEST(DetectMessage, EveryChecksumKind) {
  const struct {
    const char* id;
    std::string payload;
  } cases[] = {
      {"JP", "jp"}, {"PV", std::string("\x00\xFF\x10", 3)}, {"AB", "1,2,3"}, {">>", "routed"}, {"SM", "bin"}};
  for (const auto& c : cases) {
    const std::string f = Frame(c.id, c.payload);
    const Detected r = Detect(f + "tail");
    EXPECT_EQ(r.result, f.size()) << c.id;
    EXPECT_EQ(r.payload, c.payload) << c.id;
    EXPECT_EQ(r.id, ferrox::test::WynId(c.id));
  }
}

TEST(DetectMessage, ChecksumMismatches) {
  std::string kind1 = Frame("PV", "data");
  kind1.back() ^= 0x01;
  const Detected r1 = Detect(kind1);
  EXPECT_EQ(r1.result, kNoFrame);
  EXPECT_TRUE(r1.payload.empty());

  // The CRC is stored low byte first; swapped bytes are refused unless both are equal.
  std::string kind4 = Frame("SM", "abcd");
  std::swap(kind4[kind4.size() - 1], kind4[kind4.size() - 2]);
  // Makes sure the swap really changed the frame; with two equal CRC bytes it would still be
  // valid.
  ASSERT_NE(kind4[kind4.size() - 1], kind4[kind4.size() - 2]);
  EXPECT_EQ(Detect(kind4).result, kNoFrame);
  // With both CRC bytes equal the order cannot matter.
  for (int i = 0;; ++i) {
    const std::string f = Frame("SM", "p" + std::to_string(i));
    if (f[f.size() - 1] != f[f.size() - 2]) continue;
    EXPECT_EQ(Detect(f).result, f.size());
    break;
  }

  std::string kind2 = Frame("DL", "a,b");
  kind2[kind2.size() - 1] = 'G';  // not a hex digit
  EXPECT_EQ(Detect(kind2).result, kNoFrame);
  std::string kind3 = Frame(">>", "z");
  kind3[5] = 'y';  // body changed under the checksum
  EXPECT_EQ(Detect(kind3).result, kNoFrame);

  // A lower-case hex checksum is still the same number.
  std::string lower = Frame("DL", "x");
  // Lowers just the two checksum digits: a lower-case length digit is refused, and a changed body
  // would no longer match.
  for (std::size_t i = lower.size() - 2; i < lower.size(); ++i)
    lower[i] = static_cast<char>(std::tolower(lower[i]));
  EXPECT_EQ(Detect(lower).result, lower.size());
}

TEST(DetectMessage, AbIsCheckedAsText) {
  // The base-distance text message: separator and a two-character checksum.
  const std::string text = Frame("AB", "12.345,6.789,0.1");
  ASSERT_EQ(text[text.size() - 3], ',');
  EXPECT_EQ(Detect(text).payload, "12.345,6.789,0.1");
  // The same body closed by a one-byte binary checksum is no frame.
  std::string binary = "AB" + ferrox::test::Hex(17, 3) + "12.345,6.789,0.1";
  binary.push_back(static_cast<char>(corvel::CChecksum8::Of(binary)));
  EXPECT_EQ(Detect(binary).result, kNoFrame);
}

}  // namespace
