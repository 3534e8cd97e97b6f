// What the variable editors accept, and secrets kept out of sight.
#include <gtest/gtest.h>

#include "tessanlib/ports/driver/TPLVariableText.h"

namespace {

using pellard::ustring;
using tessanlib::CTPLFile;

// A null bound leaves that limit's Variant unset, which differs from a limit of zero.
CTPLFile::VARIABLE Numeric(const wchar_t* min, const wchar_t* max) {
  CTPLFile::VARIABLE v;
  v.type = CTPLFile::Numeric;
  if (min) v.min = pellard::Variant(min);
  if (max) v.max = pellard::Variant(max);
  return v;
}

// An empty message means accepted. Both limits are inclusive, but a maximum without a minimum is
// not enforced, so 99 passes against 10. Text that is no whole number gets its own message, and so
// do an empty field, a leading space and a number too long to hold.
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
  // Only the default is set, so the text shown for "apn" comes from it.
  v.def = pellard::Variant(L"1234");
  EXPECT_EQ(tessanlib::DisplayValueText(L"pin", v), tessanlib::kMaskedValue);
  EXPECT_EQ(tessanlib::DisplayValueText(L"ftppasswd", v), tessanlib::kMaskedValue);
  EXPECT_EQ(tessanlib::DisplayValueText(L"apn", v), L"1234");
  v.def.clear();
  // An empty secret shows as empty and not as the mask, so the user can see that nothing is set.
  EXPECT_EQ(tessanlib::DisplayValueText(L"pin", v), L"");
}

// Masking replaces whole values, not every matching character: with secret "1" the 1 in the path
// var/1 stays, while the quoted value and the reply's field are hidden. Old and new values can
// both be listed. An empty secret must leave the text unchanged.
TEST(DriverVariableValue, ARefusalOfASecretWriteKeepsItsWordingButNotTheValue) {
  struct Case {
    const wchar_t* command;
    const wchar_t* reply;
    std::initializer_list<std::wstring_view> secrets;
    const wchar_t* maskedCommand;
    const wchar_t* maskedReply;
  };
  const Case cases[] = {
      {L"set,com/a/var/1/value,\"1\"", L"{3,1,refused}", {L"1"}, L"set,com/a/var/1/value,\"********\"",
       L"{3,********,refused}"},
      {L"set,com/a/var/3/value,\"new\"", L"old new", {L"new", L"old"}, L"set,com/a/var/3/value,\"********\"",
       L"******** ********"},
      {L"set,com/a/var/3/value,\"\"", L"{3,,busy}", {L""}, L"set,com/a/var/3/value,\"\"", L"{3,,busy}"},
  };
  for (const Case& c : cases) {
    const pellard::CCommException refusal(PELLARD_HERE, L"Mate", c.command, c.reply, L"Receiver");
    const pellard::CCommException masked = tessanlib::MaskSecretValues(refusal, c.secrets);
    EXPECT_EQ(masked.GetCommand(), c.maskedCommand);
    EXPECT_EQ(masked.GetReply(), c.maskedReply);
    EXPECT_EQ(masked.GetCategory(), L"Mate");
    EXPECT_EQ(masked.GetDevice(), L"Receiver");
  }
}

// Either sign is enough: "v1" says nothing by itself, but its label Password marks it.
TEST(DriverVariableValue, ANameOrALabelMarksASecret) {
  EXPECT_TRUE(tessanlib::IsSecretVariable(L"pin", L""));
  EXPECT_TRUE(tessanlib::IsSecretVariable(L"v1", L"Password"));
  EXPECT_FALSE(tessanlib::IsSecretVariable(L"apn", L"Access point"));
}

}  // namespace
