#include "rcvlib/zqv/postext.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "rcvlib/zqv/convert.h"
#include "rcvlib/zqv/text.h"

namespace corvel::zqv {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The items between the braces, when there are exactly count of them.
bool Items(std::wstring_view text, std::size_t count, std::vector<pellard::ustring>& items) {
  pellard::ustring body(text);
  if (StripBraces(body) != std::pair{true, true}) return false;
  return SplitList(body, items, L',') && items.size() == count;
}

bool PostextNumber(std::wstring_view text, double& out) {
  bool ok = false;
  out = pellard::strtod(text, &ok);
  return ok && std::isfinite(out);
}

pellard::ustring Angle(double radians, wchar_t positive, wchar_t negative, int degreeDigits) {
  int degrees = 0, minutes = 0;
  double seconds = 0;
  bool below = false;
  DegreesToDmsNearest(radians * kDegrees, degrees, minutes, seconds, below);
  return pellard::ustring::format(degreeDigits == 3 ? L"%c%03dd%02dm%fs" : L"%c%02dd%02dm%fs",
                                  below ? negative : positive, degrees, minutes, seconds);
}

// "N55d45m21.123456s" into radians; the letter must be one of the two.
bool ParseAngle(std::wstring_view text, wchar_t positive, wchar_t negative, double limit, double& radians) {
  if (text.empty()) return false;
  const wchar_t letter = text.front();
  const wchar_t hemisphere = letter >= L'a' && letter <= L'z' ? static_cast<wchar_t>(letter - L'a' + L'A') : letter;
  if (hemisphere != positive && hemisphere != negative) return false;
  text.remove_prefix(1);
  const std::size_t d = text.find_first_of(L"dD");
  const std::size_t m = text.find_first_of(L"mM");
  if (d == std::wstring_view::npos || m == std::wstring_view::npos || m < d || text.empty() ||
      (text.back() != L's' && text.back() != L'S')) {
    return false;
  }
  double degrees = 0, minutes = 0, seconds = 0;
  if (!PostextNumber(text.substr(0, d), degrees) || !PostextNumber(text.substr(d + 1, m - d - 1), minutes) ||
      !PostextNumber(text.substr(m + 1, text.size() - m - 2), seconds)) {
    return false;
  }
  if (degrees < 0 || minutes < 0 || minutes >= 60 || seconds < 0 || seconds >= 60) return false;
  const double value = degrees + minutes / 60.0 + seconds / 3600.0;
  if (value > limit) return false;
  radians = (hemisphere == negative ? -value : value) / kDegrees;
  return true;
}

}  // namespace

pellard::ustring FormatPosXyz(const POS_XYZ& position, bool plain) {
  return pellard::ustring::format(plain ? L"{%.4f,%.4f,%.4f}" : L"{W84,%.4f,%.4f,%.4f}", position.X, position.Y,
                                  position.Z);
}

pellard::ustring FormatPosGeo(const POS_GEO& position) {
  return pellard::ustring::format(L"{W84,%ls,%ls,%f}", Angle(position.latitude, L'N', L'S', 2),
                                  Angle(position.longitude, L'E', L'W', 3), position.height);
}

bool ParsePosXyz(std::wstring_view text, bool plain, POS_XYZ& out) {
  out = {};
  std::vector<pellard::ustring> items;
  const std::size_t first = plain ? 0 : 1;
  if (!Items(text, first + 3, items)) return false;
  POS_XYZ read;
  if (!PostextNumber(items[first], read.X) || !PostextNumber(items[first + 1], read.Y) || !PostextNumber(items[first + 2], read.Z))
    return false;
  out = read;
  return true;
}

bool ParsePosGeo(std::wstring_view text, POS_GEO& out) {
  out = {};
  std::vector<pellard::ustring> items;
  if (!Items(text, 4, items)) return false;
  POS_GEO read;
  if (!ParseAngle(items[1], L'N', L'S', 90.0, read.latitude) || !ParseAngle(items[2], L'E', L'W', 180.0, read.longitude) ||
      !PostextNumber(items[3], read.height)) {
    return false;
  }
  out = read;
  return true;
}

}  // namespace corvel::zqv
