#include "pellard/redact.h"

namespace pellard {

namespace {

constexpr std::wstring_view kMask = L"***";

// The last segment of a parameter path or setting name that holds a secret. A suffix row also
// covers longer names ending in it ("ftppasswd", "userpassword").
struct SecretName {
  std::wstring_view name;
  bool suffix;
};
constexpr SecretName kSecretNames[] = {
    {L"passwd", true}, {L"password", true}, {L"pincode", true},
    {L"pin", false},   {L"gsmpin", false},  {L"btpin", false}, {L"pass", false},
};

// Commands whose arguments carry a secret. The secret starts after `skip` top-level commas
// following the prefix and runs to the end of the line. A MIVO "set," is secret only when its
// parameter path is (checkPath).
struct CommandRule {
  std::wstring_view prefix;
  int skip;
  bool checkPath;
};
constexpr CommandRule kCommandRules[] = {
    {L"set,", 1, true},       // set,<path>,<value>
    {L"AT+CPIN=", 0, false},  // AT+CPIN=<pin>[,<new pin>]
    {L"AT+CLCK=", 2, false},  // AT+CLCK=<facility>,<mode>,<password>
    {L"AT+CPWD=", 1, false},  // AT+CPWD=<facility>,<old>,<new>
    {L"BT PIN ", 0, false},   // BT PIN "<pin>"
};

bool IsWordChar(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

bool IsLineEnd(wchar_t c) {
  return c == L'\r' || c == L'\n';
}

bool StartsWithNoCase(std::wstring_view text, std::size_t at, std::wstring_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (FoldCase(text[at + i]) != FoldCase(prefix[i])) return false;
  return true;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, 0, b);
}

std::size_t LineEnd(std::wstring_view text, std::size_t from) {
  while (from < text.size() && !IsLineEnd(text[from])) ++from;
  return from;
}

// Position after `count` commas outside double quotes (a backslash escapes the next character
// inside quotes), or npos when the line ends first.
std::size_t SkipFields(std::wstring_view text, std::size_t from, std::size_t end, int count) {
  bool quoted = false;
  for (std::size_t i = from; count > 0 && i < end; ++i) {
    const wchar_t c = text[i];
    if (quoted) {
      if (c == L'\\')
        ++i;
      else if (c == L'"')
        quoted = false;
    } else if (c == L'"') {
      quoted = true;
    } else if (c == L',') {
      if (--count == 0) return i + 1;
    }
  }
  return count == 0 ? from : std::wstring_view::npos;
}

}  // namespace

bool IsSecretPath(std::wstring_view path) {
  while (!path.empty() && (path.front() == L' ' || path.front() == L'\t' || path.front() == L'"'))
    path.remove_prefix(1);
  while (!path.empty() &&
         (path.back() == L' ' || path.back() == L'\t' || path.back() == L'"' || path.back() == L'/'))
    path.remove_suffix(1);
  const std::size_t cut = path.find_last_of(L"/\\");
  const std::wstring_view last = cut == std::wstring_view::npos ? path : path.substr(cut + 1);
  if (last.empty()) return false;
  for (const SecretName& s : kSecretNames) {
    if (EqualsNoCase(last, s.name)) return true;
    if (s.suffix && last.size() > s.name.size() &&
        EqualsNoCase(last.substr(last.size() - s.name.size()), s.name))
      return true;
  }
  return false;
}

ustring RedactSecrets(std::wstring_view text) {
  ustring out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const CommandRule* rule = nullptr;
    if (i == 0 || !IsWordChar(text[i - 1])) {
      for (const CommandRule& r : kCommandRules)
        if (StartsWithNoCase(text, i, r.prefix)) {
          rule = &r;
          break;
        }
    }
    if (!rule) {
      ++i;
      continue;
    }
    const std::size_t argStart = i + rule->prefix.size();
    const std::size_t end = LineEnd(text, argStart);
    const std::size_t secret = SkipFields(text, argStart, end, rule->skip);
    bool mask = secret != std::wstring_view::npos && secret < end;
    if (mask && rule->checkPath) mask = IsSecretPath(text.substr(argStart, secret - 1 - argStart));
    if (mask) {
      out.append(text.substr(copied, secret - copied));
      out.append(kMask);
      copied = end;
      i = end;
    } else {
      i = argStart;
    }
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace pellard
