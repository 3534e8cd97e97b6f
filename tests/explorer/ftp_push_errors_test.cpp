// The FTP push error texts and the parse of the receiver's error reply, as tables of cases.
#include <gtest/gtest.h>

#include "tessanlib/explorer/FtpPushErrors.h"

namespace tessanlib::explorer {
namespace {

TEST(ExplorerFtpPushErrors, KnownCodesHaveTheirTextsAndOthersShowTheCodeInHexAndDecimal) {
  struct Case {
    std::int32_t code;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, L"No error"},
      {11, L"Session initialization failed"},
      {-3, L"User name/Password failed"},
      {-11, L"Error reading a file"},
      {12, L"Unknown Error 0xC(12)"},
      {-1, L"Unknown Error 0xFFFFFFFF(-1)"},
      {-8, L"Unknown Error 0xFFFFFFF8(-8)"},
      {-12, L"Unknown Error 0xFFFFFFF4(-12)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FtpPushErrorText(c.code), c.text) << c.code;
}

TEST(ExplorerFtpPushErrors, TheReplyGivesItsLeadingNumberOrZero) {
  struct Case {
    const wchar_t* reply;
    std::int32_t code;
  };
  const Case cases[] = {{L"-3", -3},   {L" 12", 12}, {L"7 bytes", 7},        {L"", 0},
                        {L"none", 0},  {L"-", 0},    {L"-2147483648", INT32_MIN}, {L"99999999999", 0},
                        {L"+5", 5}};
  for (const Case& c : cases) EXPECT_EQ(ParseFtpPushError(c.reply), c.code) << pellard::ustring(c.reply).toUtf8();
}

}  // namespace
}  // namespace tessanlib::explorer
