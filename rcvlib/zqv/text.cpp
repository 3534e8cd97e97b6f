#include "rcvlib/zqv/text.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "pellard/exception.h"

namespace corvel::zqv {

namespace {

constexpr std::wstring_view kBlanks = L" \t\r\n";

std::wstring_view TrimView(std::wstring_view s) {
  const std::size_t b = s.find_first_not_of(kBlanks);
  if (b == std::wstring_view::npos) return {};
  const std::size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// A line end ends the command even inside quotes; a NUL cuts it short.
template <class Char>
bool EndsLine(Char c) {
  return c == Char('\r') || c == Char('\n') || c == Char(0);
}

template <class Char>
bool BreaksValueOf(std::basic_string_view<Char> bare) {
  for (const Char c : bare) {
    const auto u = static_cast<std::make_unsigned_t<Char>>(c);
    if (u < 0x20 || u == 0x7F) return true;
    switch (u) {
      case ';': case ',': case '{': case '}': case '"': case '\\': case '%': case '@':
        return true;
      default:
        break;
    }
  }
  return false;
}

// "{" items "}", the items split at the commas outside inner braces, each bare or a list itself.
template <class Char>
bool IsBareListOf(std::basic_string_view<Char> list) {
  if (list.size() < 2 || list.front() != Char('{') || list.back() != Char('}')) return false;
  const std::basic_string_view<Char> inner = list.substr(1, list.size() - 2);
  const auto itemOk = [](std::basic_string_view<Char> item) {
    if (item.find_first_of(std::basic_string_view<Char>(std::array<Char, 2>{Char('{'), Char('}')}.data(), 2)) ==
        std::basic_string_view<Char>::npos)
      return !BreaksValueOf(item);
    return IsBareListOf(item);
  };
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == Char('{')) ++depth;
    if (inner[i] == Char('}') && --depth < 0) return false;
    if (inner[i] == Char(',') && depth == 0) {
      if (!itemOk(inner.substr(start, i - start))) return false;
      start = i + 1;
    }
  }
  return depth == 0 && (inner.empty() || itemOk(inner.substr(start)));
}

template <class String, class Char>
void AppendEscaped(String& out, std::basic_string_view<Char> text) {
  for (const Char c : text) {
    if (c == Char('\\') || c == Char('"')) out.push_back(Char('\\'));
    out.push_back(c);
  }
}

template <class String, class Char>
std::optional<String> ComposeValueOf(std::basic_string_view<Char> value, ValueForm form) {
  if (form == ValueForm::Bare) {
    if (BreaksValueOf(value)) return std::nullopt;
    return String(value);
  }
  if (form == ValueForm::List) {
    if (!IsBareListOf(value)) return std::nullopt;
    return String(value);
  }
  for (const Char c : value) {
    if (EndsLine(c)) return std::nullopt;
  }
  String out;
  out.reserve(value.size() + 8);
  out.push_back(Char('"'));
  AppendEscaped(out, value);
  out.push_back(Char('"'));
  return out;
}

template <class Char>
bool IsOneCommandOf(std::basic_string_view<Char> line) {
  bool quoted = false;
  bool escaped = false;
  for (const Char c : line) {
    const auto u = static_cast<std::make_unsigned_t<Char>>(c);
    if (EndsLine(c)) return false;
    if (quoted) {
      if (escaped) {
        escaped = false;
      } else if (u == '\\') {
        escaped = true;
      } else if (u == '"') {
        quoted = false;
      }
    } else if (u == '"') {
      quoted = true;
    } else if (u == ';' || u == '%' || u == '@' || u < 0x20 || u == 0x7F) {
      return false;
    }
  }
  return !quoted;
}

}  // namespace

bool BreaksValue(std::wstring_view bare) { return BreaksValueOf(bare); }
bool BreaksValue(std::string_view bare) { return BreaksValueOf(bare); }

std::optional<pellard::ustring> ComposeValue(std::wstring_view value, ValueForm form) {
  return ComposeValueOf<pellard::ustring>(value, form);
}
std::optional<std::string> ComposeValue(std::string_view value, ValueForm form) {
  return ComposeValueOf<std::string>(value, form);
}

bool IsOneCommand(std::wstring_view line) { return IsOneCommandOf(line); }
bool IsOneCommand(std::string_view line) { return IsOneCommandOf(line); }

pellard::ustring MakeAbsolutePath(std::wstring_view name, std::wstring_view root) {
  if (!name.empty() && name.front() == L'/') return pellard::ustring(name);
  pellard::ustring out(root);
  out.append(name);
  return out;
}

bool BreaksCommand(std::wstring_view argument) {
  return argument.find_first_of(L",;\"%@\r\n") != std::wstring_view::npos;
}

pellard::ustring EscapeValue(std::wstring_view text) {
  pellard::ustring out;
  out.reserve(text.size() + 8);
  AppendEscaped(out, text);
  return out;
}

pellard::ustring UnquoteValue(std::wstring_view text) {
  const std::wstring_view t = TrimView(text);
  if (t.size() < 2 || t.front() != L'"' || t.back() != L'"') return pellard::ustring(t);
  const std::wstring_view inner = t.substr(1, t.size() - 2);
  pellard::ustring out;
  out.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == L'\\' && i + 1 < inner.size() && (inner[i + 1] == L'\\' || inner[i + 1] == L'"')) ++i;
    out.push_back(inner[i]);
  }
  return out;
}

