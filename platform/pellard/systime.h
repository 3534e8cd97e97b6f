// Calendar times, time spans and their texts.
//
// SYSTEMTIME keeps the field order of the platform the system was written for. A CSystemTime may
// hold any field values (a receiver may report an unset clock); IsValid tells whether they form a
// real date and time (years 1601-30827, no leap second). Arithmetic, conversion and formatting of
// an invalid time raise CStdException; Compare orders any two times field by field and never
// throws.
//
// Date and time texts: LCID 1033 always gives the fixed en-US forms (files and reports use these);
// LOCALE_USER_DEFAULT (and the system default) goes to the installed DateFormatter, which the window
// layer replaces with one that follows the user's locale; until then it is en-US too.
//
// Thread safety: values; concurrent reads are safe. SetUserDateFormatter may run at any time.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string_view>

#include "pellard/ustring.h"

namespace pellard {

using WORD = std::uint16_t;
using LCID = std::uint32_t;

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;  // 0 = Sunday; computed by CSystemTime, ignored by IsValid
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

// 100-nanosecond ticks since 1601-01-01 00:00:00 UTC, split in two 32-bit halves.
struct FILETIME {
  std::uint32_t dwLowDateTime = 0;
  std::uint32_t dwHighDateTime = 0;
};

inline constexpr std::int64_t kFileTimeTicksPerMs = 10000;
// FILETIME ticks at 1970-01-01 00:00:00 UTC.
inline constexpr std::int64_t kFileTimeUnixEpoch = 116444736000000000LL;

constexpr std::uint64_t FileTimeToTicks(const FILETIME& ft) {
  return (std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
}
constexpr FILETIME TicksToFileTime(std::uint64_t ticks) {
  return FILETIME{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}
// Milliseconds since 1970 (negative before) <-> FILETIME ticks (sub-millisecond ticks are dropped,
// rounding towards minus infinity).
constexpr std::uint64_t UnixMsToFileTimeTicks(std::int64_t unixMs) {
  return static_cast<std::uint64_t>(unixMs * kFileTimeTicksPerMs + kFileTimeUnixEpoch);
}
constexpr std::int64_t FileTimeTicksToUnixMs(std::uint64_t ticks) {
  const std::int64_t t = static_cast<std::int64_t>(ticks) - kFileTimeUnixEpoch;
  return t >= 0 ? t / kFileTimeTicksPerMs : -((-t + kFileTimeTicksPerMs - 1) / kFileTimeTicksPerMs);
}
// The platform's conversions; false for an invalid time or a FILETIME beyond year 30827.
bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft);
bool FileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& st);

// A signed span of milliseconds. Thread safety: a value.
class CSystemTimeSpan {
 public:
  CSystemTimeSpan() = default;
  explicit CSystemTimeSpan(std::int64_t totalMs) : m_ms(totalMs) {}
  CSystemTimeSpan(std::uint32_t days, std::uint32_t hours, std::uint32_t minutes, std::uint32_t seconds,
                  std::uint32_t milliseconds, bool negative = false);

  std::int64_t GetTotalMilliseconds() const { return m_ms; }
  bool IsNegative() const { return m_ms < 0; }
  // Parts of the magnitude: whole days, then hours 0-23, minutes, seconds and milliseconds.
  std::int64_t GetDays() const;
  int GetHours() const;
  int GetMinutes() const;
  int GetSeconds() const;
  int GetMilliseconds() const;

  // Literal text with %D (days, no padding), %H, %M, %S (two digits each) and %% ("%"). A negative
  // span starts with "-". Any other "%x" is copied as it stands.
  ustring Format(std::wstring_view format) const;

  CSystemTimeSpan operator-() const { return CSystemTimeSpan(-m_ms); }
  CSystemTimeSpan operator+(CSystemTimeSpan o) const { return CSystemTimeSpan(m_ms + o.m_ms); }
  CSystemTimeSpan operator-(CSystemTimeSpan o) const { return CSystemTimeSpan(m_ms - o.m_ms); }
  auto operator<=>(const CSystemTimeSpan&) const = default;

