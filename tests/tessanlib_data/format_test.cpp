// Text forms of angles and positions.
#include "tessanlib/format.h"

#include <gtest/gtest.h>

#include <limits>

#include "pellard/matrix.h"
#include "pellard/translator.h"
#include "rcvlib/zqv/convert.h"
#include "support/locale_guard.h"

namespace {

using pellard::ustring;

TEST(TessanDataFormat, DegreesSplitInExactSteps) {
  struct Case {
    double degrees;
    int d, m;
    double s;
    bool negative;
  } cases[] = {
      {10.5, 10, 30, 0, false},
      {-0.5, 0, 30, 0, true},
      {-0.0, 0, 0, 0, false},
      {0.0000001, 0, 0, 0.00036, false},
      {179.9999999999, 179, 59, 59.99999, false},  // truncated to a millionth, never 60
  };
  for (const Case& c : cases) {
    // Starting values that no case expects, so a result left unwritten fails.
    int d = -1, m = -1;
    double s = -1;
    bool negative = true;
    corvel::zqv::DegreesToDms(c.degrees, d, m, s, negative);
    EXPECT_EQ(negative, c.negative) << c.degrees;
    EXPECT_EQ(d, c.d) << c.degrees;
    EXPECT_EQ(m, c.m) << c.degrees;
    EXPECT_NEAR(s, c.s, 1e-5) << c.degrees;
  }
}

// Angles whose degrees fit no int, or that are no number at all, must still give minutes and
// seconds from 0 to below 60, and the text functions must cope with them.
TEST(TessanDataFormat, HugeAndNonFiniteAnglesStayInRange) {
  for (double x :
       {1e30, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    int d = 0, m = -1;
    double s = -1;
    bool negative = false;
    corvel::zqv::DegreesToDms(x, d, m, s, negative);
    EXPECT_GE(m, 0);
    EXPECT_LT(m, 60);
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 60);
    EXPECT_FALSE(Coordinates2String(x, true).empty());
    pellard::ustring text;
    Angle2String(x, false, text, false);
    // The degrees are shown as 0, followed by the degree sign and minutes that start with 0.
    EXPECT_EQ(text.substr(0, 3), L"0\u00B00") << x;
  }
}

TEST(TessanDataFormat, AngleOnItsOwn) {
  // Expected texts at four decimals of a second. 1e-8 degrees short is 0.000036 seconds short,
  // which rounds to 60 and carries; 1e-5 degrees short is 0.036 seconds and stays visible as
  // 59.9640.
  struct Case {
    double degrees;
    bool latitude;
    const wchar_t* text;
  } cases[] = {
      {-0.5, true, L"00\u00B030'0.0000''S"},
      {-0.5, false, L"00\u00B030'0.0000''W"},
      {0.0, true, L"00\u00B000'0.0000''N"},
      {-0.0, false, L"00\u00B000'0.0000''E"},
      {123.25, false, L"123\u00B015'0.0000''E"},
      // Seconds that round to 60 carry into the minutes and degrees.
      {10.99999999, true, L"11\u00B000'0.0000''N"},
      {10.5 - 1e-8, false, L"10\u00B030'0.0000''E"},
      {10.5 - 1e-5, false, L"10\u00B029'59.9640''E"},
  };
  for (const Case& c : cases) EXPECT_EQ(Coordinates2String(c.degrees, c.latitude), c.text) << c.degrees;
}

TEST(TessanDataFormat, Positions) {
  // East is printed before north, so the struct's 1, 2, 3 reads 2, 1, 3.
  EXPECT_EQ(Coordinates2String(corvel::zqv::POS_NEH{1, 2, 3}), L"2.0000 m; 1.0000 m; 3.0000 m");
  EXPECT_EQ(Coordinates2String(corvel::zqv::POS_XYZ{-1.5, 0.00004, 6378137}),
            L"-1.5000 m; 0.0000 m; 6378137.0000 m");
  // Latitude and longitude are in radians: 0.5 is about 28.648 degrees. Positions show six
  // decimals of a second, where a lone angle shows four.
  EXPECT_EQ(Coordinates2String(corvel::zqv::POS_GEO{0.5, -2.0, 1.5}),
            L"28\u00B038'52.403124''N; 114\u00B035'29.612494''W; 1.5000m");
  // Whole seconds that come back from radians a hair below show as they were set.
  EXPECT_EQ(Coordinates2String(corvel::zqv::POS_GEO{pellard::Deg2Rad(55 + 4.0 / 3600), pellard::Deg2Rad(-(37 + 4.0 / 3600)), 0}),
            L"55\u00B000'4.000000''N; 37\u00B000'4.000000''W; 0.0000m");
}

TEST(TessanDataFormat, PositionsIgnoreTheDesktopLocale) {
  ferrox::test::CommaLocale comma;
  // Without a decimal comma actually in force the comparison below would prove nothing.
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(Coordinates2String(corvel::zqv::POS_NEH{0.2, 0.1, 1.5}), L"0.1000 m; 0.2000 m; 1.5000 m");
}

// The parts are not padded with zeros, unlike the texts of Coordinates2String. With minutesOnly
// the seconds come back empty and the minutes are rounded: 10.9999 degrees is 59.994 minutes,
// which becomes 60 and carries to 11 degrees 0. With seconds, 10.4999 is 0.36 seconds short of
// half a degree and stays 59.64.
TEST(TessanDataFormat, AngleToDmsParts) {
  struct Case {
    double degrees;
    bool latitude;
    bool minutesOnly;
    const wchar_t *d, *m, *s, *h;
  } cases[] = {
      {10.5, true, false, L"10", L"30", L"0.00000", L"N"},
      {10.5, true, true, L"10", L"30", L"", L"N"},
      {-0.0, true, false, L"0", L"0", L"0.00000", L"N"},
      {-0.0, false, false, L"0", L"0", L"0.00000", L"E"},
      {-12.25, false, false, L"12", L"15", L"0.00000", L"W"},
      {-45.1, true, true, L"45", L"6", L"", L"S"},
      // Rounded minutes and seconds carry into the next minute and degree.
      {10.9999, true, true, L"11", L"0", L"", L"N"},
      {10.999999999, true, false, L"11", L"0", L"0.00000", L"N"},
      {10.499999999, false, false, L"10", L"30", L"0.00000", L"E"},
      {10.4999, false, false, L"10", L"29", L"59.64000", L"E"},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that the empty seconds are seen to be cleared and not just left alone.
    ustring d = L"x", m = L"x", s = L"x", h = L"x";
    AngleToDms(c.degrees, c.latitude, d, m, s, h, c.minutesOnly);
    EXPECT_EQ(d, c.d) << c.degrees;
    EXPECT_EQ(m, c.m) << c.degrees;
    EXPECT_EQ(s, c.s) << c.degrees;
    EXPECT_EQ(h, c.h) << c.degrees;
  }
}

TEST(TessanDataFormat, Angle2StringJoinsTheParts) {
  ustring out;
  Angle2String(10.5, true, out, false);
  EXPECT_EQ(out, L"10\u00B030'0.00000''N");
  // Without seconds their mark is left out too, and the text ends with the minutes and the
  // hemisphere.
  Angle2String(10.9999, false, out, true);
  EXPECT_EQ(out, L"11\u00B00'E");
}

TEST(TessanDataFormat, HemispheresAndUnitPassTheTranslator) {
  // Only N and m have a translation; E has none and stays as it is. The shared instance is cleared
  // at the end for the tests that follow.
  pellard::CTranslatorInstance::Ref().setCatalogue({{L"N", L"С"}, {L"m", L"м"}});
  EXPECT_EQ(Coordinates2String(corvel::zqv::POS_GEO{0, 0, 2}),
            L"00\u00B000'0.000000''С; 00\u00B000'0.000000''E; 2.0000м");
  pellard::CTranslatorInstance::Ref().clear();
}

}  // namespace
