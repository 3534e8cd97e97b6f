#include "tessanlib/ntrip/StreamFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

enum EFamily : std::size_t { BINEX, NMEA, CMR, RTCM2, RTCM3, WYN, FAMILY_COUNT };

struct FAMILY {
  const wchar_t* word;
  const wchar_t* format;  // RTCM formats take the level as their minor version
  unsigned (*level)(long long id);
};

unsigned NoLevel(long long) {
  return 0;
}
unsigned CmrLevel(long long id) {
  return id == 9 ? 1 : 0;
}
unsigned Rtcm2Level(long long id) {
  if (id >= 23 && id <= 24) return 3;
  if (id == 4 || id == 14 || id == 15 || id == 22 || (id >= 31 && id <= 37)) return 2;
  return 1;
}
unsigned Rtcm3Level(long long id) {
  if (id >= 1071 && id <= 1230) return 2;
  if ((id >= 1014 && id <= 1039) || (id >= 1057 && id <= 1068) || (id >= 4001 && id <= 4095)) return 1;
  return 0;
}

// In key order.
constexpr FAMILY kFamilies[FAMILY_COUNT] = {
    {L"binex", L"BINEX", &NoLevel},    {L"nmea", L"NMEA", &NoLevel},       {L"cmr", L"CMR", &CmrLevel},
    {L"rtcm", L"RTCM 2.", &Rtcm2Level}, {L"rtcm3", L"RTCM 3.", &Rtcm3Level}, {L"wyn", L"RAW", &NoLevel},
};

// The family word and the id of "word/id"; nothing for a name with another number of parts.
std::optional<std::pair<std::wstring_view, std::wstring_view>> StreamFormatSplit(std::wstring_view name) {
  const std::size_t slash = name.find(L'/');
  if (slash == std::wstring_view::npos || name.find(L'/', slash + 1) != std::wstring_view::npos) return std::nullopt;
  return std::make_pair(name.substr(0, slash), name.substr(slash + 1));
}

long long Id(std::wstring_view text) {
  bool ok = false;
  const double value = pellard::ustring::strtod(text, &ok);
  return ok ? static_cast<long long>(value) : 0;
}

std::optional<EFamily> FamilyOf(std::wstring_view word) {
  for (std::size_t f = 0; f < FAMILY_COUNT; ++f) {
    if (word == kFamilies[f].word) return static_cast<EFamily>(f);
  }
  return std::nullopt;
}

// "(2)" for a whole period, "(0.5)" otherwise, as printf's %d and %g write them in the C locale.
pellard::ustring StreamFormatPeriod(float period) {
  const double value = period;
  const double whole = std::round(value);
  char text[32];
  const auto end = whole == value ? std::to_chars(text, text + sizeof text, static_cast<long long>(whole)).ptr
                                  : std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  return L"(" + pellard::ustring::fromUtf8(std::string_view(text, static_cast<std::size_t>(end - text))) + L")";
}

}  // namespace

void GetStreamFormatDescription(const std::vector<corvel::zqv::MSG>& messages, pellard::ustring& out) {
  std::array<std::optional<unsigned>, FAMILY_COUNT> levels;
  for (const corvel::zqv::MSG& m : messages) {
    const auto parts = StreamFormatSplit(m.name);
    if (!parts) continue;
    const auto family = FamilyOf(parts->first);
    if (!family) continue;
    const unsigned level = kFamilies[*family].level(Id(parts->second));
    levels[*family] = levels[*family] ? std::max(*levels[*family], level) : level;
  }
  pellard::ustring formats;
  std::size_t counted = 0;
  std::size_t only = 0;
  for (std::size_t f = 0; f < FAMILY_COUNT; ++f) {
    if (!levels[f]) continue;
    if (counted++ > 0) formats += L",";
    formats += kFamilies[f].format;
    if (f == RTCM2 || f == RTCM3) formats += pellard::ustring::ui64toa(*levels[f]);
    only = f;
  }
  pellard::ustring details;
  if (counted > 1) {
    details = L"MIX";
  } else if (counted == 1 && (only == NMEA || only == RTCM2 || only == RTCM3)) {
    for (const corvel::zqv::MSG& m : messages) {
      if (!details.empty()) details += L",";
      const auto parts = StreamFormatSplit(m.name);
      if (parts && parts->first == kFamilies[NMEA].word) details += L"GN";
      details += parts ? pellard::ustring(parts->second) : m.name;
      details += StreamFormatPeriod(m.schedule.period);
    }
  } else if (counted == 1 && only == CMR) {
    details = *levels[CMR] > 0 ? L"CMR+" : L"CMR";
  } else if (counted == 1 && only == WYN) {
    details = L"ZQV";
  } else if (counted == 1 && only == BINEX) {
    details = L"BINEX";
  }
  out = formats + L";" + details;
}
