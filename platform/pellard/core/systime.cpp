/*
 * Converts calendar times to and from milliseconds since 1601-01-01, and does its arithmetic,
 * range checks and FILETIME and Unix conversions on that one count. CheckedMs and CheckedFromMs
 * guard the two directions and throw, while the FILETIME functions report failure by returning
 * false. Text output goes from CSystemTime through FormatterFor to a DateFormatter, which is
 * either the one set by the user under a mutex or the built-in en-US one. The en-US formatter
 * expands picture strings run by run.
 */
#include "pellard/systime.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "pellard/clock.h"
#include "pellard/exception.h"

namespace pellard {

namespace {

using std::chrono::sys_days;

constexpr std::int64_t kMsPerDay = 86400000;
constexpr sys_days kEpoch1601 = sys_days{std::chrono::year{1601} / std::chrono::January / 1};
// Added to Unix milliseconds to count from 1601, and subtracted on the way back.
constexpr std::int64_t kUnixEpochMs1601 = kFileTimeUnixEpoch / kFileTimeTicksPerMs;

constexpr bool LeapYear(unsigned y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; IsValid tests it before calling here.
unsigned DaysInMonth(unsigned y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Milliseconds since 1601-01-01 of a valid time.
constexpr std::int64_t ToMs1601(const SYSTEMTIME& st) {
  const sys_days d{std::chrono::year{st.wYear} / std::chrono::month{st.wMonth} / std::chrono::day{st.wDay}};
  return static_cast<std::int64_t>((d - kEpoch1601).count()) * kMsPerDay +
         ((st.wHour * 60 + st.wMinute) * 60 + st.wSecond) * 1000LL + st.wMilliseconds;
}

// Upper end of the supported range. The third initializer is wDayOfWeek, which ToMs1601 ignores.
constexpr std::int64_t kMaxMs1601 = ToMs1601(SYSTEMTIME{30827, 12, 0, 31, 23, 59, 59, 999});

// Needs 0 <= ms <= kMaxMs1601, which callers ensure: a negative count would give negative
// remainders, and a larger one a year past the limit. For example, 90061001 is day 1 with
// remainder 3661001, hence 1601-01-02 01:01:01.001.
SYSTEMTIME FromMs1601(std::int64_t ms) {
  const std::int64_t days = ms / kMsPerDay;
  std::int64_t rem = ms % kMsPerDay;
  const sys_days d = kEpoch1601 + std::chrono::days{days};
  const std::chrono::year_month_day ymd{d};
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(static_cast<int>(ymd.year()));
  st.wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
  st.wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
  // c_encoding counts from Sunday as 0, the order of kDayNames.
  st.wDayOfWeek = static_cast<WORD>(std::chrono::weekday{d}.c_encoding());
  st.wMilliseconds = static_cast<WORD>(rem % 1000);
  rem /= 1000;
  st.wSecond = static_cast<WORD>(rem % 60);
  rem /= 60;
  st.wMinute = static_cast<WORD>(rem % 60);
  st.wHour = static_cast<WORD>(rem / 60);
  return st;
}

ustring InvalidText(const SYSTEMTIME& st) {
  return ustring::format(L"Invalid date/time: %04u/%02u/%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                         st.wHour, st.wMinute, st.wSecond);
}

[[noreturn]] void ThrowInvalid(const SYSTEMTIME& st) {
  throw CStdException(PELLARD_HERE, L"SystemTime", InvalidText(st));
}

[[noreturn]] void ThrowOutOfRange() {
  throw CStdException(PELLARD_HERE, L"SystemTime", L"The time is outside the years 1601 to 30827.");
}

std::int64_t CheckedMs(const SYSTEMTIME& st) {
  if (!CSystemTime::IsValid(st)) ThrowInvalid(st);
  return ToMs1601(st);
}

SYSTEMTIME CheckedFromMs(std::int64_t ms) {
  if (ms < 0 || ms > kMaxMs1601) ThrowOutOfRange();
  return FromMs1601(ms);
}

// --- pictures -------------------------------------------------------------------------------

constexpr const wchar_t* kDayNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};
constexpr const wchar_t* kMonthNames[] = {L"January",   L"February", L"March",    L"April",
                                          L"May",       L"June",     L"July",     L"August",
                                          L"September", L"October",  L"November", L"December"};

// Digits are collected lowest first and written out in reverse. The width is a minimum: 7 with
// width 2 gives "07", while 123 with width 2 stays "123". The do loop makes sure that 0 still
// yields one digit.
void AppendNumber(ustring& out, unsigned value, int width) {
  wchar_t buf[12];
  int n = 0;
  do {
    buf[n++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value && n < 12);
  for (int i = n; i < width; ++i) out.push_back(L'0');
  while (n) out.push_back(buf[--n]);
}

// The length of a run picks the form: for days and months, one or two letters give the number,
// three the short name and four or more the full name.
void AppendElement(ustring& out, const SYSTEMTIME& t, wchar_t c, int count) {
  switch (c) {
    case L'd':
      if (count <= 2)
        AppendNumber(out, t.wDay, count);
      else
        out.append(count == 3 ? std::wstring_view(kDayNames[t.wDayOfWeek % 7]).substr(0, 3)
                              : std::wstring_view(kDayNames[t.wDayOfWeek % 7]));
      break;
    case L'M':
      // For names, (wMonth + 11) % 12 turns months 1 to 12 into indexes 0 to 11.
      if (count <= 2)
        AppendNumber(out, t.wMonth, count);
      else
        out.append(count == 3 ? std::wstring_view(kMonthNames[(t.wMonth + 11) % 12]).substr(0, 3)
                              : std::wstring_view(kMonthNames[(t.wMonth + 11) % 12]));
      break;
    case L'y':
      // 2005 becomes "5" for y and "05" for yy; three or more letters give all four digits.
      if (count <= 2)
        AppendNumber(out, t.wYear % 100, count);
      else
        AppendNumber(out, t.wYear, 4);
      break;
    case L'g':
      out.append(L"A.D.");
      break;
    case L'h':
      // Twelve-hour clock: hours 0 and 12 both show as 12, and 13 shows as 1.
      AppendNumber(out, t.wHour % 12 == 0 ? 12 : t.wHour % 12, count > 1 ? 2 : 1);
      break;
    case L'H':
      AppendNumber(out, t.wHour, count > 1 ? 2 : 1);
      break;
    case L'm':
      AppendNumber(out, t.wMinute, count > 1 ? 2 : 1);
      break;
    case L's':
      AppendNumber(out, t.wSecond, count > 1 ? 2 : 1);
      break;
    case L't':
      out.append(count > 1 ? (t.wHour < 12 ? L"AM" : L"PM") : (t.wHour < 12 ? L"A" : L"P"));
      break;
  }
}

// Letters outside `elements` and text in single quotes ('' is one quote) are copied.
ustring FormatPicture(const SYSTEMTIME& t, std::wstring_view picture, std::wstring_view elements) {
  ustring out;
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    // Inside quotes a doubled quote is tested before the closing one, so 'o''clock' yields
    // o'clock. If the closing quote is missing, the rest of the picture is copied as text.
    if (c == L'\'') {
      ++i;
      while (i < picture.size()) {
        if (picture[i] == L'\'') {
          if (i + 1 < picture.size() && picture[i + 1] == L'\'') {
            out.push_back(L'\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out.push_back(picture[i++]);
      }
      continue;
    }
    if (elements.find(c) == std::wstring_view::npos) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The whole run of one letter forms a single element: "MMMM" reaches AppendElement once with
    // count 4, not four times with 1.
    std::size_t j = i;
    while (j < picture.size() && picture[j] == c) ++j;
    AppendElement(out, t, c, static_cast<int>(j - i));
    i = j;
  }
  return out;
}

class EnUsFormatter final : public DateFormatter {
 public:
  ustring FormatDate(const SYSTEMTIME& t, std::uint32_t flags, std::wstring_view picture) const override {
    if (picture.empty()) picture = (flags & DATE_LONGDATE) ? L"dddd, MMMM d, yyyy" : L"M/d/yyyy";
    // Date and time pictures know different letters, so an h in a date picture is copied as it
    // stands, and so is a d in a time picture.
    return FormatPicture(t, picture, L"dMyg");
  }
  ustring FormatTime(const SYSTEMTIME& t, std::uint32_t flags, std::wstring_view picture) const override {
    if (!picture.empty()) return FormatPicture(t, picture, L"hHmst");
    // The flags shape just the default picture; a given picture overrides them. With no flags it
    // is "h:mm:ss tt", and with TIME_FORCE24HOURFORMAT "H:mm:ss", as the AM/PM marker is dropped
    // too.
    ustring pic = (flags & TIME_FORCE24HOURFORMAT) ? L"H" : L"h";
    if (!(flags & TIME_NOMINUTESORSECONDS)) {
      pic += L":mm";
      if (!(flags & TIME_NOSECONDS)) pic += L":ss";
    }
    if (!(flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT))) pic += L" tt";
    return FormatPicture(t, pic, L"hHmst");
  }
};

std::mutex g_formatterMutex;
std::shared_ptr<const DateFormatter>& UserFormatter() {
  // Allocated once and not deleted, so the reference stays valid even while static objects are
  // being destroyed at exit.
  static auto* f = new std::shared_ptr<const DateFormatter>;
  return *f;
}

// Keeps the chosen formatter alive while it formats.
std::shared_ptr<const DateFormatter> FormatterFor(LCID locale) {
  // The user's formatter applies to the default locales and to 0. Any other locale, or a default
  // one while no formatter is set, gets en-US.
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0) {
    std::lock_guard<std::mutex> g(g_formatterMutex);
    if (UserFormatter()) return UserFormatter();
  }
  // The aliasing constructor with an empty owner makes a pointer that owns nothing, so the static
  // formatter isn't deleted when it goes.
  return std::shared_ptr<const DateFormatter>(std::shared_ptr<void>(), &EnUsDateFormatter());
}

}  // namespace

// --- FILETIME -------------------------------------------------------------------------------

bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft) {
  // On failure ft is left unchanged.
  if (!CSystemTime::IsValid(st)) return false;
  ft = TicksToFileTime(static_cast<std::uint64_t>(ToMs1601(st)) * kFileTimeTicksPerMs);
  return true;
}

bool FileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& st) {
  const std::uint64_t ticks = FileTimeToTicks(ft);
  const std::uint64_t ms = ticks / kFileTimeTicksPerMs;
  // Compared while still unsigned, so huge tick counts are refused before the cast to a signed
  // type. Any part below a millisecond has already been dropped by the division.
  if (ms > static_cast<std::uint64_t>(kMaxMs1601)) return false;
  st = FromMs1601(static_cast<std::int64_t>(ms));
  return true;
}

// --- CSystemTimeSpan ------------------------------------------------------------------------

CSystemTimeSpan::CSystemTimeSpan(std::uint32_t days, std::uint32_t hours, std::uint32_t minutes,
                                 std::uint32_t seconds, std::uint32_t milliseconds, bool negative) {
  // The cast on days carries the sum in 64 bits from the first step, and the LL factor does so for
  // the seconds. Parts may exceed their usual range: 90 minutes simply count as 1 hour 30.
  const std::int64_t total = ((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60000LL +
                             seconds * 1000LL + milliseconds;
  m_ms = negative ? -total : total;
}

namespace {
std::uint64_t Magnitude(std::int64_t ms) {
  // Negating in unsigned arithmetic also works for the most negative value, whose positive
  // counterpart doesn't fit std::int64_t. For -5 the complement is 4, and adding 1 gives 5.
  return ms < 0 ? ~static_cast<std::uint64_t>(ms) + 1 : static_cast<std::uint64_t>(ms);
}
}  // namespace

// This and the following getters split the magnitude, so they aren't negative even for a negative
// span. A span of -90061001 ms gives 1 for days, hours, minutes, seconds and milliseconds alike.
std::int64_t CSystemTimeSpan::GetDays() const {
  return static_cast<std::int64_t>(Magnitude(m_ms) / kMsPerDay);
}
int CSystemTimeSpan::GetHours() const {
  return static_cast<int>(Magnitude(m_ms) / 3600000 % 24);
}
int CSystemTimeSpan::GetMinutes() const {
  return static_cast<int>(Magnitude(m_ms) / 60000 % 60);
}
int CSystemTimeSpan::GetSeconds() const {
  return static_cast<int>(Magnitude(m_ms) / 1000 % 60);
}
int CSystemTimeSpan::GetMilliseconds() const {
  return static_cast<int>(Magnitude(m_ms) % 1000);
}

ustring CSystemTimeSpan::Format(std::wstring_view format) const {
  ustring out;
  // The sign goes before the whole text, since the getters drop it: -90061001 ms with "%D
  // %H:%M:%S" gives "-1 01:01:01".
  if (m_ms < 0) out.push_back(L'-');
  for (std::size_t i = 0; i < format.size(); ++i) {
    const wchar_t c = format[i];
    // A lone % at the end is copied, which also keeps the read of the next character within the
    // string.
    if (c != L'%' || i + 1 == format.size()) {
      out.push_back(c);
      continue;
    }
    const wchar_t d = format[++i];
    switch (d) {
      case L'D':
        out += ui64toa(static_cast<unsigned long long>(GetDays()));
        break;
      case L'H':
        AppendNumber(out, static_cast<unsigned>(GetHours()), 2);
        break;
      case L'M':
        AppendNumber(out, static_cast<unsigned>(GetMinutes()), 2);
        break;
      case L'S':
        AppendNumber(out, static_cast<unsigned>(GetSeconds()), 2);
        break;
      case L'%':
        out.push_back(L'%');
        break;
      default:
        out.push_back(L'%');
        out.push_back(d);
    }
  }
  return out;
}

// --- formatters -----------------------------------------------------------------------------

const DateFormatter& EnUsDateFormatter() {
  static const EnUsFormatter f;
  return f;
}

// A null formatter brings back the en-US one, because FormatterFor tests for null. Calls already
// formatting hold their own shared pointer to the previous one.
void SetUserDateFormatter(std::shared_ptr<const DateFormatter> formatter) {
  std::lock_guard<std::mutex> g(g_formatterMutex);
  UserFormatter() = std::move(formatter);
}

ustring UserTimePicture(bool withSeconds) {
  const ustring picture = FormatterFor(LOCALE_USER_DEFAULT)->TimePicture();
  if (withSeconds) return picture;
  ustring out;
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const wchar_t c = picture[i];
    // A doubled quote flips the flag twice and so leaves it as it was. A quoted s is text and is
    // kept.
    if (c == L'\'') quoted = !quoted;
    if (quoted || c != L's') {
      out.push_back(c);
      // Reached for characters that stay; an unquoted s falls through and is dropped. In "h:mm:ss
      // tt" the first s also removes the colon, and the second finds an m at the end and removes
      // nothing more, leaving "h:mm tt".
      continue;
    }
    // The separator between the minutes and the seconds goes with them.
    if (!out.empty() && out.back() != L'm' && out.back() != L'\'' && out.back() != L's') out.pop_back();
  }
  return out;
}

// --- CSystemTime ----------------------------------------------------------------------------

CSystemTime::CSystemTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                         WORD milliseconds)
    : SYSTEMTIME{year, month, 0, day, hour, minute, second, milliseconds} {
  // Invalid fields are stored without an exception and keep weekday 0; the conversions and the
  // throwing format methods refuse them later.
  if (IsValid()) wDayOfWeek = FromMs1601(ToMs1601(*this)).wDayOfWeek;
}

CSystemTime::CSystemTime(const FILETIME& ft) {
  if (!FileTimeToSystemTime(ft, *this)) ThrowOutOfRange();
}

CSystemTime CSystemTime::GetSystemTime() {
  return FromUnixMs(GetClock()->UtcNowMs());
}

CSystemTime CSystemTime::GetLocalTime() {
  const std::int64_t utc = GetClock()->UtcNowMs();
  // Rounds down, also before 1970, so that the milliseconds left over stay within 0 to 999. For
  // utc = -1 this gives secs = -1 and 999 ms, where plain division would give 0 and -1.
  const std::int64_t secs = utc >= 0 ? utc / 1000 : -((-utc + 999) / 1000);
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  // If the local conversion fails, the UTC time is returned instead.
  if (!localtime_r(&t, &tm)) return FromUnixMs(utc);
  // tm counts years from 1900 and months from 0. A leap second of 60 is held at 59, as IsValid
  // refuses 60.
  return CSystemTime(static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1),
                     static_cast<WORD>(tm.tm_mday), static_cast<WORD>(tm.tm_hour),
                     static_cast<WORD>(tm.tm_min), static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec),
                     static_cast<WORD>(utc - secs * 1000));
}