 private:
  std::int64_t m_ms = 0;
};

inline constexpr LCID LOCALE_EN_US = 1033;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
inline constexpr std::uint32_t DATE_SHORTDATE = 0x1;
inline constexpr std::uint32_t DATE_LONGDATE = 0x2;
inline constexpr std::uint32_t TIME_NOMINUTESORSECONDS = 0x1;
inline constexpr std::uint32_t TIME_NOSECONDS = 0x2;
inline constexpr std::uint32_t TIME_NOTIMEMARKER = 0x4;
inline constexpr std::uint32_t TIME_FORCE24HOURFORMAT = 0x8;

// Turns a valid time into a date or time text. A picture (when not empty) uses the platform's
// elements: d dd ddd dddd M MM MMM MMMM y yy yyyy for dates, h hh H HH m mm s ss t tt for times,
// text in single quotes literal. Implementations may throw CStdException.
// Thread safety: implementations are called from any thread at once and must be thread-safe.
class DateFormatter {
 public:
  virtual ~DateFormatter() = default;
  virtual ustring FormatDate(const SYSTEMTIME& time, std::uint32_t flags,
                             std::wstring_view picture) const = 0;
  virtual ustring FormatTime(const SYSTEMTIME& time, std::uint32_t flags,
                             std::wstring_view picture) const = 0;
  // The locale's time format as a picture of the platform's elements (en-US: "h:mm:ss tt").
  virtual ustring TimePicture() const { return L"h:mm:ss tt"; }
};
// The fixed en-US forms: short "M/d/yyyy", long "dddd, MMMM d, yyyy", time "h:mm:ss tt".
const DateFormatter& EnUsDateFormatter();
// Installs the formatter for the user's locale (null: en-US again).
void SetUserDateFormatter(std::shared_ptr<const DateFormatter> formatter);
// The time picture of the user's locale, without its seconds when asked (the ":ss" or ":s" and
// the separator before it go), so that a picker shows hours and minutes in the user's form.
ustring UserTimePicture(bool withSeconds = true);

// Thread safety: a value; concurrent reads are safe.
class CSystemTime : public SYSTEMTIME {
 public:
  // All fields zero: not a valid time.
  CSystemTime() = default;
  CSystemTime(const SYSTEMTIME& st) : SYSTEMTIME(st) {}
  // The fields as given (see IsValid); the day of the week is filled in when the date is valid.
  CSystemTime(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0,
              WORD milliseconds = 0);
  // Throws CStdException beyond year 30827.
  explicit CSystemTime(const FILETIME& ft);

  // Now, from the current clock: UTC and local (the process's time zone).
  static CSystemTime GetSystemTime();
  static CSystemTime GetLocalTime();
  // Throws CStdException when the count falls outside years 1601-30827.
  static CSystemTime FromUnixMs(std::int64_t unixMs);

  bool IsValid() const;
  static bool IsValid(const SYSTEMTIME& st);
  // All fields zero again.
  void Clear() { *static_cast<SYSTEMTIME*>(this) = SYSTEMTIME{}; }

  // <0, 0, >0 by year, month, day, hour, minute, second, milliseconds; never throws.
  int Compare(const SYSTEMTIME& other) const;
  bool operator==(const CSystemTime& o) const { return Compare(o) == 0; }
  bool operator<(const CSystemTime& o) const { return Compare(o) < 0; }

  // The following throw CStdException when a time involved is not valid or the result falls
  // outside the valid years.
  CSystemTimeSpan operator-(const CSystemTime& other) const;
  CSystemTime operator+(const CSystemTimeSpan& span) const;
  CSystemTime operator-(const CSystemTimeSpan& span) const { return *this + (-span); }
  CSystemTime& AddMilliseconds(std::int64_t ms) { return *this = *this + CSystemTimeSpan(ms); }
  FILETIME ToFileTime() const;
  std::int64_t ToUnixMs() const;

  // Date and time texts (see above); throw CStdException for an invalid time.
  ustring GetDateFormatW(LCID locale, std::uint32_t flags = 0, std::wstring_view picture = {}) const;
  ustring GetTimeFormatW(LCID locale, std::uint32_t flags = 0, std::wstring_view picture = {}) const;
  // The same, "???" when the text cannot be made; never throw.
  ustring GetDateFormatSafe(LCID locale, std::uint32_t flags = 0,
                            std::wstring_view picture = {}) const noexcept;
  ustring GetTimeFormatSafe(LCID locale, std::uint32_t flags = 0,
                            std::wstring_view picture = {}) const noexcept;
  // "Invalid date/time: yyyy/MM/dd hh:mm:ss" with the raw fields, for times that cannot be shown.
  ustring FormatInvalid() const;
};

}  // namespace pellard
