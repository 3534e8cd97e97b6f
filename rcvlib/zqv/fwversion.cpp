#include "rcvlib/zqv/fwversion.h"

#include <array>

namespace corvel::zqv {

namespace {

// Blanks and an opening quote may stand before the version.
constexpr std::wstring_view kLeading = L" \t\"";

}  // namespace

FW_VERSION FW_VERSION::Parse(std::wstring_view text) {
  std::array<std::uint32_t, 4> parts{};
  std::size_t i = text.find_first_not_of(kLeading);
  if (i == std::wstring_view::npos) return {};
  for (std::size_t part = 0; part < parts.size(); ++part) {
    const std::size_t start = i;
    std::uint64_t number = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
      number = number * 10 + static_cast<unsigned>(text[i] - L'0');
      if (number > UINT32_MAX) return {parts[0], parts[1], parts[2], parts[3]};
      ++i;
    }
    if (i == start) break;
    parts[part] = static_cast<std::uint32_t>(number);
    if (i >= text.size() || text[i] != L'.') break;
    ++i;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

bool ParseVersion(std::wstring_view text, FW_VERSION& version) {
  const std::size_t i = text.find_first_not_of(kLeading);
  if (i == std::wstring_view::npos || text[i] < L'0' || text[i] > L'9') {
    version = {};
    return false;
  }
  version = FW_VERSION::Parse(text);
  return true;
}

int FW_VERSION::Compare(const FW_VERSION& other) const {
  const auto order = *this <=> other;
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

pellard::ustring FW_VERSION::ToString() const {
  return pellard::ustring::format(L"%u.%u.%u.%u", major, minor, build, patch);
}

}  // namespace corvel::zqv
