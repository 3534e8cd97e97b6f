/*
 * Checks the conversions between numbers and text: fcvt, strtod and wtof through tables, integer
 * texts and the hex form of byte arrays through direct calls. The table functions convert while
 * they build their rows, so each table runs once as is and once with a CommaLocale guard alive.
 * The Strtod and Wtof helpers print their results with ustring::format, so a failing row there can
 * also come from the formatter. The round-trip tests feed a writer's output to its reader.
 */
#include <pellard/ustring.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "locale_tables.h"
#include "support/locale_guard.h"

namespace ferrox::test {

using pellard::ustring;

// A call's own commas lie inside its parentheses, so the preprocessor still sees a single macro
// argument.
#define TXT(want, call)   \
  TextCase {              \
    L"" #call, call, want \
  }

// The arguments are value, decimals and whether to strip trailing zeros; stripping also drops a
// bare point, so 25.0 gives "25". Exact ties go to the even digit: 2.5 gives "2" and -1.25 gives
// "-1.2". The sign stays only if a nonzero digit survives rounding: -0.0006 gives "-0.001",
// -0.0001 gives "0.000". A negative count of decimals acts like 0.
std::vector<TextCase> FcvtCases() {
  using pellard::fcvt;
  return {
      TXT(L"0.5", fcvt(0.5, 8, true)),
      TXT(L"0.50000000", fcvt(0.5, 8, false)),
      TXT(L"0", fcvt(-0.0001, 3, true)),  // "-0.000" is zero
      TXT(L"0.000", fcvt(-0.0001, 3, false)),
      TXT(L"0.00", fcvt(-0.0, 2, false)),
      TXT(L"-0.001", fcvt(-0.0006, 3, false)),
      TXT(L"25.0", fcvt(25.0, 1, false)),
      TXT(L"25", fcvt(25.0, 1, true)),
      TXT(L"438.125000", fcvt(438.125, 6, false)),
      TXT(L"12.5", fcvt(12.5, 10, true)),
      TXT(L"1.00", fcvt(1.005, 2, false)),  // 1.005 is 1.00499999... in binary
      TXT(L"2", fcvt(2.5, 0, false)),
      TXT(L"-1.2", fcvt(-1.25, 1, true)),
      TXT(L"123456789.12", fcvt(123456789.123, 2, false)),
      TXT(L"1000000000000000000000", fcvt(1e21, 0, false)),
      TXT(L"0.1", fcvt(0.1, 10, true)),
      TXT(L"7", fcvt(7.0, -3, false)),
      TXT(L"nan", fcvt(std::nan(""), 2, false)),
      TXT(L"-inf", fcvt(-HUGE_VAL, 2, false)),
      TXT(L"3.14", ustring::fcvt(3.14159, 2)),
  };
}

namespace {

std::wstring Strtod(std::wstring_view text) {
  // Starts as true, so a "bad" row proves that strtod cleared the flag itself.
  bool ok = true;
  const double v = pellard::strtod(text, &ok);
  // 17 significant digits tell any two doubles apart, so a result off by one bit changes the text.
  // That is why 1.10 shows as 1.1000000000000001.
  return ustring::format(L"%ls %.17g", ok ? L"ok" : L"bad", v);
}

// Unlike strtod, wtof takes the longest numeric start and has no failure flag: "12.5xyz" gives
// 12.5, "abc" gives 0, and "-1e999" gives -inf.
std::wstring Wtof(std::wstring_view text) {
  return ustring::format(L"%.17g", pellard::wtof(text));
}

}  // namespace

// The two ends of the range differ: 1e-999 underflows to an accepted 0, while 1e999 overflows and
// is refused with the value 0.
std::vector<TextCase> StrtodCases() {
  return {
      TXT(L"ok 1.5", Strtod(L"1.5")),
      TXT(L"ok -2.25", Strtod(L"  -2.25 \t")),
      TXT(L"ok 3", Strtod(L"+3")),
      TXT(L"ok 1000", Strtod(L"1e3")),
      TXT(L"ok 0.5", Strtod(L".5")),
      TXT(L"ok 5", Strtod(L"5.")),
      TXT(L"ok 1.1000000000000001", Strtod(L"1.10")),
      TXT(L"ok 0", Strtod(L"1e-999")),
      TXT(L"bad 0", Strtod(L"1,5")),
      TXT(L"bad 0", Strtod(L"1 000")),
      TXT(L"bad 0", Strtod(L"12abc")),
      TXT(L"bad 0", Strtod(L"abc")),
      TXT(L"bad 0", Strtod(L"")),
      TXT(L"bad 0", Strtod(L"   ")),
      TXT(L"bad 0", Strtod(L"1e999")),
      TXT(L"bad 0", Strtod(L"nan")),
      TXT(L"bad 0", Strtod(L"inf")),
      TXT(L"bad 0", Strtod(L"0x10")),
      TXT(L"bad 0", Strtod(L"\u0661")),  // digits of other scripts are not numbers here
      TXT(L"12.5", Wtof(L"12.5xyz")),
      TXT(L"3.5", Wtof(L"  3.5")),
      TXT(L"1", Wtof(L"1,5")),
      TXT(L"0", Wtof(L"abc")),
      TXT(L"0", Wtof(L"-")),
      TXT(L"-inf", Wtof(L"-1e999")),
  };
}

#undef TXT

TEST(Fcvt, Table) {
  ExpectCases(FcvtCases());
}

TEST(Fcvt, TableUnderCommaLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.active());
  ExpectCases(FcvtCases());
}