CSystemTime CSystemTime::FromUnixMs(std::int64_t unixMs) {
  // The limits are shifted to Unix time, so the check comes before the addition and the sum can't
  // overflow.
  if (unixMs < -kUnixEpochMs1601 || unixMs > kMaxMs1601 - kUnixEpochMs1601) ThrowOutOfRange();
  return CSystemTime(FromMs1601(unixMs + kUnixEpochMs1601));
}

bool CSystemTime::IsValid() const {
  return IsValid(*this);
}

bool CSystemTime::IsValid(const SYSTEMTIME& st) {
  // The month test must stay ahead of DaysInMonth, which relies on the short circuit. wDayOfWeek
  // isn't checked.
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
         st.wMilliseconds < 1000;
}

int CSystemTime::Compare(const SYSTEMTIME& o) const {
  // Ordered from year down to milliseconds, so the first difference decides. The weekday is left
  // out: a stale one doesn't make equal times differ. Neither side is validated.
  const WORD a[] = {wYear, wMonth, wDay, wHour, wMinute, wSecond, wMilliseconds};
  const WORD b[] = {o.wYear, o.wMonth, o.wDay, o.wHour, o.wMinute, o.wSecond, o.wMilliseconds};
  for (int i = 0; i < 7; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

CSystemTimeSpan CSystemTime::operator-(const CSystemTime& other) const {
  return CSystemTimeSpan(CheckedMs(*this) - CheckedMs(other));
}

CSystemTime CSystemTime::operator+(const CSystemTimeSpan& span) const {
  const std::int64_t ms = CheckedMs(*this);
  const std::int64_t add = span.GetTotalMilliseconds();
  // Compares against the room left on either side instead of adding first, since a large span
  // could overflow the sum. As ms lies between 0 and kMaxMs1601, both kMaxMs1601 - ms and -ms are
  // exact.
  if ((add > 0 && add > kMaxMs1601 - ms) || (add < 0 && add < -ms)) ThrowOutOfRange();
  return CSystemTime(CheckedFromMs(ms + add));
}

FILETIME CSystemTime::ToFileTime() const {
  return TicksToFileTime(static_cast<std::uint64_t>(CheckedMs(*this)) * kFileTimeTicksPerMs);
}

std::int64_t CSystemTime::ToUnixMs() const {
  // Negative for times before 1970.
  return CheckedMs(*this) - kUnixEpochMs1601;
}

ustring CSystemTime::GetDateFormatW(LCID locale, std::uint32_t flags, std::wstring_view picture) const {
  if (!IsValid()) ThrowInvalid(*this);
  SYSTEMTIME t = *this;
  t.wDayOfWeek = FromMs1601(ToMs1601(t)).wDayOfWeek;  // the stored one may be stale
  return FormatterFor(locale)->FormatDate(t, flags, picture);
}

ustring CSystemTime::GetTimeFormatW(LCID locale, std::uint32_t flags, std::wstring_view picture) const {
  if (!IsValid()) ThrowInvalid(*this);
  return FormatterFor(locale)->FormatTime(*this, flags, picture);
}

ustring CSystemTime::GetDateFormatSafe(LCID locale, std::uint32_t flags,
                                       std::wstring_view picture) const noexcept {
  // Catches everything, including what a user-set formatter throws, so an invalid time shows as a
  // placeholder.
  try {
    return GetDateFormatW(locale, flags, picture);
  } catch (...) {
    return L"???";
  }
}

ustring CSystemTime::GetTimeFormatSafe(LCID locale, std::uint32_t flags,
                                       std::wstring_view picture) const noexcept {
  try {
    return GetTimeFormatW(locale, flags, picture);
  } catch (...) {
    return L"???";
  }
}

ustring CSystemTime::FormatInvalid() const {
  // Works on the raw fields without a validity check, so it can describe times that the other
  // format methods reject.
  return InvalidText(*this);
}

}  // namespace pellard
