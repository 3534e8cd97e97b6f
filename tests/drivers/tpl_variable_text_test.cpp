// What the variable editors accept, and secrets kept out of sight.
#include <gtest/gtest.h>

#include "tessanlib/ports/driver/TPLVariableText.h"

namespace {

using pellard::ustring;
using tessanlib::CTPLFile;

CTPLFile::VARIABLE Numeric(const wchar_t* min, const wchar_t* max) {
  CTPLFile::VARIABLE v;
  v.type = CTPLFile::Numeric;
  if (min) v.min = pellard::Variant(min);
  if (max) v.max = pellard::Variant(max);
  return v;
}

TEST(DriverVariableValue, NumericTable) {
  const ustring range = L"The value should fall in the range 1 to 10";
  const ustring whole = L"The value should be a whole number.";
  struct Case {
    const wchar_t* min;
    const wchar_t* max;
    const wchar_t* text;
    ustring message;
  };
  const Case cases[] = {
      {L"1", L"10", L"10", L""},       {L"1", L"10", L"1", L""},        {L"1", L"10", L"11", range},
      {L"1", L"10", L"0", range},      {L"1", L"10", L"12abc", whole},  {L"1", L"10", L"", whole},
      {L"1", L"10", L" 5", whole},     {nullptr, nullptr, L"-4", L""},  {nullptr, L"10", L"99", L""},
      {nullptr, nullptr, L"x", whole}, {L"1", L"10", L"-", whole},      {L"1", L"10", L"99999999999999999999", whole},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tessanlib::CheckNumericValue(Numeric(c.min, c.max), c.text), c.message) << ustring(c.text).toUtf8();
  }
}

TEST(DriverVariableValue, SecretsAreMasked) {
  CTPLFile::VARIABLE v;
  v.def = pellard::Variant(L"1234");
  EXPECT_EQ(tessanlib::DisplayValueText(L"pin", v), tessanlib::kMaskedValue);
  EXPECT_EQ(tessanlib::DisplayValueText(L"ftppasswd", v), tessanlib::kMaskedValue);
  EXPECT_EQ(tessanlib::DisplayValueText(L"apn", v), L"1234");
  v.def.clear();
  EXPECT_EQ(tessanlib::DisplayValueText(L"pin", v), L"");
}

}  // namespace