TEST(Fcvt, EditRoundTripGivesTheValueBack) {
  for (double v : {0.5, 0.1, -12.125, 1234.56789012, 0.0}) {
    // Starts as false, the reverse of the Strtod helper, so this proves that success sets the
    // flag.
    bool ok = false;
    const double back = pellard::strtod(pellard::fcvt(v, 8, true), &ok);
    EXPECT_TRUE(ok);
    // Rounding to eight decimals moves a value by at most half a unit of the eighth place, 0.5e-8,
    // which is the tolerance here.
    EXPECT_NEAR(back, v, 5e-9);
  }
  // 0.5 is exact in binary, so plain equality holds. The call also shows that the flag pointer may
  // be left out.
  EXPECT_EQ(pellard::strtod(pellard::fcvt(0.5, 8, true)), 0.5);
}

TEST(Strtod, Table) {
  ExpectCases(StrtodCases());
}

TEST(Strtod, TableUnderCommaLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.active());
  ExpectCases(StrtodCases());
}

TEST(IntegerText, DecimalWithoutGrouping) {
  // The magnitude of the minimum is one more than the largest long long, so a writer that negates
  // first in the same type would overflow.
  EXPECT_EQ(pellard::i64toa(std::numeric_limits<long long>::min()), L"-9223372036854775808");
  EXPECT_EQ(pellard::ui64toa(std::numeric_limits<unsigned long long>::max()), L"18446744073709551615");
  EXPECT_EQ(ustring::i64toa(1234567), L"1234567");
  // Leading zeros pass, but a sign, a blank, an empty text or digits of another script make the
  // text no number.
  for (const auto& [text, want] : std::vector<std::pair<std::wstring, bool>>{{L"0123", true},
                                                                             {L"", false},
                                                                             {L"-1", false},
                                                                             {L"+1", false},
                                                                             {L"12a", false},
                                                                             {L" 1", false},
                                                                             {L"\u0661\u0662", false}}) {
    EXPECT_EQ(ustring::isnumber(text), want) << testing::PrintToString(text);
  }
}

TEST(HexImage, WriterAndReaderAgree) {
  // The values cover a zero byte, a letter pair and a low digit of 0, so a dropped leading zero
  // would shift the text.
  const std::vector<std::uint8_t> bytes{0x00, 0xAB, 0x7F, 0x10};
  EXPECT_EQ(pellard::Bin2Hex(bytes), L"00AB7F10");
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(ustring::Hex2Bin(pellard::Bin2Hex(bytes), back));
  EXPECT_EQ(back, bytes);
  // The reader takes either letter case and one closing CR LF. The vector still holds the earlier
  // four bytes, so appending instead of replacing would fail the next check.
  ASSERT_TRUE(pellard::Hex2Bin(L"00ab7F10\r\n", back));
  EXPECT_EQ(back, bytes);
  // An empty text is a valid image of no bytes; the return value is what tells it from a refusal,
  // which also leaves the vector empty.
  ASSERT_TRUE(pellard::Hex2Bin(L"", back));
  EXPECT_TRUE(back.empty());
}

TEST(HexImage, ReaderRefusesAnythingElse) {
  for (const wchar_t* bad : {L"0", L"0G", L" 00", L"00 11", L"0011\r\n\r\n", L"0011\n", L"0x11"}) {
    // Filled beforehand, so that the emptiness check proves a refusal clears the output.
    std::vector<std::uint8_t> out{1, 2};
    EXPECT_FALSE(pellard::Hex2Bin(bad, out)) << testing::PrintToString(std::wstring(bad));
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace ferrox::test