pellard::ustring FormatDuration(const pellard::SYSTEMTIME& time) {
  return pellard::ustring::format(L"%04uY%02uM%02uD%02uh%02um%02us", unsigned(time.wYear), unsigned(time.wMonth),
                                  unsigned(time.wDay), unsigned(time.wHour), unsigned(time.wMinute),
                                  unsigned(time.wSecond));
}

bool ParseDuration(std::wstring_view text, pellard::SYSTEMTIME& time) {
  time = pellard::SYSTEMTIME{};
  unsigned short f[6] = {};
  const int n = pellard::scan(text, L"%huY%huM%huD%huh%hum%hus", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
  time.wYear = f[0];
  time.wMonth = f[1];
  time.wDay = f[2];
  time.wHour = f[3];
  time.wMinute = f[4];
  time.wSecond = f[5];
  return n == 6;
}

bool ParseBoolValue(std::wstring_view text, std::wstring_view trueText, std::wstring_view falseText) {
  const std::wstring_view t = TrimView(text);
  if (pellard::CompareNoCase(t, trueText) == 0) return true;
  if (pellard::CompareNoCase(t, falseText) == 0) return false;
  throw pellard::CCommException(PELLARD_HERE, L"ZqvTypes", pellard::ustring(), L"{2,,value out of range}",
                                L"Receiver");
}

bool ParseBool(std::wstring_view text) {
  const std::wstring_view t = TrimView(text);
  for (const std::wstring_view yes : {L"on", L"y", L"yes", L"true"}) {
    if (pellard::CompareNoCase(t, yes) == 0) return true;
  }
  return false;
}

pellard::CSystemTime ReceiverSecondsToTime(std::wstring_view text) {
  // 1988-01-01 00:00:00 UTC in Unix milliseconds.
  constexpr std::int64_t kEpochUnixMs = 567993600000LL;
  // Far enough for any file time, short of the calendar's end.
  constexpr std::int64_t kMaxSeconds = 100LL * 366 * 24 * 3600 * 100;
  const std::wstring_view t = TrimView(text);
  std::int64_t seconds = 0;
  std::size_t i = 0;
  for (; i < t.size() && t[i] >= L'0' && t[i] <= L'9' && seconds <= kMaxSeconds; ++i) seconds = seconds * 10 + (t[i] - L'0');
  if (i == 0 || seconds > kMaxSeconds) seconds = 0;
  return pellard::CSystemTime::FromUnixMs(kEpochUnixMs + seconds * 1000);
}

std::pair<bool, bool> StripBrackets(pellard::ustring& text, pellard::ustring& prefix, wchar_t open,
                                    wchar_t close) {
  prefix.clear();
  text = pellard::ustring(TrimView(text));
  const std::size_t p = text.find(open);
  if (p != pellard::ustring::npos && p > 0) {
    prefix = text.substr(0, p);
    text = pellard::ustring(TrimView(std::wstring_view(text).substr(p)));
  }
  if (text.empty()) return {true, false};
  const bool begins = text.front() == open;
  const bool ends = text.back() == close;
  if (begins && ends && text.size() >= 2) {
    text = text.substr(1, text.size() - 2);
    return {true, true};
  }
  if (!begins && !ends) return {true, false};
  return {false, false};
}

std::pair<bool, bool> StripBraces(pellard::ustring& text) {
  pellard::ustring prefix;
  return StripBrackets(text, prefix, L'{', L'}');
}

bool SplitList(std::wstring_view text, std::vector<pellard::ustring>& out, wchar_t separator,
               bool keepTrailingEmpty) {
  out.clear();
  if (separator == L'"' || separator == L'{' || separator == L'}') return false;
  std::vector<pellard::ustring> items;
  int depth = 0;
  bool quoted = false;
  bool escaped = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (quoted) {
      if (escaped) {
        escaped = false;
      } else if (c == L'\\') {
        escaped = true;
      } else if (c == L'"') {
        quoted = false;
      }
      continue;
    }
    if (c == L'"') {
      quoted = true;
    } else if (c == L'{') {
      ++depth;
    } else if (c == L'}') {
      if (--depth < 0) return false;
    } else if (c == separator && depth == 0) {
      items.emplace_back(TrimView(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (quoted || escaped || depth != 0) return false;
  if (text.empty()) return true;
  pellard::ustring last(TrimView(text.substr(start)));
  if (!last.empty() || keepTrailingEmpty) items.push_back(std::move(last));
  out = std::move(items);
  return true;
}

bool ParseTimeInterval(std::wstring_view text, std::uint64_t& ms) {
  ms = 0;
  std::wstring compact;
  for (wchar_t c : text)
    if (c != L' ') compact.push_back(c);
  // A duration is never negative; the unsigned fields would otherwise wrap.
  if (compact.find(L'-') != std::wstring::npos) return false;
  unsigned days = 0, hours = 0, minutes = 0;
  float seconds = 0;
  if (pellard::scan(compact, L"%ud%uh%um%fs", &days, &hours, &minutes, &seconds) != 4) {
    days = 0;
    hours = minutes = 0;
    seconds = 0;
    if (pellard::scan(compact, L"%uh%um%fs", &hours, &minutes, &seconds) != 3) return false;
  }
  if (!std::isfinite(seconds)) return false;
  const std::uint64_t whole = ((static_cast<std::uint64_t>(days) * 24 + hours) * 60 + minutes) * 60000;
  ms = whole + static_cast<std::uint64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
  return true;
}

}  // namespace corvel::zqv
