/*
 * Checks small numeric and system helpers: SHA-1 digests, the one-based matrix type, angle
 * conversion, the keep-awake hook and the pointer tests. The parts are independent, except that
 * the matrix rotation uses Deg2Rad for its angle. Expected values are published digests or results
 * that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "pellard/exception.h"
#include "pellard/keepawake.h"
#include "pellard/matrix.h"
#include "pellard/sha1.h"
#include "pellard/ustring.h"

namespace {

using namespace pellard;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (auto b : bytes) {
    // The high four bits come first, so 0xa9 gives "a9".
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

TEST(Sha1, KnownAnswers) {
  EXPECT_EQ(Hex(CalculateSHA1HashValue(std::string_view())), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Hex(CalculateSHA1HashValue(std::string_view("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // These 56 bytes do not fit one 64-byte block with the padding byte and the 8-byte length (56 +
  // 1 + 8 = 65), so the padding runs into a second block.
  EXPECT_EQ(Hex(CalculateSHA1HashValue(
                std::string_view("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // A million bytes fill exactly 15625 blocks, so the padding needs a block of its own.
  const std::string million(1000000, 'a');
  EXPECT_EQ(Hex(CalculateSHA1HashValue(million)), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  // Check values hash UTF-16LE code units, two bytes a character, no terminator.
  EXPECT_EQ(Hex(CalculateSHA1HashValue(ustring(L"abc").toUtf16LE())),
            "9f04f41a848514162050e3d68c1a7abb441dc2b5");
}

TEST(Matrix, OneBasedRotationOfAColumn) {
  // A 3x3 rotation by a 3x1 column: a 90 degree turn about z maps (1, 0, 0) to (0, 1, 0).
  const double a = Deg2Rad(90);
  matrix r(3, 3);
  // Only the cells that are not zero are set; the product below relies on a new matrix being
  // filled with zeros.
  r(1, 1) = std::cos(a), r(1, 2) = -std::sin(a);
  r(2, 1) = std::sin(a), r(2, 2) = std::cos(a);
  r(3, 3) = 1;
  matrix v(3, 1);
  v(1, 1) = 1;
  const matrix out = r * v;
  ASSERT_EQ(out.rows(), 3u);
  ASSERT_EQ(out.cols(), 1u);
  // The cosine of 90 degrees is a tiny nonzero number in floating point, so these two cells need a
  // tolerance. The third is a sum of exact zeros.
  EXPECT_NEAR(out(1, 1), 0, 1e-15);
  EXPECT_NEAR(out(2, 1), 1, 1e-15);
  EXPECT_EQ(out(3, 1), 0);
}

TEST(Matrix, ArithmeticAndShapes) {
  matrix a(2, 3, 1.0), b(2, 3, 2.0);
  a(2, 3) = 5;
  const matrix sum = a + b, diff = b - a, scaled = 2.0 * a;
  EXPECT_EQ(sum(2, 3), 7);
  EXPECT_EQ(sum(1, 1), 3);
  EXPECT_EQ(diff(2, 3), -3);
  EXPECT_EQ(scaled(2, 3), 10);
  EXPECT_EQ(a * 2.0, scaled);

  matrix c(3, 2);
  c(1, 1) = 1, c(2, 1) = 2, c(3, 2) = 3;
  const matrix p = a * c;  // 2x3 by 3x2
  EXPECT_EQ(p.rows(), 2u);
  EXPECT_EQ(p.cols(), 2u);
  // Row 2 of a is (1, 1, 5). Times column 1 of c, (1, 2, 0), it gives 3; times column 2, (0, 0,
  // 3), it gives 15.
  EXPECT_EQ(p(2, 1), 1 * 1 + 1 * 2);
  EXPECT_EQ(p(2, 2), 5 * 3);

  auto code = [](auto&& fn) -> std::uint32_t {
    try {
      fn();
    } catch (const CWinException& e) {
      return e.GetErrorCode();
    }
    return 0;
  };
  // Indexes run from 1 to the row or column count, so 0 and one past the end are refused. So are a
  // sum of 2x3 and 3x2 and a product of 2x3 by 2x3.
  EXPECT_EQ(code([&] { (void)a(0, 1); }), 87u);
  EXPECT_EQ(code([&] { (void)a(3, 1); }), 87u);
  EXPECT_EQ(code([&] { (void)a(1, 4); }), 87u);
  EXPECT_EQ(code([&] { (void)(a + c); }), 87u);
  EXPECT_EQ(code([&] { (void)(a * b); }), 87u);
}

TEST(Matrix, DegreesAndRadians) {
  static_assert(Deg2Rad(180) == std::numbers::pi);
  EXPECT_DOUBLE_EQ(Rad2Deg(Deg2Rad(63)), 63);
  EXPECT_DOUBLE_EQ(Rad2Deg(std::numbers::pi / 2), 90);
}

TEST(KeepAwake, HookIsCalledAndFailuresAreIgnored) {
  KeepAwake();  // no hook: nothing happens
  int calls = 0;
  SetKeepAwakeHook([&] {
    // The count goes up before the throw, so a call is counted although it fails.
    ++calls;
    throw std::runtime_error("backend failed");
  });
  KeepAwake();
  KeepAwake();
  EXPECT_EQ(calls, 2);
  // The hook refers to the local variable calls, so it has to be removed before this function
  // returns.
  SetKeepAwakeHook({});
  KeepAwake();
  EXPECT_EQ(calls, 2);

  const char byte = 0;
  // Null is bad only when at least one byte is to be read. Both answers are available at compile
  // time.
  static_assert(IsBadReadPtr(nullptr, 1) && !IsBadReadPtr(nullptr, 0));
  EXPECT_FALSE(IsBadReadPtr(&byte, 1));
  EXPECT_TRUE(IsBadWritePtr(nullptr, 4));
}

}  // namespace
