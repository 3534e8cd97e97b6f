// VARIANT equality, the total order of VariantCompare and the range comparison CompareValues.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "pellard/variant.h"
#include "support/variant_print.h"

namespace pellard {
namespace {

// Checks three comparisons of VARIANT pairs, each with a table whose rows hold two values and the
// expected outcome. VariantEqual answers only for pairs of one VARTYPE, VariantCompare gives a
// sign for any mixture, and CompareValues turns the second value into the type of the first before
// it compares. Value rows of the first two tables are run both ways round, since those answers
// must not depend on argument order; CompareValues rows run only as written because its arguments
// play different roles. A further test tries the pairs and triples of a mixed bag and then sorts
// it.
const double kCompareNaN = std::numeric_limits<double>::quiet_NaN();

struct EqualRow {
  Variant a, b;
  std::optional<bool> equal;  // nullopt: raises ComError E_INVALIDARG
};

TEST(VariantEqual, Table) {
  // Byte 8 is the lowest byte of the number's low 64 bits, so this is decimal 1 with scale 0 and
  // no sign; the row against an all-zero decimal must therefore differ.
  DecimalBytes one{};
  one[8] = 1;
  // The type check comes before the refusal of 64-bit integers: VT_I8 1 against VT_I4 1 is plainly
  // false, while VT_I8 1 against itself raises. Reals follow IEEE rules, so 0.0 equals -0.0 and
  // NaN does not equal itself.
  const std::vector<EqualRow> rows = {
      {std::int32_t{1}, std::int32_t{1}, true},
      {std::int32_t{1}, std::int32_t{2}, false},
      {std::int32_t{1}, std::int16_t{1}, false},  // the VARTYPEs must be the same
      {Variant::Int(1), std::int32_t{1}, false},
      {std::uint8_t{200}, std::uint8_t{200}, true},
      {Variant::UInt(5), Variant::UInt(5), true},
      {Variant(), Variant(), true},
      {Variant::Null(), Variant::Null(), true},
      {Variant(), Variant::Null(), false},
      {true, true, true},
      {true, false, false},
      {1.5f, 1.5f, true},
      {0.0, -0.0, true},
      {kCompareNaN, kCompareNaN, false},
      {Variant::Date(1.5), Variant::Date(1.5), true},
      {Variant::Cy(10000), Variant::Cy(10000), true},
      {Variant::Decimal(one), Variant::Decimal(one), true},
      {Variant::Decimal(one), Variant::Decimal({}), false},
      {L"abc", L"abc", true},
      {L"abc", L"ABC", false},
      {L"abc", L"abcd", false},
      {L"", L"", true},
      {std::int64_t{1}, std::int64_t{1}, std::nullopt},
      {std::uint64_t{1}, std::uint64_t{1}, std::nullopt},
      {Variant::Blob({1}), Variant::Blob({1}), std::nullopt},
      {std::int64_t{1}, std::int32_t{1}, false},
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const EqualRow& r = rows[k];
    // The rows share the assertions below, so a failure can be tied to its row only through this
    // trace.
    SCOPED_TRACE(::testing::Message() << "row " << k << ": " << ::testing::PrintToString(r.a) << " vs "
                                      << ::testing::PrintToString(r.b));
    if (!r.equal) {
      try {
        VariantEqual(r.a, r.b);
        // This failure is recorded without leaving the test, so the remaining rows still run.
        ADD_FAILURE() << "no exception";
      } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_INVALIDARG);
      }
    } else {
      EXPECT_EQ(VariantEqual(r.a, r.b), *r.equal);
      EXPECT_EQ(VariantEqual(r.b, r.a), *r.equal);
    }
  }
}

// The sign is matched exactly, so VariantCompare has to return -1, 0 or 1 and not just some
// negative or positive number. With cross false the VARTYPE decides first; with cross true
// integers, reals and booleans meet by value.
struct OrderRow {
  Variant a, b;
  bool cross;
  int sign;
};

