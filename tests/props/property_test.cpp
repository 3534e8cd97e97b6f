// The value rules of properties: SetValue by access, kind, type and input; construction; texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvel/IOption.h"
#include "pellard/exception.h"
#include "pellard/variant.h"
#include "rcvlib/props/props.h"
#include "support/variant_print.h"

namespace corvel {
namespace {

using namespace pellard;

COptionSet Parity() {
  COptionSet o(VT_UI1, true);
  o.AddOption(std::uint8_t{0}, L"No parity", L"N");
  o.AddOption(std::uint8_t{1}, L"Odd", L"O");
  o.AddOption(std::uint8_t{2}, L"Even", L"E");
  return o;
}

COptionSet Letters() {
  COptionSet o(VT_BSTR, false);
  o.AddOption(L"a");
  o.AddOption(L"B");
  return o;
}

using Make = std::function<CProperty()>;

const Make kFreeUI1 = [] { return CProperty(L"n", 0, VT_UI1, 0, 0, std::uint8_t{9}); };
const Make kFreeHex = [] { return CProperty(L"n", 0, VT_UI1, 1, 0, std::uint8_t{9}); };
const Make kFreeR8 = [] { return CProperty(L"r", 0, VT_R8, 0, 0, 9.0); };
const Make kFreeText = [] { return CProperty(L"t", 0, VT_BSTR, 0, 0, L"old"); };
const Make kFreeBool = [] { return CProperty(L"b", 0, VT_BOOL, 0, 0, false); };
const Make kOptUI1 = [] { return CProperty(L"parity", 0, VT_UI1, 0, 0, std::uint8_t{0}, Parity()); };
const Make kOptNone = [] { return CProperty(L"o", 0, VT_UI1, 0, 0, Variant(), COptionSet(VT_UI1)); };
const Make kOptText = [] { return CProperty(L"l", 0, VT_BSTR, 0, 0, L"a", Letters()); };
const Make kRangeI2 = [] {
  return CProperty(L"i", 0, VT_I2, 0, 0, std::int16_t{1}, std::int16_t{0}, std::int16_t{100});
};
const Make kRangeText = [] {
  return CProperty(L"name", 0, VT_BSTR, 0, 0, L"x", Variant::Int(0), Variant::Int(32));
};
const Make kRangeUI4Hex = [] {
  return CProperty(L"h", 0, VT_UI4, 1, 0, std::uint32_t{16}, std::uint32_t{0x10}, std::uint32_t{0xFF});
};
const Make kReadOnly = [] { return CProperty(L"BaudRate", 1, VT_UI4, 0, 0, std::uint32_t{9600}); };
const Make kReadOnlyOpt = [] { return CProperty(L"parity", 1, VT_UI1, 0, 0, std::uint8_t{1}, Parity()); };

struct Row {
  const char* what;
  const Make* make;
  Variant input;
  bool accepted;
  Variant after;  // the value once SetValue returned
};

const std::wstring k32(32, L'x'), k33(33, L'x');
const std::wstring kSixteenEmoji = [] {
  std::wstring s;
  for (int k = 0; k < 16; ++k) s += L"\U0001F600";
  return s;
}();

TEST(PropertySetValue, Table) {
  const std::vector<Row> rows = {
      {"free: same type", &kFreeUI1, std::uint8_t{5}, true, std::uint8_t{5}},
      {"free: text converts", &kFreeUI1, L" 200 ", true, std::uint8_t{200}},
      {"free: out of range", &kFreeUI1, L"300", false, std::uint8_t{9}},
      {"free: real rounds half even", &kFreeUI1, 2.5, true, std::uint8_t{2}},
      {"free: bool true is 1", &kFreeUI1, true, true, std::uint8_t{1}},
      {"free: hex text without the flag", &kFreeUI1, L"ff", false, std::uint8_t{9}},
      {"free: empty unchecked", &kFreeUI1, Variant(), true, Variant()},
      {"free: null unchecked", &kFreeUI1, Variant::Null(), true, Variant::Null()},
      {"free: array refused", &kFreeUI1, Variant::Blob({1}), false, std::uint8_t{9}},
      {"hex flag: hex text", &kFreeHex, L"ff", true, std::uint8_t{255}},
      {"hex flag: prefix", &kFreeHex, L"0x10", true, std::uint8_t{16}},
      {"real: invariant text", &kFreeR8, L"1.5", true, 1.5},
      {"real: comma refused", &kFreeR8, L"1,5", false, 9.0},
      {"text: number becomes text", &kFreeText, std::int32_t{42}, true, L"42"},
      {"text: bool becomes text", &kFreeText, true, true, L"True"},
      {"bool: text", &kFreeBool, L"true", true, true},
      {"bool: number", &kFreeBool, std::int32_t{5}, true, true},
      {"bool: junk", &kFreeBool, L"x", false, false},
      {"options: an option", &kOptUI1, std::uint8_t{1}, true, std::uint8_t{1}},
      {"options: converted to an option", &kOptUI1, std::int32_t{2}, true, std::uint8_t{2}},
      {"options: no such option", &kOptUI1, std::uint8_t{7}, false, std::uint8_t{0}},
      {"options: alias in any case", &kOptUI1, L"o", true, std::uint8_t{1}},
      {"options: display text refused", &kOptUI1, L"Odd", false, std::uint8_t{0}},
      {"options: text of a value", &kOptUI1, L"2", true, std::uint8_t{2}},
      {"options: empty unchecked", &kOptUI1, Variant(), true, Variant()},
      {"options: null unchecked", &kOptUI1, Variant::Null(), true, Variant::Null()},
      {"options: none, value refused", &kOptNone, std::uint8_t{1}, false, Variant()},
      {"options: none, empty taken", &kOptNone, Variant(), true, Variant()},
      {"text options: exact", &kOptText, L"B", true, L"B"},
      {"text options: case-sensitive", &kOptText, L"b", false, L"a"},
      {"text options: number as text", &kOptText, std::int32_t{1}, false, L"a"},
      {"range: inside", &kRangeI2, std::int16_t{50}, true, std::int16_t{50}},
      {"range: upper bound", &kRangeI2, L"100", true, std::int16_t{100}},
      {"range: above", &kRangeI2, std::int32_t{150}, false, std::int16_t{1}},
      {"range: below", &kRangeI2, L"-1", false, std::int16_t{1}},
      {"range: real rounds into range", &kRangeI2, 99.6, true, std::int16_t{100}},
      {"range: empty unchecked", &kRangeI2, Variant(), true, Variant()},
      {"range hex: hex text inside", &kRangeUI4Hex, L"FF", true, std::uint32_t{255}},
      {"range hex: hex text above", &kRangeUI4Hex, L"100", false, std::uint32_t{16}},
      {"text range: empty text", &kRangeText, L"", true, L""},
      {"text range: 32 characters", &kRangeText, k32, true, k32},
      {"text range: 33 characters", &kRangeText, k33, false, L"x"},
      {"text range: lengths in UTF-16 units", &kRangeText, kSixteenEmoji, true, kSixteenEmoji},
      {"text range: 17 emoji are 34 units", &kRangeText, kSixteenEmoji + L"\U0001F600", false, L"x"},
      {"text range: number stored as text", &kRangeText, std::int32_t{7}, true, L"7"},
      {"read-only: the current value", &kReadOnly, std::uint32_t{9600}, true, std::uint32_t{9600}},
      {"read-only: current value as text", &kReadOnly, L"9600", true, std::uint32_t{9600}},
      {"read-only: another value", &kReadOnly, std::int32_t{9601}, false, std::uint32_t{9600}},
      {"read-only: empty converts to 0", &kReadOnly, Variant(), false, std::uint32_t{9600}},
      {"read-only: null", &kReadOnly, Variant::Null(), false, std::uint32_t{9600}},
      {"read-only options: no alias lookup", &kReadOnlyOpt, L"O", false, std::uint8_t{1}},
      {"read-only options: current value", &kReadOnlyOpt, std::int32_t{1}, true, std::uint8_t{1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (LCID lcid : {LCID_EN_US, LOCALE_USER_DEFAULT}) {
      CProperty p = (*row.make)();
      EXPECT_EQ(p.SetValue(row.input, lcid), row.accepted) << ::testing::PrintToString(row.input);
      EXPECT_EQ(p.GetValue(), row.after);
    }
  }
}

TEST(PropertySetValue, RangeOfATypeWithoutComparisonRaises1630) {
  CProperty p(L"big", 0, VT_I8, 0, 0, Variant(), std::int64_t{0}, std::int64_t{10});
  try {
    p.SetValue(std::int64_t{5}, LCID_EN_US);
    FAIL() << "no exception";
  } catch (const CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1630u);
    EXPECT_EQ(e.GetCategory(), L"Properties");
  }
}

TEST(PropertySetValue, ForcedValueOnReadOnly) {
  CProperty p = kReadOnly();
  EXPECT_TRUE(p.SetValueForced(L"4800"));
  EXPECT_EQ(p.GetValue(), Variant(std::uint32_t{4800}));
  EXPECT_EQ(p.GetAccess(), 1);
  EXPECT_FALSE(p.SetValueForced(L"fast"));
  EXPECT_EQ(p.GetValue(), Variant(std::uint32_t{4800}));
}

TEST(PropertyConstruction, RefusedInitialValueLeavesEmptyWithoutError) {
  EXPECT_TRUE(CProperty(L"a", 0, VT_I4, 0, 0, std::int32_t{20}, std::int32_t{0}, std::int32_t{10})
                  .GetValue()
                  .isEmpty());
  EXPECT_TRUE(CProperty(L"b", 0, VT_UI1, 0, 0, std::uint8_t{3}, Parity()).GetValue().isEmpty());
  EXPECT_TRUE(CProperty(L"c", 0, VT_UI1, 0, 0, L"abc").GetValue().isEmpty());
  // A read-only property takes its initial value.
  EXPECT_EQ(kReadOnly().GetValue(), Variant(std::uint32_t{9600}));
  EXPECT_EQ(kReadOnly().GetAccess(), 1);
}

TEST(PropertyConstruction, BooleanPropertiesGetTheTwoOptions) {
  for (const CProperty& p :
       {CProperty(L"f", 0, VT_BOOL, 0, 0, true), CProperty(L"g", 0, VT_BOOL, 0, 0, true, false, true)}) {
    EXPECT_EQ(p.GetKind(), 1);
    ASSERT_EQ(p.GetOptions()->GetCount(), 2u);
    EXPECT_EQ(p.GetOptions()->GetAt(0)->GetValue(), Variant(false));
    EXPECT_EQ(p.GetOptions()->GetAt(1)->GetValue(), Variant(true));
    EXPECT_EQ(p.GetValue(), Variant(true));
  }
  COptionSet onlyOn(VT_BOOL);
  onlyOn.AddOption(true, L"On");
  const CProperty p(L"h", 0, VT_BOOL, 0, 0, false, onlyOn);
  EXPECT_EQ(p.GetOptions()->GetCount(), 1u);
  EXPECT_TRUE(p.GetValue().isEmpty());
}

TEST(PropertyConstruction, OptionsConvertToThePropertyType) {
  COptionSet ints(VT_INT);
  ints.AddOption(Variant::Int(1), L"One");
  ints.AddOption(Variant::Int(2), L"Two");
  const CProperty p(L"p", 0, VT_UI1, 0, 0, std::uint8_t{2}, ints);
  ASSERT_EQ(p.GetOptions()->GetVarType(), VT_UI1);
  EXPECT_EQ(p.GetOptions()->GetAt(0)->GetValue(), Variant(std::uint8_t{1}));
  EXPECT_EQ(p.GetValueText(LCID_EN_US), L"Two");
  ints.AddOption(Variant::Int(300));
  try {
    CProperty bad(L"p", 0, VT_UI1, 0, 0, Variant(), ints);
    FAIL() << "no exception";
  } catch (const CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
}

TEST(PropertyTexts, ValueTextAndValueString) {
  CProperty parity = kOptUI1();
  parity.SetValue(std::uint8_t{1}, LCID_EN_US);
  EXPECT_EQ(parity.GetValueText(LCID_EN_US), L"Odd");
  EXPECT_EQ(parity.GetValueString(LCID_EN_US), L"1");
  parity.SetValue(Variant(), LCID_EN_US);
  EXPECT_EQ(parity.GetValueText(LCID_EN_US), L"");
  EXPECT_EQ(parity.GetValueString(LCID_EN_US), L"");
  parity.SetValue(Variant::Null(), LCID_EN_US);
  EXPECT_EQ(parity.GetValueText(LCID_EN_US), L"???");
  EXPECT_EQ(parity.GetValueString(LCID_EN_US), L"???");

  CProperty hex = kFreeHex();
  hex.SetValue(std::uint8_t{171}, LCID_EN_US);
  EXPECT_EQ(hex.GetValueText(LOCALE_USER_DEFAULT), L"AB");

  CProperty blob(L"cfg", 0, VT_ARRAY | VT_UI1, 0, 0, Variant::Blob(ByteArray(16, 0x5A)));
  EXPECT_EQ(blob.GetValueText(LCID_EN_US), L"BLOB: 16 Bytes");
  EXPECT_EQ(blob.GetValueString(LCID_EN_US), L"BLOB: 16 Bytes");
}

TEST(PropertyEquality, ComparesWhatTheModelDefines) {
  const CProperty a = kOptUI1();
  CProperty b = kOptUI1();
  EXPECT_TRUE(a.IsEqual(b, true));
  b.SetValue(std::uint8_t{2}, LCID_EN_US);
  EXPECT_FALSE(a.IsEqual(b, true));
  EXPECT_TRUE(a.IsEqual(b, false));
  CProperty c(L"parity", 0, VT_UI1, 5, 3, std::uint8_t{0}, Parity());  // flags and PL are not compared
  c.SetFileExt(L"cfg");
  EXPECT_TRUE(a.IsEqual(c, true));
  CProperty d(L"Parity", 0, VT_UI1, 0, 0, std::uint8_t{0}, Parity());
  EXPECT_FALSE(a.IsEqual(d, true));
  COptionSet renamed = Parity();
  renamed.Reset(VT_UI1);
  renamed.AddOption(std::uint8_t{0}, L"None");
  EXPECT_FALSE(a.IsEqual(CProperty(L"parity", 0, VT_UI1, 0, 0, std::uint8_t{0}, renamed), true));
  EXPECT_FALSE(kRangeI2().IsEqual(
      CProperty(L"i", 0, VT_I2, 0, 0, std::int16_t{1}, std::int16_t{0}, std::int16_t{99}), true));
}

}  // namespace
}  // namespace corvel
