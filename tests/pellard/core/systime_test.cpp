// Calendar times, spans and their texts.
#include <gtest/gtest.h>

#include "pellard/exception.h"
#include "pellard/systime.h"
#include "support/manual_clock.h"

namespace {

using namespace pellard;

// Checks calendar times and spans: formats, limits, arithmetic, conversions to file and Unix time,
// and texts by locale. A CSystemTime can hold impossible fields; arithmetic, conversion and plain
// formatting then raise CStdException, while Compare, FormatInvalid and the Safe forms still give
// a result. The user's date formatter is shared state, so a test that installs one sets nullptr
// afterwards, which brings back the en-US texts for the tests that follow.
TEST(CSystemTimeSpan, FormatTable) {
  const CSystemTimeSpan dayAndABit(1, 1, 1, 1, 1);
  struct Case {
    CSystemTimeSpan span;
    const wchar_t* format;
    const wchar_t* text;
  } cases[] = {
      {CSystemTimeSpan(0), L"%H:%M:%S", L"00:00:00"},
      {dayAndABit, L"%D.%H:%M:%S", L"1.01:01:01"},
      {dayAndABit, L"%Dd %H:%M:%S", L"1d 01:01:01"},
      {CSystemTimeSpan(100, 23, 59, 59, 999), L"%D.%H:%M:%S", L"100.23:59:59"},
      {CSystemTimeSpan(0, 1, 2, 3, 0, true), L"%H:%M:%S", L"-01:02:03"},
      {CSystemTimeSpan(3723000), L"%M min, 100%% %X", L"02 min, 100% %X"},
      {CSystemTimeSpan(59999), L"%S", L"59"},
  };
  // Parts are cut off, not rounded: 59999 ms gives 59 for %S. %M is the part within the hour, so
  // 3723000 ms, which is 1 h 2 min 3 s, gives 02 and not 62. An unknown code such as %X stays as
  // written.
  for (const Case& c : cases) EXPECT_EQ(c.span.Format(c.format), c.text) << ustring(c.format).toUtf8();
}

TEST(CSystemTimeSpan, PartsAndTotals) {
  // The last argument makes the whole span negative. The parts are then still read without a sign,
  // so GetDays gives 2; the sign shows in the total and in IsNegative.
  const CSystemTimeSpan s(2, 3, 4, 5, 6, true);
  EXPECT_EQ(s.GetTotalMilliseconds(), -((((2 * 24 + 3) * 60 + 4) * 60 + 5) * 1000LL + 6));
  EXPECT_TRUE(s.IsNegative());
  EXPECT_EQ(s.GetDays(), 2);
  EXPECT_EQ(s.GetHours(), 3);
  EXPECT_EQ(s.GetMinutes(), 4);
  EXPECT_EQ(s.GetSeconds(), 5);
  EXPECT_EQ(s.GetMilliseconds(), 6);
  EXPECT_EQ((s + (-s)).GetTotalMilliseconds(), 0);
}

// Valid times run from the start of 1601 to the end of 30827. Century years are leap years only
// when divisible by 400, so 29 February exists in 2000 but not in 1900. Second 60 is refused even
// on 2016-12-31, a day that did have a leap second.
TEST(CSystemTime, Validity) {
  const struct {
    CSystemTime t;
    bool valid;
  } cases[] = {
      {CSystemTime(), false},
      {CSystemTime(2024, 2, 29), true},
      {CSystemTime(2023, 2, 29), false},
      {CSystemTime(1900, 2, 29), false},
      {CSystemTime(2000, 2, 29), true},
      {CSystemTime(1601, 1, 1), true},
      {CSystemTime(1600, 12, 31), false},
      {CSystemTime(30827, 12, 31, 23, 59, 59, 999), true},
      {CSystemTime(30828, 1, 1), false},
      {CSystemTime(2024, 13, 1), false},
      {CSystemTime(2024, 4, 31), false},
      {CSystemTime(2024, 1, 1, 24, 0, 0), false},
      {CSystemTime(2016, 12, 31, 23, 59, 60), false},
      {CSystemTime(2024, 1, 1, 0, 0, 0, 1000), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.t.IsValid(), c.valid) << ustring(c.t.FormatInvalid()).toUtf8();
}

TEST(CSystemTime, InvalidTimesRaiseAndSafeFormsFallBack) {
  const CSystemTime bad(2023, 2, 30, 10, 0, 0);
  const CSystemTime good(2023, 3, 1);
  EXPECT_THROW(good - bad, CStdException);
  EXPECT_THROW(bad + CSystemTimeSpan(1), CStdException);
  EXPECT_THROW(bad.ToFileTime(), CStdException);
  EXPECT_THROW(bad.GetDateFormatW(LOCALE_EN_US), CStdException);
  // One millisecond past either end of the range raises instead of wrapping round.
  EXPECT_THROW(CSystemTime(30827, 12, 31, 23, 59, 59, 999) + CSystemTimeSpan(1), CStdException);
  EXPECT_THROW(CSystemTime(1601, 1, 1) - CSystemTimeSpan(1), CStdException);
  EXPECT_EQ(bad.GetDateFormatSafe(LOCALE_EN_US), L"???");
  EXPECT_EQ(bad.GetTimeFormatSafe(LOCALE_USER_DEFAULT), L"???");
  EXPECT_EQ(bad.FormatInvalid(), L"Invalid date/time: 2023/02/30 10:00:00");
  try {
    (void)(good - bad);
  } catch (const CStdException& e) {
    // The message shows the invalid operand, here the right-hand one, and not the valid time it is
    // subtracted from.
    EXPECT_EQ(e.GetMessage(), bad.FormatInvalid());
  }
  // February 30 sorts before March 1 although it is not on the calendar.
  EXPECT_EQ(bad.Compare(good), -1) << "comparing never throws";
}

TEST(CSystemTime, ArithmeticAndOrder) {
  const CSystemTime a(2024, 2, 28, 12, 0, 0);
  const CSystemTime b(2024, 3, 1, 12, 0, 0, 250);
  // From noon on 28 February to noon on 1 March is two days because of the 29th; in 2023 it would
  // be one.
  EXPECT_EQ((b - a).GetTotalMilliseconds(), 2 * 86400000LL + 250) << "2024 is a leap year";
  EXPECT_EQ((a - b).GetTotalMilliseconds(), -(2 * 86400000LL + 250));
  EXPECT_EQ(a + (b - a), b);
  EXPECT_EQ(CSystemTime(2023, 12, 31, 23, 59, 59, 999).AddMilliseconds(1), CSystemTime(2024, 1, 1));
  EXPECT_LT(a.Compare(b), 0);
  EXPECT_GT(b.Compare(a), 0);
  EXPECT_EQ(a.Compare(a), 0);
  // The constructor was given only a date, so the weekday is derived from it; Sunday counts as 0.
  EXPECT_EQ(CSystemTime(2024, 1, 5).wDayOfWeek, 5) << "Friday";
  // 1988-01-01 plus seconds, as receivers count them.
  EXPECT_EQ(CSystemTime(1988, 1, 1) + CSystemTimeSpan(86400000LL * 366), CSystemTime(1989, 1, 1));
}

TEST(FileTime, ConversionsAtTheEpochsAndRoundTrip) {
  // File times count 100 ns ticks from 1601-01-01, so the earliest valid time is tick 0.
  EXPECT_EQ(FileTimeToTicks(CSystemTime(1601, 1, 1).ToFileTime()), 0u);
  EXPECT_EQ(FileTimeToTicks(CSystemTime(1970, 1, 1).ToFileTime()),
            static_cast<std::uint64_t>(kFileTimeUnixEpoch));
  const CSystemTime t(2024, 7, 9, 8, 7, 6, 543);
  EXPECT_EQ(CSystemTime(t.ToFileTime()), t);
  EXPECT_EQ(CSystemTime::FromUnixMs(t.ToUnixMs()), t);
  // One millisecond before 1970 has to survive the way there and back as a negative number.
  EXPECT_EQ(FileTimeTicksToUnixMs(UnixMsToFileTimeTicks(-1)), -1);
  SYSTEMTIME st;
  // A tick count with the top bit set is refused with false, and so is the invalid date below;
  // these free functions do not raise as ToFileTime does.
  EXPECT_FALSE(FileTimeToSystemTime(TicksToFileTime(0x8000000000000000ull), st));
  FILETIME ft;
  EXPECT_FALSE(SystemTimeToFileTime(CSystemTime(2023, 2, 29), ft));
}

TEST(CSystemTime, EnUsTexts) {
  const CSystemTime afternoon(2024, 1, 5, 15, 4, 5);
  // Midnight and noon are the edges of the 12-hour clock: hour 0 is written as 12 AM and hour 12
  // as 12 PM.
  const CSystemTime midnight(2023, 12, 25, 0, 0, 9);
  const CSystemTime noon(2023, 12, 25, 12, 30, 0);
  struct Case {
    const CSystemTime* t;
    bool date;
    std::uint32_t flags;
    // When empty, the flags choose the layout, and 0 means the short date or the full time. In a
    // picture quoted text is literal, and a doubled quote inside it stands for one quote.
    const wchar_t* picture;
    const wchar_t* text;
  } cases[] = {
      {&afternoon, true, DATE_SHORTDATE, L"", L"1/5/2024"},
      {&afternoon, true, 0, L"", L"1/5/2024"},
      {&afternoon, true, DATE_LONGDATE, L"", L"Friday, January 5, 2024"},
      {&midnight, true, DATE_LONGDATE, L"", L"Monday, December 25, 2023"},
      {&afternoon, true, 0, L"yyyy-MM-dd", L"2024-01-05"},
      {&afternoon, true, 0, L"ddd dd MMM yy", L"Fri 05 Jan 24"},
      {&afternoon, true, 0, L"'Day' d, 'o''clock'", L"Day 5, o'clock"},
      {&afternoon, false, 0, L"", L"3:04:05 PM"},
      {&afternoon, false, TIME_NOSECONDS, L"", L"3:04 PM"},
      {&afternoon, false, TIME_FORCE24HOURFORMAT, L"", L"15:04:05"},
      {&afternoon, false, TIME_NOTIMEMARKER, L"", L"3:04:05"},
      {&afternoon, false, TIME_NOMINUTESORSECONDS, L"", L"3 PM"},
      {&midnight, false, 0, L"", L"12:00:09 AM"},
      {&noon, false, 0, L"", L"12:30:00 PM"},
      {&noon, false, 0, L"HH'h'mm", L"12h30"},
  };
  for (const Case& c : cases) {
    const ustring text = c.date ? c.t->GetDateFormatW(LOCALE_EN_US, c.flags, c.picture)
                                : c.t->GetTimeFormatW(LOCALE_EN_US, c.flags, c.picture);
    EXPECT_EQ(text, c.text) << ustring(c.picture).toUtf8() << " flags " << c.flags;
  }
}

TEST(CSystemTime, UserLocaleGoesToTheInstalledFormatterAndFilesStayEnUs) {
  // Its texts differ from the en-US ones, so each expectation shows which formatter was asked.
  struct Dotted final : DateFormatter {
    ustring FormatDate(const SYSTEMTIME& t, std::uint32_t, std::wstring_view) const override {
      return ustring::format(L"%02u.%02u.%04u", t.wDay, t.wMonth, t.wYear);
    }
    ustring FormatTime(const SYSTEMTIME& t, std::uint32_t, std::wstring_view) const override {
      return ustring::format(L"%02u:%02u", t.wHour, t.wMinute);
    }
  };
  const CSystemTime t(2024, 1, 5, 15, 4, 5);
  EXPECT_EQ(t.GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE), L"1/5/2024")
      << "en-US until one is installed";
  SetUserDateFormatter(std::make_shared<Dotted>());
  EXPECT_EQ(t.GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE), L"05.01.2024");
  EXPECT_EQ(t.GetTimeFormatSafe(LOCALE_USER_DEFAULT), L"15:04");
  // Asking for en-US by name goes past the installed formatter, so such texts do not change with
  // the user's settings.
  EXPECT_EQ(t.GetDateFormatW(LOCALE_EN_US, DATE_SHORTDATE), L"1/5/2024");
  SetUserDateFormatter(nullptr);
  EXPECT_EQ(t.GetTimeFormatW(LOCALE_USER_DEFAULT), L"3:04:05 PM");
}

