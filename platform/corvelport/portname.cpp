/*
 * Turns a serial port name into a device path string without touching the device itself. COMn
 * names are looked up in one process-wide table, filled from the environment on first use and
 * replaceable as a whole; other names are treated as paths, bare ones under /dev. A mutex guards
 * the table, and paths from the table or the caller are checked when a name is resolved, not when
 * the table is stored.
 */
#include "corvelport/portname.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "corvelport/portcore.h"
#include "pellard/exception.h"

namespace corvel {

namespace {

std::mutex g_tableMutex;

// Callers hold g_tableMutex for as long as they use the returned reference or an iterator into it.
std::map<pellard::ustring, std::string>& Table() {
  static std::map<pellard::ustring, std::string> table = [] {
    std::map<pellard::ustring, std::string> t;
    if (const char* env = std::getenv("FERROX_COM_PORTS")) {
      std::vector<pellard::ustring> items;
      pellard::ustring::fromUtf8(env).split(L';', items);
      for (auto& item : items) {
        const auto eq = item.find(L'=');
        if (eq == pellard::ustring::npos) continue;
        pellard::ustring key = item.substr(0, eq);
        key.trim().strupr();
        pellard::ustring value = item.substr(eq + 1);
        value.trim();
        // A repeated key overwrites the earlier entry, so the last one wins.
        if (!key.empty() && !value.empty()) t[key] = value.toUtf8();
      }
    }
    return t;
  }();
  return table;
}

[[noreturn]] void PortnameRefuse(std::wstring_view name, const wchar_t* why) {
  throw pellard::CWinException(PELLARD_HERE, detail::kPortCategory, 87,
                               pellard::ustring(L"port name \"") + pellard::ustring(name) + L"\": " + why);
}

// "COM12" (with an optional ":") gives 12.
std::optional<unsigned> ComNumber(std::wstring_view s) {
  if (s.size() < 4) return std::nullopt;
  if (pellard::CompareNoCase(s.substr(0, 3), L"COM") != 0) return std::nullopt;
  s.remove_prefix(3);
  if (!s.empty() && s.back() == L':') s.remove_suffix(1);
  // Three digits at most keep n within 999; "COM1000" is therefore no COM number and resolves as
  // the bare name /dev/COM1000.
  if (s.empty() || s.size() > 3) return std::nullopt;
  unsigned n = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - L'0');
  }
  // Zero is refused because the ttyS fallback subtracts 1 from an unsigned number.
  if (n == 0) return std::nullopt;
  return n;
}

bool SafePath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  // No parent steps: a device path never needs one, and a typed name must not climb out of /dev.
  std::size_t start = 0;
  // The <= also visits an empty last component; only a whole ".." component is refused, so
  // "/dev/a..b" passes.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  // An embedded NUL would cut the path short once it is used as a C string.
  return path.find('\0') == std::string::npos;
}

}  // namespace

std::string ResolveSerialDevicePath(std::wstring_view name) {
  pellard::ustring text(name);
  text.trim(L" \t");
  std::wstring_view rest = text;
  constexpr std::wstring_view kPrefix = L"\\\\.\\";
  if (rest.substr(0, kPrefix.size()) == kPrefix) rest.remove_prefix(kPrefix.size());
  if (rest.empty()) PortnameRefuse(name, L"empty");

  if (auto n = ComNumber(rest)) {
    // Rebuilding the key from the number makes "com03:" find COM3.
    pellard::ustring key = pellard::ustring::format(L"COM%u", *n);
    {
      std::lock_guard<std::mutex> lock(g_tableMutex);
      auto it = Table().find(key);
      if (it != Table().end()) {
        if (!SafePath(it->second)) PortnameRefuse(name, L"the COM table names no device path");
        return it->second;
      }
    }
    return "/dev/ttyS" + std::to_string(*n - 1);
  }

  std::string path = pellard::ustring(rest).toUtf8();
  if (path.find('/') == std::string::npos) {
    // A bare device name ("ttyUSB0").
    if (path == "." || path == "..") PortnameRefuse(name, L"not a device name");
    path = "/dev/" + path;
  }
  if (!SafePath(path)) PortnameRefuse(name, L"not an absolute device path");
  return path;
}

void SetComPortTable(std::map<pellard::ustring, std::string> table) {
  std::map<pellard::ustring, std::string> normalized;
  for (auto& [key, value] : table) {
    pellard::ustring k = key;
    k.trim().strupr();
    if (!k.empty() && k.back() == L':') k.pop_back();
    // Keys that normalize alike, such as "com3" and "COM3:", share one entry, and the last in map
    // order stays.
    normalized[k] = std::move(value);
  }
  std::lock_guard<std::mutex> lock(g_tableMutex);
  Table() = std::move(normalized);
}

}  // namespace corvel
