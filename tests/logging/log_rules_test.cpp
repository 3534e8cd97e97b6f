// The logging rules that need no receiver: which file names and message set names the receiver
// takes, a log's current period from its messages, and the drive a file name is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessanlib/logging/LogFileRefresh.h"
#include "tessanlib/logging/LogSessionIo.h"
#include "tessanlib/logging/LogStart.h"

namespace {

using tessanlib::logging::IsValidLogFileName;
using tessanlib::logging::IsValidMessageSetName;

// The slash column is passed as the second argument. It admits the forward slash, so 2023/a is
// refused without it and accepted with it, while a backslash stays refused even when it is true.
TEST(LogRules, FileNames) {
  struct Case {
    const wchar_t* name;
    bool slash;
    bool valid;
  };
  const Case cases[] = {
      {L"", false, true},
      {L"site#1", false, true},
      {L"SITE.ZQV", false, true},
      {L"a\u2014b_[1]$!~^=+-;", false, true},
      {L"a b.zqv", false, false},
      {L"2023/a", false, false},
      {L"2023/a", true, true},
      // Characters with a meaning of their own in file systems or commands.
      {L"a*", false, false},
      {L"a?", false, false},
      {L"a<b", false, false},
      {L"a>b", false, false},
      {L"a|b", false, false},
      {L"c:x", false, false},
      {L"a\"b", false, false},
      {L"a,b", false, false},
      {L"a\\b", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidLogFileName(c.name, c.slash), c.valid) << pellard::ustring(c.name).toUtf8();
  }
}

// A set name goes unquoted into commands such as set,log/b/msgset,def2, where a comma, quote,
// brace or line break would end or alter the argument. The empty name is refused too.
TEST(LogRules, MessageSetNamesThatWouldChangeTheCommandAreRefused) {
  for (const wchar_t* good : {L"def", L"def2", L"def_rtk"}) EXPECT_TRUE(IsValidMessageSetName(good));
  for (const wchar_t* bad : {L"", L"def,x", L"de\"f", L"{def}", L"def\r\nset", L"def\n"}) {
    EXPECT_FALSE(IsValidMessageSetName(bad)) << pellard::ustring(bad).toUtf8();
  }
}

TEST(LogRules, CurrentPeriodOfAPortsMessages) {
  struct Case {
    std::vector<float> periods;
    double expected;
  };
  // No messages give -1, and differing periods give 0. Zero periods are left out of the
  // comparison, so {0, 1, 1} gives 1, but zeros alone give 0.
  const Case cases[] = {
      {{}, -1.0}, {{1.0f, 0.5f}, 0.0}, {{0.0f, 1.0f, 1.0f}, 1.0}, {{0.5f}, 0.5}, {{2.0f, 0.0f, 2.0f}, 2.0},
      {{0.0f}, 0.0},
  };
  for (const Case& c : cases) {
    std::vector<corvel::zqv::MSG> messages;
    for (const float p : c.periods) {
      corvel::zqv::MSG m;
      m.name = L"wyn/RT";
      m.schedule.period = p;
      messages.push_back(m);
    }
    // This compares exactly, without a tolerance. It works because 0.5, 1 and 2 are exact both as
    // float and as double; a period of 0.1f would not equal 0.1.
    EXPECT_EQ(CLogFileRefresh::CurrentPeriod(messages), c.expected) << c.periods.size();
  }
}

// Only /blk/, one letter and a slash name a drive. A two-letter folder or a relative name gives
// the null character.
TEST(LogRules, DriveLetterOfAFileName) {
  EXPECT_EQ(CLogFileRefresh::DriveLetterOfPath(L"/blk/c/x.zqv"), L'c');
  EXPECT_EQ(CLogFileRefresh::DriveLetterOfPath(L"/blk/cd/x.zqv"), L'\0');
  EXPECT_EQ(CLogFileRefresh::DriveLetterOfPath(L"2023/a.zqv"), L'\0');
  EXPECT_EQ(CLogFileRefresh::DriveLetterOfPath(L"a.zqv"), L'\0');
}

}  // namespace
