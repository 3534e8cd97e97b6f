// The conversion table of VariantChangeType, also under a comma-decimal process locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pellard/variant.h"
#include "support/locale_guard.h"
#include "support/variant_print.h"

namespace pellard {
namespace {

// Pins what VariantChangeType yields for pairs of source value and target type, and that neither
// the LCID nor the process locale alters it. Table() holds the expectations; RunTable converts a
// copy of each row's value, handing back the results by index and a text log of them. ExpectTable
// compares those results with the rows, and the locale test also compares the logs of two runs,
// one before and one after switching to a comma-decimal locale. The later tests cover failures,
// the round trip through text, the typed accessors and the type names.
constexpr unsigned short HEX = VARIANT_HEX;
// NaN and the infinities pass between text and reals as "nan" and "-inf", but the rows that send
// them to integers or decimals expect a failure.
const double kConvertNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Builds the 16 bytes of a DECIMAL: scale in byte 2, sign in byte 3, the high 32 bits of the
// number in bytes 4 to 7 and the low 64 bits in bytes 8 to 15. The value is the number divided by
// ten to the scale. Dec(12345, 2) is 123.45: 12345 is 0x3039, so byte 8 is 0x39, byte 9 is 0x30
// and byte 2 is 2. Bytes 0 and 1 stay zero.
DecimalBytes Dec(std::uint64_t lo, std::uint8_t scale, bool negative = false, std::uint32_t hi = 0) {
  DecimalBytes b{};
  b[2] = scale;
  b[3] = negative ? 0x80 : 0;
  // Shifting puts the lowest byte first whatever the byte order of the machine.
  for (int k = 0; k < 4; ++k) b[4 + k] = static_cast<std::uint8_t>(hi >> (8 * k));
  for (int k = 0; k < 8; ++k) b[8 + k] = static_cast<std::uint8_t>(lo >> (8 * k));
  return b;
}

struct Row {
  Variant from;
  // May also name a type that a Variant does not hold, such as VT_LPSTR or VT_VARIANT; those rows
  // expect a plain failure.
  VARTYPE to;
  // Either 0 or HEX. Hexadecimal text gives the bit pattern of the target width: "80" to VT_I1 is
  // 0x80, thus -128, while "100" to VT_UI1 needs nine bits and fails. A minus sign negates
  // instead, so "-1" to VT_I4 is -1 and "-80000001" falls below the minimum. Writing follows the
  // same width, so VT_I1 -1 becomes "FF" and VT_I4 -1 becomes "FFFFFFFF".
  unsigned short flags;
  std::optional<Variant> out;  // nullopt: the conversion fails
};

// Marks a row that must fail. Variant() cannot serve for that, because it is the successful result
// of a conversion to VT_EMPTY.
std::optional<Variant> No() {
  return std::nullopt;
}

const std::vector<Row>& Table() {
  // Rounding is half to even and comes before the range check: 2.5 gives 2, 3.5 gives 4, 255.4
  // fits VT_UI1 as 255, but 255.5 rounds to 256 and fails. Currency counts ten-thousandths and
  // rounds alike: "12.34565" is 123456.5 units and becomes 123456, "12.34575" is 123457.5 and
  // becomes 123458. Decimals drop trailing zeros, so "-0.50" is stored as 5 with scale 1, and the
  // largest number is 2^96 - 1.
  static const std::vector<Row> rows = {
      // text -> integer
      {L" 42 ", VT_I4, 0, Variant(std::int32_t{42})},
      {L"\t-128", VT_I1, 0, Variant(std::int8_t{-128})},
      {L"128", VT_I1, 0, No()},
      {L"-129", VT_I1, 0, No()},
      {L"+7", VT_UI1, 0, Variant(std::uint8_t{7})},
      {L"-0", VT_UI1, 0, Variant(std::uint8_t{0})},
      {L"-1", VT_UI1, 0, No()},
      {L"256", VT_UI1, 0, No()},
      {L"4294967295", VT_UI4, 0, Variant(std::uint32_t{4294967295u})},
      {L"4294967296", VT_UI4, 0, No()},
      {L"2147483648", VT_INT, 0, No()},
      {L"-2147483648", VT_INT, 0, Variant::Int(-2147483647 - 1)},
      {L"18446744073709551615", VT_UI8, 0, Variant(std::uint64_t{18446744073709551615ull})},
      {L"18446744073709551616", VT_UI8, 0, No()},
      {L"-9223372036854775808", VT_I8, 0, Variant(std::numeric_limits<std::int64_t>::min())},
      {L"99999999999999999999999999999999999999999", VT_I8, 0, No()},
      {L"12abc", VT_I4, 0, No()},
      {L"", VT_I4, 0, No()},
      {L"  ", VT_I4, 0, No()},
      {L"1.5", VT_I4, 0, No()},
      {L"1 000", VT_I4, 0, No()},
      {L"0x10", VT_I4, 0, No()},
      {L"\u0661", VT_I4, 0, No()},  // an Arabic-Indic digit is no digit here
      // text -> integer, hexadecimal
      {L"ff", VT_UI1, HEX, Variant(std::uint8_t{255})},
      {L"0x7F", VT_I1, HEX, Variant(std::int8_t{127})},
      {L"80", VT_I1, HEX, Variant(std::int8_t{-128})},
      {L"FF", VT_I1, HEX, Variant(std::int8_t{-1})},
      {L"100", VT_UI1, HEX, No()},
      {L"FFFFFFFF", VT_I4, HEX, Variant(std::int32_t{-1})},
      {L"-1", VT_I4, HEX, Variant(std::int32_t{-1})},
      {L"-80000001", VT_I4, HEX, No()},
      {L"7fffffff", VT_INT, HEX, Variant::Int(2147483647)},
      {L"FFFFFFFFFFFFFFFF", VT_UI8, HEX, Variant(std::uint64_t{18446744073709551615ull})},
      {L"0x", VT_UI4, HEX, No()},
      {L"G", VT_UI4, HEX, No()},
      {L"10", VT_R8, HEX, Variant(10.0)},  // the flag only concerns integers
      // text -> real
      {L"1.5", VT_R8, 0, Variant(1.5)},
      {L"1,5", VT_R8, 0, No()},
      {L"1.10", VT_R4, 0, Variant(1.1f)},
      {L" -2.5e3 ", VT_R8, 0, Variant(-2500.0)},
      {L"+.5", VT_R8, 0, Variant(0.5)},
      {L"1e400", VT_R8, 0, No()},
      {L"1e39", VT_R4, 0, No()},
      {L"nan", VT_R8, 0, Variant(kConvertNaN)},
      {L"-inf", VT_R8, 0, Variant(-kInf)},
      {L"1 000.5", VT_R8, 0, No()},
      {L"--1", VT_R8, 0, No()},
      {L"0x1p3", VT_R8, 0, No()},
      {L"abc", VT_R8, 0, No()},
      {L"", VT_R8, 0, No()},
      // text -> bool
      {L"True", VT_BOOL, 0, Variant(true)},
      {L" false ", VT_BOOL, 0, Variant(false)},
      {L"TRUE", VT_BOOL, 0, Variant(true)},
      {L"-1", VT_BOOL, 0, Variant(true)},
      {L"0", VT_BOOL, 0, Variant(false)},
      {L"2.5", VT_BOOL, 0, Variant(true)},
      {L"yes", VT_BOOL, 0, No()},
      {L"", VT_BOOL, 0, No()},
      // bool -> others: true is 1 for every number type
      {true, VT_UI1, 0, Variant(std::uint8_t{1})},
      {true, VT_I2, 0, Variant(std::int16_t{1})},
      {true, VT_INT, 0, Variant::Int(1)},
      {false, VT_I4, 0, Variant(std::int32_t{0})},
      {true, VT_R8, 0, Variant(1.0)},
      {true, VT_CY, 0, Variant::Cy(10000)},
      {true, VT_BSTR, 0, Variant(L"True")},
      {false, VT_BSTR, 0, Variant(L"False")},
      // numbers -> bool
      {std::int32_t{0}, VT_BOOL, 0, Variant(false)},
      {std::uint8_t{7}, VT_BOOL, 0, Variant(true)},
      {0.0, VT_BOOL, 0, Variant(false)},
      {-0.5, VT_BOOL, 0, Variant(true)},
      {Variant::Cy(1), VT_BOOL, 0, Variant(true)},
      // real -> integer: half to even, no wrap
      {2.5, VT_I4, 0, Variant(std::int32_t{2})},
      {3.5, VT_I4, 0, Variant(std::int32_t{4})},
      {-2.5, VT_I4, 0, Variant(std::int32_t{-2})},
      {0.5, VT_I2, 0, Variant(std::int16_t{0})},
      {1.5f, VT_UI2, 0, Variant(std::uint16_t{2})},
      {255.4, VT_UI1, 0, Variant(std::uint8_t{255})},
      {255.5, VT_UI1, 0, No()},
      {-0.4, VT_UI1, 0, Variant(std::uint8_t{0})},
      {-0.6, VT_UI1, 0, No()},
      {kConvertNaN, VT_I4, 0, No()},
      {kInf, VT_I8, 0, No()},
      {2147483647.4, VT_I4, 0, Variant(std::int32_t{2147483647})},
      {1e19, VT_I8, 0, No()},
      {1e19, VT_UI8, 0, Variant(std::uint64_t{10000000000000000000ull})},
      // integer -> integer and real
      {std::int32_t{300}, VT_UI1, 0, No()},
      {std::int32_t{-1}, VT_UI4, 0, No()},
      {std::uint32_t{4294967295u}, VT_I8, 0, Variant(std::int64_t{4294967295ll})},
      {std::uint64_t{18446744073709551615ull}, VT_I8, 0, No()},
      {std::int64_t{-1}, VT_I1, 0, Variant(std::int8_t{-1})},
      {Variant::UInt(70000), VT_UI2, 0, No()},
      {std::int32_t{16777217}, VT_R4, 0, Variant(16777216.0f)},
      {std::int32_t{-3}, VT_R8, 0, Variant(-3.0)},
      {1e300, VT_R4, 0, No()},
      {0.1, VT_R4, 0, Variant(0.1f)},
      {0.1f, VT_R8, 0, Variant(static_cast<double>(0.1f))},
      // numbers -> text
      {std::int32_t{-12}, VT_BSTR, 0, Variant(L"-12")},
      {std::uint8_t{255}, VT_BSTR, HEX, Variant(L"FF")},
      {std::int8_t{-1}, VT_BSTR, HEX, Variant(L"FF")},
      {std::int32_t{-1}, VT_BSTR, HEX, Variant(L"FFFFFFFF")},
      {Variant::Int(-2147483647 - 1), VT_BSTR, HEX, Variant(L"80000000")},
      {std::int64_t{-1}, VT_BSTR, HEX, Variant(L"FFFFFFFFFFFFFFFF")},
      {std::uint16_t{0}, VT_BSTR, HEX, Variant(L"0")},
      {std::uint32_t{48879}, VT_BSTR, HEX, Variant(L"BEEF")},
      {std::uint64_t{18446744073709551615ull}, VT_BSTR, 0, Variant(L"18446744073709551615")},
      {1.1f, VT_BSTR, 0, Variant(L"1.1")},
      {3.4028235e38f, VT_BSTR, 0, Variant(L"3.402823e+38")},
      {0.1, VT_BSTR, 0, Variant(L"0.1")},
      {1.5, VT_BSTR, HEX, Variant(L"1.5")},
      {100.0, VT_BSTR, 0, Variant(L"100")},
      {1e20, VT_BSTR, 0, Variant(L"1e+20")},
      {1e-7, VT_BSTR, 0, Variant(L"1e-07")},
      {123456789012345678.0, VT_BSTR, 0, Variant(L"1.23456789012346e+17")},
      {1.0 / 3, VT_BSTR, 0, Variant(L"0.333333333333333")},
      {-0.0, VT_BSTR, 0, Variant(L"-0")},
      {kConvertNaN, VT_BSTR, 0, Variant(L"nan")},
      {-kInf, VT_BSTR, 0, Variant(L"-inf")},
      // empty and null
      {Variant(), VT_I4, 0, Variant(std::int32_t{0})},
      {Variant(), VT_UI1, 0, Variant(std::uint8_t{0})},
      {Variant(), VT_R8, 0, Variant(0.0)},
      {Variant(), VT_BOOL, 0, Variant(false)},
      {Variant(), VT_BSTR, 0, Variant(L"")},
      {Variant(), VT_CY, 0, Variant::Cy(0)},
      {Variant::Null(), VT_I4, 0, No()},
      {Variant::Null(), VT_BSTR, 0, No()},
      {Variant::Null(), VT_EMPTY, 0, No()},
      {Variant::Null(), VT_NULL, 0, Variant::Null()},
      {std::int32_t{5}, VT_EMPTY, 0, Variant()},
      {L"x", VT_EMPTY, 0, Variant()},
      // byte arrays
      {Variant::Blob({1, 2}), VT_BSTR, 0, No()},
      {Variant::Blob({1, 2}), VT_UI1, 0, No()},
      {Variant::Blob({1, 2}), VT_ARRAY | VT_UI1, 0, Variant::Blob({1, 2})},
      {L"ab", VT_ARRAY | VT_UI1, 0, No()},
      {Variant(), VT_ARRAY | VT_UI1, 0, No()},
      // currency
      {Variant::Cy(15000), VT_BSTR, 0, Variant(L"1.5")},
      {Variant::Cy(-1), VT_BSTR, 0, Variant(L"-0.0001")},
      {Variant::Cy(120000), VT_BSTR, 0, Variant(L"12")},
      {L"12.34565", VT_CY, 0, Variant::Cy(123456)},
      {L"12.34575", VT_CY, 0, Variant::Cy(123458)},
      {L"-0.5", VT_CY, 0, Variant::Cy(-5000)},
      {L"1e5", VT_CY, 0, No()},
      {Variant::Cy(25000), VT_I4, 0, Variant(std::int32_t{2})},
      {Variant::Cy(15000), VT_R8, 0, Variant(1.5)},
      {1.5, VT_CY, 0, Variant::Cy(15000)},
      {std::int32_t{3}, VT_CY, 0, Variant::Cy(30000)},
      {std::int64_t{1000000000000000000ll}, VT_CY, 0, No()},
      // decimal
      {L"123.45", VT_DECIMAL, 0, Variant::Decimal(Dec(12345, 2))},
      {L"-0.50", VT_DECIMAL, 0, Variant::Decimal(Dec(5, 1, true))},
      {Variant::Decimal(Dec(12345, 2)), VT_BSTR, 0, Variant(L"123.45")},
      {Variant::Decimal(Dec(12345, 2)), VT_I4, 0, Variant(std::int32_t{123})},
      {Variant::Decimal(Dec(5, 1, true)), VT_R8, 0, Variant(-0.5)},
      {0.1, VT_DECIMAL, 0, Variant::Decimal(Dec(1, 1))},
      {L"79228162514264337593543950335", VT_DECIMAL, 0,
       Variant::Decimal(Dec(0xFFFFFFFFFFFFFFFFull, 0, false, 0xFFFFFFFFu))},
      {L"79228162514264337593543950336", VT_DECIMAL, 0, No()},
      {kConvertNaN, VT_DECIMAL, 0, No()},
      // dates
      {Variant::Date(0), VT_BSTR, 0, Variant(L"1899-12-30")},
      {Variant::Date(36526.5), VT_BSTR, 0, Variant(L"2000-01-01 12:00:00")},
      {Variant::Date(-1.25), VT_BSTR, 0, Variant(L"1899-12-29 06:00:00")},
      {L"2000-01-01 12:00:00", VT_DATE, 0, Variant::Date(36526.5)},
      {L"1899-12-29T06:00", VT_DATE, 0, Variant::Date(-1.25)},
      {L"2000-02-30", VT_DATE, 0, No()},
      {L"2001-02-29", VT_DATE, 0, No()},
      {L"2000-01-01 24:00", VT_DATE, 0, No()},
      {L"01.01.2000", VT_DATE, 0, No()},
      {Variant::Date(36526.75), VT_R8, 0, Variant(36526.75)},
      // same type, and types that are never held
      {L"x", VT_BSTR, HEX, Variant(L"x")},
      {std::int32_t{7}, VT_I4, HEX, Variant(std::int32_t{7})},
      {std::int32_t{1}, VT_ERROR, 0, No()},
      {L"a", VT_LPSTR, 0, No()},
      {std::int32_t{1}, VT_VARIANT, 0, No()},
  };
  return rows;
}

// One line per row: the result's VARTYPE and bytes, so that two runs compare byte for byte.
std::string RunTable(std::vector<std::optional<Variant>>* results = nullptr) {
  std::string log;
  for (const Row& row : Table()) {
    Variant v = row.from;
    // The conversion works in place, hence the copy of the row's value, which later runs need
    // unchanged.
    const bool ok = VariantChangeType(LCID_EN_US, row.to, v, row.flags);
    // Every LCID converts alike.
    Variant user = row.from;
    const bool okUser = VariantChangeType(LOCALE_USER_DEFAULT, row.to, user, row.flags);
    // Failed rows are compared too, as both copies should then still hold the source value. The
    // table yields NaN and 64-bit results, so this == has to take two NaNs as equal and accept
    // VT_I8, where VariantEqual is expected to give false or to raise.
    if (ok != okUser || !(v == user)) log += "LCID differs; ";
    // Must stay ahead of the continue below: failing rows need an entry as well, or results[k]
    // would no longer belong to row k.
    if (results) results->push_back(ok ? std::optional<Variant>(v) : std::nullopt);
    if (!ok) {
      log += "fail\n";
      continue;
    }
    // The text is made on another copy so that the type written to the log is that of the result
    // and not VT_BSTR.
    Variant text = v;
    log += std::to_string(v.vt()) + ":";
    // Byte arrays have no text form and log only their type. The same goes for a null result,
    // whose conversion to text fails and adds nothing after the colon.
    if (!v.isArray() && VariantChangeType(LCID_EN_US, VT_BSTR, text, 0)) log += text.bstrVal().toUtf8();
    log += "\n";
  }
  return log;
}

// Returns void because the ASSERT macros return from the function they stand in. The argument
// where tells the two locale runs apart in failure messages.
void ExpectTable(const char* where) {
  std::vector<std::optional<Variant>> results;
  RunTable(&results);
  for (std::size_t k = 0; k < Table().size(); ++k) {
    const Row& row = Table()[k];
    SCOPED_TRACE(::testing::Message() << where << " row " << k << " to " << row.to);
    if (!row.out) {
      // Reading *results[k] here is valid because the streamed part is evaluated only when the
      // check fails, which means that a value is present.
      EXPECT_FALSE(results[k].has_value())
          << ::testing::PrintToString(row.from) << " gave " << ::testing::PrintToString(*results[k]);
    } else {
      // An ASSERT, since the next check dereferences the result. A failure ends the walk, so later
      // rows go unchecked in that run.
      ASSERT_TRUE(results[k].has_value()) << ::testing::PrintToString(row.from) << " failed";
      EXPECT_EQ(*results[k], *row.out) << ::testing::PrintToString(row.from);
    }
  }
}

TEST(VariantChangeType, GoldenTable) {
  // Relies on the process still being in the C locale, in which a C++ program starts.
  ExpectTable("C locale");
}

TEST(VariantChangeType, GoldenTableIsLocaleFree) {
  // Has to run before the locale object below is created, or both logs would come from the same
  // locale.
  const std::string plain = RunTable();
  ferrox::test::CommaLocale comma;
  // Without such a locale the run would prove nothing, so the test fails instead of passing under
  // the C locale twice.
  ASSERT_TRUE(comma.active()) << "no comma-decimal locale installed (de_DE.UTF-8)";
  ExpectTable("comma locale");
  // The log also holds the text form of number results, which the table check does not look at: a
  // 1.5 written as "1,5" would show up here.
  EXPECT_EQ(RunTable(), plain);
}

TEST(VariantChangeType, FailureKeepsValueAndThrowingFormRaises) {
  Variant v(L"300");
  EXPECT_FALSE(VariantChangeType(LCID_EN_US, VT_UI1, v, 0));
  // A failed conversion leaves the value alone, so a caller may try another type on the same
  // Variant.
  EXPECT_EQ(v, Variant(L"300"));
  try {
    // With the last argument true a failure raises instead of returning false, and the code tells
    // the reason: "300" is a number too large for VT_UI1, hence overflow, while "abc" below is no
    // number at all, hence type mismatch.
    VariantChangeType(LCID_EN_US, VT_UI1, v, 0, true);
    FAIL() << "no exception";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Error(), DISP_E_OVERFLOW);
  }
  v = Variant(L"abc");
  try {
    VariantChangeType(LCID_EN_US, VT_I4, v, 0, true);
    FAIL() << "no exception";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
  }
  EXPECT_EQ(v, Variant(L"abc"));
}

// Whatever a conversion to text writes reads back as the same value, in decimal and in hex.
TEST(VariantChangeType, TextReadsBackToTheSameValue) {
  // Mostly the ends of the ranges, where a lost bit or sign would show. 3.4028235e38f is written
  // as 3.402823e+38, cut to seven digits, and must not overflow on the way back; 1e-45f and 5e-324
  // land on the smallest positive float and double.
  const std::vector<Variant> values = {
      Variant(std::int8_t{-128}),
      Variant(std::uint8_t{255}),
      Variant(std::int16_t{-2}),
      Variant(std::uint16_t{65535}),
      Variant(std::int32_t{-2147483647 - 1}),
      Variant(std::uint32_t{4294967295u}),
      Variant(std::numeric_limits<std::int64_t>::min()),
      Variant(std::uint64_t{18446744073709551615ull}),
      Variant::Int(-5),
      Variant::UInt(7),
      Variant(1.1f),
      Variant(3.4028235e38f),
      Variant(1e-45f),
      Variant(0.1),
      Variant(-1234.5678),
      Variant(1e300),
      Variant(5e-324),
      Variant(true),
      Variant(false),
      Variant::Cy(-123456789),
      Variant::Decimal(Dec(987654321, 5, true)),
      Variant::Date(45000.25),
  };
  for (const Variant& value : values) {
    // The cast is needed because a braced list in a range-for must have a single type, and HEX is
    // an unsigned short. Types other than integers have to come through the hexadecimal pass
    // unaffected.
    for (unsigned short flags : {static_cast<unsigned short>(0), HEX}) {
      Variant v = value;
      ASSERT_TRUE(VariantChangeType(LCID_EN_US, VT_BSTR, v, flags)) << ::testing::PrintToString(value);
      // Taken before the conversion back, which overwrites v.
      const ustring text = v.bstrVal();
      ASSERT_TRUE(VariantChangeType(LCID_EN_US, value.vt(), v, flags)) << text.toUtf8();
      if (value.vt() == VT_R4 || value.vt() == VT_R8) {
        // Seven and fifteen significant digits bring a value back to within its precision.
        const double a = value.vt() == VT_R4 ? value.fltVal() : value.dblVal();
        const double b = v.vt() == VT_R4 ? v.fltVal() : v.dblVal();
        // The tolerance scales with the value and vanishes for the tiniest ones: 5e-324 times
        // 1e-14 underflows to 0, so that double has to come back exactly.
        EXPECT_NEAR(a, b, std::fabs(a) * (value.vt() == VT_R4 ? 1e-6 : 1e-14)) << text.toUtf8();
        Variant again = v;
        ASSERT_TRUE(VariantChangeType(LCID_EN_US, VT_BSTR, again, flags));
        EXPECT_EQ(again.bstrVal(), text);  // and the text is stable from then on
      } else {
        EXPECT_EQ(v, value) << text.toUtf8();
      }
    }
  }
}

TEST(Variant, AccessorsCheckTheType) {
  // Accessors check the stored type and do not convert: further down, a VT_I4 holding 1 raises on
  // ulVal although 1 would fit. Changing the type is left to VariantChangeType.
  EXPECT_EQ(Variant(std::uint32_t{9600}).ulVal(), 9600u);
  EXPECT_EQ(Variant(true).boolVal(), VARIANT_TRUE);
  EXPECT_EQ(Variant::Blob({1, 2, 3}).vt(), VT_ARRAY | VT_UI1);
  EXPECT_EQ(Variant::Blob({1, 2, 3}).parray().size(), 3u);
  // The emoji lies beyond U+FFFF and takes two UTF-16 units, the x takes one, which makes 3.
  EXPECT_EQ(Variant(L"\U0001F600x").bstrVal().utf16Length(), 3u);  // a BSTR length counts UTF-16 units
  try {
    (void)Variant(std::int32_t{1}).ulVal();
    FAIL() << "no exception";
  } catch (const ComError& e) {
    EXPECT_EQ(e.Error(), E_INVALIDARG);
  }
  EXPECT_THROW((void)Variant(L"1").parray(), ComError);
  EXPECT_THROW((void)Variant().bstrVal(), ComError);
}

TEST(Variant, TypeNames) {
  VARTYPE vt = 0;
  // Names match ignoring case but otherwise whole: the trailing space further down is enough to
  // miss.
  EXPECT_TRUE(VarTypeFromName(L"vt_ui4", vt));
  EXPECT_EQ(vt, VT_UI4);
  EXPECT_TRUE(VarTypeFromName(L"VT_CLSID", vt));
  EXPECT_EQ(vt, VT_CLSID);
  EXPECT_FALSE(VarTypeFromName(L"VT_VARIANT", vt));
  EXPECT_FALSE(VarTypeFromName(L"VT_UI4 ", vt));
  EXPECT_STREQ(VarTypeName(VT_BOOL), L"VT_BOOL");
  // Combined types have no name of their own, so whoever prints a type has to be ready for a null
  // pointer.
  EXPECT_EQ(VarTypeName(VT_ARRAY | VT_UI1), nullptr);
  EXPECT_EQ(VarTypeName(VT_UNKNOWN), nullptr);
  int named = 0;
  // Counts in an int because a 16-bit VARTYPE would wrap to 0 and the loop would not end. Each
  // type with a name adds 1.
  for (int k = 0; k < 0x10000; ++k) named += VarTypeName(static_cast<VARTYPE>(k)) != nullptr;
  // Giving a further type a name, or dropping one, means changing this count.
  EXPECT_EQ(named, 29);
}

}  // namespace
}  // namespace pellard
