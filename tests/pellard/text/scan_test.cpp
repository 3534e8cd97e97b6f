/*
 * Checks scan, the sscanf-like reader, on complete text forms and on single directives. Each
 * helper scans into preset variables and renders the returned count and the fields as one text, so
 * a row shows both how far the scan got and which fields stayed untouched. ScanCases collects
 * these texts and runs with and without a comma locale. Two further tests look at text fields and
 * at a destination of the wrong type.
 */
#include <pellard/ustring.h>

#include <string>

#include "locale_tables.h"
#include "support/locale_guard.h"

namespace ferrox::test {

using pellard::scan;
using pellard::ustring;

namespace {

// Each helper scans one of the system's forms and renders the count and the fields as text.
std::wstring Duration(std::wstring_view text) {
  // %hu stores into unsigned short, so the type must match. "12Y3M" fills two fields and leaves
  // the zeros in the rest; 70000 exceeds 65535, so y is not written and the count is 0.
  unsigned short y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const int n = scan(text, L"%huY%huM%huD%huh%hum%hus", &y, &mo, &d, &h, &mi, &s);
  return ustring::format(L"%d:%u,%u,%u,%u,%u,%u", n, y, mo, d, h, mi, s);
}

// "{1,5,0.25,3,0x1}" shows the comma rule: period takes 1, phase takes 5, %u takes only the 0 of
// "0.25", and the literal ',' then meets '.', which ends the scan at 3.
std::wstring Schedule(std::wstring_view text) {
  double period = -1, phase = -1;
  unsigned count = 0, flags = 0;
  const int n = scan(text, L"{%lf,%lf,%u,0x%x}", &period, &phase, &count, &flags);
  return ustring::format(L"%d:%.9g,%.9g,%u,%X", n, period, phase, count, flags);
}

// A blank in the format matches any run of blanks, even none, so "ch=1[410MHz]FCS:off" also fits.
// %ls stops at the blank before "extra", and text left after the last field is no error.
std::wstring Channel(std::wstring_view text) {
  int channel = -1, ch = -1;
  float mhz = -1;
  std::wstring fcs;
  const int n = scan(text, L"Channel: %d ch=%d [%f MHz] FCS:%ls", &channel, &ch, &mhz, &fcs);
  return ustring::format(L"%d:%d,%d,%.4f,%ls", n, channel, ch, mhz, fcs);
}

// In "2024-02-291" the width 2 limits the day to 29; the literal ',' then meets the '1', so the
// count is 3 and the time fields stay 0.
std::wstring UtcTime(std::wstring_view text) {
  unsigned v[7] = {};
  const int n =
      scan(text, L"%04u-%02u-%02u,%02u:%02u:%02u.%03u", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
  return ustring::format(L"%d:%u-%u-%u %u:%u:%u.%u", n, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

// A and B choose the pointer types that scan receives. Both values are widened to long long for
// printing, so an unsigned 4294967295 and an int -1 stay distinct. A format with a single storing
// directive leaves b at 0.
template <class A, class B>
std::wstring Pair(std::wstring_view text, std::wstring_view fmt) {
  A a{};
  B b{};
  const int n = scan(text, fmt, &a, &b);
  return ustring::format(L"%d:%I64d,%I64d", n, static_cast<long long>(a), static_cast<long long>(b));
}

std::wstring One(std::wstring_view text, std::wstring_view fmt) {
  // The preset -1 shows whether anything was stored: "1e999" gives "0:-1" because the overflowing
  // value is not written.
  double d = -1;
  const int n = scan(text, fmt, &d);
  return ustring::format(L"%d:%.9g", n, d);
}

}  // namespace

// Angle brackets do not shield commas from the preprocessor, so rows that call Pair<A, B> need an
// extra pair of parentheses.
#define SCAN(want, call)  \
  TextCase {              \
    L"" #call, call, want \
  }

// The first count of -1 means the text ended before a conversion; 0 means that text was there but
// did not fit. A starred directive consumes its number without being counted, so "1 2" with "%*d
// %d" gives a count of 1 and the value 2. %i picks the base from the prefix: 0x1A is 26 and 010 is
// octal 8.
std::vector<TextCase> ScanCases() {
  return {
      SCAN(L"6:2023,4,24,13,5,59", Duration(L"2023Y04M24D13h05m59s")),
      SCAN(L"2:12,3,0,0,0,0", Duration(L"12Y3M")),
      SCAN(L"0:0,0,0,0,0,0", Duration(L"70000Y1M1D1h1m1s")),  // does not fit 16 bits
      SCAN(L"-1:0,0,0,0,0,0", Duration(L"")),
      SCAN(L"4:1.5,0.25,3,1F", Schedule(L"{1.5, 0.25, 3,0x1f}")),
      SCAN(L"4:1.5,0.25,3,1F", Schedule(L"{1.5,0.25,3,0x1f")),   // closing brace optional
      SCAN(L"3:1.5,0.25,3,0", Schedule(L"{1.5,0.25,3, 0x1f}")),  // the 0x must stand right after ','
      SCAN(L"0:-1,-1,0,0", Schedule(L"1.5,0.25,3,0x1f")),
      SCAN(L"3:1,5,0,0", Schedule(L"{1,5,0.25,3,0x1}")),  // a comma is never a decimal mark
      SCAN(L"4:3,12,438.1250,on", Channel(L"Channel: 3 ch=12 [438.1250 MHz] FCS:on")),
      SCAN(L"4:7,1,410.0000,off", Channel(L"Channel:7 ch=1[410MHz]FCS:off extra")),
      SCAN(L"0:-1,-1,-1.0000,", Channel(L"Channel: x")),
      SCAN(L"7:2024-2-29 23:59:60.125", UtcTime(L"2024-02-29,23:59:60.125")),
      SCAN(L"3:2024-2-29 0:0:0.0", UtcTime(L"2024-02-291")),  // widths cut the fields
      SCAN(L"2:3,14", (Pair<unsigned, unsigned>(L"3.14", L"%u.%u"))),
      SCAN(L"2:-1,5", (Pair<int, int>(L"-1.5", L"%d.%d"))),
      SCAN(L"2:10,20", (Pair<int, int>(L"10-20", L"%d - %d"))),
      SCAN(L"2:10,20", (Pair<int, int>(L"  10 -   20", L"%d - %d"))),
      SCAN(L"1:-1,0", (Pair<int, int>(L"FFFFFFFF", L"%x"))),
      SCAN(L"1:4294967295,0", (Pair<unsigned, int>(L"-1", L"%u"))),
      SCAN(L"0:0,0", (Pair<int, int>(L"2147483648", L"%d"))),
      SCAN(L"2:26,8", (Pair<int, int>(L"0x1A 010", L"%i %i"))),
      SCAN(L"1:2,0", (Pair<int, int>(L"1 2", L"%*d %d"))),
      SCAN(L"1:5,0", (Pair<int, int>(L"5", L"%d,%d"))),
      SCAN(L"1:100,0", (Pair<int, int>(L"100%", L"%d%%"))),
      SCAN(L"-1:0,0", (Pair<int, int>(L"   ", L"%d"))),
      SCAN(L"0:0,0", (Pair<int, int>(L"abc", L"%d"))),
      SCAN(L"1:100000", One(L"1e5", L"%lf")),
      SCAN(L"1:1", One(L"1e", L"%lf")),
      SCAN(L"1:3", One(L"3,25", L"%lf")),
      SCAN(L"1:-0.5", One(L" -.5", L"%lf")),
      SCAN(L"0:-1", One(L"1e999", L"%lf")),
      SCAN(L"1:1.2", One(L"1.2345", L"%3lf")),
  };
}

#undef SCAN

TEST(Scan, FormTable) {
  ExpectCases(ScanCases());
}

TEST(Scan, FormTableUnderCommaLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.active());
  ExpectCases(ScanCases());
}

TEST(Scan, TextFieldsStopAtBlanksAndWidth) {
  std::wstring a, b;
  // Leading blanks are skipped before a text field, and the width 3 leaves the final "a" of "beta"
  // unread.
  EXPECT_EQ(scan(L"  alpha beta", L"%ls %3ls", &a, &b), 2);
  EXPECT_EQ(a, L"alpha");
  EXPECT_EQ(b, L"bet");
}

TEST(Scan, WrongDestinationTypeStopsInsteadOfCorrupting) {
  std::wstring s;
  double d = 0;
  // "12" is a good number, but %d cannot store into a wstring. The scan ends with 0 there and does
  // not go on to the next directive.
  EXPECT_EQ(scan(L"12 x", L"%d %ls", &s, &d), 0);
  EXPECT_TRUE(s.empty());
}

}  // namespace ferrox::test
