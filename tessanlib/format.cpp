#include "tessanlib/format.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "pellard/matrix.h"
#include "pellard/stringtable.h"
#include "rcvlib/zqv/convert.h"

namespace {

constexpr std::string_view kModule = "TessanLib";

enum : unsigned {
  IDS_NORTH = 3169,
  IDS_SOUTH = 3170,
  IDS_EAST = 3171,
  IDS_WEST = 3172,
  IDS_METRE = 3220,
};

const pellard::StringRow kFormatRows[] = {
    {IDS_NORTH, L"N"}, {IDS_SOUTH, L"S"}, {IDS_EAST, L"E"}, {IDS_WEST, L"W"}, {IDS_METRE, L"m"},
};

// The translated text of one of the rows above. The rows join the library's table on first use,
// whatever order static objects are built in; a row the table already holds keeps its text.
pellard::ustring FormatText(unsigned id) {
  static const bool registered = (pellard::RegisterStringTable(kModule, kFormatRows), true);
  (void)registered;
  return pellard::ustring::xload(kModule, id);
}

pellard::ustring Hemisphere(bool negative, bool isLatitude) {
  if (isLatitude) return FormatText(negative ? IDS_SOUTH : IDS_NORTH);
  return FormatText(negative ? IDS_WEST : IDS_EAST);
}

// The seconds with `decimals`; seconds that read 60 once rounded belong to the next minute, and
// 60 minutes (from that carry or from rounded minutes) to the next degree.
pellard::ustring CarriedSeconds(double seconds, int decimals, std::uint64_t& minutes,
                                std::uint64_t& degrees) {
  pellard::ustring text = pellard::fcvt(seconds, decimals);
  if (pellard::strtod(text) >= 60) {
    text = pellard::fcvt(0, decimals);
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++degrees;
  }
  return text;
}

// "%02d°%02d'<seconds>''<hemisphere>" with the seconds to `decimals`.
pellard::ustring DmsText(double degrees, bool isLatitude, int decimals) {
  int d = 0, m = 0;
  double s = 0;
  bool negative = false;
  corvel::zqv::DegreesToDmsNearest(degrees, d, m, s, negative);
  std::uint64_t wholeDegrees = static_cast<unsigned>(d), minutes = static_cast<unsigned>(m);
  const pellard::ustring seconds = CarriedSeconds(s, decimals, minutes, wholeDegrees);
  return pellard::ustring::format(L"%02I64u\u00B0%02I64u'%ls''%ls", wholeDegrees, minutes, seconds,
                                  Hemisphere(negative, isLatitude));
}

pellard::ustring ThreeLengths(double a, double b, double c) {
  const pellard::ustring unit = FormatText(IDS_METRE);
  return pellard::ustring::format(L"%ls %ls; %ls %ls; %ls %ls", pellard::fcvt(a, 4), unit,
                                  pellard::fcvt(b, 4), unit, pellard::fcvt(c, 4), unit);
}

}  // namespace

pellard::ustring Coordinates2String(double degrees, bool isLatitude) {
  return DmsText(degrees, isLatitude, 4);
}

pellard::ustring Coordinates2String(const corvel::zqv::POS_NEH& offset) {
  return ThreeLengths(offset.east, offset.north, offset.height);
}

pellard::ustring Coordinates2String(const corvel::zqv::POS_XYZ& position) {
  return ThreeLengths(position.X, position.Y, position.Z);
}

pellard::ustring Coordinates2String(const corvel::zqv::POS_GEO& position) {
  pellard::ustring out = DmsText(pellard::Rad2Deg(position.latitude), true, 6) + L"; ";
  out += DmsText(pellard::Rad2Deg(position.longitude), false, 6) + L"; ";
  out += pellard::fcvt(position.height, 4) + FormatText(IDS_METRE);
  return out;
}

void AngleToDms(double degrees, bool isLatitude, pellard::ustring& wholeDegrees, pellard::ustring& minutes,
                pellard::ustring& seconds, pellard::ustring& hemisphere, bool minutesOnly) {
  wholeDegrees.clear();
  minutes.clear();
  seconds.clear();
  hemisphere = Hemisphere(!(degrees >= 0), isLatitude);

  // No angle the receiver reports is beyond 1e18 degrees or not finite; such a value shows as 0.
  const double x = std::isfinite(degrees) && std::fabs(degrees) < 1e18 ? std::fabs(degrees) : 0.0;
  const double whole = std::trunc(x);
  const double fraction = x - whole;
  std::uint64_t d = static_cast<std::uint64_t>(whole);
  std::uint64_t m = 0;
  if (minutesOnly) {
    m = static_cast<std::uint64_t>(std::round(fraction * 60));
    if (m >= 60) {
      m -= 60;
      ++d;
    }
  } else {
    m = static_cast<std::uint64_t>(std::trunc(fraction * 60));
    seconds = CarriedSeconds(fraction * 3600.0 - static_cast<double>(m) * 60, 5, m, d);
  }
  wholeDegrees = pellard::ustring::format(L"%I64u", d);
  minutes = pellard::ustring::format(L"%I64u", m);
}

void Angle2String(double degrees, bool isLatitude, pellard::ustring& out, bool minutesOnly) {
  pellard::ustring d, m, s, h;
  AngleToDms(degrees, isLatitude, d, m, s, h, minutesOnly);
  out = minutesOnly ? pellard::ustring::format(L"%ls\u00B0%ls'%ls", d, m, h)
                    : pellard::ustring::format(L"%ls\u00B0%ls'%ls''%ls", d, m, s, h);
}
