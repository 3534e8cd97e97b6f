#include "rcvlib/zqv/schedule.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/zqv/text.h"

namespace corvel::zqv {

namespace {

[[noreturn]] void ScheduleMalformed(std::wstring_view text) {
  throw pellard::CWinException(PELLARD_HERE, L"ZqvTypes", 87, pellard::ustring(text));
}

pellard::ustring FormatPeriod(float v) {
  return pellard::ustring::format(L"%.2f", static_cast<double>(v));
}
pellard::ustring FormatCount(int v) {
  return pellard::ustring::format(L"%d", v);
}
pellard::ustring FormatFlags(MSG_FLAGS v) {
  return pellard::ustring::format(L"0x%X", v);
}

// The whole item must be the number ("1.0x" is as wrong as "x"); read without the locale. The
// reader also takes "nan", "inf" and digits past a float's range: none is an interval a receiver
// keeps, and a NaN never equals itself, so a schedule read back would always look changed.
float ReadReal(const pellard::ustring& item, std::wstring_view whole) {
  if (item.empty()) return 0;
  const std::string s = item.toUtf8();
  const char* p = s.data();
  const char* end = s.data() + s.size();
  if (p != end && *p == '+') ++p;
  double v = 0;
  const auto r = std::from_chars(p, end, v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != end) ScheduleMalformed(whole);
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) ScheduleMalformed(whole);
  return static_cast<float>(v);
}

long long ReadInteger(const pellard::ustring& item, std::wstring_view whole) {
  if (item.empty()) return 0;
  const std::string s = item.toUtf8();
  const char* p = s.data();
  const char* end = s.data() + s.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = (*p++ == '-');
  int base = 10;
  if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  unsigned long long v = 0;
  const auto r = std::from_chars(p, end, v, base);
  if (r.ec != std::errc() || r.ptr != end || p == end) ScheduleMalformed(whole);
  return negative ? -static_cast<long long>(v) : static_cast<long long>(v);
}

}  // namespace

MSG_SCHEDULE::MSG_SCHEDULE(std::wstring_view text) {
  pellard::ustring body(text);
  body.trim(L" \t\r\n");
  const std::size_t brace = body.find(L'{');
  if (brace != pellard::ustring::npos) body.erase(0, brace);
  if (body.size() >= 2 && body.front() == L'{' && body.back() == L'}') body = body.substr(1, body.size() - 2);
  std::vector<pellard::ustring> items;
  if (!SplitList(body, items, L',', true) || items.size() > 4) ScheduleMalformed(text);
  items.resize(4);
  period = ReadReal(items[0], text);
  phase = ReadReal(items[1], text);
  count = static_cast<int>(ReadInteger(items[2], text));
  flags = static_cast<MSG_FLAGS>(ReadInteger(items[3], text));
}

pellard::ustring MSG_SCHEDULE::ToString() const {
  return FormatPeriod(period) + L"," + FormatPeriod(phase) + L"," + FormatCount(count) + L"," +
         FormatFlags(flags);
}

pellard::ustring MSG_SCHEDULE_OPT::ToString(Form form) const {
  if (IsEmpty()) return {};
  pellard::ustring out = (period ? FormatPeriod(*period) : pellard::ustring()) + L"," +
                         (phase ? FormatPeriod(*phase) : pellard::ustring()) + L"," +
                         (count ? FormatCount(*count) : pellard::ustring()) + L"," +
                         (flags ? FormatFlags(*flags) : pellard::ustring());
  if (form == Form::Trimmed) out.trim_right(L',');
  return out;
}

}  // namespace corvel::zqv
