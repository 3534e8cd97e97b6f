#include <pellard/ustring.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pellard::ustring;
using pellard::Utf8Decoder;

const std::wstring kR = L"\ufffd";

TEST(Utf8, RoundTripOfEveryLength) {
  const std::string utf8 = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";  // a é € 😀
  const ustring wide = ustring::fromUtf8(utf8);
  EXPECT_EQ(wide, L"a\u00e9\u20ac\U0001F600");
  EXPECT_EQ(wide.toUtf8(), utf8);
}

TEST(Utf8, IllFormedInputBecomesReplacementCharacters) {
  struct Case {
    std::string in;
    std::wstring want;
  };
  const std::vector<Case> cases = {
      {"\xff", kR},
      {"a\xc3", L"a" + kR},                     // truncated at the end
      {"\xc3(", kR + L"("},                     // the breaking byte is decoded afresh
      {"\xc0\xaf", kR + kR},                    // overlong
      {"\xe0\x80\xaf", kR + kR + kR},           // overlong three-byte form
      {"\xed\xa0\x80", kR + kR + kR},           // a surrogate
      {"\xf4\x90\x80\x80", kR + kR + kR + kR},  // above U+10FFFF
      {"\xf0\x9f\x98"
       "a",
       kR + L"a"},  // one replacement for the whole broken character
      {"\x80\x80", kR + kR},
  };
  for (const Case& c : cases) EXPECT_EQ(ustring::fromUtf8(c.in), c.want) << testing::PrintToString(c.in);
}

TEST(Utf8, EncoderReplacesValuesThatAreNoCharacters) {
  const ustring s(std::wstring{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)});
  EXPECT_EQ(s.toUtf8(), "a\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(Utf8Decoder, KeepsASplitCharacterForTheNextChunk) {
  Utf8Decoder d;
  EXPECT_EQ(d.decode("x\xe2"), L"x");
  EXPECT_EQ(d.decode("\x82"), L"");
  EXPECT_EQ(d.decode("\xac"
                     "y"),
            L"\u20acy");
  EXPECT_EQ(d.flush(), L"");
  EXPECT_EQ(d.decode("\xf0\x9f"), L"");
  EXPECT_EQ(d.flush(), kR);  // the stream ended inside a character
  EXPECT_EQ(d.decode("z"), L"z");
}

TEST(Utf8Decoder, AnyChunkingGivesTheWholeTextDecoding) {
  // Valid characters of every length mixed with ill-formed runs.
  const std::string text =
      "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff\xe2\x82"
      "B\xed\xa0\x80\xf0\x9f\x98";
  const ustring whole = ustring::fromUtf8(text);
  for (std::size_t cut1 = 0; cut1 <= text.size(); ++cut1) {
    for (std::size_t cut2 = cut1; cut2 <= text.size(); ++cut2) {
      Utf8Decoder d;
      ustring got = d.decode(std::string_view(text).substr(0, cut1));
      got += d.decode(std::string_view(text).substr(cut1, cut2 - cut1));
      got += d.decode(std::string_view(text).substr(cut2));
      got += d.flush();
      ASSERT_EQ(got, whole) << "cuts at " << cut1 << " and " << cut2;
    }
  }
}

TEST(CutUtf8, NeverSplitsACharacter) {
  const std::string text = "a\xc3\xa9\xe2\x82\xac";  // 1 + 2 + 3 bytes
  EXPECT_EQ(pellard::CutUtf8(text, 6), text);
  EXPECT_EQ(pellard::CutUtf8(text, 5), "a\xc3\xa9");
  EXPECT_EQ(pellard::CutUtf8(text, 4), "a\xc3\xa9");
  EXPECT_EQ(pellard::CutUtf8(text, 3), "a\xc3\xa9");
  EXPECT_EQ(pellard::CutUtf8(text, 2), "a");
  EXPECT_EQ(pellard::CutUtf8(text, 0), "");
  // A callsign of 31 ASCII letters and an "é" does not fit 32 bytes: the "é" goes whole.
  std::string call(31, 'K');
  call += "\xc3\xa9";
  EXPECT_EQ(pellard::CutUtf8(call, 32), std::string(31, 'K'));
  // Stray continuation bytes are no character and are cut where the limit falls.
  EXPECT_EQ(pellard::CutUtf8("a\x80\x80\x80\x80\x80", 4), "a\x80\x80\x80");
}

TEST(Utf16, AstralCharactersTakeTwoUnits) {
  const ustring s(L"a\u00e9\U0001F600");
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(s.utf16Length(), 4u);
  EXPECT_EQ(s.toUtf16LE(), std::string("a\0\xe9\0\x3d\xd8\x00\xde", 8));
  EXPECT_EQ(ustring::fromUtf16LE(s.toUtf16LE()), s);
}

TEST(Utf16, LoneSurrogatesAndOddBytes) {
  // A high surrogate followed by 'b', a lone low surrogate, then a dangling odd byte.
  const std::string in(
      "\x3d\xd8"
      "b\0"
      "\x00\xde"
      "c",
      7);
  EXPECT_EQ(ustring::fromUtf16LE(in), kR + L"b" + kR);
}

}  // namespace