TEST(CSystemTime, TheUsersTimePictureLosesItsSecondsWithTheirSeparatorOnly) {
  // Only TimePicture matters here; the two format functions are overridden with empty results and
  // are not used by the test.
  struct Picture final : DateFormatter {
    explicit Picture(const wchar_t* p) : picture(p) {}
    ustring FormatDate(const SYSTEMTIME&, std::uint32_t, std::wstring_view) const override { return {}; }
    ustring FormatTime(const SYSTEMTIME&, std::uint32_t, std::wstring_view) const override { return {}; }
    ustring TimePicture() const override { return picture; }
    ustring picture;
  };
  const struct {
    const wchar_t* picture;
    const wchar_t* withoutSeconds;
  } cases[] = {
      {L"h:mm:ss tt", L"h:mm tt"}, {L"HH:mm:ss", L"HH:mm"}, {L"H.mm.ss 'Uhr'", L"H.mm 'Uhr'"},
      {L"'s' HH:mm:s", L"'s' HH:mm"}, {L"HH:mm", L"HH:mm"},
  };
  for (const auto& c : cases) {
    SetUserDateFormatter(std::make_shared<Picture>(c.picture));
    EXPECT_EQ(UserTimePicture(), c.picture);
    // Seconds leave together with the separator before them: h:mm:ss tt becomes h:mm tt. The
    // quoted 's' is literal text and stays, and a picture without seconds comes back as it was.
    EXPECT_EQ(UserTimePicture(false), c.withoutSeconds) << ustring(c.picture).toUtf8();
  }
  SetUserDateFormatter(nullptr);
  EXPECT_EQ(UserTimePicture(false), L"h:mm tt") << "en-US";
}

TEST(CSystemTime, NowComesFromTheClock) {
  const std::int64_t utc = CSystemTime(2024, 1, 5, 15, 4, 5, 123).ToUnixMs();
  ferrox::test::ManualClockScope clock(ferrox::test::kTickWrapStartMs, utc);
  EXPECT_EQ(CSystemTime::GetSystemTime(), CSystemTime(2024, 1, 5, 15, 4, 5, 123));
  // 123 ms plus 877 ms is a full second, so the time carries to 15:04:06 with no milliseconds
  // left.
  clock->Advance(877);
  EXPECT_EQ(CSystemTime::GetSystemTime(), CSystemTime(2024, 1, 5, 15, 4, 6));
  // Only validity is checked, as the local time depends on the time zone of the machine running
  // the test.
  EXPECT_TRUE(CSystemTime::GetLocalTime().IsValid());
}

}  // namespace