TEST(VariantCompare, Table) {
  // The comparison of integers with reals must be exact: 18446744073709551615 turned into a double
  // rounds up to 18446744073709551616.0 and would tie, but the row expects -1. NaN needs a fixed
  // place, after 1e308 and level with itself, unlike in VariantEqual. Currency stays apart from
  // the numbers even with cross: Cy(10000) is the amount 1, yet it sorts after integer 1.
  const std::vector<OrderRow> rows = {
      {std::int32_t{1}, std::uint8_t{1}, false, -1},  // by VARTYPE: VT_I4 3 before VT_UI1 17
      {std::int32_t{1}, std::uint8_t{1}, true, 0},
      {Variant::Int(5), std::uint8_t{5}, true, 0},
      {Variant::Int(5), std::uint8_t{6}, true, -1},
      {Variant::Int(-1), std::uint8_t{0}, true, -1},
      {1.5, std::int32_t{1}, true, 1},
      {1.0, std::uint8_t{1}, true, 0},
      {1.5, std::int32_t{2}, false, 1},  // VT_R8 5 after VT_I4 3 whatever the values
      {true, Variant::Int(1), true, 0},
      {false, Variant::Int(0), true, 0},
      {true, Variant::Int(-1), true, 1},
      {false, true, false, -1},
      {kCompareNaN, 1e308, false, 1},
      {kCompareNaN, kCompareNaN, false, 0},
      {kCompareNaN, std::int32_t{5}, true, 1},
      {0.0, -0.0, false, 0},
      {std::uint64_t{18446744073709551615ull}, 18446744073709551616.0, true, -1},
      {std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0, true, 0},
      {std::int64_t{-5}, std::uint64_t{3}, true, -1},
      {L"a", L"b", false, -1},
      {L"Z", L"a", false, -1},  // code points, not letters
      {L"ab", L"a", false, 1},
      {L"\u00e9", L"f", false, 1},
      {Variant(), Variant::Null(), false, -1},
      {Variant::Null(), std::int32_t{0}, true, -1},
      {L"1", std::int32_t{1}, true, 1},  // texts are not numbers
      {Variant::Cy(10000), std::int32_t{1}, true, 1},
      {Variant::Cy(-1), Variant::Cy(1), false, -1},
      {Variant::Date(1), Variant::Date(2), false, -1},
      {Variant::Blob({1, 2}), Variant::Blob({1, 3}), false, -1},
      {Variant::Blob({1}), Variant::Blob({1, 0}), false, -1},
      {Variant(), Variant(), true, 0},
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const OrderRow& r = rows[k];
    SCOPED_TRACE(::testing::Message() << "row " << k << ": " << ::testing::PrintToString(r.a) << " vs "
                                      << ::testing::PrintToString(r.b) << (r.cross ? " cross" : ""));
    EXPECT_EQ(VariantCompare(r.a, r.b, r.cross), r.sign);
    // Swapping the arguments must flip the sign; rows that expect 0 must give 0 both ways.
    EXPECT_EQ(VariantCompare(r.b, r.a, r.cross), -r.sign);
  }
}

