/*
 * Checks how message schedules are written as text and read back. A schedule is four values in
 * fixed places: period, phase, count and flags. The optional form leaves places empty, and a
 * malformed text raises an error instead of giving a partial result.
 */
#include "rcvlib/zqv/schedule.h"

#include <gtest/gtest.h>

#include "pellard/exception.h"
#include "support/locale_guard.h"

namespace {

using namespace corvel::zqv;

TEST(Schedule, TextFormIgnoresTheLocale) {
  ferrox::test::CommaLocale comma;
  // If the comma locale could not be set, the checks below would pass without proving anything, so
  // the test stops here.
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(MSG_SCHEDULE(1, 0, 0, 0).ToString(), L"1.00,0.00,0,0x0");
  EXPECT_EQ(MSG_SCHEDULE(0.5f, 0.25f, -1, 0x1F).ToString(), L"0.50,0.25,-1,0x1F");
  const MSG_SCHEDULE parsed(L"{0.50,0.25,3,0x1F}");
  EXPECT_EQ(parsed, MSG_SCHEDULE(0.5f, 0.25f, 3, 0x1F));
}

TEST(Schedule, ParsesReceiverTexts) {
  // Text before the braces is dropped, the braces may be missing, and an absent or empty part
  // reads as 0. Flags are read in decimal or hex: 16 and 0X10 are equal.
  const struct {
    const wchar_t* text;
    MSG_SCHEDULE expected;
  } cases[] = {
      {L"{1.00,0.00,0,0x0}", MSG_SCHEDULE(1, 0, 0, 0)},
      {L"  jp={10,2.5,7,16} ", MSG_SCHEDULE(10, 2.5f, 7, 16)},
      {L"1,2", MSG_SCHEDULE(1, 2, 0, 0)},
      {L"{,,,0xA}", MSG_SCHEDULE(0, 0, 0, 10)},
      {L"{}", MSG_SCHEDULE()},
      {L"", MSG_SCHEDULE()},
      {L"{+1.5,-0.5,-3,0X10}", MSG_SCHEDULE(1.5f, -0.5f, -3, 16)},
  };
  for (const auto& c : cases) EXPECT_EQ(MSG_SCHEDULE(c.text), c.expected) << c.text;
  const MSG_SCHEDULE s(2.25f, 0.5f, 12, 0x3);
  EXPECT_EQ(MSG_SCHEDULE(s.ToString()), s);
}

TEST(Schedule, MalformedTextsRaise87) {
  // Besides stray characters and a fifth part, not-a-number, infinity and a period too large for a
  // float are refused.
  for (const wchar_t* bad : {L"{1,2,3,4,5}", L"{1,{2}", L"{a,0,0,0}", L"{1.5x,0,0,0}", L"{1,2,0x,0}",
                             L"{1,2,3,\"4}", L"{1,2,1e3,0}", L"\tnAn", L"{1,inf,0,0}", L"{-infinity}",
                             L"{1000000000000000000000000000000000000000.5,0,0,0}"}) {
    try {
      MSG_SCHEDULE s(bad);
      ADD_FAILURE() << "accepted: " << pellard::ustring(bad).toUtf8();
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
  }
}

TEST(ScheduleOpt, PartsArePositionalWithTrailingCommasTrimmed) {
  EXPECT_EQ(MSG_SCHEDULE_OPT().ToString(), L"");
  EXPECT_TRUE(MSG_SCHEDULE_OPT().IsEmpty());
  const MSG_SCHEDULE full(1, 0.5f, 3, 0x2);
  EXPECT_EQ(MSG_SCHEDULE_OPT(full).ToString(), full.ToString());
  MSG_SCHEDULE_OPT o;
  o.period = 1;
  EXPECT_EQ(o.ToString(), L"1.00");
  o.flags = 0x2;
  // The empty places keep their commas because flags must stay fourth. Only commas after the last
  // set part are dropped.
  EXPECT_EQ(o.ToString(), L"1.00,,,0x2");
  MSG_SCHEDULE_OPT phase;
  phase.phase = 0.5f;
  EXPECT_EQ(phase.ToString(), L",0.50");
  MSG_SCHEDULE_OPT count;
  count.count = 5;
  EXPECT_EQ(count.ToString(), L",,5");
  const MSG_SCHEDULE_BASE& base = o;
  EXPECT_EQ(base.ToString(), L"1.00,,,0x2");
}

TEST(Msg, RecordsCompareByNameAndSchedule) {
  EXPECT_EQ(MSG(L"wyn/RT", MSG_SCHEDULE(1, 0, 0, 0)), MSG(L"wyn/RT", MSG_SCHEDULE(1, 0, 0, 0)));
  EXPECT_FALSE(MSG(L"wyn/RT", MSG_SCHEDULE(1, 0, 0, 0)) == MSG(L"wyn/RT", MSG_SCHEDULE(1, 0, 0, 1)));
  const MSG_REQUEST r(L"wyn/PV");
  EXPECT_TRUE(r.schedule.IsEmpty());
}

}  // namespace
