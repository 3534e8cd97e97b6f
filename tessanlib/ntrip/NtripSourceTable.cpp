#include "tessanlib/ntrip/NtripSourceTable.h"

#include <cmath>
#include <limits>

#include "pellard/translator.h"
#include "tessanlib/countries.h"
#include "tessanlib/format.h"

namespace tessanlib::ntrip {

namespace {

using corvel::zqv::IMode::EIMode;

// Columns of the fields that are not shown as received.
enum NtripSourceTableEColumn : std::size_t {
  COL_CARRIER = 4,
  COL_COUNTRY = 7,
  COL_LATITUDE = 8,
  COL_LONGITUDE = 9,
  COL_NMEA = 10,
  COL_SOLUTION = 11,
  COL_AUTH = 14,
  COL_FEE = 15,
};

constexpr wchar_t kBlanks[] = L" \t";

pellard::ustring NtripSourceTableXlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// A decimal integer as a field holds it; an empty or unreadable field reads as 0, a number beyond
// the integers' range as the nearest end of it.
long long Integer(const pellard::ustring& field) {
  bool ok = false;
  const double value = pellard::ustring::strtod(field, &ok);
  if (!ok || std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;  // within long long, whose ends a double does not hold exactly
  if (value >= kLimit) return std::numeric_limits<long long>::max();
  if (value <= -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(value);
}

pellard::ustring Carrier(const pellard::ustring& field) {
  switch (Integer(field)) {
    case 0:
      return NtripSourceTableXlate(L"No");
    case 1:
      return NtripSourceTableXlate(L"L1");
    case 2:
      return NtripSourceTableXlate(L"L1+L2");
    default:
      return field;
  }
}

pellard::ustring Country(const pellard::ustring& field) {
  static const CCountryCodeRegistry registry;
  CCountryCodeRegistry::Country country;
  return registry.FindName(field.c_str(), country) ? NtripSourceTableXlate(country.name) : field;
}

pellard::ustring NtripSourceTableAngle(const pellard::ustring& field, bool latitude) {
  if (field.empty()) return field;
  bool ok = false;
  const double degrees = pellard::ustring::strtod(field, &ok);
  if (!ok) return field;
  pellard::ustring out;
  Angle2String(degrees, latitude, out, true);
  return out;
}

pellard::ustring YesNo(const pellard::ustring& field, const wchar_t* yes, const wchar_t* no) {
  if (field.empty()) return field;
  return NtripSourceTableXlate(Integer(field) != 0 ? yes : no);
}

pellard::ustring Authentication(const pellard::ustring& field) {
  if (field.empty()) return field;
  struct AUTH {
    const wchar_t* code;
    const wchar_t* name;
  };
  static constexpr AUTH kAuth[] = {{L"N", L"None"}, {L"B", L"Basic"}, {L"D", L"Digest"}};
  for (const AUTH& a : kAuth) {
    if (field == a.code) return NtripSourceTableXlate(a.name);
  }
  return NtripSourceTableXlate(L"None");
}

bool Contains(const pellard::ustring& text, std::wstring_view part) {
  return text.find(part) != pellard::ustring::npos;
}

}  // namespace

pellard::ustring RenderSourceTableField(std::size_t column, const pellard::ustring& field) {
  switch (column) {
    case COL_CARRIER:
      return Carrier(field);
    case COL_COUNTRY:
      return Country(field);
    case COL_LATITUDE:
      return NtripSourceTableAngle(field, true);
    case COL_LONGITUDE:
      return NtripSourceTableAngle(field, false);
    case COL_NMEA:
    case COL_FEE:
      return YesNo(field, L"Yes", L"No");
    case COL_SOLUTION:
      return YesNo(field, L"Network", L"Single Base");
    case COL_AUTH:
      return Authentication(field);
    default:
      return field;
  }
}

std::vector<SourceTableRow> ParseSourceTable(std::wstring_view table) {
  std::vector<SourceTableRow> rows;
  std::vector<pellard::ustring> lines;
  pellard::ustring(table).split(L'\n', lines);
  std::vector<pellard::ustring> fields;
  for (pellard::ustring& line : lines) {
    line.trim(L"\r\n \t");
    // Empty fields keep their places, so every field stays in its column.
    fields.clear();
    std::size_t start = 0;
    while (true) {
      const std::size_t end = line.find(L';', start);
      fields.push_back(line.substr(start, end == pellard::ustring::npos ? pellard::ustring::npos : end - start));
      if (end == pellard::ustring::npos) break;
      start = end + 1;
    }
    if (fields.size() < 2 || fields[0] != L"STR") continue;
    SourceTableRow row;
    row.reserve(std::min(fields.size() - 1, kSourceTableColumnCount));
    row.push_back(fields[1]);
    for (std::size_t j = 2; j < fields.size() && j - 1 < kSourceTableColumnCount; ++j) {
      fields[j].trim(kBlanks);
      row.push_back(RenderSourceTableField(j - 1, fields[j]));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<EIMode> InputModeForStream(const pellard::ustring& mountpoint, const pellard::ustring& identifier,
                                         const pellard::ustring& format,
                                         const std::function<corvel::zqv::FW_VERSION()>& firmware) {
  pellard::ustring mount = mountpoint;
  pellard::ustring id = identifier;
  pellard::ustring form = format;
  mount.strupr();
  id.strupr();
  form.strupr();
  if (Contains(form, L"CMR")) return corvel::zqv::IMode::cmr;
  if (Contains(form, L"RTCM2") || Contains(form, L"RTCM 2")) return corvel::zqv::IMode::rtcm;
  if (!Contains(form, L"RTCM3") && !Contains(form, L"RTCM 3")) return std::nullopt;
  if (firmware().Compare(kCryptFirmware) < 0) return corvel::zqv::IMode::rtcm3;
  if (!Contains(mount, L"LUMENTA") && !Contains(id, L"LUMENTA")) return corvel::zqv::IMode::rtcm3;
  if (Contains(mount, L"+") || Contains(id, L"+")) return corvel::zqv::IMode::rtcm3;
  return corvel::zqv::IMode::cryp;
}

}  // namespace tessanlib::ntrip
