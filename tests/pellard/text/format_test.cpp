/*
 * Checks the printf-style formatter behind ustring::format and sprintf against a table of expected
 * texts. FormatCases makes the format calls while it builds its rows, so the rows hold finished
 * results and ExpectCases only compares them. One test builds the table in the locale the process
 * already has, the other inside a CommaLocale scope, with the same expected texts. Two further
 * tests cover a string that already holds text, an embedded NUL and a very large width.
 */
#include <pellard/ustring.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "locale_tables.h"
#include "support/locale_guard.h"

namespace ferrox::test {

using pellard::ustring;

// The empty wide literal in front of the stringized arguments makes the joined literal wide, as
// TextCase::what needs. The expected text comes first here because the variable arguments have to
// come last.
#define FMT(want, ...)                                   \
  TextCase {                                             \
    L"" #__VA_ARGS__, ustring::format(__VA_ARGS__), want \
  }

std::vector<TextCase> FormatCases() {
  const std::size_t ten = 10;
  // This exceeds 2^32 by 705032704, so a 32-bit directive that cut it would print 705032704
  // instead of the whole value.
  const std::size_t big = 5'000'000'000ull;
  // A typed null pointer reaches the formatter as text; a bare nullptr would have a type of its
  // own and match no text argument.
  const wchar_t* nullText = nullptr;
  return {
      // Texts and characters.
      FMT(L"abc", L"%ls", L"abc"),
      FMT(L"Gr\u00fc\u00dfe", L"%s",
          std::string("Gr\xc3\xbc\xc3\x9f"
                      "e")),
      FMT(L"bad\ufffd", L"%s", "bad\xff"),
      FMT(L"A3: port", L"%c%d: %ls", L'A', 3, L"port"),
      FMT(L"N05d07m12.500000s", L"%c%02dd%02dm%fs", L'N', 5, 7, 12.5),
      FMT(L"\U0001F600", L"%c", L'\U0001F600'),
      FMT(L"A", L"%c", 65),
      FMT(L"  abc|ab|abc  |", L"%5ls|%.2ls|%-5ls|", L"abc", L"abc", L"abc"),
      FMT(L"(null)", L"%ls", nullText),
      // Integers of every width the system uses.
      FMT(L"-42 42", L"%d %u", -42, 42u),
      FMT(L"ff FF ABCDEF", L"%x %X %X", 255, 255, 0xABCDEF),
      FMT(L"05 001F 07", L"%02X %04X %02u", 5, 0x1F, 7u),
      FMT(L"05 -5 007 -07 012", L"%02d %02d %03d %03d %03u", 5, -5, 7, -7, 12u),
      FMT(L"0012 2023 000042 5", L"%04u %04d %06u %0d", 12u, 2023, 42u, 5),
      FMT(L"18446744073709551615", L"%I64u", std::numeric_limits<std::uint64_t>::max()),
      FMT(L"-9223372036854775808", L"%I64d", std::numeric_limits<std::int64_t>::min()),
      FMT(L"-7", L"%I64i", -7LL),
      FMT(L"DEADBEEFCAFE", L"%I64X", 0xDEADBEEFCAFEull),
      FMT(L"FFh", L"%I64Xh", 255ull),
      FMT(L">>00A", L">>%03zX", ten),
      FMT(L"5000000000", L"%zu", big),
      // C's reinterpretation for arguments of the directive's own width ...
      FMT(L"4294967295 ffffffff -1", L"%u %x %d", -1, -1, 0xFFFFFFFFu),
      FMT(L"18446744073709551615", L"%I64u", -1LL),
      FMT(L"4464", L"%hu", 70000),
      // ... but a value too wide for a 32-bit directive is printed whole, never cut.
      FMT(L"5000000000", L"%u", big),
      FMT(L"5000000000", L"%d", big),
      FMT(L"+42|42   |   42|007", L"%+d|%-5d|%*d|%.3d", 42, 42, 5, 42, 7),
      // Fixed point, precision and %g.
      FMT(L"1.500000 2.000000", L"%f %lf", 1.5, 2.0),
      FMT(L"4 0 2", L"%.0f %.0f %.0f", 3.7, 0.5, 1.5),
      FMT(L"0.1 1.00 3.142 3.1416 3.1416", L"%.1f %.2f %.3f %.4f %.04f", 0.05, 1.005, 3.14159265, 3.14159265,
          3.14159265),
      FMT(L"0.10000000000000000555", L"%.20f", 0.1),
      FMT(L"-0.000000 -02.2", L"%f %05.1f", -0.0, -2.25),
      FMT(L"0.5 1e-05 1.23457e+08 100000 1e+06", L"%g %g %g %g %g", 0.5, 1e-5, 123456789.0, 100000.0, 1e6),
      FMT(L"GSV(0.25)", L"%ls(%g)", L"GSV", 0.25),
      FMT(L"1.234568e+04", L"%e", 12345.678),
      FMT(L"nan inf -inf", L"%f %f %f", std::nan(""), HUGE_VAL, -HUGE_VAL),
      // The texts of the system's own formats.
      FMT(L"1.00,0.50,3,0x1F", L"%.2f,%.2f,%d,0x%X", 1.0, 0.5, 3, 0x1F),
      FMT(L"msg:{1.000000,0.000000,2,0xab}", L"%s:{%f,%f,%u,0x%x}", "msg", 1.0, 0.0, 2u, 0xABu),
      FMT(L"%000012|03%", L"%%%06u|%02u%%", 12u, 3u),
      FMT(L"set,pos/rtk/elm,10.000000", L"set,%ls,%f", L"pos/rtk/elm", 10.0),
      // Broken formats are written out instead of guessed at.
      FMT(L"1 %d", L"%d %d", 1),
      FMT(L"%d", L"%d", L"text"),
      FMT(L"%y|%", L"%y|%", 1),
      FMT(L"%ls", L"%ls", 3.5),
      FMT(L"%*d", L"%*d", 2.5, 3),
  };
}

#undef FMT

TEST(Format, DirectiveTable) {
  ExpectCases(FormatCases());
}

TEST(Format, DirectiveTableUnderCommaLocale) {
  // The guard has to exist before FormatCases runs, because the texts are produced in that call
  // and not in the comparison.
  CommaLocale comma;
  // Without an active comma locale the run would merely repeat DirectiveTable and pass without
  // testing anything new, so it stops here.
  ASSERT_TRUE(comma.active())
      << "no comma-decimal locale on this machine (scripts/install-deps.sh makes one)";
  ExpectCases(FormatCases());
}

TEST(Format, SprintfReplacesContent) {
  ustring s(L"old text");
  // The old text is longer than the new one, so leftovers or appending would show in either
  // comparison.
  EXPECT_EQ(s.sprintf(L"%ls=%d", L"n", 4), L"n=4");
  EXPECT_EQ(s, L"n=4");
}

TEST(Format, EmbeddedNulAndHugeWidthStayBounded) {
  // The explicit length 3 keeps the NUL; built from the pointer alone, the string would end after
  // the 'a'. The result is 5 characters long, the three plus the brackets.
  const std::wstring withNul(L"a\0b", 3);
  EXPECT_EQ(ustring::format(L"[%ls]", withNul), std::wstring(L"[a\0b]", 5));
  // A silly width from a broken catalogue must not exhaust memory.
  EXPECT_LE(ustring::format(L"%999999999d", 1).size(), 70000u);
}

}  // namespace ferrox::test
