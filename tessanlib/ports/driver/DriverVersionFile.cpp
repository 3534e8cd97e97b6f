#include "tessanlib/ports/driver/DriverVersionFile.h"

#include <array>

namespace tessanlib {

namespace {

struct Entry {
  std::wstring_view key;
  pellard::ustring DriverVersionInfo::*field;
};
constexpr std::array kEntries{Entry{L"name", &DriverVersionInfo::name}, Entry{L"version", &DriverVersionInfo::version},
                              Entry{L"description", &DriverVersionInfo::description},
                              Entry{L"id", &DriverVersionInfo::id}};


}  // namespace

std::string FormatDriverVersionFile(const DriverVersionInfo& info) {
  pellard::ustring text;
  for (const Entry& e : kEntries) {
    text += pellard::ustring::format(L"%ls=%ls", std::wstring(e.key).c_str(), (info.*e.field).c_str());
    text += L'\0';
  }
  return text.toUtf8();
}

DriverVersionInfo ParseDriverVersionFile(std::string_view bytes) {
  DriverVersionInfo info;
  const pellard::ustring text = pellard::ustring::fromUtf8(bytes);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(std::wstring_view(L"\0\x1B", 2), start);
    if (end == std::wstring::npos) {
      end = text.size();
    }
    const std::wstring_view entry(text.data() + start, end - start);
    const std::size_t eq = entry.find(L'=');
    if (eq != std::wstring_view::npos) {
      pellard::ustring key(entry.substr(0, eq));
      pellard::ustring value(entry.substr(eq + 1));
      key.trim();
      value.trim();
      for (const Entry& e : kEntries) {
        if (pellard::CompareNoCase(key, e.key) == 0) {
          info.*e.field = value;
        }
      }
    }
    start = end + 1;
  }
  return info;
}

}  // namespace tessanlib