// Sorting and ordered containers need a strict weak order: check every pair and triple of a mixed
// bag of values under both flags.
TEST(VariantCompare, IsATotalOrder) {
  // Several entries are there to tie under cross, such as the ones held as VT_UI1, VT_I2, VT_INT,
  // VT_R8 and true, and the zeros held as VT_I4, -0.0 and false. NaN occurs twice so that two
  // separate NaN values are compared as well.
  const std::vector<Variant> bag = {
      Variant(),
      Variant::Null(),
      std::int8_t{-1},
      std::uint8_t{1},
      std::int16_t{1},
      std::int32_t{0},
      Variant::Int(1),
      Variant::UInt(2),
      std::int64_t{-7},
      std::uint64_t{7},
      0.5f,
      1.0,
      -0.0,
      kCompareNaN,
      kCompareNaN,
      true,
      false,
      Variant::Cy(5),
      Variant::Date(1.0),
      L"",
      L"1",
      L"a",
      Variant::Blob({}),
      Variant::Blob({0}),
      1e300,
      std::int32_t{-2147483647 - 1},
  };
  for (bool cross : {false, true}) {
    for (const Variant& a : bag) {
      EXPECT_EQ(VariantCompare(a, a, cross), 0) << ::testing::PrintToString(a);
      for (const Variant& b : bag) {
        const int ab = VariantCompare(a, b, cross);
        // ASSERT leaves the test at the first broken pair, which keeps 26 * 26 * 26 triples per
        // flag from flooding the log.
        ASSERT_EQ(ab, -VariantCompare(b, a, cross));
        for (const Variant& c : bag) {
          const int bc = VariantCompare(b, c, cross), ac = VariantCompare(a, c, cross);
          if (ab <= 0 && bc <= 0) {
            ASSERT_LE(ac, 0) << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b) << " "
                             << ::testing::PrintToString(c) << " cross " << cross;
          }
          // Ties must carry over as well, or what counts as a duplicate in an ordered container
          // would depend on the order of insertion.
          if (ab == 0 && bc == 0) {
            ASSERT_EQ(ac, 0);
          }
        }
      }
    }
    std::vector<Variant> sorted = bag;
    // Runs after the triple checks on purpose: their ASSERTs return first when the order is
    // broken, and std::sort has undefined behaviour with an inconsistent comparison.
    std::sort(sorted.begin(), sorted.end(),
              [cross](const Variant& x, const Variant& y) { return VariantCompare(x, y, cross) < 0; });
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [cross](const Variant& x, const Variant& y) {
      return VariantCompare(x, y, cross) < 0;
    }));
  }
}

struct RangeRow {
  Variant a, b;
  int result;          // when error is 0
  unsigned error = 0;  // 1630: CWinException; 1: ComError from converting b
};

TEST(CompareValues, Table) {
  // The type of a decides. For 2.5 against integer 2, b becomes 2.0 and the result is 1;
  // converting a instead would round 2.5 to 2 and tie. For true against 5, b becomes true, hence
  // 0. A b that does not fit, such as -1 for VT_UI1, raises ComError, whereas an unsupported a
  // raises CWinException even if b has the same type.
  const std::vector<RangeRow> rows = {
      {std::int32_t{5}, std::int32_t{3}, 1},
      {std::int32_t{-5}, std::uint8_t{3}, -1},
      {std::int8_t{-5}, L"-5", 0},
      {std::uint32_t{4000000000u}, std::uint32_t{5}, 1},  // unsigned, not signed
      {Variant::UInt(4000000000u), Variant::Int(-1), 0, 1},
      {std::uint8_t{200}, std::int32_t{-1}, 0, 1},
      {std::uint8_t{200}, L"abc", 0, 1},
      {std::uint16_t{7}, Variant(), 1},  // an empty bound reads as 0
      {false, true, -1},
      {true, std::int32_t{5}, 0},
      {1.5, L"1.5", 0},
      {1.5f, std::int32_t{2}, -1},
      {2.5, std::int32_t{2}, 1},
      {kCompareNaN, std::int32_t{0}, 1},
      {std::int32_t{1}, Variant::Null(), 0, 1},
      {std::int64_t{1}, std::int64_t{1}, 0, 1630},
      {std::uint64_t{1}, std::uint64_t{1}, 0, 1630},
      {L"a", L"b", 0, 1630},
      {Variant::Cy(1), Variant::Cy(1), 0, 1630},
      {Variant(), std::int32_t{1}, 0, 1630},
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const RangeRow& r = rows[k];
    SCOPED_TRACE(::testing::Message() << "row " << k << ": " << ::testing::PrintToString(r.a) << " vs "
                                      << ::testing::PrintToString(r.b));
    if (r.error == 0) {
      EXPECT_EQ(CompareValues(r.a, r.b), r.result);
    } else if (r.error == 1630) {
      try {
        // The third argument comes back as the exception's category, so a caller can say which
        // part of the program the values belong to.
        CompareValues(r.a, r.b, L"Properties");
        ADD_FAILURE() << "no exception";
      } catch (const CWinException& e) {
        EXPECT_EQ(e.GetErrorCode(), 1630u);
        EXPECT_EQ(e.GetCategory(), L"Properties");
      }
    } else {
      EXPECT_THROW(CompareValues(r.a, r.b), ComError);
    }
  }
}

}  // namespace
}  // namespace pellard
